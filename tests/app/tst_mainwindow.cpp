// The main window's layout and menus.
#include "app/FitLabel.h"
#include "app/frmMain.h"
#include "app/Twips.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {
QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result << QLatin1String(name);
    return result;
}
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void boxesStandInThreeColumnsOfTen_data();
    void boxesStandInThreeColumnsOfTen();
    void barAndFrames();
    void captionsFit_data();
    void captionsFit();
    void tabOrder();
    void windowIsFixedWithoutMaximize();
    void menuEntries_data();
    void menuEntries();
    void menuBarOrderAndHiddenMenus();
    void trayMenu();
};

void TestMainWindow::boxesStandInThreeColumnsOfTen_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("left"); // twips
    QTest::addColumn<int>("top");
    QTest::newRow("slot 1") << 0 << 120 << 240;
    QTest::newRow("slot 10") << 9 << 120 << 2400;
    QTest::newRow("slot 11") << 10 << 3240 << 240;
    QTest::newRow("slot 15") << 14 << 3240 << 1200;
    QTest::newRow("slot 21") << 20 << 6360 << 240;
    QTest::newRow("slot 30") << 29 << 6360 << 2400;
}

void TestMainWindow::boxesStandInThreeColumnsOfTen()
{
    QFETCH(int, slot);
    QFETCH(int, left);
    QFETCH(int, top);
    frmMain form;
    QLineEdit *box = form.txtURL0(slot);
    QCOMPARE(box->parentWidget(), form.urlFrame());
    QCOMPARE(box->geometry(), Twips::rect(left, top, 3015, 285));
    QCOMPARE(box->objectName(), QStringLiteral("txtURL0_%1").arg(slot));
    QVERIFY(box->font().bold());
    QVERIFY(box->acceptDrops());
    QVERIFY(box->text().isEmpty());
}

void TestMainWindow::barAndFrames()
{
    frmMain form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Velmora"));
    QCOMPARE(form.centralWidget()->size(), Twips::size(9495, 3255));
    QCOMPARE(form.urlFrame()->title(), QStringLiteral("Enter web addresses into the boxes below."));
    QCOMPARE(form.urlFrame()->geometry(), Twips::rect(0, 0, 9495, 2775));
    QCOMPARE(form.barFrame()->geometry(), Twips::rect(0, 2760, 9495, 505));

    QCOMPARE(form.Command1()->text(), QStringLiteral("Start"));
    QCOMPARE(form.Command1()->size(), Twips::size(735, 360));
    QVERIFY(form.Command1()->font().bold());
    QCOMPARE(form.Command2()->text(), QStringLiteral("EXIT"));
    QCOMPARE(form.Command2()->geometry(), Twips::rect(8745, 90, 735, 360));
    QVERIFY(form.Command2()->font().bold());
    QCOMPARE(form.Combo1()->geometry().x(), Twips::toPixels(765));
    QCOMPARE(form.Combo1()->width(), Twips::toPixels(2175));
    QVERIFY(!form.Combo1()->isEditable());
    QCOMPARE(form.Label1()->text(), QStringLiteral("URL"));
    QVERIFY(form.Label1()->alignment() & Qt::AlignRight);
    QCOMPARE(form.Label2()->x(), Twips::toPixels(3000));
    QCOMPARE(form.Label2()->font().pointSizeF(), 12.0);
    QVERIFY(form.Label3()->alignment() & Qt::AlignRight);
    QVERIFY(form.Label3()->font().bold());
}

void TestMainWindow::captionsFit_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("Start") << QStringLiteral("Command1") << QStringLiteral("Start");
    QTest::newRow("EXIT") << QStringLiteral("Command2") << QStringLiteral("EXIT");
    QTest::newRow("URL label") << QStringLiteral("Label1_0") << QStringLiteral("URL 30");
    QTest::newRow("style label") << QStringLiteral("Label2")
                                 << QStringLiteral("Window State = Custom Popup");
    QTest::newRow("delay label") << QStringLiteral("Label3") << QStringLiteral("Delay = 300");
    QTest::newRow("group name") << QStringLiteral("Combo1") << QStringLiteral("Group 5");
}

void TestMainWindow::captionsFit()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    frmMain form;
    auto *widget = form.findChild<QWidget *>(control);
    QVERIFY(widget);
    QFont font = widget->font();
    int room = widget->width() - 8; // frame and margins of buttons and boxes
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(text);
        room = label->contentsRect().width();
        if (auto *fit = qobject_cast<FitLabel *>(widget)) {
            font = fit->fittedFont();
            // Shrunk, if at all, by no more than a little.
            QVERIFY(font.pointSizeF() >= widget->font().pointSizeF() * 0.8);
        }
    }
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    QVERIFY2(textWidth <= room,
             qPrintable(QStringLiteral("%1 px of text in %2 px").arg(textWidth).arg(room)));
    QVERIFY(QFontMetrics(font).height() <= widget->height());
}

void TestMainWindow::tabOrder()
{
    frmMain form;
    QWidget *w = form.txtURL0(0);
    for (int i = 1; i < frmMain::SlotCount; ++i) {
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        QCOMPARE(w, form.txtURL0(i));
    }
    const QList<QWidget *> bar = {form.Command1(), form.Command2(), form.Combo1()};
    for (QWidget *expected : bar) {
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        QCOMPARE(w, expected);
    }
}

void TestMainWindow::windowIsFixedWithoutMaximize()
{
    frmMain form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.size().width(), Twips::toPixels(9495));
}

void TestMainWindow::menuEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    const auto row = [](const char *name, const char *caption, QKeySequence key = {}) {
        QTest::newRow(name) << QString(QLatin1String(name)) << QString::fromUtf8(caption) << key;
    };
    row("mnuActionsImport", "&Import from VMRA v2.x");
    row("mnuActionsMakeFloppy", "&Make Velmora Floppy");
    row("mnuActionsReadFloppy", "&Read Velmora Floppy");
    row("mnuActionsHide", "Hi&de", QKeySequence(Qt::CTRL | Qt::Key_H));
    row("mnuActionsExit", "E&xit");
    row("mnuToolsCheckforUpdate", "&Check for Update");
    row("mnuToolsOptions", "&Options", QKeySequence(Qt::CTRL | Qt::Key_O));
    row("mnuHelpAbout", "About &Velmora");
    row("mnuHelpContents", "H&elp Topics");
    row("mnuHelpLang_English", "&English");
    row("mnuHelpLang_Next", "??");
    row("mnuPopupExecute", "&Execute URL 01");
    row("mnuPopup_Cut", "Cu&t");
    row("mnuPopup_Copy", "&Copy");
    row("mnuPopup_Paste", "&Paste");
    row("mnuPopup_Delete", "&Delete");
    row("mnuPopup_Options_Enabled", "Enabled");
    row("mnuPopup_Options_CustomDelay", "Enter a custom delay");
    row("mnuPopup_Style_Maximized", "M&aximized");
    row("mnuPopup_Style_Minimized", "&Minimized");
    row("mnuPopup_Style_CustomPopup", "&Custom Popup");
    row("mnuPopup_Style_NormalFocus", "&Open Using Single Instance");
    row("mnuPopup_Style_Hidden", "&Hidden (Inside this program)");
    row("mnuPopup_NetTools_DNSLookup", "&DNS Lookup");
    row("mnuPopup_NetTools_Ping", "Pin&g");
    row("mnuPopup_NetTools_Trace", "&Trace Route");
    row("mnuPopup_NetTools_WhoIS", "&WhoIS Lookup");
    row("mnuPopup_AddFavorites", "&Add to Favorites...");
    row("mnuPopup_Properties", "P&roperties...");
    row("mnuPopup_Print", "&Print...");
    row("mnuPopup_SaveAS", "&Save As...");
    row("mnuPopup_ViewSource", "&View Source...");
    row("mnuPopup_Import_FromIE", "from Internet Explorer &Favorites...");
    row("mnuSystrayOptions", "&Options");
    row("mnuSystrayShow", "&Restore");
    row("mnuSystrayExit", "E&xit");
    // Submenus: their title.
    row("mnuActions", "&Actions");
    row("mnuTools", "&Tools");
    row("mnuHelp", "&Help");
    row("mnuHelpLang", "&Language");
    row("mnuPopup", "&Popup");
    row("mnuPopup_Options", "&URL Options");
    row("mnuPopup_Style", "Window &Style");
    row("mnuPopup_NetTools", "&Network Tools");
    row("mnuPopup_Other", "&Other Tools");
    row("mnuPopup_WebTools", "&Web Tools");
    row("mnuPopup_Import", "&Import");
    row("mnuSystray", "SystrayPopup");
    row("mnuSysTrayGroupSelect", "&Select Group");
}

void TestMainWindow::menuEntries()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    frmMain form;
    if (auto *menu = form.findChild<QMenu *>(name)) {
        QCOMPARE(menu->title(), caption);
        return;
    }
    const auto actions = form.findChildren<QAction *>(name);
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->text(), caption);
    QCOMPARE(actions.first()->shortcut(), shortcut);
}

void TestMainWindow::menuBarOrderAndHiddenMenus()
{
    frmMain form;
    const frmMainMenus &m = form.menus();
    const QList<QAction *> top = form.menuBar()->actions();
    QCOMPARE(top, (QList<QAction *>{m.mnuActions->menuAction(), m.mnuTools->menuAction(),
                                    m.mnuHelp->menuAction(), m.mnuPopup->menuAction()}));
    QVERIFY(!m.mnuPopup->menuAction()->isVisible());
    QVERIFY(!m.mnuHelpLang->menuAction()->isVisible());
    QVERIFY(!top.contains(m.mnuSystray->menuAction()));
    QVERIFY(m.mnuHelpVelmoracom->text().startsWith(QLatin1Char('&')));

    QStringList actions;
    for (QAction *a : m.mnuActions->actions())
        actions << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(actions, (names({"mnuActionsImport", "-", "mnuActionsMakeFloppy",
                              "mnuActionsReadFloppy", "-", "mnuActionsHide", "mnuActionsExit"})));
    QStringList popup;
    for (QAction *a : m.mnuPopup->actions())
        popup << (a->isSeparator() ? QStringLiteral("-")
                  : a->menu()      ? a->menu()->objectName()
                                   : a->objectName());
    QCOMPARE(popup, (names({"mnuPopupExecute", "-", "mnuPopup_Cut", "mnuPopup_Copy",
                            "mnuPopup_Paste", "mnuPopup_Delete", "-", "mnuPopup_Options",
                            "mnuPopup_Style", "-", "mnuPopup_NetTools", "mnuPopup_Other",
                            "mnuPopup_WebTools", "-", "mnuPopup_Import"})));
    QCOMPARE(m.mnuPopup_WebTools->actions().size(), 4);
}

void TestMainWindow::trayMenu()
{
    frmMain form;
    const frmMainMenus &m = form.menus();
    const QList<QAction *> entries = m.mnuSystray->actions();
    QCOMPARE(entries.size(), 30 + 6);
    for (int i = 0; i < 30; ++i) {
        QCOMPARE(entries[i], m.mnuSystrayPopup[std::size_t(i)]);
        QCOMPARE(entries[i]->text(), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    QCOMPARE(entries[30], m.mnuSystrayLine);
    QVERIFY(m.mnuSystrayLine->isSeparator());
    QCOMPARE(entries[31], m.mnuSysTrayGroupSelect->menuAction());
    QVERIFY(entries[32]->isSeparator());
    QCOMPARE(entries[33], m.mnuSystrayOptions);
    QCOMPARE(entries[34], m.mnuSystrayShow);
    QCOMPARE(entries[35], m.mnuSystrayExit);
    for (int g = 0; g < 5; ++g) {
        QAction *a = m.mnuSysTrayGroup[std::size_t(g)];
        QCOMPARE(a->text(), QStringLiteral("Group %1").arg(g + 1));
        QVERIFY(a->isCheckable());
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
