/*
 * Picks the WHOIS query line and the starting domain using only string rules, with no network
 * involved. The query form is chosen by comparing the trimmed server name with the third fixed
 * server and with the plain query server. The slot text is cut down to a host name, or kept whole
 * when it looks like a dotted address.
 */
#include "nettools/WhoisRules.h"

#include "settings/TextCodec.h"
#include "webtools/CleanUrl.h"

namespace WhoisRules {

const QStringList &fixedServers()
{
    // Built once on the first call and returned by reference. The order matters because query
    // compares against entry 2.
    static const QStringList servers = {QStringLiteral("whois.godaddy.com"),
                                        QStringLiteral("whois.tucows.com"),
                                        QStringLiteral("whois.networksolutions.com")};
    return servers;
}

QString plainQueryServer()
{
    return QStringLiteral("whois.namecheap.com");
}

QByteArray query(const QString &server, const QString &domain)
{
    const QString host = server.trimmed();
    QString line;
    if (host.compare(fixedServers().at(2), Qt::CaseInsensitive) == 0)
        line = QStringLiteral("do ") + domain;
    else if (host.compare(plainQueryServer(), Qt::CaseInsensitive) == 0)
        line = domain;
    else
        line = QStringLiteral("whois ") + domain;
    return TextCodec::encode(line) + "\r\n";
}

Domain domainForSlot(const QString &slotText)
{
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    Domain domain;
    domain.text = modNetAPI::clean_URL(slotText);
    if (!domain.text.isEmpty() && isDigit(domain.text.front()) && isDigit(domain.text.back())) {
        domain.dottedAddress = true;
        return domain;
    }
    if (domain.text.count(u'.') >= 2)
        domain.text.remove(0, domain.text.indexOf(u'.') + 1);
    return domain;
}

} // namespace WhoisRules
