/*
 * Writes and reads web shortcut files. When writing, the file name comes from a page title made
 * fit for file systems, and the content is a fixed INI body with an escaped address. When reading,
 * the suffix decides between the .url reader of modFileAPI and an INI parse of .desktop links. The
 * unnamed-namespace helpers serve both directions: control detection and percent-encoding for
 * writing, and Desktop Entry unescaping for reading.
 */
#include "webtools/InternetShortcut.h"

#include "diagnostics/RuntimeError.h"
#include "settings/FileApi.h"
#include "settings/IniFile.h"
#include "settings/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace InternetShortcut {

namespace {

constexpr int kRoom = 255;               // as the profile reader: at most 254 characters come back
constexpr qsizetype kMaxNameBytes = 200; // leaves room for ".url" within 255 bytes

bool isControl(QChar c)
{
    const auto category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Each UTF-8 byte of the character becomes %XX in upper-case hex. A double quote gives "%22", and
// a character of two UTF-8 bytes gives two triplets.
QString percent(QChar c)
{
    QString encoded;
    for (const char byte : QString(c).toUtf8())
        encoded += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    return encoded;
}

// Keeps whole characters (never half a surrogate pair) within maxBytes of UTF-8.
QString truncateUtf8(const QString &text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A high surrogate is measured together with the unit after it, so a pair is kept or
        // dropped whole. With 197 bytes used and a limit of 200, a four-byte pair ends the loop.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qsizetype size = text.mid(i, width).toUtf8().size();
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        i += width;
    }
    return text.left(i);
}

QString safeName(const QString &text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        // Characters no file system of a desktop accepts, or that would split the path.
        if (isControl(c) || QStringView(u"/\\:*?\"<>|").contains(c))
            name += QLatin1Char(' ');
        else
            name += c;
    }
    // simplified collapses runs of blanks, including those put in for replaced characters, to
    // single spaces and trims both ends.
    name = name.simplified();
    // No hidden file, no "." or "..", no trailing dots.
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    // Cutting at the byte limit can leave a space or dot at the end again, so the end is cleaned
    // once more.
    name = truncateUtf8(name, kMaxNameBytes).trimmed();
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

bool hasSuffix(const QString &path, QLatin1String suffix)
{
    return path.endsWith(suffix, Qt::CaseInsensitive);
}

// Desktop Entry string values escape \s \n \t \r and \\.
QString unescapeDesktopValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash that is the last character is kept as it is.
        if (value.at(i) != u'\\' || i + 1 == value.size()) {
            out += value.at(i);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case u's':
            out += QLatin1Char(' ');
            break;
        case u'n':
            out += QLatin1Char('\n');
            break;
        case u't':
            out += QLatin1Char('\t');
            break;
        case u'r':
            out += QLatin1Char('\r');
            break;
        // Any other escaped character, a second backslash included, is kept without its backslash.
        default:
            out += next;
            break;
        }
    }
    return out;
}

} // namespace

QString safeAddress(const QString &address)
{
    QString value;
    value.reserve(address.size());
    for (const QChar c : address) {
        if (isControl(c) || c == u'"')
            value += percent(c);
        else
            value += c;
    }
    // The reader drops blanks around a value and quotes around a whole value.
    qsizetype first = 0;
    while (first < value.size() && (value.at(first).isSpace() || value.at(first) == u'\''))
        ++first;
    qsizetype last = value.size();
    while (last > first && (value.at(last - 1).isSpace() || value.at(last - 1) == u'\''))
        --last;
    // For the value " a b ", first is 1 and last is 4, giving "%20a b%20"; blanks inside stay as
    // they are.
    QString result;
    for (qsizetype i = 0; i < first; ++i)
        result += percent(value.at(i));
    result += QStringView(value).mid(first, last - first);
    for (qsizetype i = last; i < value.size(); ++i)
        result += percent(value.at(i));
    return result;
}

QByteArray contents(const QString &address)
{
    return TextCodec::encode(QStringLiteral("[InternetShortcut]\r\nURL=") + safeAddress(address) +
                             QStringLiteral("\r\n"));
}

QString fileNameFor(const QString &title, const QString &address)
{
    QString name = safeName(title);
    // The host comes from QUrl on the trimmed address. When QUrl finds no host there, the name
    // ends up as "Favorite".
    if (name.isEmpty())
        name = safeName(QUrl(address.trimmed()).host());
    if (name.isEmpty())
        name = QStringLiteral("Favorite");
    return name + QStringLiteral(".url");
}

QString write(const QString &folder, const QString &title, const QString &address)
{
    // The folder must already exist; write never creates it.
    if (!QFileInfo(folder).isDir())
        throw RuntimeError(ErrorNumber::PathNotFound);
    const QString path = QDir(folder).filePath(fileNameFor(title, address));
    // A directory that already has the shortcut's name is not touched; it raises an access error
    // instead.
    if (QFileInfo(path).isDir())
        throw RuntimeError(ErrorNumber::PathFileAccessError);
    writeFileAtomically(path, contents(address));
    return path;
}

bool isShortcutFile(const QString &path)
{
    // Suffixes are compared without regard to case. A .desktop file that cannot be parsed counts
    // as no shortcut.
    if (hasSuffix(path, QLatin1String(".url")))
        return true;
    if (!hasSuffix(path, QLatin1String(".desktop")))
        return false;
    try {
        const auto type = IniFile::load(path).value(u"Desktop Entry", u"Type");
        return type && *type == QLatin1String("Link");
    } catch (const RuntimeError &) {
        return false;
    }
}

QString readAddress(const QString &path)
{
    // Any path not ending in .desktop, in any case, goes to the .url reader.
    if (!hasSuffix(path, QLatin1String(".desktop")))
        return modFileAPI::ReadURLFile(QStringLiteral("URL"), path);
    std::optional<QString> url;
    try {
        url = IniFile::load(path).value(u"Desktop Entry", u"URL", IniFile::Quotes::Keep);
    } catch (const RuntimeError &) {
        return ErrorText;
    }
    if (!url)
        return ErrorText;
    // Cut to kRoom - 1, that is 254 characters, the same length the .url path can return.
    return unescapeDesktopValue(*url).left(kRoom - 1);
}

} // namespace InternetShortcut
