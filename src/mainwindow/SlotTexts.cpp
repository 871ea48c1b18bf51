/*
 * Builds the captions and labels shown for a slot, picks the checked window style from an array of
 * marks, and checks a typed delay answer.
 */
#include "mainwindow/SlotTexts.h"

namespace SlotTexts {

QString executeCaption(int slot)
{
    // slot is zero-based and padded to two digits, so slot index 0 shows as "Execute URL 01".
    return QStringLiteral("Execute URL %1").arg(slot + 1, 2, 10, QLatin1Char('0'));
}

QString delayCaption(const QString &delay)
{
    return QStringLiteral("Delay for ") + delay + QStringLiteral(" seconds.");
}

QString delayLabel(const QString &delay)
{
    return QStringLiteral("Delay = ") + delay;
}

QString windowStateLabel(int style)
{
    switch (style) {
    case Maximized:
        return QStringLiteral("Window State = Maximized");
    case Minimized:
        return QStringLiteral("Window State = Minimized");
    case CustomPopup:
        return QStringLiteral("Window State = Custom Popup");
    case NormalFocus:
        return QStringLiteral("Window State = Normal");
    case Hidden:
        return QStringLiteral("Window State = Hidden");
    default:
        return {};
    }
}

int checkedStyle(const std::array<bool, StyleCount> &checks)
{
    // Index 0 is never looked at: Maximized results both when it alone is checked and when nothing
    // is.
    for (int style = Hidden; style > Maximized; --style) {
        if (checks[std::size_t(style)])
            return style;
    }
    return Maximized;
}

std::optional<QString> delayAnswer(const QString &text)
{
    const QString digits = text.trimmed();
    // More than five digits cannot be 32767 or less, so such text is refused before toInt.
    if (digits.isEmpty() || digits.size() > 5)
        return std::nullopt;
    for (QChar c : digits) {
        // Only digits pass, so signs are refused; for example "-1" and "+5" give nothing.
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // "40000" has five digits but is refused here; " 00030 " passes and returns "00030", leading
    // zeros kept.
    if (digits.toInt() > 32767)
        return std::nullopt;
    return digits;
}

} // namespace SlotTexts
