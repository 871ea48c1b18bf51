/*
 * Reads and writes keys of the settings files and of internet-shortcut files through Profile, and
 * saves, loads, copies and tests for plain files. settingsPath resolves a settings file's name in
 * the program folder, and every write goes through writeFileAtomically. Steps run inside a Routine
 * log their failures, while LoadFile throws them to its caller.
 */
#include "settings/FileApi.h"

#include "diagnostics/Routine.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolder.h"
#include "settings/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace modFileAPI {

namespace {
const QString kSection = QStringLiteral("Settings");
// This is the room passed to Profile::readString, which keeps one character less, so values come
// back cut to 254 characters.
constexpr int kRoom = 255;
} // namespace

QString settingsPath(const QString &suffix)
{
    // The suffix goes between the base name and the extension. ProgramFolder::file then finds an
    // existing file whose name differs only in case.
    return ProgramFolder::file(QStringLiteral("VMRA") + suffix + QStringLiteral(".ini"));
}

QString ReadINIFile(const QString &key, const QString &suffix)
{
    Routine r{u"modFileAPI", u"ReadINIFile"};
    QString result;
    // result stays empty when the step fails, whereas a missing key or file gives "0".
    r(100, [&] {
        result =
            Profile::readString(settingsPath(suffix), kSection, key, QStringLiteral("0"), kRoom);
    });
    return result;
}

long WriteINIFile(const QString &key, const QString &value, const QString &suffix)
{
    Routine r{u"modFileAPI", u"WriteINIFile"};
    return r(100, [&] { Profile::writeString(settingsPath(suffix), kSection, key, value); }) ? 1
                                                                                             : 0;
}

void SaveFile(const QString &path, const QString &text)
{
    Routine r{u"modFileAPI", u"SaveFile"};
    r(100, [&] { writeFileAtomically(path, TextCodec::encode(text + QStringLiteral("\r\n"))); });
}

QString LoadFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return {};
    // The errno left by the failed open goes into the RuntimeError.
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError::fromFile(file, errno);
    return TextCodec::decode(file.readAll());
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString pattern = info.fileName();
    if (pattern.isEmpty())
        return false;
    // Without wildcards, the name is also looked up without regard to case in its folder. With
    // wildcards, a listing filtered by the pattern decides, and folders, hidden and system entries
    // count too.
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?')))
        return info.exists() || QFileInfo::exists(ProgramFolder::resolve(info.path(), pattern));
    const QDir dir = info.dir();
    return !dir.entryList({pattern}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot)
                .isEmpty();
}

long CopyAFile(const QString &source, const QString &destination)
{
    Routine r{u"modFileAPI", u"CopyAFile"};
    const QString from = source.trimmed();
    const QString to = destination.trimmed();
    return r(100,
             [&] {
                 QFile in(from);
                 if (!in.open(QIODevice::ReadOnly))
                     throw RuntimeError::fromFile(in, errno);
                 const QByteArray bytes = in.readAll();
                 writeFileAtomically(to, bytes);
                 // Permissions are set on the destination only after the atomic write has put the
                 // new file in place.
                 QFile::setPermissions(to, in.permissions());
             })
               ? 1
               : 0;
}

QString ReadURLFile(const QString &key, const QString &file)
{
    Routine r{u"modFileAPI", u"ReadURLFile"};
    // An unreadable file reads as a missing one: the default comes back.
    QString result = QStringLiteral("(Error)");
    r(100, [&] {
        result =
            Profile::readString(file, u"InternetShortcut", key, QStringLiteral("(Error)"), kRoom);
    });
    return result;
}

} // namespace modFileAPI
