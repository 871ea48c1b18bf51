/*
 * Turns the stored ':'-joined text into the ten popup values, in field order from location bar
 * through left.
 */
#include "launch/PopupWindowSettings.h"

#include "settings/Conversions.h"

#include <QStringList>

#include <array>

PopupWindowSettings PopupWindowSettings::parse(const QString &text)
{
    PopupWindowSettings popup;
    const QStringList fields = text.split(QLatin1Char(':'));
    if (fields.size() < 10)
        return popup;
    std::array<int *, 10> values = {
        &popup.locationBar, &popup.menuBar, &popup.resizable, &popup.scrollBars, &popup.statusBar,
        &popup.toolBar,     &popup.width,   &popup.height,    &popup.top,        &popup.left};
    for (std::size_t i = 0; i < values.size(); ++i)
        *values[i] = Conversions::tryInt16(fields[qsizetype(i)]).value_or(0);
    return popup;
}
