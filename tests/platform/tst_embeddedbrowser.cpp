/*
 * Tests EmbeddedBrowser, a web view wrapper, against a LoopbackHttpServer that serves canned
 * pages, redirects and delayed replies. init builds a new server and browser for every test, and
 * cleanup destroys them. The tests cover: creating the engine only on the first navigation,
 * following a redirect and reporting the title, staying Busy across an overlapping navigation,
 * routing new windows through the NewWindow2 signal, applying popup feature strings to window
 * chrome, running javascript: addresses in place, and dispatching ExecWB commands to registered
 * handlers.
 */
#include "diagnostics/RuntimeError.h"
#include "platform/BrowserWindow.h"
#include "platform/EmbeddedBrowser.h"
#include "platform/EmbeddedBrowserPage.h"
#include "platform/LoopbackHttpServer.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Timeout in milliseconds for any single page load or wait.
constexpr int kLoadTimeout = 30000;
}

class TestEmbeddedBrowser final : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createdOnFirstUseOnly();
    void followsRedirectsAndReportsTitle();
    void busyUntilTheNavigationFinishes();
    void newWindow_data();
    void newWindow();
    void popupGetsTheRequestedChrome_data();
    void popupGetsTheRequestedChrome();
    void javascriptAddressRunsInThePage();
    void execWB();

private:
    // Loads address in place and waits until the browser is no longer busy.
    void navigateAndWait(const QString &address);

    // The server is rebuilt for each test, so pages and hit counts never carry over between tests.
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<EmbeddedBrowser> m_browser;
};

void TestEmbeddedBrowser::init()
{
    m_server = std::make_unique<LoopbackHttpServer>();
    m_browser = std::make_unique<EmbeddedBrowser>();
    m_browser->resize(633, 185);
}

void TestEmbeddedBrowser::cleanup()
{
    // The browser goes first, while the server it may still be loading from is alive.
    m_browser.reset();
    m_server.reset();
}

void TestEmbeddedBrowser::navigateAndWait(const QString &address)
{
    m_browser->Navigate(address);
    // Busy must already be true on return from Navigate; otherwise the wait below could pass
    // before loading even starts.
    QVERIFY(m_browser->Busy());
    QTRY_VERIFY_WITH_TIMEOUT(!m_browser->Busy(), kLoadTimeout);
}

void TestEmbeddedBrowser::createdOnFirstUseOnly()
{
    // Showing and hiding must not create the engine. Until the first navigation, the getters
    // return empty values and Visible reads false.
    m_browser->Visible(true);
    m_browser->Visible(false);
    QVERIFY(!m_browser->isCreated());
    QVERIFY(!m_browser->Busy());
    QCOMPARE(m_browser->LocationURL(), QString());
    QCOMPARE(m_browser->LocationName(), QString());
    QVERIFY(!m_browser->Visible());

    m_server->setTitledPage(u"/a"_s, u"A"_s);
    navigateAndWait(m_server->url(u"/a"_s));
    // The first Navigate is what creates the engine.
    QVERIFY(m_browser->isCreated());
}

void TestEmbeddedBrowser::followsRedirectsAndReportsTitle()
{
    // /old redirects to /new, and LocationURL must report where the redirect landed, not the
    // address asked for.
    m_server->setRedirect(u"/old"_s, m_server->url(u"/new"_s));
    m_server->setTitledPage(u"/new"_s, u"Landing page"_s);
    navigateAndWait(m_server->url(u"/old"_s));
    QCOMPARE(m_browser->LocationURL(), m_server->url(u"/new"_s));
    // The title can arrive after Busy clears, so it is polled.
    QTRY_COMPARE(m_browser->LocationName(), u"Landing page"_s);
}

void TestEmbeddedBrowser::busyUntilTheNavigationFinishes()
{
    // The third argument delays this page's reply, which keeps the first load pending long enough
    // to start a second one.
    m_server->setTitledPage(u"/slow"_s, u"Slow"_s, 3000);
    m_server->setTitledPage(u"/fast"_s, u"Fast"_s);
    QSignalSpy asked(m_server.get(), &LoopbackHttpServer::requested);

    m_browser->Navigate(m_server->url(u"/slow"_s));
    QVERIFY(m_browser->Busy());
    // Waiting for the server to receive the request makes sure the slow load is really in flight
    // before the second navigation.
    QVERIFY(asked.wait(kLoadTimeout));
    QVERIFY(m_browser->Busy());

    // A new navigation while the slow one is pending: busy until the new one is done,
    // whatever the abandoned one reports meanwhile.
    m_browser->Navigate(m_server->url(u"/fast"_s));
    QVERIFY(m_browser->Busy());
    // The abandoned slow load must not clear Busy early or change LocationURL and LocationName.
    QTRY_VERIFY_WITH_TIMEOUT(!m_browser->Busy(), kLoadTimeout);
    QCOMPARE(m_browser->LocationURL(), m_server->url(u"/fast"_s));
    QTRY_COMPARE(m_browser->LocationName(), u"Fast"_s);
}

void TestEmbeddedBrowser::newWindow_data()
{
    // fromScript chooses between a window.open in the page's onload and a Navigate with
    // navOpenInNewWindow. cancel is the value the handler writes back to Cancel.
    QTest::addColumn<bool>("fromScript");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("script, refused") << true << true;
    QTest::newRow("script, allowed") << true << false;
    QTest::newRow("navigate in a new window, refused") << false << true;
    QTest::newRow("navigate in a new window, allowed") << false << false;
}

void TestEmbeddedBrowser::newWindow()
{
    QFETCH(bool, fromScript);
    QFETCH(bool, cancel);
    m_server->setTitledPage(u"/target"_s, u"Target"_s);
    m_server->setTitledPage(u"/after"_s, u"After"_s);
    m_server->setPage(u"/opener"_s, "<html><head><title>Opener</title></head>"
                                    "<body onload=\"window.open('/target')\">x</body></html>");
    QList<QUrl> asked;
    // The handler records each requested URL and answers through the Cancel reference. asked and
    // cancel live on this stack frame for the whole test.
    connect(m_browser.get(), &EmbeddedBrowser::NewWindow2, this,
            [&](const QUrl &url, bool &Cancel) {
                asked.append(url);
                Cancel = cancel;
            });

    if (fromScript)
        navigateAndWait(m_server->url(u"/opener"_s));
    else
        m_browser->Navigate(m_server->url(u"/target"_s), EmbeddedBrowser::navOpenInNewWindow);
    // Exactly one request is expected. The recheck at the end catches a late duplicate.
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, kLoadTimeout);
    QCOMPARE(asked.first(), QUrl(m_server->url(u"/target"_s)));

    if (cancel) {
        // Let the engine settle with a load of its own, then look: no window, no request.
        navigateAndWait(m_server->url(u"/after"_s));
        QVERIFY(m_browser->windows().isEmpty());
        QCOMPARE(m_server->hits(u"/target"_s), 0);
    } else {
        // An allowed window is listed in windows() and loads /target on its own.
        QCOMPARE(m_browser->windows().size(), 1);
        BrowserWindow *window = m_browser->windows().first();
        QTRY_COMPARE_WITH_TIMEOUT(window->page()->title(), u"Target"_s, kLoadTimeout);
        QVERIFY(window->isVisible());
        if (!fromScript) {
            // Navigating in a new window leaves the browser's own page as it was.
            QCOMPARE(m_browser->LocationURL(), QString());
        }
    }
    QCOMPARE(asked.size(), 1);
}

void TestEmbeddedBrowser::popupGetsTheRequestedChrome_data()
{
    QTest::addColumn<QString>("features");
    QTest::addColumn<QString>("bars"); // location menu toolbar status scroll resizable
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("all on") << u"toolbar=1,scrollbars=1,location=1,statusbar=1,menubar=1,"
                               "resizable=1,width=640,height=420,left=0,top=0"_s
                            << u"111111"_s << QRect(0, 0, 640, 420);
    QTest::newRow("mixed") << u"toolbar=0,scrollbars=0,location=1,statusbar=0,menubar=1,"
                              "resizable=0,width=300,height=200,left=50,top=40"_s
                           << u"110000"_s << QRect(50, 40, 300, 200);
}

void TestEmbeddedBrowser::popupGetsTheRequestedChrome()
{
    QFETCH(QString, features);
    QFETCH(QString, bars);
    QFETCH(QRect, geometry);
    m_server->setTitledPage(u"/popup"_s, u"Popup"_s);
    // The row's feature string becomes window.open's third argument, under the window name 'w'.
    m_server->setPage(u"/opener"_s, "<html><body onload=\"window.open('/popup', 'w', '" +
                                        features.toUtf8() + "')\">x</body></html>");
    navigateAndWait(m_server->url(u"/opener"_s));
    QTRY_COMPARE_WITH_TIMEOUT(m_browser->windows().size(), 1, kLoadTimeout);
    BrowserWindow *window = m_browser->windows().first();
    QTRY_COMPARE_WITH_TIMEOUT(window->page()->title(), u"Popup"_s, kLoadTimeout);

    // Built in the same order as the bars column. The location bar and navigation bar are toolbars
    // found by object name. Scroll bars are read from the page settings. Resizable means the
    // minimum and maximum sizes differ.
    const QString shown =
        QString::number(window->findChild<QToolBar *>(u"locationBar"_s)->isVisible()) +
        QString::number(window->menuBar()->isVisible()) +
        QString::number(window->findChild<QToolBar *>(u"navigationBar"_s)->isVisible()) +
        QString::number(window->statusBar()->isVisible()) +
        QString::number(
            window->page()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars)) +
        QString::number(window->minimumSize() != window->maximumSize());
    QCOMPARE(shown, bars);
    // Width and height apply to the web view, not the whole window frame, while left and top place
    // the window itself.
    QCOMPARE(window->view()->size(), geometry.size());
    QCOMPARE(window->pos(), geometry.topLeft());
}

void TestEmbeddedBrowser::javascriptAddressRunsInThePage()
{
    m_server->setTitledPage(u"/a"_s, u"Before"_s);
    navigateAndWait(m_server->url(u"/a"_s));
    // A javascript: address runs in the loaded page: the title changes and LocationURL stays on
    // /a.
    m_browser->Navigate(u"javascript:document.title='After'"_s);
    QTRY_COMPARE_WITH_TIMEOUT(m_browser->LocationName(), u"After"_s, kLoadTimeout);
    QCOMPARE(m_browser->LocationURL(), m_server->url(u"/a"_s));
}

void TestEmbeddedBrowser::execWB()
{
    // -1 means the handler was never called.
    int printed = -1;
    m_browser->setCommandHandler(EmbeddedBrowser::OLECMDID_PRINT,
                                 [&](EmbeddedBrowser &browser, int option) {
                                     QCOMPARE(&browser, m_browser.get());
                                     printed = option;
                                 });
    // Nothing loaded yet: the command fails.
    QVERIFY_THROWS_EXCEPTION(RuntimeError,
                             m_browser->ExecWB(EmbeddedBrowser::OLECMDID_PRINT,
                                               EmbeddedBrowser::OLECMDEXECOPT_PROMPTUSER));
    QCOMPARE(printed, -1);

    m_server->setTitledPage(u"/a"_s, u"A"_s);
    navigateAndWait(m_server->url(u"/a"_s));
    // Once a page is loaded, the handler receives the same browser and the option passed to
    // ExecWB.
    m_browser->ExecWB(EmbeddedBrowser::OLECMDID_PRINT, EmbeddedBrowser::OLECMDEXECOPT_PROMPTUSER);
    QCOMPARE(printed, EmbeddedBrowser::OLECMDEXECOPT_PROMPTUSER);
    // SAVEAS has no handler registered, so it throws even with a page loaded.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, m_browser->ExecWB(EmbeddedBrowser::OLECMDID_SAVEAS, 0));
}

QTEST_MAIN(TestEmbeddedBrowser)
#include "tst_embeddedbrowser.moc"
