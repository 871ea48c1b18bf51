#pragma once

#include <QString>

#include <array>
#include <optional>

// A custom popup specification as the custom popup dialog shows and saves it: six check
// items (location bar, menu bar, resizable, scroll bars, status bar, toolbar) and four
// number boxes (width, height, top, left), stored as ten numbers joined by ":".
//
// This is the dialog's own reading, field by field, which keeps whatever a short or odd
// specification leaves untouched; opening a popup reads the key more strictly (fewer than
// ten fields count as all zero).
namespace CustomPopupFields {

inline constexpr int ItemCount = 6;
inline constexpr int NumberCount = 4;

struct Loaded
{
    // Per item: checked, unchecked, or nothing when the item is to be left as it is.
    std::array<std::optional<bool>, ItemCount> items;
    // Per number box (width, height, top, left): the field's text, or nothing to leave it.
    std::array<std::optional<QString>, NumberCount> numbers;

    friend bool operator==(const Loaded &, const Loaded &) = default;
};

// Splits at every ":" into k fields. Items 0..k-5 take fields 1..k-4: an empty field
// leaves the item, exactly "1" checks it, anything else unchecks it. The last four fields
// go into the number boxes; a specification of fewer than four fields reaches only the
// last boxes ("0" fills only the left box).
Loaded load(const QString &specification);

// The six items as 1 or 0, then the four boxes as whole numbers (a text that cannot be
// taken as a 16-bit whole number gives 0), joined by ":".
QString join(const std::array<bool, ItemCount> &items,
             const std::array<QString, NumberCount> &numbers);

} // namespace CustomPopupFields
