/*
 * Tracks a current folder below a fixed, cleaned root and lists it: folders as root-relative
 * entries and shortcut files by plain name. open moves the current folder. filePath and addressOf
 * resolve names against whatever folder is current when they are called, so they must follow the
 * listing their names came from.
 */
#include "webtools/FavoritesBrowser.h"

#include "diagnostics/RuntimeError.h"
#include "webtools/InternetShortcut.h"

#include <QDir>
#include <QFileInfo>

FavoritesBrowser::FavoritesBrowser(const QString &root)
    : m_root(QDir::cleanPath(root)), m_current(m_root)
{}

QStringList FavoritesBrowser::folderEntries() const
{
    QStringList entries;
    if (!atRoot())
        entries << upOneLevel();
    const QDir root(m_root);
    const QDir current(m_current);
    const QStringList names =
        current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        entries << root.relativeFilePath(current.filePath(name));
    return entries;
}

QStringList FavoritesBrowser::fileEntries() const
{
    const QDir current(m_current);
    QStringList files;
    const QStringList names =
        current.entryList({QStringLiteral("*.url"), QStringLiteral("*.desktop")}, QDir::Files,
                          QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        // Each .desktop file is opened and parsed here to check for Type=Link; a .url file passes
        // on its suffix alone.
        if (InternetShortcut::isShortcutFile(current.filePath(name)))
            files << name;
    }
    return files;
}

void FavoritesBrowser::open(const QString &entry)
{
    if (entry == upOneLevel()) {
        if (!atRoot())
            m_current = QFileInfo(m_current).path();
        return;
    }
    const QString target = QDir::cleanPath(m_root + QLatin1Char('/') + entry);
    // Entries are relative to the root and never lead out of it.
    if (entry.isEmpty() || !target.startsWith(m_root + QLatin1Char('/')) ||
        !QFileInfo(target).isDir())
        throw RuntimeError(ErrorNumber::PathNotFound);
    m_current = target;
}

QString FavoritesBrowser::filePath(const QString &fileName) const
{
    return QDir(m_current).filePath(fileName);
}

QString FavoritesBrowser::addressOf(const QString &fileName) const
{
    return InternetShortcut::readAddress(filePath(fileName));
}
