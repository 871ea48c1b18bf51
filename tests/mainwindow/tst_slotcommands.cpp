// The per-URL commands of the popup menu: "Enabled", the custom delay input box and the
// five window styles, acting on the current URL slot of the current group.
#include "MainWindowFixture.h"

#include "launch/frmCustomPopup.h"
#include "launch/GroupList.h"
#include "mainwindow/DelayInputBox.h"
#include "mainwindow/SlotCommands.h"
#include "support/GuiTestSupport.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

namespace {

// Colours are worked out from the form's palette for the given state, so the check holds under any
// platform palette.
bool showsColours(const MainWindowFixture &f, int box, bool enabled)
{
    const QPalette p = f.box(box)->palette();
    return p.color(QPalette::Base) == GroupList::background(f.form.palette(), enabled) &&
           p.color(QPalette::Text) == GroupList::foreground(f.form.palette(), enabled);
}

// The order matches the style numbers stored in W##: 0 Maximized, 1 Minimized, 2 Custom Popup, 3
// Normal focus, 4 Hidden.
QList<QAction *> styleEntries(const frmMainMenus &m)
{
    return {m.mnuPopup_Style_Maximized, m.mnuPopup_Style_Minimized, m.mnuPopup_Style_CustomPopup,
            m.mnuPopup_Style_NormalFocus, m.mnuPopup_Style_Hidden};
}

} // namespace

class TestSlotCommands : public QObject
{
    Q_OBJECT

private slots:
    void enabledTwiceOnSlot7OfGroup2();
    void customDelay_data();
    void customDelay();
    void windowStyles_data();
    void windowStyles();
};

void TestSlotCommands::enabledTwiceOnSlot7OfGroup2()
{
    MainWindowFixture f;
    QVERIFY(f.activate());
    const QString group2 = QStringLiteral("_U2");
    // Group index 1 is stored in the "_U2" section. The address is written straight to that
    // section, and LoadURLs then fills the boxes from it.
    f.form.setCurrentGroup(1);
    modFileAPI::WriteINIFile(QStringLiteral("U07"), QStringLiteral("http://seven.test/"), group2);
    f.form.LoadURLs();
    QTest::mouseClick(f.box(7), Qt::LeftButton);
    QAction *enabled = f.form.menus().mnuPopup_Options_Enabled;
    QVERIFY(enabled->isChecked());
    QVERIFY(showsColours(f, 7, true));

    enabled->trigger();
    QVERIFY(!enabled->isChecked());
    QVERIFY(showsColours(f, 7, false));
    // The toggle writes E07 only in the current group's section; group 1's E07 still reads True.
    QCOMPARE(f.key(QStringLiteral("E07"), group2), QStringLiteral("False"));
    QCOMPARE(f.key(QStringLiteral("E07"), QStringLiteral("_U1")), QStringLiteral("True"));

    enabled->trigger();
    QVERIFY(enabled->isChecked());
    QVERIFY(showsColours(f, 7, true));
    QCOMPARE(f.key(QStringLiteral("E07"), group2), QStringLiteral("True"));
    QVERIFY(f.fx.log().isEmpty());
}

void TestSlotCommands::customDelay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("okEnabled"); // "OK" can be pressed for this text
    QTest::addColumn<bool>("pressOk");   // else "Cancel"
    QTest::addColumn<QString>("stored"); // D12 afterwards
    QTest::newRow("45") << QStringLiteral("45") << true << true << QStringLiteral("45");
    QTest::newRow("blanks around") << QStringLiteral(" 7 ") << true << true << QStringLiteral("7");
    // An emptied field still leaves OK enabled, but pressing it keeps the stored 30.
    QTest::newRow("emptied field changes nothing")
        << QString() << true << true << QStringLiteral("30");
    // Refused text disables OK, so these rows press Cancel and D12 keeps 30.
    QTest::newRow("no number is refused")
        << QStringLiteral("soon") << false << false << QStringLiteral("30");
    QTest::newRow("too large is refused")
        << QStringLiteral("40000") << false << false << QStringLiteral("30");
    QTest::newRow("Cancel changes nothing")
        << QStringLiteral("45") << true << false << QStringLiteral("30");
}

void TestSlotCommands::customDelay()
{
    QFETCH(QString, typed);
    QFETCH(bool, okEnabled);
    QFETCH(bool, pressOk);
    QFETCH(QString, stored);
    MainWindowFixture f;
    QVERIFY(f.activate());
    const frmMainMenus &m = f.form.menus();
    f.loadGroup("U12=http://twelve.test/\r\n");
    QTest::mouseClick(f.box(12), Qt::LeftButton);
    // A slot without a D entry shows a delay of 30.
    QCOMPARE(f.form.Label3()->text(), QStringLiteral("Delay = 30"));

    bool seen = false;
    // The handler runs on the modal delay box as it appears; seen proves afterwards that it ran.
    onNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<DelayInputBox *>(modal);
        QVERIFY(box);
        seen = true;
        // If a failed check returns early from the handler, the guard rejects the still-visible
        // box so the modal loop ends and the test does not hang.
        const auto closeAnyway = qScopeGuard([box] {
            if (box->isVisible())
                box->reject();
        });
        QCOMPARE(box->windowTitle(), QStringLiteral("Window Delay"));
        QCOMPARE(box->prompt()->text(), QStringLiteral("How many seconds to delay?"));
        QCOMPARE(box->answerBox()->text(), QStringLiteral("30"));
        QCOMPARE(box->pos(), f.form.pos());
        box->answerBox()->clear();
        QTest::keyClicks(box->answerBox(), typed);
        QCOMPARE(box->okButton()->isEnabled(), okEnabled);
        QTest::mouseClick(pressOk ? box->okButton() : box->cancelButton(), Qt::LeftButton);
    });
    m.mnuPopup_Options_CustomDelay->trigger();

    QVERIFY(seen);
    QCOMPARE(f.key(QStringLiteral("D12")), stored);
    QCOMPARE(f.form.Label3()->text(), QStringLiteral("Delay = ") + stored);
    // The menu shows the new delay from the next preparation on.
    QTest::mouseClick(f.box(12), Qt::RightButton, Qt::NoModifier, QPoint(20, 8));
    QTRY_VERIFY(m.mnuPopup->isVisible());
    QCOMPARE(m.mnuPopup_Options_CustomDelay->text(),
             QStringLiteral("Delay for %1 seconds.").arg(stored));
    // Hiding the menu keeps it from staying open past this test.
    m.mnuPopup->hide();
    QVERIFY(f.fx.log().isEmpty());
}

void TestSlotCommands::windowStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("times"); // the entry chosen once or twice in a row
    QTest::newRow("Maximized") << 0 << 1;
    QTest::newRow("Minimized") << 1 << 1;
    QTest::newRow("Custom Popup") << 2 << 1;
    QTest::newRow("Open Using Single Instance") << 3 << 1;
    QTest::newRow("Hidden") << 4 << 1;
    QTest::newRow("Minimized chosen again stays checked") << 1 << 2;
}

void TestSlotCommands::windowStyles()
{
    QFETCH(int, style);
    QFETCH(int, times);
    MainWindowFixture f;
    QVERIFY(f.activate());
    const frmMainMenus &m = f.form.menus();
    f.loadGroup("U04=http://four.test/\r\n");
    QTest::mouseClick(f.box(4), Qt::LeftButton);
    // A new slot starts with style 3, Normal focus.
    QCOMPARE(f.form.CheckedWindowStyle(), 3);
    const QString label2 = f.form.Label2()->text();

    // Choosing the same entry twice must not uncheck it (see the "Minimized chosen again" row).
    for (int i = 0; i < times; ++i)
        styleEntries(m)[style]->trigger();

    // The W entry stores the chosen style's number.
    QCOMPARE(f.key(QStringLiteral("W04")), QString::number(style));
    for (int other = 0; other < 5; ++other)
        QCOMPARE(styleEntries(m)[other]->isChecked(), other == style);
    QCOMPARE(f.form.CheckedWindowStyle(), style);
    QCOMPARE(f.form.Label2()->text(), label2); // shown at the next focus
    frmCustomPopup *dialog = f.form.slotCommands().customPopup();
    // Only Custom Popup opens the dialog. Its Tag "3" is the zero-based index of box 4.
    QCOMPARE(dialog != nullptr, style == 2);
    if (dialog) {
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->Tag(), QStringLiteral("3"));
        QCOMPARE(dialog->Label1()->text(), QStringLiteral("http://four.test/"));
    }
    QVERIFY(f.fx.log().isEmpty());
}

QTEST_MAIN(TestSlotCommands)
#include "tst_slotcommands.moc"
