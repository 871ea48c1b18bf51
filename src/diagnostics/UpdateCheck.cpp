/*
 * Builds the update request and polls the browser's address on a timer until an answer arrives or
 * TickLimit ticks pass. prepareRequest creates and stores the installation identifier on first
 * use. Each tick counts itself, reads the location quietly and parses it. An answer stops the
 * timer and emits one of two signals; TickLimit ticks without an answer stop it and emit noAnswer.
 */
#include "diagnostics/UpdateCheck.h"

#include "diagnostics/Routine.h"
#include "diagnostics/UpdateProtocol.h"
#include "settings/FileApi.h"

#include <optional>

UpdateCheck::UpdateCheck(std::function<QString()> location, int tickInterval, QObject *parent)
    : QObject(parent), m_location(std::move(location))
{
    m_timer.setObjectName(QStringLiteral("tUpdateTimer"));
    m_timer.setInterval(tickInterval);
    connect(&m_timer, &QTimer::timeout, this, &UpdateCheck::tUpdateTimer_Timer);
}

QString UpdateCheck::prepareRequest(QString &installationId)
{
    Routine r{u"frmMain", u"mnuToolsCheckforUpdate_Click"};
    r(110, [&] {
        // The new identifier goes back through the reference, so later calls with the same string
        // reuse it instead of making another.
        if (installationId.isEmpty()) {
            installationId = UpdateProtocol::makeInstallationId();
            modFileAPI::WriteINIFile(QStringLiteral("U"), installationId);
        }
    });
    QString encodedCount;
    r(120, [&] {
        encodedCount =
            UpdateProtocol::encodeStartCount(modFileAPI::ReadINIFile(QStringLiteral("C")));
    });
    QString address;
    // If step 130 fails the result is empty; if step 120 fails the count part of the address is
    // empty.
    r(130, [&] { address = UpdateProtocol::requestAddress(installationId, encodedCount); });
    return address;
}

void UpdateCheck::startWatching()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void UpdateCheck::tUpdateTimer_Timer()
{
    Routine r{u"frmMain", u"tUpdateTimer_Timer"};
    r(100, [&] { ++m_ticks; });

    QString location;
    // With no location function, or a read that throws, the location is empty and counts as no
    // answer.
    Routine::quietly([&] { location = m_location ? m_location() : QString(); });

    std::optional<QString> version;
    r(110, [&] { version = UpdateProtocol::answerVersion(location); });
    if (!version) {
        // With the default 1000 ms interval, 60 ticks without an answer take about one minute.
        if (m_ticks >= TickLimit) {
            finish();
            emit noAnswer();
        }
        return;
    }

    // The timer stops before anyone is told: a message box shown for the answer runs its
    // own event loop, and further ticks must not answer a second time.
    finish();
    // Any server version that differs from ours counts as an update, not only a newer one.
    if (*version != UpdateProtocol::ownVersionText())
        emit updateAvailable(*version);
    else
        emit upToDate(*version);
}

void UpdateCheck::finish()
{
    m_timer.stop();
    // The count resets, so the next startWatching begins again from zero.
    m_ticks = 0;
}
