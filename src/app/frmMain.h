#pragma once

#include "app/frmMainMenus.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class BatchLaunch;
class EmbeddedBrowser;
class GroupList;
class UpdateCheckCommand;
class OptionsBehaviour;
class SystemTrayCommands;
class modSystray;
class UrlOpener;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SingleInstance;
class SlotCommands;
class UrlBoxBehaviour;
class clsErrorHandler;
class frmOptions;

// The main window: the thirty URL boxes of the current group, the bar below them, the menus,
// and the state the program keeps for its whole run. Behaviours live in their own classes
// that act on this window (GroupList, the start-up and shut-down steps, and those of the
// other subsystems); this class owns the controls and the state and wires them.
class frmMain final : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 30;
    static constexpr int GroupCount = 5;

    // Client area in twips.
    static constexpr long FormWidth = 9495;
    static constexpr long FormHeight = 3255;

    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // --- Controls -------------------------------------------------------------------------
    // txtURL0(i): the URL box of slot index i (0..29).
    QLineEdit *txtURL0(int index) const;
    const std::array<QLineEdit *, SlotCount> &txtURL0() const { return m_txtURL0; }
    QPushButton *Command1() const { return m_command1; } // "Start"
    QPushButton *Command2() const { return m_command2; } // "EXIT"
    QComboBox *Combo1() const { return m_combo1; }       // group selector
    QLabel *Label1() const { return m_label1; }          // Label1(0): the URL label
    QLabel *Label2() const { return m_label2; }          // window-style label
    QLabel *Label3() const { return m_label3; }          // delay label
    QGroupBox *urlFrame() const { return m_urlFrame; }   // upper area (where WebBrowser1 lies)
    QGroupBox *barFrame() const { return m_barFrame; }   // bottom bar
    QTimer *AutoLoad() const { return m_autoLoad; }      // starts the batch launch after start-up
    EmbeddedBrowser *WebBrowser1() const { return m_webBrowser1; } // over the URL boxes, hidden
    const frmMainMenus &menus() const { return m_menus; }

    // The options dialog, loaded (hidden, its Form_Load run) on first use and kept until the
    // program ends.
    frmOptions *options();
    bool optionsLoaded() const { return m_options != nullptr; }
    // Tools > Options: the options dialog shown in place of the main window.
    void mnuToolsOptions_Click();

    // The notification-area icon and the window's commands around it.
    modSystray &systray() { return *m_systray; }
    SystemTrayCommands &trayCommands() { return *m_trayCommands; }

    // --- State kept for the whole run -----------------------------------------------------
    // The program folder (the form's Tag); setting it also sets ProgramFolder::path().
    QString Tag() const { return m_tag; }
    void setTag(const QString &folder);
    // The program folder with a trailing separator.
    QString programFolderWithSeparator() const;

    int currentGroup() const { return m_currentGroup; }
    void setCurrentGroup(int group) { m_currentGroup = group; }
    // "_U1".."_U5" of the current group.
    QString groupSuffix() const;

    int currentUrlSlot() const { return m_currentUrlSlot; }
    void setCurrentUrlSlot(int slot) { m_currentUrlSlot = slot; }
    int dialogSlot() const { return m_dialogSlot; }
    void setDialogSlot(int slot) { m_dialogSlot = slot; }
    int lastTrackedSlot() const { return m_lastTrackedSlot; }
    void setLastTrackedSlot(int slot) { m_lastTrackedSlot = slot; }

    bool AllowNewWindow() const { return m_allowNewWindow; }
    void setAllowNewWindow(bool allow) { m_allowNewWindow = allow; }

    qint32 startCount() const { return m_startCount; }
    void setStartCount(qint32 count) { m_startCount = count; }
    QString installationId() const { return m_installationId; }
    void setInstallationId(const QString &id) { m_installationId = id; }

    bool hideToTray() const { return m_hideToTray; }
    void setHideToTray(bool hide) { m_hideToTray = hide; }

    // Where start-up placed the window, in twips, and the pixel position that gave; shut-down
    // writes the twips back unchanged while the window still stands there.
    void setStartPosition(long leftTwips, long topTwips);
    // True once the window stands where start-up placed it, its frame known (or known to be
    // none); a window manager that places the client where the frame was asked for is
    // corrected once, right after the window is first shown.
    bool placementSettled() const { return m_placementSettled; }
    // The top-left corner of the window's frame, in pixels.
    QPoint framePosition() const;
    long leftTwips() const;
    long topTwips() const;

    // --- Group list -----------------------------------------------------------------------
    void LoadURLs();
    void SaveURLs();         // all thirty slots
    void SaveURLs(int slot); // one slot index
    void Combo1_Click();
    void LockMenus(bool locked);
    void ShowURLLabel(int slot);
    GroupList &groupList() { return *m_groupList; }

    // --- Launching ------------------------------------------------------------------------
    // Opens one address in a window style; address may gain an "http://" prefix. slot is the
    // slot whose custom popup applies, by default the current URL slot.
    void OpenURL(QString &address, int style, std::optional<int> slot = std::nullopt);
    // "Start": one batch launch of the current group.
    void Command1_Click();
    BatchLaunch &batchLaunch() { return *m_batchLaunch; }

    // --- URL boxes and their popup menu ---------------------------------------------------
    // Enables or disables together the popup menu's eight commands that need an address.
    void EnableSlotCommands(bool enabled);
    // The window style code of the checked Window Style entry (0 when none is checked).
    int CheckedWindowStyle() const;
    UrlBoxBehaviour &urlBoxes() { return *m_urlBoxes; }
    SlotCommands &slotCommands() { return *m_slotCommands; }

    // --- Diagnostics ----------------------------------------------------------------------
    // "Check for Update" and its tUpdateTimer.
    UpdateCheckCommand &updateCheck() { return *m_updateCheck; }

    // --- Start-up and shut-down -----------------------------------------------------------
    // Runs the start-up; false when the program must end at once (another copy runs).
    bool Form_Load();
    // Runs the shut-down and ends the process; runs once, later calls do nothing.
    void Form_Unload();
    bool hasUnloaded() const { return m_unloaded; }
    // Keeps the single-instance lock for the run (nullptr releases it).
    void keepInstanceLock(std::unique_ptr<SingleInstance> lock);
    // Makes the program-wide error log object for folder and installs it for the run.
    void installErrorLog(const QString &folder);

    // --- Hooks wired by other subsystems --------------------------------------------------
    struct Hooks
    {
        // Sends the error log to the maker (error report upload).
        std::function<void()> SendWebError;
        // Adds / removes the notification-area icon; IconShown tells whether it is shown.
        std::function<void()> ShowIcon;
        std::function<void()> RemoveIcon;
        // Ends the process after shut-down; by default the event loop ends, or the process
        // exits at once when shut-down ran inside a nested loop or before the main loop.
        std::function<void(int code)> endProcess;
    };
    Hooks &hooks() { return m_hooks; }

    // Set by the program once its main event loop runs.
    void setMainLoopRunning(bool running) { m_mainLoopRunning = running; }
    bool mainLoopRunning() const { return m_mainLoopRunning; }

signals:
    // The window's Resize event: a change of size or window state (minimized, restored).
    void formResized();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void wire();
    void watchPlacement();

    frmMainMenus m_menus;
    std::array<QLineEdit *, SlotCount> m_txtURL0{};
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QComboBox *m_combo1 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QGroupBox *m_urlFrame = nullptr;
    QGroupBox *m_barFrame = nullptr;
    QTimer *m_autoLoad = nullptr;
    EmbeddedBrowser *m_webBrowser1 = nullptr;
    frmOptions *m_options = nullptr;
    OptionsBehaviour *m_optionsBehaviour = nullptr; // child of m_options
    modSystray *m_systray = nullptr;                // child of this window
    SystemTrayCommands *m_trayCommands = nullptr;   // child of this window
    std::unique_ptr<GroupList> m_groupList;
    std::unique_ptr<UrlOpener> m_urlOpener;
    std::unique_ptr<BatchLaunch> m_batchLaunch;
    // Gone before the controls: the boxes' events still flow while the window closes.
    std::unique_ptr<SlotCommands> m_slotCommands;
    std::unique_ptr<UrlBoxBehaviour> m_urlBoxes;
    std::unique_ptr<UpdateCheckCommand> m_updateCheck;
    std::unique_ptr<SingleInstance> m_instanceLock;
    std::unique_ptr<clsErrorHandler> m_errorHandler;

    QString m_tag;
    int m_currentGroup = 0;
    int m_currentUrlSlot = 0;
    int m_dialogSlot = 0;
    int m_lastTrackedSlot = 0;
    bool m_allowNewWindow = false;
    qint32 m_startCount = 0;
    QString m_installationId;
    bool m_hideToTray = true;

    bool m_positionPlaced = false;
    long m_placedLeftTwips = 0;
    long m_placedTopTwips = 0;
    QPoint m_placedPixels;
    bool m_placementSettled = false;
    QTimer *m_placementWatch = nullptr;
    int m_placementTicks = 0;
    bool m_placementCorrected = false;

    bool m_unloaded = false;
    bool m_mainLoopRunning = false;
    Hooks m_hooks;
};
