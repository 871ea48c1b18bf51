#include "archive/mod357File.h"

#include "archive/cls357File.h"
#include "diagnostics/Routine.h"
#include "diagnostics/RuntimeError.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsKeys.h"
#include "settings/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cerrno>
#include <limits>
#include <optional>

namespace mod357File {

namespace {

constexpr int kParts = 1 + SettingsKeys::GroupCount;

const QString &archiveName()
{
    static const QString name = QStringLiteral("VMRA.357");
    return name;
}
const QString &joinedName()
{
    static const QString name = QStringLiteral("VMRA.tmp");
    return name;
}
const QString &firstCodingName()
{
    static const QString name = QStringLiteral("VMRA.35");
    return name;
}

const QString kSeparator = QStringLiteral("$$$$$");
const QString kBreak = QStringLiteral("\r\n");
const QString kDoubleBreak = QStringLiteral("\r\n\r\n");

// The one coder of the run, made on first use.
cls357File &coder()
{
    static cls357File instance;
    return instance;
}

// "VMRA.ini" for part 0, "VMRA_U<i>.ini" for part i.
QString partFileName(int part)
{
    return part == 0 ? SettingsKeys::SettingsFileName
                     : QStringLiteral("VMRA_U") + QString::number(part) + QStringLiteral(".ini");
}

QString at(const QString &folder, const QString &name)
{
    return ProgramFolder::resolve(folder, name);
}

void removeFile(const QString &path)
{
    QFile file(path);
    errno = 0;
    if (!file.remove())
        throw RuntimeError::fromFile(file, errno);
}

void removeIfExists(const QString &path)
{
    if (modFileAPI::FileExists(path))
        removeFile(path);
}

// The six parts the archive holds (without the line break that ended the joined text),
// or nothing when there is no archive or it cannot be read.
std::optional<QStringList> archivedParts(const QString &folder)
{
    const QString path = at(folder, archiveName());
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (bytes.size() > std::numeric_limits<qint32>::max())
        return std::nullopt;
    coder().DecodeByte(bytes, qint32(bytes.size()));
    coder().DecodeByte_First(bytes, qint32(bytes.size()));
    QString text = TextCodec::decode(bytes);
    if (text.endsWith(kBreak))
        text.chop(kBreak.size());
    QStringList parts = text.split(kSeparator);
    if (parts.size() != kParts)
        return std::nullopt;
    return parts;
}

} // namespace

void Open357File(const QString &folder)
{
    const QString joined = at(folder, joinedName());
    const QString firstCoding = at(folder, firstCodingName());
    const QString archive = at(folder, archiveName());

    // Leftovers of an interrupted run; a stale first coding must never be unpacked as
    // this archive's content.
    Routine::quietly([&] { removeIfExists(joined); });
    Routine::quietly([&] { removeIfExists(firstCoding); });

    // INI files that were never packed are newer than the archive: pack them first, and
    // when that fails keep them rather than overwrite them with the older archive.
    if (workingFilesLeft(folder)) {
        Close357File(folder);
        if (workingFilesLeft(folder))
            return;
    }

    Routine r{u"mod357File", u"Open357File"};
    bool haveArchive = false;
    r(100, [&] { haveArchive = modFileAPI::FileExists(archive); });
    if (!haveArchive)
        return;
    r(110, [&] { coder().DecodeFile(archive, firstCoding); });
    r(120, [&] { coder().DecodeFile_First(firstCoding, joined); });
    QString text;
    r(130, [&] { text = modFileAPI::LoadFile(joined); });
    r(140, [&] { removeFile(joined); });
    r(150, [&] { removeFile(firstCoding); });

    // An empty text has no parts at all, so a damaged archive writes no file.
    const QStringList parts = text.isEmpty() ? QStringList() : text.split(kSeparator);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        r(160, [&] { modFileAPI::SaveFile(at(folder, partFileName(int(i))), parts.at(i)); });
    }
}

void Close357File(const QString &folder)
{
    std::array<QString, kParts> paths;
    std::array<QString, kParts> parts;
    std::array<bool, kParts> read{};
    bool incomplete = false;

    // Reading is quiet: a missing or unreadable file is no failure.
    for (int i = 0; i < kParts; ++i) {
        paths[i] = at(folder, partFileName(i));
        Routine::quietly([&] {
            if (!QFileInfo(paths[i]).isFile())
                return;
            QString text = modFileAPI::LoadFile(paths[i]);
            if (i > 0)
                text.replace(kDoubleBreak, kBreak);
            parts[i] = text;
            read[i] = true;
        });
        incomplete = incomplete || !read[i];
    }
    // A file that is not there keeps what the archive holds for it, so packing the files
    // left by an interrupted packing (or none at all) never blanks a part.
    if (incomplete) {
        Routine::quietly([&] {
            if (const std::optional<QStringList> archived = archivedParts(folder)) {
                for (int i = 0; i < kParts; ++i) {
                    if (!read[i])
                        parts[i] = archived->at(i);
                }
            }
        });
    }

    QString text = parts[0];
    for (int i = 1; i < kParts; ++i)
        text += kSeparator + parts[i];
    if (text.indexOf(kDoubleBreak) > 0)
        text.replace(kDoubleBreak, kBreak);

    const QString joined = at(folder, joinedName());
    const QString firstCoding = at(folder, firstCodingName());
    const QString archive = at(folder, archiveName());
    Routine::quietly([&] { removeIfExists(joined); });
    Routine::quietly([&] { removeIfExists(firstCoding); });
    modFileAPI::SaveFile(joined, text);

    // The new archive replaces the old one only when it is complete (written to a
    // temporary file, then renamed); until then the old archive and the INI files stay.
    Routine r{u"mod357File", u"Close357File"};
    const bool coded = r(100, [&] { coder().EncodeFile_First(joined, firstCoding); });
    const bool packed = r(110, [&] { coder().EncodeFile(firstCoding, archive); }) && coded;
    if (packed) {
        for (int i = 0; i < kParts; ++i) {
            if (read[i])
                Routine::quietly([&] { removeFile(paths[i]); });
        }
    }
    r(120, [&] { removeIfExists(joined); });
    r(130, [&] { removeIfExists(firstCoding); });
}

bool workingFilesLeft(const QString &folder)
{
    for (int i = 0; i < kParts; ++i) {
        if (QFileInfo::exists(at(folder, partFileName(i))))
            return true;
    }
    return false;
}

} // namespace mod357File
