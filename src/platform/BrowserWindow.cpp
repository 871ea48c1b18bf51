/*
 * A top-level browser window around one QWebEngineView whose page is an EmbeddedBrowserPage. Its
 * menus, navigation bar, location bar and status bar are shown or hidden by the
 * BrowserWindowFeatures it was built with. applyGeometry derives size and position from a
 * requested rectangle and those features, at creation and, only for resizable windows, when the
 * page asks for new geometry. A page's request for a new window goes through openRequest, which
 * takes the features the opener recorded for the URL, builds a window on the same profile and
 * hands it the request.
 */
#include "platform/BrowserWindow.h"

#include "platform/EmbeddedBrowserPage.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>

namespace {

// The smallest page area a window is given, as browsers do for tiny requests.
constexpr int kMinimumSide = 100;
// Used when the request carries no positive width and height.
constexpr QSize kDefaultSize(1024, 700);

} // namespace

BrowserWindow::BrowserWindow(QWebEngineProfile *profile, const BrowserWindowFeatures &features,
                             const QRect &requested)
    : m_profile(profile), m_features(features)
{
    // Closing destroys the window, including a close requested by the page's script through
    // windowCloseRequested.
    setAttribute(Qt::WA_DeleteOnClose);
    m_view = new QWebEngineView(this);
    m_page = new EmbeddedBrowserPage(profile, m_view);
    // Set before the page loads anything.
    m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, features.scrollBars);
    m_view->setPage(m_page);
    setCentralWidget(m_view);
    buildChrome();

    connect(m_page, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    connect(m_page, &QWebEnginePage::newWindowRequested, this,
            &BrowserWindow::onNewWindowRequested);
    // Non-resizable windows ignore the page's move and resize requests.
    connect(m_page, &QWebEnginePage::geometryChangeRequested, this, [this](const QRect &r) {
        if (m_features.resizable)
            applyGeometry(r);
    });
    // Called after buildChrome, so the size hints used there already include the bars.
    applyGeometry(requested);
}

BrowserWindow::~BrowserWindow()
{
    // The page goes before the view that shows it.
    m_view->setPage(nullptr);
    delete m_page;
}

void BrowserWindow::buildChrome()
{
    QMenu *file = new QMenu(tr("&File"), this);
    file->addAction(tr("&Close"), QKeySequence::Close, this, &QWidget::close);
    QMenu *go = new QMenu(tr("&Go"), this);
    // The menu and the navigation bar share the same page actions, so their enabled states stay in
    // step.
    go->addAction(m_view->pageAction(QWebEnginePage::Back));
    go->addAction(m_view->pageAction(QWebEnginePage::Forward));
    go->addAction(m_view->pageAction(QWebEnginePage::Reload));
    go->addAction(m_view->pageAction(QWebEnginePage::Stop));
    menuBar()->addMenu(file);
    menuBar()->addMenu(go);
    menuBar()->setVisible(m_features.menuBar);

    m_navigationBar = addToolBar(tr("Navigation"));
    m_navigationBar->setObjectName(QStringLiteral("navigationBar"));
    m_navigationBar->setMovable(false);
    m_navigationBar->addAction(m_view->pageAction(QWebEnginePage::Back));
    m_navigationBar->addAction(m_view->pageAction(QWebEnginePage::Forward));
    m_navigationBar->addAction(m_view->pageAction(QWebEnginePage::Reload));
    m_navigationBar->addAction(m_view->pageAction(QWebEnginePage::Stop));
    m_navigationBar->setVisible(m_features.toolBar);

    // The break puts the location bar on its own row.
    addToolBarBreak();
    m_locationBar = addToolBar(tr("Location"));
    m_locationBar->setObjectName(QStringLiteral("locationBar"));
    m_locationBar->setMovable(false);
    m_location = new QLineEdit(m_locationBar);
    m_location->setObjectName(QStringLiteral("location"));
    m_locationBar->addWidget(m_location);
    m_locationBar->setVisible(m_features.locationBar);
    connect(m_location, &QLineEdit::returnPressed, this,
            [this] { m_view->load(QUrl::fromUserInput(m_location->text())); });
    connect(m_page, &QWebEnginePage::urlChanged, this,
            [this](const QUrl &url) { m_location->setText(url.toDisplayString()); });

    statusBar()->setVisible(m_features.statusBar);
    connect(m_page, &QWebEnginePage::linkHovered, statusBar(),
            [this](const QString &link) { statusBar()->showMessage(link); });
    connect(m_page, &QWebEnginePage::loadProgress, statusBar(), [this](int progress) {
        // At 100 the message is cleared.
        statusBar()->showMessage(progress < 100 ? tr("Loading... %1%").arg(progress) : QString());
    });
}

void BrowserWindow::applyGeometry(const QRect &requested)
{
    QSize page = kDefaultSize;
    // Width and height from the features override the request. Each side is then raised to at
    // least 100, so a requested 50×600 becomes 100×600.
    if (requested.width() > 0 && requested.height() > 0)
        page = requested.size();
    if (m_features.width)
        page.setWidth(*m_features.width);
    if (m_features.height)
        page.setHeight(*m_features.height);
    page = page.expandedTo(QSize(kMinimumSide, kMinimumSide));

    // The bars take their room on top of the page area that was asked for.
    const int bars = qMax(0, sizeHint().height() - centralWidget()->sizeHint().height());
    const QSize chrome(0, bars);
    const QSize outer = page + chrome;
    if (m_features.resizable) {
        // The size limits are cleared, so resize gets exactly the outer size.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(outer);
    } else {
        setFixedSize(outer);
    }

    // With left = 200 and a null request, the window moves to (200, 0). With no position at all,
    // it stays where the system placed it.
    const bool positioned = m_features.left || m_features.top || !requested.isNull();
    if (positioned) {
        const int x = m_features.left.value_or(requested.isNull() ? 0 : requested.x());
        const int y = m_features.top.value_or(requested.isNull() ? 0 : requested.y());
        move(x, y);
    }
}

void BrowserWindow::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    BrowserWindow *window = openRequest(m_profile, m_page, request);
    window->show();
}

BrowserWindow *BrowserWindow::openRequest(QWebEngineProfile *profile, EmbeddedBrowserPage *opener,
                                          QWebEngineNewWindowRequest &request)
{
    // Without an opener, or with nothing recorded for the URL, default features are used.
    const auto asked =
        opener ? opener->takeRequestedFeatures(request.requestedUrl()) : std::nullopt;
    auto *window = new BrowserWindow(profile, asked.value_or(BrowserWindowFeatures{}),
                                     request.requestedGeometry());
    request.openIn(window->page());
    return window;
}
