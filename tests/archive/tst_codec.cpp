/*
 * Checks the two byte coders of cls357File, the First and Second variants, against fixed coded
 * forms, against a bit-by-bit reference coder built here, and against damaged input that must
 * raise CodecError and leave the array untouched. The encode and decode helpers pick the variant's
 * method and always pass the array's full size. sample and fibonacciCounts build repeatable inputs
 * from fixed seeds, and progressOf gathers every Progress signal raised during one call. Further
 * slots cover the byteLen argument, progress rounding, the file and string wrappers, and chaining
 * First then Second as the settings archive does.
 */
#include "archive/cls357File.h"
#include "archive/CodecError.h"
#include "settings/TextCodec.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Selects which method pair of cls357File a helper or data row uses; as a test column type it
// needs the Q_DECLARE_METATYPE further down.
enum Variant
{
    First,
    Second
};

// Turns a hex literal into raw bytes so expected coded forms can be written compactly.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Codes the whole array in place: byteLen is always its current size, so every byte is coded.
void encode(cls357File &codec, Variant v, QByteArray &bytes)
{
    if (v == First)
        codec.EncodeByte_First(bytes, qint32(bytes.size()));
    else
        codec.EncodeByte(bytes, qint32(bytes.size()));
}

// Undoes encode in place with the same variant; damaged input surfaces as a CodecError thrown from
// cls357File.
void decode(cls357File &codec, Variant v, QByteArray &bytes)
{
    if (v == First)
        codec.DecodeByte_First(bytes, qint32(bytes.size()));
    else
        codec.DecodeByte(bytes, qint32(bytes.size()));
}

// A plain reading of the format, one bit at a time, to hold the fast coder against.
QByteArray referenceEncode(const QByteArray &input, Variant v)
{
    // Each variant has its own pair of four-byte marks: one for input kept as it is, one for the
    // Huffman-coded form.
    const QByteArray stored = v == First ? QByteArray("HE0\r") : QByteArray("555\r");
    const QByteArray compressed = v == First ? QByteArray("HE3\r") : QByteArray("357\r");
    // Empty input yields the stored mark alone, with nothing after it.
    if (input.isEmpty())
        return stored;
    std::array<qint64, 256> counts{};
    for (const char c : input)
        ++counts[uchar(c)];
    // Tree nodes live in one vector and link by index, with -1 meaning no link; leaves carry their
    // byte in value, inner nodes carry -1 there and their children in zero and one.
    struct Node
    {
        int parent = -1, zero = -1, one = -1, value = -1;
        qint64 weight = 0;
    };
    std::vector<Node> nodes;
    // Leaves are added in ascending byte order, which fixes how ties in weight are broken below.
    for (int b = 0; b < 256; ++b) {
        if (counts[b])
            nodes.push_back({-1, -1, -1, b, counts[b]});
    }
    const auto parentless = [&] {
        return std::count_if(nodes.begin(), nodes.end(),
                             [](const Node &n) { return n.parent < 0; });
    };
    // Each pass merges the two lightest parentless nodes into a new node at the end of the vector
    // until only the root is parentless; a single distinct byte never enters the loop, so its code
    // stays empty.
    while (parentless() > 1) {
        int a = -1, b = -1;
        // Scans in index order, keeping a and b as the two lightest so far; a newcomer must be
        // strictly lighter to replace one, so equal weights keep the earlier node. For "aabbc"
        // (weights 2, 2, 1) a and b start as a and b, then c displaces a, giving a = c, b = b.
        for (int k = 0; k < int(nodes.size()); ++k) {
            if (nodes[k].parent >= 0)
                continue;
            if (a < 0) {
                a = k;
                continue;
            }
            if (b < 0) {
                b = k;
                continue;
            }
            const qint64 w = nodes[k].weight, wa = nodes[a].weight, wb = nodes[b].weight;
            // A newcomer lighter than a replaces b only when b is strictly heavier than a,
            // otherwise a; a newcomer not lighter than a can only replace b.
            if (w < wa)
                (w < wb && wa < wb) ? b = k : a = k;
            else if (w < wb)
                b = k;
        }
        // a becomes the zero child and b the one child; the initializer follows the field order
        // parent, zero, one, value, weight.
        nodes.push_back({-1, a, b, -1, nodes[a].weight + nodes[b].weight});
        nodes[a].parent = nodes[b].parent = int(nodes.size()) - 1;
    }
    std::array<std::vector<bool>, 256> code;
    for (int k = 0; k < int(nodes.size()); ++k) {
        if (nodes[k].value < 0)
            continue;
        // The path is built from leaf to root by inserting at the front, so the code reads from
        // the root down; for "aabbc" this gives a = 0, c = 10, b = 11.
        std::vector<bool> path;
        for (int n = k; nodes[n].parent >= 0; n = nodes[n].parent)
            path.insert(path.begin(), nodes[nodes[n].parent].one == n);
        code[nodes[k].value] = path;
    }
    // Only the data bits decide between the forms, not header or table; for "AB" the two 1-bit
    // codes need 1 data byte, not more than 2, so even this short input is coded and grows.
    qint64 dataBits = 0;
    for (int b = 0; b < 256; ++b)
        dataBits += counts[b] * qint64(code[b].size());
    // Equal sizes still pick the coded form: 256 distinct bytes with 8-bit codes need exactly 256
    // data bytes.
    if (dataBits == 0 || (dataBits + 7) / 8 > input.size())
        return stored + input;

    // Packs bits least significant first within each byte and zero-fills the rest of the last
    // byte, so the bits 0, 1 become 0x02.
    const auto pack = [](const std::vector<bool> &bits) {
        QByteArray out((qsizetype(bits.size()) + 7) / 8, '\0');
        for (size_t k = 0; k < bits.size(); ++k) {
            if (bits[k])
                out[qsizetype(k / 8)] = char(uchar(out[qsizetype(k / 8)]) | (1 << (k % 8)));
        }
        return out;
    };
    QByteArray out = compressed;
    // The checksum is the XOR of all input bytes; for "AB" it is 0x41 ^ 0x42 = 0x03.
    char sum = 0;
    for (const char c : input)
        sum ^= c;
    out += sum;
    const qint32 len = qint32(input.size());
    // The input length follows as four bytes, least significant first.
    for (int s = 0; s < 32; s += 8)
        out += char(len >> s);
    int n = 0;
    std::vector<bool> table, data;
    QByteArray pairs;
    // Then come the count of distinct values as two bytes (low first), the (value, code length)
    // pairs in ascending value order, all codes packed back to back, and the packed data; "aabbc"
    // ends in table byte 0x0e (codes 0, 11, 10) and data byte 0x7c (bits 0 0 11 11 10).
    for (int b = 0; b < 256; ++b) {
        if (!counts[b])
            continue;
        ++n;
        pairs += char(b);
        pairs += char(code[b].size());
        table.insert(table.end(), code[b].begin(), code[b].end());
    }
    out += char(n & 0xff);
    out += char(n >> 8);
    out += pairs;
    out += pack(table);
    for (const char c : input)
        data.insert(data.end(), code[uchar(c)].begin(), code[uchar(c)].end());
    out += pack(data);
    return out;
}

// Bytes drawn from an alphabet with a weight per symbol.
QByteArray sample(quint32 seed, qsizetype size, const QByteArray &alphabet,
                  const std::function<double(int)> &weight)
{
    // A fixed seed makes each row's input the same on every run.
    QRandomGenerator rng(seed);
    std::vector<double> cumulative;
    double total = 0;
    // cumulative holds running totals of the weights, and upper_bound maps a uniform draw in [0,
    // total) to the first symbol whose total exceeds it; with weights 1 and 1/2 for "ab" the
    // totals are 1 and 1.5, so a draw of 1.2 picks b.
    for (int k = 0; k < alphabet.size(); ++k)
        cumulative.push_back(total += weight(k));
    QByteArray out(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        const double x = rng.generateDouble() * total;
        const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), x);
        // The index is clamped to the last symbol so a draw that lands on the final total still
        // picks a valid symbol.
        out[i] = alphabet[std::min<qsizetype>(it - cumulative.begin(), alphabet.size() - 1)];
    }
    return out;
}

// Value k occurs Fibonacci(k + 1) times, shuffled.
QByteArray fibonacciCounts(int values)
{
    QByteArray out;
    // a runs through 1, 1, 2, 3, 5, …; 26 values add up to 317810 bytes, the size named by its
    // data row.
    qint64 a = 1, b = 1;
    for (int k = 0; k < values; ++k) {
        out += QByteArray(qsizetype(a), char('A' + k));
        a = std::exchange(b, a + b);
    }
    // The fixed seed keeps the shuffled order the same between runs.
    QRandomGenerator rng(99);
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

// Each of the 256 byte values once, in ascending order.
QByteArray allBytes()
{
    QByteArray out(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        out[i] = char(i);
    return out;
}

// Records every Progress value emitted while call runs, in order; disconnecting afterwards keeps
// later signals from writing into values, which the lambda holds by reference, after this function
// has returned.
QList<int> progressOf(cls357File &codec, const std::function<void()> &call)
{
    QList<int> values;
    const auto c = QObject::connect(&codec, &cls357File::Progress,
                                    [&](qint16 procent) { values.append(procent); });
    call();
    QObject::disconnect(c);
    return values;
}

} // namespace

// Lets Variant be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Variant)

class TestCodec final : public QObject
{
    Q_OBJECT

private slots:
    void knownForms_data();
    void knownForms();
    void roundTripsMatchThePlainCoder_data();
    void roundTripsMatchThePlainCoder();
    void corruptInputFails_data();
    void corruptInputFails();
    void absurdLengthDecodesWhatIsThere();
    void firstDecoderReadsAnyUnmarkedInputAsCompressed();
    void byteLenLimitsTheInput();
    void progressRoundsHalvesToEven();
    void progressOfDecoding();
    void storedFormsRaiseNoProgressAfterCounting();
    void fileWrappers();
    void textWrappersKeepEveryByte();
};

// A single repeated byte has an empty code and no data bits, so it is stored behind the stored
// mark. "AB" traces through referenceEncode to checksum 03, length 02 00 00 00, count 02 00, pairs
// 41 01 42 01, table 02, data 02. The two variants' "AB" forms differ only in their marks.
void TestCodec::knownForms_data()
{
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("coded");

    QTest::newRow("empty, first") << First << QByteArray() << hex("4845300d");
    QTest::newRow("empty, second") << Second << QByteArray() << QByteArray("555\r");
    QTest::newRow("one value, first")
        << First << QByteArray(100, 'z') << QByteArray("HE0\r") + QByteArray(100, 'z');
    QTest::newRow("one value, second")
        << Second << QByteArray(100, 'z') << QByteArray("555\r") + QByteArray(100, 'z');
    QTest::newRow("AB, first") << First << QByteArray("AB")
                               << hex("4845330d030200000002004101420102"
                                      "02");
    QTest::newRow("AB, second") << Second << QByteArray("AB")
                                << QByteArray("357\r") + hex("0302000000020041014201020"
                                                             "2");
    QTest::newRow("aabbc, first") << First << QByteArray("aabbc")
                                  << hex("4845330d630500000003006101620263020e7c");
}

void TestCodec::knownForms()
{
    QFETCH(Variant, variant);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, coded);
    cls357File codec;
    QByteArray bytes = input;
    encode(codec, variant, bytes);
    // Comparing hex with spaces makes a failure show the differing bytes readably.
    QCOMPARE(bytes.toHex(' '), coded.toHex(' '));
    decode(codec, variant, bytes);
    QCOMPARE(bytes, input);
}

// Inputs run from two bytes to 317810, drawn under flat weights or zipf weights (1/(k+1) for the
// k-th symbol), so code lengths range from 1 to 25 bits.
void TestCodec::roundTripsMatchThePlainCoder_data()
{
    QTest::addColumn<QByteArray>("input");
    const QByteArray letters = "etaoinshrdlucmfwypvbgkqjxz ,.\r\n";
    const auto zipf = [](int k) { return 1.0 / (k + 1); };
    const auto flat = [](int) { return 1.0; };
    QTest::newRow("two values, 1 byte each") << QByteArray("xy");
    // Equal weights give a full tree of 256 leaves and 255 inner nodes and 256 data bytes, exactly
    // the input size, so the coded form is still chosen.
    QTest::newRow("all bytes once: 511 nodes, codes of 8 bits") << allBytes();
    QTest::newRow("two values, 3000") << sample(1, 3000, "01", flat);
    QTest::newRow("text, 997") << sample(2, 997, letters, zipf);
    QTest::newRow("text, 65536") << sample(3, 65536, letters, zipf);
    QTest::newRow("all bytes, flat, 70000") << sample(4, 70000, allBytes(), flat);
    QTest::newRow("all bytes, zipf, 250000") << sample(5, 250000, allBytes(), zipf);
    // Counts that grow like the Fibonacci numbers give the deepest tree for their size:
    // codes of 1 to 25 bits.
    QTest::newRow("fibonacci counts, 317810") << fibonacciCounts(26);
    QTest::newRow("three values, tail of 7") << sample(7, 20007, "abc", zipf);
}

// Each variant must produce byte for byte what referenceEncode produces and decode back to the
// input; one codec object is reused across variants and calls.
void TestCodec::roundTripsMatchThePlainCoder()
{
    QFETCH(QByteArray, input);
    cls357File codec;
    for (const Variant v : {First, Second}) {
        QByteArray bytes = input;
        encode(codec, v, bytes);
        QCOMPARE(bytes, referenceEncode(input, v));
        decode(codec, v, bytes);
        QCOMPARE(bytes, input);
    }
    // Both codings in a row, as the settings archive stores them.
    QByteArray bytes = input;
    // The second coding runs over the first's output, so it is undone first when decoding.
    encode(codec, First, bytes);
    encode(codec, Second, bytes);
    // Either of the second variant's marks is accepted, as whether the first coding's output still
    // compresses depends on the row.
    QVERIFY(bytes.startsWith("357\r") || bytes.startsWith("555\r"));
    decode(codec, Second, bytes);
    decode(codec, First, bytes);
    QCOMPARE(bytes, input);
}

// Each row gives damaged input, the variant that decodes it, and the source and description the
// CodecError must carry; rows built by hand follow referenceEncode's layout of mark, checksum,
// four length bytes, two count bytes, pairs, table, data.
void TestCodec::corruptInputFails_data()
{
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("description");

    const QString identFirst = QStringLiteral(
        "The data either was not compressed or is corrupt (identification string not found)");
    const QString identSecond =
        QStringLiteral("The data either was not compressed with 357 or is corrupt.");
    const QString checksum =
        QStringLiteral("The data might be corrupted (checksum did not match expected value)");
    const QString outside = QStringLiteral("The data is corrupt (a field points outside the data)");
    const QString count =
        QStringLiteral("The data is corrupt (the number of byte values is invalid)");
    const QString tree =
        QStringLiteral("The data is corrupt (the code table needs more than 511 nodes)");
    const QString missing =
        QStringLiteral("The data is corrupt (a code leads to a missing tree node)");
    const QString negative = QStringLiteral("The data is corrupt (the length is negative)");
    const QString d1 = QStringLiteral("Decode()");
    const QString d2 = QStringLiteral("357-Decode");

    // An unknown mark for the first decoder.
    QTest::newRow("H E 7 CR") << First << QByteArray("HE7\rxxxxxxxxxxxx") << d1 << identFirst;
    // The second decoder rejects the first variant's coded "AB" although everything after the mark
    // matches its own layout.
    QTest::newRow("second: first's mark") << Second
                                          << hex("4845330d030200000002004101420102"
                                                 "02")
                                          << d2 << identSecond;
    QTest::newRow("second: three bytes") << Second << QByteArray("357") << d2 << identSecond;
    QTest::newRow("second: empty") << Second << QByteArray() << d2 << identSecond;
    // The two decoders report empty input differently: the first as a field outside the data, the
    // second as a missing mark.
    QTest::newRow("first: empty") << First << QByteArray() << d1 << outside;
    // Seven bytes end inside the four-byte length field.
    QTest::newRow("header cut") << First << QByteArray("HE3\r\x03\x02\x00", 7) << d1 << outside;
    // The "AB" form with checksum 04 instead of 03; this failure names clsDecode() as its source.
    QTest::newRow("checksum, first") << First
                                     << hex("4845330d040200000002004101420102"
                                            "02")
                                     << QStringLiteral("clsDecode()") << checksum;
    QTest::newRow("checksum, second") << Second
                                      << QByteArray("357\r") + hex("0402000000020041"
                                                                   "0142010202")
                                      << d2 << checksum;
    // Count bytes 2c 01, read low first, give 300, more than 256 values; the 700 padding bytes
    // keep the pairs inside the data, so the count itself is what fails.
    QTest::newRow("n = 300") << First
                             << QByteArray("HE3\r\0\1\0\0\0\x2c\x01", 11) + QByteArray(700, 1) << d1
                             << count;
    // Count bytes ff ff must also fail as an invalid count, not as pairs running past the end.
    QTest::newRow("n = -1") << First << QByteArray("HE3\r\0\1\0\0\0\xff\xff", 11) << d1 << count;
    // A count of 200 needs 400 pair bytes, but only 4 follow.
    QTest::newRow("pairs past the end") << First
                                        << QByteArray("HE3\r\0\1\0\0\0\xc8\x00"
                                                      "AAAA",
                                                      15)
                                        << d1 << outside;
    // Two codes of 255 bits need 510 table bits, or 64 bytes, but only 40 follow.
    QTest::newRow("table past the end") << First
                                        << QByteArray("HE3\r\0\1\0\0\0\x02\x00"
                                                      "A\xff"
                                                      "B\xff",
                                                      15) +
                                               QByteArray(40, 0)
                                        << d1 << outside;
    // Three codes of 255 bits that part at the root need 765 nodes.
    QByteArray deep("HE3\r\0\1\0\0\0\x03\x00"
                    "A\xff"
                    "B\xff"
                    "C\xff",
                    17);
    // 765 table bits fit in 96 bytes: A's bits 0 to 254 stay zero, B's bits 255 to 509 are all
    // ones, and C's bits 510 to 764 are a one then zeros, so B and C share their first node below
    // the root.
    QByteArray deepTable(96, '\0');
    for (int bit = 255; bit < 510; ++bit)
        deepTable[bit / 8] = char(uchar(deepTable[bit / 8]) | (1 << (bit % 8)));
    deepTable[510 / 8] = char(uchar(deepTable[510 / 8]) | (1 << (510 % 8)));
    QTest::newRow("more than 511 nodes") << First << deep + deepTable << d1 << tree;
    // Codes 00 and 10 only: a first bit of 1 then 1 has no node.
    QTest::newRow("missing child") << Second
                                   << QByteArray("357\r\x41\x01\0\0\0\x02\x00"
                                                 "A\x02"
                                                 "B\x02\x04\x03",
                                                 17)
                                   << d2 << missing;
    // Length bytes ff ff ff ff read as a signed 32-bit value give -1; the rest holds two 1-bit
    // codes and one data byte.
    QTest::newRow("negative length") << First
                                     << QByteArray("HE3\r\0\xff\xff\xff\xff\x02\x00"
                                                   "A\1B\1\2\2",
                                                   17)
                                     << d1 << negative;
}

// Decoding must throw a CodecError with the expected number, source and description; if it does
// not throw, QFAIL reports what came out.
void TestCodec::corruptInputFails()
{
    QFETCH(Variant, variant);
    QFETCH(QByteArray, input);
    QFETCH(QString, source);
    QFETCH(QString, description);
    cls357File codec;
    QByteArray bytes = input;
    try {
        decode(codec, variant, bytes);
        QFAIL(qPrintable(QStringLiteral("decoded to ") + QString::fromLatin1(bytes.toHex(' '))));
    } catch (const CodecError &e) {
        QCOMPARE(e.number(), -2147221504L);
        QCOMPARE(e.source(), source);
        QCOMPARE(e.description(), description);
    }
    // A failed decode leaves the array exactly as it was passed in.
    QCOMPARE(bytes, input);
}

void TestCodec::absurdLengthDecodesWhatIsThere()
{
    // "AB" with a length of 2^31 - 1: the walk ends with the data, the fill bits decode as
    // six more A, and the checksum (an odd number of A and one B) still holds.
    cls357File codec;
    // Checksum 03, length ff ff ff 7f; data byte 02 holds the bits 0, 1 followed by six zero fill
    // bits.
    QByteArray bytes = hex("4845330d03ffffff7f02004101420102"
                           "02");
    codec.DecodeByte_First(bytes, qint32(bytes.size()));
    QCOMPARE(bytes, QByteArray("ABAAAAAA"));

    // A length that the data cannot reach and a checksum that fails: nothing is allocated
    // beyond eight bytes per data byte, and the array stays.
    const QByteArray wrong = hex("4845330d07ffffff7f02004101420102") + QByteArray(24, '\x55');
    bytes = wrong;
    // 24 data bytes of 1-bit codes give at most 192 symbols, and checksum 07 cannot match them.
    QVERIFY_THROWS_EXCEPTION(CodecError, codec.DecodeByte_First(bytes, qint32(bytes.size())));
    QCOMPARE(bytes, wrong);
}

void TestCodec::firstDecoderReadsAnyUnmarkedInputAsCompressed()
{
    cls357File codec;
    QByteArray bytes = QByteArray("AB");
    // The second coder's "AB" form carries the second variant's mark, yet DecodeByte_First still
    // returns "AB".
    codec.EncodeByte(bytes, 2);
    QVERIFY(bytes.startsWith("357\r"));
    codec.DecodeByte_First(bytes, qint32(bytes.size()));
    QCOMPARE(bytes, QByteArray("AB"));
}

void TestCodec::byteLenLimitsTheInput()
{
    cls357File codec;
    QByteArray bytes("AB and more");
    // byteLen 2 codes only "AB"; the rest of the array is dropped and the whole array becomes the
    // 17-byte coded form.
    codec.EncodeByte_First(bytes, 2);
    QCOMPARE(bytes, hex("4845330d030200000002004101420102"
                        "02"));

    bytes += "trailing";
    // 17 is exactly the coded length, so the appended "trailing" is ignored and dropped from the
    // result.
    codec.DecodeByte_First(bytes, 17);
    QCOMPARE(bytes, QByteArray("AB"));

    // A negative length, or one past the two-byte array, must raise RuntimeError number 9 and
    // leave the array alone.
    for (const qint32 len : {-1, 3}) {
        bytes = "AB";
        try {
            codec.EncodeByte(bytes, len);
            QFAIL("coded past the array");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number(), 9L);
        }
        QCOMPARE(bytes, QByteArray("AB"));
    }
}

void TestCodec::progressRoundsHalvesToEven()
{
    cls357File codec;
    // Counting at 0, 1000, .. 13000 of 14000 gives 0, 0.5, 1, .. 6.5; the checksum gives
    // 7 and 10.57 at 0 and 10000, the data 12 and 74.86.
    QByteArray bytes = sample(11, 14000, "ab", [](int) { return 1.0; });
    // The expected list holds each percentage once and no 0: halves round to even, so 0.5, 2.5,
    // 4.5 and 6.5 go down and 1.5, 3.5 and 5.5 go up; then the checksum gives 7 and 11, the data
    // 12 and 75.
    QCOMPARE(progressOf(codec, [&] { codec.EncodeByte_First(bytes, 14000); }),
             (QList<int>{1, 2, 3, 4, 5, 6, 7, 11, 12, 75, 100}));

    // 7 + 5 * 10000 / 100000 = 7.5 rounds to 8 as a whole, not to 7 + round(0.5).
    bytes = sample(12, 100000, "ab", [](int) { return 1.0; });
    const QList<int> values = progressOf(codec, [&] { codec.EncodeByte(bytes, 100000); });
    // Locating 7 wherever it falls keeps the check apart from the earlier values; 8 must follow it
    // directly, then 9.
    const qsizetype seven = values.indexOf(7);
    QVERIFY(seven >= 0);
    QCOMPARE(values.mid(seven, 3), (QList<int>{7, 8, 9}));
    QCOMPARE(values.last(), 100);
    // Progress never goes backwards over a whole encoding.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
}

void TestCodec::progressOfDecoding()
{
    // 100000 bytes of two values: one bit each, 12516 coded bytes. The data walk passes
    // input position 10000 (89 * 10000 / 12516 = 71.1); the checksum gives 89 + 11 * j /
    // 100000 for j = 0, 10000, .., 90000 (94.5 rounds to 94).
    cls357File codec;
    QByteArray bytes = sample(13, 100000, "ab", [](int) { return 1.0; });
    codec.EncodeByte_First(bytes, qint32(bytes.size()));
    // 100000 one-bit codes fill 12500 data bytes; the 11 header bytes, two pairs and one table
    // byte add 16.
    QCOMPARE(bytes.size(), 12516);
    // 95 never appears: j = 50000 gives 94.5, which rounds to 94, and j = 60000 gives 95.6, which
    // rounds to 96.
    QCOMPARE(progressOf(codec, [&] { codec.DecodeByte_First(bytes, qint32(bytes.size())); }),
             (QList<int>{71, 89, 90, 91, 92, 93, 94, 96, 97, 98, 99, 100}));
    QCOMPARE(bytes.size(), 100000);
}

void TestCodec::storedFormsRaiseNoProgressAfterCounting()
{
    cls357File codec;
    QByteArray bytes(3000, 'z');
    QCOMPARE(progressOf(codec, [&] { codec.EncodeByte(bytes, 3000); }), (QList<int>{2, 5}));
    // Decoding a stored form raises no progress at all and gives back the 3000 bytes.
    QCOMPARE(progressOf(codec, [&] { codec.DecodeByte(bytes, qint32(bytes.size())); }),
             QList<int>());
    QCOMPARE(bytes, QByteArray(3000, 'z'));
    bytes.clear();
    // Empty input raises none either.
    QCOMPARE(progressOf(codec, [&] { codec.EncodeByte(bytes, 0); }), QList<int>());
}

void TestCodec::fileWrappers()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    const QString coded = dir.filePath(QStringLiteral("coded"));
    const QString back = dir.filePath(QStringLiteral("back"));
    cls357File codec;

    // Runs a call that must fail with the given source and the missing-source-file description.
    const auto expectMissing = [&](const std::function<void()> &call, const char *source) {
        try {
            call();
            QFAIL("no failure");
        } catch (const CodecError &e) {
            QCOMPARE(e.source(), QString::fromLatin1(source));
            QCOMPARE(e.description(), QStringLiteral("Source file does not exist"));
        }
    };
    expectMissing([&] { codec.EncodeFile(plain, coded); }, "clsHuffman.EncodeFile()");
    expectMissing([&] { codec.EncodeFile_First(plain, coded); }, "clsHuffman.EncodeFile()");
    expectMissing([&] { codec.DecodeFile(plain, coded); }, "clsHuffman.DecodeFile()");
    // A folder in place of the source file is reported as missing too.
    expectMissing([&] { codec.DecodeFile_First(dir.path(), coded); }, "clsHuffman.DecodeFile()");
    // None of the failed calls creates the destination.
    QVERIFY(!QFile::exists(coded));

    QFile f(plain);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // An empty file codes to the same four bytes as the empty First row of knownForms.
    codec.EncodeFile_First(plain, coded);
    QFile c(coded);
    QVERIFY(c.open(QIODevice::ReadOnly));
    QCOMPARE(c.readAll(), hex("4845300d"));
    c.close();

    const QByteArray text = sample(21, 50000, "abcdefgh\r\n", [](int k) { return 1.0 + k; });
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    codec.EncodeFile(plain, coded); // replaces the earlier destination
    codec.DecodeFile(coded, back);
    QFile b(back);
    QVERIFY(b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), text);
    b.close();

    // A failed decoding leaves the destination as it was.
    QVERIFY_THROWS_EXCEPTION(CodecError, codec.DecodeFile(plain, back));
    QVERIFY(b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), text);
}

void TestCodec::textWrappersKeepEveryByte()
{
    cls357File codec;
    // Characters that Windows-1252 maps to single bytes, together with CR LF and a tab.
    const QString text = QStringLiteral("Caf\u00e9 \u20ac5 \u201cquoted\u201d\r\naaaa\tbbbb");
    const QString coded = codec.EncodeString_First(text);
    QVERIFY(coded.startsWith(QStringLiteral("HE3\r")));
    QCOMPARE(codec.DecodeString_First(coded), text);
    QCOMPARE(codec.DecodeString(codec.EncodeString(text)), text);
    // Every byte value, the five unassigned ones of the code page included, survives.
    const QString every = TextCodec::decodeWindows1252(allBytes() + allBytes());
    QCOMPARE(codec.DecodeString(codec.EncodeString(every)), every);
    // The string form of the "AB" coding equals its coded bytes read as Windows-1252, one
    // character per byte.
    QCOMPARE(codec.EncodeString_First(QStringLiteral("AB")),
             TextCodec::decodeWindows1252(hex("4845330d030200000002004101420102"
                                              "02")));
}

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
