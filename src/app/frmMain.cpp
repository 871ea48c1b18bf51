/*
 * Builds the main window's controls at fixed twips positions, wires their signals to the behaviour
 * objects that own the program's logic, and forwards most public calls to those objects. The
 * constructor fills the hooks, builds the menus, then the controls, then the connections; wire()
 * depends on both menus and controls existing. The options dialog is created lazily on first
 * request. After the first show, a timer-driven check confirms that the frame stands at the
 * position start-up asked for, correcting it once. Every exit path (EXIT button, menu, tray menu,
 * closing the window) reaches a single guarded Form_Unload.
 */
#include "app/frmMain.h"

#include "app/FitLabel.h"
#include "app/FormFont.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "app/Twips.h"
#include "archive/frmMainArchiveMenu.h"
#include "diagnostics/clsErrorHandler.h"
#include "diagnostics/ErrorReportMessages.h"
#include "diagnostics/frmAbout.h"
#include "diagnostics/SendWebError.h"
#include "diagnostics/UpdateCheckCommand.h"
#include "launch/BatchLaunch.h"
#include "launch/GroupList.h"
#include "launch/OpenURL.h"
#include "mainwindow/SlotCommands.h"
#include "mainwindow/UrlBoxBehaviour.h"
#include "mainwindow/SystemTray.h"
#include "mainwindow/SystemTrayCommands.h"
#include "nettools/NetTools.h"
#include "options/frmOptions.h"
#include "options/OptionsBehaviour.h"
#include "platform/EmbeddedBrowser.h"
#include "platform/SingleInstance.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsKeys.h"
#include "webtools/WebTools.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {

// Positions of the thirty boxes: three columns of ten.
constexpr long ColumnLeft[] = {120, 3240, 6360};
constexpr long FirstRowTop = 240;
constexpr long RowStep = 240;
constexpr long BoxWidth = 3015;
constexpr long BoxHeight = 285;

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent), m_groupList(std::make_unique<GroupList>(*this)),
      m_urlOpener(std::make_unique<UrlOpener>(*this)),
      m_batchLaunch(std::make_unique<BatchLaunch>(*this)),
      m_updateCheck(std::make_unique<UpdateCheckCommand>(*this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velmora"));
    // Fixed single border, no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(formFont(8.25, false));

    // Default end-of-process; other code may replace this hook through hooks().
    m_hooks.endProcess = [this](int code) { Shutdown::endProcess(*this, code); };
    // Dereferences m_webBrowser1 only when called, so the hook must not run before buildControls
    // has created the browser.
    m_hooks.SendWebError = [this] {
        modNetAPI::SendWebError(*m_webBrowser1, [this](const ErrorReport::Outcome &outcome) {
            ErrorReportMessages::show(this, outcome);
        });
    };
    // Menus must exist before wire(), which connects to their actions.
    m_menus = frmMainMenus::build(this);
    buildControls();
    wire();
    // With the central widget at a fixed size, this makes the window take exactly that size and
    // stay there.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

frmMain::~frmMain()
{
    // Uninstalls only when our handler is still the installed one, so a log installed later by
    // other code is left in place.
    if (m_errorHandler && ErrorLog::current() == m_errorHandler.get())
        ErrorLog::install(nullptr);
}

void frmMain::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainClient"));
    // 9495 x 3255 twips is exactly 633 x 217 pixels at 15 twips per pixel.
    central->setFixedSize(Twips::size(FormWidth, FormHeight));
    setCentralWidget(central);

    m_urlFrame =
        new QGroupBox(QStringLiteral("Enter web addresses into the boxes below."), central);
    m_urlFrame->setObjectName(QStringLiteral("Frame1"));
    Twips::place(m_urlFrame, 0, 0, 9495, 2775);

    const QFont boxFont = formFont(8.25, true);
    for (int i = 0; i < SlotCount; ++i) {
        auto *box = new QLineEdit(m_urlFrame);
        box->setObjectName(QStringLiteral("txtURL0_%1").arg(i));
        box->setFont(boxFont);
        box->setAcceptDrops(true);
        // Slot i goes to column i / 10 and row i % 10. For example, i = 13 gives left 3240 and top
        // 240 + 3 * 240 = 960 twips, which is 216, 64 pixels.
        Twips::place(box, ColumnLeft[i / 10], FirstRowTop + RowStep * (i % 10), BoxWidth,
                     BoxHeight);
        m_txtURL0[std::size_t(i)] = box;
    }

    // Right-aligned at the frame's top right corner, so "URL 07" grows to the left.
    m_label1 = new QLabel(QStringLiteral("URL"), m_urlFrame);
    m_label1->setObjectName(QStringLiteral("Label1_0"));
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Spans 8115 to 9375 twips, ending 120 twips inside the frame's right edge.
    Twips::place(m_label1, 8115, 0, 1260, 225);

    auto *bar = new QGroupBox(central);
    bar->setObjectName(QStringLiteral("Frame2"));
    m_barFrame = bar;
    Twips::place(bar, 0, 2760, 9495, 505);

    const QFont bold = formFont(8.25, true);
    const QFont bigBold = formFont(12, true);

    m_command1 = new QPushButton(QStringLiteral("Start"), bar);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setFont(bold);
    Twips::place(m_command1, 15, 90, 735, 360);

    m_combo1 = new QComboBox(bar);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(false);
    Twips::place(m_combo1, 765, 90, 2175, 360);

    m_label2 = new FitLabel(bar);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setFont(bigBold);
    m_label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Twips::place(m_label2, 3000, 90, 4050, 360);

    // Right-aligned, ending just before the EXIT button.
    m_label3 = new FitLabel(bar);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setFont(bigBold);
    m_label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Spans 7050 to 8700 twips; EXIT starts at 8745.
    Twips::place(m_label3, 7050, 90, 1650, 360);

    m_command2 = new QPushButton(QStringLiteral("EXIT"), bar);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setFont(bold);
    Twips::place(m_command2, 8745, 90, 735, 360);

    // Tab order: the boxes in index order, then Start, EXIT and the group selector.
    QWidget *previous = m_txtURL0[0];
    // Chains box 0 through box 29 in index order, starting from box 0.
    for (int i = 1; i < SlotCount; ++i) {
        setTabOrder(previous, m_txtURL0[std::size_t(i)]);
        previous = m_txtURL0[std::size_t(i)];
    }
    setTabOrder(previous, m_command1);
    setTabOrder(m_command1, m_command2);
    setTabOrder(m_command2, m_combo1);

    // The embedded browser lies hidden over the frame of the boxes; its engine starts on
    // first use.
    m_webBrowser1 = new EmbeddedBrowser(central);
    Twips::place(m_webBrowser1, 0, 0, 9495, 2775);

    m_autoLoad = new QTimer(this);
    m_autoLoad->setObjectName(QStringLiteral("AutoLoad"));
    // Only configured here; the timer is started by start-up when launch-on-startup is checked.
    m_autoLoad->setInterval(1000);
}

void frmMain::wire()
{
    // textChanged also fires on programmatic setText, so loading a group into the boxes reaches
    // SaveURLs(i) for every box it changes.
    for (int i = 0; i < SlotCount; ++i)
        connect(m_txtURL0[std::size_t(i)], &QLineEdit::textChanged, this,
                [this, i] { SaveURLs(i); });

    // A change of the selection, by the user or by code, is the selector's Click; choosing
    // the entry already shown clicks it again (it may differ from the current group when it
    // was selected while the window was hidden).
    connect(m_combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(m_combo1, &QComboBox::activated, this, [this](int index) {
        if (index != m_currentGroup)
            Combo1_Click();
    });

    connect(m_command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(m_autoLoad, &QTimer::timeout, this, [this] { m_batchLaunch->AutoLoad_Timer(); });
    connect(m_webBrowser1, &EmbeddedBrowser::NewWindow2, this,
            [this](const QUrl &url, bool &Cancel) {
                m_urlOpener->WebBrowser1_NewWindow2(url, Cancel);
            });
    // These subsystems make their own connections on this window.
    WebTools::connect(*this);
    NetTools::connect(*this);

    connect(m_menus.mnuToolsCheckforUpdate, &QAction::triggered, this,
            [this] { m_updateCheck->mnuToolsCheckforUpdate_Click(); });
    connect(m_menus.mnuHelpAbout, &QAction::triggered, this,
            [this] { frmAbout::mnuHelpAbout_Click(this); });

    // The tray hooks are filled only here, after construction starts; until then the start-up step
    // that checks ShowIcon finds it empty.
    m_systray = new modSystray(m_menus.mnuSystray, this);
    m_trayCommands = new SystemTrayCommands(*this, *m_systray);
    m_hooks.ShowIcon = [this] { m_systray->ShowIcon(*this); };
    m_hooks.RemoveIcon = [this] { m_systray->RemoveIcon(); };
    connect(m_menus.mnuToolsOptions, &QAction::triggered, this,
            [this] { mnuToolsOptions_Click(); });

    // Slot commands must exist first, since the URL-box behaviour is built on a reference to them.
    m_slotCommands = std::make_unique<SlotCommands>(*this);
    m_urlBoxes = std::make_unique<UrlBoxBehaviour>(*this, *m_slotCommands);

    // Three of the exit commands go through Form_Unload, whose guard makes repeat triggers
    // harmless.
    connect(m_command2, &QPushButton::clicked, this, [this] { Form_Unload(); });
    connect(m_menus.mnuActionsExit, &QAction::triggered, this, [this] { Form_Unload(); });
    connect(m_menus.mnuSystrayExit, &QAction::triggered, this, [this] { Form_Unload(); });

    // Import of version-2 settings and the two floppy commands.
    new frmMainArchiveMenu(*this);
}

QLineEdit *frmMain::txtURL0(int index) const
{
    // at() throws std::out_of_range for an index outside 0..29 instead of reading past the array.
    return m_txtURL0.at(std::size_t(index));
}

frmOptions *frmMain::options()
{
    // The first call creates the dialog, attaches its behaviour object, then runs the dialog's
    // Form_Load. Later calls return the same dialog.
    if (!m_options) {
        m_options = new frmOptions(this);
        m_optionsBehaviour = new OptionsBehaviour(*this, *m_options);
        m_options->Form_Load();
    }
    return m_options;
}

void frmMain::mnuToolsOptions_Click()
{
    // Called for its side effect: it guarantees m_optionsBehaviour exists before it is used.
    options();
    m_optionsBehaviour->mnuToolsOptions_Click();
}

void frmMain::setTag(const QString &folder)
{
    m_tag = folder;
    // Keeps the program-wide folder in step with the Tag.
    ProgramFolder::set(folder);
}

QString frmMain::programFolderWithSeparator() const
{
    // Joining an empty name yields the folder followed by a separator.
    return ProgramFolder::join(m_tag, QString());
}

QString frmMain::groupSuffix() const
{
    return SettingsKeys::groupSuffix(m_currentGroup);
}

void frmMain::setStartPosition(long leftTwips, long topTwips)
{
    m_placedLeftTwips = leftTwips;
    m_placedTopTwips = topTwips;
    // The pixel point is kept alongside the twips because rounding loses detail. For example, 1000
    // twips becomes (1000 + 7) / 15 = 67 pixels, which reads back as 1005 twips.
    m_placedPixels = QPoint(Twips::toPixels(leftTwips), Twips::toPixels(topTwips));
    m_positionPlaced = true;
    move(m_placedPixels);
}

QPoint frmMain::framePosition() const
{
    // The platform window knows the frame as soon as the window manager tells it; the
    // widget's own idea of its frame may lag behind.
    if (const QWindow *window = windowHandle())
        return window->framePosition();
    return pos();
}

long frmMain::leftTwips() const
{
    const QPoint frame = framePosition();
    // While the frame still stands at the placed pixel, the stored twips are returned unchanged,
    // so an unmoved window saves exactly what was read.
    if (m_positionPlaced && frame.x() == m_placedPixels.x())
        return m_placedLeftTwips;
    return Twips::fromPixels(frame.x());
}

long frmMain::topTwips() const
{
    // Same rule as leftTwips, on the y axis.
    const QPoint frame = framePosition();
    if (m_positionPlaced && frame.y() == m_placedPixels.y())
        return m_placedTopTwips;
    return Twips::fromPixels(frame.y());
}

void frmMain::LoadURLs()
{
    m_groupList->LoadURLs();
}

void frmMain::SaveURLs()
{
    m_groupList->SaveURLs();
}

void frmMain::SaveURLs(int slot)
{
    m_groupList->SaveURLs(slot);
}

void frmMain::Combo1_Click()
{
    m_groupList->Combo1_Click();
}

void frmMain::OpenURL(QString &address, int style, std::optional<int> slot)
{
    m_urlOpener->OpenURL(address, style, slot);
}

void frmMain::Command1_Click()
{
    m_batchLaunch->Command1_Click();
}

void frmMain::LockMenus(bool locked)
{
    m_groupList->LockMenus(locked);
}

void frmMain::ShowURLLabel(int slot)
{
    m_groupList->ShowURLLabel(slot);
}

void frmMain::EnableSlotCommands(bool enabled)
{
    m_slotCommands->EnableSlotCommands(enabled);
}

int frmMain::CheckedWindowStyle() const
{
    return m_slotCommands->CheckedWindowStyle();
}

bool frmMain::Form_Load()
{
    return Startup::Form_Load(*this);
}

void frmMain::Form_Unload()
{
    // Set before shutting down, so a close event raised during shut-down re-enters here and
    // returns at once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    Shutdown::Form_Unload(*this);
}

void frmMain::keepInstanceLock(std::unique_ptr<SingleInstance> lock)
{
    m_instanceLock = std::move(lock);
}

void frmMain::installErrorLog(const QString &folder)
{
    m_errorHandler = std::make_unique<clsErrorHandler>(folder);
    ErrorLog::install(m_errorHandler.get());
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Closing the window is the program's shut-down; it ends the process.
    event->accept();
    Form_Unload();
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Emitted on window-state changes too, so minimizing or restoring raises formResized even when
    // the size is unchanged.
    if (event->type() == QEvent::WindowStateChange)
        emit formResized();
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Starts the watch only when start-up set a position and the watch has not yet settled or
    // started. Once settled, the first test fails, so the timer is never created again.
    if (m_positionPlaced && !m_placementSettled && !m_placementWatch) {
        // The frame's size is known only once the window manager has framed the window.
        m_placementWatch = new QTimer(this);
        m_placementWatch->setInterval(20);
        connect(m_placementWatch, &QTimer::timeout, this, &frmMain::watchPlacement);
        m_placementWatch->start();
    }
}

void frmMain::watchPlacement()
{
    // 250 ticks of 20 ms each is 5 seconds.
    constexpr int GiveUpTicks = 250; // 5 s: no frame comes (offscreen, no manager)
    QWindow *window = windowHandle();
    // Null margins mean the window manager has not framed the window yet, or never will.
    const bool framed = window && !window->frameMargins().isNull();
    // Every tick counts toward the limit, including ticks where the window is framed but still
    // misplaced after its one correction.
    bool done = ++m_placementTicks >= GiveUpTicks;
    if (framed) {
        if (framePosition() == m_placedPixels) {
            done = true;
        } else if (!m_placementCorrected) {
            // Some managers put the client where the frame was asked for: place the client
            // itself, once, now that the frame's size is known.
            const QMargins margins = window->frameMargins();
            // Offsets the client by the frame margins so that the frame's top-left lands on the
            // placed pixel.
            window->setPosition(m_placedPixels + QPoint(margins.left(), margins.top()));
            m_placementCorrected = true;
        }
    }
    if (!done)
        return;
    m_placementWatch->stop();
    // deleteLater is used because this runs inside the timer's own timeout signal.
    m_placementWatch->deleteLater();
    m_placementSettled = true;
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    emit formResized();
}
