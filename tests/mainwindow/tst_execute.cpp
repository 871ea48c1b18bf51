// Execute and a double-click on a box open its address in the checked window style, with
// the real program parts: the desktop's default browser (the test's stub, which opens a
// real X11 window) under a window manager on Xvfb.
#include "MainWindowFixture.h"

#include "platform/StubBrowser.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Records each change of a widget's enabled state.
struct EnabledChanges : QObject
{
    QWidget *widget;
    QList<bool> changes;

    explicit EnabledChanges(QWidget *w) : widget(w) { widget->installEventFilter(this); }
    ~EnabledChanges() override { widget->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget && event->type() == QEvent::EnabledChange)
            changes.append(widget->isEnabled());
        return false;
    }
};

} // namespace

class TestExecute final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensInTheCheckedStyle_data();
    void opensInTheCheckedStyle();
    void doubleClickOnAnEmptyBoxOpensNothing();

private:
    xcb_atom_t atom(const char *name);
    QStringList netWmState(quint32 window);
    bool windowManagerRunning();

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    QProcess m_windowManager;
};

xcb_atom_t TestExecute::atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : 0;
    std::free(reply);
    return a;
}

// The names of the window's _NET_WM_STATE atoms.
QStringList TestExecute::netWmState(quint32 window)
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

bool TestExecute::windowManagerRunning()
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

void TestExecute::initTestCase()
{
    m_connection = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(m_connection));
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), QStringLiteral("/etc/xdg"));
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY(m_windowManager.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(), 20000);

    qputenv("VELMORA_STUB_WINDOW", "1");
    StubBrowser::install();
}

void TestExecute::cleanupTestCase()
{
    StubBrowser::endAll();
    m_windowManager.terminate();
    m_windowManager.waitForFinished(10000);
    if (m_connection)
        xcb_disconnect(m_connection);
}

void TestExecute::opensInTheCheckedStyle_data()
{
    QTest::addColumn<QString>("entry"); // the Window Style entry chosen
    QTest::addColumn<bool>("byDoubleClick");
    QTest::addColumn<QStringList>("states");
    QTest::newRow("Minimized, then double-click")
        << QStringLiteral("mnuPopup_Style_Minimized") << true
        << QStringList{QStringLiteral("_NET_WM_STATE_HIDDEN")};
    QTest::newRow("Maximized, then Execute")
        << QStringLiteral("mnuPopup_Style_Maximized") << false
        << QStringList{QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"),
                       QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")};
}

void TestExecute::opensInTheCheckedStyle()
{
    QFETCH(QString, entry);
    QFETCH(bool, byDoubleClick);
    QFETCH(QStringList, states);
    MainWindowFixture f;
    QVERIFY(f.activate());
    f.loadGroup("U06=127.0.0.1:9/six\r\n");
    QTest::mouseClick(f.box(6), Qt::LeftButton);
    f.form.findChild<QAction *>(entry)->trigger();
    const qsizetype before = StubBrowser::starts().size();

    if (byDoubleClick)
        QTest::mouseDClick(f.box(6), Qt::LeftButton);
    else
        f.form.menus().mnuPopupExecute->trigger();

    QTRY_COMPARE_WITH_TIMEOUT(StubBrowser::starts().size(), before + 1, 20000);
    const StubBrowser::Start start = StubBrowser::starts().last();
    QCOMPARE(start.arguments,
             (QStringList{StubBrowser::program(), QStringLiteral("http://127.0.0.1:9/six")}));
    QVERIFY(start.window != 0);
    for (const QString &state : std::as_const(states))
        QTRY_VERIFY2_WITH_TIMEOUT(netWmState(start.window).contains(state),
                                  qPrintable(netWmState(start.window).join(u' ')), 20000);
    QCOMPARE(f.box(6)->text(), QStringLiteral("127.0.0.1:9/six")); // the box keeps its text
    QVERIFY(f.fx.log().isEmpty());
}

void TestExecute::doubleClickOnAnEmptyBoxOpensNothing()
{
    MainWindowFixture f;
    QVERIFY(f.activate());
    f.loadGroup("U06=127.0.0.1:9/six\r\nW06=0\r\n");
    // Opening an address locks the menus and "Start" for its duration.
    EnabledChanges start(f.form.Command1());
    const qsizetype before = StubBrowser::starts().size();

    QTest::mouseDClick(f.box(7), Qt::LeftButton);
    QCOMPARE(f.form.currentUrlSlot(), 6); // the double-click reached box 7
    QVERIFY(start.changes.isEmpty());

    QTest::mouseDClick(f.box(6), Qt::LeftButton);
    QCOMPARE(start.changes, (QList<bool>{false, true}));
    QTRY_COMPARE_WITH_TIMEOUT(StubBrowser::starts().size(), before + 1, 20000);
    QCOMPARE(StubBrowser::starts().last().arguments.last(),
             QStringLiteral("http://127.0.0.1:9/six"));
    QVERIFY(f.fx.log().isEmpty());
}

QTEST_MAIN(TestExecute)
#include "tst_execute.moc"
