#pragma once

#include <QString>

#include <optional>

// Where the desktop keeps things the program reads or writes.
namespace SystemLocations {

// The user's Desktop folder.
QString desktopFolder();
// The Favorites folder of Internet shortcuts (~/.local/share/Velmora/Favorites),
// created when missing.
QString favoritesFolder();

// The default web browser's command line: the desktop's default handler for http with
// its Desktop-Entry field codes removed; "xdg-open" when there is none.
QString defaultBrowserCommandLine();

// The per-user autostart entry (~/.config/autostart/VMRA.desktop).
QString autostartEntryPath();
// The program path of the entry's Exec line, or nothing when there is no entry.
std::optional<QString> autostartCommand();
// Writes the entry starting program; throws RuntimeError on failure.
void setAutostart(const QString &program);
// Removes the entry; throws RuntimeError when it exists and cannot be removed.
void removeAutostart();

// Quotes a program path for a Desktop Entry Exec line.
QString quoteExecArgument(const QString &argument);
// The first argument of a Desktop Entry Exec line, unquoted.
QString firstExecArgument(const QString &execLine);

} // namespace SystemLocations
