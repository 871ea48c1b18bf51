#pragma once

#include <QByteArray>
#include <QString>

// Text in the program's files: written as UTF-8; read as UTF-8, or as Windows-1252 when
// the bytes are not valid UTF-8 (files made on Windows).
namespace TextCodec {
QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);
// Windows-1252 alone, for peers that speak it.
QString decodeWindows1252(const QByteArray &bytes);
} // namespace TextCodec
