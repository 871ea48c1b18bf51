/*
 * Builds the main window's menus once and hands back a struct of pointers to every menu and
 * action, so owners can connect and toggle them by member. Small helpers in the anonymous
 * namespace create a menu owned by a widget, attach a submenu, or add a captioned action with an
 * optional shortcut, a named separator or a checkable action, each setting the objectName passed
 * in. build fills the menu bar in the order Actions, Tools, Help, Popup. It then hides the Popup
 * menu and the Language submenu, and makes the tray menu without placing it in the bar.
 * siteCaption supplies the one caption not fixed in the code.
 */
#include "app/frmMainMenus.h"

#include "settings/MakerSite.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Created with parent as its Qt parent, so that widget deletes it; the menu is not placed in any
// bar or menu here, and callers add it where it belongs.
QMenu *menu(QWidget *parent, const char *name, const QString &caption)
{
    auto *m = new QMenu(caption, parent);
    m->setObjectName(QLatin1String(name));
    return m;
}

// Unlike menu, this also appends the new menu's action to parent, so submenus appear in the order
// of the calls.
QMenu *submenu(QMenu *parent, const char *name, const QString &caption)
{
    QMenu *m = menu(parent, name, caption);
    parent->addMenu(m);
    return m;
}

// QMenu::addAction appends the new action to parent and makes the menu its owner. The default, an
// empty shortcut, leaves the action without one instead of setting an empty sequence.
QAction *entry(QMenu *parent, const char *name, const QString &caption,
               const QKeySequence &shortcut = {})
{
    QAction *a = parent->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// Separators get an object name too, so they can be found and hidden together with the entries
// they set apart.
QAction *separator(QMenu *parent, const char *name)
{
    QAction *a = parent->addSeparator();
    a->setObjectName(QLatin1String(name));
    return a;
}

// Built on entry without a shortcut; the action starts unchecked and nothing here ties it to any
// other checkable action.
QAction *checkable(QMenu *parent, const char *name, const QString &caption)
{
    QAction *a = entry(parent, name, caption);
    a->setCheckable(true);
    return a;
}

} // namespace

QString frmMainMenus::siteCaption()
{
    QString host = MakerSite::authority();
    if (host.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        host.remove(0, 4);
    return QLatin1Char('&') + host;
}

// The returned struct only holds pointers. Every menu is parented to window and every action to
// its menu, so they live as long as window, and any copy of the struct is valid only that long.
frmMainMenus frmMainMenus::build(QMainWindow *window)
{
    frmMainMenus m;
    // QMainWindow::menuBar creates the bar on first use, so build always leaves the window with
    // one.
    QMenuBar *bar = window->menuBar();

    m.mnuActions = menu(window, "mnuActions", QStringLiteral("&Actions"));
    m.mnuActionsImport =
        entry(m.mnuActions, "mnuActionsImport", QStringLiteral("&Import from VMRA v2.x"));
    m.mnuActions_0 = separator(m.mnuActions, "mnuActions_0");
    m.mnuActionsMakeFloppy =
        entry(m.mnuActions, "mnuActionsMakeFloppy", QStringLiteral("&Make Velmora Floppy"));
    m.mnuActionsReadFloppy =
        entry(m.mnuActions, "mnuActionsReadFloppy", QStringLiteral("&Read Velmora Floppy"));
    m.mnuActions_1 = separator(m.mnuActions, "mnuActions_1");
    m.mnuActionsHide = entry(m.mnuActions, "mnuActionsHide", QStringLiteral("Hi&de"),
                             QKeySequence(Qt::CTRL | Qt::Key_H));
    m.mnuActionsExit = entry(m.mnuActions, "mnuActionsExit", QStringLiteral("E&xit"));
    // Each top-level menu is added to the bar right after it is filled, and the order of these
    // addMenu calls is the left-to-right order in the bar.
    bar->addMenu(m.mnuActions);

    m.mnuTools = menu(window, "mnuTools", QStringLiteral("&Tools"));
    m.mnuToolsCheckforUpdate =
        entry(m.mnuTools, "mnuToolsCheckforUpdate", QStringLiteral("&Check for Update"));
    m.mnuToolsOptions = entry(m.mnuTools, "mnuToolsOptions", QStringLiteral("&Options"),
                              QKeySequence(Qt::CTRL | Qt::Key_O));
    bar->addMenu(m.mnuTools);

    m.mnuHelp = menu(window, "mnuHelp", QStringLiteral("&Help"));
    m.mnuHelpAbout = entry(m.mnuHelp, "mnuHelpAbout", QStringLiteral("About &Velmora"));
    m.mnuHelpContents = entry(m.mnuHelp, "mnuHelpContents", QStringLiteral("H&elp Topics"));
    // The only caption computed at run time, taken from siteCaption.
    m.mnuHelpVelmoracom = entry(m.mnuHelp, "mnuHelpVelmoracom", siteCaption());
    m.mnuHelpLang = submenu(m.mnuHelp, "mnuHelpLang", QStringLiteral("&Language"));
    m.mnuHelpLang_English = entry(m.mnuHelpLang, "mnuHelpLang_English", QStringLiteral("&English"));
    m.mnuHelpLang_Next = entry(m.mnuHelpLang, "mnuHelpLang_Next", QStringLiteral("??"));
    // Hiding the submenu's own action removes Language from the Help menu, while its two entries
    // stay built and reachable through the members.
    m.mnuHelpLang->menuAction()->setVisible(false);
    bar->addMenu(m.mnuHelp);

    m.mnuPopup = menu(window, "mnuPopup", QStringLiteral("&Popup"));
    m.mnuPopupExecute = entry(m.mnuPopup, "mnuPopupExecute", QStringLiteral("&Execute URL 01"));
    m.mnuPopup_1 = separator(m.mnuPopup, "mnuPopup_1");
    m.mnuPopup_Cut = entry(m.mnuPopup, "mnuPopup_Cut", QStringLiteral("Cu&t"));
    m.mnuPopup_Copy = entry(m.mnuPopup, "mnuPopup_Copy", QStringLiteral("&Copy"));
    m.mnuPopup_Paste = entry(m.mnuPopup, "mnuPopup_Paste", QStringLiteral("&Paste"));
    m.mnuPopup_Delete = entry(m.mnuPopup, "mnuPopup_Delete", QStringLiteral("&Delete"));
    m.mnuPopup_2 = separator(m.mnuPopup, "mnuPopup_2");
    m.mnuPopup_Options = submenu(m.mnuPopup, "mnuPopup_Options", QStringLiteral("&URL Options"));
    m.mnuPopup_Options_Enabled =
        checkable(m.mnuPopup_Options, "mnuPopup_Options_Enabled", QStringLiteral("Enabled"));
    m.mnuPopup_Options_CustomDelay = entry(m.mnuPopup_Options, "mnuPopup_Options_CustomDelay",
                                           QStringLiteral("Enter a custom delay"));
    m.mnuPopup_Style = submenu(m.mnuPopup, "mnuPopup_Style", QStringLiteral("Window &Style"));
    m.mnuPopup_Style_Maximized =
        checkable(m.mnuPopup_Style, "mnuPopup_Style_Maximized", QStringLiteral("M&aximized"));
    m.mnuPopup_Style_Minimized =
        checkable(m.mnuPopup_Style, "mnuPopup_Style_Minimized", QStringLiteral("&Minimized"));
    m.mnuPopup_Style_CustomPopup =
        checkable(m.mnuPopup_Style, "mnuPopup_Style_CustomPopup", QStringLiteral("&Custom Popup"));
    m.mnuPopup_Style_NormalFocus = checkable(m.mnuPopup_Style, "mnuPopup_Style_NormalFocus",
                                             QStringLiteral("&Open Using Single Instance"));
    m.mnuPopup_Style_Hidden = checkable(m.mnuPopup_Style, "mnuPopup_Style_Hidden",
                                        QStringLiteral("&Hidden (Inside this program)"));
    m.mnuPopup_3 = separator(m.mnuPopup, "mnuPopup_3");
    m.mnuPopup_NetTools =
        submenu(m.mnuPopup, "mnuPopup_NetTools", QStringLiteral("&Network Tools"));
    m.mnuPopup_NetTools_DNSLookup =
        entry(m.mnuPopup_NetTools, "mnuPopup_NetTools_DNSLookup", QStringLiteral("&DNS Lookup"));
    m.mnuPopup_NetTools_Ping =
        entry(m.mnuPopup_NetTools, "mnuPopup_NetTools_Ping", QStringLiteral("Pin&g"));
    m.mnuPopup_NetTools_Trace =
        entry(m.mnuPopup_NetTools, "mnuPopup_NetTools_Trace", QStringLiteral("&Trace Route"));
    m.mnuPopup_NetTools_WhoIS =
        entry(m.mnuPopup_NetTools, "mnuPopup_NetTools_WhoIS", QStringLiteral("&WhoIS Lookup"));
    m.mnuPopup_Other = submenu(m.mnuPopup, "mnuPopup_Other", QStringLiteral("&Other Tools"));
    m.mnuPopup_AddFavorites =
        entry(m.mnuPopup_Other, "mnuPopup_AddFavorites", QStringLiteral("&Add to Favorites..."));
    m.mnuPopup_Properties =
        entry(m.mnuPopup_Other, "mnuPopup_Properties", QStringLiteral("P&roperties..."));
    m.mnuPopup_Print = entry(m.mnuPopup_Other, "mnuPopup_Print", QStringLiteral("&Print..."));
    m.mnuPopup_SaveAS = entry(m.mnuPopup_Other, "mnuPopup_SaveAS", QStringLiteral("&Save As..."));
    m.mnuPopup_ViewSource =
        entry(m.mnuPopup_Other, "mnuPopup_ViewSource", QStringLiteral("&View Source..."));
    m.mnuPopup_WebTools = submenu(m.mnuPopup, "mnuPopup_WebTools", QStringLiteral("&Web Tools"));
    m.mnuPopup_GoogleSimilar = entry(m.mnuPopup_WebTools, "mnuPopup_GoogleSimilar",
                                     QStringLiteral("* &Similar pages (Google.com)"));
    m.mnuPopup_LinkedBy = entry(m.mnuPopup_WebTools, "mnuPopup_LinkedBy",
                                QStringLiteral("* Sites &that link this page (Google.com)"));
    m.mnuPopup_Uptime = entry(m.mnuPopup_WebTools, "mnuPopup_Uptime",
                              QStringLiteral("* &Uptime and OS info (Netcraft.com)"));
    m.mnuPopup_ViewArchive =
        entry(m.mnuPopup_WebTools, "mnuPopup_ViewArchive",
              QStringLiteral("* &View past versions of this page (Archive.org)"));
    m.mnuPopup_4 = separator(m.mnuPopup, "mnuPopup_4");
    m.mnuPopup_Import = submenu(m.mnuPopup, "mnuPopup_Import", QStringLiteral("&Import"));
    m.mnuPopup_Import_FromIE = entry(m.mnuPopup_Import, "mnuPopup_Import_FromIE",
                                     QStringLiteral("from Internet Explorer &Favorites..."));
    bar->addMenu(m.mnuPopup);
    // Hidden only after addMenu, because the action hidden is the one the bar shows for this menu.
    // The menu itself still exists, can still be popped up, and returns to the bar when that
    // action is made visible.
    m.mnuPopup->menuAction()->setVisible(false);

    // Parented to window but never added to the bar.
    m.mnuSystray = menu(window, "mnuSystray", QStringLiteral("SystrayPopup"));
    // Captions count from 1 and are zero-padded to two digits, while object names and array
    // indexes count from 0: i = 0 gives caption 01 and name mnuSystrayPopup_0, and i = 29 gives 30
    // and mnuSystrayPopup_29.
    for (int i = 0; i < SlotCount; ++i) {
        QAction *a =
            m.mnuSystray->addAction(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        a->setObjectName(QStringLiteral("mnuSystrayPopup_%1").arg(i));
        m.mnuSystrayPopup[std::size_t(i)] = a;
    }
    m.mnuSystrayLine = separator(m.mnuSystray, "mnuSystrayLine");
    m.mnuSysTrayGroupSelect =
        submenu(m.mnuSystray, "mnuSysTrayGroupSelect", QStringLiteral("&Select Group"));
    // Group entries are checkable but are not put into an action group, so checking one leaves the
    // others as they are; g = 4 gives caption Group 5 and name mnuSysTrayGroup_4.
    for (int g = 0; g < GroupCount; ++g) {
        QAction *a = m.mnuSysTrayGroupSelect->addAction(QStringLiteral("Group %1").arg(g + 1));
        a->setObjectName(QStringLiteral("mnuSysTrayGroup_%1").arg(g));
        a->setCheckable(true);
        m.mnuSysTrayGroup[std::size_t(g)] = a;
    }
    m.mnuSystrayLine1 = separator(m.mnuSystray, "mnuSystrayLine1");
    m.mnuSystrayOptions = entry(m.mnuSystray, "mnuSystrayOptions", QStringLiteral("&Options"));
    m.mnuSystrayShow = entry(m.mnuSystray, "mnuSystrayShow", QStringLiteral("&Restore"));
    m.mnuSystrayExit = entry(m.mnuSystray, "mnuSystrayExit", QStringLiteral("E&xit"));

    return m;
}
