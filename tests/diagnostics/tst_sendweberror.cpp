/*
 * Sends the error log to a site server running as a child process, then checks what the server
 * recorded, what the caller's callback is told, whether the log file remains, and the message
 * shown. Each test function gets a new program folder and server from init; cleanup stops the
 * server before removing the folder.
 */
#include "app/frmMain.h"
#include "diagnostics/clsErrorHandler.h"
#include "diagnostics/ErrorReportMessages.h"
#include "diagnostics/SendWebError.h"
#include "platform/EmbeddedBrowser.h"
#include "SiteServerProcess.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kReportPath = u"/!/NewUpdate/Error_Reporting/Report.asp?"_s;
const QString kExampleQuery =
    u"LOG=v412$$Error%20Number%2053%20File%20not%20found$$%20%20%20%20%20Module:%20frmMain$$"
    u"%20%20%20%20%20Sub%20/%20Function:%20LoadURLs$$%20%20%20%20%20Line:%20240$$$$"_s;

struct Shown
{
    QString title;
    QString text;
    // Critical is the default, so a test expecting Warning or NoIcon fails if no box was copied.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
};

// Answers the next message box with OK and tells what it showed.
std::shared_ptr<std::optional<Shown>> answerNextBox()
{
    // Shared so that the callback, which runs after this function returns, and the test see the
    // same value. The optional stays empty if no message box arrives, and other modal widgets are
    // ignored.
    auto shown = std::make_shared<std::optional<Shown>>();
    onNextModal(
        [shown](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return;
            *shown = Shown{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            box->button(QMessageBox::Ok)->click();
        },
        60000);
    return shown;
}

} // namespace

class TestSendWebError : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(u"Velmora"_s); }

    void init()
    {
        // Fresh per test function, so logs and request records never carry over.
        m_folder = std::make_unique<ProgramFolderFixture>();
        m_server = std::make_unique<SiteServerProcess>();
    }

    void cleanup()
    {
        m_server.reset();
        m_folder.reset();
    }

    void noLogSendsNothing()
    {
        QVERIFY(m_server->start());
        m_server->useAsSite();
        EmbeddedBrowser browser;
        bool told = false;
        // Without a log file the callback is never called, the browser is never created or shown,
        // and the server records no request.
        modNetAPI::SendWebError(browser, [&](const ErrorReport::Outcome &) { told = true; });
        QVERIFY(!told);
        QVERIFY(!browser.Visible());
        QVERIFY(!browser.isCreated());
        QVERIFY(m_server->requests().isEmpty());
    }

    // The start-up prompt's Yes: the main window's hook sends, thanks and deletes.
    void exampleRecordIsReceivedThroughTheMainWindow()
    {
        QVERIFY(m_server->start());
        m_server->useAsSite();
        m_folder->logger().Log(u"frmMain"_s, u"LoadURLs"_s, 240, 53, u"File not found"_s);
        frmMain form;
        // Points the form at the fixture folder, where the hook looks for the log.
        form.setTag(m_folder->path());
        QVERIFY(form.hooks().SendWebError);

        const auto shown = answerNextBox();
        // The results are checked right after this call, so the send, the message and its answer
        // all happen within it.
        form.hooks().SendWebError();

        QVERIFY(shown->has_value());
        QCOMPARE((*shown)->text, ErrorReportMessages::ReceivedText);
        QCOMPARE((*shown)->title, QString());
        QCOMPARE((*shown)->icon, QMessageBox::Warning);
        QCOMPARE((*shown)->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // After a received report the log file is deleted and the browser is hidden.
        QVERIFY(!QFile::exists(m_folder->file(u"VMRA_ERROR.log"_s)));
        QVERIFY(!form.WebBrowser1()->Visible());

        // The filter keeps only report requests, which contain "/!/", leaving out any other
        // request the browser makes.
        const QStringList sent = m_server->requests().filter(u"/!/"_s);
        QCOMPARE(sent, QStringList{u"GET "_s + kReportPath + kExampleQuery});
        // The server stores "v412" followed by the log, with each "$$" turned back into CRLF.
        QCOMPARE(m_server->reports(),
                 QStringList{u"v412\r\nError Number 53 File not found\r\n     Module: frmMain\r\n"
                             u"     Sub / Function: LoadURLs\r\n     Line: 240\r\n\r\n"_s});
    }

    // "&" travels escaped; "#" is left as it is, so the browser keeps what follows it as
    // the address's fragment: the server sees the log up to there, and its redirect keeps
    // the fragment, so the answer is not the bare site root and the log stays.
    void ampersandIsEscapedAndHashStays()
    {
        QVERIFY(m_server->start());
        m_server->useAsSite();
        m_folder->logger().Log(u"frmMain"_s, u"OpenURL"_s, 100, 5, u"a&b #c"_s);
        EmbeddedBrowser browser;
        std::optional<ErrorReport::Outcome> outcome;
        modNetAPI::SendWebError(browser, [&](const ErrorReport::Outcome &o) { outcome = o; });
        QCOMPARE(
            m_server->requests().filter(u"/!/"_s),
            QStringList{u"GET "_s + kReportPath + u"LOG=v412$$Error%20Number%205%20a%26b%20"_s});
        QVERIFY(outcome);
        QVERIFY(outcome->location.startsWith(m_server->root() + u"#c$$"_s));
        QVERIFY(!outcome->received);
        QVERIFY(QFile::exists(m_folder->file(u"VMRA_ERROR.log"_s)));
    }

    void otherAnswerKeepsTheLog()
    {
        // With --reject-reports the server answers 503 and gives no redirect, so the outcome is
        // "not received".
        QVERIFY(m_server->start({u"--reject-reports"_s}));
        m_server->useAsSite();
        m_folder->logger().Log(u"frmMain"_s, u"LoadURLs"_s, 240, 53, u"File not found"_s);
        const QByteArray log = m_folder->read(u"VMRA_ERROR.log"_s);
        EmbeddedBrowser browser;
        std::optional<ErrorReport::Outcome> outcome;
        bool visibleWhenTold = false;
        modNetAPI::SendWebError(browser, [&](const ErrorReport::Outcome &o) {
            outcome = o;
            // The browser is visible while the callback runs and hidden once SendWebError returns.
            visibleWhenTold = browser.Visible();
        });
        QVERIFY(outcome);
        QVERIFY(!outcome->received);
        QCOMPARE(outcome->programFolder, m_folder->path());
        // The reported location is the full request address as sent.
        QCOMPARE(outcome->location, m_server->root() + kReportPath.mid(1) + kExampleQuery);
        QVERIFY(visibleWhenTold);
        QVERIFY(!browser.Visible());
        QCOMPARE(m_folder->read(u"VMRA_ERROR.log"_s), log);
    }

    void deadServerKeepsTheLog()
    {
        // VELMORA_SITE is the dead loopback address of the test environment.
        qputenv("VELMORA_SITE", "http://127.0.0.1:9");
        m_folder->logger().Log(u"frmMain"_s, u"LoadURLs"_s, 240, 53, u"File not found"_s);
        EmbeddedBrowser browser;
        std::optional<ErrorReport::Outcome> outcome;
        modNetAPI::SendWebError(browser, [&](const ErrorReport::Outcome &o) { outcome = o; });
        QVERIFY(outcome && !outcome->received);
        // Nothing answers on port 9, and the location is still the report address.
        QVERIFY(outcome->location.startsWith(u"http://127.0.0.1:9/!/NewUpdate/"_s));
        QVERIFY(QFile::exists(m_folder->file(u"VMRA_ERROR.log"_s)));
    }

    // Failures recorded while the report is on its way are not lost with it.
    void recordsAddedMeanwhileStay()
    {
        QVERIFY(m_server->start());
        m_server->useAsSite();
        m_folder->logger().Log(u"frmMain"_s, u"LoadURLs"_s, 240, 53, u"File not found"_s);
        // The new record is written 200 ms after the send begins, while it waits for the answer.
        QTimer::singleShot(200, [this] {
            m_folder->logger().Log(u"frmMain"_s, u"SaveURLs"_s, 110, 70, u"Permission denied"_s);
        });
        EmbeddedBrowser browser;
        std::optional<ErrorReport::Outcome> outcome;
        modNetAPI::SendWebError(browser, [&](const ErrorReport::Outcome &o) { outcome = o; });
        QVERIFY(outcome && outcome->received);
        // Once the report is received, only the record that was sent is removed, and the one added
        // meanwhile remains.
        QCOMPARE(m_folder->read(u"VMRA_ERROR.log"_s),
                 clsErrorHandler::recordText(u"frmMain"_s, u"SaveURLs"_s, 110, 70,
                                             u"Permission denied"_s) +
                     "\r\n");
    }

    void notReceivedMessage()
    {
        QWidget parent;
        const auto shown = answerNextBox();
        // For a report not received, the program folder and location appear on two lines, with the
        // application name as title and no icon.
        ErrorReportMessages::show(&parent, {false, u"/opt/velmora"_s, u"http://x/y"_s});
        QVERIFY(shown->has_value());
        QCOMPARE((*shown)->text, u"/opt/velmora\nhttp://x/y"_s);
        QCOMPARE((*shown)->title, u"Velmora"_s);
        QCOMPARE((*shown)->icon, QMessageBox::NoIcon);
        QCOMPARE((*shown)->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

private:
    std::unique_ptr<ProgramFolderFixture> m_folder;
    std::unique_ptr<SiteServerProcess> m_server;
};

QTEST_MAIN(TestSendWebError)
#include "tst_sendweberror.moc"
