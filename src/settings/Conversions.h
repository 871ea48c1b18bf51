#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The conversions used everywhere; each throws RuntimeError on bad input.
namespace Conversions {

// "True"/"False" in any case (blanks around allowed), or a number: zero is False.
// Anything else fails with 13 Type mismatch.
bool toBool(const QString &text);

// Whole numbers: blanks around allowed, fractions rounded half to even.
// Not a number: 13 Type mismatch; out of range: 6 Overflow.
std::int16_t toInt16(const QString &text);
std::int32_t toInt32(const QString &text);

// The same conversions without a failure: nothing where they would fail.
std::optional<bool> tryBool(const QString &text);
std::optional<std::int16_t> tryInt16(const QString &text);

// The leading number of a text, 0 when there is none ("12abc" -> 12, " 3.5" -> 3.5).
double Val(const QString &text);

// "True" / "False"
QString boolText(bool value);

} // namespace Conversions
