// The resolver, the ICMP echo service, the ping series and the trace on this machine's own
// loopback: only 127.0.0.0/8 and names of /etc/hosts are used here.
#include "diagnostics/RuntimeError.h"
#include "nettools/EchoText.h"
#include "nettools/PingSeries.h"
#include "nettools/Resolver.h"
#include "nettools/TraceRoute.h"
#include "platform/HostLookup.h"
#include "platform/IcmpEcho.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <netdb.h>

namespace {

// Reads /etc/hosts directly. On each line it drops everything after '#' and collapses the blanks,
// then checks whether any field after the address equals name. An unreadable file counts as not
// naming it.
bool hostsFileNames(const QString &name)
{
    QFile hosts(QStringLiteral("/etc/hosts"));
    if (!hosts.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromLatin1(hosts.readAll()).split(u'\n');
    for (const QString &line : lines) {
        const QStringList fields = line.section(u'#', 0, 0).simplified().split(u' ');
        if (fields.size() > 1 && fields.mid(1).contains(name))
            return true;
    }
    return false;
}

// Empty when this process may open an ICMP socket, else the explanation.
QString echoUnavailable()
{
    // Opening an IcmpEcho serves as the probe. The socket goes away with the object, and only the
    // failure text is kept, with its whitespace runs collapsed so it fits one skip message.
    IcmpEcho echo;
    return echo.open() ? QString() : echo.failureText().simplified();
}

// This is a macro rather than a function because QSKIP has to return from the test function
// itself.
#define REQUIRE_ECHO()                                                                             \
    do {                                                                                           \
        const QString why = echoUnavailable();                                                     \
        if (!why.isEmpty())                                                                        \
            QSKIP(qPrintable(why));                                                                \
    } while (false)

int defaultTtl()
{
    QFile file(QStringLiteral("/proc/sys/net/ipv4/ip_default_ttl"));
    // Falls back to 64 when the kernel setting cannot be read. Loopback replies are compared with
    // this value.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 64;
}

} // namespace

class tst_Loopback final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resolve_data();
    void resolve();
    void hostTextLimit();
    void longTextRefused();
    void lookupErrorNumbers_data();
    void lookupErrorNumbers();
    void abandonedLookup();
    void echoReply();
    void pingSeries();
    void traceToLoopback();
};

void tst_Loopback::initTestCase()
{
    // The result types reach QSignalSpy as QVariant, which needs them registered as metatypes
    // before any spy records them.
    qRegisterMetaType<Resolver::Result>();
    qRegisterMetaType<IcmpEchoReply>();
}

void tst_Loopback::resolve_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("hostText"); // what the Host box shows afterwards
    QTest::addColumn<QString>("address");

    QTest::newRow("dotted") << "127.0.0.1"
                            << "127.0.0.1"
                            << "127.0.0.1";
    QTest::newRow("dotted with blanks") << "  127.0.0.2 "
                                        << "127.0.0.2"
                                        << "127.0.0.2";
    QTest::newRow("hosts file name") << " localhost "
                                     << "localhost"
                                     << "127.0.0.1";
}

void tst_Loopback::resolve()
{
    QFETCH(QString, host);
    QFETCH(QString, hostText);
    QFETCH(QString, address);
    // Dotted rows always run. A name row is skipped unless /etc/hosts lists the name, so the
    // lookup cannot go on to a name server.
    if (!hostText.front().isDigit() && !hostsFileNames(hostText))
        QSKIP("/etc/hosts does not name it; names are never sent to a name server here");

    // The fixture gives the test a program folder of its own, whose log the tests read back.
    ProgramFolderFixture folder;
    Resolver resolver(QStringLiteral("frmNetHostLookup"), QStringLiteral("Resolve_Click"),
                      Resolver::LongText::Refuse);
    QSignalSpy hostChanged(&resolver, &Resolver::hostTextChanged);
    QSignalSpy finished(&resolver, &Resolver::finished);
    resolver.start(host);
    QCOMPARE(finished.count(), 0); // reported from the event loop, never from within start()
    QVERIFY(finished.wait(20000));
    const auto result = finished.at(0).at(0).value<Resolver::Result>();
    QCOMPARE(result.outcome, Resolver::Outcome::Resolved);
    QCOMPARE(result.addressText, address);
    QCOMPARE(Resolver::dottedText(result.address), address);
    QCOMPARE(hostChanged.count(), host == hostText ? 0 : 1);
    if (host != hostText)
        QCOMPARE(hostChanged.at(0).at(0).toString(), hostText);
    QVERIFY(!resolver.isBusy());
}

void tst_Loopback::hostTextLimit()
{
    const QString sixtyFour(64, u'a');
    QCOMPARE(Resolver::trimmedHostText(QStringLiteral("  ") + sixtyFour + QStringLiteral(" ")),
             sixtyFour);
    // 64 characters are allowed once the outer blanks are gone; a 65th makes trimmedHostText throw
    // RuntimeError instead of returning.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Resolver::trimmedHostText(sixtyFour + u'a'));
}

void tst_Loopback::longTextRefused()
{
    ProgramFolderFixture folder;
    Resolver resolver(QStringLiteral("frmNetHostLookup"), QStringLiteral("Resolve_Click"),
                      Resolver::LongText::Refuse);
    QSignalSpy hostChanged(&resolver, &Resolver::hostTextChanged);
    QSignalSpy finished(&resolver, &Resolver::finished);
    // With LongText::Refuse, a 65-character text is refused without a message and without touching
    // the host text. The refusal is still logged under the form and procedure names given to the
    // constructor.
    resolver.start(QString(65, u'a'));
    QVERIFY(finished.wait(20000));
    const auto result = finished.at(0).at(0).value<Resolver::Result>();
    QCOMPARE(result.outcome, Resolver::Outcome::Refused);
    QVERIFY(result.message.isEmpty());
    QCOMPARE(hostChanged.count(), 0);
    const QString log = folder.log();
    QVERIFY2(log.contains(QStringLiteral("frmNetHostLookup")) &&
                 log.contains(QStringLiteral("Resolve_Click")),
             qPrintable(log));
}

void tst_Loopback::lookupErrorNumbers_data()
{
    QTest::addColumn<int>("gaiError");
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<long>("number");
    // Each getaddrinfo error maps to one number. The errno column matters only for EAI_SYSTEM,
    // where errno 24 comes back as 10024, and EAI_MEMORY shares 11003 with EAI_FAIL.
    QTest::newRow("no such host") << EAI_NONAME << 0 << 11001L;
    QTest::newRow("try again") << EAI_AGAIN << 0 << 11002L;
    QTest::newRow("non-recoverable") << EAI_FAIL << 0 << 11003L;
    QTest::newRow("no address") << EAI_NODATA << 0 << 11004L;
    QTest::newRow("system failure") << EAI_SYSTEM << 24 << 10024L;
    QTest::newRow("out of memory") << EAI_MEMORY << 0 << 11003L;
}

void tst_Loopback::lookupErrorNumbers()
{
    QFETCH(int, gaiError);
    QFETCH(int, errnoValue);
    QFETCH(long, number);
    QCOMPARE(HostLookup::errorNumber(gaiError, errnoValue), number);
}

void tst_Loopback::abandonedLookup()
{
    ProgramFolderFixture folder;
    Resolver resolver(QStringLiteral("frmNetPing"), QStringLiteral("vbGetHostByName"),
                      Resolver::LongText::ResolveAsTyped);
    QSignalSpy finished(&resolver, &Resolver::finished);
    resolver.start(QStringLiteral("127.0.0.2"));
    resolver.start(QStringLiteral("127.0.0.3")); // abandons the first
    QVERIFY(finished.wait(20000));
    QTest::qWait(300); // room for a late report of the abandoned lookup
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<Resolver::Result>().addressText,
             QStringLiteral("127.0.0.3"));

    // A resolver that goes away while its lookup runs is never called back.
    auto *gone = new Resolver(QStringLiteral("frmNetPing"), QStringLiteral("vbGetHostByName"),
                              Resolver::LongText::ResolveAsTyped);
    // There is no spy here. The check is that the late result of a deleted resolver does not bring
    // the process down during the wait below.
    gone->start(QStringLiteral("127.0.0.4"));
    delete gone;
    QTest::qWait(300);
}

void tst_Loopback::echoReply()
{
    REQUIRE_ECHO();
    IcmpEcho echo;
    QVERIFY(echo.open());
    QVERIFY(echo.socketKind() != IcmpEcho::SocketKind::None);
    QSignalSpy finished(&echo, &IcmpEcho::finished);
    echo.send(0x7f000001, QByteArray(32, ' '), 255, 2700);
    // Right after send() the request is in flight and not yet reported, so the answer has to come
    // through the event loop.
    QVERIFY(echo.isBusy());
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(20000));
    const auto reply = finished.at(0).at(0).value<IcmpEchoReply>();
    QCOMPARE(reply.replies, 1);
    QCOMPARE(reply.status, IcmpStatus::Success);
    QCOMPARE(reply.address, quint32(0x7f000001));
    QCOMPARE(reply.dataSize, quint16(32));
    // The reply carries the system default TTL, read from the same kernel setting by defaultTtl().
    QCOMPARE(int(reply.ttl), defaultTtl());

    // A dropped request reports nothing; the next one is answered on its own.
    echo.send(0x7f000001, QByteArray(8, 'x'), 64, 2700);
    echo.cancel();
    echo.send(0x7f000002, QByteArray(16, 'y'), 64, 2700);
    QVERIFY(finished.wait(20000));
    // The extra wait gives a report of the cancelled request time to arrive, so a count of exactly
    // 2 shows that it never does.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 2);
    // The second report belongs to the second request: its address and its 16-byte size differ
    // from those of the cancelled one.
    const auto second = finished.at(1).at(0).value<IcmpEchoReply>();
    QCOMPARE(second.address, quint32(0x7f000002));
    QCOMPARE(second.dataSize, quint16(16));
}

void tst_Loopback::pingSeries()
{
    REQUIRE_ECHO();
    ProgramFolderFixture folder;
    PingSeries series;
    QSignalSpy hostChanged(&series, &PingSeries::hostTextChanged);
    QSignalSpy finished(&series, &PingSeries::finished);
    // The blanks around the address are trimmed and reported once through hostTextChanged.
    series.start(QStringLiteral(" 127.0.0.1 "));
    QVERIFY(series.isRunning());
    QVERIFY(finished.wait(60000));
    QCOMPARE(hostChanged.count(), 1);
    QCOMPARE(hostChanged.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));

    const QRegularExpression line(
        QStringLiteral("^ Reply from 127\\.0\\.0\\.1: Bytes = 32 RTT = (\\d+)ms TTL = %1\r$")
            .arg(defaultTtl()));
    const QStringList lines = series.output().split(u'\n');
    QCOMPARE(lines.size(), 7); // five replies, an empty line, the average
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        const auto match = line.match(lines.at(i));
        QVERIFY2(match.hasMatch(), qPrintable(lines.at(i)));
        total += match.captured(1).toInt();
    }
    QCOMPARE(lines.at(5), QStringLiteral("\r"));
    // The average is recomputed from the five captured round trip times and formatted with
    // EchoText::numberText, so the check does not depend on actual timings.
    QCOMPARE(lines.at(6), QStringLiteral(" Average Speed: ") + EchoText::numberText(total / 5) +
                              QStringLiteral("ms"));
    QVERIFY(!series.isRunning());
    QVERIFY(folder.log().isEmpty());
}

void tst_Loopback::traceToLoopback()
{
    REQUIRE_ECHO();
    ProgramFolderFixture folder;
    TraceRoute trace;
    QSignalSpy destination(&trace, &TraceRoute::destinationChanged);
    QSignalSpy finished(&trace, &TraceRoute::finished);
    trace.start(QStringLiteral("127.0.0.1"));
    QVERIFY(finished.wait(60000));
    // On loopback the first hop is already the destination, so the trace ends after hop 01.
    QCOMPARE(trace.output(), QStringLiteral("Tracing Route To 127.0.0.1:\r\n\r\n"
                                            " # 01       127.0.0.1\r\n"
                                            "\r\nYour Trace is Complete."));
    QCOMPARE(destination.count(), 1);
    QCOMPARE(destination.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));

    // A second trace in the same object starts from nothing.
    trace.start(QStringLiteral("127.0.0.2"));
    QVERIFY(finished.wait(60000));
    // Only the second trace's text remains, so start() cleared the output of the earlier run.
    QCOMPARE(trace.output(), QStringLiteral("Tracing Route To 127.0.0.2:\r\n\r\n"
                                            " # 01       127.0.0.2\r\n"
                                            "\r\nYour Trace is Complete."));
}

QTEST_GUILESS_MAIN(tst_Loopback)
#include "tst_loopback.moc"
