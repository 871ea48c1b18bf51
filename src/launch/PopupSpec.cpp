/*
 * Reads a ':'-joined popup specification into a PopupSpec. Fewer than ten fields return a
 * default-made PopupSpec; otherwise the first ten fields fill the ten values in order.
 */
#include "launch/PopupSpec.h"

#include "settings/Conversions.h"

#include <QStringList>

#include <array>

PopupSpec PopupSpec::parse(const QString &text)
{
    PopupSpec spec;
    const QStringList fields = text.split(QLatin1Char(':'));
    if (fields.size() < 10)
        return spec;
    std::array<int *, 10> values = {
        &spec.locationBar, &spec.menuBar, &spec.resizable, &spec.scrollBars, &spec.statusBar,
        &spec.toolBar,     &spec.width,   &spec.height,    &spec.top,        &spec.left};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A field that Conversions::toInt16 rejects by throwing becomes 0 instead of ending the
        // parse.
        try {
            *values[i] = Conversions::toInt16(fields[qsizetype(i)]);
        } catch (...) {
            *values[i] = 0;
        }
    }
    return spec;
}
