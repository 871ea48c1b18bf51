#pragma once

#include <QByteArray>
#include <QString>

// The text of a WHOIS answer as it arrives in pieces: bytes decoded as UTF-8 (Windows-1252
// for bytes that are not), a character split between pieces kept whole, and every line
// feed that no carriage return precedes turned into CR LF, across piece boundaries too. A
// carriage return that ends a piece is held back until the next one, so no piece of text
// ends between the two characters of a line break.
class WhoisAnswer final
{
public:
    void clear();
    // Adds a piece; returns the text it adds to the answer.
    QString append(const QByteArray &piece);
    // Ends the answer; returns the text of bytes held back for an incomplete character.
    QString finish();
    const QString &text() const { return m_text; }

private:
    QString add(const QString &decoded);

    QByteArray m_held;
    bool m_heldReturn = false;
    QString m_text;
};
