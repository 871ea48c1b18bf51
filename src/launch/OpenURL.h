#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class frmMain;

// Opening one address in one of the five window styles (0 Maximized and 1 Minimized in the
// default browser, 2 Custom Popup, 3 Normal in a new browser window, 4 Hidden inside the
// program), and the embedded browser's veto on new windows. Acts on the main window: its
// menu lock, its embedded browser WebBrowser1 and its AllowNewWindow flag.
class UrlOpener final
{
public:
    explicit UrlOpener(frmMain &form) : m_form(form) {}

    // OpenURL(address, style, slot): address gets "http://" in front when it has no scheme
    // (the caller sees the change); slot (0..29) is the slot whose custom popup
    // specification applies, by default the current URL slot. The main window's commands
    // are locked while it works and always unlocked at the end. Failures are logged under
    // frmMain/OpenURL; nothing is shown to the user.
    void OpenURL(QString &address, int style, std::optional<int> slot = std::nullopt);

    // The embedded browser's NewWindow2: every new window is refused unless AllowNewWindow.
    void WebBrowser1_NewWindow2(const QUrl &url, bool &Cancel);

    // The longest the custom popup page is kept for a browser still loading it.
    static constexpr int PopupPageKeepMs = 10000;

private:
    void openInDefaultBrowser(const QString &address, bool maximized);
    void openCustomPopup(const QString &address, int slot);

    frmMain &m_form;
};
