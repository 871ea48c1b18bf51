// The options dialog at work in the started program: opening, the list clicks and their
// effects, the slider, the delay, the group names, and saving by "EXIT" or the close box.
#include "options/StartedProgram.h"

#include "platform/SystemLocations.h"
#include "settings/FileApi.h"
#include "settings/SettingsKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

using namespace Qt::StringLiterals;
using modFileAPI::ReadINIFile;
using modFileAPI::WriteINIFile;

namespace {

// Each result is "key=value", so a single comparison shows which key differs and what it holds.
QStringList keyValues(const QStringList &keys)
{
    QStringList values;
    for (const QString &key : keys)
        values << key + u'=' + ReadINIFile(key);
    return values;
}

} // namespace

class TestOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void newSettingsShowTheDefaults();
    void openingRefreshesFromTheSettings();
    void helpTexts_data();
    void helpTexts();
    void sliderClickAppliesItsPreset();
    void delayIsAppliedToAllUrls();
    void startWithTheSystemWritesAndRemovesTheAutostartEntry();
    void popupMenuShowsAtOnce();
    void uncheckingSystrayRemovesTheIconAndTheHideEntry();
    void checkingHideWithSystrayOffChecksBoth();
    void disableGroups();
    void renamedGroupAfterExit();
    void closingSavesLikeExit_data();
    void closingSavesLikeExit();
};

// Ctrl+O opens the dialog. The main window hides while the dialog is open, and the dialog takes
// the main window's frame position. Loading new default settings raises no error prompt and writes
// no log.
void TestOptionsDialog::newSettingsShowTheDefaults()
{
    StartedProgram p;
    QVERIFY(p.loaded);
    QVERIFY(QTest::qWaitForWindowActive(&p.form));
    QTest::keyClick(&p.form, Qt::Key_O, Qt::ControlModifier);
    frmOptions &o = p.dialog();
    QTRY_VERIFY(o.isVisible());
    QVERIFY(!p.form.isVisible());
    QCOMPARE(o.pos(), p.form.framePosition());

    // One flag per entry, in the order of OptionSettings::entries(): only the last two are checked
    // by default.
    const QList<bool> expected = {false, false, false, false, false, false, true, true};
    QList<bool> checked;
    QStringList texts;
    for (const auto &e : OptionSettings::entries()) {
        checked << o.isChecked(e.list, e.index);
        texts << p.item(e.list, e.index)->text();
    }
    QCOMPARE(checked, expected);
    QCOMPARE(texts.first(), u"Launch URL's on startup."_s);
    QCOMPARE(o.Slider1()->value(), 1);
    QCOMPARE(o.Label3()->text(), u"Dialup 28.8k / 64k"_s);
    QCOMPARE(o.Text2()->text(), u"30"_s);
    // Group names default to "Group 1", "Group 2" and so on, numbered from 1.
    for (int g = 0; g < frmOptions::GroupCount; ++g)
        QCOMPARE(o.Text1(g)->text(), u"Group %1"_s.arg(g + 1));
    QVERIFY(!o.Check1()->isChecked());
    QVERIFY(p.form.systray().IconShown());
    QVERIFY(!*p.errorPrompt);
    QCOMPARE(p.fx.log(), QString());
}

// Each opening reads the settings again, so values written after start-up appear. Ot0 stored as
// "1" still counts as checked.
void TestOptionsDialog::openingRefreshesFromTheSettings()
{
    StartedProgram p;
    frmOptions &o = p.dialog();
    WriteINIFile(u"St0"_s, u"True"_s);
    WriteINIFile(u"Ot2"_s, u"False"_s);
    WriteINIFile(u"Ot0"_s, u"1"_s);
    WriteINIFile(u"Sl1"_s, u"4"_s);
    WriteINIFile(u"D"_s, u"12"_s);
    // "Start with Windows." shows what the desktop has, not a stored word.
    WriteINIFile(u"St2"_s, u"False"_s);
    // The autostart entry exists, so "Start with Windows." shows checked although St2 says
    // "False".
    SystemLocations::setAutostart(u"/opt/velmora/velmora"_s);

    p.openOptions();
    QVERIFY(o.isChecked(frmOptions::StartupOptions, frmOptions::LaunchOnStartup));
    QVERIFY(o.isChecked(frmOptions::StartupOptions, frmOptions::StartWithSystem));
    QVERIFY(o.isChecked(frmOptions::OtherSettings, frmOptions::DisableMouseTracking));
    QVERIFY(!o.isChecked(frmOptions::OtherSettings, frmOptions::SystraySupport));
    // Only the check marks change: the icon stays until the dialog is left.
    QVERIFY(p.form.systray().IconShown());
    QCOMPARE(o.Slider1()->value(), 4);
    QCOMPARE(o.Text2()->text(), u"12"_s);
    // "12" is a number, so the delay is kept even though slider position 4 has a different preset
    // delay.
    QCOMPARE(ReadINIFile(u"D"_s), u"12"_s);
}

// A row named after a settings key clicks that entry's text. The other rows hover over or click a
// control. Every trigger only changes the help text.
void TestOptionsDialog::helpTexts_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("help");
    QTest::newRow("St0") << "St0"
                         << "This will cause all enabled URL's to be launched when the "
                            "program is started.";
    QTest::newRow("St1") << "St1"
                         << "This will cause this program to start minimized to the System Tray.";
    QTest::newRow("St2") << "St2"
                         << "This will enable this program to start when windows starts.";
    QTest::newRow("Sh0") << "Sh0"
                         << "Close after all URL's are launched.  A small window appears "
                            "allowing you to cancel the timer.";
    QTest::newRow("Ot0") << "Ot0"
                         << "This will disable hot tracking effects of mouse movements.";
    QTest::newRow("Ot1") << "Ot1"
                         << "This will make the popup menu appear visible at the top, "
                            "helpful if you do not have a mouse.";
    QTest::newRow("Ot2") << "Ot2"
                         << "This will show an Icon in the System Tray, enabling you to "
                            "load a URL with one click.";
    QTest::newRow("Ot3") << "Ot3"
                         << "Allow the program to run in the System Tray.";
    QTest::newRow("over the slider")
        << "slider move"
        << "This is a fast method to estimate the time to wait between windows.";
    QTest::newRow("over the delay box") << "delay move"
                                        << "You can change this to your own number.";
    QTest::newRow("into the delay box")
        << "delay click"
        << "The default time must be saved to all URLs for this to be effective.";
    QTest::newRow("over Apply")
        << "apply move"
        << "The default time must be saved to all URLs for this to be effective.";
}

void TestOptionsDialog::helpTexts()
{
    QFETCH(QString, trigger);
    QFETCH(QString, help);
    StartedProgram p;
    p.openOptions();
    frmOptions &o = p.dialog();
    QVERIFY(QTest::qWaitForWindowExposed(&o));
    // Resetting the label makes the later wait see the trigger's text, not text left over from
    // opening.
    o.Label2()->setText(u"Help Area:"_s);
    // A snapshot of the settings file, to show that showing help writes nothing.
    const QString settingsBefore = QString::fromLatin1(p.fx.read(u"VMRA.ini"_s));

    if (trigger == u"slider move") {
        QTest::mouseMove(o.Slider1(), o.Slider1()->rect().center());
    } else if (trigger == u"delay move") {
        QTest::mouseMove(o.Text2(), o.Text2()->rect().center());
    } else if (trigger == u"delay click") {
        QTest::mouseClick(o.Text2(), Qt::LeftButton);
    } else if (trigger == u"apply move") {
        QTest::mouseMove(o.Command3(), o.Command3()->rect().center());
    } else {
        // A click on the entry's text: help only, the check mark stays.
        const auto e =
            std::find_if(OptionSettings::entries().begin(), OptionSettings::entries().end(),
                         [&](const auto &x) { return x.key == trigger; });
        // The rows use only keys that exist in entries(), so the search always finds an entry.
        QListWidget *list = o.List1(e->list);
        QListWidgetItem *item = list->item(e->index);
        const Qt::CheckState before = item->checkState();
        // The point is moved 20 pixels right of the item's center so that it falls on the text and
        // not on the check box.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center() + QPoint(20, 0));
        QCOMPARE(item->checkState(), before);
    }
    QTRY_COMPARE(o.Label2()->text(), help);
    // The file must be unchanged byte for byte.
    QCOMPARE(QString::fromLatin1(p.fx.read(u"VMRA.ini"_s)), settingsBefore);
}

void TestOptionsDialog::sliderClickAppliesItsPreset()
{
    StartedProgram p;
    p.openOptions();
    frmOptions &o = p.dialog();
    QVERIFY(QTest::qWaitForWindowExposed(&o));
    QSlider *slider = o.Slider1();
    QCOMPARE(slider->value(), 1);
    // Each click on the groove beside the handle moves it one position towards the click.
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.subControls = QStyle::SC_All;
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = opt.sliderValue = slider->value();
    opt.singleStep = slider->singleStep();
    opt.pageStep = slider->pageStep();
    opt.tickPosition = slider->tickPosition();
    opt.tickInterval = slider->tickInterval();
    const QRect groove =
        slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider);
    // One pixel inside the right end of the groove, always to the right of the handle, which
    // starts at position 1.
    const QPoint rightEnd(groove.right() - 1, groove.center().y());
    QTest::mouseClick(slider, Qt::LeftButton, {}, rightEnd);
    QTRY_COMPARE(slider->value(), 2);
    QTest::mouseClick(slider, Qt::LeftButton, {}, rightEnd);
    QTRY_COMPARE(slider->value(), 3);

    // Position 3 applies its whole preset. The caption and help change, and the delay 10 is
    // written to D at once, together with Sl1.
    QCOMPARE(o.Label3()->text(), u"Cable / DSL"_s);
    QCOMPARE(o.Text2()->text(), u"10"_s);
    QCOMPARE(ReadINIFile(u"D"_s), u"10"_s);
    QCOMPARE(ReadINIFile(u"Sl1"_s), u"3"_s);
    QCOMPARE(o.Label2()->text(), u"Average delay time for cable or xDSL service."_s);
}

// selectAll() makes the typed "10" replace the default "30". The delay reaches the slots only
// through Command3. Command3 then writes "10" to the D key of every slot in every group, and the
// dialog stays open.
void TestOptionsDialog::delayIsAppliedToAllUrls()
{
    StartedProgram p;
    p.openOptions();
    frmOptions &o = p.dialog();
    o.Text2()->selectAll();
    QTest::keyClicks(o.Text2(), u"10"_s);
    QCOMPARE(ReadINIFile(u"D"_s), u"10"_s);
    // Nothing reaches the slots before the button.
    QCOMPARE(ReadINIFile(u"D01"_s, u"_U1"_s), u"30"_s);

    QTest::mouseClick(o.Command3(), Qt::LeftButton);
    for (int g = 0; g < SettingsKeys::GroupCount; ++g) {
        for (int i = 0; i < SettingsKeys::SlotCount; ++i)
            QCOMPARE(ReadINIFile(SettingsKeys::slotKey(u'D', i), SettingsKeys::groupSuffix(g)),
                     u"10"_s);
    }
    QVERIFY(o.isVisible());
    QCOMPARE(p.fx.log(), QString());
}

// Checking the entry writes an autostart entry that runs this test program's own path, and stores
// "True" under St2. Unchecking it deletes the entry and stores "False".
void TestOptionsDialog::startWithTheSystemWritesAndRemovesTheAutostartEntry()
{
    StartedProgram p;
    p.openOptions();
    QVERIFY(!QFile::exists(SystemLocations::autostartEntryPath()));

    p.toggle(frmOptions::StartupOptions, frmOptions::StartWithSystem);
    QVERIFY(p.dialog().isChecked(frmOptions::StartupOptions, frmOptions::StartWithSystem));
    QCOMPARE(SystemLocations::autostartCommand(), QCoreApplication::applicationFilePath());
    QCOMPARE(ReadINIFile(u"St2"_s), u"True"_s);
    QCOMPARE(p.dialog().Label2()->text(),
             u"This will enable this program to start when windows starts."_s);

    p.toggle(frmOptions::StartupOptions, frmOptions::StartWithSystem);
    QVERIFY(!QFile::exists(SystemLocations::autostartEntryPath()));
    QCOMPARE(ReadINIFile(u"St2"_s), u"False"_s);
    QCOMPARE(p.fx.log(), QString());
}

// The Popup menu appears and disappears with each toggle, while the dialog is still open.
void TestOptionsDialog::popupMenuShowsAtOnce()
{
    StartedProgram p;
    p.openOptions();
    QAction *popup = p.form.menus().mnuPopup->menuAction();
    QVERIFY(!popup->isVisible());
    p.toggle(frmOptions::OtherSettings, frmOptions::PopupMenuForNoMouse);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->text(), u"&Popup"_s);
    p.toggle(frmOptions::OtherSettings, frmOptions::PopupMenuForNoMouse);
    QVERIFY(!popup->isVisible());
    // The key waits for "EXIT".
    QCOMPARE(ReadINIFile(u"Ot1"_s), u"False"_s);
}

// Unchecking systray support removes the icon at once and emits iconRemoved exactly once. It also
// unchecks the hide-to-systray entry.
void TestOptionsDialog::uncheckingSystrayRemovesTheIconAndTheHideEntry()
{
    StartedProgram p;
    p.openOptions();
    QSignalSpy removed(&p.form.systray(), &modSystray::iconRemoved);
    QVERIFY(p.form.systray().IconShown());
    p.toggle(frmOptions::OtherSettings, frmOptions::SystraySupport);
    QVERIFY(!p.form.systray().IconShown());
    QCOMPARE(removed.size(), 1);
    QVERIFY(!p.dialog().isChecked(frmOptions::OtherSettings, frmOptions::HideToSystray));
    QVERIFY(!p.dialog().isChecked(frmOptions::OtherSettings, frmOptions::SystraySupport));
}

// Checking hide-to-systray while support is off checks support too and shows the icon again.
void TestOptionsDialog::checkingHideWithSystrayOffChecksBoth()
{
    StartedProgram p;
    p.openOptions();
    p.toggle(frmOptions::OtherSettings, frmOptions::SystraySupport); // off, hide off with it
    QVERIFY(!p.form.systray().IconShown());

    p.toggle(frmOptions::OtherSettings, frmOptions::HideToSystray);
    QVERIFY(p.dialog().isChecked(frmOptions::OtherSettings, frmOptions::HideToSystray));
    QVERIFY(p.dialog().isChecked(frmOptions::OtherSettings, frmOptions::SystraySupport));
    QVERIFY(p.form.systray().IconShown());
    QCOMPARE(p.dialog().Label2()->text(), u"Allow the program to run in the System Tray."_s);
}

// Checking the box hides the main window's group combo, disables every group name box and stores
// "1" under GU. Unchecking reverses this, stores "0", and returns to group 0.
void TestOptionsDialog::disableGroups()
{
    StartedProgram p;
    p.openOptions();
    frmOptions &o = p.dialog();
    // On the box itself: the rest of the line is no part of it.
    const QPoint onTheBox(8, o.Check1()->height() / 2);
    QTest::mouseClick(o.Check1(), Qt::LeftButton, {}, onTheBox);
    QVERIFY(o.Check1()->isChecked());
    QVERIFY(p.form.Combo1()->isHidden());
    for (int g = 0; g < frmOptions::GroupCount; ++g)
        QVERIFY(!o.Text1(g)->isEnabled());
    QCOMPARE(ReadINIFile(u"GU"_s), u"1"_s);

    QTest::mouseClick(o.Check1(), Qt::LeftButton, {}, onTheBox);
    QVERIFY(!p.form.Combo1()->isHidden());
    QVERIFY(o.Text1(4)->isEnabled());
    QCOMPARE(ReadINIFile(u"GU"_s), u"0"_s);
    QCOMPARE(p.form.currentGroup(), 0);
}

// EXIT applies the new name to Gn1, to combo item 1 and to the tray menu entry. It keeps group 2
// selected and stores it under Gi. It does not reload the slots: the typed "a.example" stays,
// although the file now holds another address.
void TestOptionsDialog::renamedGroupAfterExit()
{
    StartedProgram p;
    p.form.Combo1()->setCurrentIndex(2);
    QCOMPARE(p.form.currentGroup(), 2);
    p.form.txtURL0(0)->setText(u"a.example"_s);
    p.openOptions();
    // Changed behind the program's back: a reload would show it.
    WriteINIFile(u"U01"_s, u"b.example"_s, u"_U3"_s);

    frmOptions &o = p.dialog();
    o.Text1(1)->selectAll();
    QTest::keyClicks(o.Text1(1), u"Work"_s);
    QTest::mouseClick(o.Command1(), Qt::LeftButton);

    QCOMPARE(ReadINIFile(u"Gn1"_s), u"Work"_s);
    QCOMPARE(p.form.Combo1()->itemText(1), u"Work"_s);
    // Renaming replaces the item, so the combo still has five entries.
    QCOMPARE(p.form.Combo1()->count(), 5);
    QCOMPARE(p.form.Combo1()->currentIndex(), 2);
    QCOMPARE(p.form.menus().mnuSysTrayGroup[1]->text(), u"Work"_s);
    QVERIFY(p.form.menus().mnuSysTrayGroup[2]->isChecked());
    QCOMPARE(p.form.currentGroup(), 2);
    QCOMPARE(ReadINIFile(u"Gi"_s), u"2"_s);
    QCOMPARE(p.form.txtURL0(0)->text(), u"a.example"_s);
    QVERIFY(!o.isVisible());
    QVERIFY(p.form.isVisible());
}

// All three ways of leaving the dialog must save the same values.
void TestOptionsDialog::closingSavesLikeExit_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("EXIT") << "EXIT";
    QTest::newRow("close box") << "close box";
    QTest::newRow("Escape") << "Escape";
}

void TestOptionsDialog::closingSavesLikeExit()
{
    QFETCH(QString, how);
    StartedProgram p;
    p.openOptions();
    frmOptions &o = p.dialog();
    QVERIFY(QTest::qWaitForWindowExposed(&o));
    // Every entry the other way round from its default (turning systray support off turns
    // hiding to the tray off with it).
    for (const auto &e : OptionSettings::entries()) {
        if (e.key != u"Ot3")
            p.toggle(e.list, e.index);
    }
    // Turning support off has unchecked hiding, the toggle has written the autostart entry, the
    // Popup menu shows and the icon is gone.
    QVERIFY(!o.isChecked(frmOptions::OtherSettings, frmOptions::HideToSystray));
    QVERIFY(QFile::exists(SystemLocations::autostartEntryPath()));
    QVERIFY(p.form.menus().mnuPopup->menuAction()->isVisible());
    QVERIFY(!p.form.systray().IconShown());

    // Restore Defaults changes only the check marks. Ot2 in the file and the autostart entry stay
    // as they were until the dialog is left.
    QTest::mouseClick(o.Command2(), Qt::LeftButton); // "Restore Defaults": marks only
    QCOMPARE(ReadINIFile(u"Ot2"_s), u"True"_s);
    QVERIFY(QFile::exists(SystemLocations::autostartEntryPath()));
    // An empty name is saved as it is: "Gn0=" below and an empty combo item, with no default put
    // in its place.
    o.Text1(0)->setText(QString());

    if (how == u"EXIT")
        QTest::mouseClick(o.Command1(), Qt::LeftButton);
    else if (how == u"close box")
        QVERIFY(!o.close());
    else
        QTest::keyClick(&o, Qt::Key_Escape);

    // Leaving stores the restored marks. St2 is "False" because the autostart entry is removed at
    // the same time.
    QCOMPARE(
        keyValues({u"St0"_s, u"St1"_s, u"Sh0"_s, u"Ot0"_s, u"Ot1"_s, u"Ot2"_s, u"Ot3"_s, u"St2"_s,
                   u"Gn0"_s, u"Gn1"_s}),
        (QStringList{u"St0=False"_s, u"St1=False"_s, u"Sh0=False"_s, u"Ot0=False"_s, u"Ot1=False"_s,
                     u"Ot2=True"_s, u"Ot3=True"_s, u"St2=False"_s, u"Gn0="_s, u"Gn1=Group 2"_s}));
    // What the marks stand for follows them now.
    QVERIFY(p.form.systray().IconShown());
    // The Popup menu is hidden again and the autostart entry is gone.
    QVERIFY(!p.form.menus().mnuPopup->menuAction()->isVisible());
    QVERIFY(!QFile::exists(SystemLocations::autostartEntryPath()));
    QCOMPARE(p.form.Combo1()->itemText(0), QString());

    QVERIFY(!o.isVisible());
    QVERIFY(p.form.isVisible());
    // options() still returns this same dialog, so leaving hides it and does not destroy it.
    QCOMPARE(p.form.options(), &o);
    QCOMPARE(p.fx.log(), QString());
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
