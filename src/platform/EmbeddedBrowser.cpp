/*
 * Implements the embedded browser widget. profile() and ensureView() create the profile, view and
 * page lazily. Navigate either loads an address, runs a javascript: address in the page, or opens
 * a BrowserWindow. Page signals are passed on. New-window requests from the page go through
 * NewWindow2 before openRequest builds the window with the features the page reported. Busy
 * combines the engine's loading state with a flag that Navigate sets and loadingChanged clears.
 */
#include "platform/EmbeddedBrowser.h"

#include "diagnostics/RuntimeError.h"
#include "platform/BrowserWindow.h"
#include "platform/EmbeddedBrowserPage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

QUrl toUrl(const QString &address)
{
    // A path such as /home/u/a.html becomes a file URL. Anything holding "://", a relative name or
    // "about:blank" is parsed tolerantly as an address.
    if (QDir::isAbsolutePath(address) && !address.contains(QLatin1String("://")))
        return QUrl::fromLocalFile(address);
    return QUrl(address, QUrl::TolerantMode);
}

bool sameAddress(const QUrl &a, const QUrl &b)
{
    return a.adjusted(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments) ==
           b.adjusted(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
}

} // namespace

EmbeddedBrowser::EmbeddedBrowser(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(true);
    // Stays hidden until Visible(true). With zero margins the view fills the widget once
    // ensureView adds it to the layout.
    hide();
}

EmbeddedBrowser::~EmbeddedBrowser()
{
    // Every page must be gone before the profile it belongs to.
    qDeleteAll(windows());
    if (m_view) {
        // The page is detached from the view first, so the view holds no page while both are
        // deleted.
        m_view->setPage(nullptr);
        delete m_page;
        delete m_view;
    }
    delete m_profile;
}

QWebEngineProfile *EmbeddedBrowser::profile()
{
    if (!m_profile) {
        // A named profile keeps cookies, cache and history on disk, per user.
        m_profile = new QWebEngineProfile(QStringLiteral("Velmora"));
        // The window.open reporter is installed together with the profile. Every page made on this
        // profile, including those of BrowserWindows, therefore reports its calls.
        EmbeddedBrowserPage::installWindowOpenReporter(m_profile);
    }
    return m_profile;
}

void EmbeddedBrowser::ensureView()
{
    if (m_view)
        return;
    m_view = new QWebEngineView(this);
    // The page is parented to the view and the view to this widget. The page and view pointers are
    // set together, so isCreated and the null checks on m_page agree.
    m_page = new EmbeddedBrowserPage(profile(), m_view);
    m_view->setPage(m_page);
    layout()->addWidget(m_view);
    connect(m_page, &QWebEnginePage::newWindowRequested, this,
            &EmbeddedBrowser::onNewWindowRequested);
    connect(
        m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
            if (m_navigationPending && (info.status() == QWebEngineLoadingInfo::LoadStartedStatus ||
                                        sameAddress(info.url(), m_pendingUrl)))
                m_navigationPending = false;
        });
    connect(m_page, &QWebEnginePage::loadFinished, this, &EmbeddedBrowser::loadFinished);
    connect(m_page, &QWebEnginePage::titleChanged, this, &EmbeddedBrowser::titleChanged);
}

QWebEngineView *EmbeddedBrowser::view()
{
    ensureView();
    return m_view;
}

EmbeddedBrowserPage *EmbeddedBrowser::page()
{
    ensureView();
    return m_page;
}

void EmbeddedBrowser::Navigate(const QString &address, int flags)
{
    if (address.trimmed().isEmpty())
        throw RuntimeError(ErrorNumber::InvalidArgument,
                           QStringLiteral("There is no address to navigate to"));
    const QUrl url = toUrl(address);
    if (!url.isValid())
        throw RuntimeError(ErrorNumber::InvalidArgument,
                           QStringLiteral("\"%1\" is not a valid address").arg(address));

    // For a new window the veto is asked first, and the window gets default features because no
    // page script asked for it. The embedded view is neither created nor changed.
    if (flags & navOpenInNewWindow) {
        bool cancel = false;
        Q_EMIT NewWindow2(url, cancel);
        if (cancel)
            return;
        auto *window = new BrowserWindow(profile(), BrowserWindowFeatures{});
        window->view()->load(url);
        window->show();
        return;
    }

    ensureView();
    // The script is the text after the first colon, percent-decoded: "javascript:alert(1%2B1)"
    // runs alert(1+1). No load happens, and the pending flag stays as it was.
    if (url.scheme() == QLatin1String("javascript")) {
        const qsizetype colon = address.indexOf(QLatin1Char(':'));
        m_page->runJavaScript(QUrl::fromPercentEncoding(address.mid(colon + 1).toUtf8()));
        return;
    }
    m_navigationPending = true;
    m_pendingUrl = url;
    m_page->load(url);
}

void EmbeddedBrowser::Visible(bool shown)
{
    setVisible(shown);
    if (shown)
        raise();
}

bool EmbeddedBrowser::Busy() const
{
    // Before the view exists there is nothing to be busy with. Afterwards the pending flag covers
    // the gap until the engine reports the load.
    return m_page && (m_navigationPending || m_page->isLoading());
}

QString EmbeddedBrowser::LocationURL() const
{
    return m_page ? m_page->url().toString(QUrl::FullyEncoded) : QString();
}

QString EmbeddedBrowser::LocationName() const
{
    // Gives the empty text while no URL is loaded, matching LocationURL.
    return m_page && !m_page->url().isEmpty() ? m_page->title() : QString();
}

void EmbeddedBrowser::ExecWB(int command, int option)
{
    if (!m_page || m_page->url().isEmpty())
        throw RuntimeError(ErrorNumber::InvalidArgument,
                           QStringLiteral("There is no page to run the command on"));
    const auto handler = m_handlers.constFind(command);
    // A handler set to an empty function counts as no handler at all.
    if (handler == m_handlers.constEnd() || !*handler)
        throw RuntimeError(ErrorNumber::InvalidArgument,
                           QStringLiteral("The browser command %1 is not supported").arg(command));
    (*handler)(*this, option);
}

void EmbeddedBrowser::setCommandHandler(int command, CommandHandler handler)
{
    // insert replaces any earlier handler for the same command number.
    m_handlers.insert(command, std::move(handler));
}

QList<BrowserWindow *> EmbeddedBrowser::windows() const
{
    QList<BrowserWindow *> open;
    if (!m_profile)
        return open;
    // Windows are found among the top-level widgets by their profile rather than kept in a list.
    // Before the profile exists, the result is empty.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        auto *window = qobject_cast<BrowserWindow *>(widget);
        if (window && window->profile() == m_profile)
            open.append(window);
    }
    return open;
}

void EmbeddedBrowser::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    bool cancel = false;
    // The veto is asked with the requested URL before any window exists.
    Q_EMIT NewWindow2(request.requestedUrl(), cancel);
    if (cancel) {
        // Whatever the page asked for with it is forgotten with the refusal.
        m_page->takeRequestedFeatures(request.requestedUrl());
        return;
    }
    // openRequest takes from m_page the features reported for this request's URL.
    BrowserWindow *window = BrowserWindow::openRequest(profile(), m_page, request);
    window->show();
}
