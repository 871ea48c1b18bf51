/*
 * Tests UpdateCheckCommand from end to end, using a SiteServerProcess as the update site. init
 * gives each test a fresh program folder, server and main window, and cleanup destroys them in
 * reverse order. A click shows the embedded browser and starts the check. The outcome is read from
 * the message box caught by answerNextBox, which is one of three: "No Update Yet!", "Update is
 * ready!" with Yes/No, or "Can't connect.".
 */
#include "app/frmMain.h"
#include "app/frmMainMenus.h"
#include "diagnostics/UpdateCheckCommand.h"
#include "platform/BrowserWindow.h"
#include "platform/EmbeddedBrowser.h"
#include "settings/FileApi.h"
#include "SiteServerProcess.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWebEngineView>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// tUpdateTimer's tick, shortened; the 60-tick rule stays. A check that expects an answer
// keeps half a minute for a busy machine's browser; one that expects none runs out fast.
constexpr int kAnswerTick = 500;
constexpr int kNoAnswerTick = 25;

// Record of what a message box showed. The Critical default is always overwritten once a box is
// captured.
struct Shown
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
};

// Answers the next message box with answer and tells what it showed.
std::shared_ptr<std::optional<Shown>> answerNextBox(QMessageBox::StandardButton answer)
{
    // The optional is shared with the handler, so the test sees what the handler stores later. It
    // stays empty until a QMessageBox is answered, and the QTRY waits poll on exactly that.
    auto shown = std::make_shared<std::optional<Shown>>();
    onNextModal(
        [shown, answer](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // A modal that is not a QMessageBox is neither recorded nor answered by this call.
            if (!box)
                return;
            *shown = Shown{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            box->button(answer)->click();
        },
        60000);
    return shown;
}

QStringList updateRequests(const SiteServerProcess &server)
{
    QStringList decoded;
    // Only update requests are kept. Percent-decoding turns an encoded backslash back into '\', so
    // the lines compare equal to the literal Auth2 values.
    for (const QString &line : server.requests().filter(u"GET /!/NewUpdate/?"_s))
        decoded << QUrl::fromPercentEncoding(line.toUtf8());
    return decoded;
}

} // namespace

class TestUpdateCheckCommand : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<ProgramFolderFixture>();
        m_server = std::make_unique<SiteServerProcess>();
        m_form = std::make_unique<frmMain>();
        m_form->setTag(m_folder->path());
    }

    void cleanup()
    {
        // Reverse order of creation: the window goes first, then the server, then the folder.
        m_form.reset();
        m_server.reset();
        m_folder.reset();
    }

    void sameVersionAndTheIdentifierKept()
    {
        // The server reports 412, the program's own version, so the answer must be "no update".
        QVERIFY(m_server->start({u"--current-version"_s, u"412"_s}));
        m_server->useAsSite();
        UpdateCheckCommand command(*m_form, kAnswerTick);

        auto shown = answerNextBox(QMessageBox::Ok);
        command.mnuToolsCheckforUpdate_Click();
        QVERIFY(m_form->WebBrowser1()->Visible());
        QTRY_VERIFY_WITH_TIMEOUT(shown->has_value(), 60000);
        QCOMPARE((*shown)->title, u"No Update Yet!"_s);
        QCOMPARE((*shown)->text, u"No update available yet, please try again later."_s);
        QCOMPARE((*shown)->icon, QMessageBox::Information);
        QCOMPARE((*shown)->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!command.check().isRunning());
        // The answer page stays in view.
        QVERIFY(m_form->WebBrowser1()->Visible());

        const QString id = m_form->installationId();
        // The identifier is five slash-separated digit groups with widths 3, 3, 2, 4 and 1.
        QVERIFY(QRegularExpression(u"^\\d{3}/\\d{3}/\\d{2}/\\d{4}/\\d$"_s).match(id).hasMatch());
        QCOMPARE(modFileAPI::ReadINIFile(u"U"_s), id);

        // In the second round the start count is 12. The same identifier must be sent, and only
        // Auth2 changes, from 19 to 20\21, giving exactly two logged requests.
        modFileAPI::WriteINIFile(u"C"_s, u"12"_s);
        shown = answerNextBox(QMessageBox::Ok);
        command.mnuToolsCheckforUpdate_Click();
        QTRY_VERIFY_WITH_TIMEOUT(shown->has_value(), 60000);
        QCOMPARE(m_form->installationId(), id);
        QCOMPARE(updateRequests(*m_server),
                 (QStringList{u"GET /!/NewUpdate/?Auth1="_s + id + u"&Auth2=19"_s,
                              u"GET /!/NewUpdate/?Auth1="_s + id + u"&Auth2=20\\21"_s}));
        QCOMPARE(m_folder->log(), QString());
    }

    void newerVersionOffersTheDownload_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void newerVersionOffersTheDownload()
    {
        QFETCH(bool, yes);
        QVERIFY(m_server->start({u"--current-version"_s, u"413"_s}));
        m_server->useAsSite();
        UpdateCheckCommand command(*m_form, kAnswerTick);

        const auto shown = answerNextBox(yes ? QMessageBox::Yes : QMessageBox::No);
        command.mnuToolsCheckforUpdate_Click();
        QTRY_VERIFY_WITH_TIMEOUT(shown->has_value(), 60000);
        QCOMPARE((*shown)->title, u"Update is ready!"_s);
        // The offer names the site's host and port, taken from the server's root address.
        QCOMPARE((*shown)->text, u"An update is available, would you like to visit "_s +
                                     QUrl(m_server->root()).authority() +
                                     u" to download it now?"_s);
        QCOMPARE((*shown)->icon, QMessageBox::NoIcon);
        QCOMPARE((*shown)->buttons, QMessageBox::Yes | QMessageBox::No);
        // AllowNewWindow follows the user's answer, so a popup is opened only after Yes.
        QCOMPARE(m_form->AllowNewWindow(), yes);

        EmbeddedBrowser &browser = *m_form->WebBrowser1();
        if (!yes) {
            // A new window would have been made when the answer was given.
            QVERIFY(browser.windows().isEmpty());
            return;
        }
        // After Yes, one popup window opens on the site's Download/ page, and the server logs the
        // GET for it.
        QTRY_COMPARE_WITH_TIMEOUT(browser.windows().size(), 1, 30000);
        QWebEngineView *view = browser.windows().first()->view();
        QTRY_COMPARE_WITH_TIMEOUT(view->url().toString(), m_server->root() + u"Download/"_s, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requests().contains(u"GET /Download/"_s), 30000);
        // The answer page stays in the embedded browser.
        QVERIFY(browser.LocationURL().endsWith(u"?Version=413"_s));
        // Frees the popup windows this test opened.
        qDeleteAll(browser.windows());
    }

    void noAnswerGivesCantConnect()
    {
        qputenv("VELMORA_SITE", "http://127.0.0.1:9"); // nothing listens there
        // With 25 ms ticks, TickLimit ticks take about 1.5 s, far inside the 60 s the box wait
        // allows.
        UpdateCheckCommand command(*m_form, kNoAnswerTick);
        // The second round shows that a failed check can be started again and fails the same way.
        for (int round = 0; round < 2; ++round) {
            const auto shown = answerNextBox(QMessageBox::Ok);
            command.mnuToolsCheckforUpdate_Click();
            QVERIFY(m_form->WebBrowser1()->Visible());
            QTRY_VERIFY_WITH_TIMEOUT(shown->has_value(), 60000);
            QCOMPARE((*shown)->title, u"Can't connect."_s);
            QCOMPARE((*shown)->text,
                     u"Unable to connect to update server, please try again later."_s);
            QCOMPARE((*shown)->icon, QMessageBox::Critical);
            QCOMPARE((*shown)->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            // A failed check hides the browser, unlike an answered one. This is polled rather than
            // checked at once.
            QTRY_VERIFY(!m_form->WebBrowser1()->Visible());
            QVERIFY(!command.check().isRunning());
        }
    }

    void toolsMenuStartsTheCheck()
    {
        QVERIFY(m_server->start());
        m_server->useAsSite();
        QVERIFY(!m_form->updateCheck().check().isRunning());
        // The window's own command ticks every 1000 ms, so it allows a minute before "Can't
        // connect." appears.
        QCOMPARE(m_form->updateCheck().check().tickInterval(), 1000);
        m_form->menus().mnuToolsCheckforUpdate->trigger();
        QVERIFY(m_form->updateCheck().check().isRunning());
        QVERIFY(m_form->WebBrowser1()->Visible());
        // One logged update request shows that the menu action led to a real request to the site.
        QTRY_COMPARE_WITH_TIMEOUT(updateRequests(*m_server).size(), 1, 30000);
    }

private:
    std::unique_ptr<ProgramFolderFixture> m_folder;
    std::unique_ptr<SiteServerProcess> m_server;
    std::unique_ptr<frmMain> m_form;
};

QTEST_MAIN(TestUpdateCheckCommand)
#include "tst_updatecheckcommand.moc"
