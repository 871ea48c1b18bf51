/*
 * Builds a throwaway Linux network lab for the network-tool tests. It creates four namespaces,
 * each named from a prefix, this process's id and a role, and chains them client → r1 → r2 → t
 * with veth pairs, 10.77.x addresses and routes. nft rules in t and r2 drop or reject certain
 * pings, and a dnsmasq inside the client answers a fixed set of names. create() checks for root
 * and the tools, clears namespaces left by runs that have ended, then builds everything in order;
 * if any step fails it undoes all of it through destroy(), which the destructor also calls.
 * runInClient() then runs commands inside the client namespace, which has its own resolv.conf and
 * hosts files.
 */
#include "NetLab.h"

#include "nettools/Resolver.h"
#include "platform/HostLookup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

// A namespace name is Prefix, then a pid, then a role (c, r1, r2 or t), for example vmnt1234r1.
// removeLeftovers matches names by this same pattern.
const QString Prefix = QStringLiteral("vmnt");

QString netnsConfig(const QString &ns)
{
    // The per-namespace /etc folder used by "ip netns exec"; it is removed together with each
    // namespace.
    return QStringLiteral("/etc/netns/") + ns;
}

QString findTool(const QString &name)
{
    // Only these four folders are searched, not PATH. An empty result means the tool is missing.
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                           QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

QByteArray runQuietly(const QStringList &command)
{
    // Only the output is returned. A failed start, a timeout or the exit code gives no error, just
    // whatever output was read. The command list must not be empty.
    QProcess p;
    p.start(command.first(), command.mid(1));
    p.waitForFinished(20000);
    return p.readAllStandardOutput();
}

} // namespace

QString NetLab::longName()
{
    const QString domain = QStringLiteral(".velmora.test");
    // A name of exactly 65 characters: 52 x's pad the 13-character domain to that length.
    return QString(65 - domain.size(), u'x') + domain;
}

QStringList NetLab::loopbackNames()
{
    return {QStringLiteral("whois.godaddy.com"), QStringLiteral("whois.tucows.com"),
            QStringLiteral("whois.networksolutions.com"), QStringLiteral("whois.namecheap.com")};
}

// The pid makes the names unique for each test process and lets removeLeftovers tell which runs
// have ended.
NetLab::NetLab() : m_prefix(Prefix + QString::number(::getpid())) {}

NetLab::~NetLab()
{
    destroy();
}

void NetLab::removeLeftovers()
{
    // Namespaces of runs whose process has gone: "vmnt<pid><role>".
    const QRegularExpression ours(QStringLiteral("^") + Prefix +
                                  QStringLiteral("(\\d+)(c|r1|r2|t)$"));
    const QStringList lines =
        QString::fromLocal8Bit(
            runQuietly({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("list")}))
            .split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // "ip netns list" may print an id after the name, so only the first word is kept.
        const QString name = line.section(u' ', 0, 0);
        const auto match = ours.match(name);
        // Namespaces that are not ours are skipped, and so are those whose pid still has a /proc
        // entry, that is, a run still alive.
        if (!match.hasMatch() || QFile::exists(QStringLiteral("/proc/") + match.captured(1)))
            continue;
        const QStringList pids =
            QString::fromLocal8Bit(runQuietly({QStringLiteral("ip"), QStringLiteral("netns"),
                                               QStringLiteral("pids"), name}))
                .split(u'\n', Qt::SkipEmptyParts);
        // Processes still inside the namespace are killed before it is deleted.
        for (const QString &pid : pids)
            ::kill(pid.toInt(), SIGKILL);
        runQuietly({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("del"), name});
        QDir(netnsConfig(name)).removeRecursively();
    }
}

bool NetLab::step(const QStringList &command, QString *reason, const QByteArray &input)
{
    // Runs one command to completion, feeding input on stdin if there is any. On failure it
    // returns false and sets reason to the command line plus "cannot start" or the trimmed stderr.
    // Failure means no start within 20 s, no end within 60 s, a crash or a non-zero exit.
    QProcess p;
    p.start(command.first(), command.mid(1));
    if (!p.waitForStarted(20000)) {
        *reason = command.join(u' ') + QStringLiteral(": cannot start");
        return false;
    }
    if (!input.isEmpty())
        p.write(input);
    // Stdin is closed even when there is no input, so a command reading it, such as "nft -f -",
    // sees end of input instead of waiting.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *reason = command.join(u' ') + QStringLiteral(": ") +
                  QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

bool NetLab::nft(const QString &ns, const QString &rules, QString *reason)
{
    // The ruleset is piped to "nft -f -" running inside the namespace.
    return step({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), ns,
                 QStringLiteral("nft"), QStringLiteral("-f"), QStringLiteral("-")},
                reason, rules.toUtf8());
}

bool NetLab::create(QString *reason)
{
    // Namespaces can only be added as root; this check gives a readable reason instead of a
    // failing ip command.
    if (::geteuid() != 0) {
        *reason = QStringLiteral("network namespaces need root");
        return false;
    }
    for (const QString &tool :
         {QStringLiteral("ip"), QStringLiteral("nft"), QStringLiteral("dnsmasq"),
          QStringLiteral("sysctl"), QStringLiteral("setpriv"), QStringLiteral("getent")}) {
        if (findTool(tool).isEmpty()) {
            *reason = tool + QStringLiteral(" is not installed");
            return false;
        }
    }
    // Runs before our namespaces are added, so namespaces left by ended runs do not pile up.
    removeLeftovers();

    const QString c = clientNamespace(), r1 = m_prefix + QStringLiteral("r1"),
                  r2 = m_prefix + QStringLiteral("r2"), t = m_prefix + QStringLiteral("t");
    // Builds "ip -n <ns> <args>". The args are split on spaces, so no single argument may contain
    // one.
    const auto ip = [](const QString &ns, const QString &args) {
        return QStringList{QStringLiteral("ip"), QStringLiteral("-n"), ns} +
               args.split(u' ', Qt::SkipEmptyParts);
    };
    // The sysctl runs through "ip netns exec" because these settings are set per namespace.
    const auto sysctl = [](const QString &ns, const QStringList &settings) {
        return QStringList{QStringLiteral("ip"),     QStringLiteral("netns"),
                           QStringLiteral("exec"),   ns,
                           QStringLiteral("sysctl"), QStringLiteral("-qw")} +
               settings;
    };

    // Each namespace is recorded as soon as it is added, so destroy() deletes exactly those made
    // so far. The comma expression calls destroy() and then returns false.
    for (const QString &ns : {c, r1, r2, t}) {
        if (!step({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("add"), ns},
                  reason))
            return destroy(), false;
        m_namespaces.append(ns);
    }
    const QList<QStringList> commands = {
        ip(c, QStringLiteral("link set lo up")),
        ip(r1, QStringLiteral("link set lo up")),
        ip(r2, QStringLiteral("link set lo up")),
        ip(t, QStringLiteral("link set lo up")),
        ip(c, QStringLiteral("link add v0 type veth peer name v0 netns ") + r1),
        ip(r1, QStringLiteral("link add v1 type veth peer name v1 netns ") + r2),
        ip(r2, QStringLiteral("link add v2 type veth peer name v2 netns ") + t),
        ip(c, QStringLiteral("addr add 10.77.1.2/24 dev v0")),
        ip(r1, QStringLiteral("addr add 10.77.1.1/24 dev v0")),
        ip(r1, QStringLiteral("addr add 10.77.2.1/24 dev v1")),
        ip(r2, QStringLiteral("addr add 10.77.2.2/24 dev v1")),
        ip(r2, QStringLiteral("addr add 10.77.3.1/24 dev v2")),
        ip(t, QStringLiteral("addr add 10.77.3.2/24 dev v2")),
        ip(t, QStringLiteral("addr add 10.77.3.3/24 dev v2")),
        ip(t, QStringLiteral("addr add 10.77.3.4/24 dev v2")),
        ip(t, QStringLiteral("addr add 10.77.3.5/24 dev v2")),
        ip(c, QStringLiteral("link set v0 up")),
        ip(r1, QStringLiteral("link set v0 up")),
        ip(r1, QStringLiteral("link set v1 up")),
        ip(r2, QStringLiteral("link set v1 up")),
        ip(r2, QStringLiteral("link set v2 up")),
        ip(t, QStringLiteral("link set v2 up")),
        ip(c, QStringLiteral("route add default via 10.77.1.1")),
        ip(r1, QStringLiteral("route add 10.77.3.0/24 via 10.77.2.2")),
        ip(r2, QStringLiteral("route add 10.77.1.0/24 via 10.77.2.1")),
        ip(t, QStringLiteral("route add default via 10.77.3.1")),
        sysctl(r1, {QStringLiteral("net.ipv4.ip_forward=1"),
                    QStringLiteral("net.ipv4.icmp_ratemask=0")}),
        sysctl(r2, {QStringLiteral("net.ipv4.ip_forward=1"),
                    QStringLiteral("net.ipv4.icmp_ratemask=0")}),
        sysctl(t, {QStringLiteral("net.ipv4.icmp_ratemask=0")}),
        sysctl(c, {QStringLiteral("net.ipv4.ping_group_range=1 0")}),
    };
    for (const QStringList &command : commands) {
        if (!step(command, reason))
            return destroy(), false;
    }
    if (!nft(t,
             QStringLiteral("table ip velmora_lab {\n"
                            "  chain incoming {\n"
                            "    type filter hook input priority 0;\n"
                            "    ip daddr 10.77.3.3 icmp type echo-request drop\n"
                            "  }\n"
                            "}\n"),
             reason) ||
        !nft(r2,
             QStringLiteral("table ip velmora_lab {\n"
                            "  chain forwarded {\n"
                            "    type filter hook forward priority 0;\n"
                            "    ip daddr 10.77.3.4 icmp type echo-request reject with icmp "
                            "type host-unreachable\n"
                            "  }\n"
                            "  chain arriving {\n"
                            "    type filter hook prerouting priority 0;\n"
                            "    ip daddr 10.77.3.5 ip ttl 1 drop\n"
                            "  }\n"
                            "}\n"),
             reason))
        return destroy(), false;

    // The client's resolver configuration, bind-mounted by "ip netns exec".
    const QString config = netnsConfig(c);
    // mkpath also creates /etc/netns if it is missing.
    QDir().mkpath(config);
    // The hosts file maps this machine's name to the client's lab address 10.77.1.2.
    const QByteArray hostName = HostLookup::localHostName(nullptr).toUtf8();
    QFile resolv(config + QStringLiteral("/resolv.conf"));
    QFile hosts(config + QStringLiteral("/hosts"));
    if (!resolv.open(QIODevice::WriteOnly) || !hosts.open(QIODevice::WriteOnly)) {
        *reason = QStringLiteral("cannot write ") + config;
        return destroy(), false;
    }
    resolv.write("nameserver 127.0.0.1\noptions timeout:2 attempts:3\n");
    hosts.write("127.0.0.1 localhost\n10.77.1.2 " + hostName + "\n");
    resolv.close();
    hosts.close();

    if (!startNameServer(reason))
        return destroy(), false;
    return true;
}

bool NetLab::startNameServer(QString *reason)
{
    // dnsmasq runs in the client under "setpriv --pdeathsig KILL", so it is killed when its parent
    // process dies. It reads no config, resolv or hosts file and answers only its host records:
    // TargetName and longName() to Target, and the loopback names to 127.0.0.1.
    QStringList arguments = {
        QStringLiteral("netns"),
        QStringLiteral("exec"),
        clientNamespace(),
        QStringLiteral("setpriv"),
        QStringLiteral("--pdeathsig"),
        QStringLiteral("KILL"),
        QStringLiteral("dnsmasq"),
        QStringLiteral("--keep-in-foreground"),
        QStringLiteral("--conf-file=/dev/null"),
        QStringLiteral("--no-resolv"),
        QStringLiteral("--no-hosts"),
        QStringLiteral("--local=/#/"), // answer everything here, forward nothing
        QStringLiteral("--listen-address=127.0.0.1"),
        QStringLiteral("--bind-interfaces"),
        QStringLiteral("--user=root"),
        QStringLiteral("--group=root"),
        QStringLiteral("--pid-file="),
        QStringLiteral("--log-facility=-"),
        QStringLiteral("--host-record=%1,%2").arg(QLatin1String(TargetName), QLatin1String(Target)),
        QStringLiteral("--host-record=%1,%2").arg(longName(), QLatin1String(Target))};
    for (const QString &name : loopbackNames())
        arguments << QStringLiteral("--host-record=%1,127.0.0.1").arg(name);

    m_nameServer = new QProcess;
    // Stderr, where "--log-facility=-" sends dnsmasq's log, goes through to the test output.
    m_nameServer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_nameServer->start(QStringLiteral("ip"), arguments);
    if (!m_nameServer->waitForStarted(20000)) {
        *reason = QStringLiteral("dnsmasq does not start");
        return false;
    }
    // Ready once a known name resolves inside the client.
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        // A dnsmasq that exits early ends the wait at once instead of running out the 30 s.
        if (m_nameServer->state() != QProcess::Running) {
            *reason = QStringLiteral("dnsmasq ended at start");
            return false;
        }
        const Run run = runInClient(
            {QStringLiteral("getent"), QStringLiteral("ahostsv4"), QLatin1String(TargetName)}, {},
            10000);
        // The server counts as ready once getent inside the client exits 0 and its output holds
        // Target.
        if (run.finished && run.exitCode == 0 && run.out.contains(Target))
            return true;
        QThread::msleep(100);
    }
    *reason = QStringLiteral("dnsmasq does not answer in the client namespace");
    return false;
}

void NetLab::destroy()
{
    // The name server is killed first, then each recorded namespace and its /etc/netns folder are
    // deleted. Clearing the list means a second call, such as the destructor's after a failed
    // create(), deletes nothing more.
    if (m_nameServer) {
        m_nameServer->kill();
        m_nameServer->waitForFinished(20000);
        delete m_nameServer;
        m_nameServer = nullptr;
    }
    for (const QString &ns : std::as_const(m_namespaces)) {
        runQuietly({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("del"), ns});
        QDir(netnsConfig(ns)).removeRecursively();
    }
    m_namespaces.clear();
}

bool NetLab::setPingGroupRange(const QString &range)
{
    QString reason;
    // The same sysctl as in create(), with the caller's range. The reason text is discarded, and
    // only success or failure is returned.
    return step({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"),
                 clientNamespace(), QStringLiteral("sysctl"), QStringLiteral("-qw"),
                 QStringLiteral("net.ipv4.ping_group_range=") + range},
                &reason);
}

NetLab::Run NetLab::runInClient(const QStringList &command, const QStringList &environment,
                                int timeoutMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Entries have the form NAME=value, and everything after the first "=" is the value. They are
    // added on top of the test process's environment.
    for (const QString &entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("ip"),
            QStringList{QStringLiteral("netns"), QStringLiteral("exec"), clientNamespace()} +
                command);
    Run run;
    // If the process cannot start within 20 s, run is returned as it was default-built.
    if (!p.waitForStarted(20000))
        return run;
    run.finished = p.waitForFinished(timeoutMs);
    // On timeout the process is killed and waited for, so it does not outlive the call; finished
    // stays false.
    if (!run.finished) {
        p.kill();
        p.waitForFinished(20000);
    }
    // -1 marks a crash or a kill, which includes the timeout case above.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}
