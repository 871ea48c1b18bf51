#pragma once

#include "launch/PopupWindowSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The small HTML page whose onLoad script opens an address in a popup window of a given
// size and chrome. It is written into the TEMP folder, loaded by the embedded browser and
// deleted again shortly after.
namespace PopupPage {

// The address made safe for the JavaScript string inside the double-quoted onLoad
// attribute: backslash, quotes, "<", ">", "&", control characters and the two Unicode line
// separators become JavaScript escapes. Ordinary addresses come out unchanged.
QString escapeAddress(const QString &address);

// The page: fifteen lines, each ended by CR LF, then one more CR LF, as UTF-8.
QByteArray content(const PopupWindowSettings &popup, const QString &address);

// "VMRA_" + year, month, day, hour, minute, second (plain decimals) + ".htm".
QString fileName(const QDateTime &when);

// $TEMP, else the system's temporary folder.
QString tempFolder();

// Writes the page into tempFolder() under fileName(when) and returns its path. The file is
// created exclusively (an existing file or symbolic link of that name is never opened or
// followed; the next free name "VMRA_..._1.htm", "_2", ... is taken instead) and is
// readable and writable by the user only. Throws RuntimeError on failure.
QString create(const PopupWindowSettings &popup, const QString &address,
               const QDateTime &when = QDateTime::currentDateTime());

} // namespace PopupPage
