#pragma once

#include <QObject>
#include <QPoint>

class QEvent;
class QKeyEvent;
class QLineEdit;
class Routine;
class QMouseEvent;
class SlotCommands;
class frmMain;

// What the thirty URL boxes do beyond holding addresses: the focus preparation of the
// popup menu and the bar labels, right-click with the URL popup menu instead of the
// system's own, hot tracking, Enter and the arrow keys moving the focus, Space refused,
// double-click and Execute, and the clipboard commands. It keeps the current URL slot,
// the dialog slot and the last tracked slot of the main window up to date.
class UrlBoxBehaviour final : public QObject
{
    Q_OBJECT

public:
    UrlBoxBehaviour(frmMain &form, SlotCommands &commands);

    // Events of box i.
    void txtURL0_GotFocus(int i);
    void txtURL0_MouseDown(int i, Qt::MouseButton button, Qt::MouseButtons buttons,
                           QPoint globalPos);
    void txtURL0_MouseMove(int i);
    // True when the key is discarded.
    bool txtURL0_KeyPress(int i, const QKeyEvent &key);
    void txtURL0_KeyDown(int i, const QKeyEvent &key);
    void txtURL0_DblClick(int i);

    // Commands of the URL popup menu.
    void mnuPopupExecute_Click();
    void mnuPopup_Cut_Click();
    void mnuPopup_Copy_Click();
    void mnuPopup_Paste_Click();
    void mnuPopup_Delete_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Copy's two steps (lines 100 and 110 of the calling routine): the selection, if any,
    // replaces the clipboard's content.
    void copySelection(Routine &r, QLineEdit *box);
    enum class Preparation
    {
        Focus,     // labels too; an empty box leaves Execute's caption
        RightClick // no labels; Execute's caption set for an empty box as well
    };
    // Brings the menu (and, on focus, the bar labels) in step with slot i's settings.
    void prepare(int i, Preparation kind);
    int boxIndex(QObject *object) const;
    QLineEdit *currentBox() const;
    // Moves the focus on in tab order, as a Tab (or Shift+Tab) keystroke does.
    void sendTab(int i, bool forward);

    frmMain &m_form;
    SlotCommands &m_commands;
};
