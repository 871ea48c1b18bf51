/*
 * Checks, without a GUI, the plain functions behind the page commands. They cover the service
 * address and menu entry of each lookup, how AddressRule::withScheme completes a slot's text, and
 * the help addresses with and without VELMORA_SITE. They also cover the texts PageProperties
 * builds for protocol, title, size and modification date.
 */
#include "launch/AddressRule.h"
#include "webtools/PageProperties.h"
#include "webtools/WebLookups.h"

#include <QTest>

using WebLookups::Lookup;

class TestWebLookups final : public QObject
{
    Q_OBJECT

private slots:
    void lookupAddresses_data();
    void lookupAddresses();
    void menuEntries();
    void pageAddress_data();
    void pageAddress();
    void helpAddresses();
    void pageProperties();
};

void TestWebLookups::lookupAddresses_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected");

    QTest::newRow("similar")
        << Lookup::GoogleSimilar << "www.site.example"
        << "http://www.google.com/search?hl=en&num=10&q=related:www.site.example";
    QTest::newRow("linked by") << Lookup::LinkedBy << "site.example:8080"
                               << "http://www.google.com/search?hl=en&q=link%3Asite.example:8080";
    QTest::newRow("uptime") << Lookup::Uptime << "site.example"
                            << "http://uptime.netcraft.com/up/graph?site=site.example";
    // The archive address takes the host verbatim, with spaces, "@" and "?" all left unescaped.
    QTest::newRow("archive, nothing escaped") << Lookup::ViewArchive << "us er@h?q=a b"
                                              << "http://web.archive.org/web/*/us er@h?q=a b";
}

void TestWebLookups::lookupAddresses()
{
    QFETCH(Lookup, lookup);
    QFETCH(QString, host);
    QFETCH(QString, expected);
    QCOMPARE(WebLookups::serviceAddress(lookup, host), expected);
}

void TestWebLookups::menuEntries()
{
    const struct
    {
        Lookup lookup;
        const char16_t *name;
        const char16_t *caption;
    } cases[] = {
        {Lookup::GoogleSimilar, u"mnuPopup_GoogleSimilar", u"* &Similar pages (Google.com)"},
        {Lookup::LinkedBy, u"mnuPopup_LinkedBy", u"* Sites &that link this page (Google.com)"},
        {Lookup::Uptime, u"mnuPopup_Uptime", u"* &Uptime and OS info (Netcraft.com)"},
        {Lookup::ViewArchive, u"mnuPopup_ViewArchive",
         u"* &View past versions of this page (Archive.org)"},
    };
    // Each entry's routine name is its object name with "_Click" appended.
    for (const auto &c : cases) {
        const auto entry = WebLookups::menuEntry(c.lookup);
        QCOMPARE(entry.objectName, QString::fromUtf16(c.name));
        QCOMPARE(entry.caption, QString::fromUtf16(c.caption));
        QCOMPARE(entry.routineName, QString::fromUtf16(c.name) + QStringLiteral("_Click"));
    }
}

void TestWebLookups::pageAddress_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with scheme") << "https://a.example/p"
                                 << "https://a.example/p";
    QTest::newRow("bare host") << "a.example"
                               << "http://a.example";
    QTest::newRow("host and path") << "a.example/x/y"
                                   << "http://a.example/x/y";
    QTest::newRow("starts with ://") << "://a.example"
                                     << "http://://a.example";
    // A scheme other than http is kept as it is.
    QTest::newRow("view-source stays") << "ftp://f.example/"
                                       << "ftp://f.example/";
}

void TestWebLookups::pageAddress()
{
    QFETCH(QString, slot);
    QFETCH(QString, expected);
    // Page commands load a slot's address by the same rule as opening it.
    QCOMPARE(AddressRule::withScheme(slot), expected);
}

void TestWebLookups::helpAddresses()
{
    qputenv("VELMORA_SITE", "http://127.0.0.1:8123");
    QCOMPARE(WebLookups::helpContentsAddress(), QStringLiteral("http://127.0.0.1:8123/Help/"));
    QCOMPARE(WebLookups::makerSiteAddress(), QStringLiteral("http://127.0.0.1:8123/"));
    // With the variable unset, both addresses fall back to the built-in site.
    qunsetenv("VELMORA_SITE");
    QCOMPARE(WebLookups::helpContentsAddress(), QStringLiteral("http://www.velmora.example/Help/"));
    QCOMPARE(WebLookups::makerSiteAddress(), QStringLiteral("http://www.velmora.example/"));
}

void TestWebLookups::pageProperties()
{
    PageProperties page;
    page.address = QStringLiteral("http://127.0.0.1:8000/a.html");
    QCOMPARE(page.protocolText(), QStringLiteral("HyperText Transfer Protocol"));
    // With no title, the title row shows the address instead.
    QCOMPARE(page.titleText(), page.address); // no title
    QCOMPARE(page.sizeText(), QStringLiteral("Not available"));
    QCOMPARE(page.modifiedText(), QStringLiteral("Not available"));
    page.size = 1234567;
    // Sizes get thousands separators, and exactly one byte takes the singular.
    QCOMPARE(page.sizeText(), QStringLiteral("1,234,567 bytes"));
    page.size = 1;
    QCOMPARE(page.sizeText(), QStringLiteral("1 byte"));
    page.address = QStringLiteral("HTTPS://a.example/");
    // The scheme is matched regardless of letter case.
    QCOMPARE(page.protocolText(), QStringLiteral("HyperText Transfer Protocol with Privacy"));
    page.address = QStringLiteral("file:///tmp/x.html");
    QCOMPARE(page.protocolText(), QStringLiteral("File Protocol"));
}

QTEST_GUILESS_MAIN(TestWebLookups)
#include "tst_weblookups.moc"
