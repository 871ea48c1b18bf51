/*
 * Tests Conversions, which turns text into a bool or a 16- or 32-bit integer. A failed conversion
 * throws a RuntimeError, and its number goes into the same column as a good result.
 */
#include "diagnostics/RuntimeError.h"
#include "settings/Conversions.h"

#include <QTest>

class TestConversions final : public QObject
{
    Q_OBJECT

private slots:
    void toBool_data();
    void toBool();
    void whole_data();
    void whole();
};

void TestConversions::toBool_data()
{
    QTest::addColumn<QString>("text");
    // 13 is the mismatch number; the catch block also checks its text "Type mismatch".
    QTest::addColumn<int>("expected"); // 0 False, 1 True, or the failure number

    // Words are matched without case and with blanks trimmed.
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("false any case") << "fALSE" << 0;
    QTest::newRow("blanks") << "  True " << 1;
    QTest::newRow("zero") << "0" << 0;
    // Any nonzero number is True, including -1 and 0.5.
    QTest::newRow("minus one") << "-1" << 1;
    QTest::newRow("fraction") << "0.5" << 1;
    QTest::newRow("maybe") << "maybe" << 13;
    // Empty text is a mismatch, not False.
    QTest::newRow("empty") << "" << 13;
}

void TestConversions::toBool()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    try {
        const bool value = Conversions::toBool(text);
        QCOMPARE(int(value), expected);
    } catch (const RuntimeError &e) {
        QCOMPARE(int(e.number()), expected);
        QCOMPARE(e.description(), QStringLiteral("Type mismatch"));
    }
}

void TestConversions::whole_data()
{
    QTest::addColumn<QString>("text");
    // A failure number n is stored as -n - 1000000, so 13 becomes -1000013 and 6 becomes -1000006.
    // No tested value can reach that range.
    QTest::addColumn<qint64>("int16"); // value, or -(failure number) - 1000000
    QTest::addColumn<qint64>("int32");

    const qint64 mismatch = -1000013, overflow = -1000006;
    QTest::newRow("plain") << "30" << qint64(30) << qint64(30);
    QTest::newRow("blanks") << "  45 " << qint64(45) << qint64(45);
    // Halves round to even: 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("half to even down") << "2.5" << qint64(2) << qint64(2);
    QTest::newRow("half to even up") << "3.5" << qint64(4) << qint64(4);
    QTest::newRow("negative") << "-7" << qint64(-7) << qint64(-7);
    QTest::newRow("int16 max") << "32767" << qint64(32767) << qint64(32767);
    QTest::newRow("int16 overflow") << "32768" << overflow << qint64(32768);
    QTest::newRow("int32 overflow") << "2147483648" << overflow << overflow;
    // -2147483648 fits int32 but overflows int16.
    QTest::newRow("int32 min") << "-2147483648" << overflow << qint64(-2147483648LL);
    QTest::newRow("not a number") << "abc" << mismatch << mismatch;
    QTest::newRow("empty") << "" << mismatch << mismatch;
    // Trailing text makes the whole input a mismatch rather than a partial parse.
    QTest::newRow("digits then text") << "12abc" << mismatch << mismatch;
}

void TestConversions::whole()
{
    QFETCH(QString, text);
    QFETCH(qint64, int16);
    QFETCH(qint64, int32);
    // Runs one converter and either compares its value or decodes the thrown number the same way
    // the column encodes it.
    const auto check = [&](auto convert, qint64 expected) {
        try {
            const qint64 value = convert(text);
            QCOMPARE(value, expected);
        } catch (const RuntimeError &e) {
            QCOMPARE(-qint64(e.number()) - 1000000, expected);
        }
    };
    check([](const QString &t) { return qint64(Conversions::toInt16(t)); }, int16);
    check([](const QString &t) { return qint64(Conversions::toInt32(t)); }, int32);
}

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
