// Throughput of the archive codec against zlib's Huffman-only deflate (raw, so zlib does
// no checksum of its own) and its inflate, on 1 MiB each of INI-like text, English-like
// text and skewed binary; then the packing and unpacking cycle of five full groups.
#include "archive/cls357File.h"
#include "archive/mod357File.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every data set is cut to exactly this many bytes (1 MiB), so the throughput and out/in columns
// compare inputs of equal size.
constexpr qsizetype kSize = 1 << 20;

using Clock = std::chrono::steady_clock;

// The median of repeated runs, in seconds: at least 9 runs and 0.5 s.
double medianTime(const std::function<void()> &run)
{
    // The loop runs until it has at least nine samples and at least half a second in total. A 0.2
    // s run therefore stops after 9 runs, and a 1 ms run after about 500 runs.
    std::vector<double> times;
    double total = 0;
    while (times.size() < 9 || total < 0.5) {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        total += times.back();
    }
    // After sorting, index size/2 is the middle sample, so with 9 runs the fifth-fastest time is
    // returned.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double megabytesPerSecond(qsizetype bytes, double seconds)
{
    // This uses decimal megabytes: 1,048,576 bytes in 0.01 s gives about 104.9 MB/s.
    return double(bytes) / 1e6 / seconds;
}

// Seed 1 makes every run build the same bytes. Sections of five thirty-key blocks, each after a
// "[Settings]" header and ending in "$$$$$", repeat until kSize is reached, and the last section
// is cut off mid-way.
QByteArray iniLike()
{
    static const char *const hosts[] = {"news",  "mail", "weather", "search", "shop",   "bank",
                                        "video", "maps", "forum",   "wiki",   "sports", "music"};
    QRandomGenerator rng(1);
    QByteArray out;
    for (int group = 0; out.size() < kSize; ++group) {
        out += "\r\n[Settings]\r\n";
        // Keys are padded to two digits, so i = 5 gives "C05" and i = 12 gives "C12".
        for (int i = 1; i <= 30; ++i)
            out += QByteArray("C") + (i < 10 ? "0" : "") + QByteArray::number(i) +
                   "=1:1:1:1:1:1:640:420:0:0\r\n";
        for (int i = 1; i <= 30; ++i)
            out += QByteArray("D") + (i < 10 ? "0" : "") + QByteArray::number(i) + "=" +
                   QByteArray::number(rng.bounded(60)) + "\r\n";
        for (int i = 1; i <= 30; ++i)
            out += QByteArray("E") + (i < 10 ? "0" : "") + QByteArray::number(i) +
                   (rng.bounded(4) ? "=True\r\n" : "=False\r\n");
        for (int i = 1; i <= 30; ++i)
            out += QByteArray("U") + (i < 10 ? "0" : "") + QByteArray::number(i) + "=http://www." +
                   hosts[rng.bounded(12)] + QByteArray::number(rng.bounded(1000)) + ".example/" +
                   hosts[rng.bounded(12)] +
                   "/index.html?id=" + QByteArray::number(rng.bounded(100000)) + "\r\n";
        for (int i = 1; i <= 30; ++i)
            out += QByteArray("W") + (i < 10 ? "0" : "") + QByteArray::number(i) + "=" +
                   QByteArray::number(rng.bounded(5)) + "\r\n";
        out += "$$$$$";
    }
    return out.left(kSize);
}

// Words are drawn with weight 1/(k+1) by their place in the list, so "the" comes up twice as often
// as "of" and three times as often as "and".
QByteArray englishLike()
{
    static const char *const words[] = {
        "the",   "of",      "and",      "to",     "a",     "in",   "is",    "you",    "that",
        "it",    "he",      "was",      "for",    "on",    "are",  "as",    "with",   "his",
        "they",  "I",       "at",       "be",     "this",  "have", "from",  "or",     "one",
        "had",   "by",      "word",     "but",    "not",   "what", "all",   "were",   "we",
        "when",  "your",    "can",      "said",   "there", "use",  "an",    "each",   "which",
        "she",   "do",      "how",      "their",  "if",    "will", "up",    "other",  "about",
        "out",   "many",    "then",     "them",   "these", "so",   "some",  "her",    "would",
        "make",  "like",    "him",      "into",   "time",  "has",  "look",  "two",    "more",
        "write", "go",      "see",      "number", "no",    "way",  "could", "people", "my",
        "than",  "first",   "water",    "been",   "call",  "who",  "oil",   "its",    "now",
        "find",  "long",    "down",     "day",    "did",   "get",  "come",  "made",   "may",
        "part",  "browser", "settings", "window", "page"};
    constexpr int count = int(sizeof(words) / sizeof(words[0]));
    std::vector<double> cumulative;
    double total = 0;
    // These are running sums of the weights: 1, 1.5, 1.833 and so on. The last one is the total
    // that the random draw is scaled to.
    for (int k = 0; k < count; ++k)
        cumulative.push_back(total += 1.0 / (k + 1));
    QRandomGenerator rng(2);
    QByteArray out;
    bool capital = true;
    while (out.size() < kSize) {
        // generateDouble is below 1, so x is below total and the upper_bound index is never past
        // the last word. For example, any x below 1 picks "the".
        const double x = rng.generateDouble() * total;
        QByteArray w =
            words[std::upper_bound(cumulative.begin(), cumulative.end(), x) - cumulative.begin()];
        if (capital)
            w[0] = char(std::toupper(w[0]));
        out += w;
        // For p in 0..99, values 0 to 5 end a sentence with ". " and 6 ends a line with ".\r\n".
        // Values 7 to 11 give ", " and the rest a space. Only the first two cases capitalize the
        // next word.
        const int p = int(rng.bounded(100));
        capital = p < 7;
        out += p < 6 ? ". " : p < 7 ? ".\r\n" : p < 12 ? ", " : " ";
    }
    return out.left(kSize);
}

// Seed 3 is used here. Each byte is -ln(1-u)*12, an exponential spread with mean 12, capped at
// 255. Since 1-u lies in (0,1], the logarithm stays finite. A byte is 0 when u < 1-e^(-1/12), so
// about 8 % of the bytes are 0.
QByteArray skewedBinary()
{
    QRandomGenerator rng(3);
    QByteArray out(kSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < kSize; ++i)
        out[i] = char(std::min(255, int(-std::log(1.0 - rng.generateDouble()) * 12.0)));
    return out;
}

struct Result
{
    double encode = 0; // MB/s of uncoded bytes
    double decode = 0;
    // This is the coded length in bytes and the numerator of the out/in column.
    qsizetype codedSize = 0;
};

// The flag chooses between the _First pair and the plain EncodeByte/DecodeByte pair. Both work on
// the buffer in place, and the buffer's size after encoding is taken as the coded size.
Result measureCodec(const QByteArray &input, bool first)
{
    cls357File codec;
    const auto encode = [&](QByteArray &b) {
        first ? codec.EncodeByte_First(b, qint32(b.size())) : codec.EncodeByte(b, qint32(b.size()));
    };
    const auto decode = [&](QByteArray &b) {
        first ? codec.DecodeByte_First(b, qint32(b.size())) : codec.DecodeByte(b, qint32(b.size()));
    };
    // One untimed round trip checks that decoding gives back the input. A mismatch is only
    // printed, and the timings still run.
    QByteArray coded = input;
    encode(coded);
    QByteArray check = coded;
    decode(check);
    if (check != input)
        std::fprintf(stderr, "round trip failed\n");
    Result r;
    r.codedSize = coded.size();
    // Each timed run starts from a fresh copy because encoding replaces the buffer's contents. The
    // copy's time falls inside the measured time.
    r.encode = megabytesPerSecond(input.size(), medianTime([&] {
                                      QByteArray b = input;
                                      encode(b);
                                  }));
    r.decode = megabytesPerSecond(input.size(), medianTime([&] {
                                      QByteArray b = coded;
                                      decode(b);
                                  }));
    return r;
}

// The stream is raw deflate (windowBits -15, so no header or checksum) with Huffman-only coding.
// The same deflate and inflate states are reset and reused for every timed run.
Result measureZlib(const QByteArray &input)
{
    z_stream d{};
    deflateInit2(&d, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_HUFFMAN_ONLY);
    // deflateBound is the worst-case output size, so a single deflate call with Z_FINISH has room
    // for the whole stream.
    std::vector<Bytef> coded(deflateBound(&d, uLong(input.size())));
    uLong codedSize = 0;
    const auto deflateOnce = [&] {
        // The reset starts a new stream and zeroes total_out, so codedSize reflects this run
        // alone.
        deflateReset(&d);
        // zlib's next_in is not const, but deflate only reads from it.
        d.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        d.avail_in = uInt(input.size());
        d.next_out = coded.data();
        d.avail_out = uInt(coded.size());
        deflate(&d, Z_FINISH);
        codedSize = d.total_out;
    };
    z_stream f{};
    inflateInit2(&f, -15);
    std::vector<Bytef> plain(size_t(input.size()));
    const auto inflateOnce = [&] {
        inflateReset(&f);
        f.next_in = coded.data();
        f.avail_in = uInt(codedSize);
        f.next_out = plain.data();
        f.avail_out = uInt(plain.size());
        inflate(&f, Z_FINISH);
    };
    // This untimed pass fills coded and codedSize, which inflateOnce needs before it can be timed.
    deflateOnce();
    inflateOnce();
    if (QByteArray(reinterpret_cast<const char *>(plain.data()), qsizetype(plain.size())) != input)
        std::fprintf(stderr, "zlib round trip failed\n");
    Result r;
    r.codedSize = qsizetype(codedSize);
    r.encode = megabytesPerSecond(input.size(), medianTime(deflateOnce));
    r.decode = megabytesPerSecond(input.size(), medianTime(inflateOnce));
    // The states are freed only after both timings, since both lambdas still use d and f.
    deflateEnd(&d);
    inflateEnd(&f);
    return r;
}

// Each data set gets three absolute rows and two ratio rows. A speed ratio of 2.00x means twice
// zlib's MB/s, and an out/in ratio below 1 means smaller output than zlib.
void codecTable()
{
    struct Data
    {
        const char *name;
        QByteArray bytes;
    };
    const Data sets[] = {{"INI-like text", iniLike()},
                         {"English-like text", englishLike()},
                         {"skewed binary", skewedBinary()}};
    std::printf("%-18s %-22s %10s %10s %8s\n", "1 MiB of", "coder", "enc MB/s", "dec MB/s",
                "out/in");
    for (const Data &set : sets) {
        const Result zlib = measureZlib(set.bytes);
        const Result first = measureCodec(set.bytes, true);
        const Result second = measureCodec(set.bytes, false);
        const auto row = [&](const char *coder, const Result &r) {
            std::printf("%-18s %-22s %10.1f %10.1f %8.3f\n", set.name, coder, r.encode, r.decode,
                        double(r.codedSize) / double(set.bytes.size()));
        };
        row("cls357File first", first);
        row("cls357File second", second);
        row("zlib Z_HUFFMAN_ONLY", zlib);
        std::printf("%-18s %-22s %9.2fx %9.2fx %7.3fx\n", "", "first / zlib",
                    first.encode / zlib.encode, first.decode / zlib.decode,
                    double(first.codedSize) / double(zlib.codedSize));
        std::printf("%-18s %-22s %9.2fx %9.2fx %7.3fx\n", "", "second / zlib",
                    second.encode / zlib.encode, second.decode / zlib.decode,
                    double(second.codedSize) / double(zlib.codedSize));
    }
}

void packingCycle()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    ProgramFolder::set(folder);
    DefaultFiles::CreateNewINIFile(folder, [] { return QStringLiteral("30"); });
    // Every slot's U key is filled in every group, giving the five full groups that the cycle
    // packs.
    for (int g = 0; g < SettingsKeys::GroupCount; ++g) {
        for (int i = 0; i < SettingsKeys::SlotCount; ++i)
            modFileAPI::WriteINIFile(SettingsKeys::slotKey(QLatin1Char('U'), i),
                                     QStringLiteral("http://www.site%1-%2.example/start/"
                                                    "index.html?from=velmora")
                                         .arg(g)
                                         .arg(i),
                                     SettingsKeys::groupSuffix(g));
    }
    std::vector<double> close, open;
    // Each round packs first and then unpacks what it just packed. With thirty samples, the median
    // is element 15 of the sorted list.
    for (int n = 0; n < 30; ++n) {
        auto t0 = Clock::now();
        mod357File::Close357File(folder);
        auto t1 = Clock::now();
        mod357File::Open357File(folder);
        auto t2 = Clock::now();
        close.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        open.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // The total is the sum of the two separate medians, which is not the median of the per-round
    // sums.
    std::printf("\nClose357File + Open357File, five full groups (median of 30): "
                "%.2f ms + %.2f ms = %.2f ms\n",
                median(close), median(open), median(close) + median(open));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    codecTable();
    packingCycle();
    return 0;
}
