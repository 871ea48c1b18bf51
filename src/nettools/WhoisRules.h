#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the WHOIS dialog sends and where it starts: the servers it knows, the query line
// per server, and the domain it takes from a URL slot.
namespace WhoisRules {

inline constexpr quint16 Port = 43;

// The three fixed registrar servers, in list order; the third is asked with "do ".
const QStringList &fixedServers();
// The registrar server that is asked with the domain alone (not among the fixed three).
QString plainQueryServer();

// The query line for server (compared by host name, without regard to case or blanks
// around it): "do " + domain for the third fixed server, the domain alone for the plain
// query server, "whois " + domain for any other; each ended by CR LF.
QByteArray query(const QString &server, const QString &domain);

struct Domain
{
    QString text;
    bool dottedAddress = false; // the first server is then selected
};
// The domain for the text of a URL slot: its host part; a dotted IPv4 address (first and
// last character digits) stays whole; a name with two or more dots loses its first label.
Domain domainForSlot(const QString &slotText);

} // namespace WhoisRules
