/*
 * Opens one address in the style the caller picks, either through the system's default browser or
 * through the main window's embedded browser. OpenURL adds a scheme, locks the main window's
 * menus, runs the chosen style's numbered steps and unlocks the menus again. The custom popup
 * style hands off to openCustomPopup, which writes a temporary page, loads it and removes it. The
 * main window's AllowNewWindow flag is the state shared with WebBrowser1_NewWindow2: a style that
 * needs a new window raises the flag around navigation.
 */
#include "launch/OpenURL.h"

#include "app/frmMain.h"
#include "diagnostics/Routine.h"
#include "launch/AddressRule.h"
#include "launch/PopupPage.h"
#include "launch/PopupWindowSettings.h"
#include "platform/DefaultBrowser.h"
#include "platform/EmbeddedBrowser.h"
#include "platform/X11WindowState.h"
#include "settings/FileApi.h"
#include "settings/Pause.h"
#include "settings/SettingsKeys.h"

#include <QFile>

void UrlOpener::OpenURL(QString &address, int style, std::optional<int> slot)
{
    Routine r{u"frmMain", u"OpenURL"};
    EmbeddedBrowser *browser = m_form.WebBrowser1();

    // Runs before the switch, so every style and the caller's own string get the address with its
    // scheme.
    r(10, [&] { address = AddressRule::withScheme(address); });
    r(20, [&] { m_form.LockMenus(true); });
    switch (style) {
    case 0:
        r(30, [&] { openInDefaultBrowser(address, true); });
        break;
    case 1:
        r(40, [&] { openInDefaultBrowser(address, false); });
        break;
    case 2:
        // An explicit slot wins; without one, the main window's current URL slot picks the popup
        // specification.
        r(50, [&] { openCustomPopup(address, slot.value_or(m_form.currentUrlSlot())); });
        break;
    case 3:
        // Raised before navigating so that WebBrowser1_NewWindow2 lets the new window through, and
        // lowered at step 65.
        r(60, [&] { m_form.setAllowNewWindow(true); });
        r(61, [&] { browser->Visible(true); });
        Routine::quietly([&] { browser->Navigate(address, EmbeddedBrowser::navOpenInNewWindow); });
        r(63, [&] { Pause(500); });
        r(64, [&] { browser->Visible(false); });
        r(65, [&] { m_form.setAllowNewWindow(false); });
        break;
    case 4:
        // Kept down so that any window the page itself tries to open is refused; the address loads
        // in the embedded browser.
        r(70, [&] { m_form.setAllowNewWindow(false); });
        r(71, [&] { browser->Visible(true); });
        r(72, [&] { browser->Navigate(address); });
        r(73, [&] { Pause(500); });
        r(74, [&] { browser->Visible(false); });
        break;
    default:
        break;
    }
    // Reached after every style, including an unknown one, which does nothing else.
    r(90, [&] { m_form.LockMenus(false); });
}

void UrlOpener::WebBrowser1_NewWindow2(const QUrl &, bool &Cancel)
{
    // With the flag down, every new-window request is cancelled.
    Cancel = !m_form.AllowNewWindow();
}

void UrlOpener::openInDefaultBrowser(const QString &address, bool maximized)
{
    // The window state is then applied to the process id returned by opening the address.
    const qint64 pid = DefaultBrowser::open(address);
    X11WindowState::apply(pid, maximized ? X11WindowState::State::Maximized
                                         : X11WindowState::State::Minimized);
}

void UrlOpener::openCustomPopup(const QString &address, int slot)
{
    // Uses the same routine names as OpenURL, so steps 51 to 56 sit between OpenURL's 50 and 60.
    Routine r{u"frmMain", u"OpenURL"};
    EmbeddedBrowser *browser = m_form.WebBrowser1();
    PopupWindowSettings popup;
    QString page;
    r(51, [&] {
        // The slot's C key in the current group holds the ten ':'-joined numbers.
        popup = PopupWindowSettings::parse(
            modFileAPI::ReadINIFile(SettingsKeys::slotKey(u'C', slot), m_form.groupSuffix()));
    });
    r(52, [&] { page = PopupPage::create(popup, address); });
    r(53, [&] { Pause(250); });
    r(54, [&] {
        browser->Visible(true);
        m_form.setAllowNewWindow(true);
    });
    Routine::quietly([&] { browser->Navigate(page); });
    r(56, [&] { Pause(250); });
    // The engine reads the page when it gets to it (its first start takes longer than the
    // pause): the file stays until the page has loaded, at most a few seconds more.
    Routine::quietly([&] {
        // Waits in steps of 250 while the browser is busy. With PopupPageKeepMs at 10000, that is
        // at most 40 pauses.
        for (int waited = 0; browser->Busy() && waited < PopupPageKeepMs; waited += 250)
            Pause(250);
    });
    Routine::quietly([&] {
        // page stays empty when step 52 produced no file, and then there is nothing to remove.
        if (!page.isEmpty())
            QFile::remove(page);
    });
}
