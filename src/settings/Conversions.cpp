/*
 * Turns setting texts into booleans and whole numbers, throwing RuntimeError on bad input. The try
 * variants turn that error into nullopt. toNumber feeds both toBool and toWhole, while Val parses
 * leniently and never throws.
 */
#include "settings/Conversions.h"

#include "diagnostics/RuntimeError.h"

#include <cmath>
#include <limits>

namespace Conversions {

namespace {

double toNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Results that are not finite are rejected as a type mismatch, not as an overflow.
    if (!ok || !std::isfinite(value))
        throw RuntimeError(ErrorNumber::TypeMismatch);
    return value;
}

template <class Int> Int toWhole(const QString &text)
{
    // Rounding comes before the range check, so for int16 "32767.4" becomes 32767 and passes,
    // while "32767.5" rounds to 32768 and overflows.
    const double rounded = std::nearbyint(toNumber(text)); // default mode: half to even
    if (rounded < double(std::numeric_limits<Int>::min()) ||
        rounded > double(std::numeric_limits<Int>::max()))
        throw RuntimeError(ErrorNumber::Overflow);
    return static_cast<Int>(rounded);
}

} // namespace

bool toBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // When the text is neither word it must be a number: "2" gives true, "0.0" gives false and
    // "yes" throws.
    return toNumber(t) != 0.0;
}

std::int16_t toInt16(const QString &text)
{
    return toWhole<std::int16_t>(text);
}

std::int32_t toInt32(const QString &text)
{
    return toWhole<std::int32_t>(text);
}

std::optional<bool> tryBool(const QString &text)
{
    try {
        return toBool(text);
    } catch (const RuntimeError &) {
        return std::nullopt;
    }
}

std::optional<std::int16_t> tryInt16(const QString &text)
{
    try {
        return toInt16(text);
    } catch (const RuntimeError &) {
        return std::nullopt;
    }
}

double Val(const QString &text)
{
    QString digits;
    const QString t = text.trimmed();
    qsizetype i = 0;
    // Only one leading sign is taken. Blanks and tabs inside the number are skipped, so "1 2.5x"
    // yields 12.5, and a second point ends the number.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        digits += t[i++];
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            break;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // Text with no digits, such as a lone "-", fails to parse and yields 0.
    return ok ? value : 0.0;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace Conversions
