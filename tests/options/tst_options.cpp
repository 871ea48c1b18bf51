// The options dialog's controls and its loading from the settings.
#include "diagnostics/RuntimeError.h"
#include "options/frmOptions.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using modFileAPI::ReadINIFile;
using modFileAPI::WriteINIFile;

class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void controls();
    void checkLists();
    void captionsFit();
    void loadingAppliesTheSlidersPreset_data();
    void loadingAppliesTheSlidersPreset();
    void loadingKeepsTheUsersDelay();
    void delayBoxIsStoredAtEachChange();
};

// The captions and the layout are checked on a dialog that has only been constructed. Form_Load
// has not run, so the lists are empty. Label3 still shows "28.8k - 64k" here; loading replaces it
// with a preset caption such as "Dialup 28.8k / 64k".
void TestOptions::controls()
{
    frmOptions o;
    QCOMPARE(o.windowTitle(), QStringLiteral("Velmora - Options"));
    QCOMPARE(o.Frame1(0)->title(), QStringLiteral("Startup Options"));
    QCOMPARE(o.Frame1(1)->title(), QStringLiteral("Exit Options"));
    QCOMPARE(o.Frame1(2)->title(), QStringLiteral("Other Settings"));
    // List i sits in frame i, so list and frame indexes match.
    for (int i = 0; i < frmOptions::ListCount; ++i) {
        QCOMPARE(o.List1(i)->parentWidget(), o.Frame1(i));
        QCOMPARE(o.List1(i)->count(), 0);
    }
    QCOMPARE(o.Text2()->parentWidget(), o.Frame1(2));
    // The slider's range 1 to 4 gives one position for each preset that frmOptions::preset()
    // returns.
    QCOMPARE(o.Slider1()->minimum(), 1);
    QCOMPARE(o.Slider1()->maximum(), 4);
    QCOMPARE(o.Label3()->text(), QStringLiteral("28.8k - 64k"));
    QVERIFY(o.Label3()->alignment() & Qt::AlignRight);
    QCOMPARE(o.Command3()->text(), QStringLiteral("Apply this delay to ALL URLs"));
    QCOMPARE(o.Frame2()->title(), QStringLiteral("Group Names"));
    for (int g = 0; g < frmOptions::GroupCount; ++g)
        QCOMPARE(o.Text1(g)->parentWidget(), o.Frame2());
    QCOMPARE(o.Check1()->text(), QStringLiteral("Disable Groups"));
    QCOMPARE(o.Command2()->text(), QStringLiteral("Restore Defaults"));
    QCOMPARE(o.Command1()->text(), QStringLiteral("EXIT"));
    QVERIFY(o.Command1()->isDefault());
    QVERIFY(o.Command1()->font().bold());
    QCOMPARE(o.Command1()->parentWidget(), o.Frame3());
    QCOMPARE(o.Label2()->text(), QStringLiteral("Help Area:"));
    QVERIFY(o.Label2()->font().bold());
    QCOMPARE(o.Label2()->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QVERIFY(o.findChild<QLabel *>(QStringLiteral("lblDefaultDelay")));
    // Constructing the dialog does not show it.
    QVERIFY(!o.isVisible());
}

// Reading and writing treat a missing entry differently. isChecked() on an index with no entry
// reports false. setChecked() on a list with no such entry throws RuntimeError; ExitOptions has no
// entries here.
void TestOptions::checkLists()
{
    frmOptions o;
    o.AddItem(frmOptions::OtherSettings, QStringLiteral("Disable Mouse Tracking Effects."));
    o.AddItem(frmOptions::OtherSettings, QStringLiteral("Enable Popup Menu for No Mouse."));
    QVERIFY(!o.isChecked(frmOptions::OtherSettings, 0));
    o.setChecked(frmOptions::OtherSettings, 1, true);
    QVERIFY(o.isChecked(frmOptions::OtherSettings, 1));
    QCOMPARE(o.List1(frmOptions::OtherSettings)->item(1)->checkState(), Qt::Checked);
    QVERIFY(!o.isChecked(frmOptions::OtherSettings, 5));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, o.setChecked(frmOptions::ExitOptions, 0, true));
}

// Text must not be clipped. The longest entries must fit both list 1 and list 2, and each button's
// size hint must fit its actual width.
void TestOptions::captionsFit()
{
    frmOptions o;
    const QStringList entries = {QStringLiteral("Close program after batch process."),
                                 QStringLiteral("Hide to systray when minimized."),
                                 QStringLiteral("Enable Popup Menu for No Mouse.")};
    for (const QString &entry : entries) {
        // The 24 pixels are room for the check box drawn beside the text.
        const int needed = QFontMetrics(o.font()).horizontalAdvance(entry) + 24; // check box
        QVERIFY2(needed <= o.List1(1)->width() && needed <= o.List1(2)->width(), qPrintable(entry));
    }
    const QList<QWidget *> controls = {o.Command3(), o.Command2(), o.Command1(), o.Check1()};
    for (QWidget *w : controls)
        QVERIFY2(w->sizeHint().width() <= w->width(), qPrintable(w->objectName()));
    auto *delay = o.findChild<QLabel *>(QStringLiteral("lblDefaultDelay"));
    QVERIFY(delay->sizeHint().width() <= delay->width());
    // Every preset caption fits above the slider.
    for (int position = 1; position <= 4; ++position)
        QVERIFY(QFontMetrics(o.Label3()->font())
                    .horizontalAdvance(frmOptions::preset(position)->caption) <=
                o.Label3()->width());
}

// Sl1 holds the slider position. Each position sets a caption, a delay and a help text. A stored
// value outside 1 to 4, or one that is not a number, is recorded in the error log, and the first
// preset is applied.
void TestOptions::loadingAppliesTheSlidersPreset_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("help");
    QTest::addColumn<bool>("logged");
    QTest::newRow("1") << "1"
                       << "Dialup 28.8k / 64k"
                       << "30"
                       << "Average delay time for a dialup connection." << false;
    QTest::newRow("2") << "2"
                       << "ISDN 128k / 512k"
                       << "20"
                       << "Average delay time for ISDN or slightly faster." << false;
    QTest::newRow("3") << "3"
                       << "Cable / DSL"
                       << "10"
                       << "Average delay time for cable or xDSL service." << false;
    QTest::newRow("4") << "4"
                       << "Wireless / T1"
                       << "5"
                       << "Average delay time for a wireless or T1 connection." << false;
    // A position the slider cannot take is recorded; the slider keeps its first position.
    QTest::newRow("out of range") << "9"
                                  << "Dialup 28.8k / 64k"
                                  << "30"
                                  << "Average delay time for a dialup connection." << true;
    QTest::newRow("no number") << "fast"
                               << "Dialup 28.8k / 64k"
                               << "30"
                               << "Average delay time for a dialup connection." << true;
}

void TestOptions::loadingAppliesTheSlidersPreset()
{
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    QFETCH(QString, delay);
    QFETCH(QString, help);
    QFETCH(bool, logged);
    ProgramFolderFixture fx;
    DefaultFiles::CreateNewINIFile(fx.path(), [] { return QStringLiteral("30"); });
    WriteINIFile(QStringLiteral("Sl1"), stored);
    // "fast" is not a number, so the preset's delay replaces it and is written back to D.
    WriteINIFile(QStringLiteral("D"), QStringLiteral("fast")); // no delay of the user's

    frmOptions o;
    o.Form_Load();
    QCOMPARE(o.Label3()->text(), caption);
    QCOMPARE(o.Text2()->text(), delay);
    QCOMPARE(o.Label2()->text(), help);
    QCOMPARE(ReadINIFile(QStringLiteral("D")), delay);
    // Sl1 is rewritten with the slider's real position: a stored "9" becomes "1".
    QCOMPARE(ReadINIFile(QStringLiteral("Sl1")), QString::number(o.Slider1()->value()));
    // The log entry names the routine, and also the module as checked below, but only when loading
    // went wrong.
    QCOMPARE(fx.log().contains(QLatin1String("Sub / Function: Form_Load")), logged);
    if (logged)
        QVERIFY(fx.log().contains(QLatin1String("Module: frmOptions")));
}

// A numeric delay of the user's survives loading: D stays "45" although preset 3 would set 10. The
// caption still follows Sl1.
void TestOptions::loadingKeepsTheUsersDelay()
{
    ProgramFolderFixture fx;
    DefaultFiles::CreateNewINIFile(fx.path(), [] { return QStringLiteral("30"); });
    WriteINIFile(QStringLiteral("Sl1"), QStringLiteral("3"));
    WriteINIFile(QStringLiteral("D"), QStringLiteral("45"));
    frmOptions o;
    o.Form_Load();
    QCOMPARE(o.Label3()->text(), QStringLiteral("Cable / DSL"));
    QCOMPARE(o.Text2()->text(), QStringLiteral("45"));
    QCOMPARE(ReadINIFile(QStringLiteral("D")), QStringLiteral("45"));
    QCOMPARE(ReadINIFile(QStringLiteral("Sl1")), QStringLiteral("3"));
}

// Each keystroke writes D at once, and the text is stored as typed, including the trailing "x".
// The help area shows the reminder that the delay still has to be saved to all URLs.
void TestOptions::delayBoxIsStoredAtEachChange()
{
    ProgramFolderFixture fx;
    DefaultFiles::CreateNewINIFile(fx.path(), [] { return QStringLiteral("30"); });
    frmOptions o;
    o.Text2()->setFocus();
    QTest::keyClicks(o.Text2(), QStringLiteral("4"));
    QCOMPARE(ReadINIFile(QStringLiteral("D")), QStringLiteral("4"));
    QTest::keyClicks(o.Text2(), QStringLiteral("5x"));
    QCOMPARE(ReadINIFile(QStringLiteral("D")), QStringLiteral("45x"));
    QCOMPARE(
        o.Label2()->text(),
        QStringLiteral("The default time must be saved to all URLs for this to be effective."));
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
