/*
 * Checks the pure functions that escape the error log, build the report address and recognise the
 * site-root answer. VELMORA_SITE is set before each test to a fixed loopback address, and the
 * expected addresses are built from it.
 */
#include "diagnostics/clsErrorHandler.h"
#include "diagnostics/ErrorReport.h"
#include "diagnostics/Version.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestErrorReport : public QObject
{
    Q_OBJECT

private slots:
    void init() { qputenv("VELMORA_SITE", "http://127.0.0.1:9"); }

    void escapeLog_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("escaped");
        // A tab becomes five "%20"s, and quotes and apostrophes are removed.
        QTest::newRow("tab") << u"a\tb"_s << u"a%20%20%20%20%20b"_s;
        QTest::newRow("quotes and apostrophes vanish") << u"\"it's\""_s << u"its"_s;
        QTest::newRow("space") << u"a b"_s << u"a%20b"_s;
        QTest::newRow("ampersand") << u"a&b"_s << u"a%26b"_s;
        QTest::newRow("line breaks of every kind")
            << u"a\r\nb\nc\rd\r\r\n\ne"_s << u"a$$b$$c$$d$$$$$$e"_s;
        // Percent signs, "#", "+", "?", "=", "/" and non-ASCII characters pass through unchanged.
        QTest::newRow("left alone") << u"%41#+?=/é€"_s << u"%41#+?=/é€"_s;
        // The "%" signs produced by the tab escape are not escaped again.
        QTest::newRow("tab escape keeps its percent signs") << u"\t&"_s << u"%20%20%20%20%20%26"_s;
    }

    void escapeLog()
    {
        QFETCH(QString, log);
        QFETCH(QString, escaped);
        QCOMPARE(ErrorReport::escapeLog(log), escaped);
    }

    // The record of a file-not-found failure in frmMain.LoadURLs, as the logger writes it.
    void requestAddressOfOneRecord()
    {
        // recordText gives the record without its blank line, so the blank line's CRLF is added
        // here, which yields the final "$$$$".
        const QString log = QString::fromUtf8(
            clsErrorHandler::recordText(u"frmMain"_s, u"LoadURLs"_s, 240, 53, u"File not found"_s) +
            "\r\n");
        // The address is the site, the report path, "LOG=v" and the version digits, then the
        // escaped log, with the quotes around the description gone.
        QCOMPARE(ErrorReport::requestAddress(log),
                 u"http://127.0.0.1:9/!/NewUpdate/Error_Reporting/Report.asp?"_s + u"LOG=v"_s +
                     Version::digits() +
                     u"$$Error%20Number%2053%20File%20not%20found$$%20%20%20%20%20Module:%20frmMain"
                     u"$$%20%20%20%20%20Sub%20/%20Function:%20LoadURLs$$%20%20%20%20%20Line:%20240"
                     u"$$$$"_s);
        QCOMPARE(Version::digits(), u"412"_s);
    }

    void emptyLogSendsTheBareAddress()
    {
        // An empty log leaves the address ending in "?" with no LOG parameter.
        QCOMPARE(ErrorReport::requestAddress(QString()),
                 u"http://127.0.0.1:9/!/NewUpdate/Error_Reporting/Report.asp?"_s);
    }

    void siteRoot_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("root");
        QTest::newRow("root") << u"http://127.0.0.1:9/"_s << true;
        QTest::newRow("no slash") << u"http://127.0.0.1:9"_s << false;
        QTest::newRow("other path") << u"http://127.0.0.1:9/Help/"_s << false;
        QTest::newRow("query") << u"http://127.0.0.1:9/?x"_s << false;
        QTest::newRow("case differs") << u"HTTP://127.0.0.1:9/"_s << false;
        QTest::newRow("other port") << u"http://127.0.0.1:10/"_s << false;
        QTest::newRow("unchanged request")
            << u"http://127.0.0.1:9/!/NewUpdate/Error_Reporting/Report.asp?LOG=v412$$"_s << false;
        QTest::newRow("nothing") << QString() << false;
    }

    void siteRoot()
    {
        QFETCH(QString, location);
        QFETCH(bool, root);
        QCOMPARE(ErrorReport::isSiteRoot(location), root);
    }
};

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
