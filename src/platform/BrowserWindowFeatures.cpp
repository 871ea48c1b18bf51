/*
 * Turns the feature text of window.open into a BrowserWindowFeatures. parse splits the text at
 * commas into name=value items, trims and lowercases both sides, and sets the matching bar,
 * resizing or geometry field. Switches are read by isOn and numbers by leadingNumber. Both accept
 * a leading run of digits, so text such as "300px" still gives 300.
 */
#include "platform/BrowserWindowFeatures.h"

#include <QStringList>

namespace {

// The leading whole number of a value the way window.open reads it, if any.
std::optional<int> leadingNumber(const QString &value)
{
    // An optional sign is read first. Digits are then taken while the number is below 100000000,
    // so at most nine digits are used and the int conversion cannot overflow. "+12abc" gives 12
    // and "-5" gives -5; "abc" and a lone "-" give nothing.
    qsizetype i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+'))
        negative = value[i++] == u'-';
    qint64 number = 0;
    const qsizetype start = i;
    while (i < value.size() && value[i] >= u'0' && value[i] <= u'9' && number < 100000000)
        number = number * 10 + (value[i++].unicode() - u'0');
    if (i == start)
        return std::nullopt;
    return int(negative ? -number : number);
}

bool isOn(const QString &value)
{
    // An empty value is a bare name, as in "toolbar", and switches the feature on. "no" has no
    // leading number and switches it off, as "0" does.
    if (value.isEmpty() || value == QLatin1String("yes"))
        return true;
    const auto number = leadingNumber(value);
    return number && *number != 0;
}

} // namespace

BrowserWindowFeatures BrowserWindowFeatures::parse(const QString &features)
{
    BrowserWindowFeatures f;
    if (features.trimmed().isEmpty())
        return f;
    // Once any text is given, every switch starts off and only listed names turn on. The geometry
    // fields stay empty unless listed. A name listed twice keeps its last value.
    f.locationBar = f.menuBar = f.toolBar = f.statusBar = f.scrollBars = f.resizable = false;
    const QStringList items = features.split(QLatin1Char(','));
    for (const QString &item : items) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? item : item.left(eq)).trimmed().toLower();
        const QString value = eq < 0 ? QString() : item.mid(eq + 1).trimmed().toLower();
        if (name == QLatin1String("location"))
            f.locationBar = isOn(value);
        else if (name == QLatin1String("menubar"))
            f.menuBar = isOn(value);
        else if (name == QLatin1String("toolbar"))
            f.toolBar = isOn(value);
        else if (name == QLatin1String("status") || name == QLatin1String("statusbar"))
            f.statusBar = isOn(value);
        else if (name == QLatin1String("scrollbars"))
            f.scrollBars = isOn(value);
        else if (name == QLatin1String("resizable"))
            f.resizable = isOn(value);
        else if (name == QLatin1String("width") || name == QLatin1String("innerwidth"))
            f.width = leadingNumber(value);
        else if (name == QLatin1String("height") || name == QLatin1String("innerheight"))
            f.height = leadingNumber(value);
        else if (name == QLatin1String("left") || name == QLatin1String("screenx"))
            f.left = leadingNumber(value);
        else if (name == QLatin1String("top") || name == QLatin1String("screeny"))
            f.top = leadingNumber(value);
    }
    return f;
}
