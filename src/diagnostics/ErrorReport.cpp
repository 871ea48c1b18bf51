/*
 * Builds the error-report request from the log file. logPath locates the log, escapeLog flattens
 * its text into one line, and requestAddress puts the report address and version in front of it.
 * isSiteRoot recognises the address the server answers with once it has stored a report.
 */
#include "diagnostics/ErrorReport.h"

#include "diagnostics/Version.h"
#include "settings/MakerSite.h"
#include "settings/ProgramFolder.h"

namespace ErrorReport {

QString logPath()
{
    return ProgramFolder::file(QStringLiteral("VMRA_ERROR.log"));
}

QString escapeLog(const QString &text)
{
    // The order matters: quotes become apostrophes before apostrophes go, and the escapes
    // of steps 1 and 4 bring in "%20" that later steps leave alone.
    QString s = text;
    // Traced: "say \"hi\" & go\r\n" becomes "say 'hi' & go", then "say hi & go", then
    // "say%20hi%20%26%20go$$".
    s.replace(QLatin1Char('\t'), QStringLiteral("%20%20%20%20%20"));
    s.replace(QLatin1Char('"'), QLatin1Char('\''));
    s.remove(QLatin1Char('\''));
    s.replace(QLatin1Char(' '), QStringLiteral("%20"));
    s.replace(QLatin1Char('&'), QStringLiteral("%26"));
    // The CR LF pair is replaced first, so it gives one "$$" rather than two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("$$"));
    s.replace(QLatin1Char('\n'), QStringLiteral("$$"));
    s.replace(QLatin1Char('\r'), QStringLiteral("$$"));
    return s;
}

QString reportAddress()
{
    return MakerSite::address(QStringLiteral("!/NewUpdate/Error_Reporting/Report.asp?"));
}

QString requestAddress(const QString &logText)
{
    if (logText.isEmpty())
        return reportAddress();
    return reportAddress() + QStringLiteral("LOG=v") + Version::digits() + QStringLiteral("$$") +
           escapeLog(logText);
}

bool isSiteRoot(const QString &location)
{
    return location == MakerSite::root();
}

} // namespace ErrorReport
