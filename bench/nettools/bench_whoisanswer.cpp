// The WHOIS answer as it arrives: converting each piece once (WhoisAnswer) against
// rescanning the whole answer after every piece, the way a text box is rescanned from its
// first character on each arrival. Prints the time per answer and the ratio.
#include "nettools/WhoisAnswer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <cstdio>

namespace {

QList<QByteArray> answerPieces(int totalBytes, int pieceBytes)
{
    QByteArray answer;
    for (int line = 0; answer.size() < totalBytes; ++line)
        answer += "Registrar Abuse Contact Email: abuse" + QByteArray::number(line) +
                  "@registrar.example\n";
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < answer.size(); at += pieceBytes)
        pieces.append(answer.mid(at, pieceBytes));
    return pieces;
}

// The peer: append the decoded piece, then convert bare line feeds over the whole text.
qsizetype rescanWhole(const QList<QByteArray> &pieces)
{
    QString text;
    for (const QByteArray &piece : pieces) {
        text += QString::fromUtf8(piece);
        QString converted;
        converted.reserve(text.size() + text.size() / 16);
        QChar previous;
        for (const QChar c : std::as_const(text)) {
            if (c == u'\n' && previous != u'\r')
                converted += u'\r';
            converted += c;
            previous = c;
        }
        text = converted;
    }
    return text.size();
}

qsizetype pieceByPiece(const QList<QByteArray> &pieces)
{
    WhoisAnswer answer;
    for (const QByteArray &piece : pieces)
        answer.append(piece);
    answer.finish();
    return answer.text().size();
}

template <class F> double microseconds(F f, const QList<QByteArray> &pieces, qsizetype *size)
{
    int rounds = 0;
    QElapsedTimer clock;
    clock.start();
    do {
        *size = f(pieces);
        ++rounds;
    } while (clock.elapsed() < 300);
    return double(clock.nsecsElapsed()) / 1000.0 / rounds;
}

} // namespace

int main()
{
    const struct
    {
        const char *name;
        int bytes;
    } cases[] = {{"typical answer, 8 KB", 8 * 1024},
                 {"long answer, 64 KB", 64 * 1024},
                 {"huge answer, 512 KB", 512 * 1024}};
    std::printf("%-24s %14s %14s %8s\n", "answer (1460-byte pieces)", "piecewise us", "rescan us",
                "ratio");
    for (const auto &c : cases) {
        const QList<QByteArray> pieces = answerPieces(c.bytes, 1460);
        qsizetype ours = 0, peer = 0;
        const double piecewise = microseconds(pieceByPiece, pieces, &ours);
        const double rescan = microseconds(rescanWhole, pieces, &peer);
        if (ours != peer) {
            std::printf("%s: results differ (%lld, %lld)\n", c.name, qlonglong(ours),
                        qlonglong(peer));
            return 1;
        }
        std::printf("%-24s %14.1f %14.1f %7.1fx\n", c.name, piecewise, rescan, rescan / piecewise);
    }
    return 0;
}
