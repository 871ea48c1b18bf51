// Captions and labels of the URL popup menu and the bar, the Window Style check marks read
// back, and which answers to the delay question are taken.
#include "mainwindow/SlotTexts.h"

#include <QtTest>

#include <optional>

class TestSlotTexts : public QObject
{
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void windowStateLabels_data();
    void windowStateLabels();
    void checkedStyle_data();
    void checkedStyle();
    void delayAnswers_data();
    void delayAnswers();
};

void TestSlotTexts::captions_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("execute");
    // executeCaption takes the zero-based slot index and prints the box number padded to two
    // digits, so index 8 gives "09".
    QTest::newRow("slot index 0") << 0 << QStringLiteral("Execute URL 01");
    QTest::newRow("slot index 6") << 6 << QStringLiteral("Execute URL 07");
    QTest::newRow("box 9") << 8 << QStringLiteral("Execute URL 09");
    QTest::newRow("box 10") << 9 << QStringLiteral("Execute URL 10");
    QTest::newRow("box 30") << 29 << QStringLiteral("Execute URL 30");
}

void TestSlotTexts::captions()
{
    QFETCH(int, slot);
    QFETCH(QString, execute);
    QCOMPARE(SlotTexts::executeCaption(slot), execute);
    // The delay texts do not depend on the slot; they are checked again in every row.
    QCOMPARE(SlotTexts::delayCaption(QStringLiteral("30")),
             QStringLiteral("Delay for 30 seconds."));
    QCOMPARE(SlotTexts::delayLabel(QStringLiteral("30")), QStringLiteral("Delay = 30"));
}

void TestSlotTexts::windowStateLabels_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0 << QStringLiteral("Window State = Maximized");
    QTest::newRow("1") << 1 << QStringLiteral("Window State = Minimized");
    QTest::newRow("2") << 2 << QStringLiteral("Window State = Custom Popup");
    QTest::newRow("3") << 3 << QStringLiteral("Window State = Normal");
    QTest::newRow("4") << 4 << QStringLiteral("Window State = Hidden");
    // Any style outside 0..4 gives an empty label.
    QTest::newRow("5: none") << 5 << QString();
    QTest::newRow("-1: none") << -1 << QString();
}

void TestSlotTexts::windowStateLabels()
{
    QFETCH(int, style);
    QFETCH(QString, label);
    QCOMPARE(SlotTexts::windowStateLabel(style), label);
}

void TestSlotTexts::checkedStyle_data()
{
    QTest::addColumn<QList<bool>>("checks"); // Maximized .. Hidden
    QTest::addColumn<int>("style");
    QTest::newRow("only Maximized") << QList<bool>{true, false, false, false, false} << 0;
    QTest::newRow("only Minimized") << QList<bool>{false, true, false, false, false} << 1;
    QTest::newRow("only Custom Popup") << QList<bool>{false, false, true, false, false} << 2;
    QTest::newRow("only Single Instance") << QList<bool>{false, false, false, true, false} << 3;
    QTest::newRow("only Hidden") << QList<bool>{false, false, false, false, true} << 4;
    // When nothing is checked, the result is 0, the same as Maximized.
    QTest::newRow("none checked") << QList<bool>{false, false, false, false, false} << 0;
    // With several marks checked, the highest-indexed one is returned: all marks give 4 (Hidden),
    // and the first three give 2 (Custom Popup).
    QTest::newRow("Hidden wins") << QList<bool>{true, true, true, true, true} << 4;
    QTest::newRow("Custom Popup over Minimized")
        << QList<bool>{true, true, true, false, false} << 2;
}

void TestSlotTexts::checkedStyle()
{
    QFETCH(QList<bool>, checks);
    QFETCH(int, style);
    // Copies the row into the fixed-size array that checkedStyle takes, one mark per style.
    std::array<bool, SlotTexts::StyleCount> marks{};
    for (int i = 0; i < SlotTexts::StyleCount; ++i)
        marks[std::size_t(i)] = checks[i];
    QCOMPARE(SlotTexts::checkedStyle(marks), style);
}

void TestSlotTexts::delayAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("stored");
    QTest::newRow("45") << QStringLiteral("45") << true << QStringLiteral("45");
    QTest::newRow("0") << QStringLiteral("0") << true << QStringLiteral("0");
    // Surrounding blanks are trimmed before the check, and the trimmed "45" is what is stored.
    QTest::newRow("blanks around") << QStringLiteral(" 45 ") << true << QStringLiteral("45");
    // 32767 is the largest answer taken; one more is refused.
    QTest::newRow("largest") << QStringLiteral("32767") << true << QStringLiteral("32767");
    QTest::newRow("too large") << QStringLiteral("32768") << false << QString();
    // Six digits are refused even though their value is only 1.
    QTest::newRow("six digits") << QStringLiteral("000001") << false << QString();
    QTest::newRow("negative") << QStringLiteral("-5") << false << QString();
    QTest::newRow("fraction") << QStringLiteral("2.5") << false << QString();
    QTest::newRow("words") << QStringLiteral("ten") << false << QString();
    QTest::newRow("digits and words") << QStringLiteral("10s") << false << QString();
    QTest::newRow("inner blank") << QStringLiteral("1 0") << false << QString();
    QTest::newRow("empty") << QString() << false << QString();
    // The "other digits" row is refused; only the forms in the rows marked true are taken.
    QTest::newRow("other digits") << QStringLiteral("\u0664\u0665") << false << QString();
}

void TestSlotTexts::delayAnswers()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(QString, stored);
    // A refused answer is an empty optional, so the stored text is compared only for taken rows.
    const std::optional<QString> answer = SlotTexts::delayAnswer(text);
    QCOMPARE(answer.has_value(), taken);
    if (taken)
        QCOMPARE(*answer, stored);
}

QTEST_GUILESS_MAIN(TestSlotTexts)
#include "tst_slottexts.moc"
