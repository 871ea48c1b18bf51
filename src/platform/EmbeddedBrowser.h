#pragma once

#include <QHash>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class BrowserWindow;
class EmbeddedBrowserPage;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEngineView;

// The program's embedded web browser (WebBrowser1): a widget that lies over the URL
// boxes, hidden at start. The web engine, its per-user profile and the page view are
// created on first use, not with the widget. New windows are our own BrowserWindows;
// every one the page asks for is announced by NewWindow2 first, whose handler may veto it.
class EmbeddedBrowser final : public QWidget
{
    Q_OBJECT
public:
    // Navigate flags.
    static constexpr int navOpenInNewWindow = 1;
    // ExecWB command numbers and options.
    static constexpr int OLECMDID_SAVEAS = 4;
    static constexpr int OLECMDID_PRINT = 6;
    static constexpr int OLECMDID_PROPERTIES = 10;
    static constexpr int OLECMDEXECOPT_DODEFAULT = 0;
    static constexpr int OLECMDEXECOPT_PROMPTUSER = 1;

    using CommandHandler = std::function<void(EmbeddedBrowser &browser, int option)>;

    explicit EmbeddedBrowser(QWidget *parent = nullptr);
    ~EmbeddedBrowser() override;

    // Starts loading address into the browser itself and returns at once. address is a
    // web address, "about:blank", "view-source:" + an address, "javascript:" + a script
    // (run in the loaded page) or the path of a local file. With navOpenInNewWindow the
    // address opens in a new browser window instead, after NewWindow2; this page stays as
    // it was. Throws RuntimeError when the address is empty.
    void Navigate(const QString &address, int flags = 0);

    // Shows the browser over the URL boxes (True) or hides it (False).
    void Visible(bool shown);
    bool Visible() const { return !isHidden(); }

    // True from a Navigate call until that navigation, and any load the page is still
    // doing, has finished.
    bool Busy() const;

    // The address actually loaded (after redirections) and the page's title; "" before
    // anything was loaded.
    QString LocationURL() const;
    QString LocationName() const;

    // Runs a browser command on the loaded page through the handler set for that command
    // number (print, save as, properties; the page commands install them). Returns when the
    // handler returns. Throws RuntimeError when nothing is loaded or the command has no
    // handler.
    void ExecWB(int command, int option);
    void setCommandHandler(int command, CommandHandler handler);

    // Access to the engine for the page commands. view() and page() create the view on
    // first use; isCreated() tells whether that has happened.
    bool isCreated() const { return m_view != nullptr; }
    QWebEngineView *view();
    EmbeddedBrowserPage *page();
    QWebEngineProfile *profile();

    // The browser windows of this browser's profile that are open.
    QList<BrowserWindow *> windows() const;

Q_SIGNALS:
    // Raised before a new window opens for url, asked by Navigate(address, 1) or by a page
    // script; a handler that sets Cancel to true stops the window. Connect directly.
    void NewWindow2(const QUrl &url, bool &Cancel);
    // Passed on from the page.
    void loadFinished(bool ok);
    void titleChanged(const QString &title);

private:
    void ensureView();
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);

    QWebEngineProfile *m_profile = nullptr;
    QWebEngineView *m_view = nullptr;
    EmbeddedBrowserPage *m_page = nullptr;
    QHash<int, CommandHandler> m_handlers;
    // Set by Navigate until the engine reports that navigation (isLoading() still reads
    // false right after load()).
    bool m_navigationPending = false;
    QUrl m_pendingUrl;
};
