#pragma once

#include <QString>
#include <QStringList>

// Browsing the Favorites folder: the current folder (the root or any folder below it),
// the folder entries the user sees and the Internet shortcuts of the current folder.
class FavoritesBrowser final
{
public:
    // root becomes the current folder.
    explicit FavoritesBrowser(const QString &root);

    // The entry that leads to the parent folder.
    static QString upOneLevel() { return QStringLiteral(".. [Up One Level]"); }

    const QString &root() const noexcept { return m_root; }
    const QString &currentFolder() const noexcept { return m_current; }
    bool atRoot() const { return m_current == m_root; }

    // upOneLevel() first unless at the root, then each subfolder of the current folder as
    // its path relative to the root ("Links", "Links/Tools"), by name without regard to case.
    QStringList folderEntries() const;
    // The shortcut files of the current folder (".url", and ".desktop" links), by name
    // without regard to case.
    QStringList fileEntries() const;

    // Follows a folder entry: upOneLevel() goes to the parent unless at the root; any
    // other entry is the root, "/" and the entry. Throws RuntimeError 76 when the entry
    // is no folder inside the root.
    void open(const QString &entry);

    // The path of a file of the current folder.
    QString filePath(const QString &fileName) const;
    // The address in that shortcut; "(Error)" when it has none or cannot be read.
    QString addressOf(const QString &fileName) const;

private:
    QString m_root;
    QString m_current;
};
