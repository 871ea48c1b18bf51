/*
 * Tests the batch that Command1_Click runs over a group's 30 slots: each slot's captions and wait,
 * how bad values fall back, a new start during a wait, a group switch during a wait, custom popup
 * windows, the countdown after the batch and the AutoLoad timer. StubBrowser is installed once for
 * the whole test case, so slots sent to an outside browser show up in StubBrowser::starts(). init
 * builds a fresh LaunchFixture, shows its window and clears the recorded captions. Command1_Click
 * returns only once its batch is done, so captions, timing and logs are checked right after the
 * call.
 */
#include "launch/BatchLaunch.h"
#include "launch/frmSelfClosing.h"
#include "launch/LaunchFixture.h"
#include "options/frmOptions.h"
#include "platform/BrowserWindow.h"
#include "platform/EmbeddedBrowser.h"
#include "platform/EmbeddedBrowserPage.h"
#include "platform/LoopbackHttpServer.h"
#include "platform/StubBrowser.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Time allowed for a loopback page to load into a popup and report its title.
constexpr int kLoadTimeout = 30000;

QStringList loading(int from, int to)
{
    QStringList captions;
    for (int n = from; n <= to; ++n)
        captions.append(u"Velmora - loading URL %1"_s.arg(n));
    return captions;
}

QString waiting(int n)
{
    return u"Velmora - waiting for URL %1"_s.arg(n);
}

} // namespace

class TestBatchLaunch final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void captionsAndWaitOfOneSlot();
    void delayZeroWaitsOneSecond();
    void badValuesFallBackToThePreviousSlot();
    void startDuringAWaitRunsAWholeBatch();
    void groupSwitchDuringAWait();
    void twoCustomPopupsEachWithItsOwnWindow();
    void countdownAfterTheBatch();
    void autoLoadRunsOneBatch();

private:
    // Every caption the main window shows from now on.
    void recordCaptions();

    // Rebuilt in init and dropped in cleanup, so no window, folder or setting carries over between
    // tests.
    std::unique_ptr<LaunchFixture> m_env;
    QStringList m_captions;
};

void TestBatchLaunch::initTestCase()
{
    StubBrowser::install();
}

void TestBatchLaunch::cleanupTestCase()
{
    StubBrowser::endAll();
}

void TestBatchLaunch::init()
{
    m_env = std::make_unique<LaunchFixture>();
    m_env->form.show();
    m_captions.clear();
}

void TestBatchLaunch::cleanup()
{
    m_env.reset();
}

void TestBatchLaunch::recordCaptions()
{
    // Connected after the slots are set up, so only the captions of the batch under test are
    // recorded.
    connect(&m_env->form, &QWidget::windowTitleChanged, this,
            [this](const QString &title) { m_captions.append(title); });
}

void TestBatchLaunch::captionsAndWaitOfOneSlot()
{
    LoopbackHttpServer server;
    server.setTitledPage(u"/five"_s, u"Five"_s);
    // Only slot 5 is enabled and holds an address; a disabled slot's address and an enabled
    // empty slot open nothing and wait nothing.
    for (int i = 0; i < 30; ++i)
        modFileAPI::WriteINIFile(SettingsKeys::slotKey(u'E', i), u"False"_s,
                                 m_env->form.groupSuffix());
    // Slot index 1 (URL 2) has an address and a 5 s delay but is disabled, so it must neither load
    // nor wait.
    m_env->setSlot(1, server.url(u"/two"_s), u"4"_s, u"5"_s, u"False"_s);
    // Slot index 2 (URL 3) is enabled but has no address.
    m_env->setSlot(2, QString(), u"4"_s, u"5"_s, u"True"_s);
    // Slot index 4 (URL 5) has a delay of 2 and is the only slot that waits.
    m_env->setSlot(4, server.url(u"/five"_s), u"4"_s, u"2"_s);
    recordCaptions();
    QElapsedTimer clock;
    clock.start();
    m_env->form.Command1_Click();
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(m_captions,
             loading(1, 5) + QStringList{waiting(5)} + loading(6, 30) + QStringList{u"Velmora"_s});
    QVERIFY2(elapsed >= 3000, qPrintable(QString::number(elapsed))); // d + 1 seconds
    QCOMPARE(server.hits(u"/five"_s), 1);
    QCOMPARE(server.hits(u"/two"_s), 0);
    QCOMPARE(m_env->form.WebBrowser1()->LocationName(), u"Five"_s);
    // The Start button is disabled once for the batch and enabled once at its end.
    QCOMPARE(m_env->startEnabled, (QList<bool>{false, true}));
    QCOMPARE(m_env->fx.log(), QString());
}

void TestBatchLaunch::delayZeroWaitsOneSecond()
{
    m_env->setSlot(0, u"http://127.0.0.1:9/"_s, u"7"_s, u"0"_s);
    QElapsedTimer clock;
    clock.start();
    m_env->form.Command1_Click();
    // Delay 0 still costs at least one second, which is the d + 1 rule with d = 0.
    QVERIFY(clock.elapsed() >= 1000);
}

void TestBatchLaunch::badValuesFallBackToThePreviousSlot()
{
    // Slot 1: delay and style are no whole numbers, so they are those "before" slot 1 (no
    // delay, Maximized): the default browser opens it. Slot 2: its flag is no truth value,
    // so it keeps slot 1's True.
    m_env->setSlot(0, u"127.0.0.1:9/one"_s, u"x"_s, u"soon"_s);
    m_env->setSlot(1, u"127.0.0.1:9/two"_s, u"1"_s, u"0"_s, u"maybe"_s);
    const qsizetype before = StubBrowser::starts().size();
    recordCaptions();
    m_env->form.Command1_Click();

    QTRY_COMPARE_WITH_TIMEOUT(StubBrowser::starts().size(), before + 2, 20000);
    QCOMPARE(StubBrowser::starts()[before].arguments.last(), u"http://127.0.0.1:9/one"_s);
    QCOMPARE(StubBrowser::starts()[before + 1].arguments.last(), u"http://127.0.0.1:9/two"_s);
    QVERIFY(m_captions.contains(waiting(1)) && m_captions.contains(waiting(2)));
    const QString log = m_env->fx.log();
    // Three "Type mismatch" entries, each under Command1_Click: slot 1's delay, slot 1's style and
    // slot 2's enabled flag.
    QCOMPARE(log.count(u"Command1_Click"_s), 3);
    QCOMPARE(log.count(u"Type mismatch"_s), 3);
}

void TestBatchLaunch::startDuringAWaitRunsAWholeBatch()
{
    m_env->setSlot(0, u"http://127.0.0.1:9/"_s, u"7"_s, u"1"_s);
    m_env->setSlot(1, u"http://127.0.0.1:9/"_s, u"7"_s, u"0"_s);
    bool pressed = false;
    connect(&m_env->form, &QWidget::windowTitleChanged, this, [&](const QString &title) {
        // pressed makes only the first "waiting for URL 1" click the button. The nested batch
        // shows that caption again and must not start a third batch.
        if (title == waiting(1) && !pressed) {
            pressed = true;
            // The click is queued with a zero timer, so it runs from the event processing of the
            // wait, while the first batch is still inside Command1_Click.
            QTimer::singleShot(0, m_env->form.Command1(), &QPushButton::click);
        }
    });
    recordCaptions();
    m_env->form.Command1_Click();

    const QStringList batch = loading(1, 1) + QStringList{waiting(1)} + loading(2, 2) +
                              QStringList{waiting(2)} + loading(3, 30) + QStringList{u"Velmora"_s};
    QStringList nested = loading(1, 1) + QStringList{waiting(1)};
    nested += batch;
    nested += loading(2, 2) + QStringList{waiting(2)} + loading(3, 30) + QStringList{u"Velmora"_s};
    // A whole nested batch runs inside the outer batch's first wait. The outer batch then goes on
    // from URL 2 as if nothing had happened.
    QCOMPARE(m_captions, nested);
}

void TestBatchLaunch::groupSwitchDuringAWait()
{
    m_env->setSlot(0, u"http://127.0.0.1:9/"_s, u"7"_s, u"1"_s);
    // Group 2: slot 3 is the only one with an address.
    modFileAPI::WriteINIFile(u"U03"_s, u"http://127.0.0.1:9/g2"_s, u"_U2"_s);
    modFileAPI::WriteINIFile(u"W03"_s, u"7"_s, u"_U2"_s);
    modFileAPI::WriteINIFile(u"D03"_s, u"0"_s, u"_U2"_s);
    connect(&m_env->form, &QWidget::windowTitleChanged, this, [&](const QString &title) {
        // The check on currentGroup keeps the switch to the first wait, which is still in group 1.
        if (title == waiting(1) && m_env->form.currentGroup() == 0) {
            // Queued, so the switch and the reload happen during the wait rather than inside the
            // caption change.
            QTimer::singleShot(0, &m_env->form, [&] {
                m_env->form.setCurrentGroup(1);
                m_env->form.LoadURLs();
            });
        }
    });
    recordCaptions();
    m_env->form.Command1_Click();
    // The batch keeps its position and goes on from URL 2 with group 2's slots, where only URL 3
    // has an address and so waits.
    QCOMPARE(m_captions, loading(1, 1) + QStringList{waiting(1)} + loading(2, 3) +
                             QStringList{waiting(3)} + loading(4, 30) + QStringList{u"Velmora"_s});
}

void TestBatchLaunch::twoCustomPopupsEachWithItsOwnWindow()
{
    LoopbackHttpServer server;
    server.setTitledPage(u"/three"_s, u"Three"_s);
    server.setTitledPage(u"/seven"_s, u"Seven"_s);
    const QString suffix = m_env->form.groupSuffix();
    // The last four fields become the view's width and height and then the window's y and x, so
    // 400:300:10:20 gives a 400×300 view at (20, 10). The leading 1s turn on the features checked
    // below, such as the location bar and resizing, and the 0s turn them off.
    modFileAPI::WriteINIFile(u"C03"_s, u"1:1:1:1:1:1:400:300:10:20"_s, suffix);
    modFileAPI::WriteINIFile(u"C07"_s, u"0:0:0:0:0:0:250:150:60:70"_s, suffix);
    // Style 2 sends a slot to a popup window of the embedded browser, as the windows() count
    // shows.
    m_env->setSlot(2, server.url(u"/three"_s), u"2"_s, u"0"_s);
    m_env->setSlot(6, server.url(u"/seven"_s), u"2"_s, u"0"_s);
    m_env->form.Command1_Click();

    EmbeddedBrowser *browser = m_env->form.WebBrowser1();
    QTRY_COMPARE_WITH_TIMEOUT(browser->windows().size(), 2, kLoadTimeout);
    QHash<QString, BrowserWindow *> byTitle;
    for (BrowserWindow *w : browser->windows()) {
        // Windows are matched by page title once loaded, so the order of windows() does not
        // matter.
        QTRY_VERIFY_WITH_TIMEOUT(!w->page()->title().isEmpty() && !w->page()->isLoading(),
                                 kLoadTimeout);
        byTitle.insert(w->page()->title(), w);
    }
    QVERIFY(byTitle.contains(u"Three"_s) && byTitle.contains(u"Seven"_s));
    BrowserWindow *three = byTitle.value(u"Three"_s);
    BrowserWindow *seven = byTitle.value(u"Seven"_s);
    QCOMPARE(three->view()->size(), QSize(400, 300));
    QCOMPARE(three->pos(), QPoint(20, 10));
    QVERIFY(three->features().locationBar && three->features().resizable);
    QCOMPARE(seven->view()->size(), QSize(250, 150));
    QCOMPARE(seven->pos(), QPoint(70, 60));
    QVERIFY(!seven->features().locationBar && !seven->features().menuBar &&
            !seven->features().resizable && !seven->features().toolBar);
}

void TestBatchLaunch::countdownAfterTheBatch()
{
    // No enabled address at all, and still the countdown.
    for (int i = 0; i < 30; ++i)
        modFileAPI::WriteINIFile(SettingsKeys::slotKey(u'E', i), u"False"_s,
                                 m_env->form.groupSuffix());
    // With CloseAfterBatch checked, the batch ends by hiding the main window and showing the
    // countdown.
    m_env->form.options()->setChecked(frmOptions::ExitOptions, frmOptions::CloseAfterBatch, true);
    m_env->form.Command1_Click();
    QVERIFY(!m_env->form.isVisible());
    frmSelfClosing *countdown = m_env->form.batchLaunch().countdown();
    QVERIFY(countdown);
    QVERIFY(countdown->isVisible());
    QVERIFY(countdown->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(countdown->AutoClose()->isActive());
    // The countdown is shown stay-on-top with its AutoClose timer running and its counter still at
    // 0.
    QCOMPARE(countdown->counter(), 0);
    countdown->Command1_Click(1);
}

void TestBatchLaunch::autoLoadRunsOneBatch()
{
    // Starting AutoLoad runs a batch on its first tick.
    m_env->form.AutoLoad()->start();
    recordCaptions();
    QTRY_VERIFY_WITH_TIMEOUT(m_captions.contains(u"Velmora"_s), 10000);
    // The timer is no longer active after that tick, so it does not repeat.
    QVERIFY(!m_env->form.AutoLoad()->isActive());
    // No second tick: another second later the batch has not run again.
    QTest::qWait(2000);
    QCOMPARE(m_captions.count(u"Velmora"_s), 1);
}

QTEST_MAIN(TestBatchLaunch)
#include "tst_batchlaunch.moc"
