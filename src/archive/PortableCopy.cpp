/*
 * Carries out the portable-copy commands for a folder on a removable medium: the two input-box
 * questions, a default folder found among mounted volumes, the copy itself and the reading of a
 * copy. makeCopy and planRead run their steps through a Routine with numbered steps. The form then
 * acts on planRead's ReadPlan by calling copyProgramTo and startCopy. Files on the medium are
 * named through onMedium, so an existing copy is matched regardless of case.
 */
#include "archive/PortableCopy.h"

#include "archive/mod357File.h"
#include "diagnostics/Routine.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>

namespace PortableCopy {

namespace {

const QString kArchiveName = QStringLiteral("VMRA.357");
// The medium is a folder here, so the two texts that ask for a drive letter ask for it.
const QString kQuestionTitle = QStringLiteral("Enter Drive Folder");
const QString kFileNotFoundTitle = QStringLiteral("File not found!");

// A file of the program on the medium, matched without regard to case like in the
// program folder, so an existing copy is replaced rather than joined by a second one.
QString onMedium(const QString &folder, const QString &name)
{
    return ProgramFolder::resolve(folder, name);
}

} // namespace

Question makeQuestion(const QString &defaultFolder)
{
    return {QStringLiteral("This will save your settings and this program to a floppy disk.  "
                           "Insert the disk into a different computer and you can easily visit "
                           "your favorite websites anywhere you go."),
            kQuestionTitle, defaultFolder};
}

Question readQuestion(const QString &defaultFolder)
{
    return {
        QStringLiteral("Insert the Velmora disk into your disk drive and enter the folder below."),
        kQuestionTitle, defaultFolder};
}

// An empty user gives an empty result at once, since the roots would otherwise be /media// and
// /run/media//. Mounts are tried in their given order, each against both roots, and a root itself
// never matches, only a folder below it: for user u with mounts /, /media/u/ and /media/u/STICK
// the result is /media/u/STICK.
QString pickMediumFolder(const QStringList &mountPoints, const QString &user)
{
    if (user.isEmpty())
        return {};
    const QStringList roots{QStringLiteral("/media/") + user + QLatin1Char('/'),
                            QStringLiteral("/run/media/") + user + QLatin1Char('/')};
    for (const QString &mount : mountPoints) {
        for (const QString &root : roots) {
            if (mount.startsWith(root) && mount.size() > root.size())
                return mount;
        }
    }
    return {};
}

QString defaultMediumFolder()
{
    QStringList mounts;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    // Only valid, ready volumes are offered, in the order QStorageInfo lists them.
    for (const QStorageInfo &volume : volumes) {
        if (volume.isValid() && volume.isReady())
            mounts << volume.rootPath();
    }
    // Falls back to the home folder's name when USER is unset or empty.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QDir::home().dirName();
    return pickMediumFolder(mounts, user);
}

QString programFile()
{
    return QCoreApplication::applicationFilePath();
}

QString programName()
{
    return QFileInfo(programFile()).fileName();
}

Message makeCopy(const QString &folder)
{
    using namespace modFileAPI;
    Routine r{u"frmMain", u"mnuActionsMakeFloppy_Click"};
    const QString programFolder = ProgramFolder::path();

    // The copy must not carry this installation's identifier.
    QString identifier;
    bool blanked = false;
    r(10, [&] {
        identifier = ReadINIFile(QStringLiteral("U"));
        if (identifier.size() > 1) {
            blanked = true;
            WriteINIFile(QStringLiteral("U"), QString());
        }
    });
    // The archive in the program folder is closed and then opened again before step 50 copies it.
    r(20, [&] { mod357File::Close357File(programFolder); });
    r(30, [&] { mod357File::Open357File(programFolder); });

    long copied = 0;
    // A step that throws adds nothing to copied, so each failed copy keeps the sum below 2.
    r(40, [&] { copied += CopyAFile(programFile(), onMedium(folder, programName())); });
    r(50, [&] {
        copied += CopyAFile(ProgramFolder::file(kArchiveName), onMedium(folder, kArchiveName));
    });
    if (blanked)
        r(60, [&] { WriteINIFile(QStringLiteral("U"), identifier); });

    // Success needs the two copy results to sum to exactly 2.
    if (copied == 2)
        return {QStringLiteral("Copy complete!"), QString(), Icon::Information};
    // A copy that did not reach the medium is not reported as complete.
    return {QStringLiteral("Velmora could not be copied to the disk specified."),
            QStringLiteral("Copy failed!"), Icon::Critical};
}

// A found archive ends the plan at once, with one message and the program path on the medium to
// start; copyProgram stays false and the program's presence is not checked. Without the archive,
// the not-found message comes first, and a missing program adds a second message and sets
// copyProgram. A present program with no archive gives only the message and nothing to start. A
// failing existence check counts as a missing file.
ReadPlan planRead(const QString &folder)
{
    Routine r{u"frmMain", u"mnuActionsReadFloppy_Click"};
    ReadPlan plan;
    bool hasArchive = false;
    r(10, [&] { hasArchive = modFileAPI::FileExists(onMedium(folder, kArchiveName)); });
    if (hasArchive) {
        plan.messages << Message{QStringLiteral("The program will now restart."),
                                 QStringLiteral("Copy Complete!"), Icon::Information};
        plan.startProgram = onMedium(folder, programName());
        return plan;
    }
    plan.messages << Message{QStringLiteral("Velmora Data file was not found in the disk "
                                            "specified."),
                             kFileNotFoundTitle, Icon::Critical};
    bool hasProgram = false;
    r(20, [&] { hasProgram = modFileAPI::FileExists(onMedium(folder, programName())); });
    if (!hasProgram) {
        plan.messages << Message{QStringLiteral("Velmora Program file was not found in the disk "
                                                "specified."),
                                 kFileNotFoundTitle, Icon::Critical};
        plan.copyProgram = true;
    }
    return plan;
}

bool copyProgramTo(const QString &folder)
{
    // Any nonzero result from CopyAFile counts as success.
    return modFileAPI::CopyAFile(programFile(), onMedium(folder, programName())) != 0;
}

// Returns the Routine's result for step 30. A missing or non-file path and a failed start both
// throw FileNotFound, and a file without execute permission throws PermissionDenied.
bool startCopy(const QString &program)
{
    Routine r{u"frmMain", u"mnuActionsReadFloppy_Click"};
    return r(30, [&] {
        // Absolute, so the path does not depend on the working folder the copy gets.
        const QFileInfo info(program);
        if (!info.isFile())
            throw RuntimeError(ErrorNumber::FileNotFound);
        if (!info.isExecutable())
            throw RuntimeError(ErrorNumber::PermissionDenied);
        if (!QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath()))
            throw RuntimeError(ErrorNumber::FileNotFound);
    });
}

} // namespace PortableCopy
