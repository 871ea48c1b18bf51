#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class frmMain;
class modSystray;

// The main window's side of the notification-area icon: the icon's events (a double-click
// restores the window, the context menu lists the current group's addresses as it opens),
// hiding the minimized window when the hide-to-tray flag is set and a tray exists to get it
// back from, "Hi&de", and the commands of the tray menu. Failing steps are logged under
// frmMain and the next step runs.
class SystemTrayCommands final : public QObject
{
    Q_OBJECT

public:
    SystemTrayCommands(frmMain &form, modSystray &tray);

    // The icon's events: only a double-click does something.
    void Form_MouseMove(QSystemTrayIcon::ActivationReason reason);
    // Fills the tray menu as it opens: one entry per non-empty address of the current group,
    // in slot order, and the separator below them only when there is one.
    void mnuSystray_Build();
    // A change of the window's state: minimized with the hide-to-tray flag, it goes to the
    // tray (the icon added first when it is not shown).
    void Form_Resize();

    void mnuActionsHide_Click();
    // Opens the address of slot in that slot's own window style.
    void mnuSystrayPopup_Click(int slot);
    // Switches to group, also while the window is hidden in the tray.
    void mnuSysTrayGroup_Click(int group);
    void mnuSystrayOptions_Click();
    void mnuSystrayShow_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Normal state, visible, in front.
    void restore();

    frmMain &m_form;
    modSystray &m_tray;
};
