#pragma once

#include <QString>
#include <QStringList>

// Starting the desktop's default web browser with one address.
namespace DefaultBrowser {

// Splits a command line the way a Desktop Entry Exec line is split: arguments are
// separated by blanks; a double-quoted argument keeps its blanks, and inside it a
// backslash escapes '"', '`', '$' and '\'. No shell is involved.
QStringList splitCommandLine(const QString &commandLine);

// The program and its arguments for opening address with a browser command line: one
// blank is added at the end, every " -nohome" (any case) is removed, the rest is split
// and the address is appended as one argument of its own. An address that could be read
// as an option (one starting with "-") is refused with RuntimeError 5.
QStringList command(const QString &commandLine, const QString &address);

// Starts the default browser (SystemLocations::defaultBrowserCommandLine) with address as
// a detached process and returns its process id. Throws RuntimeError when it cannot be
// started.
qint64 open(const QString &address);

} // namespace DefaultBrowser
