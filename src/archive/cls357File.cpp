#include "archive/cls357File.h"

#include "archive/CodecError.h"
#include "diagnostics/RuntimeError.h"
#include "settings/IniFile.h"
#include "settings/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

namespace {

using u8 = unsigned char;
using u64 = quint64;

// What tells the two variants apart.
struct Words
{
    const char *compressed;     // identification of the compressed form
    const char *stored;         // identification of the stored form
    const char *decodeSource;   // source of identification and corruption failures
    const char *checksumSource; // source of a checksum failure
    const char *identification; // description of an identification failure
};

constexpr Words kFirst{"HE3\r", "HE0\r", "Decode()", "clsDecode()",
                       "The data either was not compressed or is corrupt (identification "
                       "string not found)"};
constexpr Words kSecond{"357\r", "555\r", "357-Decode", "357-Decode",
                        "The data either was not compressed with 357 or is corrupt."};

constexpr const char *kChecksumText =
    "The data might be corrupted (checksum did not match expected value)";
constexpr const char *kOutsideText = "The data is corrupt (a field points outside the data)";
constexpr const char *kCountText = "The data is corrupt (the number of byte values is invalid)";
constexpr const char *kLengthText = "The data is corrupt (the length is negative)";
constexpr const char *kTreeText = "The data is corrupt (the code table needs more than 511 nodes)";
constexpr const char *kMissingText = "The data is corrupt (a code leads to a missing tree node)";

constexpr int kMaxNodes = 511;
// Longest code the bit writer packs in one step. Real codes stay far below: a code of
// length d needs a total weight of at least Fibonacci(d + 2), and lengths are 32-bit.
constexpr int kMaxEncodeLength = 56;
// Bits resolved by one look-up of the decoding table.
constexpr int kFastBits = 11;
constexpr unsigned kFastMask = (1u << kFastBits) - 1;

CodecError failure(const char *source, const char *description)
{
    return CodecError(QString::fromLatin1(source), QString::fromLatin1(description));
}

inline u64 load64(const u8 *p)
{
    return qFromLittleEndian<u64>(p);
}

inline void store64(u8 *p, u64 v)
{
    qToLittleEndian<u64>(v, p);
}

// The Progress rule: a percentage rounded half to even, raised only when it differs from
// the last one raised in this call (which starts at 0).
class ProgressMeter
{
public:
    explicit ProgressMeter(cls357File &owner) : m_owner(owner) {}

    // Raises numerator / denominator rounded (denominator > 0).
    void at(u64 numerator, u64 denominator)
    {
        u64 q = numerator / denominator;
        const u64 r = numerator % denominator;
        if (2 * r > denominator || (2 * r == denominator && (q & 1)))
            ++q;
        raise(static_cast<qint16>(q));
    }
    void finish() { raise(100); }

private:
    void raise(qint16 value)
    {
        if (value == m_last)
            return;
        m_last = value;
        emit m_owner.Progress(value);
    }

    cls357File &m_owner;
    qint16 m_last = 0;
};

QByteArray storedForm(const Words &words, const u8 *data, qint32 len)
{
    QByteArray out(4 + qsizetype(len), Qt::Uninitialized);
    std::memcpy(out.data(), words.stored, 4);
    if (len > 0)
        std::memcpy(out.data() + 4, data, size_t(len));
    return out;
}

// Packs codes from the least significant bit upward, one unaligned 64-bit store per code.
// The buffer needs 8 spare bytes after the last byte written.
class BitWriter
{
public:
    explicit BitWriter(u8 *out) : m_out(out) {}

    void put(u64 code, unsigned length)
    {
        m_buf |= code << m_count;
        m_count += length;
        store64(m_out, m_buf);
        m_out += m_count >> 3;
        m_buf >>= (m_count & 56);
        m_count &= 7;
    }
    // Adds a code without storing; the caller stores before 64 bits are reached.
    void add(u64 code, unsigned length)
    {
        m_buf |= code << m_count;
        m_count += length;
    }
    void flush()
    {
        store64(m_out, m_buf);
        m_out += m_count >> 3;
        m_buf >>= (m_count & 56);
        m_count &= 7;
    }
    // The byte after the last one touched; a partial byte is already stored zero-filled.
    u8 *end() const { return m_count ? m_out + 1 : m_out; }

private:
    u8 *m_out;
    u64 m_buf = 0;
    unsigned m_count = 0;
};

struct Codes
{
    std::array<u64, 256> bits{};  // first bit of the code in bit 0
    std::array<u8, 256> length{}; // 0 for a value that does not occur
};

// Builds the code tree of the counts as the encoder always has: leaves in increasing byte
// value, then joins of the two lightest parentless nodes, scanned in index order, where a
// node of equal weight never displaces an earlier pick and a lighter newcomer displaces A
// when the picks weigh the same. The joined node has A as its bit-0 and B as its bit-1
// child.
Codes buildCodes(const std::array<quint32, 256> &counts)
{
    struct Node
    {
        qint16 zero = -1, one = -1, value = -1;
    };
    std::array<Node, kMaxNodes> nodes;
    std::array<quint32, kMaxNodes> weight{}; // the sum of all is the 32-bit length
    // The parentless nodes in index order; a joined node is the newest, so it goes last.
    std::array<qint16, 256> open;
    int openCount = 0;
    int count = 0;
    for (int v = 0; v < 256; ++v) {
        if (counts[v] > 0) {
            nodes[count].value = qint16(v);
            weight[count] = counts[v];
            open[openCount++] = qint16(count++);
        }
    }
    while (openCount > 1) {
        // Picks A and B start as the first two; a later node replaces the heavier pick
        // (A when they weigh the same) when it is strictly lighter than that pick.
        int a = 0; // positions in open
        int b = 1;
        quint32 wa = weight[open[0]];
        quint32 wb = weight[open[1]];
        bool heavyIsB = wa < wb;
        quint32 heavy = heavyIsB ? wb : wa;
        for (int p = 2; p < openCount; ++p) {
            const quint32 w = weight[open[p]];
            if (w >= heavy)
                continue;
            if (heavyIsB) {
                b = p;
                wb = w;
            } else {
                a = p;
                wa = w;
            }
            heavyIsB = wa < wb;
            heavy = heavyIsB ? wb : wa;
        }
        const int na = open[a];
        const int nb = open[b];
        nodes[count].zero = qint16(na);
        nodes[count].one = qint16(nb);
        weight[count] = wa + wb;
        const int first = std::min(a, b);
        const int last = std::max(a, b);
        std::memmove(&open[last], &open[last + 1], sizeof(open[0]) * size_t(openCount - last - 1));
        std::memmove(&open[first], &open[first + 1],
                     sizeof(open[0]) * size_t(openCount - first - 2));
        openCount -= 2;
        open[openCount++] = qint16(count++);
    }

    Codes codes;
    struct Item
    {
        int node;
        u64 bits;
        int depth;
    };
    std::array<Item, kMaxNodes + 1> stack;
    int top = 0;
    stack[top++] = {count - 1, 0, 0};
    while (top > 0) {
        const Item item = stack[--top];
        const Node &node = nodes[item.node];
        if (node.value >= 0) {
            codes.bits[node.value] = item.bits;
            codes.length[node.value] = u8(item.depth);
            continue;
        }
        if (item.depth >= kMaxEncodeLength)
            throw RuntimeError(ErrorNumber::Overflow);
        stack[top++] = {node.zero, item.bits, item.depth + 1};
        stack[top++] = {node.one, item.bits | (u64(1) << item.depth), item.depth + 1};
    }
    return codes;
}

std::array<quint32, 256> countBytes(const u8 *data, qint32 len, ProgressMeter &progress)
{
    std::array<std::array<quint32, 256>, 4> partial{};
    for (qint64 i = 0; i < len; i += 1000) {
        progress.at(7 * u64(i), u64(len));
        const qint64 stop = std::min<qint64>(i + 1000, len);
        qint64 k = i;
        for (; k + 4 <= stop; k += 4) {
            ++partial[0][data[k]];
            ++partial[1][data[k + 1]];
            ++partial[2][data[k + 2]];
            ++partial[3][data[k + 3]];
        }
        for (; k < stop; ++k)
            ++partial[0][data[k]];
    }
    std::array<quint32, 256> counts{};
    for (int v = 0; v < 256; ++v)
        counts[v] = partial[0][v] + partial[1][v] + partial[2][v] + partial[3][v];
    return counts;
}

// XOR of the bytes, 8 at a time. Progress is computed at each multiple of 10000 of the
// position i as (base * total + scale * i) / total.
u8 checksumOf(const u8 *data, qint64 len, qint64 total, ProgressMeter &progress, u64 base,
              u64 scale)
{
    u64 wide = 0;
    u8 narrow = 0;
    for (qint64 i = 0; i < len; i += 10000) {
        progress.at(base * u64(total) + scale * u64(i), u64(total));
        const qint64 stop = std::min<qint64>(i + 10000, len);
        qint64 k = i;
        for (; k + 8 <= stop; k += 8)
            wide ^= load64(data + k);
        for (; k < stop; ++k)
            narrow ^= data[k];
    }
    for (int s = 0; s < 64; s += 8)
        narrow ^= u8(wide >> s);
    return narrow;
}

QByteArray encode(const u8 *data, qint32 len, const Words &words, ProgressMeter &progress)
{
    if (len == 0)
        return storedForm(words, data, 0);

    const std::array<quint32, 256> counts = countBytes(data, len, progress);
    const Codes codes = buildCodes(counts);

    u64 dataBits = 0;
    u64 tableBits = 0;
    int distinct = 0;
    for (int v = 0; v < 256; ++v) {
        if (counts[v] == 0)
            continue;
        ++distinct;
        dataBits += u64(counts[v]) * codes.length[v];
        tableBits += codes.length[v];
    }
    const u64 dataBytes = (dataBits + 7) / 8;
    if (dataBytes == 0 || dataBytes > u64(len))
        return storedForm(words, data, len);

    const u8 checksum = checksumOf(data, len, len, progress, 7, 5);

    const u64 tableBytes = (tableBits + 7) / 8;
    const u64 total = 11 + 2 * u64(distinct) + tableBytes + dataBytes;
    QByteArray out(qsizetype(total + 8), '\0');
    u8 *o = reinterpret_cast<u8 *>(out.data());
    std::memcpy(o, words.compressed, 4);
    o[4] = checksum;
    qToLittleEndian<qint32>(len, o + 5);
    qToLittleEndian<qint16>(qint16(distinct), o + 9);
    o += 11;
    for (int v = 0; v < 256; ++v) {
        if (counts[v] == 0)
            continue;
        *o++ = u8(v);
        *o++ = codes.length[v];
    }

    BitWriter table(o);
    for (int v = 0; v < 256; ++v) {
        if (counts[v] != 0)
            table.put(codes.bits[v], codes.length[v]);
    }

    // Four codes per store when four of the longest fit beside a partial byte.
    unsigned longest = 0;
    for (const u8 l : codes.length)
        longest = std::max<unsigned>(longest, l);
    const bool byFour = 4 * longest + 7 <= 64;
    BitWriter bits(table.end());
    for (qint64 i = 0; i < len; i += 10000) {
        progress.at(12 * u64(len) + 88 * u64(i), u64(len));
        const qint64 stop = std::min<qint64>(i + 10000, len);
        qint64 k = i;
        if (byFour) {
            for (; k + 4 <= stop; k += 4) {
                bits.add(codes.bits[data[k]], codes.length[data[k]]);
                bits.add(codes.bits[data[k + 1]], codes.length[data[k + 1]]);
                bits.add(codes.bits[data[k + 2]], codes.length[data[k + 2]]);
                bits.add(codes.bits[data[k + 3]], codes.length[data[k + 3]]);
                bits.flush();
            }
        }
        for (; k < stop; ++k)
            bits.put(codes.bits[data[k]], codes.length[data[k]]);
    }
    const u8 *end = bits.end();
    Q_ASSERT(u64(end - reinterpret_cast<const u8 *>(out.constData())) == total);
    (void)end;
    out.resize(qsizetype(total));
    progress.finish();
    return out;
}

// The decoding tree of a code table, plus a table that resolves the next kFastBits bits
// in one look-up: one or two whole codes. An entry holds the first byte value (bits 0-7),
// the second (8-15), the bits used (16-19) and the number of values (20-21); 0 when the
// first code is longer or leads to a missing child (then the tree is walked bit by bit).
struct DecodeTree
{
    std::array<std::array<qint16, 2>, kMaxNodes> child;
    std::array<qint16, kMaxNodes> value;
    int count = 1;
    std::array<quint16, 1u << kFastBits> single{}; // value | length << 8, one code
    std::array<quint32, 1u << kFastBits> fast{};

    DecodeTree()
    {
        for (auto &c : child)
            c = {-1, -1};
        value.fill(-1);
    }

    // Follows the code bits of each byte value that has a code (increasing byte value),
    // read from table; false when more than kMaxNodes nodes would be needed.
    bool build(const u8 *table, const std::array<u8, 256> &length)
    {
        u64 bit = 0;
        for (int v = 0; v < 256; ++v) {
            int node = 0;
            for (int k = 0; k < length[v]; ++k, ++bit) {
                const int b = (table[bit >> 3] >> (bit & 7)) & 1;
                if (child[node][b] < 0) {
                    if (count == kMaxNodes)
                        return false;
                    child[node][b] = qint16(count++);
                }
                node = child[node][b];
            }
            if (length[v] > 0)
                value[node] = qint16(v);
        }
        fill(0, 0, 0);
        for (unsigned i = 0; i <= kFastMask; ++i) {
            const unsigned first = single[i];
            if (!first)
                continue;
            const unsigned used = first >> 8;
            quint32 entry = (first & 0xff) | (used << 16) | (1u << 20);
            // The bits after the first code are known up to kFastBits only.
            const unsigned second = single[i >> used];
            if (second && used + (second >> 8) <= unsigned(kFastBits))
                entry = (first & 0xff) | ((second & 0xff) << 8) | ((used + (second >> 8)) << 16) |
                        (2u << 20);
            fast[i] = entry;
        }
        return true;
    }

private:
    void fill(int node, int depth, unsigned path)
    {
        if (depth > 0 && value[node] >= 0) {
            const quint16 entry = quint16(value[node] | (depth << 8));
            for (unsigned i = path; i <= kFastMask; i += 1u << depth)
                single[i] = entry;
            return;
        }
        if (depth == kFastBits)
            return;
        for (unsigned b = 0; b < 2; ++b) {
            if (child[node][b] >= 0)
                fill(child[node][b], depth + 1, path | (b << depth));
        }
    }
};

// Walks the data bits through the tree until the output is full or the input ends.
// Progress is computed for every byte index i (p = i + 1 a multiple of 10000) whose
// first bit the walk takes.
class DataWalker
{
public:
    DataWalker(const DecodeTree &tree, const u8 *input, qint64 inputLen, qint64 dataStart,
               ProgressMeter &progress)
        : m_tree(tree), m_base(input), m_in(input + dataStart), m_end(input + inputLen),
          m_inputLen(inputLen), m_progress(progress)
    {
        m_nextIndex = ((dataStart + 1 + 9999) / 10000) * 10000 - 1;
    }

    // Decodes into out[0, capacity) and returns the number of bytes produced; `missing`
    // tells that the walk stopped at a bit that leads to a missing child.
    qint64 run(u8 *out, qint64 capacity, bool &missing)
    {
        u8 *o = out;
        u8 *const oEnd = out + capacity;
        missing = false;
        while (o < oEnd) {
            if (m_end - m_in >= 8 && oEnd - o >= 10) {
                m_buf |= load64(m_in) << m_count;
                m_in += (63 - m_count) >> 3;
                m_count |= 56;
                if (consumedBits() > 8 * m_nextIndex)
                    catchUp();
                // At least 56 bits are buffered: five look-ups of at most 11 bits each.
                int k = 0;
                for (; k < 5; ++k) {
                    const quint32 e = m_tree.fast[m_buf & kFastMask];
                    if (!e)
                        break;
                    o[0] = u8(e);
                    o[1] = u8(e >> 8);
                    o += (e >> 20) & 3;
                    const unsigned used = (e >> 16) & 15;
                    m_buf >>= used;
                    m_count -= used;
                }
                if (k == 5)
                    continue;
            }
            const Step step = slowSymbol(o);
            if (step == Step::End)
                break;
            if (step == Step::Missing) {
                missing = true;
                break;
            }
        }
        catchUp();
        return o - out;
    }

private:
    enum class Step
    {
        Symbol,
        End,
        Missing
    };

    qint64 consumedBits() const { return qint64(m_in - m_base) * 8 - m_count; }

    void catchUp()
    {
        const qint64 consumed = consumedBits();
        while (m_nextIndex < m_inputLen && consumed > 8 * m_nextIndex) {
            m_progress.at(89 * u64(m_nextIndex + 1), u64(m_inputLen));
            m_nextIndex += 10000;
        }
    }

    // One code, bit by bit from the root.
    Step slowSymbol(u8 *&o)
    {
        int node = 0;
        for (;;) {
            if (m_count == 0) {
                if (m_in == m_end)
                    return Step::End;
                m_buf = *m_in++;
                m_count = 8;
            }
            const int bit = int(m_buf & 1);
            m_buf >>= 1;
            --m_count;
            node = m_tree.child[node][bit];
            if (node < 0)
                return Step::Missing;
            if (m_tree.value[node] >= 0) {
                *o++ = u8(m_tree.value[node]);
                return Step::Symbol;
            }
        }
    }

    const DecodeTree &m_tree;
    const u8 *const m_base;
    const u8 *m_in;
    const u8 *const m_end;
    const qint64 m_inputLen;
    ProgressMeter &m_progress;
    u64 m_buf = 0;
    unsigned m_count = 0;
    qint64 m_nextIndex = 0;
};

bool hasIdentification(const u8 *data, qint32 len, const char *id)
{
    return len >= 4 && std::memcmp(data, id, 4) == 0;
}

QByteArray decode(const u8 *data, qint32 len, const Words &words, bool firstVariant,
                  ProgressMeter &progress)
{
    if (firstVariant) {
        // H, E and CR in place: byte 2 decides; anything else is read as a compressed form.
        if (len >= 4 && data[0] == 'H' && data[1] == 'E' && data[3] == '\r') {
            if (data[2] == '0')
                return QByteArray(reinterpret_cast<const char *>(data) + 4, len - 4);
            if (data[2] != '3')
                throw failure(words.decodeSource, words.identification);
        }
    } else if (hasIdentification(data, len, words.stored)) {
        return QByteArray(reinterpret_cast<const char *>(data) + 4, len - 4);
    } else if (!hasIdentification(data, len, words.compressed)) {
        throw failure(words.decodeSource, words.identification);
    }

    if (len < 11)
        throw failure(words.decodeSource, kOutsideText);
    const u8 checksum = data[4];
    const qint32 uncodedLen = qFromLittleEndian<qint32>(data + 5);
    const qint16 distinct = qFromLittleEndian<qint16>(data + 9);
    if (distinct < 0 || distinct > 256)
        throw failure(words.decodeSource, kCountText);
    if (uncodedLen < 0)
        throw failure(words.decodeSource, kLengthText);
    qint64 pos = 11;
    if (pos + 2 * qint64(distinct) > len)
        throw failure(words.decodeSource, kOutsideText);
    std::array<u8, 256> length{};
    u64 tableBits = 0;
    for (int k = 0; k < distinct; ++k, pos += 2)
        length[data[pos]] = data[pos + 1];
    for (const u8 l : length)
        tableBits += l;
    const qint64 tableBytes = qint64((tableBits + 7) / 8);
    if (pos + tableBytes > len)
        throw failure(words.decodeSource, kOutsideText);

    auto tree = std::make_unique<DecodeTree>();
    if (!tree->build(data + pos, length))
        throw failure(words.decodeSource, kTreeText);
    pos += tableBytes;

    // Every code takes at least one bit, so the output never exceeds the data bits.
    const qint64 capacity = std::min<qint64>(uncodedLen, (len - pos) * 8);
    QByteArray out(qsizetype(capacity), Qt::Uninitialized);
    DataWalker walker(*tree, data, len, pos, progress);
    bool missing = false;
    const qint64 produced = walker.run(reinterpret_cast<u8 *>(out.data()), capacity, missing);
    if (missing)
        throw failure(words.decodeSource, kMissingText);
    out.resize(qsizetype(produced));

    const u8 sum = checksumOf(reinterpret_cast<const u8 *>(out.constData()), produced, uncodedLen,
                              progress, 89, 11);
    if (sum != checksum)
        throw failure(words.checksumSource, kChecksumText);
    progress.finish();
    return out;
}

void checkLength(const QByteArray &bytes, qint32 byteLen)
{
    if (byteLen < 0 || byteLen > bytes.size())
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange);
}

QByteArray readSource(const QString &path, const char *source)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw failure(source, "Source file does not exist");
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError::fromFile(file, errno);
    if (file.size() > std::numeric_limits<qint32>::max())
        throw RuntimeError(ErrorNumber::Overflow);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError::fromFile(file, errno);
    if (bytes.size() > std::numeric_limits<qint32>::max())
        throw RuntimeError(ErrorNumber::Overflow);
    return bytes;
}

// Windows-1252 with its five unassigned positions kept as the C1 controls of the same
// number, so that every byte has its own character.
const std::array<char16_t, 256> &codePage()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString text = TextCodec::decodeWindows1252(all);
        for (int i = 0; i < 256; ++i)
            t[i] = text.at(i).unicode();
        return t;
    }();
    return table;
}

QByteArray toCodePage(const QString &text)
{
    const auto &table = codePage();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        char b = '?';
        if (c < 0x80) {
            b = char(c);
        } else {
            for (int k = 0x80; k < 256; ++k) {
                if (table[k] == c) {
                    b = char(k);
                    break;
                }
            }
        }
        bytes[i] = b;
    }
    return bytes;
}

QString fromCodePage(const QByteArray &bytes)
{
    return TextCodec::decodeWindows1252(bytes);
}

} // namespace

cls357File::cls357File(QObject *parent) : QObject(parent) {}

void cls357File::encodeBytes(QByteArray &bytes, qint32 byteLen, Variant variant)
{
    checkLength(bytes, byteLen);
    const QByteArray input = bytes; // stays alive whatever a Progress handler does
    ProgressMeter progress(*this);
    bytes = encode(reinterpret_cast<const u8 *>(input.constData()), byteLen,
                   variant == Variant::First ? kFirst : kSecond, progress);
}

void cls357File::decodeBytes(QByteArray &bytes, qint32 byteLen, Variant variant)
{
    checkLength(bytes, byteLen);
    const QByteArray input = bytes;
    ProgressMeter progress(*this);
    bytes =
        decode(reinterpret_cast<const u8 *>(input.constData()), byteLen,
               variant == Variant::First ? kFirst : kSecond, variant == Variant::First, progress);
}

void cls357File::encodeFile(const QString &source, const QString &dest, Variant variant)
{
    QByteArray bytes = readSource(source, "clsHuffman.EncodeFile()");
    encodeBytes(bytes, qint32(bytes.size()), variant);
    writeFileAtomically(dest, bytes);
}

void cls357File::decodeFile(const QString &source, const QString &dest, Variant variant)
{
    QByteArray bytes = readSource(source, "clsHuffman.DecodeFile()");
    decodeBytes(bytes, qint32(bytes.size()), variant);
    writeFileAtomically(dest, bytes);
}

void cls357File::EncodeByte(QByteArray &ByteArray, qint32 ByteLen)
{
    encodeBytes(ByteArray, ByteLen, Variant::Second);
}

void cls357File::EncodeByte_First(QByteArray &ByteArray, qint32 ByteLen)
{
    encodeBytes(ByteArray, ByteLen, Variant::First);
}

void cls357File::DecodeByte(QByteArray &ByteArray, qint32 ByteLen)
{
    decodeBytes(ByteArray, ByteLen, Variant::Second);
}

void cls357File::DecodeByte_First(QByteArray &ByteArray, qint32 ByteLen)
{
    decodeBytes(ByteArray, ByteLen, Variant::First);
}

void cls357File::EncodeFile(const QString &SourceFile, const QString &DestFile)
{
    encodeFile(SourceFile, DestFile, Variant::Second);
}

void cls357File::EncodeFile_First(const QString &SourceFile, const QString &DestFile)
{
    encodeFile(SourceFile, DestFile, Variant::First);
}

void cls357File::DecodeFile(const QString &SourceFile, const QString &DestFile)
{
    decodeFile(SourceFile, DestFile, Variant::Second);
}

void cls357File::DecodeFile_First(const QString &SourceFile, const QString &DestFile)
{
    decodeFile(SourceFile, DestFile, Variant::First);
}

QString cls357File::EncodeString(const QString &Text)
{
    QByteArray bytes = toCodePage(Text);
    encodeBytes(bytes, qint32(bytes.size()), Variant::Second);
    return fromCodePage(bytes);
}

QString cls357File::EncodeString_First(const QString &Text)
{
    QByteArray bytes = toCodePage(Text);
    encodeBytes(bytes, qint32(bytes.size()), Variant::First);
    return fromCodePage(bytes);
}

QString cls357File::DecodeString(const QString &Text)
{
    QByteArray bytes = toCodePage(Text);
    decodeBytes(bytes, qint32(bytes.size()), Variant::Second);
    return fromCodePage(bytes);
}

QString cls357File::DecodeString_First(const QString &Text)
{
    QByteArray bytes = toCodePage(Text);
    decodeBytes(bytes, qint32(bytes.size()), Variant::First);
    return fromCodePage(bytes);
}
