/*
 * Converts file bytes to text and back. Decoding tries strict UTF-8 and, on any error, rereads the
 * same bytes as Windows-1252; encoding always produces UTF-8.
 */
#include "settings/TextCodec.h"

#include <QStringDecoder>

namespace TextCodec {

QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid sequence anywhere sends the whole buffer to the fallback, so the result never
    // mixes the two readings.
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

QByteArray encode(const QString &text)
{
    return text.toUtf8();
}

QString decodeWindows1252(const QByteArray &bytes)
{
    // 0x80..0x9F differ from Latin-1; 0 marks the five unassigned positions.
    static constexpr char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char16_t u = b;
        // Only bytes 0x80..0x9F go through the table, at index b - 0x80. Every other byte is its
        // own code point, and a 0 entry keeps the byte's own value.
        if (b >= 0x80 && b <= 0x9F)
            u = high[b - 0x80] ? high[b - 0x80] : char16_t(b);
        *out++ = QChar(u);
    }
    return text;
}

} // namespace TextCodec
