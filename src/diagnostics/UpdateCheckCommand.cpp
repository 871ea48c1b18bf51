/*
 * Connects the Tools menu's update check to UpdateCheck and to three message boxes parented on the
 * main window. The constructor gives the check a function that reads the embedded browser's
 * current address, and routes the check's three outcome signals to the handlers. The click shows
 * the browser, builds the request address from the stored installation identifier, navigates there
 * and only then starts the watch. The handlers run later, when the check signals: no answer hides
 * the browser again, and an update offers the download page in a new window.
 */
#include "diagnostics/UpdateCheckCommand.h"

#include "app/frmMain.h"
#include "diagnostics/Routine.h"
#include "diagnostics/UpdateProtocol.h"
#include "platform/EmbeddedBrowser.h"

#include <QMessageBox>

// The lambda captures form by reference, so the form must outlive m_check, which reads the browser
// address through it.
UpdateCheckCommand::UpdateCheckCommand(frmMain &form, int tickInterval)
    : m_form(form), m_check([&form] { return form.WebBrowser1()->LocationURL(); }, tickInterval)
{
    connect(&m_check, &UpdateCheck::noAnswer, this, &UpdateCheckCommand::onNoAnswer);
    connect(&m_check, &UpdateCheck::upToDate, this, &UpdateCheckCommand::onUpToDate);
    connect(&m_check, &UpdateCheck::updateAvailable, this, &UpdateCheckCommand::onUpdateAvailable);
}

void UpdateCheckCommand::mnuToolsCheckforUpdate_Click()
{
    EmbeddedBrowser &browser = *m_form.WebBrowser1();
    Routine::quietly([&] { browser.Visible(true); });

    // The identifier goes through prepareRequest and is stored back, so the form keeps the
    // identifier the request was built with.
    QString id = m_form.installationId();
    const QString address = m_check.prepareRequest(id);
    m_form.setInstallationId(id);

    // Navigation comes before startWatching, so the watch follows the new request's address; a
    // second click navigates again while a running watch goes on.
    Routine::quietly([&] { browser.Navigate(address); });
    Routine r{u"frmMain", u"mnuToolsCheckforUpdate_Click"};
    r(150, [&] { m_check.startWatching(); });
}

void UpdateCheckCommand::onNoAnswer()
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Can't connect."),
                    QStringLiteral("Unable to connect to update server, please try again later."),
                    QMessageBox::Ok, &m_form);
    box.exec();
    Routine r{u"frmMain", u"tUpdateTimer_Timer"};
    // The browser is hidden only after the user closes the message.
    r(130, [&] { m_form.WebBrowser1()->Visible(false); });
}

void UpdateCheckCommand::onUpToDate()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("No Update Yet!"),
                    QStringLiteral("No update available yet, please try again later."),
                    QMessageBox::Ok, &m_form);
    box.exec();
}

void UpdateCheckCommand::onUpdateAvailable()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Update is ready!"),
                    QStringLiteral("An update is available, would you like to visit ") +
                        UpdateProtocol::siteName() + QStringLiteral(" to download it now?"),
                    QMessageBox::Yes | QMessageBox::No, &m_form);
    // No, Escape and the close button all leave the download page unopened.
    if (box.exec() != QMessageBox::Yes)
        return;
    // Set before the navigation that asks for a new window.
    m_form.setAllowNewWindow(true);
    Routine::quietly([&] {
        m_form.WebBrowser1()->Navigate(UpdateProtocol::downloadPageAddress(),
                                       EmbeddedBrowser::navOpenInNewWindow);
    });
}
