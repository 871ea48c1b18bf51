/*
 * Carries out the page and help menu commands of the main window on an embedded browser. A page
 * command shows the browser, loads the current slot's address, locks the menus and waits while the
 * page is busy, runs its action, then blanks and hides the browser again. Print, Save As and
 * Properties go through ExecWB, whose handlers, registered in the constructor, come back into
 * print, saveAs and properties to show Qt dialogs and wait for the engine's asynchronous answers.
 * Lookups and help open addresses in a new window while new windows are allowed. Each step runs as
 * a numbered step of a Routine.
 */
#include "webtools/PageCommands.h"

#include "app/frmMainMenus.h"
#include "diagnostics/Routine.h"
#include "launch/AddressRule.h"
#include "platform/EmbeddedBrowser.h"
#include "platform/EmbeddedBrowserPage.h"
#include "platform/SystemLocations.h"
#include "settings/Pause.h"
#include "webtools/AddFavoriteDialog.h"
#include "webtools/CleanUrl.h"
#include "webtools/InternetShortcut.h"
#include "webtools/PagePropertiesDialog.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>

namespace {

const QString kModule = QStringLiteral("frmMain");

// Waits, with window events flowing, until done() holds.
void waitUntil(const std::function<bool()> &done)
{
    // No limit: this never returns while done() stays false, and window events keep flowing
    // through Pause meanwhile.
    while (!done())
        Pause(20);
}

// Waits at most ms milliseconds for done().
void waitUntil(const std::function<bool()> &done, int ms)
{
    // done() is checked before each 20 ms pause, so 30000 allows at most 1500 pauses. It can
    // return with done() still false, so callers test their state again afterwards.
    for (int waited = 0; !done() && waited < ms; waited += 20)
        Pause(20);
}

struct SaveFormat
{
    const char16_t *filter;
    QWebEngineDownloadRequest::SavePageFormat format;
};
// The order matters: saveAs builds its filter list in this same order, so a filter's index picks
// its format, and entry 0 is the fallback.
const SaveFormat kSaveFormats[] = {
    {u"Web Page, complete (*.html *.htm)", QWebEngineDownloadRequest::CompleteHtmlSaveFormat},
    {u"Web Archive, single file (*.mht *.mhtml)", QWebEngineDownloadRequest::MimeHtmlSaveFormat},
    {u"Web Page, HTML only (*.html *.htm)", QWebEngineDownloadRequest::SingleHtmlSaveFormat},
};

} // namespace

PageCommands::PageCommands(Host host, QObject *parent) : QObject(parent), m_host(std::move(host))
{
    // A host that gives no folder lookup of its own gets the system Favorites folder.
    if (!m_host.favoritesFolder)
        m_host.favoritesFolder = [] { return SystemLocations::favoritesFolder(); };
    EmbeddedBrowser *browser = m_host.browser;
    // ExecWB calls with these ids end up in print, saveAs and properties, which all ignore the
    // option passed through.
    browser->setCommandHandler(EmbeddedBrowser::OLECMDID_PRINT,
                               [this](EmbeddedBrowser &, int option) { print(option); });
    browser->setCommandHandler(EmbeddedBrowser::OLECMDID_SAVEAS,
                               [this](EmbeddedBrowser &, int option) { saveAs(option); });
    browser->setCommandHandler(EmbeddedBrowser::OLECMDID_PROPERTIES,
                               [this](EmbeddedBrowser &, int option) { properties(option); });
}

void PageCommands::DoMyWebWork(const QString &text)
{
    Routine r{kModule, u"DoMyWebWork"};
    QString caption;
    QString address;
    // The caption is kept so the progress marks can be appended to it and the plain title restored
    // at the end.
    r(100, [&] { caption = m_host.window->windowTitle(); });
    r(110, [&] { m_host.browser->Visible(true); });
    r(120, [&] { address = AddressRule::withScheme(m_host.currentSlotText()); });
    r(130, [&] { m_host.setAllowNewWindow(true); });
    r(140, [&] { m_host.browser->Navigate(address); });
    r(150, [&] { m_host.LockMenus(true); });
    QString marks;
    // At most m_passLimit passes, each waiting PassMilliseconds and adding one more ProgressMark
    // to the title. The loop stops early once the browser is no longer busy; with m_passLimit at 3
    // and a page still loading, the title shows one, two, then three marks.
    for (int pass = 0; pass < m_passLimit; ++pass) {
        r(160, [&] {
            marks += ProgressMark;
            m_host.window->setWindowTitle(caption + QLatin1Char(' ') + text + marks);
        });
        r(170, [&] { Pause(PassMilliseconds); });
        bool busy = true;
        r(180, [&] { busy = m_host.browser->Busy(); });
        if (!busy)
            break;
    }
    // Restored whether the page finished loading or the pass limit ran out.
    r(190, [&] { m_host.window->setWindowTitle(caption); });
}

void PageCommands::EndMyWebWork()
{
    Routine r{kModule, u"EndMyWebWork"};
    r(100, [&] { m_host.LockMenus(false); });
    // Loading about:blank before hiding leaves no page shown for the next command.
    r(110, [&] { m_host.browser->Navigate(QStringLiteral("about:blank")); });
    r(120, [&] { m_host.browser->Visible(false); });
    r(130, [&] { m_host.setAllowNewWindow(false); });
}

// Loads the slot's page first, so the command acts on it; ExecWB then reaches the handler
// registered in the constructor, and that handler's dialog and wait all take place inside step
// 110.
void PageCommands::dialogCommand(QStringView routine, const QString &status, int command,
                                 int option)
{
    Routine r{kModule, routine};
    r(100, [&] { DoMyWebWork(status); });
    r(110, [&] { m_host.browser->ExecWB(command, option); });
    r(120, [&] { EndMyWebWork(); });
}

void PageCommands::mnuPopup_Print_Click()
{
    dialogCommand(u"mnuPopup_Print_Click", QStringLiteral("Printing "),
                  EmbeddedBrowser::OLECMDID_PRINT, EmbeddedBrowser::OLECMDEXECOPT_DODEFAULT);
}

void PageCommands::mnuPopup_SaveAS_Click()
{
    dialogCommand(u"mnuPopup_SaveAS_Click", QStringLiteral("Saving webpage "),
                  EmbeddedBrowser::OLECMDID_SAVEAS, EmbeddedBrowser::OLECMDEXECOPT_PROMPTUSER);
}

void PageCommands::mnuPopup_Properties_Click()
{
    dialogCommand(u"mnuPopup_Properties_Click", QStringLiteral("Getting properties "),
                  EmbeddedBrowser::OLECMDID_PROPERTIES, EmbeddedBrowser::OLECMDEXECOPT_DODEFAULT);
}

void PageCommands::mnuPopup_ViewSource_Click()
{
    Routine r{kModule, u"mnuPopup_ViewSource_Click"};
    QString address;
    r(100, [&] { address = AddressRule::withScheme(m_host.currentSlotText()); });
    r(110, [&] { DoMyWebWork(QStringLiteral("Getting source code ")); });
    r(120, [&] { m_host.setAllowNewWindow(true); });
    // The source opens in a browser window of its own, so it stays after the embedded
    // browser is blanked.
    r(130, [&] {
        m_host.browser->Navigate(QStringLiteral("view-source:") + address,
                                 EmbeddedBrowser::navOpenInNewWindow);
    });
    r(140, [&] { Pause(PassMilliseconds); });
    r(150, [&] { EndMyWebWork(); });
}

void PageCommands::mnuPopup_AddFavorites_Click()
{
    Routine r{kModule, u"mnuPopup_AddFavorites_Click"};
    QString title;
    QString address;
    r(100, [&] { DoMyWebWork(QStringLiteral("Adding to favorites ")); });
    r(110, [&] {
        // Title and address come from the page the browser ended on, not from the slot text.
        title = m_host.browser->LocationName();
        address = m_host.browser->LocationURL();
    });
    r(120, [&] {
        if (address.isEmpty())
            throw RuntimeError(ErrorNumber::InvalidArgument,
                               QStringLiteral("There is no page to add to the favorites"));
        const QString folder = m_host.favoritesFolder();
        AddFavoriteDialog dialog(title, address, folder, m_host.window);
        // The file is written only on Accepted, after the dialog has asked about replacing. The
        // edited name is cleaned again by write through fileNameFor.
        if (dialog.exec() == QDialog::Accepted)
            InternetShortcut::write(folder, dialog.name(), address);
    });
    r(130, [&] { EndMyWebWork(); });
}

void PageCommands::lookup(WebLookups::Lookup which)
{
    const WebLookups::MenuEntry entry = WebLookups::menuEntry(which);
    Routine r{kModule, entry.routineName};
    QString host;
    r(100, [&] { host = modNetAPI::clean_URL(m_host.currentSlotText()); });
    r(110, [&] { m_host.setAllowNewWindow(true); });
    r(120, [&] {
        m_host.browser->Navigate(WebLookups::serviceAddress(which, host),
                                 EmbeddedBrowser::navOpenInNewWindow);
    });
    // The pause lets the new window open before new windows are forbidden again.
    r(130, [&] { Pause(PassMilliseconds); });
    r(140, [&] { m_host.setAllowNewWindow(false); });
}

// The embedded browser is visible only around the navigation that opens the help page in a new
// window.
void PageCommands::openHelp(QStringView routine, const QString &address)
{
    Routine r{kModule, routine};
    r(100, [&] { m_host.setAllowNewWindow(true); });
    r(110, [&] { m_host.browser->Visible(true); });
    r(120, [&] { m_host.browser->Navigate(address, EmbeddedBrowser::navOpenInNewWindow); });
    r(130, [&] { Pause(PassMilliseconds); });
    r(140, [&] { m_host.browser->Visible(false); });
    r(150, [&] { m_host.setAllowNewWindow(false); });
}

void PageCommands::mnuHelpContents_Click()
{
    openHelp(u"mnuHelpContents_Click", WebLookups::helpContentsAddress());
}

void PageCommands::mnuHelpVelmoracom_Click()
{
    openHelp(u"mnuHelpVelmoracom_Click", WebLookups::makerSiteAddress());
}

void PageCommands::print(int)
{
    QWebEngineView *view = m_host.browser->view();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, m_host.window);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;

    // The view paints into the printer after print() returns; wait for the end, keeping
    // the printer alive until then.
    auto result = std::make_shared<std::optional<bool>>();
    const auto connection =
        connect(view, &QWebEngineView::printFinished, this, [result](bool ok) { *result = ok; });
    view->print(&printer);
    // No time limit: the wait lasts until printFinished arrives, and **result then holds its ok
    // flag.
    waitUntil([&] { return result->has_value(); });
    disconnect(connection);
    if (!**result)
        throw RuntimeError(ErrorNumber::DeviceIoError,
                           QStringLiteral("The page could not be printed"));
}

void PageCommands::saveAs(int)
{
    EmbeddedBrowserPage *page = m_host.browser->page();
    const QString title = m_host.browser->LocationName();
    // fileNameFor gives a safe name such as "My Page.url"; completeBaseName drops ".url" and
    // ".html" is appended, giving "My Page.html".
    const QString suggested =
        QFileInfo(InternetShortcut::fileNameFor(title, m_host.browser->LocationURL()))
            .completeBaseName() +
        QStringLiteral(".html");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder is used when there is no documents folder or it does not exist.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();

    QStringList filters;
    for (const SaveFormat &f : kSaveFormats)
        filters << QString::fromUtf16(f.filter);
    QFileDialog dialog(m_host.window, QStringLiteral("Save Web Page"),
                       QDir(folder).filePath(suggested));
    dialog.setObjectName(QStringLiteral("SaveAsDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // indexOf gives -1 when the selected filter matches none in the list, and qMax turns that into
    // 0, the complete-page format.
    const auto format = kSaveFormats[qMax(0, filters.indexOf(dialog.selectedNameFilter()))].format;

    // The engine hands the save over as a download; follow it to its end.
    struct Outcome
    {
        // A QPointer becomes null if the download object is deleted, which also ends the wait on
        // it below.
        QPointer<QWebEngineDownloadRequest> download;
        bool finished = false;
        QWebEngineDownloadRequest::DownloadState state =
            QWebEngineDownloadRequest::DownloadRequested;
        QString reason;
    };
    // Shared between this function and the signal handlers, which may still hold it after this
    // function returns.
    auto outcome = std::make_shared<Outcome>();
    const auto connection = connect(
        page->profile(), &QWebEngineProfile::downloadRequested, this,
        [outcome, page](QWebEngineDownloadRequest *download) {
            // Only the first save-page download of this page is followed; other downloads on the
            // same profile are ignored.
            if (outcome->download || !download->isSavePageDownload() || download->page() != page)
                return;
            outcome->download = download;
            auto finish = [outcome, download] {
                if (!download->isFinished())
                    return;
                outcome->finished = true;
                outcome->state = download->state();
                outcome->reason = download->interruptReasonString();
            };
            connect(download, &QWebEngineDownloadRequest::isFinishedChanged, download, finish);
            // Called once at once as well, in case the download had already finished before the
            // connection was made.
            finish();
        });
    page->save(path, format);
    // A save that never starts (the engine refused it) is given up after a while.
    waitUntil([&] { return outcome->download || outcome->finished; }, 30000);
    if (outcome->download)
        waitUntil([&] { return outcome->finished || !outcome->download; });
    disconnect(connection);
    // A save that never started within 30 s, a download deleted before finishing, or any end state
    // but Completed all raise the error, with the engine's reason appended when there is one.
    if (!outcome->finished || outcome->state != QWebEngineDownloadRequest::DownloadCompleted)
        throw RuntimeError(ErrorNumber::PathFileAccessError,
                           QStringLiteral("The page could not be saved as %1%2")
                               .arg(path, outcome->reason.isEmpty()
                                              ? QString()
                                              : QStringLiteral(": ") + outcome->reason));
}

void PageCommands::properties(int)
{
    EmbeddedBrowserPage *page = m_host.browser->page();
    PageProperties info;
    info.title = m_host.browser->LocationName();
    info.address = m_host.browser->LocationURL();

    // Type, size and date as the page itself knows them.
    auto answer = std::make_shared<std::optional<QVariantList>>();
    // The script returns three values: the content type, document.lastModified, and the decoded
    // body size of the navigation entry, or -1 when there is none.
    page->runJavaScript(
        QStringLiteral("(function() {"
                       "  var n = performance.getEntriesByType('navigation')[0];"
                       "  return [document.contentType || '', document.lastModified || '',"
                       "          n ? n.decodedBodySize : -1];"
                       "})()"),
        [answer](const QVariant &value) { *answer = value.toList(); });
    // On a timeout, or an answer of any other length, type, date and size are left as info already
    // held them.
    waitUntil([&] { return answer->has_value(); }, 10000);
    if (answer->has_value() && (*answer)->size() == 3) {
        const QVariantList &values = **answer;
        info.type = values[0].toString();
        // Read in the month/day/year form of document.lastModified; text in any other form gives
        // an invalid QDateTime.
        info.modified =
            QDateTime::fromString(values[1].toString(), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        bool ok = false;
        const qint64 size = values[2].toLongLong(&ok);
        // Both -1 from the script and a value that is no number end up as -1.
        info.size = ok && size >= 0 ? size : -1;
    }
    PagePropertiesDialog dialog(info, m_host.window);
    dialog.exec();
}

void PageCommands::connectMenus(const frmMainMenus &menus)
{
    // Each menu action is tied to its handler by member pointer; the four lookups below all share
    // lookup(), with their Lookup captured by value.
    const struct
    {
        QAction *action;
        void (PageCommands::*command)();
    } commands[] = {
        {menus.mnuPopup_Print, &PageCommands::mnuPopup_Print_Click},
        {menus.mnuPopup_SaveAS, &PageCommands::mnuPopup_SaveAS_Click},
        {menus.mnuPopup_Properties, &PageCommands::mnuPopup_Properties_Click},
        {menus.mnuPopup_ViewSource, &PageCommands::mnuPopup_ViewSource_Click},
        {menus.mnuPopup_AddFavorites, &PageCommands::mnuPopup_AddFavorites_Click},
        {menus.mnuHelpContents, &PageCommands::mnuHelpContents_Click},
        {menus.mnuHelpVelmoracom, &PageCommands::mnuHelpVelmoracom_Click},
    };
    for (const auto &c : commands)
        connect(c.action, &QAction::triggered, this, c.command);
    const struct
    {
        QAction *action;
        WebLookups::Lookup lookup;
    } lookups[] = {
        {menus.mnuPopup_GoogleSimilar, WebLookups::Lookup::GoogleSimilar},
        {menus.mnuPopup_LinkedBy, WebLookups::Lookup::LinkedBy},
        {menus.mnuPopup_Uptime, WebLookups::Lookup::Uptime},
        {menus.mnuPopup_ViewArchive, WebLookups::Lookup::ViewArchive},
    };
    for (const auto &l : lookups)
        connect(l.action, &QAction::triggered, this, [this, which = l.lookup] { lookup(which); });
}
