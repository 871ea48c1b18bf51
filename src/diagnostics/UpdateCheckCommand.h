#pragma once

#include "diagnostics/UpdateCheck.h"

#include <QObject>

class frmMain;

// The main window's "Check for Update": sends the request through the embedded browser,
// lets UpdateCheck watch for the answer and shows its three messages with the main window
// as their parent. Acts on the main window's browser, installation identifier and
// AllowNewWindow.
class UpdateCheckCommand final : public QObject
{
    Q_OBJECT
public:
    // tickInterval is tUpdateTimer's interval (one second; tests shorten it).
    explicit UpdateCheckCommand(frmMain &form, int tickInterval = UpdateCheck::DefaultTickInterval);

    // Starts a check; during a running check it navigates again and the watch goes on.
    void mnuToolsCheckforUpdate_Click();

    UpdateCheck &check() { return m_check; }

private:
    void onNoAnswer();
    void onUpToDate();
    void onUpdateAvailable();

    frmMain &m_form;
    UpdateCheck m_check;
};
