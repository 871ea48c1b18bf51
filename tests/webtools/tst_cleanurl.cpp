#include "webtools/CleanUrl.h"

#include <QTest>

class tst_CleanUrl final : public QObject
{
    Q_OBJECT

private slots:
    void hostPart_data();
    void hostPart();
};

void tst_CleanUrl::hostPart_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("host");

    const auto row = [](const char *name, const char16_t *address, const char16_t *host) {
        QTest::newRow(name) << QString::fromUtf16(address) << QString::fromUtf16(host);
    };
    row("scheme, host, path", u"http://www.example.org/dir/page.html", u"www.example.org");
    row("port stays", u"https://host.example:8080/a/b", u"host.example:8080");
    row("user information stays", u"ftp://user:secret@host.example/pub",
        u"user:secret@host.example");
    row("bare host", u"www.example.org", u"www.example.org");
    row("host and path without scheme", u"example.org/index.html", u"example.org");
    row("leading slash", u"/only/a/path", u"");
    row("empty", u"", u"");
    row("query cut at its slash", u"host?query=a/b", u"host?query=a");
    row("query without slash stays", u"http://host.example?q=1", u"host.example?q=1");
    row("blanks and case stay", u"  HTTP://Host.Example/x ", u"Host.Example");
    row("blanks without path", u" host.example ", u" host.example ");
    row("scheme marker first", u"://host.example/x", u"host.example");
    row("first marker only", u"a://b://c/d", u"b:");
    row("trailing slash", u"http://host.example/", u"host.example");
    row("dotted address", u"http://10.0.0.1/status", u"10.0.0.1");
}

void tst_CleanUrl::hostPart()
{
    QFETCH(QString, address);
    QFETCH(QString, host);
    QCOMPARE(modNetAPI::clean_URL(address), host);
}

QTEST_GUILESS_MAIN(tst_CleanUrl)
#include "tst_cleanurl.moc"
