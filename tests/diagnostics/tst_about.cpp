/*
 * Checks the About box: each widget's place and text against a twips layout, the icon and bold
 * default OK button, and the note laid out as seven lines that fit the label. It also checks that
 * the box stands in for the main window while open, follows it when activated, and handles the
 * System Info button both without a tool on PATH and with a stub tool. Two tests replace PATH, so
 * it is saved once and restored after every test function.
 */
#include "app/frmMain.h"
#include "app/frmMainMenus.h"
#include "diagnostics/frmAbout.h"
#include "diagnostics/Version.h"
#include "support/GuiTestSupport.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

// The first-line positions of text laid out as a word-wrapped label of that width.
QList<int> lineStarts(const QString &text, const QFont &font, int width)
{
    // Only line widths are set and no positions, since only each line's first offset is needed.
    // The loop ends when createLine returns an invalid line, which happens once all the text is
    // placed.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(u"Velmora"_s);
        // Saved for cleanup, which restores it after the tests that point PATH at temporary
        // folders.
        m_path = qgetenv("PATH");
    }
    void cleanup() { qputenv("PATH", m_path); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("text");
        // The empty text makes layout skip the text check for the icon label.
        QTest::newRow("picIcon") << u"picIcon"_s << QRect(240, 120, 480, 480) << QString();
        QTest::newRow("lblTitle") << u"lblTitle"_s << QRect(1035, 120, 1965, 240) << u"Velmora"_s;
        QTest::newRow("lblVersion")
            << u"lblVersion"_s << QRect(3120, 120, 1965, 225) << u"Version 4.1.2"_s;
        QTest::newRow("lblDescription")
            << u"lblDescription"_s << QRect(240, 840, 5445, 1410) << frmAbout::freeUseNote();
        QTest::newRow("cmdOK") << u"cmdOK"_s << QRect(4560, 2280, 1260, 345) << u"OK"_s;
        QTest::newRow("cmdSysInfo")
            << u"cmdSysInfo"_s << QRect(4560, 2640, 1245, 345) << u"&System Info..."_s;
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, text);
        frmAbout box(nullptr);
        QCOMPARE(box.windowTitle(), u"About Velmora"_s);
        QCOMPARE(box.size(), QSize(396, 206));
        auto *w = box.findChild<QWidget *>(name);
        QVERIFY(w);
        // Twips are divided by 15 with integer division; for lblTitle, 1035/15=69, 120/15=8,
        // 1965/15=131 and 240/15=16 give QRect(69, 8, 131, 16).
        QCOMPARE(w->geometry(),
                 QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
        // Labels are compared only when a text is expected; buttons are always compared, with the
        // "&" kept as stored in the button text.
        if (auto *label = qobject_cast<QLabel *>(w); label && !text.isEmpty())
            QCOMPARE(label->text(), text);
        if (auto *button = qobject_cast<QPushButton *>(w))
            QCOMPARE(button->text(), text);
        // Ties the "Version 4.1.2" in the data rows to Version::text, so a version change fails
        // here rather than silently.
        QCOMPARE(u"Version "_s + Version::text(), u"Version 4.1.2"_s);
    }

    void iconAndBoldDefaultOK()
    {
        frmAbout box(nullptr);
        QVERIFY(!box.findChild<QLabel *>(u"picIcon"_s)->pixmap().isNull());
        auto *ok = box.findChild<QPushButton *>(u"cmdOK"_s);
        QVERIFY(ok->isDefault());
        QVERIFY(ok->font().bold());
    }

    void noteHasSevenPiecesEachOnItsOwnLine()
    {
        const QStringList pieces = frmAbout::freeUseNotePieces();
        QCOMPARE(pieces.size(), 7);
        // The first six pieces have exactly 83 characters, and the last is shorter but not blank.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(pieces[i].size(), 83);
        QVERIFY(pieces[6].size() < 83 && !pieces[6].trimmed().isEmpty());
        QVERIFY(frmAbout::freeUseNote().contains(u"velmora.example"_s));

        frmAbout box(nullptr);
        auto *label = box.findChild<QLabel *>(u"lblDescription"_s);
        // contentsRect excludes the label's frame and margins, matching the area the label wraps
        // its text in.
        const QList<int> starts =
            lineStarts(label->text(), label->font(), label->contentsRect().width());
        // One line per piece, and all of them fit the label.
        QCOMPARE(starts, (QList<int>{0, 83, 166, 249, 332, 415, 498}));
        // Seven lines times the font's line spacing must not exceed the label's content height.
        QVERIFY(starts.size() * QFontMetrics(label->font()).lineSpacing() <=
                label->contentsRect().height());
    }

    void standsInForTheMainWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << u"ok"_s;
        QTest::newRow("Escape") << u"escape"_s;
        QTest::newRow("close button") << u"close"_s;
    }

    void standsInForTheMainWindow()
    {
        QFETCH(QString, how);
        QMainWindow main;
        main.setGeometry(210, 170, 500, 400);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        // QPointer turns null once the box is deleted, which the final QTRY_VERIFY relies on.
        QPointer<frmAbout> box = frmAbout::mnuHelpAbout_Click(&main);
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // While the box is shown, the main window is hidden, and the box sits at the main window's
        // position without being modal.
        QVERIFY(!main.isVisible());
        QCOMPARE(box->pos(), main.pos());
        QVERIFY(!box->isModal());

        // Each of the three ways of closing must show the main window again and delete the box.
        // QTRY_VERIFY keeps processing events until that happens or the timeout passes.
        if (how == u"ok")
            QTest::mouseClick(box->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
        else if (how == u"escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
        QTRY_VERIFY(main.isVisible());
        QTRY_VERIFY(box.isNull());
    }

    void helpMenuOpensTheBox()
    {
        frmMain form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The box is expected as a child of the main form, which is how findChild locates it.
        form.menus().mnuHelpAbout->trigger();
        QPointer<frmAbout> box = form.findChild<frmAbout *>();
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QVERIFY(!form.isVisible());
        QCOMPARE(box->pos(), form.pos());
        box->accept();
        QTRY_VERIFY(form.isVisible());
        QTRY_VERIFY(box.isNull());
    }

    void followsTheMainWindowWhenActivated()
    {
        QMainWindow main;
        main.setGeometry(100, 120, 500, 400);
        main.show();
        QPointer<frmAbout> box = frmAbout::mnuHelpAbout_Click(&main);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // The main window is moved and the box is sent elsewhere, so only the activation event can
        // bring the box back to (300, 260).
        main.move(300, 260);
        box->move(0, 0);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(box, &activate);
        QCOMPARE(box->pos(), main.pos());
        box->accept();
    }

    void systemInfoUnavailable()
    {
        QTemporaryDir empty;
        // PATH holding only an empty folder means no system information tool can be found.
        qputenv("PATH", empty.path().toUtf8());
        frmAbout box(nullptr);
        box.show();
        QString title, text;
        // The icon starts as Critical, so the NoIcon check fails if no message box ever reached
        // the callback.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QMessageBox::StandardButtons buttons;
        onNextModal([&](QWidget *modal) {
            auto *m = qobject_cast<QMessageBox *>(modal);
            QVERIFY(m);
            title = m->windowTitle();
            text = m->text();
            icon = m->icon();
            buttons = m->standardButtons();
            // Pressing OK closes the modal box so that the button click below can return.
            m->button(QMessageBox::Ok)->click();
        });
        box.findChild<QPushButton *>(u"cmdSysInfo"_s)->click();
        // The values are read after click returns, so the callback must already have run inside
        // it.
        QCOMPARE(text, u"System Information Is Unavailable At This Time"_s);
        QCOMPARE(title, u"Velmora"_s);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void systemInfoToolStarts()
    {
        QTemporaryDir bin;
        const QString marker = bin.filePath(u"started"_s);
        // A stub script named kinfocenter, alone on PATH, writes the marker file when it runs; the
        // owner execute permission set below is required for it to run.
        QFile stub(bin.filePath(u"kinfocenter"_s));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n");
        stub.close();
        stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
        qputenv("PATH", bin.path().toUtf8());

        frmAbout box(nullptr);
        box.show();
        box.findChild<QPushButton *>(u"cmdSysInfo"_s)->click();
        // The tool is started without waiting, so the test polls for the marker for up to 30 s.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 30000);
        // A successful start leaves no message box open.
        QVERIFY(!QApplication::activeModalWidget());
    }

private:
    QByteArray m_path;
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
