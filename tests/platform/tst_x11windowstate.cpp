#include "platform/DefaultBrowser.h"
#include "platform/StubBrowser.h"
#include "platform/X11WindowState.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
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
    xcb_atom_t atom(const char *name);
    QStringList netWmState(quint32 window);
    bool windowManagerRunning();

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    QProcess m_windowManager;
};

xcb_atom_t TestX11WindowState::atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : 0;
    std::free(reply);
    return a;
}

QStringList TestX11WindowState::netWmState(quint32 window)
{
    QStringList names;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    if (!reply)
        return names;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        xcb_get_atom_name_reply_t *name = xcb_get_atom_name_reply(
            m_connection, xcb_get_atom_name(m_connection, atoms[i]), nullptr);
        if (name) {
            names.append(QString::fromLatin1(xcb_get_atom_name_name(name),
                                             xcb_get_atom_name_name_length(name)));
            std::free(name);
        }
    }
    std::free(reply);
    return names;
}

bool TestX11WindowState::windowManagerRunning()
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW,
                         0, 1),
        nullptr);
    const bool running = reply && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return running;
}

void TestX11WindowState::initTestCase()
{
    m_connection = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(m_connection));
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_DIRS"_s, u"/etc/xdg"_s);
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.start(u"openbox"_s, {u"--sm-disable"_s});
    QVERIFY(m_windowManager.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(), 20000);

    qputenv("VELMORA_STUB_WINDOW", "1");
    StubBrowser::install();
}

void TestX11WindowState::cleanupTestCase()
{
    StubBrowser::endAll();
    m_windowManager.terminate();
    m_windowManager.waitForFinished(10000);
    if (m_connection)
        xcb_disconnect(m_connection);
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
    X11WindowState *watcher = X11WindowState::apply(pid, state);
    QVERIFY(watcher);
    QSignalSpy finished(watcher, &X11WindowState::finished);
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), true);

    QTRY_COMPARE_WITH_TIMEOUT(StubBrowser::starts().size(), before + 1, 20000);
    const StubBrowser::Start start = StubBrowser::starts().last();
    QCOMPARE(start.pid, pid);
    QVERIFY(start.window != 0);
    for (const QString &name : std::as_const(expected))
        QTRY_VERIFY2_WITH_TIMEOUT(netWmState(start.window).contains(name),
                                  qPrintable(netWmState(start.window).join(u' ')), 20000);
}

void TestX11WindowState::nothingWithoutADisplay()
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    X11WindowState *watcher =
        X11WindowState::apply(qint64(::getpid()), X11WindowState::State::Maximized);
    qputenv("DISPLAY", display);
    QVERIFY(!watcher);
}

QTEST_MAIN(TestX11WindowState)
#include "tst_x11windowstate.moc"
