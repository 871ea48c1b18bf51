/*
 * Holds the folder in use for the program's files, picks one at start and looks names up in a
 * folder without regard to case. detect prefers a folder forced through the environment, then the
 * executable's folder when it is writable and not an installed copy, and otherwise a per-user data
 * folder; it creates the forced and per-user folders. path stays empty until set stores a folder,
 * and file resolves against it.
 */
#include "settings/ProgramFolder.h"

#include "platform/SystemAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &folderInUse()
{
    static QString folder;
    return folder;
}
} // namespace

namespace ProgramFolder {

QString path()
{
    return folderInUse();
}

void set(const QString &folder)
{
    folderInUse() = folder;
}

QString detect()
{
    const QString forced = qEnvironmentVariable("VELMORA_PROGRAM_FOLDER");
    if (!forced.isEmpty()) {
        QDir().mkpath(forced);
        return forced;
    }
    const QString exeFolder = QCoreApplication::applicationDirPath();
    // An installed copy (its desktop entry installed beside it under share/) keeps its
    // settings per user even where its folder happens to be writable (as for root).
    const bool installed =
        QFileInfo::exists(exeFolder + QStringLiteral("/../share/applications/velmora.desktop"));
    if (!exeFolder.isEmpty() && !installed && SystemAccess::isWritableFolder(exeFolder))
        return exeFolder;
    const QString data = QDir::homePath() + QStringLiteral("/.local/share/Velmora");
    QDir().mkpath(data);
    return data;
}

QString join(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString resolve(const QString &folder, const QString &name)
{
    // An exact match wins. Otherwise the first listed entry that equals name without regard to
    // case is used, and with no such entry the exact path comes back so that callers can create
    // it.
    const QString exact = join(folder, name);
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                              QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return join(folder, entry);
    }
    return exact;
}

QString file(const QString &name)
{
    return resolve(path(), name);
}

} // namespace ProgramFolder
