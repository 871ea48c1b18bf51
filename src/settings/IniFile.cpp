/*
 * Parses an INI text into lines and edits those lines in place, so comments, stray text and line
 * order survive a save. findSection finds a section's span of lines, and findKey searches that
 * span for the first matching entry; value and setValue are built on both. Profile::readString and
 * writeString each load, query or change, and save a file in one call. Saving goes through
 * writeFileAtomically, which uses QSaveFile, so the old file stays until the commit.
 */
#include "settings/IniFile.h"

#include "diagnostics/RuntimeError.h"
#include "settings/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

QStringView sectionName(QStringView line)
{
    const QStringView t = line.trimmed();
    if (!t.startsWith(u'['))
        return {};
    // For "[ Main ] x" the name is "Main": text after the first closing bracket is ignored and
    // blanks inside the brackets are dropped.
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return {};
    return t.mid(1, close - 1).trimmed();
}

bool isSectionHeader(QStringView line)
{
    const QStringView t = line.trimmed();
    return t.startsWith(u'[') && t.contains(u']');
}

// The key of an entry line, or empty for comments, blank lines and stray text.
QStringView entryKey(QStringView line)
{
    const QStringView t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return {};
    const qsizetype eq = t.indexOf(u'=');
    // A line that starts with "=" has no key and never matches.
    if (eq <= 0)
        return {};
    return t.left(eq).trimmed();
}

QString entryValue(QStringView line, bool stripQuotes)
{
    const QStringView t = line.trimmed();
    QStringView v = t.mid(t.indexOf(u'=') + 1).trimmed();
    // Quotes are removed only when the same kind both opens and closes a value of at least two
    // characters. A mixed pair keeps both quote characters.
    if (stripQuotes && v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.toString();
}

} // namespace

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError::fromFile(file, errno);
    return fromText(TextCodec::decode(file.readAll()));
}

IniFile IniFile::fromText(const QString &text)
{
    IniFile ini;
    if (text.isEmpty())
        return ini;
    // Splitting on LF and then chopping a trailing CR accepts both LF and CR LF line ends.
    ini.m_lines = text.split(QLatin1Char('\n'));
    for (QString &line : ini.m_lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // A final line end leaves one empty element that is not a line of its own.
    if (!ini.m_lines.isEmpty() && ini.m_lines.back().isEmpty())
        ini.m_lines.removeLast();
    return ini;
}

IniFile::SectionSpan IniFile::findSection(QStringView section) const
{
    SectionSpan span;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (!isSectionHeader(m_lines[i]))
            continue;
        // The next header of any name ends a matched section, so a later section with the same
        // name is never searched.
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (sectionName(m_lines[i]).compare(section, Qt::CaseInsensitive) == 0)
            span.header = i;
    }
    if (span.header >= 0)
        span.end = m_lines.size();
    return span;
}

qsizetype IniFile::findKey(const SectionSpan &span, QStringView key) const
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const QStringView k = entryKey(m_lines[i]);
        if (!k.isEmpty() && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key, Quotes quotes) const
{
    const SectionSpan span = findSection(section);
    if (span.header < 0)
        return std::nullopt;
    const qsizetype line = findKey(span, key);
    if (line < 0)
        return std::nullopt;
    return entryValue(m_lines[line], quotes == Quotes::Strip);
}

void IniFile::setValue(QStringView section, QStringView key, const QString &value)
{
    // A line break would end the entry early and turn the rest into lines of their own.
    QString oneLine = value;
    // CR LF is replaced first so that it becomes one blank rather than two.
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString entry = key.trimmed().toString() + QLatin1Char('=') + oneLine;
    const SectionSpan span = findSection(section);
    if (span.header < 0) {
        // The new section keeps the name exactly as given and goes after the last line, with no
        // blank line before it.
        m_lines.append(QLatin1Char('[') + section.toString() + QLatin1Char(']'));
        m_lines.append(entry);
        return;
    }
    const qsizetype line = findKey(span, key);
    if (line >= 0) {
        m_lines[line] = entry;
        return;
    }
    // After the section's last non-blank line, so blank separators stay between sections.
    qsizetype insertAt = span.end;
    while (insertAt > span.header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, entry);
}

QString IniFile::text() const
{
    QString out;
    for (const QString &line : m_lines) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

void IniFile::save(const QString &path) const
{
    writeFileAtomically(path, TextCodec::encode(text()));
}

namespace Profile {

QString readString(const QString &path, QStringView section, QStringView key, const QString &def,
                   int room)
{
    const std::optional<QString> v = IniFile::load(path).value(section, key);
    const QString result = v ? *v : def;
    // A room of 0 or less yields the empty text; a room of 255 keeps 254 characters.
    return room > 0 ? result.left(room - 1) : QString();
}

void writeString(const QString &path, QStringView section, QStringView key, const QString &value)
{
    IniFile ini = IniFile::load(path);
    ini.setValue(section, key, value);
    ini.save(path);
}

} // namespace Profile

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    // These checks come first so that a missing folder and a folder standing at path each get
    // their own error number.
    if (!info.absoluteDir().exists())
        throw RuntimeError(ErrorNumber::PathNotFound);
    if (info.isDir())
        throw RuntimeError(ErrorNumber::PathFileAccessError);
    QSaveFile file(path);
    // errno is cleared so that a failure which sets no errno is not reported with a stale value.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw RuntimeError::fromFile(file, errno);
    if (file.write(bytes) != bytes.size()) {
        // errno is saved before cancelWriting, which may change it. Cancelling leaves path with
        // its old content.
        const int e = errno;
        file.cancelWriting();
        throw RuntimeError::fromFile(file, e);
    }
    errno = 0;
    if (!file.commit())
        throw RuntimeError::fromFile(file, errno);
}
