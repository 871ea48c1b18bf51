#pragma once

#include <QString>

// The error report sent to the maker's site: the whole error log in one request address.
namespace ErrorReport {

// How an upload ended: received (the server answered with the site root, the log is
// gone), or not, with the address the browser was left at.
struct Outcome
{
    bool received = false;
    QString programFolder;
    QString location;
};

// The error log in the program folder ("VMRA_ERROR.log").
QString logPath();

// Turns the log into one address-safe line: TAB -> five "%20", '"' -> "'", "'" removed,
// space -> "%20", "&" -> "%26", CR LF, then lone LF, then lone CR -> "$$". Nothing else
// changes ("%", "#", "+", "?" and non-ASCII characters pass as they are).
QString escapeLog(const QString &text);

// The report address on the maker's site, up to and with the "?" of its query.
QString reportAddress();

// reportAddress() + "LOG=v" + the version digits + "$$" + escapeLog(logText); an empty log
// gives reportAddress() alone.
QString requestAddress(const QString &logText);

// True when location is exactly the maker's site root (scheme, host, a single "/"); the
// server answers a stored report with that address.
bool isSiteRoot(const QString &location);

} // namespace ErrorReport
