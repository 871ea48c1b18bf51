// The four network dialogs as forms: opening from the main window, placement, closing, the
// Host box, and the WHOIS dialog against a WHOIS server on loopback. Only loopback addresses
// are contacted; the names of the fixed WHOIS servers are never looked up here.
#include "nettools/frmNetHostLookup.h"
#include "nettools/frmNetPing.h"
#include "nettools/frmNetTrace.h"
#include "nettools/frmNetWhoIS.h"
#include "nettools/NetTools.h"
#include "nettools/WhoisRules.h"
#include "platform/IcmpEcho.h"
#include "settings/FileApi.h"
#include "support/TestSupport.h"
#include "WhoisTestServer.h"
#include "app/frmMain.h"
#include "app/frmMainMenus.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using modFileAPI::ReadINIFile;
using modFileAPI::WriteINIFile;

namespace {

// Finds a control by object name anywhere below the dialog. A missing control aborts the whole run
// with qFatal rather than failing one test, because every caller dereferences the result.
template <class T> T *child(QWidget *dialog, const char *name)
{
    auto *control = dialog->findChild<T *>(QLatin1String(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

} // namespace

// Each test runs against a fresh program folder and a plain visible QWidget as the main window;
// init() builds both and cleanup() removes them.
class tst_NetDialogs final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openAndClose_data();
    void openAndClose();
    void popupMenuOpensTools_data();
    void popupMenuOpensTools();
    void placementFollowsMainWindow();
    void lookupTrimsAndRefusesLongText();
    void pingAndTraceOnLoopback();
    void closingWhileWorking();
    void whoisAnswerInPieces();
    void whoisDottedAddressSelectsFirstServer();
    void whoisAddAndDeleteAcrossReopen();
    void whoisClosedDuringAnswer();
    void whoisRefused();

private:
    frmNetWhoIS *openWhois(const QString &slot, quint16 port);

    std::unique_ptr<ProgramFolderFixture> m_folder;
    std::unique_ptr<QWidget> m_main;
};

void tst_NetDialogs::init()
{
    m_folder = std::make_unique<ProgramFolderFixture>();
    m_main = std::make_unique<QWidget>();
    m_main->setWindowTitle(QStringLiteral("Velmora"));
    m_main->setGeometry(300, 200, 640, 480);
    m_main->show();
    // The main window has to be exposed before a dialog opens, because opening a tool hides it and
    // places the dialog at its position.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void tst_NetDialogs::cleanup()
{
    // Dialogs left open by a failed test are collected through QPointer first. If deleting one
    // takes another with it, its entry turns null, and deleting null does nothing.
    QList<QPointer<NetToolDialog>> left;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<NetToolDialog *>(w))
            left.append(dialog);
    }
    qDeleteAll(left);
    m_main.reset();
    m_folder.reset();
}

void tst_NetDialogs::openAndClose_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("byEscape");

    const QString slot = QStringLiteral("http://www.example.com/dir/page.html");
    QTest::newRow("DNS lookup") << int(NetTools::Tool::HostLookup) << "frmNetHostLookup"
                                << "www.example.com" << false;
    QTest::newRow("ping") << int(NetTools::Tool::Ping) << "frmNetPing"
                          << "www.example.com" << true;
    QTest::newRow("trace route") << int(NetTools::Tool::TraceRoute) << "frmNetTrace"
                                 << "www.example.com" << false;
    QTest::newRow("WHOIS") << int(NetTools::Tool::WhoIs) << "frmNetWhoIS"
                           << "example.com" << true;
}

void tst_NetDialogs::openAndClose()
{
    QFETCH(int, tool);
    QFETCH(QString, dialogClass);
    QFETCH(QString, host);
    QFETCH(bool, byEscape);

    const QString slot = QStringLiteral("http://www.example.com/dir/page.html");
    // NetTools::open hides the main window, shows the tool's dialog and fills Host from the URL.
    QPointer<QDialog> dialog = NetTools::open(NetTools::Tool(tool), m_main.get(), slot);
    QVERIFY(dialog);
    QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), dialogClass);
    QVERIFY(!m_main->isVisible());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Network Tools"));
    // Equal minimum and maximum sizes make the dialog fixed in size, and it offers no minimize or
    // maximize button.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(
        !(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(child<QLineEdit>(dialog, "Host")->text(), host);
    // The dialog may reach its place only after events are processed, so the check is retried.
    QTRY_COMPARE(dialog->pos(), m_main->pos());

    // Opening the same tool again brings the open dialog forward.
    QCOMPARE(NetTools::open(NetTools::Tool(tool), m_main.get(), QStringLiteral("other.example")),
             dialog.data());

    // The rows alternate between Escape and close(), so both ways of closing are covered.
    if (byEscape)
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->close();
    QVERIFY(m_main->isVisible());
    QTRY_VERIFY(!dialog); // unloaded: the next opening starts afresh
    QVERIFY(m_folder->log().isEmpty());
}

void tst_NetDialogs::popupMenuOpensTools_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("host");
    QTest::newRow("DNS lookup") << "mnuPopup_NetTools_DNSLookup" << "frmNetHostLookup"
                                << "www.example.com:8080";
    QTest::newRow("ping") << "mnuPopup_NetTools_Ping" << "frmNetPing" << "www.example.com:8080";
    QTest::newRow("trace route") << "mnuPopup_NetTools_Trace" << "frmNetTrace"
                                 << "www.example.com:8080";
    QTest::newRow("WHOIS") << "mnuPopup_NetTools_WhoIS" << "frmNetWhoIS" << "example.com:8080";
}

void tst_NetDialogs::popupMenuOpensTools()
{
    QFETCH(QString, entry);
    QFETCH(QString, dialogClass);
    QFETCH(QString, host);

    // This test needs the real frmMain with its popup menu, so the plain window is released first.
    m_main.reset();
    frmMain form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.txtURL0(2)->setText(QStringLiteral("http://other.example/"));
    form.txtURL0(7)->setText(QStringLiteral("http://www.example.com:8080/a/b"));
    // The two slots hold different URLs, so the Host text shows which slot the menu reads: dialog
    // slot 7 wins over current slot 2.
    form.setCurrentUrlSlot(2);
    form.setDialogSlot(7); // the box last under the pointer

    auto *action = form.findChild<QAction *>(entry);
    QVERIFY(action);
    action->trigger();
    QDialog *dialog = nullptr;
    // The menu action returns nothing, so the opened dialog is found by class name among the
    // visible top-level windows.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (QString::fromLatin1(w->metaObject()->className()) == dialogClass && w->isVisible())
            dialog = qobject_cast<QDialog *>(w);
    }
    QVERIFY(dialog);
    QVERIFY(!form.isVisible());
    QCOMPARE(child<QLineEdit>(dialog, "Host")->text(), host);
    QTRY_COMPARE(dialog->pos(), form.pos());
    dialog->close();
    QVERIFY(form.isVisible());
}

void tst_NetDialogs::placementFollowsMainWindow()
{
    QPointer<QDialog> dialog =
        NetTools::open(NetTools::Tool::Ping, m_main.get(), QStringLiteral("127.0.0.1"));
    QTRY_COMPARE(dialog->pos(), m_main->pos());
    dialog->move(20, 30); // the user drags it away
    m_main->move(420, 260);

    // Activating another window and then the dialog again makes the dialog move to the main
    // window's new corner at 420,260 instead of staying where it was dragged.
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    dialog->activateWindow();
    QTRY_VERIFY(dialog->isActiveWindow());
    QTRY_COMPARE(dialog->pos(), m_main->pos()); // back at the main window's corner
    dialog->close();
}

void tst_NetDialogs::lookupTrimsAndRefusesLongText()
{
    // Built directly, so the untrimmed text stays in the Host box until a lookup runs.
    auto *dialog = new frmNetHostLookup(m_main.get(), QStringLiteral("  127.0.0.9  "));
    dialog->show();
    QSignalSpy finished(dialog, &frmNetHostLookup::lookupFinished);
    auto *host = child<QLineEdit>(dialog, "Host");
    auto *address = child<QLineEdit>(dialog, "Address");
    QCOMPARE(host->text(), QStringLiteral("  127.0.0.9  "));
    QVERIFY(host->alignment() & Qt::AlignHCenter);
    QVERIFY(address->isReadOnly());

    QTest::keyClick(host, Qt::Key_Return); // "Resolve Host" is the default button
    QVERIFY(finished.wait(20000));
    QCOMPARE(host->text(), QStringLiteral("127.0.0.9"));
    QCOMPARE(address->text(), QStringLiteral("127.0.0.9"));

    // Longer than 64 characters: not resolved, logged, Address emptied.
    host->setText(QStringLiteral("127.0.0.1") + QString(56, u' ') + QStringLiteral("x"));
    child<QPushButton>(dialog, "Resolve")->click();
    QVERIFY(finished.wait(20000));
    QCOMPARE(address->text(), QString());
    QVERIFY2(m_folder->log().contains(QStringLiteral("Resolve_Click")),
             qPrintable(m_folder->log()));
    dialog->close();
}

void tst_NetDialogs::pingAndTraceOnLoopback()
{
    {
        IcmpEcho echo;
        if (!echo.open())
            QSKIP(qPrintable(echo.failureText().simplified()));
    }
    auto *ping = new frmNetPing(m_main.get(), QStringLiteral("http://127.0.0.1:8080/x"));
    ping->show();
    auto *host = child<QLineEdit>(ping, "Host");
    // From a URL, the ping box keeps host and port but drops the scheme and the path; the port is
    // then removed by hand before pinging.
    QCOMPARE(host->text(), QStringLiteral("127.0.0.1:8080"));
    host->setText(QStringLiteral("127.0.0.1"));
    auto *button = child<QPushButton>(ping, "cmdPing");
    QSignalSpy pinged(ping, &frmNetPing::seriesFinished);
    button->click();
    QVERIFY(!button->isEnabled()); // no second series while one runs
    QVERIFY(pinged.wait(60000));
    QVERIFY(button->isEnabled());
    const QString status = child<QPlainTextEdit>(ping, "txtStatus")->toPlainText();
    QCOMPARE(status.count(QStringLiteral(" Reply from 127.0.0.1: Bytes = 32 RTT = ")), 5);
    // The box has only \n where the output had CR LF, so the empty line before the average shows
    // as \n\n.
    QVERIFY(status.contains(QStringLiteral("\n\n Average Speed: ")));
    ping->close();

    auto *trace = new frmNetTrace(m_main.get(), QStringLiteral("127.0.0.1"));
    trace->show();
    QSignalSpy traced(trace, &frmNetTrace::traceFinished);
    child<QPushButton>(trace, "TraceRT2")->click();
    QVERIFY(traced.wait(60000));
    QCOMPARE(child<QPlainTextEdit>(trace, "Response")->toPlainText(),
             QStringLiteral("Tracing Route To 127.0.0.1:\n\n # 01       127.0.0.1\n\n"
                            "Your Trace is Complete."));
    trace->close();
}

void tst_NetDialogs::closingWhileWorking()
{
    // Closing a dialog in the middle of its work ends the work; nothing reaches the gone form.
    for (int tool = 0; tool < 3; ++tool) {
        QPointer<QDialog> dialog =
            NetTools::open(NetTools::Tool(tool), m_main.get(), QStringLiteral("127.0.0.1"));
        const char *button = tool == 0 ? "Resolve" : tool == 1 ? "cmdPing" : "TraceRT2";
        child<QPushButton>(dialog, button)->click();
        dialog->close();
        QVERIFY(m_main->isVisible());
        QTRY_VERIFY(!dialog);
    }
    QTest::qWait(300); // room for any late answer
    QVERIFY(m_folder->log().isEmpty());
}

frmNetWhoIS *tst_NetDialogs::openWhois(const QString &slot, quint16 port)
{
    // The dialog sends its queries to the given port, so tests that never query pass 1. The main
    // window is hidden here by hand, since this path does not go through NetTools::open.
    auto *dialog = new frmNetWhoIS(m_main.get(), slot, port);
    m_main->hide();
    dialog->show();
    return dialog;
}

void tst_NetDialogs::whoisAnswerInPieces()
{
    // The pieces split lines unevenly: one ends in CR and the next begins with its LF, so the
    // dialog must join line ends across writes.
    WhoisTestServer server({"Domain Name: EXAMPLE.COM\n", "Registrar: Example Registrar\r\n",
                            "Status: ok\r", "\nName Server: A.EXAMPLE\n\n", ">>> end <<<\n"});
    // Only the first two pieces go out until release(), so the partial text can be checked.
    server.holdAfter(2);
    QVERIFY(server.listen());
    auto *dialog = openWhois(QStringLiteral("https://www.example.com/path"), server.port());
    QCOMPARE(child<QLineEdit>(dialog, "Host")->text(), QStringLiteral("example.com"));
    auto *servers = child<QComboBox>(dialog, "ServerTxt");
    // Three fixed servers fill the list before any are added.
    QCOMPARE(servers->count(), 3);
    QCOMPARE(servers->itemText(0), WhoisRules::fixedServers().at(0));
    // The edit text overrides the chosen server and points the query at the loopback server.
    servers->setEditText(QStringLiteral("127.0.0.1"));

    auto *answer = child<QPlainTextEdit>(dialog, "txtWhois");
    // Starting a query must clear this old text; the partial comparison below would fail if it
    // stayed.
    answer->setPlainText(QStringLiteral("left from before"));
    QSignalSpy finished(dialog, &frmNetWhoIS::answerFinished);
    QTest::keyClick(child<QLineEdit>(dialog, "Host"), Qt::Key_Return); // "Whois" is the default
    QTRY_COMPARE_WITH_TIMEOUT(answer->toPlainText(),
                              QStringLiteral("Domain Name: EXAMPLE.COM\n"
                                             "Registrar: Example Registrar\n"),
                              20000);
    // The dialog sends "whois ", the host and CR LF.
    QCOMPARE(server.query(), QByteArray("whois example.com\r\n"));
    server.release();
    QVERIFY(finished.wait(20000));
    // Line ends come out as \n whether a piece sent \n, CR LF, or a CR and an LF split over two
    // pieces.
    QCOMPARE(answer->toPlainText(), QStringLiteral("Domain Name: EXAMPLE.COM\n"
                                                   "Registrar: Example Registrar\n"
                                                   "Status: ok\n"
                                                   "Name Server: A.EXAMPLE\n\n"
                                                   ">>> end <<<\n"));
    QVERIFY(answer->isReadOnly());
    dialog->close();
}

void tst_NetDialogs::whoisDottedAddressSelectsFirstServer()
{
    // WSi holds the stored server index; it is set to 2 here to see whether a dotted address
    // overrides it.
    WriteINIFile(QStringLiteral("WSi"), QStringLiteral("2"));
    auto *dialog = openWhois(QStringLiteral("http://10.1.2.3/status"), 1);
    QCOMPARE(child<QLineEdit>(dialog, "Host")->text(), QStringLiteral("10.1.2.3"));
    // A dotted address selects server 0 whatever the stored index says.
    QCOMPARE(child<QComboBox>(dialog, "ServerTxt")->currentIndex(), 0);
    dialog->close();

    // Only the last two labels of the host remain: a.b.example.org becomes b.example.org.
    dialog = openWhois(QStringLiteral("http://a.b.example.org/"), 1);
    QCOMPARE(child<QLineEdit>(dialog, "Host")->text(), QStringLiteral("b.example.org"));
    QCOMPARE(child<QComboBox>(dialog, "ServerTxt")->currentIndex(), 0); // stored at close
    dialog->close();
}

void tst_NetDialogs::whoisAddAndDeleteAcrossReopen()
{
    auto *dialog = openWhois(QStringLiteral("example.com"), 1);
    auto *servers = child<QComboBox>(dialog, "ServerTxt");
    auto *add = child<QPushButton>(dialog, "Command1_0");
    auto *del = child<QPushButton>(dialog, "Command1_1");
    QCOMPARE(add->text(), QStringLiteral("ADD"));
    QCOMPARE(del->text(), QStringLiteral("DEL"));

    servers->setEditText(QStringLiteral("whois.one.example"));
    add->click();
    QCOMPARE(servers->count(), 4);
    // Added servers are stored from WS4 on, after the three fixed ones, as soon as ADD is pressed.
    QCOMPARE(ReadINIFile(QStringLiteral("WS4")), QStringLiteral("whois.one.example"));
    dialog->close();
    // WSc holds the number of entries in the list: 4 after one addition.
    QCOMPARE(ReadINIFile(QStringLiteral("WSc")), QStringLiteral("4"));

    dialog = openWhois(QStringLiteral("example.com"), 1);
    servers = child<QComboBox>(dialog, "ServerTxt");
    QCOMPARE(servers->count(), 4);
    QCOMPARE(servers->itemText(3), QStringLiteral("whois.one.example"));
    servers->setEditText(QStringLiteral("whois.two.example"));
    child<QPushButton>(dialog, "Command1_0")->click();
    servers->setEditText(QStringLiteral("whois.three.example"));
    child<QPushButton>(dialog, "Command1_0")->click();
    QCOMPARE(ReadINIFile(QStringLiteral("WS6")), QStringLiteral("whois.three.example"));

    // DEL on a fixed server changes nothing.
    servers->setCurrentIndex(1);
    child<QPushButton>(dialog, "Command1_1")->click();
    QCOMPARE(servers->count(), 6);
    QCOMPARE(servers->currentIndex(), 1);

    // DEL of an added server: the stored entries close up behind it.
    servers->setCurrentIndex(3);
    child<QPushButton>(dialog, "Command1_1")->click();
    QCOMPARE(servers->count(), 5);
    // After the deletion, the selection goes back to the first server.
    QCOMPARE(servers->currentIndex(), 0);
    // Deleting WS4 moves WS5 and WS6 down one place, and WSc drops from 6 to 5.
    QCOMPARE(ReadINIFile(QStringLiteral("WS4")), QStringLiteral("whois.two.example"));
    QCOMPARE(ReadINIFile(QStringLiteral("WS5")), QStringLiteral("whois.three.example"));
    QCOMPARE(ReadINIFile(QStringLiteral("WSc")), QStringLiteral("5"));
    servers->setCurrentIndex(4);
    dialog->close();
    // Closing stores the selected index 4 in WSi.
    QCOMPARE(ReadINIFile(QStringLiteral("WSi")), QStringLiteral("4"));

    dialog = openWhois(QStringLiteral("example.com"), 1);
    servers = child<QComboBox>(dialog, "ServerTxt");
    QCOMPARE(servers->count(), 5);
    QCOMPARE(servers->itemText(3), QStringLiteral("whois.two.example"));
    // The reopened dialog restores the stored index and shows the server at that place.
    QCOMPARE(servers->currentIndex(), 4);
    QCOMPARE(servers->currentText(), QStringLiteral("whois.three.example"));
    dialog->close();
    QVERIFY(m_folder->log().isEmpty());
}

void tst_NetDialogs::whoisClosedDuringAnswer()
{
    WhoisTestServer server({"Domain Name: EXAMPLE.COM\n", "more\n"});
    server.holdAfter(1);
    QVERIFY(server.listen());
    QPointer<frmNetWhoIS> dialog = openWhois(QStringLiteral("example.com"), server.port());
    auto *servers = child<QComboBox>(dialog, "ServerTxt");
    servers->setEditText(QStringLiteral("127.0.0.1"));
    servers->setEditText(QStringLiteral("whois.added.example"));
    child<QPushButton>(dialog, "Command1_0")->click();
    // The added server is selected and its text then overwritten for the query. The stored WS4
    // must still read whois.added.example, while WSi records index 3.
    servers->setCurrentIndex(3);
    servers->setEditText(QStringLiteral("127.0.0.1"));
    child<QPushButton>(dialog, "cmdWhois")->click();
    QTRY_COMPARE_WITH_TIMEOUT(child<QPlainTextEdit>(dialog, "txtWhois")->toPlainText(),
                              QStringLiteral("Domain Name: EXAMPLE.COM\n"), 20000);

    // The close comes while the server holds back the second piece; the settings must still be
    // saved and the socket closed.
    dialog->close();
    QVERIFY(m_main->isVisible());
    QCOMPARE(ReadINIFile(QStringLiteral("WSi")), QStringLiteral("3"));
    QCOMPARE(ReadINIFile(QStringLiteral("WSc")), QStringLiteral("4"));
    QCOMPARE(ReadINIFile(QStringLiteral("WS4")), QStringLiteral("whois.added.example"));
    QTRY_VERIFY(!dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!server.connected(), 20000); // the dialog's connection is closed
    // With the connection gone, sendNext() finds no client and returns, so the second piece is
    // never written.
    server.release();
    QTest::qWait(200);
}

void tst_NetDialogs::whoisRefused()
{
    // The probe server closes at the end of the block, so the port was free a moment ago and
    // nothing listens on it now; the connection is refused.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    auto *dialog = openWhois(QStringLiteral("example.com"), port);
    child<QComboBox>(dialog, "ServerTxt")->setEditText(QStringLiteral("127.0.0.1"));
    QSignalSpy finished(dialog, &frmNetWhoIS::answerFinished);
    child<QPushButton>(dialog, "cmdWhois")->click();
    QVERIFY(finished.wait(20000));
    // Only the start of the message is fixed: "No answer from", then the server. The reason after
    // it may vary.
    QVERIFY2(child<QPlainTextEdit>(dialog, "txtWhois")
                 ->toPlainText()
                 .startsWith(QStringLiteral("No answer from 127.0.0.1: ")),
             qPrintable(child<QPlainTextEdit>(dialog, "txtWhois")->toPlainText()));
    dialog->close();
}

QTEST_MAIN(tst_NetDialogs)
#include "tst_netdialogs.moc"
