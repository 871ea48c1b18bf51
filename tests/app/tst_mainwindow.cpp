// The main window: layout, menus and its start-up from the settings.
#include "app/FitLabel.h"
#include "app/frmMain.h"
#include "app/Twips.h"
#include "launch/GroupList.h"
#include "options/frmOptions.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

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
// Builds a QStringList from ASCII C strings by way of QLatin1String. The menu-order checks use it
// to spell out the expected object names, with "-" standing for a separator.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result << QLatin1String(name);
    return result;
}
// The settings file of a new installation with one key changed (or removed: no value).
void writeSettings(const ProgramFolderFixture &fx, const QString &key,
                   const std::optional<QString> &value)
{
    // Starts from the default settings text of a new installation, split on CRLF. The same
    // separator is used again when writing, so the untouched lines stay exactly as they were.
    QStringList lines = DefaultFiles::settingsFileText().split(QStringLiteral("\r\n"));
    bool found = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The match is on "key=", so a short key such as "D" does not catch a longer one such as
        // "D30". Only the first matching line is changed, because of the break below.
        if (lines[i].startsWith(key + QLatin1Char('='))) {
            found = true;
            if (value)
                lines[i] = key + QLatin1Char('=') + *value;
            else
                lines.removeAt(i);
            break;
        }
    }
    // A key that is not in the default text is inserted after the first line. Asking to remove a
    // key that is not there leaves the file unchanged.
    if (!found && value)
        lines.insert(1, key + QLatin1Char('=') + *value);
    fx.write(QStringLiteral("VMRA.ini"), lines.join(QStringLiteral("\r\n")).toUtf8());
}

// A main window loaded from the program folder of fx.
struct Loaded
{
    // The form is constructed before the constructor body runs, but nothing is loaded yet.
    // Form_Load only runs after the environment variable and the hooks are in place.
    frmMain form;
    int iconShown = 0;
    int reportsSent = 0;

    explicit Loaded(const ProgramFolderFixture &fx)
    {
        // Points the form at the fixture's folder before Form_Load reads its settings and files
        // there.
        qputenv("VELMORA_PROGRAM_FOLDER", fx.path().toLocal8Bit());
        // The hooks are replaced before Form_Load, so any icon display or error report made during
        // start-up is counted rather than actually performed. The lambdas capture this, and the
        // form is a member, so the hooks never outlive the counters.
        form.hooks().ShowIcon = [this] { ++iconShown; };
        form.hooks().SendWebError = [this] { ++reportsSent; };
        loaded = form.Form_Load();
    }
    // Holds Form_Load's return value. The default false is overwritten in the constructor body.
    bool loaded = false;
};

// Must match the first error-log prompt character for character. errorLogPrompt tells the two
// kinds of box apart by their text alone.
const QString FirstBoxText = QStringLiteral(
    "An error log was detected, would you like to send this to the author?\nChoose YES to send "
    "automatically.\nChoose NO for other options.\nChoose CANCEL to receive this message "
    "again.");
const QString SecondBoxText =
    QStringLiteral("Choose YES to delete the file.\nChoose NO to move the error log to your "
                   "desktop.\nChoose CANCEL to go back.");

// Snapshot of a message box, taken before it is answered. Once the button is clicked the box goes
// away, so its text, title, icon and buttons are copied here first.
struct SeenBox
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the next message boxes in turn, noting what each showed.
void answerBoxes(QStringList answers, QList<SeenBox> &seen)
{
    // With no answers left, no handler is installed. A later box is then left for whatever else
    // answers modals.
    if (answers.isEmpty())
        return;
    // The lambda is mutable so that takeFirst can consume its own copy of the answer list. The
    // list of seen boxes is captured by reference so that the test can read it afterwards.
    onNextModal([answers, &seen](QWidget *modal) mutable {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A modal that is not a QMessageBox is ignored without using up an answer.
        if (!box)
            return;
        seen.append({box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                     box->standardButton(box->defaultButton())});
        const QString answer = answers.takeFirst();
        // Only "Yes" and "No" are recognised. Any other word, for example "Cancel", presses
        // Cancel.
        const QMessageBox::StandardButton button = answer == QLatin1String("Yes") ? QMessageBox::Yes
                                                   : answer == QLatin1String("No")
                                                       ? QMessageBox::No
                                                       : QMessageBox::Cancel;
        // The handler for the remaining answers is armed before the click. A box that the code
        // opens in response to this answer then finds a handler already waiting. For {"No",
        // "Yes"}, the second box is answered Yes.
        answerBoxes(answers, seen);
        box->button(button)->click();
    });
}

} // namespace

// The first group of tests builds a frmMain without calling Form_Load and checks only its layout
// and menus. The second group runs Form_Load against a fixture folder and checks what start-up
// does with the files found there.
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

    void initTestCase();
    void firstStartInAnEmptyFolder();
    void startUpAppliesTheSettings_data();
    void startUpAppliesTheSettings();
    void errorLogPrompt_data();
    void errorLogPrompt();
    void noErrorLogNoPrompt();
};

// The slot is a zero-based box index, and positions are in twips. Each column holds ten boxes, 240
// twips apart starting at top 240, and columns start 3120 twips apart. For example, slot index 14
// is in the second column, fifth row: left 3240, top 240 + 4 × 240 = 1200.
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
    // Both sides are in pixels after Twips::rect, so the twip layout is checked as converted.
    // Every box is 3015 by 285 twips.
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
    // The central widget's size pins the client area of the window. The two frames below are
    // checked against it in twips.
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
    // Only the combo's x and width are pinned, and its height is left unchecked.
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

// Each row names a control and the longest caption it must show at run time. For example, the URL
// label must fit "URL 30" and the delay label must fit "Delay = 300".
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
    // For buttons and boxes, 8 pixels are set aside for frame and margins. Labels replace this
    // with their own contents rectangle below.
    int room = widget->width() - 8; // frame and margins of buttons and boxes
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // The text is set first so that a FitLabel can choose its fitted font for this caption
        // before the font is measured.
        label->setText(text);
        room = label->contentsRect().width();
        if (auto *fit = qobject_cast<FitLabel *>(widget)) {
            font = fit->fittedFont();
            // Shrunk, if at all, by no more than a little.
            QVERIFY(font.pointSizeF() >= widget->font().pointSizeF() * 0.8);
        }
    }
    // The caption is measured in whichever font will actually be drawn: the widget's own font, or
    // a FitLabel's fitted one.
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    QVERIFY2(textWidth <= room,
             qPrintable(QStringLiteral("%1 px of text in %2 px").arg(textWidth).arg(room)));
    // The line height must also fit, so that a shrunk or bold font is not clipped vertically.
    QVERIFY(QFontMetrics(font).height() <= widget->height());
}

// Walks the focus chain from the first URL box, skipping widgets that take no focus, such as
// labels and frames. The URL boxes must come in slot order, followed by Start, EXIT and the group
// combo.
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
    // The window is shown and exposed before its flags and size are read, so that the checks apply
    // to a real top-level window.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.size().width(), Twips::toPixels(9495));
}

void TestMainWindow::menuEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    // The key defaults to an empty sequence, so a row written without one expects the action to
    // have no shortcut.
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

// A submenu's caption is its QMenu title, so menus are looked up first. Anything else must be
// exactly one QAction with that object name, and a duplicate name fails the size check.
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
    // The popup menu is in the menu bar but hidden, while the tray menu is not in the bar at all.
    QCOMPARE(top, (QList<QAction *>{m.mnuActions->menuAction(), m.mnuTools->menuAction(),
                                    m.mnuHelp->menuAction(), m.mnuPopup->menuAction()}));
    QVERIFY(!m.mnuPopup->menuAction()->isVisible());
    QVERIFY(!m.mnuHelpLang->menuAction()->isVisible());
    QVERIFY(!top.contains(m.mnuSystray->menuAction()));
    // Only the leading mnemonic marker of this entry's text is checked.
    QVERIFY(m.mnuHelpVelmoracom->text().startsWith(QLatin1Char('&')));

    QStringList actions;
    // Separators are recorded as "-", so that the expected list pins where each divider sits as
    // well as the order of the entries.
    for (QAction *a : m.mnuActions->actions())
        actions << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(actions, (names({"mnuActionsImport", "-", "mnuActionsMakeFloppy",
                              "mnuActionsReadFloppy", "-", "mnuActionsHide", "mnuActionsExit"})));
    QStringList popup;
    // A submenu entry is identified by its QMenu's object name rather than by its menu action's
    // name.
    for (QAction *a : m.mnuPopup->actions())
        popup << (a->isSeparator() ? QStringLiteral("-")
                  : a->menu()      ? a->menu()->objectName()
                                   : a->objectName());
    QCOMPARE(popup, (names({"mnuPopupExecute", "-", "mnuPopup_Cut", "mnuPopup_Copy",
                            "mnuPopup_Paste", "mnuPopup_Delete", "-", "mnuPopup_Options",
                            "mnuPopup_Style", "-", "mnuPopup_NetTools", "mnuPopup_Other",
                            "mnuPopup_WebTools", "-", "mnuPopup_Import"})));
    // The web tools submenu is checked only for its number of entries.
    QCOMPARE(m.mnuPopup_WebTools->actions().size(), 4);
}

void TestMainWindow::trayMenu()
{
    frmMain form;
    const frmMainMenus &m = form.menus();
    const QList<QAction *> entries = m.mnuSystray->actions();
    // The tray menu has 36 entries: 30 slot entries, a separator, the group submenu, another
    // separator, then Options, Restore and Exit.
    QCOMPARE(entries.size(), 30 + 6);
    for (int i = 0; i < 30; ++i) {
        QCOMPARE(entries[i], m.mnuSystrayPopup[std::size_t(i)]);
        // Slot entries are numbered from 1 and padded to two digits, so index 0 reads "01" and
        // index 29 reads "30".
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

void TestMainWindow::initTestCase()
{
    // QtTest calls initTestCase before the first test function, whatever its place in the slot
    // list. So every form in this file sees this application name.
    QApplication::setApplicationName(QStringLiteral("Velmora"));
}

void TestMainWindow::firstStartInAnEmptyFolder()
{
    ProgramFolderFixture fx;
    Loaded run(fx);
    QVERIFY(run.loaded);
    frmMain &form = run.form;
    // With no settings file present, start-up records the program folder in Tag. It also creates
    // VMRA.357 there.
    QCOMPARE(form.Tag(), fx.path());
    QVERIFY(QFile::exists(fx.file(QStringLiteral("VMRA.357"))));
    QCOMPARE(form.Combo1()->count(), 5);
    for (int g = 0; g < 5; ++g) {
        QCOMPARE(form.Combo1()->itemText(g), QStringLiteral("Group %1").arg(g + 1));
        QCOMPARE(form.menus().mnuSysTrayGroup[std::size_t(g)]->text(),
                 QStringLiteral("Group %1").arg(g + 1));
        // Only the first of the five tray group entries starts checked, matching the combo's index
        // 0.
        QCOMPARE(form.menus().mnuSysTrayGroup[std::size_t(g)]->isChecked(), g == 0);
    }
    QCOMPARE(form.Combo1()->currentIndex(), 0);
    QVERIFY(form.Combo1()->isVisibleTo(&form));
    for (int i = 0; i < frmMain::SlotCount; ++i) {
        QVERIFY(form.txtURL0(i)->text().isEmpty());
        // Every URL box gets the background that GroupList gives for this palette with true.
        QCOMPARE(form.txtURL0(i)->palette().color(QPalette::Base),
                 GroupList::background(form.palette(), true));
    }
    // A first start places the window at 20, 20 twips and counts one start.
    QCOMPARE(form.leftTwips(), 20);
    QCOMPARE(form.topTwips(), 20);
    QCOMPARE(form.startCount(), 1);
    QCOMPARE(form.installationId(), QString());
    QVERIFY(!form.AllowNewWindow());
    QCOMPARE(run.iconShown, 1);
    QVERIFY(form.hideToTray());
    QVERIFY(!form.AutoLoad()->isActive());
    QVERIFY(!(form.windowState() & Qt::WindowMinimized));
    QVERIFY(!form.menus().mnuPopup->menuAction()->isVisible());

    frmOptions *o = form.options();
    QVERIFY(!o->isVisible());
    const QStringList expected[] = {{QStringLiteral("Launch URL's on startup."),
                                     QStringLiteral("Start Minimized."),
                                     QStringLiteral("Start with Windows.")},
                                    {QStringLiteral("Close program after batch process.")},
                                    {QStringLiteral("Disable Mouse Tracking Effects."),
                                     QStringLiteral("Enable Popup Menu for No Mouse."),
                                     QStringLiteral("Enable Systray Support."),
                                     QStringLiteral("Hide to systray when minimized.")}};
    // Each of the three option lists must show exactly these captions in this order, with every
    // entry unchecked on a first start.
    for (int list = 0; list < 3; ++list) {
        QStringList texts;
        for (int i = 0; i < o->List1(list)->count(); ++i) {
            texts << o->List1(list)->item(i)->text();
            QVERIFY(!o->isChecked(list, i));
        }
        QCOMPARE(texts, expected[list]);
    }
    for (int g = 0; g < 5; ++g)
        QCOMPARE(o->Text1(g)->text(), QStringLiteral("Group %1").arg(g + 1));
    QVERIFY(!o->Check1()->isChecked());
    QCOMPARE(o->Slider1()->value(), 1);
    QCOMPARE(o->Text2()->text(), QStringLiteral("30"));
    QCOMPARE(o->Label3()->text(), QStringLiteral("Dialup 28.8k / 64k"));
    // A new group file took its delays from the options dialog's box.
    QCOMPARE(modFileAPI::ReadINIFile(QStringLiteral("D30"), QStringLiteral("_U5")),
             QStringLiteral("30"));
    // An empty log shows that a first start records no failure.
    QCOMPARE(fx.log(), QString());
}

void TestMainWindow::startUpAppliesTheSettings_data()
{
    QTest::addColumn<QString>("key");
    // The word "<absent>" is turned into std::nullopt, which removes the key from the settings
    // file.
    QTest::addColumn<QString>("value"); // "<absent>" removes the key
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("logged");
    const auto row = [](const char *tag, const char *key, const char *value, const char *probe,
                        const char *expected, bool logged = false) {
        QTest::newRow(tag) << QString(QLatin1String(key)) << QString(QLatin1String(value))
                           << QString(QLatin1String(probe)) << QString(QLatin1String(expected))
                           << logged;
    };
    row("Ot0 True", "Ot0", "True", "mouseTrackingOff", "1");
    row("Ot0 False", "Ot0", "False", "mouseTrackingOff", "0");
    row("Ot0 absent", "Ot0", "<absent>", "mouseTrackingOff", "1");
    // Only the exact text "False" turns this option off. The lower-case "false" behaves like a
    // missing key and leaves the option on.
    row("Ot0 other", "Ot0", "false", "mouseTrackingOff", "1");
    row("Ot1 True", "Ot1", "True", "popupInMenuBar", "1");
    row("Ot1 False", "Ot1", "False", "popupInMenuBar", "0");
    row("Ot1 absent", "Ot1", "<absent>", "popupInMenuBar", "0");
    row("Ot2 True", "Ot2", "True", "iconShown", "1");
    row("Ot2 False", "Ot2", "False", "iconShown", "0");
    row("Ot2 absent", "Ot2", "<absent>", "iconShown", "1");
    row("Ot3 False", "Ot3", "False", "hideToTray", "0");
    row("Ot3 absent", "Ot3", "<absent>", "hideToTray", "1");
    row("St0 True", "St0", "True", "autoLoad", "1000");
    // Any value other than the exact word "yes" starts the auto-load timer with a 1000 ms
    // interval, while "yes" leaves it off.
    row("St0 number", "St0", "-1", "autoLoad", "1000");
    row("St0 no truth value", "St0", "yes", "autoLoad", "off");
    row("St1 True", "St1", "True", "minimized", "1");
    row("St1 False", "St1", "False", "minimized", "0");
    row("St2 True", "St2", "True", "startWithSystem", "1");
    row("Sh0 True", "Sh0", "True", "closeAfterBatch", "1");
    row("Sh0 zero", "Sh0", "0", "closeAfterBatch", "0");
    row("GU 1", "GU", "1", "selectorHidden", "1");
    row("GU 0", "GU", "0", "selectorHidden", "0");
    row("Gi 3", "Gi", "3", "group", "3 3 3");
    row("Gi out of range", "Gi", "7", "group", "0 0 0", true);
    row("D 45", "D", "45", "delayBox", "45");
    // The delay box shows the number read from the value, so " 12.5 " yields "12". Text with no
    // number, such as "soon", leaves the default 30.
    row("D rounded", "D", " 12.5 ", "delayBox", "12");
    row("D no number", "D", "soon", "delayBox", "30");
    // The start count is read and then increased by one: 41 becomes 42. At 2147483647 it comes out
    // as 0 and a failure is logged.
    row("C", "C", "41", "startCount", "42");
    row("C at its limit", "C", "2147483647", "startCount", "0", true);
    row("U absent", "U", "<absent>", "identifier", "");
    row("U", "U", "ab12cd34", "identifier", "ab12cd34");
    // ML is in twips and comes out in pixels: 150 gives x = 10 and -300 gives x = -20, that is, 15
    // twips per pixel. Text with no number gives 0 and is logged.
    row("ML", "ML", "150", "position", "10 1");
    row("ML negative", "ML", "-300", "position", "-20 1");
    row("ML no number", "ML", "left", "position", "0 1", true);
    row("Sl1", "Sl1", "3", "slider", "3 30");
}

void TestMainWindow::startUpAppliesTheSettings()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, probe);
    QFETCH(QString, expected);
    QFETCH(bool, logged);
    ProgramFolderFixture fx;
    writeSettings(fx, key,
                  value == QLatin1String("<absent>") ? std::nullopt : std::optional(value));
    // A recorded failure leaves an error log, which the end of start-up offers to send.
    QList<SeenBox> seen;
    if (logged)
        answerBoxes({QStringLiteral("Cancel")}, seen);
    Loaded run(fx);
    // A logged failure must produce exactly one prompt, answered Cancel above. Without a failure
    // there must be none.
    QCOMPARE(seen.size(), logged ? 1 : 0);
    QVERIFY(run.loaded);
    frmMain &f = run.form;
    frmOptions *o = f.options();
    // Renders a truth value as "1" or "0", so that every probe is compared as text against the
    // expected column.
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QString actual;
    if (probe == QLatin1String("mouseTrackingOff"))
        actual = flag(o->isChecked(frmOptions::OtherSettings, frmOptions::DisableMouseTracking));
    else if (probe == QLatin1String("popupInMenuBar"))
        actual = flag(f.menus().mnuPopup->menuAction()->isVisible());
    else if (probe == QLatin1String("iconShown"))
        actual = QString::number(run.iconShown);
    else if (probe == QLatin1String("hideToTray"))
        actual = flag(f.hideToTray());
    else if (probe == QLatin1String("autoLoad"))
        actual = f.AutoLoad()->isActive() ? QString::number(f.AutoLoad()->interval())
                                          : QStringLiteral("off");
    else if (probe == QLatin1String("minimized"))
        actual = flag(f.windowState() & Qt::WindowMinimized);
    else if (probe == QLatin1String("startWithSystem"))
        actual = flag(o->isChecked(frmOptions::StartupOptions, frmOptions::StartWithSystem));
    else if (probe == QLatin1String("closeAfterBatch"))
        actual = flag(o->isChecked(frmOptions::ExitOptions, frmOptions::CloseAfterBatch));
    else if (probe == QLatin1String("selectorHidden"))
        actual = flag(!f.Combo1()->isVisibleTo(&f) && o->Check1()->isChecked());
    else if (probe == QLatin1String("group")) {
        // Keeps the last checked tray group, or -1 if none is checked. The expected "3 3 3"
        // requires the current group, the combo index and the checked entry to agree.
        int checked = -1;
        for (int g = 0; g < 5; ++g)
            if (f.menus().mnuSysTrayGroup[std::size_t(g)]->isChecked())
                checked = g;
        actual = QStringLiteral("%1 %2 %3")
                     .arg(f.currentGroup())
                     .arg(f.Combo1()->currentIndex())
                     .arg(checked);
    } else if (probe == QLatin1String("delayBox"))
        actual = o->Text2()->text();
    else if (probe == QLatin1String("startCount"))
        actual = QString::number(f.startCount());
    else if (probe == QLatin1String("identifier"))
        actual = f.installationId();
    else if (probe == QLatin1String("position"))
        actual = QStringLiteral("%1 %2").arg(f.pos().x()).arg(f.pos().y());
    else if (probe == QLatin1String("slider"))
        actual = QStringLiteral("%1 %2").arg(o->Slider1()->value()).arg(o->Text2()->text());
    QCOMPARE(actual, expected);
    // The log must name Form_Load exactly in the rows marked as logged.
    QCOMPARE(fx.log().contains(QLatin1String("Sub / Function: Form_Load")), logged);
}

// On the first box, Yes sends a report and Cancel keeps the log. No opens the second box, where
// Yes deletes the log, No moves it to the desktop, and Cancel returns to the first box. So {"No",
// "Cancel", "Cancel"} sees the first box twice and keeps the log.
void TestMainWindow::errorLogPrompt_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("firstBoxes");
    QTest::addColumn<int>("sent");
    QTest::addColumn<bool>("logStays");
    QTest::addColumn<bool>("movedToDesktop");
    const auto answers = [](std::initializer_list<const char *> list) {
        QStringList result;
        for (const char *a : list)
            result << QLatin1String(a);
        return result;
    };
    QTest::newRow("Yes sends") << answers({"Yes"}) << 1 << 1 << true << false;
    QTest::newRow("Cancel keeps it") << answers({"Cancel"}) << 1 << 0 << true << false;
    QTest::newRow("No, Yes deletes") << answers({"No", "Yes"}) << 1 << 0 << false << false;
    QTest::newRow("No, No moves") << answers({"No", "No"}) << 1 << 0 << false << true;
    QTest::newRow("No, Cancel goes back")
        << answers({"No", "Cancel", "Cancel"}) << 2 << 0 << true << false;
    QTest::newRow("No, Cancel, No, No")
        << answers({"No", "Cancel", "No", "No"}) << 2 << 0 << false << true;
}

void TestMainWindow::errorLogPrompt()
{
    QFETCH(QStringList, answers);
    QFETCH(int, firstBoxes);
    QFETCH(int, sent);
    QFETCH(bool, logStays);
    QFETCH(bool, movedToDesktop);
    ProgramFolderFixture fx;
    // This exact byte string is written as the error log. The desktop copy is later compared
    // against it byte for byte.
    const QByteArray record = "Error Number 53 'File not found'\r\n     Module: frmMain\r\n"
                              "     Sub / Function: LoadURLs\r\n     Line: 240\r\n\r\n";
    fx.write(QStringLiteral("VMRA_ERROR.log"), record);
    // The desktop folder is created if needed and already holds an older log. A move must replace
    // that file, while every other answer must leave it unchanged.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QDir().mkpath(desktop);
    const QString onDesktop = QDir(desktop).filePath(QStringLiteral("VMRA_ERROR.log"));
    QFile old(onDesktop);
    QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write("an older log\r\n");
    old.close();

    QList<SeenBox> seen;
    answerBoxes(answers, seen);
    Loaded run(fx);
    QVERIFY(run.loaded);

    // Every answer must have met a box. A prompt that never appeared would leave answers unused.
    QCOMPARE(seen.size(), answers.size());
    int first = 0;
    for (const SeenBox &box : seen) {
        QCOMPARE(box.title, QStringLiteral("Velmora"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The two kinds of box share title, icon and buttons, and differ only in text and default
        // button: Cancel on the first, Yes on the second.
        if (box.text == FirstBoxText) {
            ++first;
            QCOMPARE(box.defaultButton, QMessageBox::Cancel);
        } else {
            QCOMPARE(box.text, SecondBoxText);
            QCOMPARE(box.defaultButton, QMessageBox::Yes);
        }
    }
    QCOMPARE(first, firstBoxes);
    QCOMPARE(run.reportsSent, sent);
    QCOMPARE(QFile::exists(fx.file(QStringLiteral("VMRA_ERROR.log"))), logStays);
    QFile desktopLog(onDesktop);
    QVERIFY(desktopLog.open(QIODevice::ReadOnly));
    // After a move, the desktop file holds the record. Otherwise it still holds the older log.
    QCOMPARE(desktopLog.readAll(), movedToDesktop ? record : QByteArray("an older log\r\n"));
}

void TestMainWindow::noErrorLogNoPrompt()
{
    ProgramFolderFixture fx;
    QList<SeenBox> seen;
    // A handler is armed but must never fire, since without an error log no prompt should appear.
    answerBoxes({QStringLiteral("Cancel")}, seen);
    Loaded run(fx);
    QVERIFY(run.loaded);
    QCOMPARE(seen.size(), 0);
}

// QTEST_MAIN supplies main and runs the slots. The .moc include is needed because a Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
