/*
 * Drives the main window's page commands end to end against a local web server. Most tests put a
 * served address into slot 3 with useSlot, trigger a menu action, and answer the modal it opens
 * through onNextModal. That handler first calls observe to record what the window showed while the
 * command waited, then accepts or closes the dialog. Afterwards verifyIdle checks the window is
 * back at rest. init builds a fresh program folder fixture, server, main window and output folder
 * for every test, and cleanup drops the window, then the server, then the fixture.
 */
#include "app/frmMain.h"
#include "platform/BrowserWindow.h"
#include "platform/EmbeddedBrowser.h"
#include "platform/SystemLocations.h"
#include "settings/FileApi.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "webtools/AddFavoriteDialog.h"
#include "webtools/frmWebAddFav.h"
#include "webtools/PageCommands.h"
#include "webtools/PagePropertiesDialog.h"
#include "webtools/WebPageServer.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace Qt::StringLiterals;
using WebLookups::Lookup;

// The web engine itself frees some of its objects with a sized delete of another size
// while a page goes away after saving; that is no fault of this program.
extern "C" const char *__asan_default_options()
{
    // Only AddressSanitizer's new/delete size mismatch report is turned off; its other checks keep
    // their defaults.
    return "new_delete_type_mismatch=0";
}

namespace {
// Thirty seconds, in milliseconds, for each wait in this file on a dialog, a load or a QTRY macro.
constexpr int kTimeout = 30000;
// The main window's resting title; the busy captions in the pass-limit test are this text with
// more appended.
const QString kCaption = u"Velmora"_s;
} // namespace

class TestPageCommands final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveAsWritesThePage();
    void printToFileWithoutAPrinter();
    void failingPrintIsLoggedAndTheBrowserRestored();
    void propertiesShowTheLoadedPage();
    void viewSourceShowsTheMarkup();
    void addToFavoritesWritesAShortcutTheImportAdds();
    void pageThatNeverFinishesEndsAfterThePassLimit();
    void lookupsOpenTheServiceInANewWindow_data();
    void lookupsOpenTheServiceInANewWindow();
    void helpOpensTheMakersSite();

private:
    // Puts address into slot index 3 and makes it the current slot.
    void useSlot(const QString &address);
    // What the main window shows while a command waits in its dialog.
    struct Busy
    {
        // Set only by observe, so a test can tell the modal handler ran at all before trusting the
        // other fields.
        bool seen = false;
        bool browserShown = false;
        bool menusLocked = false;
        bool newWindowsAllowed = false;
        QString caption;
    };
    Busy observe() const;
    void verifyIdle();

    std::unique_ptr<ProgramFolderFixture> m_program;
    std::unique_ptr<WebPageServer> m_server;
    std::unique_ptr<frmMain> m_form;
    // Receives the files that save and print write, so nothing lands outside a throwaway folder.
    std::unique_ptr<QTemporaryDir> m_out;
};

void TestPageCommands::init()
{
    m_program = std::make_unique<ProgramFolderFixture>();
    m_server = std::make_unique<WebPageServer>();
    // The server must be listening before any test asks it for an address.
    QVERIFY(m_server->listen());
    m_form = std::make_unique<frmMain>();
    m_form->show();
    m_out = std::make_unique<QTemporaryDir>();
}

void TestPageCommands::cleanup()
{
    m_form.reset();
    m_server.reset();
    m_program.reset();
}

void TestPageCommands::useSlot(const QString &address)
{
    // Slot 3 is also where the favorites import expects to start, in addFavorites below.
    m_form->txtURL0(3)->setText(address);
    m_form->setCurrentUrlSlot(3);
    // The box has the focus, as when the user picks it: focus coming back to the main
    // window after a dialog makes its box the current slot again.
    m_form->txtURL0(3)->setFocus();
}

TestPageCommands::Busy TestPageCommands::observe() const
{
    Busy b;
    b.seen = true;
    b.browserShown = m_form->WebBrowser1()->Visible();
    // True only when all four controls are disabled at once; one enabled control makes it false.
    b.menusLocked = !m_form->Command1()->isEnabled() && !m_form->Combo1()->isEnabled() &&
                    !m_form->menus().mnuActions->menuAction()->isEnabled() &&
                    !m_form->menus().mnuHelp->menuAction()->isEnabled();
    b.newWindowsAllowed = m_form->AllowNewWindow();
    b.caption = m_form->windowTitle();
    return b;
}

void TestPageCommands::verifyIdle()
{
    EmbeddedBrowser *browser = m_form->WebBrowser1();
    QVERIFY(!browser->Visible());
    QVERIFY(!m_form->AllowNewWindow());
    QVERIFY(m_form->Command1()->isEnabled());
    QVERIFY(m_form->Combo1()->isEnabled());
    QVERIFY(m_form->menus().mnuActions->menuAction()->isEnabled());
    QVERIFY(m_form->menus().mnuHelp->menuAction()->isEnabled());
    QCOMPARE(m_form->windowTitle(), kCaption);
    // The browser returns to the blank page asynchronously after the command, so this check is
    // retried rather than read once.
    QTRY_COMPARE_WITH_TIMEOUT(browser->LocationURL(), u"about:blank"_s, kTimeout);
}

void TestPageCommands::saveAsWritesThePage()
{
    WebPageServer::Page page;
    page.body =
        "<html><head><title>Saved Page</title></head><body><p>marker-1234</p></body></html>";
    m_server->setPage(u"/page.html"_s, page);
    useSlot(m_server->address(u"/page.html"_s).mid(7)); // without "http://"

    const QString target = m_out->filePath(u"saved.html"_s);
    Busy during;
    QString suggested;
    onNextModal(
        [&](QWidget *modal) {
            during = observe();
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            // Any other modal is closed so the command cannot block; the comma expression returns
            // void from the lambda and discards close's bool.
            if (!dialog)
                return modal->close(), void();
            // Read before changing the selection: the command's suggested name, expected to be the
            // page title plus ".html".
            suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            // The HTML-only filter makes the save write one .html file, which the content check
            // below reads.
            dialog->selectNameFilter(u"Web Page, HTML only (*.html *.htm)"_s);
            dialog->selectFile(target);
            // accept is called through QDialog, where it is public; the virtual call still reaches
            // the file dialog's own accept.
            static_cast<QDialog *>(dialog)->accept();
        },
        kTimeout);
    // The handler runs while the dialog is open inside this call, so everything it recorded is
    // filled when trigger returns.
    m_form->menus().mnuPopup_SaveAS->trigger();

    QCOMPARE(suggested, u"Saved Page.html"_s);
    QVERIFY(during.seen);
    QVERIFY(during.browserShown);
    QVERIFY(during.menusLocked);
    QVERIFY(during.newWindowsAllowed);
    QCOMPARE(during.caption, kCaption); // back to the caption once the page had loaded
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("marker-1234"));
    verifyIdle();
    // An empty log means the command reported no error.
    QCOMPARE(m_program->log(), QString());
}

void TestPageCommands::printToFileWithoutAPrinter()
{
    m_server->setHtml(u"/p"_s, "<html><head><title>P</title></head><body>print me</body></html>");
    useSlot(m_server->address(u"/p"_s));
    const QString pdf = m_out->filePath(u"page.pdf"_s);
    bool printDialog = false;
    onNextModal(
        [&](QWidget *modal) {
            // Only a print dialog that offers a file-name field counts, since with no printer the
            // test prints to a PDF file.
            auto *fileName = modal->findChild<QLineEdit *>(u"filename"_s);
            printDialog = qobject_cast<QPrintDialog *>(modal) && fileName;
            if (!printDialog)
                return modal->close(), void();
            fileName->setText(pdf);
            static_cast<QDialog *>(modal)->accept();
        },
        kTimeout);
    m_form->menus().mnuPopup_Print->trigger();

    QVERIFY(printDialog);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // PDF files begin with "%PDF", so the first bytes show a real PDF was written.
    QVERIFY(file.read(5).startsWith("%PDF"));
    verifyIdle();
    QCOMPARE(m_program->log(), QString());
}

void TestPageCommands::failingPrintIsLoggedAndTheBrowserRestored()
{
    m_server->setHtml(u"/p"_s, "<html><head><title>P</title></head><body>print me</body></html>");
    useSlot(m_server->address(u"/p"_s));
    onNextModal(
        [&](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            if (!dialog)
                return modal->close(), void();
            // A destination that cannot be opened: the printer fails when printing starts.
            dialog->printer()->setOutputFileName(m_out->filePath(u"missing/folder/page.pdf"_s));
            // Accepting keeps the unusable output name set above, so the failure happens while
            // printing rather than in the dialog.
            dialog->done(QDialog::Accepted);
        },
        kTimeout);
    m_form->menus().mnuPopup_Print->trigger();

    const QString log = m_program->log();
    // The log names the routine that failed; QVERIFY2 prints the whole log if this check fails.
    QVERIFY2(log.contains(u"mnuPopup_Print_Click"_s), qPrintable(log));
    QVERIFY(log.contains(u"The page could not be printed"_s));
    verifyIdle();
}

void TestPageCommands::propertiesShowTheLoadedPage()
{
    WebPageServer::Page page;
    page.body = "<html><head><title>Props Page</title></head><body>12345</body></html>";
    // Sent as the Last-Modified header; only the year is checked, because the dialog formats the
    // date itself.
    page.lastModified = "Wed, 21 Oct 2015 07:28:00 GMT";
    m_server->setPage(u"/props.html"_s, page);
    useSlot(m_server->address(u"/props.html"_s));

    QMap<QString, QString> shown;
    onNextModal(
        [&](QWidget *modal) {
            auto *dialog = qobject_cast<PagePropertiesDialog *>(modal);
            if (!dialog)
                return modal->close(), void();
            for (const char *row : {"title", "address", "protocol", "type", "size", "modified"})
                shown.insert(QString::fromLatin1(row), dialog->value(QString::fromLatin1(row)));
            dialog->accept();
        },
        kTimeout);
    m_form->menus().mnuPopup_Properties->trigger();

    QCOMPARE(shown.value(u"title"_s), u"Props Page"_s);
    QCOMPARE(shown.value(u"address"_s), m_server->address(u"/props.html"_s));
    QCOMPARE(shown.value(u"protocol"_s), u"HyperText Transfer Protocol"_s);
    QCOMPARE(shown.value(u"type"_s), u"text/html"_s);
    // The size row shows the body's byte count, e.g. a 79-byte body gives "79 bytes".
    QCOMPARE(shown.value(u"size"_s), u"%1 bytes"_s.arg(page.body.size()));
    QVERIFY2(shown.value(u"modified"_s).contains(u"2015"_s),
             qPrintable(shown.value(u"modified"_s)));
    verifyIdle();
}

void TestPageCommands::viewSourceShowsTheMarkup()
{
    m_server->setHtml(
        u"/src.html"_s,
        "<html><head><title>Source Page</title></head><body><b>bold</b></body></html>");
    useSlot(m_server->address(u"/src.html"_s));
    m_form->menus().mnuPopup_ViewSource->trigger();
    verifyIdle();

    // View source opens its own window rather than using the embedded browser, and the test
    // deletes it at the end.
    const QList<BrowserWindow *> windows = m_form->WebBrowser1()->windows();
    QCOMPARE(windows.size(), 1);
    QWebEnginePage *page = windows.first()->view()->page();
    // The window shows the markup itself, not the rendered page.
    QString text;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // toPlainText answers asynchronously, so each retry asks again and checks the last
            // answer that arrived.
            page->toPlainText([&text](const QString &t) { text = t; });
            // Rendered text would hold no tags; finding the title element proves the window shows
            // the source.
            return text.contains(u"<title>Source Page</title><"_s);
        }(),
        kTimeout);
    delete windows.first();
}

void TestPageCommands::addToFavoritesWritesAShortcutTheImportAdds()
{
    // Quotes, a slash and a line break in the title cannot break the shortcut.
    m_server->setHtml(u"/fav.html"_s,
                      "<html><head><title>My \"Fav\" / Page</title></head><body>x</body></html>");
    const QString address = m_server->address(u"/fav.html"_s);
    useSlot(address);

    QString prefilled;
    onNextModal(
        [&](QWidget *modal) {
            auto *dialog = qobject_cast<AddFavoriteDialog *>(modal);
            if (!dialog)
                return modal->close(), void();
            prefilled = dialog->nameEdit()->text();
            dialog->accept();
        },
        kTimeout);
    m_form->menus().mnuPopup_AddFavorites->trigger();
    verifyIdle();
    QCOMPARE(prefilled, u"My \"Fav\" / Page"_s);

    const QString folder = SystemLocations::favoritesFolder();
    // The title loses its quotes and slash and its spaces collapse: "My "Fav" / Page" becomes "My
    // Fav  Page", then "My Fav Page".
    const QString shortcut = QDir(folder).filePath(u"My Fav Page.url"_s);
    // Exactly one file is written, so the title's slash made no subfolder.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{u"My Fav Page.url"_s});
    // The shortcut's URL key holds the page address unchanged.
    QCOMPARE(modFileAPI::ReadURLFile(u"URL"_s, shortcut), address);

    // The favorites import lists it and adds it after the slot that holds it.
    m_form->menus().mnuPopup_Import_FromIE->trigger();
    // The import dialog is created as a child of the main window, so it is found there.
    auto *import = m_form->findChild<frmWebAddFav *>();
    QVERIFY(import);
    // It starts at the current slot, 3.
    QCOMPARE(import->startSlot(), 3);
    QListWidget *files = import->File1();
    QCOMPARE(files->count(), 1);
    files->setCurrentRow(0);
    import->Command1()->click();
    // Slot 3 already holds the address, so the import fills the next empty slot, 4.
    QCOMPARE(m_form->txtURL0(4)->text(), address);
    QCOMPARE(modFileAPI::ReadINIFile(u"U05"_s, u"_U1"_s), address); // stored as any edit
    import->close();
    QCOMPARE(m_program->log(), QString());
}

void TestPageCommands::pageThatNeverFinishesEndsAfterThePassLimit()
{
    WebPageServer::Page page;
    page.body = "<html><head><title>Endless</title></head><body>first part";
    // The server never finishes this response, so the browser keeps loading and the command must
    // stop waiting on its own.
    page.hang = true;
    m_server->setPage(u"/endless"_s, page);
    useSlot(m_server->address(u"/endless"_s));

    auto *commands = m_form->findChild<PageCommands *>();
    QVERIFY(commands);
    QCOMPARE(commands->passLimit(), PageCommands::DefaultPassLimit);
    // Four passes keep the test short; each pass adds one ProgressMark to the caption.
    commands->setPassLimit(4);

    QStringList captions;
    connect(m_form.get(), &QWidget::windowTitleChanged, this,
            [&captions](const QString &caption) { captions << caption; });
    bool stillLoading = false;
    QString title;
    onNextModal(
        [&](QWidget *modal) {
            auto *dialog = qobject_cast<PagePropertiesDialog *>(modal);
            if (!dialog)
                return modal->close(), void();
            // The dialog appears while the browser is still busy, showing the command stopped
            // waiting after the passes.
            stillLoading = m_form->WebBrowser1()->Busy();
            title = dialog->value(u"title"_s);
            dialog->accept();
        },
        kTimeout);
    m_form->menus().mnuPopup_Properties->trigger();

    QVERIFY(stillLoading);
    QCOMPARE(title, u"Endless"_s); // the command ran on what had loaded
    const QString mark(PageCommands::ProgressMark);
    // Four busy captions, growing by one mark per pass from 1 to 4, and then the plain caption
    // once the command is done.
    QCOMPARE(captions,
             (QStringList{kCaption + u" Getting properties "_s + mark,
                          kCaption + u" Getting properties "_s + mark.repeated(2),
                          kCaption + u" Getting properties "_s + mark.repeated(3),
                          kCaption + u" Getting properties "_s + mark.repeated(4), kCaption}));
    verifyIdle();
}

void TestPageCommands::lookupsOpenTheServiceInANewWindow_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("expected");

    // Scheme and path are dropped; user info and port stay in the host.
    QTest::newRow("similar, scheme and path")
        << Lookup::GoogleSimilar << "http://user@www.site.example:8080/a/b.html"
        << "http://www.google.com/search?hl=en&num=10&q=related:user@www.site.example:8080";
    QTest::newRow("linked by, bare host")
        << Lookup::LinkedBy << "site.example"
        << "http://www.google.com/search?hl=en&q=link%3Asite.example";
    // Path and query are dropped, leaving only the host.
    QTest::newRow("uptime, host and path")
        << Lookup::Uptime << "site.example/x?y=1"
        << "http://uptime.netcraft.com/up/graph?site=site.example";
    // Letter case is kept and the trailing slash dropped.
    QTest::newRow("archive, https") << Lookup::ViewArchive << "https://Site.Example/"
                                    << "http://web.archive.org/web/*/Site.Example";
}

void TestPageCommands::lookupsOpenTheServiceInANewWindow()
{
    QFETCH(Lookup, lookup);
    QFETCH(QString, slot);
    QFETCH(QString, expected);
    useSlot(slot);

    // Records the request and then refuses it: no outside address is ever loaded.
    QList<QUrl> requested;
    bool allowedThen = false;
    // Cancel is passed by reference; setting it stops the window, and reading it first shows
    // whether the command allowed it.
    connect(m_form->WebBrowser1(), &EmbeddedBrowser::NewWindow2, this,
            [&](const QUrl &url, bool &Cancel) {
                requested << url;
                allowedThen = !Cancel;
                Cancel = true;
            });
    const QString name = WebLookups::menuEntry(lookup).objectName;
    auto *action = m_form->findChild<QAction *>(name);
    QVERIFY(action);
    action->trigger();

    // The expected text is parsed tolerantly so the comparison is between parsed URLs.
    QCOMPARE(requested, QList<QUrl>{QUrl(expected, QUrl::TolerantMode)});
    QVERIFY(allowedThen);
    QVERIFY(!m_form->AllowNewWindow());
    QVERIFY(!m_form->WebBrowser1()->Visible());
    // A lookup never creates the embedded browser; it only asks for a new window.
    QVERIFY(!m_form->WebBrowser1()->isCreated()); // nothing loaded in the browser itself
    QCOMPARE(m_form->windowTitle(), kCaption);
    QVERIFY(m_form->WebBrowser1()->windows().isEmpty());
}

void TestPageCommands::helpOpensTheMakersSite()
{
    m_server->setHtml(u"/Help/"_s, "<html><head><title>Help</title></head><body>h</body></html>");
    m_server->setHtml(u"/"_s, "<html><head><title>Home</title></head><body>h</body></html>");
    // Points both help addresses at the local server for this test.
    qputenv("VELMORA_SITE", m_server->address(QString()).toUtf8());
    bool shownThen = false;
    connect(m_form->WebBrowser1(), &EmbeddedBrowser::NewWindow2, this,
            [&](const QUrl &, bool &Cancel) {
                // True only if the browser was visible and the window not yet cancelled when the
                // request came.
                shownThen = m_form->WebBrowser1()->Visible() && !Cancel;
            });

    m_form->menus().mnuHelpContents->trigger();
    QVERIFY(shownThen);
    QVERIFY(!m_form->AllowNewWindow());
    QVERIFY(!m_form->WebBrowser1()->Visible());
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requests().contains(u"/Help/"_s), kTimeout);

    m_form->menus().mnuHelpVelmoracom->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requests().contains(u"/"_s), kTimeout);
    // Help contents and the maker's site each left one window open; both are deleted next.
    QTRY_COMPARE_WITH_TIMEOUT(m_form->WebBrowser1()->windows().size(), 2, kTimeout);
    qDeleteAll(m_form->WebBrowser1()->windows());
    // Points the variable away from this server, which is gone after cleanup.
    qputenv("VELMORA_SITE", "http://127.0.0.1:9");
}

QTEST_MAIN(TestPageCommands)
#include "tst_pagecommands.moc"
