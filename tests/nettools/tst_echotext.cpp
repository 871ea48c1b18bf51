// The texts of the ping and trace route boxes and the ICMP answer statuses.
#include "nettools/EchoText.h"
#include "platform/IcmpEcho.h"

#include <QTest>

// Checks the fixed texts and the mapping from ICMP type and code to status as plain function
// calls; none of these tests touches the network.
class tst_EchoText final : public QObject
{
    Q_OBJECT

private slots:
    void statusTexts_data();
    void statusTexts();
    void icmpStatus_data();
    void icmpStatus();
    void average_data();
    void average();
    void pingLines();
    void traceHeads_data();
    void traceHeads();
    void traceLines();
};

void tst_EchoText::statusTexts_data()
{
    QTest::addColumn<quint32>("status");
    QTest::addColumn<QString>("ping");
    QTest::addColumn<QString>("trace");

    // Each row is named by its status number, so a failing row shows which number broke. The ping
    // and trace tables are compared separately because their texts differ: for example, 11003
    // gives a shortened ping text but a full trace text.
    const auto row = [](quint32 status, const char *ping, const char *trace) {
        QTest::addRow("%u", status)
            << status << QString::fromLatin1(ping) << QString::fromLatin1(trace);
    };
    row(0, "Success", "Success");
    row(11001, "Buffer too Small", "Buffer too Small");
    row(11002, "Destination Unreahable", "Destination Unreachable");
    row(11003, "Dest Host Not Reachable", "Destination Host Not Reachable");
    row(11004, "Dest Protocol Not Reachable", "Destination Protocol Not Reachable");
    row(11005, "Dest Port Not Reachable", "Destination Port Not Reachable");
    row(11009, "Packet too Big", "Packet too Big");
    row(11010, "Reqested Timed Out", "Reqested Timed Out");
    row(11012, "Bad Route", "Bad Route");
    row(11013, "", ""); // a router on the path: no text in either table
    row(11014, "TTL Exprd Reassemb", "TTL Expired Reassem");
    row(11015, "Parameter Problem", "Parameter Problem");
    row(11016, "Source Quench", "Source Quench");
    row(11022, "Unload", "Unload");
    // 11023 has a text only in the trace table; the ping table gives an empty string for it.
    row(11023, "", "Address Added");
    row(11050, "General Failure", "General Failure");
    // A number that neither table knows gives empty texts in both.
    row(11051, "", "");
}

void tst_EchoText::statusTexts()
{
    QFETCH(quint32, status);
    QFETCH(QString, ping);
    QFETCH(QString, trace);
    QCOMPARE(EchoText::pingStatusText(status), ping);
    QCOMPARE(EchoText::traceStatusText(status), trace);
}

void tst_EchoText::icmpStatus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<quint32>("status");

    // Each row lists every ICMP code that must map to the one status. The codes of type 3 are
    // split between net unreachable and host unreachable.
    QTest::newRow("echo reply") << 0 << QList<int>{0} << quint32(0);
    QTest::newRow("net unreachable") << 3 << QList<int>{0, 6, 9, 11} << quint32(11002);
    QTest::newRow("host unreachable")
        << 3 << QList<int>{1, 7, 8, 10, 12, 13, 14, 15} << quint32(11003);
    QTest::newRow("protocol unreachable") << 3 << QList<int>{2} << quint32(11004);
    QTest::newRow("port unreachable") << 3 << QList<int>{3} << quint32(11005);
    QTest::newRow("fragmentation needed") << 3 << QList<int>{4} << quint32(11009);
    QTest::newRow("source route failed") << 3 << QList<int>{5} << quint32(11012);
    QTest::newRow("ttl expired in transit") << 11 << QList<int>{0} << quint32(11013);
    QTest::newRow("reassembly time exceeded") << 11 << QList<int>{1} << quint32(11014);
    QTest::newRow("parameter problem") << 12 << QList<int>{0, 1, 2} << quint32(11015);
    QTest::newRow("source quench") << 4 << QList<int>{0} << quint32(11016);
    // Type 5 has no mapping of its own, so both of its codes fall back to 11050, the "General
    // Failure" status.
    QTest::newRow("anything else") << 5 << QList<int>{0, 1} << quint32(11050);
}

void tst_EchoText::icmpStatus()
{
    QFETCH(int, type);
    QFETCH(QList<int>, codes);
    QFETCH(quint32, status);
    // QCOMPARE returns from the test at the first code that fails, so the later codes of that row
    // then go unchecked.
    for (int code : codes)
        QCOMPARE(IcmpStatus::fromIcmp(type, code), status);
}

void tst_EchoText::average_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QString>("line");

    // 10+11+10+12+10 = 53, and 53/5 = 10.6. The text begins with CR LF, which leaves an empty line
    // after the last reply line, since that line already ends in CR LF.
    QTest::newRow("five replies") << QList<int>{10, 11, 10, 12, 10}
                                  << QStringLiteral("\r\n Average Speed: 10.6ms");
    QTest::newRow("whole number") << QList<int>{12, 12}
                                  << QStringLiteral("\r\n Average Speed: 12ms");
    QTest::newRow("no reply") << QList<int>{} << QStringLiteral("\r\n Average Speed: 0ms");
    // 32/3 = 10.666…; the expected text keeps 15 significant digits and rounds the last one up to
    // 7.
    QTest::newRow("thirds") << QList<int>{10, 11, 11}
                            << QStringLiteral("\r\n Average Speed: 10.6666666666667ms");
    // (1+0)/2 = 0.5 keeps its leading zero.
    QTest::newRow("below one") << QList<int>{1, 0} << QStringLiteral("\r\n Average Speed: 0.5ms");
}

void tst_EchoText::average()
{
    QFETCH(QList<int>, times);
    QFETCH(QString, line);
    double total = 0;
    for (int t : times)
        total += t;
    // An empty list would divide 0 by 0 and give NaN; passing the zero total instead makes the "no
    // reply" row expect 0ms.
    const double average = times.isEmpty() ? total : total / double(times.size());
    QCOMPARE(EchoText::pingAverageLine(average), line);
}

void tst_EchoText::pingLines()
{
    // The expected line puts the address, byte count, round trip time and TTL in the order the
    // arguments are given: 32 bytes, 15 ms, TTL 128.
    QCOMPARE(EchoText::pingReplyLine(QStringLiteral("10.0.0.1"), 32, 15, 128),
             QStringLiteral(" Reply from 10.0.0.1: Bytes = 32 RTT = 15ms TTL = 128\r\n"));
    QCOMPARE(EchoText::pingTimeoutLine(), QStringLiteral(" Request Timeout\r\n"));
}

void tst_EchoText::traceHeads_data()
{
    QTest::addColumn<int>("hop");
    QTest::addColumn<QString>("head");
    // Hop numbers below 10 are padded with a zero to two digits; from 10 up, three-digit hops such
    // as 128 included, the number is shown as it is.
    QTest::newRow("1") << 1 << QStringLiteral(" # 01");
    QTest::newRow("9") << 9 << QStringLiteral(" # 09");
    QTest::newRow("10") << 10 << QStringLiteral(" # 10");
    QTest::newRow("11") << 11 << QStringLiteral(" # 11");
    QTest::newRow("128") << 128 << QStringLiteral(" # 128");
}

void tst_EchoText::traceHeads()
{
    QFETCH(int, hop);
    QFETCH(QString, head);
    QCOMPARE(EchoText::traceHead(hop), head);
}

void tst_EchoText::traceLines()
{
    QCOMPARE(EchoText::traceHeading(QStringLiteral("10.0.0.1")),
             QStringLiteral("Tracing Route To 10.0.0.1:\r\n\r\n"));
    // A trace line is the hop head, seven blanks, then the address, ended by CR LF.
    QCOMPARE(EchoText::traceLine(3, QStringLiteral("10.1.1.1")),
             QStringLiteral(" # 03       10.1.1.1\r\n"));
    // A hop that timed out uses the same layout, with the status text where the address would be.
    QCOMPARE(EchoText::traceLine(12, QStringLiteral("Reqested Timed Out")),
             QStringLiteral(" # 12       Reqested Timed Out\r\n"));
    // The closing text begins with CR LF, giving an empty line after the last hop line.
    QCOMPARE(EchoText::traceComplete(), QStringLiteral("\r\nYour Trace is Complete."));
}

QTEST_GUILESS_MAIN(tst_EchoText)
#include "tst_echotext.moc"
