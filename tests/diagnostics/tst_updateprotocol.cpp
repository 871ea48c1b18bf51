/*
 * Tests UpdateProtocol's stateless helpers: the installation identifier made from a seed, the
 * encoded start count, the request and download addresses built on VELMORA_SITE, recognising an
 * answer address, and the program's own version. init sets the site to a local address, so the
 * built addresses can be compared as literals.
 */
#include "diagnostics/UpdateProtocol.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class TestUpdateProtocol : public QObject
{
    Q_OBJECT

private slots:
    void init() { qputenv("VELMORA_SITE", "http://127.0.0.1:9"); }

    void installationIdHasFiveNumbersOfFixedWidth()
    {
        static const QRegularExpression form(
            QStringLiteral("^[1-9]\\d{2}/[1-9]\\d{2}/[1-9]\\d/[1-9]\\d{3}/[1-9]$"));
        QSet<QString> seen;
        for (quint64 seed = 0; seed < 3000; ++seed) {
            // seed << 33 puts bits into the upper half of the 64-bit seed, so seeds above 32 bits
            // are tried as well as small ones.
            const QString id = UpdateProtocol::makeInstallationId(seed * 7919u + (seed << 33));
            QVERIFY2(form.match(id).hasMatch(), qPrintable(id));
            seen.insert(id);
        }
        // Every first number leads to its own identifier.
        QVERIFY(seen.size() > 500);
        // The same seed always gives the same identifier. The no-argument overload must still
        // produce the same shape.
        QCOMPARE(UpdateProtocol::makeInstallationId(42), UpdateProtocol::makeInstallationId(42));
        QVERIFY(form.match(UpdateProtocol::makeInstallationId()).hasMatch());
    }

    void encodeStartCount_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("encoded");
        // In these rows each character becomes its character code minus 29, written as two digits
        // and joined by backslashes. '1' (49) gives 20 and '2' (50) gives 21, while 'A' (65) gives
        // 36.
        QTest::newRow("12") << u"12"_s << u"20\\21"_s;
        QTest::newRow("absent key reads 0") << u"0"_s << u"19"_s;
        QTest::newRow("seven characters") << u"1234567"_s << u"20\\21\\22\\23\\24\\25\\26"_s;
        // An eight-character count and an empty one both encode to an empty string.
        QTest::newRow("eight characters") << u"12345678"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("not digits") << u"A-"_s << u"36\\16"_s;
    }

    void encodeStartCount()
    {
        QFETCH(QString, stored);
        QFETCH(QString, encoded);
        QCOMPARE(UpdateProtocol::encodeStartCount(stored), encoded);
    }

    void requestAddress()
    {
        // The identifier and the code string are inserted unchanged; the backslash is not
        // percent-encoded.
        QCOMPARE(UpdateProtocol::requestAddress(u"123/456/78/9012/3"_s, u"20\\21"_s),
                 u"http://127.0.0.1:9/!/NewUpdate/?Auth1=123/456/78/9012/3&Auth2=20\\21"_s);
        QCOMPARE(UpdateProtocol::downloadPageAddress(), u"http://127.0.0.1:9/Download/"_s);
    }

    void answerVersion_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("version");
        QTest::newRow("server answer")
            << u"http://h/!/NewUpdate/Current/?Version=412"_s << true << u"412"_s;
        QTest::newRow("newer") << u"http://h/x?v=413"_s << true << u"413"_s;
        // Only the first '=' splits, so everything after it is returned, '&b=200' included.
        QTest::newRow("first = counts") << u"http://h/?a=1&b=200"_s << true << u"1&b=200"_s;
        // With no '=' at all, the whole location is returned as the version.
        QTest::newRow("no = at all") << u"http://h/v/412"_s << true << u"http://h/v/412"_s;
        QTest::newRow("blank then digits") << u"http://h/?v= 12"_s << true << u" 12"_s;
        QTest::newRow("request, two-digit codes")
            << u"http://h/!/NewUpdate/?Auth1=123/456/78/9012/3&Auth2=20\\21"_s << false
            << QString();
        // A request is rejected whether its backslash is literal or percent-encoded as %5C.
        QTest::newRow("request, escaped backslash")
            << u"http://h/!/NewUpdate/?Auth1=1/2/3/4/5&Auth2=20%5C21"_s << false << QString();
        // Even a single Auth2 code marks the address as a request rather than an answer.
        QTest::newRow("single count") << u"http://h/?Auth1=1&Auth2=19"_s << false << QString();
        QTest::newRow("blank page") << u"about:blank"_s << false << QString();
        QTest::newRow("word") << u"http://h/?v=nan"_s << false << QString();
        QTest::newRow("too short") << u"12"_s << false << QString();
        QTest::newRow("empty") << QString() << false << QString();
    }

    void answerVersion()
    {
        QFETCH(QString, location);
        QFETCH(bool, answer);
        QFETCH(QString, version);
        const std::optional<QString> got = UpdateProtocol::answerVersion(location);
        QCOMPARE(got.has_value(), answer);
        if (answer)
            QCOMPARE(*got, version);
    }

    // 412 is the same version the update-check tests treat as current.
    void ownVersion() { QCOMPARE(UpdateProtocol::ownVersionText(), u"412"_s); }
};

QTEST_GUILESS_MAIN(TestUpdateProtocol)
#include "tst_updateprotocol.moc"
