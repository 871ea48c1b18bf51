/*
 * Tests the import of an older per-user INI settings store into the program's own settings:
 * addresses, delays, group names, the selected group, option checks and a start count. fillStore
 * writes the store through QSettings, and run(selected) imports it given the currently selected
 * group. The returned Result is checked alongside the keys that ReadINIFile reads back in a
 * ProgramFolderFixture. init removes the store before every test so no test sees another's
 * entries. The last test drives an installed build through scripted commands.
 */
#include "archive/ProgramRun.h"
#include "archive/Version2Import.h"
#include "settings/FileApi.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using modFileAPI::ReadINIFile;
using modFileAPI::WriteINIFile;

namespace {

QSettings versionTwoStore()
{
    // Opens the same per-user INI that fillStore writes, so a test can read back what run left in
    // it.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brantle"),
                     QStringLiteral("Brantle"));
}

// Entries as "Section/Key=value".
void fillStore(const QStringList &entries)
{
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brantle"),
                    QStringLiteral("Brantle"));
    // Clearing first leaves the store holding only the entries of the current row.
    store.clear();
    for (const QString &entry : entries) {
        // Splits at the first '=' only, so a value may itself contain '='; the "Section/Key" part
        // addresses a key inside an INI section in QSettings.
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        store.setValue(entry.left(eq), entry.mid(eq + 1));
    }
    // Written to disk before run reads the file.
    store.sync();
}

QString checkText(const Version2Import::Result &r)
{
    QString t;
    // The four flags always appear in this order, e.g. "1101" means every flag but
    // startWithWindows is set.
    for (bool b :
         {r.disableMouseTracking, r.launchOnStartup, r.startWithWindows, r.closeAfterBatch})
        t += b ? QLatin1Char('1') : QLatin1Char('0');
    return t;
}

QStringList shownText(const Version2Import::Result &r)
{
    QStringList out;
    for (int i = 0; i < Version2Import::SlotCount; ++i) {
        if (r.shownAddresses[i])
            out << QString::number(i + 1) + QLatin1Char('=') + *r.shownAddresses[i];
    }
    return out;
}

} // namespace

class TestVersion2Import final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storeIsPerUserIni();
    void cases_data();
    void cases();
    void startCountIsTakenOverOnce();
    void withoutAnyVersionTwoSettings();
    void unreadableValuesAreRecordedAndDefaulted();
    void addressWithCommasInAHandWrittenStore();
    void importShowsInTheMainWindowAndOptions();
};

void TestVersion2Import::init()
{
    // Runs before each test slot, so the store starts absent unless the test writes it.
    QFile::remove(Version2Import::storeFileName());
}

void TestVersion2Import::storeIsPerUserIni()
{
    // The expected path is built only from XDG_CONFIG_HOME, as QSettings uses for a user-scope INI
    // on this platform.
    const QString expected =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Brantle/Brantle.ini");
    QCOMPARE(Version2Import::storeFileName(), expected);
}

void TestVersion2Import::cases_data()
{
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("expectedIndex");
    // Expected settings as u"suffix|key|value"_s; u"0"_s is what an absent key reads as.
    QTest::addColumn<QStringList>("expectedKeys");
    QTest::addColumn<QStringList>("expectedShown");
    QTest::addColumn<QString>("expectedChecks");

    // In CustomURLB07 the letter B is group 2, so the address goes to U07 under _U2 and group 1's
    // "keep" stays put; it is shown because selected 1 is group 2.
    QTest::newRow("address of group 2 while group 2 is selected")
        << QStringList{u"Settings/CustomURLB07=http://b7.example/"_s} << 1 << 1
        << QStringList{u"_U2|U07|http://b7.example/"_s, u"_U1|U07|keep"_s, u"|Gi|1"_s}
        << QStringList{u"7=http://b7.example/"_s} << u"0000"_s;
    // The same address with group 1 selected is still stored but not shown, and Gi is written as
    // 0.
    QTest::newRow("address of group 2 while group 1 is selected")
        << QStringList{u"Settings/CustomURLB07=http://b7.example/"_s} << 0 << 0
        << QStringList{u"_U2|U07|http://b7.example/"_s, u"_U1|U07|keep"_s, u"|Gi|0"_s}
        << QStringList{} << u"0000"_s;
    // Delay numbers count from zero, so WindowDelay9 lands on D10, the slot of CustomURL10; an
    // address without a letter belongs to group 1.
    QTest::newRow("delay of slot 10 with its address")
        << QStringList{u"Settings/CustomURL10=http://a10.example/"_s, u"Advanced/WindowDelay9=42"_s}
        << 0 << 0 << QStringList{u"_U1|U10|http://a10.example/"_s, u"_U1|D10|42"_s}
        << QStringList{u"10=http://a10.example/"_s} << u"0000"_s;
    // Without its address the delay is dropped too, and both keys read as "0".
    QTest::newRow("delay of slot 10 without its address")
        << QStringList{u"Advanced/WindowDelay9=42"_s} << 0 << 0
        << QStringList{u"_U1|U10|0"_s, u"_U1|D10|0"_s} << QStringList{} << u"0000"_s;
    // E is group 5, so WindowDelayE23 becomes D24 next to U24, and U25 stays empty. Groups the
    // store does not name get "Group N" by position.
    QTest::newRow("last slot of group 5 and group names")
        << QStringList{u"Settings/CustomURLE24=http://e24.example/"_s,
                       u"Advanced/WindowDelayE23=7"_s, u"Settings/GroupA=Work"_s,
                       u"Settings/GroupE=Play"_s}
        << 4 << 4
        << QStringList{u"_U5|U24|http://e24.example/"_s,
                       u"_U5|D24|7"_s,
                       u"_U5|U25|0"_s,
                       u"|Gn0|Work"_s,
                       u"|Gn1|Group 2"_s,
                       u"|Gn4|Play"_s}
        << QStringList{u"24=http://e24.example/"_s} << u"0000"_s;
    // GroupIndex counts from zero, so 2 selects group 3 and the group C address is shown.
    QTest::newRow("group index 2 selects group 3")
        << QStringList{u"Settings/GroupIndex=2"_s, u"Settings/CustomURLC01=http://c1.example/"_s}
        << 0 << 2 << QStringList{u"|Gi|2"_s, u"_U3|U01|http://c1.example/"_s}
        << QStringList{u"1=http://c1.example/"_s} << u"0000"_s;
    QTest::newRow("absent group index keeps the selection")
        << QStringList{u"Settings/CustomURLD01=http://d1.example/"_s} << 3 << 3
        << QStringList{u"|Gi|3"_s} << QStringList{u"1=http://d1.example/"_s} << u"0000"_s;
    // Only 0 to 4 name a group, so 5 keeps the caller's selection, as an absent index does.
    QTest::newRow("group index 5 keeps the selection")
        << QStringList{u"Settings/GroupIndex=5"_s} << 2 << 2 << QStringList{u"|Gi|2"_s}
        << QStringList{} << u"0000"_s;
    // "True", "-1" and "1" all set a check while "false" clears one; WhenDone is read from the
    // section "Setting", giving "1101".
    QTest::newRow("options as words and numbers")
        << QStringList{u"Settings/NoHotMouse=True"_s, u"Settings/OnLoad=-1"_s,
                       u"Settings/StartWithWin=false"_s, u"Setting/WhenDone=1"_s}
        << 0 << 0 << QStringList{} << QStringList{} << u"1101"_s;
    // Under "Settings" the WhenDone key is ignored, so its check stays clear.
    QTest::newRow("WhenDone under the wrong section")
        << QStringList{u"Settings/WhenDone=True"_s} << 0 << 0 << QStringList{} << QStringList{}
        << u"0000"_s;
}

void TestVersion2Import::cases()
{
    QFETCH(QStringList, store);
    QFETCH(int, selected);
    QFETCH(int, expectedIndex);
    QFETCH(QStringList, expectedKeys);
    QFETCH(QStringList, expectedShown);
    QFETCH(QString, expectedChecks);

    ProgramFolderFixture folder;
    // Slot 7 of group 1 holds an address that no row may touch.
    WriteINIFile(QStringLiteral("U07"), QStringLiteral("keep"), QStringLiteral("_U1"));
    fillStore(store);

    const Version2Import::Result result = Version2Import::run(selected);

    QCOMPARE(result.groupIndex, expectedIndex);
    QCOMPARE(shownText(result), expectedShown);
    QCOMPARE(checkText(result), expectedChecks);
    // No row holds NumberOfLoads, so nothing is added to the start count.
    QCOMPARE(result.addedStarts, 0L);
    for (const QString &expected : expectedKeys) {
        const QStringList p = expected.split(QLatin1Char('|'));
        // Each entry splits into suffix, key and value; an empty suffix reads the main settings
        // file.
        QCOMPARE(ReadINIFile(p[1], p[0]), p[2]);
    }
    QVERIFY2(folder.log().isEmpty(), qPrintable(folder.log()));
}

void TestVersion2Import::startCountIsTakenOverOnce()
{
    ProgramFolderFixture folder;
    WriteINIFile(QStringLiteral("C"), QStringLiteral("10"));
    // Traced: C holds 10 and the store 40, so run adds 40 to make 50 and resets the store to "0";
    // a second run therefore adds nothing.
    fillStore({QStringLiteral("Settings/NumberOfLoads=40")});

    QCOMPARE(Version2Import::run(0).addedStarts, 40L);
    QCOMPARE(ReadINIFile(QStringLiteral("C")), QStringLiteral("50"));
    QCOMPARE(versionTwoStore().value(QStringLiteral("Settings/NumberOfLoads")).toString(),
             QStringLiteral("0"));

    QCOMPARE(Version2Import::run(0).addedStarts, 0L);
    QCOMPARE(ReadINIFile(QStringLiteral("C")), QStringLiteral("50"));
    QVERIFY(folder.log().isEmpty());

    // A count that would overflow is recorded and neither count is touched.
    WriteINIFile(QStringLiteral("C"), QStringLiteral("2147483600"));
    fillStore({QStringLiteral("Settings/NumberOfLoads=100")});
    QCOMPARE(Version2Import::run(0).addedStarts, 0L);
    QCOMPARE(ReadINIFile(QStringLiteral("C")), QStringLiteral("2147483600"));
    QCOMPARE(versionTwoStore().value(QStringLiteral("Settings/NumberOfLoads")).toString(),
             QStringLiteral("100"));
    QVERIFY(folder.log().contains(QStringLiteral("Overflow")));
}

void TestVersion2Import::withoutAnyVersionTwoSettings()
{
    ProgramFolderFixture folder;
    WriteINIFile(QStringLiteral("Gn0"), QStringLiteral("Mine"));
    WriteINIFile(QStringLiteral("U01"), QStringLiteral("http://one.example/"),
                 QStringLiteral("_U3"));
    const QByteArray groupFile = folder.read(QStringLiteral("VMRA_U3.ini"));

    // The store file is absent here because init removed it.
    const Version2Import::Result result = Version2Import::run(2);

    for (int g = 0; g < 5; ++g) {
        const QString name = QStringLiteral("Group ") + QString::number(g + 1);
        QCOMPARE(result.groupNames[g], name);
        // The default names overwrite the "Mine" written above, and Gi takes the selected 2.
        QCOMPARE(ReadINIFile(QStringLiteral("Gn") + QString::number(g)), name);
    }
    QCOMPARE(result.groupIndex, 2);
    QCOMPARE(ReadINIFile(QStringLiteral("Gi")), QStringLiteral("2"));
    QCOMPARE(checkText(result), QStringLiteral("0000"));
    QVERIFY(shownText(result).isEmpty());
    QCOMPARE(ReadINIFile(QStringLiteral("C")), QStringLiteral("0"));
    // Group 3's file is left byte for byte unchanged, and no file is created for any other group.
    QCOMPARE(folder.read(QStringLiteral("VMRA_U3.ini")), groupFile);
    for (int g : {1, 2, 4, 5})
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("VMRA_U%1.ini").arg(g))));
    QVERIFY(!QFileInfo::exists(Version2Import::storeFileName())); // nothing written back
    QVERIFY(folder.log().isEmpty());
}

void TestVersion2Import::unreadableValuesAreRecordedAndDefaulted()
{
    struct Case
    {
        QStringList store;
        int expectedIndex;
        QString expectedGi;
    };
    const Case cases[] = {
        // Not a number counts as group 0.
        {{u"Settings/GroupIndex=abc"_s, u"Settings/OnLoad=maybe"_s, u"Setting/WhenDone=True"_s},
         0,
         u"0"_s},
        // A number naming no group keeps the selection and leaves Gi alone.
        {{u"Settings/GroupIndex=9"_s, u"Settings/OnLoad=maybe"_s, u"Setting/WhenDone=True"_s},
         3,
         u"4"_s},
    };
    // Each case gets a fresh fixture; Gi is preset to "4" to show whether run writes it.
    for (const Case &c : cases) {
        ProgramFolderFixture folder;
        WriteINIFile(QStringLiteral("Gi"), QStringLiteral("4"));
        fillStore(c.store);
        const Version2Import::Result result = Version2Import::run(3);
        QCOMPARE(result.groupIndex, c.expectedIndex);
        QCOMPARE(ReadINIFile(QStringLiteral("Gi")), c.expectedGi);
        // "maybe" does not read as set, while WhenDone=True does, giving "0001" in both cases.
        QCOMPARE(checkText(result), QStringLiteral("0001"));
        const QString log = folder.log();
        QVERIFY2(log.contains(QStringLiteral("frmMain")) &&
                     log.contains(QStringLiteral("mnuActionsImport_Click")),
                 qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("Type mismatch")));
    }
}

void TestVersion2Import::addressWithCommasInAHandWrittenStore()
{
    ProgramFolderFixture folder;
    const QString path = Version2Import::storeFileName();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written by hand with CRLF line ends and unquoted commas; QSettings would read such a value
    // as a string list, and the import must still keep the whole address.
    file.write("[Settings]\r\nCustomURL03=http://q.example/?a=1,2,3\r\n\r\n[Advanced]\r\n"
               "WindowDelay2=15\r\n");
    file.close();

    const Version2Import::Result result = Version2Import::run(0);
    // shownAddresses[2] is slot 3, and WindowDelay2 becomes D03 because delay numbers count from
    // zero.
    QCOMPARE(result.shownAddresses[2].value_or(QString()),
             QStringLiteral("http://q.example/?a=1,2,3"));
    QCOMPARE(ReadINIFile(QStringLiteral("U03"), QStringLiteral("_U1")),
             QStringLiteral("http://q.example/?a=1,2,3"));
    QCOMPARE(ReadINIFile(QStringLiteral("D03"), QStringLiteral("_U1")), QStringLiteral("15"));
}

void TestVersion2Import::importShowsInTheMainWindowAndOptions()
{
    QTemporaryDir programFolder;
    const QString program = ProgramRun::install(programFolder.path());
    int code = -1;
    // The first start sets the start count to 1.
    ProgramRun::toEnd(program, {u"exit"_s}, &code); // a first start: start count 1
    QCOMPARE(code, 0);
    fillStore({u"Settings/GroupA=Work"_s, u"Settings/GroupIndex=1"_s,
               u"Settings/CustomURLB07=http://b7.example/"_s,
               u"Settings/CustomURLC01=http://c1.example/"_s, u"Settings/NumberOfLoads=5"_s,
               u"Settings/OnLoad=False"_s, u"Settings/StartWithWin=True"_s,
               u"Setting/WhenDone=True"_s});

    const QStringList lines =
        ProgramRun::toEnd(program, {u"import"_s, u"print"_s, u"exit"_s}, &code);

    QCOMPARE(code, 0);
    // Matching lines come back in the program's print order, not the order of the prefixes, which
    // is why "slot 6" leads the expected list.
    const QStringList state = ProgramRun::linesStarting(
        lines, {u"group"_s, u"selector"_s, u"checks"_s, u"names"_s, u"starts"_s, u"slot 6 "_s});
    // Print numbers slots from zero, so "slot 6" is slot 7 of group 2, shown because GroupIndex=1
    // selects it. The checks 0011 come from OnLoad False, StartWithWin True and WhenDone True.
    QCOMPARE(state,
             (QStringList{u"slot 6 http://b7.example/"_s, u"group 1"_s,
                          u"selector 1|Work|Group 2|Group 3|Group 4|Group 5"_s, u"checks 0011"_s,
                          u"names Work|Group 2|Group 3|Group 4|Group 5"_s, u"starts 7"_s}));

    // Kept across a restart; the start count was taken over once.
    const QStringList again = ProgramRun::toEnd(program, {u"print"_s, u"exit"_s}, &code);
    // The restart adds only its own start (8) and not the store's 5 again, and the imported
    // address and group stay.
    QCOMPARE(ProgramRun::linesStarting(again, {u"group"_s, u"slot 6 "_s, u"starts"_s}),
             (QStringList{u"slot 6 http://b7.example/"_s, u"group 1"_s, u"starts 8"_s}));
}

QTEST_GUILESS_MAIN(TestVersion2Import)
#include "tst_version2import.moc"
