#include "nettools/WhoisAnswer.h"

#include "settings/TextCodec.h"

namespace {

// The length of an incomplete UTF-8 sequence at the end of bytes (0 when it ends whole).
qsizetype incompleteTail(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes.at(size - back));
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        const int length = (byte & 0xE0) == 0xC0   ? 2
                           : (byte & 0xF0) == 0xE0 ? 3
                           : (byte & 0xF8) == 0xF0 ? 4
                                                   : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

void WhoisAnswer::clear()
{
    m_held.clear();
    m_heldReturn = false;
    m_text.clear();
}

QString WhoisAnswer::append(const QByteArray &piece)
{
    QByteArray bytes = m_held + piece;
    const qsizetype tail = incompleteTail(bytes);
    m_held = bytes.right(tail);
    bytes.chop(tail);
    return add(TextCodec::decode(bytes));
}

QString WhoisAnswer::finish()
{
    const QByteArray rest = m_held;
    m_held.clear();
    QString added = add(TextCodec::decode(rest));
    if (m_heldReturn) {
        m_heldReturn = false;
        m_text += u'\r';
        added += u'\r';
    }
    return added;
}

QString WhoisAnswer::add(const QString &decoded)
{
    if (decoded.isEmpty())
        return {};
    QString added;
    added.reserve(decoded.size() + decoded.size() / 16 + 1);
    if (m_heldReturn)
        added += u'\r';
    QChar previous = m_heldReturn ? QChar(u'\r') : m_text.isEmpty() ? QChar() : m_text.back();
    for (const QChar c : decoded) {
        if (c == u'\n' && previous != u'\r')
            added += u'\r';
        added += c;
        previous = c;
    }
    // A carriage return at the end waits for the next piece, so CR LF is never split.
    m_heldReturn = added.endsWith(u'\r');
    if (m_heldReturn)
        added.chop(1);
    m_text += added;
    return added;
}
