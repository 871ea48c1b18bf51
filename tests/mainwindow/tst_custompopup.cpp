// "Create a Custom Popup": loading a slot's specification, saving it, and the slot it is
// bound to while the main window goes on tracking the mouse.
#include "MainWindowFixture.h"

#include "launch/frmCustomPopup.h"
#include "mainwindow/SlotCommands.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// Opens the dialog the way the user does: box n gets the focus, then "&Custom Popup".
frmCustomPopup *openFor(MainWindowFixture &f, int box)
{
    // Clicking the box first makes it the current slot, so the Custom Popup entry that follows
    // acts on box n and not on whichever slot was current before.
    QTest::mouseClick(f.box(box), Qt::LeftButton);
    f.form.menus().mnuPopup_Style_CustomPopup->trigger();
    // The slot commands hold the open dialog, and a null pointer here means the entry opened none;
    // every caller checks for that with QVERIFY before using it.
    return f.form.slotCommands().customPopup();
}

// Builds one character per item, '1' for checked and anything else as '0'; for example, "101110"
// means the items at indexes 1 and 5 are unchecked.
QString checks(const frmCustomPopup *dialog)
{
    QString text;
    for (int i = 0; i < frmCustomPopup::ItemCount; ++i)
        text += dialog->List1()->item(i)->checkState() == Qt::Checked ? QLatin1Char('1')
                                                                      : QLatin1Char('0');
    return text;
}

// Collects the box texts in index order, which is width, height, top, left. The data rows compare
// against exactly four strings.
QStringList numbers(const frmCustomPopup *dialog)
{
    QStringList texts;
    for (int i = 0; i < frmCustomPopup::NumberCount; ++i)
        texts << dialog->Text1(i)->text();
    return texts;
}

} // namespace

class TestCustomPopup : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void save_data();
    void save();
    void staysWithItsSlotWhileTheMouseTracks();
    void closingWritesNothing();
    void askedAgainForAnotherSlotLoadsThatSlot();
};

void TestCustomPopup::load_data()
{
    QTest::addColumn<QByteArray>("key"); // the C01 line, "C01" alone for none
    QTest::addColumn<QString>("items");
    QTest::addColumn<QStringList>("numbers");
    // The key line goes after the U01 line, so slot index 0 gets both an address and a
    // specification.
    QTest::newRow("new file") << QByteArray("C01=1:1:1:1:1:1:640:420:0:0")
                              << QStringLiteral("111111")
                              << QStringList{QStringLiteral("640"), QStringLiteral("420"),
                                             QStringLiteral("0"), QStringLiteral("0")};
    QTest::newRow("two items off, other numbers")
        << QByteArray("C01=1:0:1:1:1:0:800:600:15:25") << QStringLiteral("101110")
        << QStringList{QStringLiteral("800"), QStringLiteral("600"), QStringLiteral("15"),
                       QStringLiteral("25")};
    // "C01" without '=' stands for a missing entry. The dialog then reads "0", and a single field
    // fills only the last box, so every item stays unchecked and the other three boxes stay empty.
    QTest::newRow("absent key: only left gets 0")
        << QByteArray("C01") << QStringLiteral("000000")
        << QStringList{QString(), QString(), QString(), QStringLiteral("0")};
}

void TestCustomPopup::load()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, items);
    QFETCH(QStringList, numbers);
    MainWindowFixture f;
    QVERIFY(f.activate());
    // Group text uses CR LF line ends; the key row is placed between the address line and a
    // closing CR LF.
    f.loadGroup("U01=http://one.test/\r\n" + key + "\r\n");

    QPointer<frmCustomPopup> dialog = openFor(f, 1);

    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Create a Custom Popup"));
    // Tag holds the zero-based slot index as text, so box 1 gives "0".
    QCOMPARE(dialog->Tag(), QStringLiteral("0"));
    QCOMPARE(dialog->Label1()->text(), QStringLiteral("http://one.test/"));
    QCOMPARE(checks(dialog), items);
    QCOMPARE(::numbers(dialog), numbers);
    QCOMPARE(dialog->List1()->item(1)->text(), QStringLiteral("Menu Bar"));
    QVERIFY(dialog->Command1()->isDefault());
    // The test waits for the dialog to become active before comparing positions; the dialog is
    // expected to sit exactly at the main form's position.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(dialog->pos(), f.form.pos());
    QVERIFY(f.fx.log().isEmpty());
}

void TestCustomPopup::save_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QList<int>>("uncheck");  // item indexes
    QTest::addColumn<QStringList>("numbers"); // typed into the boxes; "-" leaves a box
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("saved");
    const QString keep = QStringLiteral("-");
    QTest::newRow("Menu Bar and Toolbar off, 800 by 600")
        << 1 << QList<int>{1, 5}
        << QStringList{QStringLiteral("800"), QStringLiteral("600"), keep, keep}
        << QStringLiteral("C01") << QStringLiteral("1:0:1:1:1:0:800:600:0:0");
    QTest::newRow("emptied width gives 0")
        << 1 << QList<int>{} << QStringList{QString(), keep, keep, keep} << QStringLiteral("C01")
        << QStringLiteral("1:1:1:1:1:1:0:420:0:0");
    // 40000 and -32769 lie outside the signed 16-bit range and are saved as 0, 32767 is kept, and
    // "abc" holds no number and also gives 0.
    QTest::newRow("numbers out of range give 0")
        << 4 << QList<int>{}
        << QStringList{QStringLiteral("40000"), QStringLiteral("-32769"), QStringLiteral("32767"),
                       QStringLiteral("abc")}
        << QStringLiteral("C04") << QStringLiteral("1:1:1:1:1:1:0:0:32767:0");
    // Box 13 is slot index 12, and its key is C13. Unchecking item 0 makes the saved text start
    // with "0".
    QTest::newRow("slot index 12 is C13")
        << 13 << QList<int>{0} << QStringList{keep, keep, QStringLiteral("5"), QStringLiteral("6")}
        << QStringLiteral("C13") << QStringLiteral("0:1:1:1:1:1:640:420:5:6");
}

void TestCustomPopup::save()
{
    QFETCH(int, box);
    QFETCH(QList<int>, uncheck);
    QFETCH(QStringList, numbers);
    QFETCH(QString, key);
    QFETCH(QString, saved);
    MainWindowFixture f;
    QVERIFY(f.activate());
    // Zero-pads the box number to two digits, so box 4 gives "U04" and box 13 gives "U13".
    f.loadGroup("U" + QByteArray::number(box).rightJustified(2, '0') + "=http://a.test/\r\n");
    QPointer<frmCustomPopup> dialog = openFor(f, box);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    for (int item : uncheck)
        dialog->List1()->item(item)->setCheckState(Qt::Unchecked);
    // Boxes marked "-" keep the value loaded from the new-file default; the others are cleared and
    // retyped with real key clicks.
    for (int i = 0; i < frmCustomPopup::NumberCount; ++i) {
        if (numbers[i] == QLatin1String("-"))
            continue;
        dialog->Text1(i)->clear();
        QTest::keyClicks(dialog->Text1(i), numbers[i]);
    }
    // Command1 is the dialog's default button (see load). Clicking it saves the specification and
    // unloads the dialog.
    QTest::mouseClick(dialog->Command1(), Qt::LeftButton);

    // The QPointer becomes null only once the dialog object is deleted, so QTRY polls until the
    // unload has really happened.
    QTRY_VERIFY(!dialog); // unloaded
    QCOMPARE(f.key(key), saved);
    // W## reading "2" shows that the slot's window style is Custom Popup after the save.
    QCOMPARE(f.key(QStringLiteral("W%1").arg(box, 2, 10, QLatin1Char('0'))), QStringLiteral("2"));
    QVERIFY(f.fx.log().isEmpty());
}

void TestCustomPopup::staysWithItsSlotWhileTheMouseTracks()
{
    MainWindowFixture f;
    QVERIFY(f.activate());
    f.loadGroup("U02=http://two.test/\r\nU05=http://five.test/\r\nU13=http://13.test/\r\n");
    QPointer<frmCustomPopup> dialog = openFor(f, 13);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    // Moving over boxes 2 and 5 makes the main window track the mouse. dialogSlot then reports 4
    // (box 5), yet the open dialog must still save to C13.
    QTest::mouseMove(f.box(2), QPoint(30, 5));
    QTest::mouseMove(f.box(5), QPoint(30, 5));
    QCOMPARE(f.form.dialogSlot(), 4);
    dialog->Text1(0)->setText(QStringLiteral("333"));
    QTest::mouseClick(dialog->Command1(), Qt::LeftButton);

    QTRY_VERIFY(!dialog);
    QCOMPARE(f.key(QStringLiteral("C13")), QStringLiteral("1:1:1:1:1:1:333:420:0:0"));
    // C05 and C02 still read the new-file default, so the save wrote no slot that the mouse passed
    // over.
    QCOMPARE(f.key(QStringLiteral("C05")), QStringLiteral("1:1:1:1:1:1:640:420:0:0"));
    QCOMPARE(f.key(QStringLiteral("C02")), QStringLiteral("1:1:1:1:1:1:640:420:0:0"));
}

void TestCustomPopup::closingWritesNothing()
{
    MainWindowFixture f;
    QVERIFY(f.activate());
    f.loadGroup("U03=http://three.test/\r\n");
    QPointer<frmCustomPopup> dialog = openFor(f, 3);
    QVERIFY(dialog);
    dialog->Text1(0)->setText(QStringLiteral("999"));

    // Closing is not the default button, so the typed 999 is discarded. W03 still reads 2 because
    // choosing the entry had already set the style.
    dialog->close();

    QTRY_VERIFY(!dialog);
    QCOMPARE(f.key(QStringLiteral("C03")), QStringLiteral("1:1:1:1:1:1:640:420:0:0"));
    QCOMPARE(f.key(QStringLiteral("W03")), QStringLiteral("2"));
}

void TestCustomPopup::askedAgainForAnotherSlotLoadsThatSlot()
{
    MainWindowFixture f;
    QVERIFY(f.activate());
    f.loadGroup("U03=http://three.test/\r\nU08=http://eight.test/\r\nC08=0:0:0:0:0:0:1:2:3:4\r\n");
    QPointer<frmCustomPopup> first = openFor(f, 3);
    QVERIFY(first);
    // Gives focus back to the main form so the next click on box 8 goes to the form and not to the
    // open dialog.
    f.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.form));

    // Asking for another slot while a dialog is open deletes the first dialog. The second one
    // loads slot index 7 with C08's unchecked items and its boxes 1 to 4.
    QPointer<frmCustomPopup> second = openFor(f, 8);

    QTRY_VERIFY(!first);
    QVERIFY(second);
    QCOMPARE(second->Tag(), QStringLiteral("7"));
    QCOMPARE(second->Label1()->text(), QStringLiteral("http://eight.test/"));
    QCOMPARE(checks(second), QStringLiteral("000000"));
    QCOMPARE(::numbers(second), (QStringList{QStringLiteral("1"), QStringLiteral("2"),
                                             QStringLiteral("3"), QStringLiteral("4")}));
}

QTEST_MAIN(TestCustomPopup)
#include "tst_custompopup.moc"
