/*
 * Turns the raw fields of a loaded page into the words the properties dialog shows. Every unknown
 * value becomes the one shared "Not available" text.
 */
#include "webtools/PageProperties.h"

#include <QLocale>
#include <QUrl>

namespace {
const QString notAvailable = QStringLiteral("Not available");
}

QString PageProperties::protocolText() const
{
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme == u"http")
        return QStringLiteral("HyperText Transfer Protocol");
    if (scheme == u"https")
        return QStringLiteral("HyperText Transfer Protocol with Privacy");
    if (scheme == u"file")
        return QStringLiteral("File Protocol");
    if (scheme == u"ftp")
        return QStringLiteral("File Transfer Protocol");
    // An address without a scheme, an empty one included, has no protocol to name.
    if (scheme.isEmpty())
        return notAvailable;
    return scheme.toUpper() + QStringLiteral(" Protocol");
}

QString PageProperties::sizeText() const
{
    if (size < 0)
        return notAvailable;
    // The English locale fixes the digit grouping whatever the system locale is: 1234 gives "1,234
    // bytes" and 0 gives "0 bytes". Only exactly 1 takes the singular.
    return QLocale(QLocale::English).toString(size) +
           (size == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
}

QString PageProperties::modifiedText() const
{
    if (!modified.isValid())
        return notAvailable;
    // Unlike the size, the date follows the user's default locale, after conversion to local time.
    return QLocale().toString(modified.toLocalTime(), QLocale::LongFormat);
}

QString PageProperties::titleText() const
{
    return title.isEmpty() ? address : title;
}
