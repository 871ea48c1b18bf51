#pragma once

#include "platform/BrowserWindowFeatures.h"

#include <QMainWindow>
#include <QRect>

class EmbeddedBrowserPage;
class QLineEdit;
class QToolBar;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEngineView;

// A browser window of the program's own: a page with optional location bar, menu bar,
// toolbar, status bar and scroll bars, resizable or not, placed and sized as asked. It
// deletes itself when closed. Windows its page asks for open as further BrowserWindows.
class BrowserWindow final : public QMainWindow
{
    Q_OBJECT
public:
    // requested is the geometry the engine proposed (used where features give none).
    BrowserWindow(QWebEngineProfile *profile, const BrowserWindowFeatures &features,
                  const QRect &requested = {});
    ~BrowserWindow() override;

    EmbeddedBrowserPage *page() const { return m_page; }
    QWebEngineView *view() const { return m_view; }
    const BrowserWindowFeatures &features() const { return m_features; }
    QWebEngineProfile *profile() const { return m_profile; }

    // Opens a window for an engine request (as asked, features from the asking page).
    static BrowserWindow *openRequest(QWebEngineProfile *profile, EmbeddedBrowserPage *opener,
                                      QWebEngineNewWindowRequest &request);

private:
    void buildChrome();
    void applyGeometry(const QRect &requested);
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);

    QWebEngineProfile *m_profile;
    BrowserWindowFeatures m_features;
    EmbeddedBrowserPage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
    QToolBar *m_navigationBar = nullptr;
    QToolBar *m_locationBar = nullptr;
    QLineEdit *m_location = nullptr;
};
