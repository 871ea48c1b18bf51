// The notification-area icon and the main window's commands around it, in the started
// program: the icon's menu, its events, hiding the minimized window, and the menu commands.
#include "options/StartedProgram.h"

#include "mainwindow/SystemTrayCommands.h"
#include "platform/StubBrowser.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using modFileAPI::ReadINIFile;
using modFileAPI::WriteINIFile;

namespace {

// The tray menu as it shows when it opens: the visible entries' texts ("-" for a separator,
// a submenu by its title).
QStringList openTrayMenu(frmMain &form)
{
    // Popping the menu up is what makes it refresh its entries from the URL boxes; the second
    // check in menuListsTheFilledBoxes depends on this. The texts are read while the menu is open,
    // and it is closed again so the next call opens it afresh.
    QMenu *menu = form.menus().mnuSystray;
    menu->popup(QPoint(0, 0));
    QStringList shown;
    for (QAction *a : menu->actions()) {
        // Only visible actions are recorded, so entries the menu hides are left out of the
        // comparison. A separator becomes "-" so that a whole list can be compared at once.
        if (a->isVisible())
            shown << (a->isSeparator() ? u"-"_s : a->text());
    }
    menu->close();
    return shown;
}

// The fixed tail of the tray menu, in order: the group submenu, a separator, then Options, Restore
// and Exit. With every box empty these five are the whole menu, with no extra separator before
// them.
const QStringList CommandEntries = {u"&Select Group"_s, u"-"_s, u"&Options"_s, u"&Restore"_s,
                                    u"E&xit"_s};

} // namespace

// Each test function, and each data row, builds its own StartedProgram, so no window carries over
// from one row to the next.
class TestSystemTray : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void menuListsTheFilledBoxes_data();
    void menuListsTheFilledBoxes();
    void tipIsTheCaptionWhenAdded();
    void removingTwiceRemovesOnce();
    void iconEvents_data();
    void iconEvents();
    void minimizing_data();
    void minimizing();
    void startingMinimizedGoesToTheTray();
    void groupEntrySwitchesAlsoWhileHidden_data();
    void groupEntrySwitchesAlsoWhileHidden();
    void restoreAndOptions();
    void addressEntryOpensInItsSlotsStyle();
};

void TestSystemTray::initTestCase()
{
    // Installed once for all tests. Opening an address then records a start in
    // StubBrowser::starts(), and the last test counts those starts.
    StubBrowser::install();
}

void TestSystemTray::cleanupTestCase()
{
    // Run after the last test, so the stub starts made by any test are ended together.
    StubBrowser::endAll();
}

void TestSystemTray::menuListsTheFilledBoxes_data()
{
    // Addresses are assigned by index: entry i goes to box i+1, and boxes past the list are left
    // as the fresh program has them.
    QTest::addColumn<QStringList>("addresses"); // per slot index, as many as given
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("all empty") << QStringList() << CommandEntries;
    // Boxes 2 and 5 are listed in box order, followed by a separator and then the commands.
    QTest::newRow("boxes 2 and 5")
        << QStringList{QString(), u"b.example"_s, QString(), QString(), u"e.example"_s}
        << QStringList{u"b.example"_s, u"e.example"_s, u"-"_s} + CommandEntries;
    // QStringList(29) gives 29 empty entries, so the address lands at index 29, which is box 30.
    // In the menu text the ampersand is doubled, because a single "&" marks a mnemonic and "&&"
    // shows a literal one.
    QTest::newRow("box 30 and an ampersand")
        << (QStringList(29) << u"z.example/?a=1&b=2"_s)
        << QStringList{u"z.example/?a=1&&b=2"_s, u"-"_s} + CommandEntries;
}

void TestSystemTray::menuListsTheFilledBoxes()
{
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, entries);
    StartedProgram p;
    // Only the given boxes are set; the expected lists rely on a fresh program having every other
    // box empty.
    for (int i = 0; i < addresses.size(); ++i)
        p.form.txtURL0(i)->setText(addresses[i]);
    QCOMPARE(openTrayMenu(p.form), entries);
    // The menu follows the boxes each time it opens.
    for (int i = 0; i < frmMain::SlotCount; ++i)
        p.form.txtURL0(i)->clear();
    // Once all SlotCount boxes are cleared, reopening drops every address entry and the separator.
    QCOMPARE(openTrayMenu(p.form), CommandEntries);
}

void TestSystemTray::tipIsTheCaptionWhenAdded()
{
    StartedProgram p;
    // The icon StartedProgram showed is removed first, so ShowIcon adds a new one and takes the
    // current caption.
    p.form.systray().RemoveIcon();
    p.form.setWindowTitle(u"Velmora - waiting for URL 3"_s);
    p.form.systray().ShowIcon(p.form);
    // The caption changes after the icon is added, yet the tooltip keeps the earlier one: the tip
    // is copied when ShowIcon runs and does not follow later titles.
    p.form.setWindowTitle(u"Velmora"_s);
    QSystemTrayIcon *icon = p.form.systray().icon();
    QVERIFY(icon);
    QVERIFY(icon->isVisible());
    QCOMPARE(icon->toolTip(), u"Velmora - waiting for URL 3"_s);
    // The icon's context menu is the same mnuSystray that openTrayMenu reads.
    QCOMPARE(icon->contextMenu(), p.form.menus().mnuSystray);
    QVERIFY(!icon->icon().isNull());
}

void TestSystemTray::removingTwiceRemovesOnce()
{
    StartedProgram p;
    QVERIFY(p.form.systray().IconShown());
    // A QPointer turns null once the icon object is deleted. The deletion may happen later in the
    // event loop, hence the retrying QTRY_VERIFY below.
    QPointer<QSystemTrayIcon> icon = p.form.systray().icon();
    // Counting iconRemoved shows that the second RemoveIcon, on an icon already removed, emits
    // nothing.
    QSignalSpy removed(&p.form.systray(), &modSystray::iconRemoved);
    p.form.systray().RemoveIcon();
    p.form.systray().RemoveIcon();
    QCOMPARE(removed.size(), 1);
    QVERIFY(!p.form.systray().IconShown());
    QTRY_VERIFY(icon.isNull());
    QCOMPARE(p.fx.log(), QString());
}

void TestSystemTray::iconEvents_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("restores");
    // Of the four activation reasons, only DoubleClick is expected to restore the window. The
    // others leave it minimized and hidden.
    QTest::newRow("single click") << int(QSystemTrayIcon::Trigger) << false;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false;
    QTest::newRow("context request") << int(QSystemTrayIcon::Context) << false;
    QTest::newRow("double-click") << int(QSystemTrayIcon::DoubleClick) << true;
}

void TestSystemTray::iconEvents()
{
    QFETCH(int, reason);
    QFETCH(bool, restores);
    StartedProgram p;
    // With the defaults, minimizing hides the window into the tray, which the next check confirms
    // before the event is sent.
    p.form.setWindowState(Qt::WindowMinimized);
    QVERIFY(!p.form.isVisible());
    // The signal is emitted directly, as the platform would emit it on a click, so the test needs
    // no real tray interaction.
    emit p.form.systray().icon()->activated(QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(p.form.isVisible(), restores);
    QCOMPARE(bool(p.form.windowState() & Qt::WindowMinimized), !restores);
    QVERIFY(p.form.systray().IconShown());
}

void TestSystemTray::minimizing_data()
{
    QTest::addColumn<bool>("hideToTray");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("byHideCommand");
    QTest::addColumn<bool>("hidden");
    // The window is hidden only when both the hide-to-tray flag and tray availability are set.
    // Ctrl+H (byHideCommand) gives the same result as minimizing in every row.
    QTest::newRow("flag set") << true << true << false << true;
    QTest::newRow("flag set, by Hide") << true << true << true << true;
    QTest::newRow("flag cleared") << false << true << false << false;
    QTest::newRow("flag set, no tray") << true << false << false << false;
    QTest::newRow("flag set, no tray, by Hide") << true << false << true << false;
}

void TestSystemTray::minimizing()
{
    QFETCH(bool, hideToTray);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, byHideCommand);
    QFETCH(bool, hidden);
    StartedProgram p;
    // This is set before minimizing so that the hide decision sees the row's value.
    p.trayAvailable = trayAvailable;
    p.form.setHideToTray(hideToTray);
    // Systray support off: the icon is only added for the window that goes to the tray.
    p.form.systray().RemoveIcon();
    // The window must be active so that the Ctrl+H key click reaches the form.
    QVERIFY(QTest::qWaitForWindowActive(&p.form));

    if (byHideCommand)
        QTest::keyClick(&p.form, Qt::Key_H, Qt::ControlModifier);
    else
        p.form.setWindowState(Qt::WindowMinimized);

    // Either way the window ends up minimized; only its visibility and the icon depend on the row.
    QVERIFY(p.form.windowState() & Qt::WindowMinimized);
    QCOMPARE(p.form.isVisible(), !hidden);
    QCOMPARE(p.form.systray().IconShown(), hidden);
    QCOMPARE(p.fx.log(), QString());
}

void TestSystemTray::startingMinimizedGoesToTheTray()
{
    // The lambda prepares the INI file before the program loads: a new file, then St1 and Ot2
    // written. With these two keys the program is expected to start hidden in the tray.
    StartedProgram p([] {
        DefaultFiles::CreateNewINIFile(ProgramFolder::path(), [] { return u"30"_s; });
        WriteINIFile(u"St1"_s, u"True"_s);
        WriteINIFile(u"Ot2"_s, u"False"_s);
    });
    QVERIFY(p.loaded);
    // This check retries, since the window may still be visible when the constructor returns.
    QTRY_VERIFY(!p.form.isVisible());
    QVERIFY(p.form.systray().IconShown());
    QVERIFY(p.form.windowState() & Qt::WindowMinimized);
    emit p.form.systray().icon()->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(p.form.isVisible());
    QVERIFY(!(p.form.windowState() & Qt::WindowMinimized));
}

void TestSystemTray::groupEntrySwitchesAlsoWhileHidden_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::newRow("shown") << false;
    QTest::newRow("hidden in the tray") << true;
}

void TestSystemTray::groupEntrySwitchesAlsoWhileHidden()
{
    QFETCH(bool, hidden);
    StartedProgram p;
    // The address is written straight into the INI file for group index 2 (section _U3, key U02),
    // so the switch has to load it from there into box 2 (txtURL0(1)).
    WriteINIFile(u"U02"_s, u"third.example"_s, u"_U3"_s);
    // Box 1 of the current group gets an address. The final check finds it under U01 in _U1, so
    // switching groups keeps the first group's box.
    p.form.txtURL0(0)->setText(u"first.example"_s);
    if (hidden) {
        p.form.setWindowState(Qt::WindowMinimized);
        QVERIFY(!p.form.isVisible());
    }
    const auto &groups = p.form.menus().mnuSysTrayGroup;
    // Triggering entry [2] switches the group: currentGroup and the combo become 2, Gi is saved as
    // "2", and the boxes show group 3's addresses.
    groups[2]->trigger();

    QCOMPARE(p.form.currentGroup(), 2);
    QCOMPARE(ReadINIFile(u"Gi"_s), u"2"_s);
    QCOMPARE(p.form.Combo1()->currentIndex(), 2);
    QCOMPARE(p.form.txtURL0(1)->text(), u"third.example"_s);
    QCOMPARE(openTrayMenu(p.form), (QStringList{u"third.example"_s, u"-"_s} + CommandEntries));
    QList<bool> checks;
    for (QAction *a : groups)
        checks << a->isChecked();
    // Exactly one of the five group entries is checked, the one just chosen.
    QCOMPARE(checks, (QList<bool>{false, false, true, false, false}));
    QCOMPARE(p.form.isVisible(), !hidden);

    // Choosing the current group again keeps its check mark and its boxes.
    groups[2]->trigger();
    QVERIFY(groups[2]->isChecked());
    QCOMPARE(p.form.txtURL0(1)->text(), u"third.example"_s);
    QCOMPARE(ReadINIFile(u"U01"_s, u"_U1"_s), u"first.example"_s);
}

void TestSystemTray::restoreAndOptions()
{
    StartedProgram p;
    p.form.setWindowState(Qt::WindowMinimized);
    QVERIFY(!p.form.isVisible());
    // Restore shows the window again, no longer minimized, and the tray icon stays.
    p.form.menus().mnuSystrayShow->trigger();
    QVERIFY(p.form.isVisible());
    QVERIFY(!(p.form.windowState() & Qt::WindowMinimized));
    QVERIFY(p.form.systray().IconShown());

    p.form.setWindowState(Qt::WindowMinimized);
    QVERIFY(!p.form.isVisible());
    // Options opens the dialog. The form stays hidden, but it is no longer marked minimized.
    // Clicking the dialog's Command1 shows the form again.
    p.form.menus().mnuSystrayOptions->trigger();
    QVERIFY(p.dialog().isVisible());
    QVERIFY(!p.form.isVisible());
    QVERIFY(!(p.form.windowState() & Qt::WindowMinimized));
    QTest::mouseClick(p.dialog().Command1(), Qt::LeftButton);
    QVERIFY(p.form.isVisible());
}

void TestSystemTray::addressEntryOpensInItsSlotsStyle()
{
    StartedProgram p;
    // Slot 5 opens maximized in the default browser; the current URL slot 1 would open
    // hidden inside the program.
    WriteINIFile(u"W01"_s, u"4"_s, u"_U1"_s);
    WriteINIFile(u"W05"_s, u"0"_s, u"_U1"_s);
    p.form.txtURL0(0)->setText(u"http://127.0.0.1:9/one"_s);
    p.form.txtURL0(4)->setText(u"http://127.0.0.1:9/five"_s);
    // The current slot is box 1, whose style differs, so the browser start below shows that the
    // entry uses box 5's own style.
    p.form.setCurrentUrlSlot(0);
    const qsizetype before = StubBrowser::starts().size();

    // Opening the menu first refreshes the address entries. The popup entries are indexed by slot,
    // so [4] is box 5.
    openTrayMenu(p.form);
    p.form.menus().mnuSystrayPopup[4]->trigger();
    // The browser start may take a while, so the check waits up to 20 s for exactly one more
    // start.
    QTRY_COMPARE_WITH_TIMEOUT(StubBrowser::starts().size(), before + 1, 20000);
    // The stub records its own program followed by the address as the arguments.
    QCOMPARE(StubBrowser::starts().last().arguments,
             (QStringList{StubBrowser::program(), u"http://127.0.0.1:9/five"_s}));
    QCOMPARE(p.fx.log(), QString());
}

QTEST_MAIN(TestSystemTray)
#include "tst_systemtray.moc"
