#pragma once

#include <QString>

#include <array>

class QAction;
class QMainWindow;
class QMenu;

// The main window's menus: the menu bar (Actions, Tools, Help, Popup), the URL popup menu
// and the notification-area menu. Each entry's objectName is its member name; separators
// are actions too, so they can be hidden by name. Commands are connected by their owners.
struct frmMainMenus
{
    static constexpr int SlotCount = 30;
    static constexpr int GroupCount = 5;

    // &Actions
    QMenu *mnuActions = nullptr;
    QAction *mnuActionsImport = nullptr;
    QAction *mnuActions_0 = nullptr;
    QAction *mnuActionsMakeFloppy = nullptr;
    QAction *mnuActionsReadFloppy = nullptr;
    QAction *mnuActions_1 = nullptr;
    QAction *mnuActionsHide = nullptr;
    QAction *mnuActionsExit = nullptr;

    // &Tools
    QMenu *mnuTools = nullptr;
    QAction *mnuToolsCheckforUpdate = nullptr;
    QAction *mnuToolsOptions = nullptr;

    // &Help
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpAbout = nullptr;
    QAction *mnuHelpContents = nullptr;
    QAction *mnuHelpVelmoracom = nullptr;
    QMenu *mnuHelpLang = nullptr; // hidden
    QAction *mnuHelpLang_English = nullptr;
    QAction *mnuHelpLang_Next = nullptr;

    // &Popup: the URL popup menu; in the menu bar only with "Enable Popup Menu for No Mouse."
    QMenu *mnuPopup = nullptr;
    QAction *mnuPopupExecute = nullptr;
    QAction *mnuPopup_1 = nullptr;
    QAction *mnuPopup_Cut = nullptr;
    QAction *mnuPopup_Copy = nullptr;
    QAction *mnuPopup_Paste = nullptr;
    QAction *mnuPopup_Delete = nullptr;
    QAction *mnuPopup_2 = nullptr;
    QMenu *mnuPopup_Options = nullptr;
    QAction *mnuPopup_Options_Enabled = nullptr;
    QAction *mnuPopup_Options_CustomDelay = nullptr;
    QMenu *mnuPopup_Style = nullptr;
    QAction *mnuPopup_Style_Maximized = nullptr;
    QAction *mnuPopup_Style_Minimized = nullptr;
    QAction *mnuPopup_Style_CustomPopup = nullptr;
    QAction *mnuPopup_Style_NormalFocus = nullptr;
    QAction *mnuPopup_Style_Hidden = nullptr;
    QAction *mnuPopup_3 = nullptr;
    QMenu *mnuPopup_NetTools = nullptr;
    QAction *mnuPopup_NetTools_DNSLookup = nullptr;
    QAction *mnuPopup_NetTools_Ping = nullptr;
    QAction *mnuPopup_NetTools_Trace = nullptr;
    QAction *mnuPopup_NetTools_WhoIS = nullptr;
    QMenu *mnuPopup_Other = nullptr;
    QAction *mnuPopup_AddFavorites = nullptr;
    QAction *mnuPopup_Properties = nullptr;
    QAction *mnuPopup_Print = nullptr;
    QAction *mnuPopup_SaveAS = nullptr;
    QAction *mnuPopup_ViewSource = nullptr;
    QMenu *mnuPopup_WebTools = nullptr;
    QAction *mnuPopup_GoogleSimilar = nullptr;
    QAction *mnuPopup_LinkedBy = nullptr;
    QAction *mnuPopup_Uptime = nullptr;
    QAction *mnuPopup_ViewArchive = nullptr;
    QAction *mnuPopup_4 = nullptr;
    QMenu *mnuPopup_Import = nullptr;
    QAction *mnuPopup_Import_FromIE = nullptr;

    // SystrayPopup: the notification-area icon's menu, never in the menu bar.
    QMenu *mnuSystray = nullptr;
    std::array<QAction *, SlotCount> mnuSystrayPopup{};
    QAction *mnuSystrayLine = nullptr;
    QMenu *mnuSysTrayGroupSelect = nullptr;
    std::array<QAction *, GroupCount> mnuSysTrayGroup{};
    QAction *mnuSystrayLine1 = nullptr;
    QAction *mnuSystrayOptions = nullptr;
    QAction *mnuSystrayShow = nullptr;
    QAction *mnuSystrayExit = nullptr;

    // Builds every menu on window (menu bar entries in order; the popup and tray menus
    // owned by window). The Popup menu starts hidden in the menu bar.
    static frmMainMenus build(QMainWindow *window);

    // The caption of the maker's site entry: the site's domain with an access key.
    static QString siteCaption();
};
