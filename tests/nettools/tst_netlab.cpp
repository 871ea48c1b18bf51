// The network dialogs against a network of namespaces made by this test (see NetLab.h):
// names, ping, trace route and WHOIS server kinds. Each case runs this program again inside
// the client namespace ("--probe"), where it drives one dialog and prints what it shows.
#include "diagnostics/clsErrorHandler.h"
#include "NetLab.h"
#include "nettools/frmNetHostLookup.h"
#include "nettools/frmNetPing.h"
#include "nettools/frmNetTrace.h"
#include "nettools/frmNetWhoIS.h"
#include "nettools/Resolver.h"
#include "platform/HostLookup.h"
#include "settings/ProgramFolder.h"
#include "settings/TextCodec.h"
#include "WhoisTestServer.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr int WorkTimeoutMs = 120000;

// ---- the probe: runs inside the client namespace -------------------------------------------

template <class Dialog, class Signal>
bool clickAndWait(Dialog *dialog, const char *button, Signal finished)
{
    // The spy is made before the click so that a finished signal sent during the click itself is
    // counted; the count check below catches that case, since wait() would otherwise block for a
    // second signal.
    QSignalSpy spy(dialog, finished);
    // The button is found by object name, and the template keyword is needed because the dialog
    // type is a template parameter; a missing button returns false, which the tests see as "done"
    // being false.
    auto *b = dialog->template findChild<QPushButton *>(QLatin1String(button));
    if (!b)
        return false;
    b->click();
    // spy.wait runs the event loop, so the message box timer and the tick timer in runProbe keep
    // firing while the dialog works.
    return spy.count() > 0 || spy.wait(WorkTimeoutMs);
}

// Tries a line edit, then a label, then a plain text edit with the given object name, and returns
// the first one found; if there is none, it returns a marker text naming the control, so a
// comparison fails and shows which control was not there.
QString boxText(QWidget *dialog, const char *name)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name)))
        return edit->text();
    if (auto *label = dialog->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    if (auto *box = dialog->findChild<QPlainTextEdit *>(QLatin1String(name)))
        return box->toPlainText();
    return QStringLiteral("<no control %1>").arg(QLatin1String(name));
}

// Arguments are the mode, the text put in the dialog's box, and for whois the server name. Exit
// code 2 means unusable arguments and 3 means the WHOIS test server could not listen; on 0 one
// JSON line is printed, and probe() in the test process reads it.
int runProbe(const QStringList &args)
{
    if (args.size() < 2)
        return 2;
    const QString mode = args.at(0);
    const QString slot = args.at(1);

    // A fresh temporary folder serves as the program folder and holds the error log, so the log
    // read back at the end holds only this run's entries.
    QTemporaryDir folder;
    ProgramFolder::set(folder.path());
    clsErrorHandler logger(folder.path());
    ErrorLog::install(&logger);

    // The dialogs are given this shown window as parent, and "mainShownAfterClose" records whether
    // it is still visible after the dialog closes.
    QWidget mainWindow;
    mainWindow.setGeometry(200, 150, 600, 400);
    mainWindow.show();

    QJsonObject out;
    QJsonArray messages;
    // Polls every 20 ms for a modal QMessageBox, records its text, title and icon as a number,
    // then presses Ok so that the dialog's work can go on without a person.
    QTimer boxes; // answers every message box and notes what it said
    boxes.setInterval(20);
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            messages.append(QJsonObject{{QStringLiteral("text"), box->text()},
                                        {QStringLiteral("title"), box->windowTitle()},
                                        {QStringLiteral("icon"), int(box->icon())}});
            box->button(QMessageBox::Ok)->click();
        }
    });
    boxes.start();
    // At 100 ms per tick, the count shows how long the event loop kept running during the work;
    // the ping test needs at least 60 for the silent host.
    int ticks = 0; // a timer that only runs while the window's events keep flowing
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);

    bool done = false;
    QDialog *dialog = nullptr;
    if (mode == u"lookup") {
        auto *d = new frmNetHostLookup(&mainWindow, slot);
        dialog = d;
        d->show();
        done = clickAndWait(d, "Resolve", &frmNetHostLookup::lookupFinished);
        out[QStringLiteral("address")] = boxText(d, "Address");
    } else if (mode == u"ping") {
        auto *d = new frmNetPing(&mainWindow, slot);
        dialog = d;
        d->show();
        // Ping does not use clickAndWait, because the button's state must be read right after the
        // click, while the series is still running, and again after it finishes.
        auto *button = d->findChild<QPushButton *>(QStringLiteral("cmdPing"));
        QSignalSpy finished(d, &frmNetPing::seriesFinished);
        button->click();
        out[QStringLiteral("disabledWhileRunning")] = !button->isEnabled();
        done = finished.count() > 0 || finished.wait(WorkTimeoutMs);
        out[QStringLiteral("output")] = boxText(d, "txtStatus");
        out[QStringLiteral("enabledAfter")] = button->isEnabled();
    } else if (mode == u"trace") {
        auto *d = new frmNetTrace(&mainWindow, slot);
        dialog = d;
        d->show();
        done = clickAndWait(d, "TraceRT2", &frmNetTrace::traceFinished);
        out[QStringLiteral("output")] = boxText(d, "Response");
        out[QStringLiteral("ip")] = boxText(d, "IP");
    } else if (mode == u"whois" && args.size() >= 3) {
        // Port 43 on the loopback is the WHOIS port the dialog connects to; the server sends these
        // two lines back and keeps the bytes it received for the "query" key.
        WhoisTestServer server({"Domain Name: EXAMPLE.COM\n", "Registry Expiry Date: never\n"});
        if (!server.listen(QHostAddress::LocalHost, 43))
            return 3;
        auto *d = new frmNetWhoIS(&mainWindow, slot);
        dialog = d;
        d->show();
        auto *servers = d->findChild<QComboBox *>(QStringLiteral("ServerTxt"));
        const int index = servers->findText(args.at(2));
        if (index >= 0)
            servers->setCurrentIndex(index);
        else
            servers->setEditText(args.at(2));
        done = clickAndWait(d, "cmdWhois", &frmNetWhoIS::answerFinished);
        out[QStringLiteral("query")] = QString::fromLatin1(server.query());
        out[QStringLiteral("output")] = boxText(d, "txtWhois");
    } else {
        return 2;
    }
    // These keys are filled for every mode; dialog is set here, because every branch that leaves
    // it null has already returned.
    out[QStringLiteral("done")] = done;
    // The Host box is read before the dialog is closed.
    out[QStringLiteral("host")] = boxText(dialog, "Host");
    out[QStringLiteral("messages")] = messages;
    out[QStringLiteral("ticks")] = ticks;
    dialog->close();
    out[QStringLiteral("mainShownAfterClose")] = mainWindow.isVisible();
    // An unreadable or missing log file gives an empty string, which the tests take as nothing
    // logged.
    QFile log(logger.LogFile());
    out[QStringLiteral("log")] =
        log.open(QIODevice::ReadOnly) ? TextCodec::decode(log.readAll()) : QString();
    // The logger is uninstalled before it goes out of scope at the end of this function.
    ErrorLog::install(nullptr);

    // The JSON is compact and ends with a newline, so it is one line; probe() takes the last line
    // of output, so anything printed earlier does not disturb it.
    QFile stdOut;
    stdOut.open(stdout, QIODevice::WriteOnly);
    stdOut.write(QJsonDocument(out).toJson(QJsonDocument::Compact) + '\n');
    return 0;
}

// Joins with newlines and adds none at the end, matching the dialog's output text as compared in
// trace().
QString lines(const QStringList &list)
{
    return list.join(u'\n');
}

} // namespace

// ---- the tests: run in the root namespace and build the lab ------------------------------------

class tst_NetLab final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lookup_data();
    void lookup();
    void ping_data();
    void ping();
    void trace_data();
    void trace();
    void whoisServerKinds_data();
    void whoisServerKinds();

private:
    // Chooses which ICMP sockets the probe may open: the ping group range sysctl controls ping
    // sockets, and CAP_NET_RAW controls raw sockets.
    enum class Sockets
    {
        Raw,  // no ping sockets allowed: the raw socket of root
        Ping, // ping sockets allowed, no raw socket
        // Ping sockets are not allowed and CAP_NET_RAW is dropped, so the dialog has no way to
        // send echo requests.
        Neither
    };
    QJsonObject probe(const QStringList &args, Sockets sockets = Sockets::Raw);

    NetLab m_lab;
    // When this is not empty, every test skips with this reason.
    QString m_skip;
    QString m_hostName;
    // Counts probe runs so that each run gets its own test root folder.
    int m_runs = 0;
};

// The local host name is read here, because the _data functions run after this and use it for the
// "empty box" rows.
void tst_NetLab::initTestCase()
{
    m_hostName = HostLookup::localHostName(nullptr);
    QString reason;
    // Failing to build the namespaces skips the tests instead of failing them.
    if (!m_lab.create(&reason))
        m_skip = QStringLiteral("no network namespaces for these tests: ") + reason;
}

void tst_NetLab::cleanupTestCase()
{
    m_lab.destroy();
}

// Runs this program with "--probe" in the client namespace and returns the JSON object from its
// last output line, or an empty object if the run failed, so that "done" reads false.
QJsonObject tst_NetLab::probe(const QStringList &args, Sockets sockets)
{
    const bool pingSockets = sockets == Sockets::Ping;
    // "1 0" is an empty group range, so no group may open ping sockets; "0 2147483647" lets every
    // group open them. A failure only warns, and the case may then fail on its output.
    if (!m_lab.setPingGroupRange(pingSockets ? QStringLiteral("0 2147483647")
                                             : QStringLiteral("1 0")))
        qWarning("cannot set ping_group_range");
    QStringList command;
    // setpriv removes net_raw from the inheritable and bounding sets, so for Ping and Neither the
    // probe cannot open a raw socket even when run as root.
    if (sockets != Sockets::Raw)
        command << QStringLiteral("setpriv") << QStringLiteral("--inh-caps=-net_raw")
                << QStringLiteral("--bounding-set=-net_raw");
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--probe") << args;
    // Each run gets root/probeN; for example, with the default root the third run gets
    // <temp>/velmora-netlab/probe3.
    const QString root = qEnvironmentVariable("VELMORA_TEST_ROOT",
                                              QDir::tempPath() + QStringLiteral("/velmora-netlab"));
    // The limit is 120000 + 60000 = 180000 ms, longer than the probe's own wait, so a stuck dialog
    // usually shows as "done": false and is not killed.
    const NetLab::Run run = m_lab.runInClient(
        command, {QStringLiteral("VELMORA_TEST_ROOT=%1/probe%2").arg(root).arg(++m_runs)},
        WorkTimeoutMs + 60000);
    if (!run.finished || run.exitCode != 0) {
        qWarning("probe %s: exit %d\n%s", qPrintable(args.join(u' ')), run.exitCode,
                 run.err.constData());
        return {};
    }
    // Empty output splits into one empty line; fromJson then gives a null document and an empty
    // object.
    const QList<QByteArray> outLines = run.out.trimmed().split('\n');
    return QJsonDocument::fromJson(outLines.last()).object();
}

void tst_NetLab::lookup_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("host");    // the Host box afterwards
    QTest::addColumn<QString>("address"); // the Address box
    QTest::addColumn<QString>("message"); // the message box, if any
    QTest::addColumn<QString>("logged");  // the routine named in the error log, if any

    const QString target = QLatin1String(NetLab::TargetName);
    // The box holds a URL; the expected Host box shows only the target's name and the Address box
    // shows its address.
    QTest::newRow("name from an address")
        << "http://target.velmora.test/index.html" << target << NetLab::Target << ""
        << "";
    QTest::newRow("dotted address") << "10.77.3.4"
                                    << "10.77.3.4"
                                    << "10.77.3.4"
                                    << ""
                                    << "";
    QTest::newRow("empty box: local host") << "" << m_hostName << NetLab::Client << ""
                                           << "";
    QTest::newRow("blanks trimmed") << "  target.velmora.test  " << target << NetLab::Target << ""
                                    << "";
    QTest::newRow("unknown name") << NetLab::UnknownName << NetLab::UnknownName << ""
                                  << "Winsock Error 11001"
                                  << "";
    // A 65-character name changes neither box, shows no message, and is only logged under
    // Resolve_Click.
    QTest::newRow("65 characters") << NetLab::longName() << NetLab::longName() << ""
                                   << ""
                                   << "Resolve_Click";
}

void tst_NetLab::lookup()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(QString, slot);
    QFETCH(QString, host);
    QFETCH(QString, address);
    QFETCH(QString, message);
    QFETCH(QString, logged);

    const QJsonObject out = probe({QStringLiteral("lookup"), slot});
    QVERIFY(out.value(QStringLiteral("done")).toBool());
    QCOMPARE(out.value(QStringLiteral("host")).toString(), host);
    QCOMPARE(out.value(QStringLiteral("address")).toString(), address);
    const QJsonArray messages = out.value(QStringLiteral("messages")).toArray();
    if (message.isEmpty()) {
        QCOMPARE(messages.size(), 0);
    } else {
        // An error shows exactly one box with an empty title and the critical icon.
        QCOMPARE(messages.size(), 1);
        const QJsonObject box = messages.at(0).toObject();
        QCOMPARE(box.value(QStringLiteral("text")).toString(), message);
        QCOMPARE(box.value(QStringLiteral("title")).toString(), QString());
        QCOMPARE(box.value(QStringLiteral("icon")).toInt(), int(QMessageBox::Critical));
    }
    const QString log = out.value(QStringLiteral("log")).toString();
    if (logged.isEmpty())
        QVERIFY2(log.isEmpty(), qPrintable(log));
    else
        QVERIFY2(log.contains(QStringLiteral("frmNetHostLookup")) && log.contains(logged),
                 qPrintable(log));
    QVERIFY(out.value(QStringLiteral("mainShownAfterClose")).toBool());
}

void tst_NetLab::ping_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("sockets");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("pattern"); // the whole output box
    QTest::addColumn<QString>("logged");

    // %1 is the escaped replying address and %2 the TTL; each line starts with a space, and five
    // replies are followed by a blank line and the average.
    const QString replies = QStringLiteral(
        "^( Reply from %1: Bytes = 32 RTT = \\d+ms TTL = %2\\n){5}\\n Average Speed: [0-9.]+ms$");
    const QString target = QLatin1String(NetLab::Target);
    QTest::newRow("five replies, raw socket")
        << "http://10.77.3.2/" << int(Sockets::Raw) << target
        << replies.arg(QStringLiteral("10\\.77\\.3\\.2")).arg(62) << "";
    QTest::newRow("five replies, ping socket")
        << "target.velmora.test" << int(Sockets::Ping) << QString::fromLatin1(NetLab::TargetName)
        << replies.arg(QStringLiteral("10\\.77\\.3\\.2")).arg(62) << "";
    QTest::newRow("empty box: local host")
        << "" << int(Sockets::Ping) << m_hostName
        << replies.arg(QStringLiteral("10\\.77\\.1\\.2")).arg(64) << "";
    QTest::newRow("silent host") << NetLab::SilentHost << int(Sockets::Raw) << NetLab::SilentHost
                                 << "^( Request Timeout\\n){5}\\n Average Speed: 0ms$"
                                 << "";
    QTest::newRow("unresolvable name")
        << NetLab::UnknownName << int(Sockets::Raw) << NetLab::UnknownName
        << "^Winsock Error 11001\\n Average Speed: 0ms$"
        << "";
    // An error answer sets the skip flag: the next reply is neither counted nor shown.
    QTest::newRow("router rejects, ping socket")
        << NetLab::RejectedHost << int(Sockets::Ping) << NetLab::RejectedHost
        << "^(Dest Host Not Reachable){3}\\n Average Speed: 0ms$"
        << "";
    QTest::newRow("router rejects, raw socket")
        << NetLab::RejectedHost << int(Sockets::Raw) << NetLab::RejectedHost
        << "^(Dest Host Not Reachable){3}\\n Average Speed: 0ms$"
        << "";
    // The name is logged under vbGetHostByName, and the ping still succeeds against the target.
    QTest::newRow("65 characters: logged, resolved as typed")
        << NetLab::longName() << int(Sockets::Raw) << NetLab::longName()
        << replies.arg(QStringLiteral("10\\.77\\.3\\.2")).arg(62) << "vbGetHostByName";
    // (.|\n)* lets the text between the named settings span several lines.
    QTest::newRow("no ICMP socket allowed")
        << NetLab::Target << int(Sockets::Neither) << target
        << "^Ping and trace route cannot send ICMP echo requests here\\.\\n"
           "(.|\\n)*net\\.ipv4\\.ping_group_range(.|\\n)*CAP_NET_RAW(.|\\n)*"
           "sysctl -w net\\.ipv4\\.ping_group_range=\"0 2147483647\"(.|\\n)*$"
        << "";
}

void tst_NetLab::ping()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(QString, slot);
    QFETCH(int, sockets);
    QFETCH(QString, host);
    QFETCH(QString, pattern);
    QFETCH(QString, logged);

    const QJsonObject out = probe({QStringLiteral("ping"), slot}, Sockets(sockets));
    QVERIFY(out.value(QStringLiteral("done")).toBool());
    QCOMPARE(out.value(QStringLiteral("host")).toString(), host);
    const QString output = out.value(QStringLiteral("output")).toString();
    QVERIFY2(QRegularExpression(pattern).match(output).hasMatch(), qPrintable(output));
    // Only output that contains replies has real round-trip times to average.
    if (output.contains(QStringLiteral("Reply from"))) {
        // The average is that of the five round-trip times shown.
        const QRegularExpression rtt(QStringLiteral("RTT = (\\d+)ms"));
        double total = 0;
        for (auto it = rtt.globalMatch(output); it.hasNext();)
            total += it.next().captured(1).toInt();
        // The average is the sum divided by five, written with up to 15 significant digits; for
        // example, times 1, 2, 1, 1 and 2 give 7 / 5 = 1.4, so the line ends " Average Speed:
        // 1.4ms".
        QVERIFY(output.endsWith(QStringLiteral(" Average Speed: ") +
                                QString::number(total / 5, 'g', 15) + QStringLiteral("ms")));
    }
    QVERIFY(out.value(QStringLiteral("disabledWhileRunning")).toBool());
    QVERIFY(out.value(QStringLiteral("enabledAfter")).toBool());
    // 60 ticks of 100 ms make 6 s, well under the 13.5 s, yet the count can only be reached if
    // events flowed while the requests were waiting.
    if (slot == QLatin1String(NetLab::SilentHost)) {
        // Five unanswered requests take 13.5 s; the window's timer kept running throughout.
        QVERIFY2(out.value(QStringLiteral("ticks")).toInt() >= 60,
                 qPrintable(QString::number(out.value(QStringLiteral("ticks")).toInt())));
    }
    const QString log = out.value(QStringLiteral("log")).toString();
    if (logged.isEmpty())
        QVERIFY2(log.isEmpty(), qPrintable(log));
    else
        QVERIFY2(log.contains(QStringLiteral("frmNetPing")) && log.contains(logged),
                 qPrintable(log));
}

void tst_NetLab::trace_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("sockets");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("output");

    // Each hop line is " # " and a two-digit hop number, then the address of the router or host
    // that answered; a blank line and the completion line follow.
    const QString throughTwoRouters =
        lines({QStringLiteral("Tracing Route To 10.77.3.2:"), QString(),
               QStringLiteral(" # 01       10.77.1.1"), QStringLiteral(" # 02       10.77.2.2"),
               QStringLiteral(" # 03       10.77.3.2"), QString(),
               QStringLiteral("Your Trace is Complete.")});
    QTest::newRow("two routers, raw socket")
        << "http://target.velmora.test/x" << int(Sockets::Raw) << NetLab::TargetName
        << NetLab::Target << throughTwoRouters;
    QTest::newRow("two routers, ping socket") << "10.77.3.2" << int(Sockets::Ping) << NetLab::Target
                                              << NetLab::Target << throughTwoRouters;
    // The unanswered request makes the next one skip a time-to-live value: the destination
    // answers the request with time-to-live 4 under hop number 3.
    const QString silentRouter = lines({QStringLiteral("Tracing Route To 10.77.3.5:"), QString(),
                                        QStringLiteral(" # 01       10.77.1.1"),
                                        QStringLiteral(" # 02       Reqested Timed Out"),
                                        QStringLiteral(" # 03       10.77.3.5"), QString(),
                                        QStringLiteral("Your Trace is Complete.")});
    QTest::newRow("silent router, raw socket")
        << NetLab::BehindSilentRouter << int(Sockets::Raw) << NetLab::BehindSilentRouter
        << NetLab::BehindSilentRouter << silentRouter;
    QTest::newRow("silent router, ping socket")
        << NetLab::BehindSilentRouter << int(Sockets::Ping) << NetLab::BehindSilentRouter
        << NetLab::BehindSilentRouter << silentRouter;
    // This trace has no blank line and no completion line: the unreachable answer ends it after
    // the second hop.
    const QString rejected =
        lines({QStringLiteral("Tracing Route To 10.77.3.4:"), QString(),
               QStringLiteral(" # 01       10.77.1.1"), QStringLiteral(" # 02       10.77.2.2"),
               QStringLiteral("Destination Host Not Reachable")});
    QTest::newRow("host unreachable ends the trace, raw socket")
        << NetLab::RejectedHost << int(Sockets::Raw) << NetLab::RejectedHost << NetLab::RejectedHost
        << rejected;
    QTest::newRow("host unreachable ends the trace, ping socket")
        << NetLab::RejectedHost << int(Sockets::Ping) << NetLab::RejectedHost
        << NetLab::RejectedHost << rejected;
    // The client's own address answers at the first hop.
    QTest::newRow("empty box: local host")
        << "" << int(Sockets::Ping) << m_hostName << NetLab::Client
        << lines({QStringLiteral("Tracing Route To 10.77.1.2:"), QString(),
                  QStringLiteral(" # 01       10.77.1.2"), QString(),
                  QStringLiteral("Your Trace is Complete.")});
    // An unresolved name leaves the IP box empty, and the output is only the error text.
    QTest::newRow("unresolvable name")
        << NetLab::UnknownName << int(Sockets::Raw) << NetLab::UnknownName << ""
        << "Winsock Error 11001";
}

void tst_NetLab::trace()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(QString, slot);
    QFETCH(int, sockets);
    QFETCH(QString, host);
    QFETCH(QString, ip);
    QFETCH(QString, output);

    const QJsonObject out = probe({QStringLiteral("trace"), slot}, Sockets(sockets));
    QVERIFY(out.value(QStringLiteral("done")).toBool());
    QCOMPARE(out.value(QStringLiteral("host")).toString(), host);
    QCOMPARE(out.value(QStringLiteral("ip")).toString(), ip);
    QCOMPARE(out.value(QStringLiteral("output")).toString(), output);
    // No trace row shows a message box or writes to the log.
    QCOMPARE(out.value(QStringLiteral("messages")).toArray().size(), 0);
    const QString log = out.value(QStringLiteral("log")).toString();
    QVERIFY2(log.isEmpty(), qPrintable(log));
}

// The query text sent depends on which server is chosen: the first two fixed servers and any
// unlisted server get "whois " before the domain, the third gets "do ", and the plain query
// registrar gets the domain alone; each query ends in CR LF.
void tst_NetLab::whoisServerKinds_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("query");

    const QStringList names = NetLab::loopbackNames();
    QTest::newRow("first fixed server") << names.at(0) << "whois example.com\r\n";
    QTest::newRow("second fixed server") << names.at(1) << "whois example.com\r\n";
    QTest::newRow("third fixed server") << names.at(2) << "do example.com\r\n";
    QTest::newRow("plain query registrar") << names.at(3) << "example.com\r\n";
    QTest::newRow("any other server") << "127.0.0.1"
                                      << "whois example.com\r\n";
}

void tst_NetLab::whoisServerKinds()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(QString, server);
    QFETCH(QString, query);

    // The server names resolve to the client's own loopback, where the probe's server listens
    // on port 43.
    const QJsonObject out =
        probe({QStringLiteral("whois"), QStringLiteral("http://www.example.com/"), server});
    QVERIFY(out.value(QStringLiteral("done")).toBool());
    QCOMPARE(out.value(QStringLiteral("host")).toString(), QStringLiteral("example.com"));
    QCOMPARE(out.value(QStringLiteral("query")).toString(), query);
    QCOMPARE(out.value(QStringLiteral("output")).toString(),
             QStringLiteral("Domain Name: EXAMPLE.COM\nRegistry Expiry Date: never\n"));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The QApplication is made before the branch, so the probe has a GUI as well; mid(2) drops the
    // program path and "--probe", leaving the mode and its arguments.
    if (argc > 1 && qstrcmp(argv[1], "--probe") == 0)
        return runProbe(app.arguments().mid(2));
    tst_NetLab test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_netlab.moc"
