#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class frmMain;

// "Create a Custom Popup": edits one slot's custom popup specification (browser bars and
// the window's width, height, top and left). It is loaded for the dialog slot of the main
// window at the moment it is made, keeps that slot for its lifetime, and is unloaded
// (deleted) when saved or closed. It is modeless: the main window stays usable meanwhile.
class frmCustomPopup final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ItemCount = 6;
    static constexpr int NumberCount = 4;

    // Client area in twips.
    static constexpr long FormWidth = 4680;
    static constexpr long FormHeight = 2280;

    // Loads the dialog (Form_Load) for main's dialog slot.
    explicit frmCustomPopup(frmMain &main);

    QLabel *Label1() const { return m_label1; }    // the slot's address
    QListWidget *List1() const { return m_list1; } // the six check items
    QLineEdit *Text1(int index) const { return m_text1.at(std::size_t(index)); }
    QPushButton *Command1() const { return m_command1; } // "SAVE"

    // The slot index being edited, as text.
    QString Tag() const { return m_tag; }

    // Fills the dialog from the slot's C key of the current group.
    void Form_Load();
    // "SAVE": writes the ten numbers under the recorded slot's C key and unloads.
    void Command1_Click();

protected:
    bool event(QEvent *event) override;

private:
    void buildControls();

    frmMain &m_main;
    QString m_tag;
    QGroupBox *m_frame = nullptr;
    QLabel *m_label1 = nullptr;
    QListWidget *m_list1 = nullptr;
    QGroupBox *m_numbersFrame = nullptr;
    std::array<QLineEdit *, NumberCount> m_text1{};
    QPushButton *m_command1 = nullptr;
};
