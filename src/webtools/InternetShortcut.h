#pragma once

#include <QByteArray>
#include <QString>

// Internet shortcuts: ".url" files (an INI text whose section "InternetShortcut" holds the
// address under "URL") and, as the Linux desktop keeps web links, ".desktop" files with
// "Type=Link" and "URL=".
namespace InternetShortcut {

// The text read when a shortcut has no address or cannot be read.
inline const QString ErrorText = QStringLiteral("(Error)");

// The address as it goes after "URL=": control characters, quotes and blanks at either
// end are percent-encoded, so no address can end the line, add keys or lose characters
// to the reader's trimming and quote removal.
QString safeAddress(const QString &address);
// The whole file for an address, lines ended by CR LF.
QByteArray contents(const QString &address);

// A safe file name "<name>.url" for a shortcut titled title: no path separators or control
// characters, no leading dot (never hidden, never "." or ".."), short enough for any file
// system. An empty title falls back to the address's host, then to "Favorite".
QString fileNameFor(const QString &title, const QString &address);
// Writes the shortcut into folder under fileNameFor(title, address), replacing a file of
// that name atomically; returns the path. Throws RuntimeError.
QString write(const QString &folder, const QString &title, const QString &address);

// True for a ".url" file; true for a ".desktop" file only when it is a link ("Type=Link").
bool isShortcutFile(const QString &path);
// The address of a shortcut file, at most 254 characters; ErrorText when the file or its
// URL key is missing. A ".url" file is read through modFileAPI::ReadURLFile.
QString readAddress(const QString &path);

} // namespace InternetShortcut
