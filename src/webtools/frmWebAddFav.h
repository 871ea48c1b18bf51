#pragma once

#include "webtools/FavoritesBrowser.h"
#include "webtools/FavoriteSlots.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// "Import Internet Explorer Favorites": browses the Favorites folder and copies the address
// of a chosen shortcut into an empty URL slot of the current group, or empties the slot
// that holds it. Modeless; deletes itself when closed. Add and Remove do nothing while no
// shortcut is selected.
class frmWebAddFav final : public QWidget
{
    Q_OBJECT

public:
    // text/setText reach the thirty URL boxes of the main window; startSlot is the slot
    // where the search for an empty slot begins. The window moves to mainWindow's top-left
    // corner whenever it is activated.
    frmWebAddFav(FavoriteSlots::Reader text, FavoriteSlots::Writer setText, int startSlot,
                 QWidget *mainWindow, const QString &favoritesRoot);

    QListWidget *List1() const { return m_list1; }
    QListWidget *File1() const { return m_file1; }
    QPushButton *Command1() const { return m_command1; }
    QPushButton *Command2() const { return m_command2; }
    QLabel *lblLocation() const { return m_lblLocation; }
    const FavoritesBrowser &browser() const { return m_browser; }
    int startSlot() const { return m_slots.startSlot(); }
    // Opening the dialog again from another slot starts the search there.
    void setStartSlot(int slot) { m_slots.setStartSlot(slot); }

protected:
    bool event(QEvent *event) override;

private:
    void Form_Load();
    void Dir1_Change();
    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void showLocation();

    FavoritesBrowser m_browser;
    FavoriteSlots m_slots;
    QPointer<QWidget> m_mainWindow;
    QListWidget *m_list1 = nullptr;
    QListWidget *m_file1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QLabel *m_lblLocation = nullptr;
};
