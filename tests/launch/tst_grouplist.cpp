// The group list of the main window: loading, saving, colours, group switch, URL label,
// menu lock. Each test works on a fresh program folder holding new default files.
#include "app/frmMain.h"
#include "launch/GroupList.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/SettingsKeys.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

using modFileAPI::ReadINIFile;
using modFileAPI::WriteINIFile;

namespace {

// A main window on a fresh program folder, its selector filled as start-up fills it.
struct Env
{
    ProgramFolderFixture fx;
    frmMain form;

    Env()
    {
        DefaultFiles::CreateNewINIFile(fx.path(), [] { return QStringLiteral("30"); });
        form.setTag(fx.path());
        // Combo1 is filled with the group names Gn0 onward, as start-up fills it, so the tests
        // have entries to switch between.
        for (int g = 0; g < frmMain::GroupCount; ++g)
            form.Combo1()->addItem(ReadINIFile(QStringLiteral("Gn%1").arg(g)));
        form.Combo1()->setCurrentIndex(0);
    }

    bool showsEnabledColours(int slot) const
    {
        const QPalette p = form.txtURL0(slot)->palette();
        // "Enabled colours" means the base and text colours equal those GroupList derives from the
        // window's palette for the enabled state.
        return p.color(QPalette::Base) == GroupList::background(form.palette(), true) &&
               p.color(QPalette::Text) == GroupList::foreground(form.palette(), true);
    }
    bool showsDisabledColours(int slot) const
    {
        const QPalette p = form.txtURL0(slot)->palette();
        return p.color(QPalette::Base) == GroupList::background(form.palette(), false) &&
               p.color(QPalette::Text) == QColor(144, 144, 144);
    }
    QList<bool> trayChecks() const
    {
        // One check mark per group entry in the tray menu. The tests compare all five, so exactly
        // one marked entry shows the current group.
        QList<bool> checks;
        for (QAction *a : form.menus().mnuSysTrayGroup)
            checks.append(a->isChecked());
        return checks;
    }
};

} // namespace

class TestGroupList : public QObject
{
    Q_OBJECT

private slots:
    void coloursFollowTheEnabledFlag_data();
    void coloursFollowTheEnabledFlag();
    void disabledColoursDifferFromEnabled();
    void loadShowsTheGroupsAddresses();
    void loadingLeavesAFileThatHoldsTheAddressesAlone();
    void missingGroupFileShowsZerosAndWritesThemBack();
    void clearingABoxStoresOneBlank();
    void saveOneSlotWritesOnlyThatKey();
    void groupSwitchLoadsBoxesWritesGiAndMovesTheCheckMark();
    void groupSwitchByKeyboard();
    void switchWhileHiddenChangesNothing();
    void groupNamesFromSettingsOnSwitch();
    void urlLabel_data();
    void urlLabel();
    void lockMenus();
};

void TestGroupList::coloursFollowTheEnabledFlag_data()
{
    QTest::addColumn<QByteArray>("line"); // the E05 line of the group file, or none
    QTest::addColumn<bool>("enabled");
    // Any case of True, or a nonzero number, enables the slot. False, 0, an absent key, an empty
    // value or a word like "maybe" disables it.
    QTest::newRow("True") << QByteArray("E05=True") << true;
    QTest::newRow("true, any case") << QByteArray("E05=tRUE") << true;
    QTest::newRow("a nonzero number") << QByteArray("E05=1") << true;
    QTest::newRow("False") << QByteArray("E05=False") << false;
    QTest::newRow("zero") << QByteArray("E05=0") << false;
    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("no truth value") << QByteArray("E05=maybe") << false;
    QTest::newRow("empty") << QByteArray("E05=") << false;
}

void TestGroupList::coloursFollowTheEnabledFlag()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, enabled);
    Env env;
    // The group file is written by hand with CRLF lines. U05 gives box 4 an address, E04=True
    // makes box 3 a known-enabled control, and the E05 line is the one that varies.
    env.fx.write(QStringLiteral("VMRA_U1.ini"),
                 "[Settings]\r\nU05=http://five.test/\r\nE04=True\r\n" + line + "\r\n");
    env.form.LoadURLs();
    QCOMPARE(env.form.txtURL0(4)->text(), QStringLiteral("http://five.test/"));
    QVERIFY(env.showsEnabledColours(3));
    QVERIFY(enabled ? env.showsEnabledColours(4) : env.showsDisabledColours(4));
    // Even "maybe" or an empty value leaves the log empty. The batch, by contrast, logs a type
    // mismatch for a bad flag.
    QVERIFY(env.fx.log().isEmpty());
}

void TestGroupList::disabledColoursDifferFromEnabled()
{
    const QPalette palette = QApplication::palette();
    QVERIFY(GroupList::background(palette, true) != GroupList::background(palette, false));
    QVERIFY(GroupList::foreground(palette, true) != GroupList::foreground(palette, false));
}

void TestGroupList::loadShowsTheGroupsAddresses()
{
    Env env;
    // Keys run from U01 to U30 while boxes are 0-based, so U01 fills box 0 and U30 fills box 29.
    // _U1 is the suffix of group 1's file.
    WriteINIFile(QStringLiteral("U01"), QStringLiteral("http://one.test/"), QStringLiteral("_U1"));
    WriteINIFile(QStringLiteral("U30"), QStringLiteral("http://thirty.test/"),
                 QStringLiteral("_U1"));
    env.form.LoadURLs();
    QCOMPARE(env.form.txtURL0(0)->text(), QStringLiteral("http://one.test/"));
    QCOMPARE(env.form.txtURL0(29)->text(), QStringLiteral("http://thirty.test/"));
    for (int i = 1; i < 29; ++i) {
        QVERIFY2(env.form.txtURL0(i)->text().isEmpty(), qPrintable(QString::number(i)));
        QVERIFY(env.showsEnabledColours(i));
    }
}

void TestGroupList::loadingLeavesAFileThatHoldsTheAddressesAlone()
{
    Env env;
    for (int i = 0; i < frmMain::SlotCount; ++i)
        WriteINIFile(SettingsKeys::slotKey(u'U', i), QStringLiteral("http://s%1.test/").arg(i),
                     QStringLiteral("_U1"));
    const auto inode = [&] {
        struct stat st = {};
        ::stat(QFile::encodeName(env.fx.file(QStringLiteral("VMRA_U1.ini"))).constData(), &st);
        return st.st_ino;
    };
    const auto before = inode(); // every write replaces the file, and so its inode
    env.form.LoadURLs();
    QCOMPARE(env.form.txtURL0(29)->text(), QStringLiteral("http://s29.test/"));
    // LoadURLs must not write back a file that already holds all 30 addresses, so the inode stays
    // the same.
    QCOMPARE(inode(), before);
    env.form.txtURL0(29)->setText(QStringLiteral("http://new.test/"));
    // Editing a box saves that box at once, which replaces the file and changes its inode.
    QVERIFY(inode() != before);
    // The edit to box 29 lands under key U30.
    QCOMPARE(ReadINIFile(QStringLiteral("U30"), QStringLiteral("_U1")),
             QStringLiteral("http://new.test/"));
}

void TestGroupList::missingGroupFileShowsZerosAndWritesThemBack()
{
    Env env;
    // Deleting group 2's file takes LoadURLs down its missing-file path.
    QVERIFY(QFile::remove(env.fx.file(QStringLiteral("VMRA_U2.ini"))));
    env.form.setCurrentGroup(1);
    env.form.LoadURLs();
    for (int i = 0; i < frmMain::SlotCount; ++i) {
        // Every box shows "0" in disabled colours.
        QCOMPARE(env.form.txtURL0(i)->text(), QStringLiteral("0"));
        QVERIFY(env.showsDisabledColours(i));
    }
    // The zeros are written back, so U17 and U30 both read "0" afterwards.
    QCOMPARE(ReadINIFile(QStringLiteral("U17"), QStringLiteral("_U2")), QStringLiteral("0"));
    QVERIFY(env.fx.read(QStringLiteral("VMRA_U2.ini")).contains("U30=0"));
}

void TestGroupList::clearingABoxStoresOneBlank()
{
    Env env;
    env.form.LoadURLs();
    env.form.txtURL0(3)->setText(QStringLiteral("http://four.test/"));
    QCOMPARE(ReadINIFile(QStringLiteral("U04"), QStringLiteral("_U1")),
             QStringLiteral("http://four.test/"));
    env.form.txtURL0(3)->clear();
    // A cleared box is stored as a single blank, "U04= ", on its own CRLF line.
    QVERIFY(env.fx.read(QStringLiteral("VMRA_U1.ini")).contains("\r\nU04= \r\n"));
    // Loading the group again shows the box empty.
    env.form.txtURL0(3)->blockSignals(true);
    // The stray text is set with signals blocked so it is not saved. Reloading must replace it,
    // which shows that the stored blank reads back as an empty box.
    env.form.txtURL0(3)->setText(QStringLiteral("not saved"));
    env.form.txtURL0(3)->blockSignals(false);
    env.form.LoadURLs();
    QCOMPARE(env.form.txtURL0(3)->text(), QString());
}

void TestGroupList::saveOneSlotWritesOnlyThatKey()
{
    Env env;
    env.form.LoadURLs();
    for (int i = 0; i < frmMain::SlotCount; ++i) {
        // Signals are blocked so the text changes without the save that each box makes on edit,
        // leaving the file to SaveURLs alone.
        env.form.txtURL0(i)->blockSignals(true);
        env.form.txtURL0(i)->setText(QStringLiteral("http://slot%1.test/").arg(i));
        env.form.txtURL0(i)->blockSignals(false);
    }
    // SaveURLs(4) writes box 4 only, under key U05. U04 and U06 still read empty.
    env.form.SaveURLs(4);
    QCOMPARE(ReadINIFile(QStringLiteral("U05"), QStringLiteral("_U1")),
             QStringLiteral("http://slot4.test/"));
    QCOMPARE(ReadINIFile(QStringLiteral("U04"), QStringLiteral("_U1")), QString());
    QCOMPARE(ReadINIFile(QStringLiteral("U06"), QStringLiteral("_U1")), QString());

    // With no argument, every box of the current group is saved.
    env.form.SaveURLs();
    for (int i = 0; i < frmMain::SlotCount; ++i)
        QCOMPARE(ReadINIFile(SettingsKeys::slotKey(u'U', i), QStringLiteral("_U1")),
                 QStringLiteral("http://slot%1.test/").arg(i));
    // Other groups are untouched.
    QCOMPARE(ReadINIFile(QStringLiteral("U05"), QStringLiteral("_U2")), QString());
}

void TestGroupList::groupSwitchLoadsBoxesWritesGiAndMovesTheCheckMark()
{
    Env env;
    env.form.LoadURLs();
    // Box 0 of group 1 is saved as soon as its text is set, before any switch.
    env.form.txtURL0(0)->setText(QStringLiteral("http://group1.test/"));
    WriteINIFile(QStringLiteral("U01"), QStringLiteral("http://group3.test/"),
                 QStringLiteral("_U3"));
    WriteINIFile(QStringLiteral("E02"), QStringLiteral("False"), QStringLiteral("_U3"));
    // The window is shown because a switch while hidden changes nothing (see
    // switchWhileHiddenChangesNothing).
    env.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&env.form));

    env.form.Combo1()->setCurrentIndex(2);
    QCOMPARE(env.form.currentGroup(), 2);
    // Gi holds the 0-based index of the current group, so the third entry is stored as "2".
    QCOMPARE(ReadINIFile(QStringLiteral("Gi")), QStringLiteral("2"));
    QCOMPARE(env.form.txtURL0(0)->text(), QStringLiteral("http://group3.test/"));
    QVERIFY(env.showsDisabledColours(1));
    // The tray's check mark moves to the group switched to.
    QCOMPARE(env.trayChecks(), (QList<bool>{false, false, true, false, false}));
    // The group left keeps its addresses; nothing of it was written at the switch.
    QCOMPARE(ReadINIFile(QStringLiteral("U01"), QStringLiteral("_U1")),
             QStringLiteral("http://group1.test/"));

    env.form.Combo1()->setCurrentIndex(0);
    QCOMPARE(env.form.txtURL0(0)->text(), QStringLiteral("http://group1.test/"));
    QVERIFY(env.showsEnabledColours(1));
    QCOMPARE(env.trayChecks(), (QList<bool>{true, false, false, false, false}));
    QCOMPARE(ReadINIFile(QStringLiteral("Gi")), QStringLiteral("0"));
}

void TestGroupList::groupSwitchByKeyboard()
{
    Env env;
    env.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&env.form));
    env.form.Combo1()->setFocus();
    // Key_Down on the focused selector moves to the next group and switches just as picking it
    // does.
    QTest::keyClick(env.form.Combo1(), Qt::Key_Down);
    QCOMPARE(env.form.currentGroup(), 1);
    QCOMPARE(ReadINIFile(QStringLiteral("Gi")), QStringLiteral("1"));
    QCOMPARE(env.trayChecks(), (QList<bool>{false, true, false, false, false}));
}

void TestGroupList::switchWhileHiddenChangesNothing()
{
    Env env;
    env.form.LoadURLs();
    env.form.txtURL0(0)->setText(QStringLiteral("http://group1.test/"));
    WriteINIFile(QStringLiteral("U01"), QStringLiteral("http://group4.test/"),
                 QStringLiteral("_U4"));
    env.form.menus().mnuSysTrayGroup[0]->setChecked(true);

    env.form.Combo1()->setCurrentIndex(3); // as the tray's group entries do while hidden
    QCOMPARE(env.form.Combo1()->currentIndex(), 3);
    // While the window is hidden, the selector's index moves, but the current group, Gi, the boxes
    // and the tray marks all stay as they were.
    QCOMPARE(env.form.currentGroup(), 0);
    QCOMPARE(ReadINIFile(QStringLiteral("Gi")), QStringLiteral("0"));
    QCOMPARE(env.form.txtURL0(0)->text(), QStringLiteral("http://group1.test/"));
    QCOMPARE(env.trayChecks(), (QList<bool>{true, false, false, false, false}));

    // Clicking the entry shown, with the window shown, switches.
    env.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&env.form));
    // Emitting activated with the window shown performs the switch, even though the index already
    // reads 3.
    emit env.form.Combo1()->activated(3);
    QCOMPARE(env.form.currentGroup(), 3);
    QCOMPARE(ReadINIFile(QStringLiteral("Gi")), QStringLiteral("3"));
    QCOMPARE(env.form.txtURL0(0)->text(), QStringLiteral("http://group4.test/"));
    QCOMPARE(env.trayChecks(), (QList<bool>{false, false, false, true, false}));
}

void TestGroupList::groupNamesFromSettingsOnSwitch()
{
    Env env;
    // Gn1 names the second group. Names are read from settings at the switch, and the fifth entry,
    // never renamed here, shows "Group 5".
    WriteINIFile(QStringLiteral("Gn1"), QStringLiteral("Work"));
    env.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&env.form));
    env.form.Combo1()->setCurrentIndex(1);
    QCOMPARE(env.form.menus().mnuSysTrayGroup[1]->text(), QStringLiteral("Work"));
    QCOMPARE(env.form.menus().mnuSysTrayGroup[4]->text(), QStringLiteral("Group 5"));
}

void TestGroupList::urlLabel_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first") << 0 << QStringLiteral("URL 01");
    QTest::newRow("seventh") << 6 << QStringLiteral("URL 07");
    QTest::newRow("tenth") << 9 << QStringLiteral("URL 10");
    QTest::newRow("last") << 29 << QStringLiteral("URL 30");
}

void TestGroupList::urlLabel()
{
    QFETCH(int, slot);
    QFETCH(QString, caption);
    frmMain form;
    // Before any slot is shown, the label reads plain "URL".
    QCOMPARE(form.Label1()->text(), QStringLiteral("URL"));
    // The 0-based slot index is shown 1-based and padded to two digits, so 6 gives "URL 07".
    form.ShowURLLabel(slot);
    QCOMPARE(form.Label1()->text(), caption);
}

void TestGroupList::lockMenus()
{
    frmMain form;
    const frmMainMenus &m = form.menus();
    // The menu bar entries that LockMenus(true) must disable.
    const QList<QAction *> locked = {m.mnuActions->menuAction(), m.mnuTools->menuAction(),
                                     m.mnuHelp->menuAction(), m.mnuPopup->menuAction()};
    // Locked while "&Popup" is hidden in the menu bar, it shows disabled once shown.
    form.LockMenus(true);
    m.mnuPopup->menuAction()->setVisible(true);
    for (QAction *a : locked)
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    QVERIFY(!form.Combo1()->isEnabled());
    QVERIFY(!form.Command1()->isEnabled());
    // Command2 and the address boxes stay usable while locked; the selector and Command1 do not.
    QVERIFY(form.Command2()->isEnabled());
    QVERIFY(form.txtURL0(0)->isEnabled());
    // Unlocking enables the menus, the selector and Command1 again.
    form.LockMenus(false);
    for (QAction *a : locked)
        QVERIFY(a->isEnabled());
    QVERIFY(form.Combo1()->isEnabled());
    QVERIFY(form.Command1()->isEnabled());
}

QTEST_MAIN(TestGroupList)
#include "tst_grouplist.moc"
