/*
 * Under a running X11 desktop, starts the stub as the default browser and asks X11WindowState to
 * maximize or minimize its window. The test then reads back the _NET_WM_STATE atoms the window
 * manager reports. It also checks that apply returns nothing when DISPLAY is unset.
 */
#include "platform/DefaultBrowser.h"
#include "platform/StubBrowser.h"
#include "platform/X11Desktop.h"
#include "platform/X11WindowState.h"

#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

// Under Xvfb with a window manager: the stub browser opens a real X11 window, and the
// window state asked for is what the window manager then reports.
class TestX11WindowState final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void stateOfTheStartedBrowser_data();
    void stateOfTheStartedBrowser();
    void nothingWithoutADisplay();

private:
    // Started once in initTestCase and kept for every test; netWmState reads window state through
    // it.
    X11Desktop m_desktop;
};

void TestX11WindowState::initTestCase()
{
    QVERIFY(m_desktop.start());

    // Set before any browser start, so the stub processes inherit it from this process.
    qputenv("VELMORA_STUB_WINDOW", "1");
    StubBrowser::install();
}

void TestX11WindowState::cleanupTestCase()
{
    StubBrowser::endAll();
}

void TestX11WindowState::stateOfTheStartedBrowser_data()
{
    QTest::addColumn<X11WindowState::State>("state");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("maximized") << X11WindowState::State::Maximized
                               << QStringList{u"_NET_WM_STATE_MAXIMIZED_VERT"_s,
                                              u"_NET_WM_STATE_MAXIMIZED_HORZ"_s};
    QTest::newRow("minimized") << X11WindowState::State::Minimized
                               << QStringList{u"_NET_WM_STATE_HIDDEN"_s};
}

void TestX11WindowState::stateOfTheStartedBrowser()
{
    QFETCH(X11WindowState::State, state);
    QFETCH(QStringList, expected);

    const qsizetype before = StubBrowser::starts().size();
    const qint64 pid = DefaultBrowser::open(u"http://127.0.0.1:9/"_s);
    // apply is called right after open, before the browser's window can exist. It returns a
    // watcher that reports through finished(bool).
    X11WindowState *watcher = X11WindowState::apply(pid, state);
    QVERIFY(watcher);
    QSignalSpy finished(watcher, &X11WindowState::finished);
    QVERIFY(finished.wait(30000));
    // The first argument of the first finished signal must be true.
    QCOMPARE(finished.first().first().toBool(), true);

    QTRY_COMPARE_WITH_TIMEOUT(StubBrowser::starts().size(), before + 1, 20000);
    const StubBrowser::Start start = StubBrowser::starts().last();
    QCOMPARE(start.pid, pid);
    // The stub reports the X11 window id it opened, and 0 would mean no window.
    QVERIFY(start.window != 0);
    // The window manager updates the state asynchronously, so each atom is polled. On failure the
    // message lists the atoms currently set.
    for (const QString &name : std::as_const(expected))
        QTRY_VERIFY2_WITH_TIMEOUT(m_desktop.netWmState(start.window).contains(name),
                                  qPrintable(m_desktop.netWmState(start.window).join(u' ')), 20000);
}

void TestX11WindowState::nothingWithoutADisplay()
{
    // DISPLAY is saved and restored right after apply, so the desktop stays reachable for later
    // tests.
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    X11WindowState *watcher =
        X11WindowState::apply(qint64(::getpid()), X11WindowState::State::Maximized);
    qputenv("DISPLAY", display);
    QVERIFY(!watcher);
}

QTEST_MAIN(TestX11WindowState)
#include "tst_x11windowstate.moc"
