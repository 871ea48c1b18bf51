/*
 * Uploads the error log through the embedded browser. It reads the log, builds the request
 * address, navigates there, and waits out two rounds of busy reads with fixed pauses. The
 * browser's final address then decides whether the report was received. On receipt only the
 * records that were sent are removed, then notice is told and the browser is hidden. Every step is
 * a numbered Routine step, so a failure is recorded and the next step still runs.
 */
#include "diagnostics/SendWebError.h"

#include "diagnostics/Routine.h"
#include "platform/EmbeddedBrowser.h"
#include "settings/FileApi.h"
#include "settings/IniFile.h"
#include "settings/Pause.h"
#include "settings/ProgramFolder.h"
#include "settings/TextCodec.h"

#include <QFile>

#include <cerrno>

namespace modNetAPI {

namespace {

// 601 reads × 500 ms is about 300 s per wait, and the two waits add up to about ten minutes.
constexpr int kBusyReads = 601;
constexpr int kBusyPauseMs = 500;

// Reads Busy up to 601 times, pausing between reads; a failing read ends the wait.
void waitWhileBusy(Routine &r, long line, EmbeddedBrowser &browser)
{
    for (int i = 0; i < kBusyReads; ++i) {
        bool busy = false;
        // A failed read returns false and ends the wait just as "not busy" does; the failure is
        // recorded under the given line.
        if (!r(line, [&] { busy = browser.Busy(); }) || !busy)
            return;
        Pause(kBusyPauseMs);
    }
}

// Removes the records that were sent. Records the program added while the report was on
// its way stay in the log for the next report.
void removeSentRecords(const QString &path, const QString &sent)
{
    const QString now = modFileAPI::LoadFile(path);
    // When the log has only grown, the part after the sent text is written back; "A" sent and "AB"
    // now leaves "B". An unchanged log, or one that changed in any other way, is deleted.
    if (now.size() > sent.size() && now.startsWith(sent)) {
        writeFileAtomically(path, TextCodec::encode(now.mid(sent.size())));
        return;
    }
    QFile file(path);
    // errno from the failed remove is used when it is nonzero; otherwise the file's error code
    // decides.
    if (!file.remove())
        throw RuntimeError::fromFile(file, errno);
}

} // namespace

void SendWebError(EmbeddedBrowser &WebBrowser1, const ErrorReportNotice &notice)
{
    Routine r{u"modNetAPI", u"SendWebError"};

    QString logPath;
    r(100, [&] { logPath = ErrorReport::logPath(); });
    bool found = false;
    r(110, [&] { found = modFileAPI::FileExists(logPath); });
    if (!found)
        return;

    QString log;
    r(120, [&] { log = modFileAPI::LoadFile(logPath); });
    // Starts as the bare report address, so a failure at step 130 still navigates somewhere.
    QString address = ErrorReport::reportAddress();
    r(130, [&] { address = ErrorReport::requestAddress(log); });

    r(140, [&] { WebBrowser1.Visible(true); });
    r(150, [&] { WebBrowser1.Navigate(address); });
    // The fixed pauses at steps 160, 180 and 200 add two seconds on top of the busy waits.
    r(160, [&] { Pause(1000); });
    waitWhileBusy(r, 170, WebBrowser1);
    r(180, [&] { Pause(kBusyPauseMs); });
    waitWhileBusy(r, 190, WebBrowser1);
    r(200, [&] { Pause(kBusyPauseMs); });

    ErrorReport::Outcome outcome;
    // A failure in here leaves received false, so the log is kept.
    r(210, [&] {
        outcome.programFolder = ProgramFolder::path();
        outcome.location = WebBrowser1.LocationURL();
        outcome.received = ErrorReport::isSiteRoot(outcome.location);
    });
    if (outcome.received)
        r(220, [&] { removeSentRecords(logPath, log); });
    // An empty notice is skipped.
    r(230, [&] {
        if (notice)
            notice(outcome);
    });
    r(240, [&] { WebBrowser1.Visible(false); });
}

} // namespace modNetAPI
