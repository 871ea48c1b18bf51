// The custom popup dialog's reading of a specification and the text it saves.
#include "mainwindow/CustomPopupFields.h"

#include <QtTest>

using CustomPopupFields::Loaded;

namespace {

// "1", "0" or "-" (left as it is) per item.
QString itemsText(const Loaded &loaded)
{
    QString text;
    for (const auto &item : loaded.items)
        text += !item ? QLatin1Char('-') : *item ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// The four boxes' texts joined by "|", "-" for a box left as it is.
QString numbersText(const Loaded &loaded)
{
    QStringList parts;
    for (const auto &number : loaded.numbers)
        parts << (number ? *number : QStringLiteral("-"));
    return parts.join(QLatin1Char('|'));
}

} // namespace

class TestCustomPopupFields : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void join_data();
    void join();
};

void TestCustomPopupFields::load_data()
{
    QTest::addColumn<QString>("specification");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("numbers"); // width|height|top|left
    QTest::newRow("new file default") << QStringLiteral("1:1:1:1:1:1:640:420:0:0")
                                      << QStringLiteral("111111") << QStringLiteral("640|420|0|0");
    QTest::newRow("mixed") << QStringLiteral("1:0:1:1:1:0:800:600:10:20")
                           << QStringLiteral("101110") << QStringLiteral("800|600|10|20");
    // Only a field exactly equal to "1" checks an item. "2", "01", "yes", "1 " with a trailing
    // blank, and "-1" all read as unchecked.
    QTest::newRow("only exactly 1 checks") << QStringLiteral("2:01:yes:1 :-1:1:1:2:3:4")
                                           << QStringLiteral("000001") << QStringLiteral("1|2|3|4");
    // Ten fields are given here. Empty item fields leave their item untouched, while empty box
    // fields set the box to empty text, so the four boxes join to "|||".
    QTest::newRow("empty fields leave items and take empty boxes")
        << QStringLiteral(":0::1:::::") << QStringLiteral("-0-1--") << QStringLiteral("|||");
    // A single field feeds only the last box (left). All six items and the other three boxes stay
    // untouched.
    QTest::newRow("absent key reads 0: only left")
        << QStringLiteral("0") << QStringLiteral("------") << QStringLiteral("-|-|-|0");
    // Boxes are filled from the end, so two fields become top and left and nothing else changes.
    QTest::newRow("two fields: top and left")
        << QStringLiteral("5:6") << QStringLiteral("------") << QStringLiteral("-|-|5|6");
    // The last four fields go to the boxes, and only the two fields before them reach items 0 and
    // 1.
    QTest::newRow("six fields: two items, four boxes")
        << QStringLiteral("1:0:7:8:9:10") << QStringLiteral("10----") << QStringLiteral("7|8|9|10");
    // Items take the first six fields and the boxes the last four. The seventh field, "0", is read
    // by neither, which is why the items are "110111" and not "101110".
    QTest::newRow("eleven fields: the last four are the boxes")
        << QStringLiteral("1:1:0:1:1:1:0:640:420:5:6") << QStringLiteral("110111")
        << QStringLiteral("640|420|5|6");
}

void TestCustomPopupFields::load()
{
    QFETCH(QString, specification);
    QFETCH(QString, items);
    QFETCH(QString, numbers);
    const Loaded loaded = CustomPopupFields::load(specification);
    QCOMPARE(itemsText(loaded), items);
    QCOMPARE(numbersText(loaded), numbers);
}

void TestCustomPopupFields::join_data()
{
    QTest::addColumn<QString>("items"); // "1"/"0" per item
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("specification");
    QTest::newRow("defaults") << QStringLiteral("111111")
                              << QStringList{QStringLiteral("640"), QStringLiteral("420"),
                                             QStringLiteral("0"), QStringLiteral("0")}
                              << QStringLiteral("1:1:1:1:1:1:640:420:0:0");
    QTest::newRow("menu bar and toolbar off, 800 by 600")
        << QStringLiteral("101110")
        << QStringList{QStringLiteral("800"), QStringLiteral("600"), QStringLiteral("0"),
                       QStringLiteral("0")}
        << QStringLiteral("1:0:1:1:1:0:800:600:0:0");
    QTest::newRow("empty width gives 0")
        << QStringLiteral("111111")
        << QStringList{QString(), QStringLiteral("420"), QStringLiteral("0"), QStringLiteral("0")}
        << QStringLiteral("1:1:1:1:1:1:0:420:0:0");
    // The bounds -32768 and 32767 are kept, and one step beyond either bound is written as 0.
    QTest::newRow("out of 16-bit range gives 0")
        << QStringLiteral("000000")
        << QStringList{QStringLiteral("32768"), QStringLiteral("-32769"), QStringLiteral("32767"),
                       QStringLiteral("-32768")}
        << QStringLiteral("0:0:0:0:0:0:0:0:32767:-32768");
    // "wide" gives 0 and " 600 " is trimmed to 600. Halves round to the even neighbour, so 2.5
    // gives 2 and 3.5 gives 4.
    QTest::newRow("no number gives 0, blanks and fractions are taken")
        << QStringLiteral("100000")
        << QStringList{QStringLiteral("wide"), QStringLiteral(" 600 "), QStringLiteral("2.5"),
                       QStringLiteral("3.5")}
        << QStringLiteral("1:0:0:0:0:0:0:600:2:4");
}

void TestCustomPopupFields::join()
{
    QFETCH(QString, items);
    QFETCH(QStringList, numbers);
    QFETCH(QString, specification);
    // Turns the "1"/"0" row text into the bool array that join takes; any character other than '1'
    // counts as unchecked.
    std::array<bool, CustomPopupFields::ItemCount> checks{};
    for (int i = 0; i < CustomPopupFields::ItemCount; ++i)
        checks[std::size_t(i)] = items[i] == QLatin1Char('1');
    std::array<QString, CustomPopupFields::NumberCount> boxes;
    for (int i = 0; i < CustomPopupFields::NumberCount; ++i)
        boxes[std::size_t(i)] = numbers[i];
    // Each expected string has the six items followed by the four boxes, joined with ':'.
    QCOMPARE(CustomPopupFields::join(checks, boxes), specification);
}

QTEST_GUILESS_MAIN(TestCustomPopupFields)
#include "tst_custompopupfields.moc"
