#pragma once

#include <QString>

#include <optional>

// What the update check sends to the maker's site and how it reads the answer.
namespace UpdateProtocol {

// Subtracted from every character code of the start count before it is sent. Keeps the
// digits' codes at two decimal places, so a request address never ends in three digits
// (which would read as an answer).
inline constexpr int StartCountOffset = 29;

// A new installation identifier: five numbers of 3, 3, 2, 4 and 1 digits joined by "/".
// The generator is seeded with clockSeed for the first number and with each number for
// the next; each number is its range's low end plus floor(r * size), r in [0, 1).
QString makeInstallationId(quint64 clockSeed);
// The same, seeded from the clock.
QString makeInstallationId();

// The stored start count ("12") encoded for the request: each character's code minus
// StartCountOffset in decimal, joined by "\". Texts of 0 or more than 7 characters give "".
QString encodeStartCount(const QString &stored);

// http://<site>/!/NewUpdate/?Auth1=<id>&Auth2=<encoded count>
QString requestAddress(const QString &installationId, const QString &encodedCount);

// The current version an answer address carries: an address whose last three characters
// read as a number is an answer, and its version is the text after its first "=" (the
// whole address when it has none). Anything else is no answer yet.
std::optional<QString> answerVersion(const QString &location);

// The running program's version in the server's form ("412").
QString ownVersionText();

// http://<site>/Download/
QString downloadPageAddress();

// The site's name as the user sees it in messages ("www.velmora.example").
QString siteName();

} // namespace UpdateProtocol
