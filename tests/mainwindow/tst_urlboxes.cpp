// The URL boxes with real mouse and key events: focus preparation of the popup menu and the
// bar, right-click, hot tracking, keys, and the clipboard commands on the real clipboard.
#include "MainWindowFixture.h"

#include "app/frmMain.h"
#include "options/frmOptions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {

// Check marks of the five Style entries, in this fixed order: Maximized, Minimized, Custom Popup,
// Normal Focus, Hidden. The rows' W codes index into the same order; for example W10=4 gives
// onlyStyle(4), Hidden.
QList<bool> styleChecks(const frmMainMenus &m)
{
    return {m.mnuPopup_Style_Maximized->isChecked(), m.mnuPopup_Style_Minimized->isChecked(),
            m.mnuPopup_Style_CustomPopup->isChecked(), m.mnuPopup_Style_NormalFocus->isChecked(),
            m.mnuPopup_Style_Hidden->isChecked()};
}

QList<bool> onlyStyle(int style)
{
    // Style must be 0 to 4, since the list has five entries.
    QList<bool> checks(5, false);
    checks[style] = true;
    return checks;
}

QList<QAction *> slotCommands(const frmMainMenus &m)
{
    // These are the eight entries that act on the box's address. rightClickOnEmptyBox expects all
    // of them disabled on an empty box, and preparationReadsTheSlotsKeys expects all of them
    // enabled on a filled one.
    return {m.mnuPopup_Options->menuAction(),
            m.mnuPopup_Style->menuAction(),
            m.mnuPopup_NetTools->menuAction(),
            m.mnuPopup_Other->menuAction(),
            m.mnuPopup_WebTools->menuAction(),
            m.mnuPopup_Copy,
            m.mnuPopup_Cut,
            m.mnuPopup_Delete};
}

void rightClick(QLineEdit *box)
{
    // The click lands at a fixed x and at half the box's height, so it falls inside the box
    // whatever its size.
    QTest::mouseClick(box, Qt::RightButton, Qt::NoModifier, QPoint(20, box->height() / 2));
}

} // namespace

class TestUrlBoxes : public QObject
{
    Q_OBJECT

private slots:
    void preparationReadsTheSlotsKeys_data();
    void preparationReadsTheSlotsKeys();
    void rightClickOnEmptyBox_data();
    void rightClickOnEmptyBox();
    void rightClickAfterTypingOffersExecute();
    void keys_data();
    void keys();
    void spaceCannotBeTyped();
    void hotTracking();
    void hotTrackingSwitchedOff();
    void clipboardCommands_data();
    void clipboardCommands();
    void paste_data();
    void paste();
};

void TestUrlBoxes::preparationReadsTheSlotsKeys_data()
{
    QTest::addColumn<int>("box");
    // The raw INI text of the tested slot, appended after the addresses. The delay and label2
    // columns are what the menu and the bar should show for these keys.
    QTest::addColumn<QByteArray>("keys"); // the slot's E, D and W lines
    QTest::addColumn<bool>("byRightClick");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QList<bool>>("styles");
    QTest::addColumn<QString>("label2");

    QTest::newRow("box 9 on focus")
        << 9 << QByteArray("E09=False\r\nD09=45\r\nW09=1\r\n") << false << false
        << QStringLiteral("45") << onlyStyle(1) << QStringLiteral("Window State = Minimized");
    QTest::newRow("box 10 on focus")
        << 10 << QByteArray("E10=True\r\nD10=5\r\nW10=4\r\n") << false << true
        << QStringLiteral("5") << onlyStyle(4) << QStringLiteral("Window State = Hidden");
    QTest::newRow("box 9 on right-click")
        << 9 << QByteArray("E09=False\r\nD09=12\r\nW09=2\r\n") << true << false
        << QStringLiteral("12") << onlyStyle(2) << QStringLiteral("Window State = Custom Popup");
    QTest::newRow("box 10 on right-click")
        << 10 << QByteArray("E10=True\r\nD10=0\r\nW10=0\r\n") << true << true << QStringLiteral("0")
        << onlyStyle(0) << QStringLiteral("Window State = Maximized");
    // A W line without "=" counts as Maximized, like W=0.
    QTest::newRow("missing W reads as Maximized")
        << 9 << QByteArray("E09=True\r\nD09=30\r\nW09\r\n") << false << true << QStringLiteral("30")
        << onlyStyle(0) << QStringLiteral("Window State = Maximized");
    // With code 7 the expected marks and label are the Normal ones, the same as box 2's default
    // preparation leaves.
    QTest::newRow("another style code leaves the marks")
        << 9 << QByteArray("E09=True\r\nD09=30\r\nW09=7\r\n") << false << true
        << QStringLiteral("30") << onlyStyle(3) << QStringLiteral("Window State = Normal");
    // Values that are not numbers: E reads as unchecked, the delay text is shown as written, and W
    // gives the same Normal result as code 7.
    QTest::newRow("values that are no numbers")
        << 9 << QByteArray("E09=maybe\r\nD09=soon\r\nW09=x\r\n") << false << false
        << QStringLiteral("soon") << onlyStyle(3) << QStringLiteral("Window State = Normal");
}

void TestUrlBoxes::preparationReadsTheSlotsKeys()
{
    QFETCH(int, box);
    QFETCH(QByteArray, keys);
    QFETCH(bool, byRightClick);
    QFETCH(bool, enabled);
    QFETCH(QString, delay);
    QFETCH(QList<bool>, styles);
    QFETCH(QString, label2);

    MainWindowFixture f;
    QVERIFY(f.activate());
    const frmMainMenus &m = f.form.menus();
    const QByteArray address =
        "U" + QByteArray::number(box).rightJustified(2, '0') + "=http://slot.test/\r\n";
    // Box 2 and, at first, the tested slot hold the defaults (enabled, 30 s, single instance).
    f.loadGroup("U02=http://two.test/\r\n" + address);
    // Focusing box 2 first fills the bar with its defaults ("Delay = 30"), so any change caused by
    // the tested box is visible.
    QTest::mouseClick(f.box(2), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.box(2));
    QCOMPARE(f.form.Label3()->text(), QStringLiteral("Delay = 30"));
    // Right-click rows focus the tested box while its keys are still defaults. The end of the test
    // can then show that the right-click reads the new keys into the menu but leaves the bar as
    // the earlier focus set it.
    if (byRightClick)
        QTest::mouseClick(f.box(box), Qt::LeftButton); // focused while the keys were defaults
    // Reloading the group with the slot's keys appended changes them without moving the focus.
    f.loadGroup("U02=http://two.test/\r\n" + address + keys);

    if (byRightClick)
        rightClick(f.box(box));
    else
        QTest::mouseClick(f.box(box), Qt::LeftButton);

    QCOMPARE(QApplication::focusWidget(), f.box(box));
    // Slots count from 0 (box 9 is slot 8), while the labels use the box number padded to two
    // digits ("URL 09").
    QCOMPARE(f.form.currentUrlSlot(), box - 1);
    QCOMPARE(f.form.dialogSlot(), box - 1);
    QCOMPARE(f.form.Label1()->text(), QStringLiteral("URL %1").arg(box, 2, 10, QLatin1Char('0')));
    QCOMPARE(m.mnuPopupExecute->text(),
             QStringLiteral("Execute URL %1").arg(box, 2, 10, QLatin1Char('0')));
    QVERIFY(m.mnuPopupExecute->isEnabled());
    // QVERIFY2 names the failing entry by its text.
    for (QAction *a : slotCommands(m))
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    QCOMPARE(m.mnuPopup_Options_Enabled->isChecked(), enabled);
    QCOMPARE(m.mnuPopup_Options_CustomDelay->text(),
             QStringLiteral("Delay for %1 seconds.").arg(delay));
    QCOMPARE(styleChecks(m), styles);
    if (byRightClick) {
        // The menu comes up; the bar's labels are left to the focus preparation.
        QTRY_VERIFY(m.mnuPopup->isVisible());
        // The right-click selects the box's whole address.
        QCOMPARE(f.box(box)->selectedText(), QStringLiteral("http://slot.test/"));
        QCOMPARE(f.form.Label3()->text(), QStringLiteral("Delay = 30"));
        QCOMPARE(f.form.Label2()->text(), QStringLiteral("Window State = Normal"));
        m.mnuPopup->hide();
    } else {
        QVERIFY(!m.mnuPopup->isVisible());
        QCOMPARE(f.form.Label3()->text(), QStringLiteral("Delay = ") + delay);
        QCOMPARE(f.form.Label2()->text(), label2);
    }
    QVERIFY(f.fx.log().isEmpty());
}

void TestUrlBoxes::rightClickOnEmptyBox_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("clipboard empty") << QString();
    QTest::newRow("clipboard holds text") << QStringLiteral("http://pasted.test/");
}

void TestUrlBoxes::rightClickOnEmptyBox()
{
    QFETCH(QString, clipboard);
    MainWindowFixture f;
    QVERIFY(f.activate());
    const frmMainMenus &m = f.form.menus();
    f.loadGroup("U02=http://two.test/\r\n");
    QTest::mouseClick(f.box(2), Qt::LeftButton);
    QCOMPARE(f.form.Label2()->text(), QStringLiteral("Window State = Normal"));
    // The empty row sets nothing, so it expects the clipboard to be empty already.
    if (!clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(clipboard);

    rightClick(f.box(4));

    QTRY_VERIFY(m.mnuPopup->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.box(4));
    QCOMPARE(f.form.currentUrlSlot(), 3);
    // Execute is disabled on an empty box but still named for it, here box 4 (slot 3).
    QVERIFY(!m.mnuPopupExecute->isEnabled());
    QCOMPARE(m.mnuPopupExecute->text(), QStringLiteral("Execute URL 04"));
    for (QAction *a : slotCommands(m))
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    // Import needs no address and stays enabled. Paste follows whether the clipboard holds text.
    QVERIFY(m.mnuPopup_Import->menuAction()->isEnabled());
    QCOMPARE(m.mnuPopup_Paste->isEnabled(), !clipboard.isEmpty());
    // The focus preparation emptied the bar's labels.
    QVERIFY(f.form.Label2()->text().isEmpty());
    QVERIFY(f.form.Label3()->text().isEmpty());
    m.mnuPopup->hide();
}

void TestUrlBoxes::rightClickAfterTypingOffersExecute()
{
    MainWindowFixture f;
    QVERIFY(f.activate());
    const frmMainMenus &m = f.form.menus();
    QTest::mouseClick(f.box(5), Qt::LeftButton);
    // While the box is empty, Execute starts out disabled.
    QVERIFY(!m.mnuPopupExecute->isEnabled());
    QTest::keyClicks(f.box(5), QStringLiteral("http://typed.test/"));

    rightClick(f.box(5));

    QTRY_VERIFY(m.mnuPopup->isVisible());
    QVERIFY(m.mnuPopupExecute->isEnabled());
    QCOMPARE(m.mnuPopupExecute->text(), QStringLiteral("Execute URL 05"));
    // The typed text is already stored under U05, without any save command.
    QCOMPARE(f.key(QStringLiteral("U05")), QStringLiteral("http://typed.test/"));
    m.mnuPopup->hide();
}

void TestUrlBoxes::keys_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused"); // objectName of the control that has the focus after
    // Object names count boxes from 0, so box n is txtURL0_(n-1). Enter or Down in box 10 moves to
    // txtURL0_10 (box 11), Up in box 11 goes to txtURL0_9 (box 10), box 30 passes on to Command1,
    // and Left keeps the focus.
    QTest::newRow("Enter in box 1") << 1 << int(Qt::Key_Return) << QStringLiteral("txtURL0_1");
    QTest::newRow("keypad Enter in box 10")
        << 10 << int(Qt::Key_Enter) << QStringLiteral("txtURL0_10");
    QTest::newRow("Enter in box 30") << 30 << int(Qt::Key_Return) << QStringLiteral("Command1");
    QTest::newRow("Down in box 10") << 10 << int(Qt::Key_Down) << QStringLiteral("txtURL0_10");
    QTest::newRow("Down in box 30") << 30 << int(Qt::Key_Down) << QStringLiteral("Command1");
    QTest::newRow("Up in box 11") << 11 << int(Qt::Key_Up) << QStringLiteral("txtURL0_9");
    QTest::newRow("Left stays") << 11 << int(Qt::Key_Left) << QStringLiteral("txtURL0_10");
}

void TestUrlBoxes::keys()
{
    QFETCH(int, box);
    QFETCH(int, key);
    QFETCH(QString, focused);
    MainWindowFixture f;
    QVERIFY(f.activate());
    // Boxes 10 and 11 hold text, so the final check that the key left the text unchanged has
    // something to compare.
    f.loadGroup("U10=ten\r\nU11=eleven\r\n");
    QTest::mouseClick(f.box(box), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.box(box));
    const QString before = f.box(box)->text();

    QTest::keyClick(f.box(box), Qt::Key(key));

    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(f.box(box)->text(), before);
}

void TestUrlBoxes::spaceCannotBeTyped()
{
    MainWindowFixture f;
    QVERIFY(f.activate());
    QTest::mouseClick(f.box(3), Qt::LeftButton);

    // Both spaces are dropped, the inner one and the trailing one, and U03 stores the same text.
    QTest::keyClicks(f.box(3), QStringLiteral("http://a b.test/ "));

    QCOMPARE(f.box(3)->text(), QStringLiteral("http://ab.test/"));
    QCOMPARE(f.key(QStringLiteral("U03")), QStringLiteral("http://ab.test/"));
}

void TestUrlBoxes::hotTracking()
{
    MainWindowFixture f;
    QVERIFY(f.activate());
    // W03=1 makes box 3 show "Minimized" once tracked, which shows that tracking runs the slot's
    // preparation.
    f.loadGroup("U01=http://one.test/\r\nU03=http://three.test/\r\nW03=1\r\n");
    // The focus starts on Command1, so a move that takes the focus can be seen.
    f.form.Command1()->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.form.Command1());

    // Just after start-up the last tracked slot is box 1 already.
    QTest::mouseMove(f.box(1), QPoint(30, 5));
    // The dialog slot follows the mouse, but the focus stays on Command1 because box 1 is already
    // the last tracked slot.
    QCOMPARE(f.form.dialogSlot(), 0);
    QCOMPARE(QApplication::focusWidget(), f.form.Command1());

    QTest::mouseMove(f.box(3), QPoint(30, 5));
    QCOMPARE(QApplication::focusWidget(), f.box(3));
    QCOMPARE(f.form.dialogSlot(), 2);
    QCOMPARE(f.form.currentUrlSlot(), 2);
    QCOMPARE(f.form.lastTrackedSlot(), 2);
    QCOMPARE(f.form.Label1()->text(), QStringLiteral("URL 03"));
    QCOMPARE(f.form.Label2()->text(), QStringLiteral("Window State = Minimized"));
    // Tracking selects the box's whole address.
    QCOMPARE(f.box(3)->selectedText(), QStringLiteral("http://three.test/"));

    // Back onto box 1, now a different box from the last tracked one.
    QTest::mouseMove(f.box(1), QPoint(40, 5));
    QCOMPARE(QApplication::focusWidget(), f.box(1));
    QCOMPARE(f.form.lastTrackedSlot(), 0);
    QCOMPARE(f.form.Label1()->text(), QStringLiteral("URL 01"));
}

void TestUrlBoxes::hotTrackingSwitchedOff()
{
    MainWindowFixture f;
    QVERIFY(f.activate());
    frmOptions *options = f.form.options();
    // The four entries are added to the options list first, so that setChecked has the
    // DisableMouseTracking entry to work on.
    for (const char *entry : {"Disable Mouse Tracking Effects.", "Enable Popup Menu for No Mouse.",
                              "Enable Systray Support.", "Hide to systray when minimized."})
        options->AddItem(frmOptions::OtherSettings, QLatin1String(entry));
    options->setChecked(frmOptions::OtherSettings, frmOptions::DisableMouseTracking, true);
    f.loadGroup("U05=http://five.test/\r\n");
    QTest::mouseClick(f.box(2), Qt::LeftButton);

    QTest::mouseMove(f.box(5), QPoint(30, 5));
    QCOMPARE(QApplication::focusWidget(), f.box(2));
    QCOMPARE(f.form.dialogSlot(), 4); // a network tool would take box 5's address
    QCOMPARE(f.form.currentUrlSlot(), 1);
    // lastTrackedSlot keeps its start-up value 0, so tracking that is switched off records
    // nothing.
    QCOMPARE(f.form.lastTrackedSlot(), 0);

    // Unchecked again, without saving the options: tracking works at once.
    options->setChecked(frmOptions::OtherSettings, frmOptions::DisableMouseTracking, false);
    QTest::mouseMove(f.box(5), QPoint(35, 6));
    QCOMPARE(QApplication::focusWidget(), f.box(5));
}

void TestUrlBoxes::clipboardCommands_data()
{
    QTest::addColumn<QString>("command"); // objectName of the popup entry
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clipboard"); // after the command
    QTest::addColumn<QString>("text");      // of the box after the command

    const QString address = QStringLiteral("http://abc.test/");
    QTest::newRow("Cut with part selected empties the whole box")
        << QStringLiteral("mnuPopup_Cut") << 7 << 3 << QStringLiteral("abc") << QString();
    QTest::newRow("Cut with nothing selected")
        << QStringLiteral("mnuPopup_Cut") << 0 << 0 << QString() << QString();
    QTest::newRow("Copy the selection")
        << QStringLiteral("mnuPopup_Copy") << 7 << 3 << QStringLiteral("abc") << address;
    // Copy with no selection leaves the clipboard empty, and Delete empties the box while the
    // clipboard keeps "before".
    QTest::newRow("Copy with nothing selected empties the clipboard")
        << QStringLiteral("mnuPopup_Copy") << 0 << 0 << QString() << address;
    QTest::newRow("Delete leaves the clipboard")
        << QStringLiteral("mnuPopup_Delete") << 7 << 3 << QStringLiteral("before") << QString();
}

void TestUrlBoxes::clipboardCommands()
{
    QFETCH(QString, command);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    MainWindowFixture f;
    QVERIFY(f.activate());
    f.loadGroup("U06=http://abc.test/\r\n");
    QTest::mouseClick(f.box(6), Qt::LeftButton);
    // The clipboard holds "before", so each row shows whether the command replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The click may leave a selection, so it is cleared and only the row's own selection is set.
    f.box(6)->deselect();
    if (selectionLength > 0)
        f.box(6)->setSelection(selectionStart, selectionLength);

    // The command is looked up by the objectName given in the row.
    f.form.findChild<QAction *>(command)->trigger();

    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(f.box(6)->text(), text);
    QCOMPARE(f.key(QStringLiteral("U06")), text); // a blank reads back empty
    QVERIFY(f.fx.log().isEmpty());
}

void TestUrlBoxes::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("current");       // box number
    QTest::addColumn<QStringList>("texts"); // boxes 5 to 9 afterwards
    // Boxes 5 and 7 hold text. CR LF lines fill the empty boxes from the current one on, skipping
    // held boxes: six goes to box 6, eight to 8, nine to 9.
    QTest::newRow("three lines around the held boxes 5 and 7")
        << QStringLiteral("six\r\neight\r\nnine\r\n") << 5
        << QStringList{QStringLiteral("five"), QStringLiteral("six"), QStringLiteral("seven"),
                       QStringLiteral("eight"), QStringLiteral("nine")};
    // A single line without CR LF replaces the current box. A line ended by CR LF instead takes
    // the first empty box, and LF alone does not split, so the text goes whole into box 5.
    QTest::newRow("one line without CR LF replaces the current box")
        << QStringLiteral("new five") << 5
        << QStringList{QStringLiteral("new five"), QString(), QStringLiteral("seven"), QString(),
                       QString()};
    QTest::newRow("one line with CR LF goes to the first empty box")
        << QStringLiteral("six\r\n") << 5
        << QStringList{QStringLiteral("five"), QStringLiteral("six"), QStringLiteral("seven"),
                       QString(), QString()};
    QTest::newRow("lines ended by LF alone go whole into the current box")
        << QStringLiteral("a\nb\n") << 5
        << QStringList{QStringLiteral("a\nb\n"), QString(), QStringLiteral("seven"), QString(),
                       QString()};
}

void TestUrlBoxes::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(int, current);
    QFETCH(QStringList, texts);
    MainWindowFixture f;
    QVERIFY(f.activate());
    f.loadGroup("U05=five\r\nU07=seven\r\n");
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::mouseClick(f.box(current), Qt::LeftButton);
    QVERIFY(f.form.menus().mnuPopup_Paste->isEnabled());

    f.form.menus().mnuPopup_Paste->trigger();

    // Boxes 5 to 9 map to texts[0] to texts[4].
    for (int box = 5; box <= 9; ++box)
        QCOMPARE(f.box(box)->text(), texts[box - 5]);
    // U06 and U09 show that the pasted lines are stored as well.
    QCOMPARE(f.key(QStringLiteral("U06")), texts[1]);
    QCOMPARE(f.key(QStringLiteral("U09")), texts[4]);
    QVERIFY(f.fx.log().isEmpty());
}

QTEST_MAIN(TestUrlBoxes)
#include "tst_urlboxes.moc"
