/*
 * Drives the settings archive end to end in a temporary program folder: Close357File joins the six
 * INI files, codes the joined text with both cls357File variants and leaves only VMRA.357, and
 * Open357File writes the files back. Helpers read the joined text out of the archive, list the
 * folder and build the six expected names. The tests check the exact joined text with its dollar
 * separators and line-break reductions, that damaged archives and failed packing lose no settings,
 * and that names match without case. A forked packer killed at random moments shows that start-up
 * recovers the newest complete set of settings.
 */
#include "archive/cls357File.h"
#include "archive/mod357File.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace mod357File;

namespace {

const QString kArchive = QStringLiteral("VMRA.357");

// Part 0 is the main settings file; parts 1 to 5 take their names from
// SettingsKeys::groupFileName(0) to (4).
QString partName(int part)
{
    return part == 0 ? QStringLiteral("VMRA.ini") : SettingsKeys::groupFileName(part - 1);
}

// The joined text inside the archive, both codings undone.
QByteArray joinedText(const ProgramFolderFixture &folder)
{
    // The archive holds the second coding of the first, so the second is undone first.
    QByteArray bytes = folder.read(kArchive);
    cls357File codec;
    codec.DecodeByte(bytes, qint32(bytes.size()));
    codec.DecodeByte_First(bytes, qint32(bytes.size()));
    return bytes;
}

QStringList entries(const ProgramFolderFixture &folder)
{
    // Hidden and system entries are listed too, so a stray working file cannot slip past the
    // folder checks.
    QStringList names =
        QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// The six file names an unpacked folder holds besides the archive, sorted to compare with
// entries().
QStringList iniNames()
{
    QStringList names;
    for (int i = 0; i < 6; ++i)
        names << partName(i);
    names.sort();
    return names;
}

void writeDefaults(const ProgramFolderFixture &folder)
{
    DefaultFiles::CreateNewINIFile(folder.path(), [] { return QStringLiteral("30"); });
}

// Five separators of five dollar signs each, with nothing between them when only the settings file
// exists.
const QByteArray kDollars(25, '$');

} // namespace

class TestPacking final : public QObject
{
    Q_OBJECT

private slots:
    void unpackingWithoutArchiveDoesNothing();
    void defaultFilesSurvivePackingAndUnpacking();
    void onlySettingsFilePresent();
    void lineBreakReductions_data();
    void lineBreakReductions();
    void damagedArchiveWritesNoFile();
    void failedPackingKeepsArchiveAndFiles();
    void missingFileKeepsItsArchivedPart();
    void workingFilesLeftByAnUnfinishedRun();
    void namesMatchWithoutCase();
    void killedPackingNeverLosesSettings();
};

void TestPacking::unpackingWithoutArchiveDoesNothing()
{
    ProgramFolderFixture folder;
    // A leftover working file is no archive: after unpacking the folder is empty and no error is
    // logged.
    folder.write(QStringLiteral("VMRA.tmp"), "left over");
    Open357File(folder.path());
    QCOMPARE(entries(folder), QStringList());
    QVERIFY(folder.log().isEmpty());
}

void TestPacking::defaultFilesSurvivePackingAndUnpacking()
{
    ProgramFolderFixture folder;
    writeDefaults(folder);
    QByteArray before[6];
    for (int i = 0; i < 6; ++i)
        before[i] = folder.read(partName(i));

    // Packing leaves only the archive, with the second variant's coded mark in front.
    Close357File(folder.path());
    QCOMPARE(entries(folder), QStringList{kArchive});
    QVERIFY(!workingFilesLeft(folder.path()));
    QVERIFY(folder.read(kArchive).startsWith("357\r"));

    Open357File(folder.path());
    QCOMPARE(entries(folder), sorted(iniNames() << kArchive));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(folder.read(partName(i)), before[i]);
    // The last part also carries the line break that ended the joined text.
    QCOMPARE(folder.read(partName(5)), before[5] + "\r\n");
    QVERIFY(folder.log().isEmpty());
}

void TestPacking::onlySettingsFilePresent()
{
    ProgramFolderFixture folder;
    folder.write(QStringLiteral("VMRA.ini"), "[Settings]\r\nGi=2\r\n");
    Close357File(folder.path());
    QCOMPARE(entries(folder), QStringList{kArchive});
    // Missing group files add nothing between the separators, so 25 dollar signs follow the
    // settings text.
    QCOMPARE(joinedText(folder), "[Settings]\r\nGi=2\r\n" + kDollars + "\r\n");

    // Every part is written back; each gains a line break, and the last one gets the extra break
    // that ended the joined text.
    Open357File(folder.path());
    QCOMPARE(folder.read(QStringLiteral("VMRA.ini")), QByteArray("[Settings]\r\nGi=2\r\n\r\n"));
    for (int i = 1; i < 5; ++i)
        QCOMPARE(folder.read(partName(i)), QByteArray("\r\n"));
    QCOMPARE(folder.read(partName(5)), QByteArray("\r\n\r\n"));
    QVERIFY(folder.log().isEmpty());
}

void TestPacking::lineBreakReductions_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QByteArray>("joined");
    // The four empty separators after group 1, then the line break that closes the joined text.
    const QByteArray tail = QByteArray(20, '$') + "\r\n";

    // Runs of line breaks inside a part shrink to one.
    QTest::newRow("a group's three breaks become one")
        << QByteArray("[Settings]\r\nA=1\r\n") << QByteArray("x\r\n\r\n\r\ny\r\n")
        << "[Settings]\r\nA=1\r\n$$$$$x\r\ny\r\n" + tail;
    QTest::newRow("a group's four breaks become one")
        << QByteArray("A=1") << QByteArray("a\r\n\r\n\r\n\r\nb") << "A=1$$$$$a\r\nb" + tail;
    // Blank lines in the settings file go too, including the extra break just before the
    // separator.
    QTest::newRow("settings file blank lines")
        << QByteArray("[Settings]\r\n\r\nA=1\r\n\r\n") << QByteArray()
        << "[Settings]\r\nA=1\r\n" + kDollars + "\r\n";
    // A pair at the very first character leaves the joined text as it is.
    QTest::newRow("leading pair") << QByteArray("\r\n\r\n[Settings]\r\n\r\nA=1")
                                  << QByteArray("x\r\n\r\n\r\ny")
                                  << "\r\n\r\n[Settings]\r\n\r\nA=1$$$$$x\r\n\r\ny" + tail;
    // A break that ends one part and a break that starts the next both stay, since the separator
    // stands between them.
    QTest::newRow("breaks on both sides of a separator stay")
        << QByteArray("A=1\r\n") << QByteArray("\r\nB=2") << "A=1\r\n$$$$$\r\nB=2" + tail;
}

void TestPacking::lineBreakReductions()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, joined);
    ProgramFolderFixture folder;
    folder.write(QStringLiteral("VMRA.ini"), settings);
    // An empty group leaves group file 1 unwritten, so it is packed as absent.
    if (!group.isEmpty())
        folder.write(QStringLiteral("VMRA_U1.ini"), group);
    Close357File(folder.path());
    QCOMPARE(joinedText(folder), joined);
}

void TestPacking::damagedArchiveWritesNoFile()
{
    ProgramFolderFixture folder;
    // Bytes under the archive name that the second decoder cannot read.
    folder.write(kArchive, "This is no archive of ours.");
    // Working files of an interrupted run: never unpacked in place of the archive.
    QByteArray stale("[Settings]\r\nGi=4\r\n$$$$$$$$$$$$$$$$$$$$$$$$$\r\n");
    // A valid first coding stored under VMRA.35, the name the first coding's working file takes.
    cls357File().EncodeByte_First(stale, qint32(stale.size()));
    folder.write(QStringLiteral("VMRA.35"), stale);
    folder.write(QStringLiteral("VMRA.tmp"), "[Settings]\r\nGi=3\r\n");

    Open357File(folder.path());
    // Only the archive and the error log remain: both working files are removed, not unpacked.
    QCOMPARE(entries(folder), QStringList({kArchive, QStringLiteral("VMRA_ERROR.log")}));
    const QString log = folder.log();
    // The log carries the decoder's error number and message, the module and the function.
    QVERIFY2(log.contains(QStringLiteral("Error Number -2147221504 'The data either was not "
                                         "compressed with 357 or is corrupt.'")),
             qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("Module: mod357File")));
    QVERIFY(log.contains(QStringLiteral("Sub / Function: Open357File")));
}

void TestPacking::failedPackingKeepsArchiveAndFiles()
{
    ProgramFolderFixture folder;
    writeDefaults(folder);
    Close357File(folder.path());
    const QByteArray archive = folder.read(kArchive);
    Open357File(folder.path());
    // Changes a setting after unpacking so the INI files differ from the archive; WriteINIFile
    // returns 1 here.
    QCOMPARE(modFileAPI::WriteINIFile(QStringLiteral("U01"), QStringLiteral("http://kept/"),
                                      QStringLiteral("_U2")),
             1L);
    QByteArray files[6];
    for (int i = 0; i < 6; ++i)
        files[i] = folder.read(partName(i));

    // The first coding cannot be written where a folder of that name stands.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("VMRA.35")));
    Close357File(folder.path());
    // The failed run keeps the earlier archive byte for byte and leaves every INI file as it was.
    QCOMPARE(folder.read(kArchive), archive);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(folder.read(partName(i)), files[i]);
    // VMRA.tmp is gone, yet the INI files still count as working files of an unfinished run.
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("VMRA.tmp"))));
    QVERIFY(workingFilesLeft(folder.path()));
    QVERIFY(folder.log().contains(QStringLiteral("Sub / Function: Close357File")));
    // Unpacking never writes the older archive over them.
    Open357File(folder.path());
    for (int i = 0; i < 6; ++i)
        QCOMPARE(folder.read(partName(i)), files[i]);

    // Once packing works again nothing of the run is lost.
    QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("VMRA.35")));
    Close357File(folder.path());
    QVERIFY(!workingFilesLeft(folder.path()));
    Open357File(folder.path());
    QCOMPARE(modFileAPI::ReadINIFile(QStringLiteral("U01"), QStringLiteral("_U2")),
             QStringLiteral("http://kept/"));
}

void TestPacking::missingFileKeepsItsArchivedPart()
{
    ProgramFolderFixture folder;
    writeDefaults(folder);
    Close357File(folder.path());
    Open357File(folder.path());
    // Keeps VMRA_U3.ini's unpacked text to compare after the file has been deleted and packed
    // without it.
    const QByteArray third = folder.read(QStringLiteral("VMRA_U3.ini"));
    modFileAPI::WriteINIFile(QStringLiteral("U05"), QStringLiteral("http://new/"),
                             QStringLiteral("_U1"));
    // Packing with this file gone must keep its part from the old archive while taking the changed
    // setting from the others.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("VMRA_U3.ini"))));
    Close357File(folder.path());
    Open357File(folder.path());
    QCOMPARE(modFileAPI::ReadINIFile(QStringLiteral("U05"), QStringLiteral("_U1")),
             QStringLiteral("http://new/"));
    QCOMPARE(folder.read(QStringLiteral("VMRA_U3.ini")), third);

    // Unpacking over INI files that were not packed packs them first.
    modFileAPI::WriteINIFile(QStringLiteral("U06"), QStringLiteral("http://six/"),
                             QStringLiteral("_U1"));
    Open357File(folder.path());
    QCOMPARE(modFileAPI::ReadINIFile(QStringLiteral("U06"), QStringLiteral("_U1")),
             QStringLiteral("http://six/"));

    // Packing with no INI file at all keeps the archive's settings.
    Close357File(folder.path());
    Close357File(folder.path());
    Open357File(folder.path());
    QCOMPARE(modFileAPI::ReadINIFile(QStringLiteral("U05"), QStringLiteral("_U1")),
             QStringLiteral("http://new/"));
    // Gn4 is never written here; its value comes from the default files packed at the start.
    QCOMPARE(modFileAPI::ReadINIFile(QStringLiteral("Gn4")), QStringLiteral("Group 5"));
    QVERIFY(folder.log().isEmpty());
}

void TestPacking::workingFilesLeftByAnUnfinishedRun()
{
    ProgramFolderFixture folder;
    // An empty folder has nothing left to pack.
    QVERIFY(!workingFilesLeft(folder.path()));
    writeDefaults(folder);
    // Freshly written INI files count as left over until they are packed.
    QVERIFY(workingFilesLeft(folder.path()));
    Close357File(folder.path());
    QVERIFY(!workingFilesLeft(folder.path()));
    // A group file name in another case still counts.
    folder.write(QStringLiteral("vmra_u4.INI"), "[Settings]\r\n");
    QVERIFY(workingFilesLeft(folder.path()));
}

void TestPacking::namesMatchWithoutCase()
{
    ProgramFolderFixture folder;
    writeDefaults(folder);
    Close357File(folder.path());
    // With the archive renamed to lower case, unpacking must still find it.
    QVERIFY(QFile::rename(folder.file(kArchive), folder.file(QStringLiteral("vmra.357"))));
    Open357File(folder.path());
    QCOMPARE(modFileAPI::ReadINIFile(QStringLiteral("Gn0")), QStringLiteral("Group 1"));
    modFileAPI::WriteINIFile(QStringLiteral("Gn0"), QStringLiteral("Daily"));
    Close357File(folder.path());
    // Packing writes back to the existing lower-case name instead of adding a second archive.
    QCOMPARE(entries(folder), QStringList{QStringLiteral("vmra.357")});
    Open357File(folder.path());
    QCOMPARE(modFileAPI::ReadINIFile(QStringLiteral("Gn0")), QStringLiteral("Daily"));
}

// A child process packs the settings and is killed at a random moment; after each kill,
// start-up (packing left INI files first, then unpacking) finds every setting of the
// run that was being packed, never a mixture with the older archive and never less.
void TestPacking::killedPackingNeverLosesSettings()
{
    ProgramFolderFixture folder;
    const auto keyCount = [](int part) { return part == 0 ? 40 : 30; };
    // Every value names its generation, part and key, so text from another run or another part
    // fails the comparison in generationOnDisk.
    const auto value = [](int generation, int part, int key) {
        return QStringLiteral("http://site-%1-%2-%3.example/a/fairly/long/path?q=%1")
            .arg(generation)
            .arg(part)
            .arg(key);
    };
    const auto writeGeneration = [&](int generation) {
        for (int part = 0; part < 6; ++part) {
            QString text = QStringLiteral("\r\n[Settings]\r\nGen=%1\r\n").arg(generation);
            for (int k = 0; k < keyCount(part); ++k)
                text += SettingsKeys::slotKey(QLatin1Char('U'), k) + QLatin1Char('=') +
                        value(generation, part, k) + QStringLiteral("\r\n");
            modFileAPI::SaveFile(folder.file(partName(part)), text);
        }
    };
    // The generation all six files hold, or -1.
    const auto generationOnDisk = [&]() {
        // -2 means no part has been read yet; a missing Gen reads as 0 through toInt, which no
        // generation written here uses.
        int found = -2;
        for (int part = 0; part < 6; ++part) {
            const IniFile ini = IniFile::load(folder.file(partName(part)));
            const int generation = ini.value(u"Settings", u"Gen").value_or(QString()).toInt();
            // Parts of different generations, or any key whose value does not match, give -1.
            if (found != -2 && generation != found)
                return -1;
            found = generation;
            for (int k = 0; k < keyCount(part); ++k) {
                if (ini.value(u"Settings", SettingsKeys::slotKey(QLatin1Char('U'), k)) !=
                    value(generation, part, k))
                    return -1;
            }
        }
        return found;
    };
    // Does what start-up does: packs any INI files left over, then unpacks.
    const auto startUp = [&] {
        if (workingFilesLeft(folder.path()))
            Close357File(folder.path());
        Open357File(folder.path());
    };

    // Kills fall anywhere in a window that starts at one and a half times a packing's
    // usual length.
    std::vector<qint64> lengths;
    for (int k = 0; k < 3; ++k) {
        writeGeneration(1);
        QElapsedTimer timer;
        timer.start();
        Close357File(folder.path());
        lengths.push_back(timer.nsecsElapsed() / 1000);
        startUp();
    }
    std::sort(lengths.begin(), lengths.end());
    // lengths[1] is the median of the three timings in microseconds; the 200 us floor keeps the
    // window from collapsing on a fast machine.
    double span = double(std::max<qint64>(lengths[1], 200)) * 1.5;
    QCOMPARE(generationOnDisk(), 1);

    int current = 1;
    int outcomes[3] = {};
    // Each of the 150 rounds writes the next generation and kills a packer partway through.
    for (int round = 0; round < 150; ++round) {
        writeGeneration(current + 1);
        int ready[2];
        // The pipe starts the parent's delay only once the child is running, not at the fork.
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(ready[0]);
            const char go = 'g';
            // _exit ends the child without running exit handlers or flushing buffers it shares
            // with the parent.
            if (::write(ready[1], &go, 1) != 1)
                ::_exit(2);
            Close357File(folder.path());
            ::_exit(0);
        }
        ::close(ready[1]);
        char go = 0;
        QCOMPARE(::read(ready[0], &go, 1), ssize_t(1));
        ::close(ready[0]);
        // The delay is drawn uniformly from [0, span) microseconds.
        const qint64 delay = qint64(QRandomGenerator::global()->bounded(span));
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        // Reaping the child makes sure it has stopped before the folder is inspected.
        QCOMPARE(::waitpid(child, &status, 0), child);

        // Where the kill struck: before the new archive was in place, while the INI files
        // were being deleted, or after the end.
        const bool newArchive =
            joinedText(folder).contains(QStringLiteral("Gen=%1\r\n").arg(current + 1).toLatin1());
        const bool filesLeft = workingFilesLeft(folder.path());
        // 0 means the archive still holds the old generation, 1 the new archive with INI files
        // still present, 2 a finished packing.
        const int outcome = newArchive ? (filesLeft ? 1 : 2) : 0;
        ++outcomes[outcome];
        // The child runs slower or faster with the machine's load: keep the kills spread
        // over the whole packing.
        if (outcome == 0)
            span *= 1.1;
        else if (outcome == 2)
            span *= 0.9;
        QVERIFY2(newArchive || filesLeft, "the new settings are gone");

        startUp();
        const int generation = generationOnDisk();
        QVERIFY2(generation == current + 1,
                 qPrintable(QStringLiteral("round %1, killed after %2 us: generation %3, "
                                           "expected %4")
                                .arg(round)
                                .arg(delay)
                                .arg(generation)
                                .arg(current + 1)));
        // Once the check above passes this equals current + 1, and the next round writes on top of
        // it.
        current = generation;
    }
    // Reports how the kills spread over the three outcomes and the final window.
    qInfo("killed before the archive was replaced: %d, while deleting the INI files: %d, "
          "after the end: %d (last window %.0f us)",
          outcomes[0], outcomes[1], outcomes[2], span);
    // A kill between linking a finished temporary file and renaming it over the target
    // can leave that file ("VMRA.357.AbC123"); it is never read.
    const QRegularExpression interrupted(QStringLiteral("^VMRA.*\\.[A-Za-z0-9]{6}$"));
    QStringList left = entries(folder);
    left.removeIf([&](const QString &name) { return interrupted.match(name).hasMatch(); });
    // Apart from such files, only the six INI files and the archive remain, and no error was
    // logged.
    QVERIFY2(left == sorted(iniNames() << kArchive), qPrintable(left.join(QLatin1Char(' '))));
    QVERIFY(folder.log().isEmpty());
}

QTEST_GUILESS_MAIN(TestPacking)
#include "tst_packing.moc"
