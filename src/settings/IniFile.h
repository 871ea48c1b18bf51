#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// An INI text with the behaviour of the classic profile functions: sections and keys
// match without regard to case, the first of duplicates wins, blanks around keys and
// values are dropped, quotes around a whole value are removed, lines outside a section
// and stray text are kept but never match.
class IniFile final
{
public:
    // Reads path; an absent file is an empty document. Throws RuntimeError when an
    // existing file cannot be read.
    static IniFile load(const QString &path);
    static IniFile fromText(const QString &text);

    enum class Quotes
    {
        Strip,
        Keep
    };
    // The value of key in section, or nothing when either is absent.
    std::optional<QString> value(QStringView section, QStringView key,
                                 Quotes quotes = Quotes::Strip) const;
    // Sets key in section: replaces the first line of that key, or adds one after the
    // section's last entry, or adds the section at the end. Line breaks in value become
    // blanks, so a value never spills into lines of its own.
    void setValue(QStringView section, QStringView key, const QString &value);

    // The document with CR LF line ends.
    QString text() const;
    // Replaces path atomically with text(); throws RuntimeError on failure.
    void save(const QString &path) const;

private:
    struct SectionSpan
    {
        qsizetype header = -1; // line of "[name]"
        qsizetype end = -1;    // one past the section's last line
    };
    SectionSpan findSection(QStringView section) const;
    qsizetype findKey(const SectionSpan &span, QStringView key) const;

    QStringList m_lines;
};

// The classic profile-string calls on a file path.
namespace Profile {
// The value (at most room - 1 characters), or def when the file, section or key is absent.
QString readString(const QString &path, QStringView section, QStringView key, const QString &def,
                   int room = 255);
// Writes key = value, creating the file and the section when missing. Throws RuntimeError.
void writeString(const QString &path, QStringView section, QStringView key, const QString &value);
} // namespace Profile

// Writes bytes to path atomically: a temporary file in the same folder, flushed to disk,
// then renamed over path. Throws RuntimeError; path is untouched on failure.
void writeFileAtomically(const QString &path, const QByteArray &bytes);
