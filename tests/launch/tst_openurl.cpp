#include "launch/LaunchFixture.h"
#include "launch/OpenURL.h"
#include "launch/PopupPage.h"
#include "platform/BrowserWindow.h"
#include "platform/EmbeddedBrowser.h"
#include "platform/EmbeddedBrowserPage.h"
#include "platform/LoopbackHttpServer.h"
#include "platform/StubBrowser.h"

#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr int kLoadTimeout = 30000;

QStringList popupPagesLeft()
{
    return QDir(PopupPage::tempFolder()).entryList({u"VMRA_*.htm"_s}, QDir::Files | QDir::System);
}
} // namespace

class TestOpenUrl final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void defaultBrowserStyles_data();
    void defaultBrowserStyles();
    void customPopup();
    void hostileAddressRunsNoScript();
    void singleInstanceWindow();
    void hiddenLoadRefusesPopups();
    void unknownStyleOpensNothingButLocks();

private:
    std::unique_ptr<LaunchFixture> m_env;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

void TestOpenUrl::initTestCase()
{
    StubBrowser::install(u"-nohome"_s);
}

void TestOpenUrl::cleanupTestCase()
{
    StubBrowser::endAll();
}

void TestOpenUrl::init()
{
    m_server = std::make_unique<LoopbackHttpServer>();
    m_env = std::make_unique<LaunchFixture>();
    m_env->form.show();
}

void TestOpenUrl::cleanup()
{
    m_env.reset();
    m_server.reset();
}

void TestOpenUrl::defaultBrowserStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("maximized") << 0;
    QTest::newRow("minimized") << 1;
}

void TestOpenUrl::defaultBrowserStyles()
{
    QFETCH(int, style);
    const qsizetype before = StubBrowser::starts().size();
    QString address = u"127.0.0.1:9/page one.html"_s;
    m_env->form.OpenURL(address, style);
    QCOMPARE(address, u"http://127.0.0.1:9/page one.html"_s);
    QTRY_COMPARE_WITH_TIMEOUT(StubBrowser::starts().size(), before + 1, 20000);
    QCOMPARE(StubBrowser::starts().last().arguments,
             (QStringList{StubBrowser::program(), u"http://127.0.0.1:9/page one.html"_s}));
    QCOMPARE(m_env->startEnabled, (QList<bool>{false, true}));
    QVERIFY(!m_env->form.WebBrowser1()->isCreated());
    QCOMPARE(m_env->fx.log(), QString());
}

void TestOpenUrl::customPopup()
{
    m_server->setTitledPage(u"/target"_s, u"Target"_s);
    modFileAPI::WriteINIFile(u"C04"_s, u"0:1:0:1:0:1:320:240:30:40"_s, m_env->form.groupSuffix());
    EmbeddedBrowser *browser = m_env->form.WebBrowser1();

    QString address = m_server->url(u"/target"_s);
    m_env->form.OpenURL(address, 2, 3);

    // The page is gone once it has done its work; the browser stays shown and new windows
    // stay allowed.
    QVERIFY(popupPagesLeft().isEmpty());
    QVERIFY(browser->Visible());
    QVERIFY(m_env->form.AllowNewWindow());
    QCOMPARE(m_env->startEnabled, (QList<bool>{false, true}));
    QTRY_COMPARE_WITH_TIMEOUT(browser->windows().size(), 1, kLoadTimeout);
    BrowserWindow *popup = browser->windows().first();
    QTRY_COMPARE_WITH_TIMEOUT(popup->page()->title(), u"Target"_s, kLoadTimeout);

    // Slot 4's own size and chrome: location 0, menu 1, resizable 0, scroll 1, status 0,
    // toolbar 1; 320 x 240 at left 40, top 30.
    QVERIFY(!popup->findChild<QToolBar *>(u"locationBar"_s)->isVisible());
    QVERIFY(popup->menuBar()->isVisible());
    QVERIFY(popup->minimumSize() == popup->maximumSize());
    QVERIFY(popup->page()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
    QVERIFY(!popup->statusBar()->isVisible());
    QVERIFY(popup->findChild<QToolBar *>(u"navigationBar"_s)->isVisible());
    QCOMPARE(popup->view()->size(), QSize(320, 240));
    QCOMPARE(popup->pos(), QPoint(40, 30));
    QCOMPARE(m_env->fx.log(), QString());
}

void TestOpenUrl::hostileAddressRunsNoScript()
{
    const QString hostile = m_server->url(u"/target?a=')+(new Image().src='/pwned1')+('"_s) +
                            u"\\');new Image().src='/pwned2';//\" onmouseover=\"x\">"_s +
                            u"</BODY><script>new Image().src='/pwned3'</script>&#39;"_s;
    QString address = hostile;
    m_env->form.OpenURL(address, 2, 0);
    EmbeddedBrowser *browser = m_env->form.WebBrowser1();
    QTRY_COMPARE_WITH_TIMEOUT(browser->windows().size(), 1, kLoadTimeout);
    BrowserWindow *popup = browser->windows().first();
    QTRY_VERIFY_WITH_TIMEOUT(!popup->page()->url().isEmpty() && !popup->page()->isLoading(),
                             kLoadTimeout);
    // The popup asked for the address as it was written, and nothing else was requested.
    QCOMPARE(QUrl::fromPercentEncoding(popup->page()->requestedUrl().toEncoded()),
             QUrl::fromPercentEncoding(QUrl(hostile).toEncoded()));
    const QStringList asked = m_server->requests();
    QVERIFY2(asked.first().startsWith(u"/target?a="_s), qPrintable(asked.join(u' ')));
    for (const QString &path : asked)
        QVERIFY2(!path.startsWith(u"/pwned"_s), qPrintable(path));
    QCOMPARE(browser->LocationName().contains(u"pwned"_s), false);
}

void TestOpenUrl::singleInstanceWindow()
{
    m_server->setTitledPage(u"/one"_s, u"One"_s);
    EmbeddedBrowser *browser = m_env->form.WebBrowser1();
    QString address = m_server->url(u"/one"_s);
    m_env->form.OpenURL(address, 3);
    QVERIFY(!browser->Visible());
    QVERIFY(!m_env->form.AllowNewWindow());
    QCOMPARE(browser->windows().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(browser->windows().first()->page()->title(), u"One"_s, kLoadTimeout);
    QCOMPARE(browser->LocationURL(), QString()); // the browser's own page is untouched
    QCOMPARE(m_env->startEnabled, (QList<bool>{false, true}));
}

void TestOpenUrl::hiddenLoadRefusesPopups()
{
    m_server->setTitledPage(u"/popup"_s, u"Popup"_s);
    m_server->setPage(u"/opener"_s, "<html><head><title>Opener</title></head>"
                                    "<body onload=\"window.open('/popup')\">x</body></html>");
    EmbeddedBrowser *browser = m_env->form.WebBrowser1();
    m_env->form.setAllowNewWindow(true); // the hidden style sets it False itself
    QString address = m_server->url(u"/opener"_s);
    m_env->form.OpenURL(address, 4);
    QVERIFY(!browser->Visible());
    QVERIFY(m_env->form.txtURL0(0)->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!browser->Busy(), kLoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(browser->LocationName(), u"Opener"_s, kLoadTimeout);
    // Let any window the page asked for come through, then look.
    browser->Navigate(m_server->url(u"/popup"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!browser->Busy(), kLoadTimeout);
    QVERIFY(browser->windows().isEmpty());
    QCOMPARE(m_server->hits(u"/popup"_s), 1); // only the browser's own load
}

void TestOpenUrl::unknownStyleOpensNothingButLocks()
{
    const qsizetype before = StubBrowser::starts().size();
    QString address = m_server->url(u"/x"_s);
    m_env->form.OpenURL(address, 5);
    QCOMPARE(m_env->startEnabled, (QList<bool>{false, true}));
    QVERIFY(m_env->form.Command1()->isEnabled());
    QVERIFY(!m_env->form.WebBrowser1()->isCreated());
    QCOMPARE(StubBrowser::starts().size(), before);
    QVERIFY(m_server->requests().isEmpty());
}

QTEST_MAIN(TestOpenUrl)
#include "tst_openurl.moc"
