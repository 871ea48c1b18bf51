#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QProcess;

// A small network of its own for the network tool tests, made of namespaces:
//
//   client 10.77.1.2 -- 10.77.1.1 router1 10.77.2.1 -- 10.77.2.2 router2 10.77.3.1 -- target
//
// The target answers on 10.77.3.2; it drops echo requests to 10.77.3.3 (a silent host);
// router2 rejects echo requests to 10.77.3.4 with "host unreachable" and drops packets to
// 10.77.3.5 whose time-to-live ends there (a silent router). The routers forward and send
// ICMP errors without rate limits. A name server (dnsmasq) on the client's loopback knows
// the names below and answers "no such name" for everything else; the client's hosts file
// maps the local host name to 10.77.1.2. Nothing leaves these namespaces.
//
// Names are unique per run; everything is removed by destroy() (also from the destructor),
// and leftovers of runs that died are removed by the next create().
class NetLab final
{
public:
    static constexpr const char *Router1 = "10.77.1.1";
    static constexpr const char *Router2 = "10.77.2.2";
    static constexpr const char *Client = "10.77.1.2";
    static constexpr const char *Target = "10.77.3.2";
    static constexpr const char *SilentHost = "10.77.3.3";
    static constexpr const char *RejectedHost = "10.77.3.4";
    static constexpr const char *BehindSilentRouter = "10.77.3.5";
    static constexpr const char *TargetName = "target.velmora.test";
    static constexpr const char *UnknownName = "nosuch.velmora.test";
    // A name of 65 characters that the name server knows (address of the target).
    static QString longName();
    // The names the name server maps to the client's own loopback.
    static QStringList loopbackNames();

    NetLab();
    ~NetLab();
    NetLab(const NetLab &) = delete;
    NetLab &operator=(const NetLab &) = delete;

    // Builds the network; false with the reason when this machine cannot.
    bool create(QString *reason);
    void destroy();

    QString clientNamespace() const { return m_prefix + QStringLiteral("c"); }
    // Sets net.ipv4.ping_group_range in the client ("1 0" allows no one).
    bool setPingGroupRange(const QString &range);

    struct Run
    {
        bool finished = false;
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // Runs command inside the client namespace with extra environment entries.
    Run runInClient(const QStringList &command, const QStringList &environment, int timeoutMs);

private:
    bool step(const QStringList &command, QString *reason, const QByteArray &input = {});
    bool nft(const QString &ns, const QString &rules, QString *reason);
    bool startNameServer(QString *reason);
    static void removeLeftovers();

    QString m_prefix;
    QStringList m_namespaces;
    QProcess *m_nameServer = nullptr;
};
