// What the options' clicks do and what they store, without a window.
#include "options/OptionSettings.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/SettingsKeys.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace OptionSettings;
using namespace Qt::StringLiterals;
using modFileAPI::ReadINIFile;

namespace {

// Check marks from the keys of the checked entries, e.g. "Ot2 Ot3".
CheckMarks marksOf(const QString &keys)
{
    // Each space-separated key sets the mark of every entry carrying that key. A key that matches
    // no entry stops the whole run via qFatal, so a mistyped key cannot pass as an unchecked one.
    // An empty string gives no marks.
    CheckMarks marks;
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool found = false;
        for (const Entry &e : entries()) {
            if (e.key == key) {
                marks.set(e.list, e.index, true);
                found = true;
            }
        }
        if (!found)
            qFatal("no entry %s", qPrintable(key));
    }
    return marks;
}

QString names(const QList<Action> &actions)
{
    // int(a) indexes this table, so the order of the names must follow the order of the Action
    // enumerators.
    static const char *const name[] = {
        "WriteAutostart", "RemoveAutostart", "ShowPopupMenu", "HidePopupMenu",
        "ShowIcon",       "RemoveIcon",      "CheckSystray",  "UncheckHideToSystray"};
    QStringList list;
    for (const Action a : actions)
        list << QLatin1String(name[int(a)]);
    // Names joined by single spaces, so an empty list gives "" to compare with the data's actions
    // column.
    return list.join(QLatin1Char(' '));
}

} // namespace

// Exercises the OptionSettings functions directly, with no widgets, under QTEST_GUILESS_MAIN.
class TestOptionSettings : public QObject
{
    Q_OBJECT

private slots:
    void listClick_data();
    void listClick();
    void exitEffects_data();
    void exitEffects();
    void restoredDefaultsAreSavedInOrder();
    void delayIsAppliedToEverySlotOfEveryGroup();
    void keptDelay_data();
    void keptDelay();
};

// The checked column holds the marks as they stand after the click, and that state is what
// listClick receives. actions lists the expected action names in order.
void TestOptionSettings::listClick_data()
{
    QTest::addColumn<QString>("clicked"); // the entry's key
    QTest::addColumn<QString>("checked"); // the check marks after the click
    QTest::addColumn<bool>("iconShown");
    QTest::addColumn<QString>("actions");

    // Clicks on St0 and Sh0 expect no actions; here only St2, Ot1, Ot2 and Ot3 do.
    QTest::newRow("launch on start-up") << "St0"
                                        << "St0" << false << "";
    QTest::newRow("start with the system on") << "St2"
                                              << "St2" << false << "WriteAutostart";
    QTest::newRow("start with the system off") << "St2"
                                               << "" << false << "RemoveAutostart";
    QTest::newRow("close after batch") << "Sh0"
                                       << "Sh0" << true << "";
    QTest::newRow("popup menu on") << "Ot1"
                                   << "Ot1" << false << "ShowPopupMenu";
    QTest::newRow("popup menu off") << "Ot1"
                                    << "" << false << "HidePopupMenu";
    QTest::newRow("systray on, no icon") << "Ot2"
                                         << "Ot2" << false << "ShowIcon";
    QTest::newRow("systray on, icon shown") << "Ot2"
                                            << "Ot2" << true << "";
    // Turning Ot2 off while Ot3 stays checked and the icon shows yields RemoveIcon, then
    // UncheckHideToSystray. Without the icon, only UncheckHideToSystray remains, even with Ot3
    // unchecked.
    QTest::newRow("systray off, icon shown") << "Ot2"
                                             << "Ot3" << true << "RemoveIcon UncheckHideToSystray";
    QTest::newRow("systray off, no icon") << "Ot2"
                                          << "" << false << "UncheckHideToSystray";
    // Checking Ot3 while Ot2 is off asks for CheckSystray and ShowIcon, and ShowIcon is dropped
    // when the icon already shows.
    QTest::newRow("hide on, systray off") << "Ot3"
                                          << "Ot3" << false << "CheckSystray ShowIcon";
    // The icon a minimized window added while systray support was off.
    QTest::newRow("hide on, systray off, icon shown") << "Ot3"
                                                      << "Ot3" << true << "CheckSystray";
    // Toggling Ot3 while Ot2 is already checked asks for nothing.
    QTest::newRow("hide on, systray on") << "Ot3"
                                         << "Ot2 Ot3" << false << "";
    QTest::newRow("hide off") << "Ot3"
                              << "Ot2" << true << "";
}

void TestOptionSettings::listClick()
{
    QFETCH(QString, clicked);
    QFETCH(QString, checked);
    QFETCH(bool, iconShown);
    QFETCH(QString, actions);
    const auto e = std::find_if(entries().begin(), entries().end(),
                                [&](const Entry &x) { return x.key == clicked; });
    // Stops the row before e is dereferenced if the key is unknown.
    QVERIFY(e != entries().end());
    const ClickOutcome outcome =
        OptionSettings::listClick(e->list, e->index, marksOf(checked), iconShown);
    // The help text comes back from listClick and must equal the entry's own, non-empty help.
    QCOMPARE(outcome.help, e->help);
    QVERIFY(!outcome.help.isEmpty());
    QCOMPARE(names(outcome.actions), actions);

    // A click at OtherSettings index 4 must yield no actions, whatever marks and icon state the
    // row gives.
    QVERIFY(
        OptionSettings::listClick(OtherSettings, 4, marksOf(checked), iconShown).actions.isEmpty());
}

void TestOptionSettings::exitEffects_data()
{
    // The marks are the wanted state and the three bools the live state; actions are what
    // exitEffects asks for to bring the live state in line.
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("iconShown");
    QTest::addColumn<bool>("popupVisible");
    QTest::addColumn<bool>("autostart");
    QTest::addColumn<QString>("actions");

    QTest::newRow("all in line") << "Ot1 Ot2 St2" << true << true << true << "";
    QTest::newRow("nothing on, nothing live") << "" << false << false << false << "";
    // "Restore Defaults" after the user had turned everything the other way.
    QTest::newRow("restored defaults")
        << "Ot2 Ot3" << false << true << true << "ShowIcon HidePopupMenu RemoveAutostart";
    // Unlike a click on Ot2, this case asks only for RemoveIcon and no UncheckHideToSystray.
    QTest::newRow("systray off, icon shown") << "" << true << false << false << "RemoveIcon";
    QTest::newRow("popup on, start on")
        << "Ot1 St2" << false << false << false << "ShowPopupMenu WriteAutostart";
}

void TestOptionSettings::exitEffects()
{
    QFETCH(QString, checked);
    QFETCH(bool, iconShown);
    QFETCH(bool, popupVisible);
    QFETCH(bool, autostart);
    QFETCH(QString, actions);
    // LiveState is filled in the order iconShown, popupVisible, autostart.
    const LiveState live{iconShown, popupVisible, autostart};
    QCOMPARE(names(OptionSettings::exitEffects(marksOf(checked), live)), actions);
}

void TestOptionSettings::restoredDefaultsAreSavedInOrder()
{
    // The save order puts St2 last, after Ot3, and only Ot2 and Ot3 default to True.
    const QList<std::pair<QString, QString>> expected = {
        {u"St0"_s, u"False"_s}, {u"St1"_s, u"False"_s}, {u"Sh0"_s, u"False"_s},
        {u"Ot0"_s, u"False"_s}, {u"Ot1"_s, u"False"_s}, {u"Ot2"_s, u"True"_s},
        {u"Ot3"_s, u"True"_s},  {u"St2"_s, u"False"_s}};
    QCOMPARE(savedKeys(restoredDefaults()), expected);

    ProgramFolderFixture fx;
    // The callback's "30" is whatever CreateNewINIFile asks it for; this test does not read it
    // back.
    DefaultFiles::CreateNewINIFile(fx.path(), [] { return u"30"_s; });
    // Marked keys St0, St2, Sh0 and Ot0 must read "True" and every other check key "False".
    saveCheckMarks(marksOf(u"St0 St2 Sh0 Ot0"_s));
    saveGroupNames({u"A"_s, u"Work"_s, QString(), u"D"_s, u"E"_s});
    const QStringList keys = {u"St0"_s, u"St1"_s, u"St2"_s, u"Sh0"_s, u"Ot0"_s, u"Ot1"_s,
                              u"Ot2"_s, u"Ot3"_s, u"Gn0"_s, u"Gn1"_s, u"Gn2"_s, u"Gn3"_s};
    QStringList values;
    for (const QString &key : keys)
        values << ReadINIFile(key);
    // Only Gn0 to Gn3 are read back.
    QCOMPARE(values,
             (QStringList{u"True"_s, u"False"_s, u"True"_s, u"True"_s, u"True"_s, u"False"_s,
                          u"False"_s, u"False"_s, u"A"_s, u"Work"_s, QString(), u"D"_s}));
    // ReadINIFile gives an empty QString for Gn2, so the raw bytes show the key is actually
    // written, with an empty value and a CRLF ending.
    QVERIFY(fx.read(u"VMRA.ini"_s).contains("Gn2=\r\n"));
    // Saving must leave nothing in the fixture's log.
    QVERIFY(fx.log().isEmpty());
}

void TestOptionSettings::delayIsAppliedToEverySlotOfEveryGroup()
{
    ProgramFolderFixture fx;
    DefaultFiles::CreateNewINIFile(fx.path(), [] { return u"30"_s; });
    // A value under another suffix, written before the snapshot, must come through the delay
    // change untouched.
    modFileAPI::WriteINIFile(u"U07"_s, u"a.example"_s, u"_U3"_s);
    const QByteArray settingsBefore = fx.read(u"VMRA.ini"_s);

    // The D key of every slot in every group must read "10" and the W keys keep "3". VMRA.ini must
    // stay byte for byte as in the snapshot, so these values are read from outside it.
    applyDelayToAllSlots(u"10"_s);
    for (int g = 0; g < SettingsKeys::GroupCount; ++g) {
        const QString suffix = SettingsKeys::groupSuffix(g);
        for (int i = 0; i < SettingsKeys::SlotCount; ++i) {
            QCOMPARE(ReadINIFile(SettingsKeys::slotKey(u'D', i), suffix), u"10"_s);
            QCOMPARE(ReadINIFile(SettingsKeys::slotKey(u'W', i), suffix), u"3"_s);
        }
    }
    QCOMPARE(ReadINIFile(u"U07"_s, u"_U3"_s), u"a.example"_s);
    QCOMPARE(fx.read(u"VMRA.ini"_s), settingsBefore);

    // As typed: the launch decides what a text that is no number means.
    applyDelayToAllSlots(u"soon"_s);
    // The text is stored unchanged, with no check that it is a number.
    QCOMPARE(ReadINIFile(u"D30"_s, u"_U5"_s), u"soon"_s);
    QVERIFY(fx.log().isEmpty());
}

void TestOptionSettings::keptDelay_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kept"); // "-" for none
    // Digits are kept as typed, zero included, and surrounding blanks are trimmed. Letters, an
    // empty text and an eleven-digit number give no value.
    QTest::newRow("typed") << "45"
                           << "45";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("blanks") << " 7 "
                            << "7";
    QTest::newRow("letters") << "45x"
                             << "-";
    QTest::newRow("empty") << ""
                           << "-";
    QTest::newRow("too large") << "99999999999"
                               << "-";
}

void TestOptionSettings::keptDelay()
{
    QFETCH(QString, stored);
    QFETCH(QString, kept);
    // value_or turns an empty optional into "-" so every row compares as a string.
    QCOMPARE(OptionSettings::keptDelay(stored).value_or(u"-"_s), kept);
}

QTEST_GUILESS_MAIN(TestOptionSettings)
#include "tst_optionsettings.moc"
