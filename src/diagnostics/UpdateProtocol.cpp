/*
 * Builds the update request and reads its answer. An installation identifier is drawn from a
 * generator that is reseeded after each draw, the stored start count is encoded character by
 * character, and both go into a request address on the maker's site. An answer is recognised only
 * from the browser address: its last three characters must read as a number. The functions share
 * no state apart from the constant ranges of the identifier's numbers.
 */
#include "diagnostics/UpdateProtocol.h"

#include "diagnostics/Version.h"
#include "settings/MakerSite.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

#include <cmath>

namespace UpdateProtocol {

namespace {

// A draw gives a number from low to low + size - 1: {100, 900} gives 100..999, always three
// digits.
struct Range
{
    int low;
    int size;
};

// Three, three, two, four and one digits.
constexpr Range kIdRanges[] = {{100, 900}, {100, 900}, {10, 90}, {1000, 9000}, {1, 9}};

int draw(QRandomGenerator &generator, Range range)
{
    const double r = generator.generateDouble(); // [0, 1)
    // floor(r * size) lies in 0..size-1; for r = 0.5 and {10, 90} the result is 10 + 45 = 55.
    return range.low + int(std::floor(r * range.size));
}

// Blanks around, an optional sign, digits with at most one decimal point.
bool readsAsNumber(QStringView text)
{
    // " -7" and "12.5" read as numbers; "." fails because no digit is seen, and "1.2.3" fails at
    // its second point.
    text = text.trimmed();
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        text = text.mid(1);
    bool digit = false;
    bool point = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

} // namespace

QString makeInstallationId(quint64 clockSeed)
{
    // Folds the 64-bit seed to 32 bits by XOR of its high and low halves.
    QRandomGenerator generator(quint32(clockSeed ^ (clockSeed >> 32)));
    QStringList numbers;
    for (const Range &range : kIdRanges) {
        const int n = draw(generator, range);
        numbers << QString::number(n);
        // Reseeding with the number just drawn makes each later number follow from the one before
        // it alone.
        generator.seed(quint32(n));
    }
    return numbers.join(QLatin1Char('/'));
}

QString makeInstallationId()
{
    return makeInstallationId(quint64(QDateTime::currentMSecsSinceEpoch()));
}

QString encodeStartCount(const QString &stored)
{
    // Example: "12" has codes 49 and 50, which become "20\21"; an empty text or one of eight or
    // more characters gives an empty result.
    if (stored.isEmpty() || stored.size() > 7)
        return {};
    QStringList codes;
    for (QChar c : stored)
        codes << QString::number(int(c.unicode()) - StartCountOffset);
    return codes.join(QLatin1Char('\\'));
}

QString requestAddress(const QString &installationId, const QString &encodedCount)
{
    return MakerSite::address(QStringLiteral("!/NewUpdate/?Auth1=")) + installationId +
           QStringLiteral("&Auth2=") + encodedCount;
}

std::optional<QString> answerVersion(const QString &location)
{
    // "…?v=413" is an answer with version "413"; in an address of fewer than three characters, or
    // one ending in "x=1", no answer is seen yet. Everything after the first "=" is taken, further
    // "=" included.
    if (location.size() < 3 || !readsAsNumber(QStringView(location).right(3)))
        return std::nullopt;
    const qsizetype equals = location.indexOf(QLatin1Char('='));
    return equals < 0 ? location : location.mid(equals + 1);
}

QString ownVersionText()
{
    return Version::digits();
}

QString downloadPageAddress()
{
    return MakerSite::address(QStringLiteral("Download/"));
}

QString siteName()
{
    return MakerSite::authority();
}

} // namespace UpdateProtocol
