// How Paste spreads clipboard lines over the empty URL boxes.
#include "mainwindow/PasteDistribution.h"

#include <QtTest>

using PasteDistribution::Placement;

using Boxes = std::array<QString, 30>;

// The declarations let these two types serve as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(QList<Placement>)
Q_DECLARE_METATYPE(Boxes)

namespace PasteDistribution {
// Box numbers and texts, for failure messages.
char *toString(const QList<Placement> &placements)
{
    QStringList parts;
    for (const Placement &p : placements)
        parts << QStringLiteral("%1=\"%2\"").arg(p.slot + 1).arg(p.text);
    return qstrdup(parts.join(QStringLiteral(", ")).toUtf8().constData());
}
} // namespace PasteDistribution

namespace {

// Box texts with the given box numbers (1..30) holding text.
std::array<QString, 30> filled(std::initializer_list<int> boxes)
{
    // The named boxes get "held N" and all other boxes stay empty; for example, filled({5, 7})
    // leaves 28 boxes free.
    std::array<QString, 30> texts;
    for (int box : boxes)
        texts[std::size_t(box - 1)] = QStringLiteral("held %1").arg(box);
    return texts;
}

std::array<QString, 30> allFilledBut(std::initializer_list<int> empty)
{
    // Every box is held except the listed ones, which are cleared.
    std::array<QString, 30> texts;
    for (int i = 0; i < 30; ++i)
        texts[std::size_t(i)] = QStringLiteral("held");
    for (int box : empty)
        texts[std::size_t(box - 1)].clear();
    return texts;
}

} // namespace

class TestPasteDistribution : public QObject
{
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
};

void TestPasteDistribution::plan_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("current"); // box number 1..30
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QList<Placement>>("expected"); // box numbers 1..30

    // Data rows use box numbers; Placement wants the zero-based slot, so box 6 becomes slot 5.
    const auto p = [](int box, const char *text) {
        return Placement{box - 1, QLatin1String(text)};
    };

    // Current box 5 is held, so filling starts after it and skips held box 7: a goes to 6, b to 8
    // and c to 9.
    QTest::newRow("three lines skip the held boxes 5 and 7")
        << QStringLiteral("a\r\nb\r\nc\r\n") << 5 << filled({5, 7})
        << QList<Placement>{p(6, "a"), p(8, "b"), p(9, "c")};
    // The search wraps from box 30 to box 1. Only four boxes are empty, so the fifth line has no
    // place.
    QTest::newRow("from box 28 round to the start, a fifth line dropped")
        << QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\n") << 28 << allFilledBut({29, 30, 1, 2})
        << QList<Placement>{p(29, "a"), p(30, "b"), p(1, "c"), p(2, "d")};
    QTest::newRow("one line with CR LF skips the held current box")
        << QStringLiteral("one\r\n") << 5 << filled({5, 6}) << QList<Placement>{p(7, "one")};
    // Without a CR LF the text counts as a single value and replaces the current box even when it
    // is held; with CR LF, as in the row above, it skips the held box.
    QTest::newRow("one line without CR LF replaces the current box")
        << QStringLiteral("one") << 5 << filled({5, 6}) << QList<Placement>{p(5, "one")};
    // Only CR LF splits lines, so text split by LF alone stays whole.
    QTest::newRow("lines ended by LF alone go whole into the current box")
        << QStringLiteral("a\nb\n") << 5 << filled({5}) << QList<Placement>{p(5, "a\nb\n")};
    QTest::newRow("a last line without CR LF still counts")
        << QStringLiteral("a\r\nb") << 1 << filled({}) << QList<Placement>{p(1, "a"), p(2, "b")};
    QTest::newRow("an empty current box is filled first")
        << QStringLiteral("a\r\nb\r\n") << 3 << filled({4})
        << QList<Placement>{p(3, "a"), p(5, "b")};
    // An empty line still uses a box; box 1 gets empty text and "b" goes on to box 2.
    QTest::newRow("empty lines count and leave their boxes empty")
        << QStringLiteral("\r\nb\r\n") << 1 << filled({}) << QList<Placement>{p(1, ""), p(2, "b")};
    // Box 29 is the only empty box, and the empty first line leaves it empty, so it is found again
    // for "x". "y" then finds no box.
    QTest::newRow("the current box comes again last while still empty")
        << QStringLiteral("\r\nx\r\ny\r\n") << 29 << allFilledBut({29})
        << QList<Placement>{p(29, ""), p(29, "x")};
    QTest::newRow("no empty box drops every line")
        << QStringLiteral("a\r\nb\r\n") << 10 << allFilledBut({}) << QList<Placement>{};
    QTest::newRow("spaces are kept")
        << QStringLiteral("a b") << 2 << filled({}) << QList<Placement>{p(2, "a b")};
    QTest::newRow("empty clipboard does nothing")
        << QString() << 5 << filled({}) << QList<Placement>{};
}

void TestPasteDistribution::plan()
{
    QFETCH(QString, clipboard);
    QFETCH(int, current);
    QFETCH(Boxes, boxes);
    QFETCH(QList<Placement>, expected);
    // The current box number is turned into a zero-based slot to match Placement.
    QCOMPARE(PasteDistribution::plan(clipboard, current - 1, boxes), expected);
}

QTEST_GUILESS_MAIN(TestPasteDistribution)
#include "tst_pastedistribution.moc"
