/*
 * Tests two rules with no side effects. DefaultBrowser::command turns a browser command line and
 * an address into an argument list. BrowserWindowFeatures::parse turns a window.open feature
 * string into six on/off bars and an optional geometry. The command and features slots each run
 * once per row of their _data table. optionLikeAddressIsRefused checks that an address which looks
 * like an option makes command throw a RuntimeError numbered InvalidArgument.
 */
#include "diagnostics/RuntimeError.h"
#include "platform/BrowserWindowFeatures.h"
#include "platform/DefaultBrowser.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestBrowserRules final : public QObject
{
    Q_OBJECT
private slots:
    void command_data();
    void command();
    void optionLikeAddressIsRefused();
    void features_data();
    void features();
};

void TestBrowserRules::command_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("expected");

    // The address holds a blank, a query, double quotes and an ampersand. In every row it must
    // come out as one last argument, unchanged.
    const QString a = u"http://example.test/a b?x=1&y=\"2\""_s;
    QTest::newRow("plain") << u"firefox"_s << a << QStringList{u"firefox"_s, a};
    // " -nohome" is removed together with its leading blank, so "/usr/bin/browser -nohome" leaves
    // just "/usr/bin/browser".
    QTest::newRow("nohome at end")
        << u"/usr/bin/browser -nohome"_s << a << QStringList{u"/usr/bin/browser"_s, a};
    // Removal ignores case and repeats for each occurrence: dropping " -NoHome" and " -NOHOME"
    // leaves "browser --new-window".
    QTest::newRow("nohome any case, twice") << u"browser -NoHome --new-window -NOHOME"_s << a
                                            << QStringList{u"browser"_s, u"--new-window"_s, a};
    // Matching is plain substring matching, so "browser -nohomepage" loses " -nohome" and becomes
    // the single word "browserpage".
    QTest::newRow("nohome inside a word is removed too")
        << u"browser -nohomepage"_s << a << QStringList{u"browserpage"_s, a};
    // A "%1" in the command line is not replaced by the address. It stays as its own argument, and
    // the address is still appended.
    QTest::newRow("placeholder left as it is")
        << u"browser %1"_s << a << QStringList{u"browser"_s, u"%1"_s, a};
    QTest::newRow("quoted program with blanks")
        << u"\"/opt/My Browser/run\" --flag"_s << a
        << QStringList{u"/opt/My Browser/run"_s, u"--flag"_s, a};
    // Inside double quotes a backslash escapes a quote, a backslash or a dollar, so "a\"b\\c\$d"
    // becomes the single argument a"b\c$d.
    QTest::newRow("escapes inside quotes")
        << u"run \"a\\\"b\\\\c\\$d\""_s << a << QStringList{u"run"_s, u"a\"b\\c$d"_s, a};
    // Semicolons, $(…) and backticks in the address stay literal because no shell ever reads the
    // arguments.
    QTest::newRow("shell characters are plain text")
        << u"browser"_s << u"http://x/;rm -rf ~;$(id)`id`"_s
        << QStringList{u"browser"_s, u"http://x/;rm -rf ~;$(id)`id`"_s};
    // With an empty command line the result is only the address.
    QTest::newRow("empty command line") << u""_s << a << QStringList{a};
}

void TestBrowserRules::command()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, address);
    QFETCH(QStringList, expected);
    QCOMPARE(DefaultBrowser::command(commandLine, address), expected);
}

void TestBrowserRules::optionLikeAddressIsRefused()
{
    try {
        // An address starting with "--" would be read by the browser as a switch, so command must
        // throw before returning.
        DefaultBrowser::command(QStringLiteral("browser"), QStringLiteral("--remote-debugging"));
        QFAIL("an option-like address reached the browser");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), ErrorNumber::InvalidArgument);
    }
}

void TestBrowserRules::features_data()
{
    QTest::addColumn<QString>("text");
    // The six digits follow the order in which features() concatenates the parsed flags.
    QTest::addColumn<QString>("bars");   // location menu toolbar status scroll resizable
    QTest::addColumn<QRect>("geometry"); // left, top, width, height; -1 = not given

    // Empty feature text means an ordinary window: every bar on and no geometry given.
    QTest::newRow("none: an ordinary window") << u""_s << u"111111"_s << QRect(-1, -1, -1, -1);
    QTest::newRow("popup page, all on")
        << u"toolbar=1,scrollbars=1,location=1,statusbar=1,menubar=1,resizable=1,width=640,"_s
           u"height=420,left=0,top=0"_s
        << u"111111"_s << QRect(0, 0, 640, 420);
    QTest::newRow("popup page, mixed")
        << u"toolbar=0,scrollbars=1,location=0,statusbar=1,menubar=0,resizable=0,width=300,"_s
           u"height=200,left=40,top=30"_s
        << u"000110"_s << QRect(40, 30, 300, 200);
    // Once any text is given, unlisted bars are off. "yes" and a bare name (blanks trimmed) turn a
    // bar on, so location and status give "100100".
    QTest::newRow("unlisted bars are off, yes and bare names on")
        << u"location=yes, status ,width=500"_s << u"100100"_s << QRect(-1, -1, 500, -1);
    // innerWidth, innerHeight, screenX and screenY are read as width, height, left and top.
    QTest::newRow("other spellings") << u"innerWidth=320,innerHeight=240,screenX=5,screenY=6"_s
                                     << u"000000"_s << QRect(5, 6, 320, 240);
    // "no" turns a bar off, an unknown name is ignored, and a nonzero value such as 2 counts as
    // on.
    QTest::newRow("no and unknown")
        << u"menubar=no,foo=1,toolbar=2"_s << u"001000"_s << QRect(-1, -1, -1, -1);
}

void TestBrowserRules::features()
{
    QFETCH(QString, text);
    QFETCH(QString, bars);
    QFETCH(QRect, geometry);
    const BrowserWindowFeatures f = BrowserWindowFeatures::parse(text);
    // Each flag becomes "0" or "1", so a whole row is checked with one string compare.
    const QString got = QString::number(f.locationBar) + QString::number(f.menuBar) +
                        QString::number(f.toolBar) + QString::number(f.statusBar) +
                        QString::number(f.scrollBars) + QString::number(f.resizable);
    QCOMPARE(got, bars);
    // value_or(-1) maps an absent optional to the -1 that the geometry column uses for "not
    // given".
    QCOMPARE(f.left.value_or(-1), geometry.x());
    QCOMPARE(f.top.value_or(-1), geometry.y());
    QCOMPARE(f.width.value_or(-1), geometry.width());
    QCOMPARE(f.height.value_or(-1), geometry.height());
}

QTEST_GUILESS_MAIN(TestBrowserRules)
#include "tst_browserrules.moc"
