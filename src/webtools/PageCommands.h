#pragma once

#include "webtools/WebLookups.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class EmbeddedBrowser;
class QPrinter;
struct frmMainMenus;

// The page commands (print, save as, properties, view source, add to favorites), the web
// lookups about a slot's site and the Help menu's web pages, all carried out through the
// main window's embedded browser. The browser's print, save-as and properties commands are
// installed on it here: they show their dialogs with the main window as parent.
class PageCommands final : public QObject
{
    Q_OBJECT

public:
    // What the commands need of the main window.
    struct Host
    {
        QWidget *window = nullptr;          // its caption shows the progress; parent of dialogs
        EmbeddedBrowser *browser = nullptr; // WebBrowser1
        std::function<QString()> currentSlotText;
        std::function<void(bool locked)> LockMenus;
        std::function<void(bool allow)> setAllowNewWindow;
        // Where Add to Favorites writes its shortcuts; the Favorites folder by default.
        std::function<QString()> favoritesFolder;
    };

    static constexpr int DefaultPassLimit = 2000; // half-second passes: 1000 seconds
    static constexpr int PassMilliseconds = 500;
    // One progress mark per pass: the character of code 169 in Windows-1252.
    static constexpr QChar ProgressMark = QChar(0x00A9);

    explicit PageCommands(Host host, QObject *parent = nullptr);

    // Passes DoMyWebWork waits at most for the page; tests shorten it.
    void setPassLimit(int passes) { m_passLimit = passes; }
    int passLimit() const { return m_passLimit; }

    // Loads the current slot's address into the browser, shows it, locks the menus and
    // waits until it is no longer busy (at most passLimit() passes), showing text and the
    // growing progress marks in the window's caption. Leaves the browser visible, the
    // menus locked and new windows allowed: EndMyWebWork finishes.
    void DoMyWebWork(const QString &text);
    // Unlocks the menus, blanks and hides the browser and forbids new windows. Each step
    // runs even when an earlier one fails.
    void EndMyWebWork();

    void mnuPopup_Print_Click();
    void mnuPopup_SaveAS_Click();
    void mnuPopup_Properties_Click();
    void mnuPopup_ViewSource_Click();
    void mnuPopup_AddFavorites_Click();
    void lookup(WebLookups::Lookup which);
    void mnuHelpContents_Click();
    void mnuHelpVelmoracom_Click();

    // Connects the popup menu's page commands and web lookups and the Help menu's web
    // entries to this object.
    void connectMenus(const frmMainMenus &menus);

private:
    void dialogCommand(QStringView routine, const QString &status, int command, int option);
    void openHelp(QStringView routine, const QString &address);
    void print(int option);
    void saveAs(int option);
    void properties(int option);

    Host m_host;
    int m_passLimit = DefaultPassLimit;
};
