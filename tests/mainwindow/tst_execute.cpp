// Execute and a double-click on a box open its address in the checked window style, with
// the real program parts: the desktop's default browser (the test's stub, which opens a
// real X11 window) under a window manager on Xvfb.
#include "MainWindowFixture.h"

#include "platform/StubBrowser.h"
#include "platform/X11Desktop.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {

// Records each change of a widget's enabled state.
struct EnabledChanges : QObject
{
    // The widget whose EnabledChange events are recorded; it must outlive this recorder, since the
    // destructor calls it.
    QWidget *widget;
    // isEnabled() after each change, in order; for example, {false, true} means the widget was
    // disabled and then enabled again.
    QList<bool> changes;

    // Installing the filter in the constructor and removing it in the destructor ties the
    // recording to the recorder's scope.
    explicit EnabledChanges(QWidget *w) : widget(w) { widget->installEventFilter(this); }
    ~EnabledChanges() override { widget->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget && event->type() == QEvent::EnabledChange)
            changes.append(widget->isEnabled());
        // Returning false lets every event go on to the widget unchanged, so recording does not
        // alter the form's behaviour.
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
    X11Desktop m_desktop;
};

void TestExecute::initTestCase()
{
    // Every test needs the X server and window manager, so a failed start fails the whole case
    // early.
    QVERIFY(m_desktop.start());

    qputenv("VELMORA_STUB_WINDOW", "1");
    StubBrowser::install();
}

void TestExecute::cleanupTestCase()
{
    // Ends every stub browser started by any test in this case, not only those of the last test.
    StubBrowser::endAll();
}

void TestExecute::opensInTheCheckedStyle_data()
{
    QTest::addColumn<QString>("entry"); // the Window Style entry chosen
    QTest::addColumn<bool>("byDoubleClick");
    QTest::addColumn<QStringList>("states");
    // The names listed are atoms expected in the started window's _NET_WM_STATE property.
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
    // Starts accumulate across tests, so only the count after this point is compared.
    const qsizetype before = StubBrowser::starts().size();

    if (byDoubleClick)
        QTest::mouseDClick(f.box(6), Qt::LeftButton);
    else
        f.form.menus().mnuPopupExecute->trigger();

    // Launching the browser is asynchronous, so the test polls for up to 20 seconds instead of
    // expecting the start right away.
    QTRY_COMPARE_WITH_TIMEOUT(StubBrowser::starts().size(), before + 1, 20000);
    const StubBrowser::Start start = StubBrowser::starts().last();
    QCOMPARE(start.arguments,
             (QStringList{StubBrowser::program(), QStringLiteral("http://127.0.0.1:9/six")}));
    QVERIFY(start.window != 0);
    // Each state is polled separately, and the failure message prints the atoms the window
    // currently has.
    for (const QString &state : std::as_const(states))
        QTRY_VERIFY2_WITH_TIMEOUT(m_desktop.netWmState(start.window).contains(state),
                                  qPrintable(m_desktop.netWmState(start.window).join(u' ')), 20000);
    QCOMPARE(f.box(6)->text(), QStringLiteral("127.0.0.1:9/six")); // the box keeps its text
    QVERIFY(f.fx.log().isEmpty());
}

void TestExecute::doubleClickOnAnEmptyBoxOpensNothing()
{
    MainWindowFixture f;
    QVERIFY(f.activate());
    // W06=0 sets box 6 to the Maximized style.
    f.loadGroup("U06=127.0.0.1:9/six\r\nW06=0\r\n");
    // Opening an address locks the menus and "Start" for its duration.
    EnabledChanges start(f.form.Command1());
    const qsizetype before = StubBrowser::starts().size();

    QTest::mouseDClick(f.box(7), Qt::LeftButton);
    // Box 7 is slot index 6, so the double-click did make the empty box current, yet Start never
    // changed its enabled state.
    QCOMPARE(f.form.currentUrlSlot(), 6); // the double-click reached box 7
    QVERIFY(start.changes.isEmpty());

    QTest::mouseDClick(f.box(6), Qt::LeftButton);
    // Opening box 6 disabled Start once and then enabled it again, which is the lock described
    // above.
    QCOMPARE(start.changes, (QList<bool>{false, true}));
    QTRY_COMPARE_WITH_TIMEOUT(StubBrowser::starts().size(), before + 1, 20000);
    QCOMPARE(StubBrowser::starts().last().arguments.last(),
             QStringLiteral("http://127.0.0.1:9/six"));
    QVERIFY(f.fx.log().isEmpty());
}

QTEST_MAIN(TestExecute)
#include "tst_execute.moc"
