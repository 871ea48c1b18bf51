// WHOIS rules, the answer text, the stored server list and the client against a local server.
#include "nettools/WhoisAnswer.h"
#include "nettools/WhoisClient.h"
#include "nettools/WhoisRules.h"
#include "nettools/WhoisServerList.h"
#include "settings/FileApi.h"
#include "support/TestSupport.h"
#include "WhoisTestServer.h"

#include <QSignalSpy>
#include <QTest>

using modFileAPI::ReadINIFile;
using modFileAPI::WriteINIFile;

// Each slot with a matching _data function runs once per row added there; the others run once.
class tst_Whois final : public QObject
{
    Q_OBJECT

private slots:
    void queryPerServer_data();
    void queryPerServer();
    void domainForSlot_data();
    void domainForSlot();
    void answerPieces_data();
    void answerPieces();
    void serverListKeys();
    void storedSelection_data();
    void storedSelection();
    void clientAnswerInPieces();
    void clientRefused();
};

// The expected queries follow these rules. The first two fixed servers get "whois " before the
// domain, and so does any other host, even an empty one. The third fixed server gets "do ". The
// plain-query registrar gets the bare domain. Every query ends in CR LF.
void tst_Whois::queryPerServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QByteArray>("query");

    const QStringList fixed = WhoisRules::fixedServers();
    // The rows below index the list up to at(2), so the size is checked before any of them are
    // built.
    QCOMPARE(fixed.size(), 3);
    QTest::newRow("first fixed") << fixed.at(0) << QByteArray("whois example.com\r\n");
    QTest::newRow("second fixed") << fixed.at(1) << QByteArray("whois example.com\r\n");
    QTest::newRow("third fixed") << fixed.at(2) << QByteArray("do example.com\r\n");
    // The third fixed server is still matched when the name is padded with blanks and upper-cased,
    // so matching trims the name and ignores case.
    QTest::newRow("third fixed, other case and blanks")
        << QStringLiteral(" ") + fixed.at(2).toUpper() + QStringLiteral(" ")
        << QByteArray("do example.com\r\n");
    QTest::newRow("plain query registrar")
        << WhoisRules::plainQueryServer() << QByteArray("example.com\r\n");
    // An address that matches no rule falls back to the "whois" form.
    QTest::newRow("any other") << QStringLiteral("127.0.0.1")
                               << QByteArray("whois example.com\r\n");
    QTest::newRow("empty server") << QString() << QByteArray("whois example.com\r\n");
}

void tst_Whois::queryPerServer()
{
    QFETCH(QString, server);
    QFETCH(QByteArray, query);
    // If the plain-query server were also in the fixed list, one name would have two expected
    // queries in the table above, so the table relies on this holding.
    QVERIFY(!WhoisRules::fixedServers().contains(WhoisRules::plainQueryServer()));
    QCOMPARE(WhoisRules::query(server, QStringLiteral("example.com")), query);
}

// These rows describe the lookup domain. The scheme and path are dropped. The first label is
// dropped only when more than two labels remain, and only one label is ever dropped:
// "w.x.y.z.example" gives "x.y.z.example". A port is kept. A dotted numeric address is kept whole
// and flagged.
void tst_Whois::domainForSlot_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("dottedAddress");

    QTest::newRow("three labels") << "http://www.example.com/index.html"
                                  << "example.com" << false;
    QTest::newRow("two labels stay") << "http://example.com/"
                                     << "example.com" << false;
    QTest::newRow("four labels keep three") << "a.b.example.org"
                                            << "b.example.org" << false;
    QTest::newRow("only one label dropped") << "w.x.y.z.example"
                                            << "x.y.z.example" << false;
    QTest::newRow("dotted address whole") << "http://10.1.2.3/status"
                                          << "10.1.2.3" << true;
    QTest::newRow("address with port") << "10.1.2.3:8080"
                                       << "10.1.2.3:8080" << true;
    // A digit in one label is not enough to count as an address: "1.example.com" is still cut to
    // "example.com".
    QTest::newRow("digit only at the start") << "1.example.com"
                                             << "example.com" << false;
    // The port stays on the last label after the first label is dropped.
    QTest::newRow("digit only at the end") << "www.example.com:8080"
                                           << "example.com:8080" << false;
    // With one label, or none, nothing can be dropped and the text comes back unchanged.
    QTest::newRow("single label") << "localhost"
                                  << "localhost" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void tst_Whois::domainForSlot()
{
    QFETCH(QString, slot);
    QFETCH(QString, domain);
    QFETCH(bool, dottedAddress);
    const WhoisRules::Domain d = WhoisRules::domainForSlot(slot);
    QCOMPARE(d.text, domain);
    QCOMPARE(d.dottedAddress, dottedAddress);
}

// Each row feeds the bytes in pieces and expects the whole text. A bare LF becomes CR LF and an
// existing CR LF is kept. A CR at the end of a piece is held until the next piece shows whether an
// LF follows. UTF-8 characters split across pieces are joined again. Bytes that are not valid
// UTF-8 come out as one character each, as the expected texts show.
void tst_Whois::answerPieces_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QString>("text");

    QTest::newRow("bare line feeds")
        << QList<QByteArray>{"Domain: example.com\nRegistrar: R\n", "Status: ok\n"}
        << QStringLiteral("Domain: example.com\r\nRegistrar: R\r\nStatus: ok\r\n");
    QTest::newRow("CR LF stays CR LF")
        << QList<QByteArray>{"a\r\nb\r\n", "c\r\n"} << QStringLiteral("a\r\nb\r\nc\r\n");
    // The CR that ends "a\r" meets the LF at the start of the next piece, giving one CR LF rather
    // than a doubled break.
    QTest::newRow("CR and LF in two pieces")
        << QList<QByteArray>{"a\r", "\nb\n"} << QStringLiteral("a\r\nb\r\n");
    // A CR with nothing after it stays a lone CR, released only by finish().
    QTest::newRow("carriage return at the very end")
        << QList<QByteArray>{"a\r\n", "b\r"} << QStringLiteral("a\r\nb\r");
    QTest::newRow("empty lines") << QList<QByteArray>{"\n\n", "x\n"}
                                 << QStringLiteral("\r\n\r\nx\r\n");
    QTest::newRow("character split between pieces") << QList<QByteArray>{"Stra\xc3", "\x9f"
                                                                                     "e\n"}
                                                    << QStringLiteral("Stra\u00dfe\r\n");
    // The four bytes of one character arrive as two, then one, then one, and still give a single
    // character.
    QTest::newRow("four-byte character in three pieces")
        << QList<QByteArray>{"x\xf0\x9f", "\x98", "\x80y"} << QStringLiteral("x\U0001F600y");
    QTest::newRow("Windows-1252 text")
        << QList<QByteArray>{"Soci\xe9t\xe9\n"} << QStringLiteral("Soci\u00e9t\u00e9\r\n");
    // At the end, the two leftover bytes can no longer complete a character, so each turns into
    // one character of its own.
    QTest::newRow("incomplete character at the end")
        << QList<QByteArray>{"end\xe2\x82"} << QStringLiteral("end\u00e2\u201a");
}

void tst_Whois::answerPieces()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QString, text);
    WhoisAnswer answer;
    QString appended;
    for (const QByteArray &piece : pieces) {
        const QString added = answer.append(piece);
        // For this to hold, append() must keep back a trailing CR rather than return it.
        QVERIFY(!added.endsWith(u'\r')); // a text box would split CR LF into two breaks
        appended += added;
    }
    // finish() returns whatever was still held back, so the pieces returned by append() plus
    // finish() add up to text().
    appended += answer.finish();
    QCOMPARE(answer.text(), text);
    QCOMPARE(appended, text);
}

// Added servers follow the three fixed ones under keys WS4, WS5 and so on. WSc holds the total
// count, fixed entries included. Removing an entry moves the later ones down one key and lowers
// the count.
void tst_Whois::serverListKeys()
{
    // Each test gets its own program folder from the fixture, so load() here finds only the fixed
    // servers.
    ProgramFolderFixture folder;
    const QStringList fixed = WhoisRules::fixedServers();
    {
        WhoisServerList list;
        list.load();
        QCOMPARE(list.servers(), fixed);
        list.add(QStringLiteral("whois.one.example"));
        list.add(QStringLiteral("whois.two.example"));
        list.add(QStringLiteral("whois.three.example"));
        // Keys are numbered from 1, so list index 3, the first added server, is WS4 and the third
        // added is WS6.
        QCOMPARE(ReadINIFile(QStringLiteral("WS4")), QStringLiteral("whois.one.example"));
        QCOMPARE(ReadINIFile(QStringLiteral("WS6")), QStringLiteral("whois.three.example"));
        QCOMPARE(ReadINIFile(QStringLiteral("WSc")), QStringLiteral("6"));

        // Index 2 is the third fixed server: remove() refuses it and the list keeps all six
        // entries.
        QVERIFY(!list.remove(2)); // fixed servers stay
        QCOMPARE(list.servers().size(), 6);
        // Index 3 is "whois.one.example", so "whois.two.example" moves down to WS4.
        QVERIFY(list.remove(3));
        QCOMPARE(ReadINIFile(QStringLiteral("WS4")), QStringLiteral("whois.two.example"));
        QCOMPARE(ReadINIFile(QStringLiteral("WS5")), QStringLiteral("whois.three.example"));
        QCOMPARE(ReadINIFile(QStringLiteral("WSc")), QStringLiteral("5"));
        // store() records the selected index. The second list below reads it back through
        // storedSelection().
        list.store(4);
    }
    // A new list loaded from the same folder sees only what the first one wrote to the settings.
    WhoisServerList reloaded;
    reloaded.load();
    const QStringList expected = fixed + QStringList{QStringLiteral("whois.two.example"),
                                                     QStringLiteral("whois.three.example")};
    QCOMPARE(reloaded.servers(), expected);
    QCOMPARE(reloaded.storedSelection(), 4);
    QVERIFY(folder.log().isEmpty());
}

// WSi holds the stored selection and WSc the count. WS4 holds one added server in every row. A
// selection outside 0 to count-1, a negative one, or a non-number falls back to 0. A count that is
// not a number loads only the fixed three. A huge count is capped at 3 plus MaxEntries.
void tst_Whois::storedSelection_data()
{
    QTest::addColumn<QString>("wsi");
    QTest::addColumn<QString>("wsc");
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("count");

    QTest::newRow("second fixed") << "1"
                                  << "3" << 1 << 3;
    QTest::newRow("added entry") << "3"
                                 << "4" << 3 << 4;
    // A count of 4 allows indexes 0 to 3, so 4 is beyond the list.
    QTest::newRow("beyond the list") << "4"
                                     << "4" << 0 << 4;
    QTest::newRow("negative") << "-1"
                              << "3" << 0 << 3;
    // With the count unreadable, the entry under WS4 is not loaded at all.
    QTest::newRow("not a number") << "x"
                                  << "y" << 0 << 3;
    QTest::newRow("damaged count") << "0"
                                   << "2000000000" << 0 << 3 + WhoisServerList::MaxEntries;
}

void tst_Whois::storedSelection()
{
    QFETCH(QString, wsi);
    QFETCH(QString, wsc);
    QFETCH(int, selection);
    QFETCH(int, count);
    ProgramFolderFixture folder;
    WriteINIFile(QStringLiteral("WSi"), wsi);
    WriteINIFile(QStringLiteral("WSc"), wsc);
    WriteINIFile(QStringLiteral("WS4"), QStringLiteral("whois.added.example"));
    WhoisServerList list;
    list.load();
    QCOMPARE(list.servers().size(), count);
    QCOMPARE(list.storedSelection(), selection);
}

// The server sends five pieces. The second ends in the first byte of a two-byte character. The
// third ends in CR, and the fourth starts with the matching LF.
void tst_Whois::clientAnswerInPieces()
{
    WhoisTestServer server({"Domain Name: example.com\n", "Registrar: Example R\xc3",
                            "\xa9gistrar\r", "\nStatus: active\r\n", "Updated: today\n"});
    // The test expects only the first two pieces to reach the client before release().
    server.holdAfter(2);
    QVERIFY(server.listen());

    WhoisClient client;
    QSignalSpy appended(&client, &WhoisClient::answerAppended);
    QSignalSpy finished(&client, &WhoisClient::finished);
    QSignalSpy failed(&client, &WhoisClient::failed);
    client.lookup(QStringLiteral("127.0.0.1"), server.port(),
                  WhoisRules::query(QStringLiteral("127.0.0.1"), QStringLiteral("example.com")));

    // The first pieces show before the rest has come.
    QTRY_COMPARE_WITH_TIMEOUT(client.answer(),
                              QStringLiteral("Domain Name: example.com\r\n"
                                             "Registrar: Example R"),
                              20000);
    QCOMPARE(server.query(), QByteArray("whois example.com\r\n"));
    // While the server holds back the rest, the lookup must not report itself finished.
    QCOMPARE(finished.count(), 0);
    server.release();
    QVERIFY(finished.wait(20000));
    // The character split between the second and third pieces, and the CR LF split between the
    // third and fourth, each come out whole.
    const QString expected =
        QStringLiteral("Domain Name: example.com\r\nRegistrar: Example "
                       "R\u00e9gistrar\r\nStatus: active\r\nUpdated: today\r\n");
    QCOMPARE(client.answer(), expected);
    QString joined;
    // The signal texts joined together equal the final answer, so each emission carries only newly
    // added text, with no overlap.
    for (const QList<QVariant> &args : appended)
        joined += args.at(0).toString();
    QCOMPARE(joined, expected);
    // There are at least two emissions, one before the hold and one after release().
    QVERIFY(appended.count() >= 2);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!client.isActive());
}

// The probe takes a free port and gives it up when its scope ends, so the connection is expected
// to be refused.
void tst_Whois::clientRefused()
{
    quint16 port = 0;
    {
        QTcpServer probe; // a port that was just free and is closed again
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    WhoisClient client;
    QSignalSpy failed(&client, &WhoisClient::failed);
    QSignalSpy finished(&client, &WhoisClient::finished);
    client.lookup(QStringLiteral("127.0.0.1"), port, QByteArray("whois example.com\r\n"));
    // finished is emitted after a failure too, so waiting on it covers both outcomes.
    QVERIFY(finished.wait(20000));
    QCOMPARE(failed.count(), 1);
    // failed carries a message as its first argument, and the message must not be empty.
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    QVERIFY(client.answer().isEmpty());
}

QTEST_GUILESS_MAIN(tst_Whois)
#include "tst_whois.moc"
