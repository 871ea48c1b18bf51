#pragma once

#include <QPointer>

class frmMain;
class frmSelfClosing;

// The batch launch: opens every enabled address of the current group, slot 1 to 30, each
// in its own window style, and waits each slot's delay after it; the main window's caption
// shows the progress. Slot settings are read from the group file when the slot's turn
// comes, so changes made during a wait (a group switch included) take effect. The waits
// keep window events flowing: Start pressed during a wait runs a whole batch of its own.
// Failures are logged under frmMain/Command1_Click.
class BatchLaunch final
{
public:
    explicit BatchLaunch(frmMain &form) : m_form(form) {}

    // The "Start" button's Click: one batch launch; returns when it and its waits are over.
    // Ends with the countdown window when "Close program after batch process." is checked.
    void Command1_Click();
    // The AutoLoad timer's tick: the timer stops, then one batch launch runs.
    void AutoLoad_Timer();

    // The countdown window of the last batch, while it is open.
    frmSelfClosing *countdown() const;

private:
    void showCountdown();

    frmMain &m_form;
    QPointer<frmSelfClosing> m_countdown;
};
