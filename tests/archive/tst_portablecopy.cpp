/*
 * Tests copying the running program and its packed settings archive onto a medium folder, and
 * reading such a copy back. Pure helpers are called directly: choosing a medium from mount points,
 * the folder questions and the read plan. makeCopy runs inside a ProgramFolderFixture whose
 * settings were first packed into an archive. Two tests instead run an installed build through
 * ProgramRun with scripted commands and check the dialog lines it prints. The helpers below switch
 * ProgramFolder::path() to another folder and always switch it back, because the fixture's later
 * ReadINIFile checks depend on it.
 */
#include "archive/mod357File.h"
#include "archive/PortableCopy.h"
#include "archive/ProgramRun.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <csignal>

using namespace Qt::StringLiterals;
using modFileAPI::ReadINIFile;
using modFileAPI::WriteINIFile;
using PortableCopy::Icon;
using PortableCopy::Message;

namespace {

// Sixteen characters long: copyCarriesProgramAndArchiveWithoutIdentifier expects this value to be
// dropped from the copy, while shortIdentifierIsLeftAlone shows that a one-character identifier is
// kept.
const QString kIdentifier = u"ABCDEF0123456789"_s;

// A program folder with settings unpacked from an archive, as while the program runs.
void prepareRunningSettings(const QString &identifier)
{
    WriteINIFile(u"U"_s, identifier);
    WriteINIFile(u"Gn0"_s, u"Home"_s);
    WriteINIFile(u"U01"_s, u"http://one.example/"_s, u"_U1"_s);
    // Closing packs the INI files just written into the archive, and reopening unpacks them again,
    // so the folder holds both the archive and working files.
    mod357File::Close357File(ProgramFolder::path());
    mod357File::Open357File(ProgramFolder::path());
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unopenable or missing file gives an empty array, so a missing program compares as empty;
    // readingWithoutArchive relies on that through isEmpty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Unpacks the archive of folder into its INI files and reads key from its settings file.
QString keyOfArchive(const QString &folder, const QString &key, const QString &suffix = {})
{
    const QString previous = ProgramFolder::path();
    // The archive is unpacked before the switch, and the unpacked files are left in folder
    // afterwards.
    mod357File::Open357File(folder);
    // ReadINIFile resolves its files through ProgramFolder::path(), so the switch is what makes
    // the read hit folder instead of the fixture.
    ProgramFolder::set(folder);
    const QString value = ReadINIFile(key, suffix);
    // Restored so that later reads by the caller go to its own program folder again.
    ProgramFolder::set(previous);
    return value;
}

QStringList dialogs(const QStringList &lines)
{
    // Keeps the question lines ("ask ") and message-box lines ("box ") in the order the program
    // printed them.
    return ProgramRun::linesStarting(lines, {u"ask "_s, u"box "_s});
}

// The process that holds the single-instance lock of folder, 0 when none.
qint64 lockHolder(const QString &folder)
{
    QFile lock(QDir(folder).filePath(u"VMRA.lock"_s));
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    // The first line of the lock file is read as a process id; text that is not a number also
    // yields 0 through toLongLong.
    return lock.readLine().trimmed().toLongLong();
}

// Changes settings inside the archive of folder, as a run of the program would.
void editArchive(const QString &folder, const std::function<void()> &edit)
{
    const QString previous = ProgramFolder::path();
    // Set before edit() runs so that every WriteINIFile inside it lands in folder.
    ProgramFolder::set(folder);
    mod357File::Open357File(folder);
    edit();
    // Closing packs the edited files back into the archive, so the next run of the program sees
    // them.
    mod357File::Close357File(folder);
    ProgramFolder::set(previous);
}

} // namespace

class TestPortableCopy final : public QObject
{
    Q_OBJECT

private slots:
    void mediumFolder_data();
    void mediumFolder();
    void questionsAskForAFolder();
    void copyCarriesProgramAndArchiveWithoutIdentifier();
    void shortIdentifierIsLeftAlone();
    void copyOverwritesAnEarlierCopy();
    void copyToAMissingFolderIsNotReportedAsComplete();
    void readingWithoutArchive_data();
    void readingWithoutArchive();
    void readingWithArchiveStartsTheCopy();
    void startFailureIsRecorded();
    void startedCopyRunsWhileThisCopyCloses();
    void menuCommandsWithoutAMedium();
};

void TestPortableCopy::mediumFolder_data()
{
    // Each row gives mount points in list order and the medium expected for user "ann". The first
    // match wins, and both /media/<user>/ and /run/media/<user>/ count. A user name that only
    // shares a prefix ("annie") does not match, and neither does the user's media folder itself,
    // with or without a trailing slash.
    QTest::addColumn<QStringList>("mounts");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first removable mount")
        << QStringList{u"/"_s, u"/boot"_s, u"/media/ann/STICK"_s, u"/media/ann/DISK"_s}
        << u"/media/ann/STICK"_s;
    QTest::newRow("udisks under run")
        << QStringList{u"/"_s, u"/run/media/ann/CARD 1"_s} << u"/run/media/ann/CARD 1"_s;
    QTest::newRow("another user's medium")
        << QStringList{u"/media/bob/STICK"_s, u"/media/annie/X"_s} << QString();
    QTest::newRow("the user's media folder itself")
        << QStringList{u"/media/ann"_s, u"/media/ann/"_s} << QString();
    QTest::newRow("nothing mounted") << QStringList{u"/"_s, u"/home"_s} << QString();
}

void TestPortableCopy::mediumFolder()
{
    QFETCH(QStringList, mounts);
    QFETCH(QString, expected);
    QCOMPARE(PortableCopy::pickMediumFolder(mounts, u"ann"_s), expected);
    // An empty user name never picks a folder, whatever the mounts are.
    QCOMPARE(PortableCopy::pickMediumFolder(mounts, QString()), QString());
}

void TestPortableCopy::questionsAskForAFolder()
{
    // The default answer comes straight from the argument; readQuestion gets an empty string
    // below, so its default stays empty.
    const auto make = PortableCopy::makeQuestion(u"/media/ann/STICK"_s);
    QCOMPARE(make.prompt,
             u"This will save your settings and this program to a floppy disk.  Insert the disk "
             "into a different computer and you can easily visit your favorite websites "
             "anywhere you go."_s);
    QCOMPARE(make.title, u"Enter Drive Folder"_s);
    QCOMPARE(make.defaultAnswer, u"/media/ann/STICK"_s);
    const auto read = PortableCopy::readQuestion(QString());
    QCOMPARE(read.prompt,
             u"Insert the Velmora disk into your disk drive and enter the folder below."_s);
    QCOMPARE(read.title, u"Enter Drive Folder"_s);
    QCOMPARE(read.defaultAnswer, QString());
}

void TestPortableCopy::copyCarriesProgramAndArchiveWithoutIdentifier()
{
    ProgramFolderFixture folder;
    prepareRunningSettings(kIdentifier);
    QTemporaryDir medium;

    const Message done = PortableCopy::makeCopy(medium.path());

    // A successful copy returns an empty title with the Information icon.
    QCOMPARE(done, (Message{u"Copy complete!"_s, QString(), Icon::Information}));
    const QString program = medium.filePath(PortableCopy::programName());
    // The program name is the file name of the running executable, so the test binary itself is
    // what gets copied and compared.
    QCOMPARE(PortableCopy::programName(),
             QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(QFileInfo(program).isExecutable());
    QCOMPARE(fileBytes(program), fileBytes(QCoreApplication::applicationFilePath()));
    QVERIFY(QFileInfo::exists(medium.filePath(u"VMRA.357"_s)));
    // The medium's archive must match the program folder's archive byte for byte after the copy.
    QCOMPARE(fileBytes(medium.filePath(u"VMRA.357"_s)), folder.read(u"VMRA.357"_s));

    // The copy's settings: everything but the identifier.
    QCOMPARE(keyOfArchive(medium.path(), u"U"_s), QString());
    QCOMPARE(keyOfArchive(medium.path(), u"Gn0"_s), u"Home"_s);
    QCOMPARE(keyOfArchive(medium.path(), u"U01"_s, u"_U1"_s), u"http://one.example/"_s);

    // This copy runs on with its identifier; the working files are back.
    QCOMPARE(ReadINIFile(u"U"_s), kIdentifier);
    QCOMPARE(ReadINIFile(u"Gn0"_s), u"Home"_s);
    // Neither intermediate file may be left behind, and an empty log means no step recorded an
    // error.
    QVERIFY(!QFileInfo::exists(folder.file(u"VMRA.tmp"_s)));
    QVERIFY(!QFileInfo::exists(folder.file(u"VMRA.35"_s)));
    QVERIFY2(folder.log().isEmpty(), qPrintable(folder.log()));
}

void TestPortableCopy::shortIdentifierIsLeftAlone()
{
    ProgramFolderFixture folder;
    // A one-character identifier stays both in the copy's archive and in the running settings.
    prepareRunningSettings(u"0"_s);
    QTemporaryDir medium;
    PortableCopy::makeCopy(medium.path());
    QCOMPARE(keyOfArchive(medium.path(), u"U"_s), u"0"_s);
    QCOMPARE(ReadINIFile(u"U"_s), u"0"_s);
}

void TestPortableCopy::copyOverwritesAnEarlierCopy()
{
    ProgramFolderFixture folder;
    prepareRunningSettings(kIdentifier);
    QTemporaryDir medium;
    // An earlier copy, its archive named in another case as a FAT medium may show it.
    QFile old(medium.filePath(u"vmra.357"_s));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("stale");
    old.close();
    QFile oldProgram(medium.filePath(PortableCopy::programName()));
    QVERIFY(oldProgram.open(QIODevice::WriteOnly));
    oldProgram.write("stale");
    oldProgram.close();

    QCOMPARE(PortableCopy::makeCopy(medium.path()).text, u"Copy complete!"_s);
    // Still exactly two files: the lowercase-named archive is written over rather than a second
    // archive added beside it, so makeCopy reuses the existing name regardless of case.
    QCOMPARE(QDir(medium.path()).entryList(QDir::Files).size(), 2);
    QCOMPARE(fileBytes(medium.filePath(u"vmra.357"_s)), folder.read(u"VMRA.357"_s));
    QCOMPARE(fileBytes(medium.filePath(PortableCopy::programName())),
             fileBytes(QCoreApplication::applicationFilePath()));
}

void TestPortableCopy::copyToAMissingFolderIsNotReportedAsComplete()
{
    ProgramFolderFixture folder;
    prepareRunningSettings(kIdentifier);
    QTemporaryDir parent;
    const QString missing = parent.filePath(u"no-such-medium"_s);

    // The target folder does not exist, and makeCopy must not create it.
    const Message done = PortableCopy::makeCopy(missing);

    QCOMPARE(done, (Message{u"Velmora could not be copied to the disk specified."_s,
                            u"Copy failed!"_s, Icon::Critical}));
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(ReadINIFile(u"U"_s), kIdentifier); // written back all the same
    const QString log = folder.log();
    // The failure is logged under the CopyAFile step together with the path error.
    QVERIFY2(log.contains(u"CopyAFile"_s) && log.contains(u"Path not found"_s), qPrintable(log));
}

void TestPortableCopy::readingWithoutArchive_data()
{
    QTest::addColumn<bool>("programThere");
    QTest::addColumn<bool>("folderThere");
    // Rows: a folder with neither file, a folder holding only the program, and no folder at all.
    QTest::newRow("empty medium") << false << true;
    QTest::newRow("program only") << true << true;
    QTest::newRow("missing folder") << false << false;
}

void TestPortableCopy::readingWithoutArchive()
{
    QFETCH(bool, programThere);
    QFETCH(bool, folderThere);
    ProgramFolderFixture folder;
    QTemporaryDir parent;
    const QString medium = parent.filePath(u"medium"_s);
    if (folderThere)
        QVERIFY(QDir().mkpath(medium));
    const QString program = QDir(medium).filePath(PortableCopy::programName());
    if (programThere)
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));

    const PortableCopy::ReadPlan plan = PortableCopy::planRead(medium);

    // The data-file message always comes first. The program-file message is added only when the
    // program is absent, and copyProgram is set exactly then. Without an archive startProgram
    // stays empty.
    QList<Message> expected{{u"Velmora Data file was not found in the disk specified."_s,
                             u"File not found!"_s, Icon::Critical}};
    if (!programThere)
        expected << Message{u"Velmora Program file was not found in the disk specified."_s,
                            u"File not found!"_s, Icon::Critical};
    QCOMPARE(plan.messages, expected);
    QCOMPARE(plan.copyProgram, !programThere);
    QVERIFY(plan.startProgram.isEmpty());

    if (plan.copyProgram) {
        // Copying the program succeeds only when the folder exists; on failure nothing is written,
        // so fileBytes reads empty, and the log is written only in that case.
        QCOMPARE(PortableCopy::copyProgramTo(medium), folderThere);
        QCOMPARE(fileBytes(program).isEmpty(), !folderThere);
    }
    QCOMPARE(folder.log().isEmpty(), folderThere);
}

void TestPortableCopy::readingWithArchiveStartsTheCopy()
{
    ProgramFolderFixture folder;
    QTemporaryDir medium;
    QFile archive(medium.filePath(u"VMRA.357"_s));
    // An empty file named VMRA.357 is enough for planRead to plan a restart; its contents are not
    // checked.
    QVERIFY(archive.open(QIODevice::WriteOnly));
    archive.close();

    const PortableCopy::ReadPlan plan = PortableCopy::planRead(medium.path());

    QCOMPARE(plan.messages, (QList<Message>{{u"The program will now restart."_s,
                                             u"Copy Complete!"_s, Icon::Information}}));
    QVERIFY(!plan.copyProgram);
    // startProgram points at the program name on the medium even though no program file was put
    // there.
    QCOMPARE(plan.startProgram, medium.filePath(PortableCopy::programName()));
}

void TestPortableCopy::startFailureIsRecorded()
{
    ProgramFolderFixture folder;
    QTemporaryDir medium;
    const QString missing = medium.filePath(u"velmora"_s);
    // startCopy fails both for a path with no file and, below, for an existing file without
    // execute permission; the log must show both errors under mnuActionsReadFloppy_Click.
    QVERIFY(!PortableCopy::startCopy(missing));
    QFile notExecutable(missing);
    QVERIFY(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();
    QVERIFY(!PortableCopy::startCopy(missing));
    const QString log = folder.log();
    QVERIFY2(log.contains(u"mnuActionsReadFloppy_Click"_s) && log.contains(u"File not found"_s) &&
                 log.contains(u"Permission denied"_s),
             qPrintable(log));
}

void TestPortableCopy::startedCopyRunsWhileThisCopyCloses()
{
    QTemporaryDir programFolder;
    QTemporaryDir medium;
    // Installs a build of the program into a temporary folder so that its archive, lock and log
    // live there.
    const QString program = ProgramRun::install(programFolder.path());
    int code = -1;
    ProgramRun::toEnd(program, {u"exit"_s}, &code); // a first start makes the settings archive
    QCOMPARE(code, 0);
    // The identifier and an address are written into the installed program's archive, so the copy
    // made below has something to keep and something to drop.
    editArchive(programFolder.path(), [] {
        WriteINIFile(u"U"_s, kIdentifier);
        WriteINIFile(u"U01"_s, u"http://one.example/"_s, u"_U1"_s);
    });

    // Whatever happens below, the copy started on the medium does not outlive the test.
    const auto stopStartedCopy = qScopeGuard([&] {
        // Signal 0 only tests whether the process exists, so SIGKILL is sent only to a live holder
        // of the medium's lock.
        if (const qint64 pid = lockHolder(medium.path()); pid > 0 && ::kill(pid_t(pid), 0) == 0)
            ::kill(pid_t(pid), SIGKILL);
    });
    const QStringList lines =
        ProgramRun::toEnd(program, {u"answer"_s, medium.path(), u"make"_s, u"read"_s}, &code);

    QCOMPARE(code, 0);
    const QStringList shown = dialogs(lines);
    // Exactly four dialogs, in order: the make question, its result, the read question and the
    // restart notice.
    QVERIFY2(shown.size() == 4, qPrintable(lines.join(u'\n')));
    QVERIFY2(shown[0].startsWith(u"ask Enter Drive Folder|This will save your settings"_s),
             qPrintable(shown.join(u'\n')));
    // Box lines read "box kind|title|text"; makeCopy's empty title shows as the empty middle
    // field.
    QCOMPARE(shown[1], u"box info||Copy complete!"_s);
    QVERIFY(shown[2].startsWith(
        u"ask Enter Drive Folder|Insert the Velmora disk into your disk drive"_s));
    QCOMPARE(shown[3], u"box info|Copy Complete!|The program will now restart."_s);

    // This copy has ended normally: settings packed, identifier kept, lock released.
    QVERIFY(!QFileInfo::exists(programFolder.filePath(u"VMRA.ini"_s)));
    QCOMPARE(lockHolder(programFolder.path()), 0);
    QCOMPARE(keyOfArchive(programFolder.path(), u"U"_s), kIdentifier);

    // The copy on the medium runs, with its own settings and its own lock.
    QTRY_VERIFY_WITH_TIMEOUT(lockHolder(medium.path()) > 0, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(medium.filePath(u"VMRA.ini"_s)), 60000);
    const qint64 started = lockHolder(medium.path());
    // Signal 0 confirms that the recorded lock holder is a running process.
    QCOMPARE(::kill(pid_t(started), 0), 0);

    // Ended like a logout would end it, it packs its settings on the medium.
    QCOMPARE(::kill(pid_t(started), SIGTERM), 0);
    // Waits for the working INI to be packed away and the lock to be released.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(medium.filePath(u"VMRA.ini"_s)), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(medium.path()), 0, 60000);
    // On the medium the identifier is absent, while the address written by editArchive survives
    // the run.
    QCOMPARE(keyOfArchive(medium.path(), u"U"_s), QString());
    QCOMPARE(keyOfArchive(medium.path(), u"U01"_s, u"_U1"_s), u"http://one.example/"_s);
}

void TestPortableCopy::menuCommandsWithoutAMedium()
{
    QTemporaryDir programFolder;
    QTemporaryDir parent;
    const QString missing = parent.filePath(u"gone"_s);
    const QString program = ProgramRun::install(programFolder.path());
    int code = -1;

    const QStringList lines =
        ProgramRun::toEnd(program,
                          {u"answer"_s, u"-"_s, u"make"_s, u"read"_s, u"answer"_s, missing,
                           u"make"_s, u"read"_s, u"exit"_s},
                          &code);

    QCOMPARE(code, 0);
    const QStringList shown = dialogs(lines);
    QCOMPARE(shown.size(), 7);
    QVERIFY(shown[0].startsWith(u"ask "_s)); // cancelled: nothing more
    QVERIFY(shown[1].startsWith(u"ask "_s));
    QVERIFY(shown[2].startsWith(u"ask "_s));
    QCOMPARE(shown[3],
             u"box critical|Copy failed!|Velmora could not be copied to the disk specified."_s);
    QVERIFY(shown[4].startsWith(u"ask "_s));
    QCOMPARE(shown[5], u"box critical|File not found!|Velmora Data file was not found in the "
                       "disk specified."_s);
    QCOMPARE(shown[6], u"box critical|File not found!|Velmora Program file was not found in "
                       "the disk specified."_s);
    QVERIFY(!QFileInfo::exists(missing));
    // The installed program writes its errors to VMRA_ERROR.log in its own folder, where the
    // failed copy must show up under CopyAFile.
    const QString log = QString::fromUtf8(fileBytes(programFolder.filePath(u"VMRA_ERROR.log"_s)));
    QVERIFY2(log.contains(u"CopyAFile"_s), qPrintable(log));
}

QTEST_GUILESS_MAIN(TestPortableCopy)
#include "tst_portablecopy.moc"
