#pragma once

#include <QString>

#include <array>
#include <optional>

// Texts and codes that the URL popup menu and the bar below the boxes show for a slot.
namespace SlotTexts {

// Window style codes as stored under the W keys.
enum WindowStyle
{
    Maximized = 0,
    Minimized = 1,
    CustomPopup = 2,
    NormalFocus = 3,
    Hidden = 4
};
inline constexpr int StyleCount = 5;

// "Execute URL 07" for slot index 6, "Execute URL 10" for slot index 9.
QString executeCaption(int slot);
// "Delay for 30 seconds."
QString delayCaption(const QString &delay);
// "Delay = 30"
QString delayLabel(const QString &delay);
// "Window State = Maximized" .. "Window State = Hidden"; empty for any other code.
QString windowStateLabel(int style);

// The style of the first checked entry, looking from Hidden down to Minimized; Maximized
// when none of those is checked. checks are indexed by style code.
int checkedStyle(const std::array<bool, StyleCount> &checks);

// An answer to "How many seconds to delay?" that the batch launch and the menu can read:
// a whole number of seconds from 0 to 32767 in decimal digits, blanks around allowed.
// Returns the answer without the blanks, or nothing for any other text.
std::optional<QString> delayAnswer(const QString &text);

} // namespace SlotTexts
