#include "launch/AddressRule.h"
#include "launch/PopupPage.h"
#include "launch/PopupWindowSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PopupWindowSettings)

class TestPopupPage final : public QObject
{
    Q_OBJECT
private slots:
    void httpRule_data();
    void httpRule();
    void popupWindowSettings_data();
    void popupWindowSettings();
    void pageText_data();
    void pageText();
    void escaping_data();
    void escaping();
    void fileName();
    void createdExclusivelyForTheUserOnly();
};

void TestPopupPage::httpRule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::newRow("no scheme") << u"www.example.com/a"_s << u"http://www.example.com/a"_s;
    QTest::newRow("http kept") << u"http://example.com"_s << u"http://example.com"_s;
    QTest::newRow("other scheme kept")
        << u"ftp://files.example.com"_s << u"ftp://files.example.com"_s;
    QTest::newRow("scheme in any case") << u"HTTPS://EXAMPLE.COM"_s << u"HTTPS://EXAMPLE.COM"_s;
    QTest::newRow("starts with ://") << u"://example.com"_s << u"http://://example.com"_s;
    QTest::newRow("empty") << u""_s << u"http://"_s;
    QTest::newRow("no :// at all")
        << u"mailto:someone@example.com"_s << u"http://mailto:someone@example.com"_s;
    QTest::newRow("option-like") << u"--new-window://x"_s << u"http://--new-window://x"_s;
    QTest::newRow("dash without scheme") << u"-x"_s << u"http://-x"_s;
    QTest::newRow("blank before ://") << u" http://x"_s << u"http:// http://x"_s;
    QTest::newRow("digit first") << u"1http://x"_s << u"http://1http://x"_s;
    QTest::newRow(":// later in a path")
        << u"example.com/?u=http://x"_s << u"http://example.com/?u=http://x"_s;
}

void TestPopupPage::httpRule()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);
    QCOMPARE(AddressRule::withScheme(address), opened);
}

void TestPopupPage::popupWindowSettings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PopupWindowSettings>("expected");
    QTest::newRow("default") << u"1:1:1:1:1:1:640:420:0:0"_s
                             << PopupWindowSettings{1, 1, 1, 1, 1, 1, 640, 420, 0, 0};
    QTest::newRow("mixed") << u"1:0:1:0:1:0:800:600:30:40"_s
                           << PopupWindowSettings{1, 0, 1, 0, 1, 0, 800, 600, 30, 40};
    QTest::newRow("nine fields: all zero") << u"1:1:1:1:1:1:640:420:0"_s << PopupWindowSettings{};
    QTest::newRow("absent key") << u"0"_s << PopupWindowSettings{};
    QTest::newRow("eleven fields: the first ten")
        << u"1:1:1:1:1:1:640:420:5:6:99"_s << PopupWindowSettings{1, 1, 1, 1, 1, 1, 640, 420, 5, 6};
    QTest::newRow("fields that are no whole number")
        << u"1:x::1:1:1:70000:420:-3: 7 "_s << PopupWindowSettings{1, 0, 0, 1, 1, 1, 0, 420, -3, 7};
}

void TestPopupPage::popupWindowSettings()
{
    QFETCH(QString, text);
    QFETCH(PopupWindowSettings, expected);
    QCOMPARE(PopupWindowSettings::parse(text), expected);
}

void TestPopupPage::pageText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QByteArray>("features");
    QTest::newRow("default")
        << u"1:1:1:1:1:1:640:420:0:0"_s
        << QByteArray("toolbar=1,scrollbars=1,location=1,statusbar=1,menubar=1,resizable=1,"
                      "width=640,height=420,left=0,top=0");
    QTest::newRow("fields in their own order")
        << u"1:0:1:0:0:1:800:600:30:40"_s
        << QByteArray("toolbar=1,scrollbars=0,location=1,statusbar=0,menubar=0,resizable=1,"
                      "width=800,height=600,left=40,top=30");
    QTest::newRow("nine fields")
        << u"1:1:1:1:1:1:640:420:0"_s
        << QByteArray("toolbar=0,scrollbars=0,location=0,statusbar=0,menubar=0,resizable=0,"
                      "width=0,height=0,left=0,top=0");
}

void TestPopupPage::pageText()
{
    QFETCH(QString, stored);
    QFETCH(QByteArray, features);
    const QByteArray expected =
        "<HTML>\r\n"
        "<HEAD>\r\n"
        "<SCRIPT LANGUAGE=\"JavaScript\">\r\n"
        "<!--\r\n"
        "function popUp(URL) {\r\n"
        "day = new Date();\r\n"
        "id = day.getTime();\r\n"
        "eval(\"page\" + id + \" = window.open(URL, '\" + id + \"', '" +
        features +
        "');\");\r\n"
        "}\r\n"
        "// -->\r\n"
        "</script>\r\n"
        "</HEAD>\r\n"
        "<BODY onLoad=\"javascript:popUp('http://www.example.com/a/b.html?x=1#top')\">\r\n"
        "</BODY>\r\n"
        "</HTML>\r\n"
        "\r\n";
    QCOMPARE(PopupPage::content(PopupWindowSettings::parse(stored),
                                u"http://www.example.com/a/b.html?x=1#top"_s),
             expected);
}

void TestPopupPage::escaping_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("ordinary") << u"https://example.com:8080/p/a_t-h.htm?q=1;r=2#f~"_s
                              << u"https://example.com:8080/p/a_t-h.htm?q=1;r=2#f~"_s;
    QTest::newRow("non-ASCII") << u"http://bücher.example/ö"_s << u"http://bücher.example/ö"_s;
    QTest::newRow("quotes") << u"http://x/');alert(1);('"_s
                            << u"http://x/\\u0027);alert(1);(\\u0027"_s;
    QTest::newRow("double quote, markup")
        << u"http://x/\" onmouseover=\"a()\"></BODY><script>b()</script>"_s
        << u"http://x/\\u0022 onmouseover=\\u0022a()\\u0022\\u003e\\u003c/BODY\\u003e"
           "\\u003cscript\\u003eb()\\u003c/script\\u003e"_s;
    QTest::newRow("backslash, ampersand, line break")
        << u"http://x/\\'&quot;\n"_s << u"http://x/\\u005c\\u0027\\u0026quot;\\u000a"_s;
}

void TestPopupPage::escaping()
{
    QFETCH(QString, address);
    QFETCH(QString, escaped);
    QCOMPARE(PopupPage::escapeAddress(address), escaped);
}

void TestPopupPage::fileName()
{
    QCOMPARE(PopupPage::fileName(QDateTime(QDate(2003, 12, 5), QTime(17, 30, 42))),
             u"VMRA_2003125173042.htm"_s);
    QCOMPARE(PopupPage::fileName(QDateTime(QDate(2024, 1, 9), QTime(0, 0, 7))),
             u"VMRA_202419007.htm"_s);
}

void TestPopupPage::createdExclusivelyForTheUserOnly()
{
    QTemporaryDir temp;
    qputenv("TEMP", QFile::encodeName(temp.path()));
    const QDateTime when(QDate(2003, 12, 5), QTime(17, 30, 42));
    const PopupWindowSettings popup = PopupWindowSettings::parse(u"1:1:1:1:1:1:640:420:0:0"_s);

    const QString first = PopupPage::create(popup, u"http://a.example/"_s, when);
    QCOMPARE(first, temp.filePath(u"VMRA_2003125173042.htm"_s));
    QFile page(first);
    QVERIFY(page.open(QIODevice::ReadOnly));
    QCOMPARE(page.readAll(), PopupPage::content(popup, u"http://a.example/"_s));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(first).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));

    // Within the same second the name is taken: the next free one is used.
    const QString second = PopupPage::create(popup, u"http://b.example/"_s, when);
    QCOMPARE(second, temp.filePath(u"VMRA_2003125173042_1.htm"_s));

    // A link planted under the next name is neither followed nor replaced.
    const QString victim = temp.filePath(u"victim.txt"_s);
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();
    const QDateTime later = when.addSecs(1);
    const QString planted = temp.filePath(PopupPage::fileName(later));
    QVERIFY(QFile::link(victim, planted));
    const QString third = PopupPage::create(popup, u"http://c.example/"_s, later);
    QVERIFY(third != planted);
    QVERIFY(QFileInfo(planted).isSymLink());
    QVERIFY(v.open(QIODevice::ReadOnly));
    QCOMPARE(v.readAll(), QByteArray("keep"));
}

QTEST_GUILESS_MAIN(TestPopupPage)
#include "tst_popuppage.moc"
