#include "launch/AddressRule.h"

namespace AddressRule {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

bool isScheme(QStringView text)
{
    if (text.isEmpty() || !isAsciiLetter(text.front()))
        return false;
    for (const QChar c : text) {
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

QString withScheme(const QString &address)
{
    const qsizetype at = address.indexOf(QLatin1String("://"));
    if (at > 0 && isScheme(QStringView(address).left(at)))
        return address;
    return QStringLiteral("http://") + address;
}

} // namespace AddressRule
