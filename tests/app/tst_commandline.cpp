/*
 * Checks the command-line handling in two ways. First, CommandLine::parse is called on argument
 * lists and its action, exit code and text are compared. Second, the built program is run with no
 * display and its exit code, standard output and standard error are compared.
 */
#include "app/CommandLine.h"

#include <QProcess>
#include <QTest>

using CommandLine::Action;

class TestCommandLine final : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void theProgramAnswersWithoutADisplay_data();
    void theProgramAnswersWithoutADisplay();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("exitCode");
    // This column holds only a part of the text: parse's text must contain it. An empty entry
    // matches anything, and "an address" checks just the words "unrecognized argument".
    QTest::addColumn<QString>("text");

    // No arguments means an ordinary run with exit code 0.
    QTest::newRow("none") << QStringList{} << int(Action::Run) << 0 << QString();
    QTest::newRow("version") << QStringList{QStringLiteral("--version")}
                             << int(Action::PrintVersion) << 0 << "Velmora 4.1.2\n";
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << int(Action::PrintHelp) << 0
                          << "Usage: velmora [--help | --version]";
    QTest::newRow("other option") << QStringList{QStringLiteral("--start")} << int(Action::Refuse)
                                  << 2 << "velmora: unrecognized argument '--start'";
    QTest::newRow("an address") << QStringList{QStringLiteral("http://a.example/")}
                                << int(Action::Refuse) << 2 << "unrecognized argument";
    // A --version followed by another argument is refused as a whole, and the refusal names the
    // first argument, not the extra one.
    QTest::newRow("version and more")
        << QStringList{QStringLiteral("--version"), QStringLiteral("x")} << int(Action::Refuse) << 2
        << "unrecognized argument '--version'";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    const CommandLine::Outcome outcome = CommandLine::parse(arguments, QStringLiteral("velmora"));
    QCOMPARE(int(outcome.action), action);
    QCOMPARE(outcome.exitCode, exitCode);
    // The actual text is printed when it does not contain the expected part.
    QVERIFY2(outcome.text.contains(text), qPrintable(outcome.text));
}

void TestCommandLine::theProgramAnswersWithoutADisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("stdOut");
    QTest::addColumn<QByteArray>("stdErr");
    QTest::newRow("version") << "--version" << 0 << QByteArray("Velmora 4.1.2\n") << QByteArray();
    // The process row uses the short "-h" form.
    QTest::newRow("help") << "-h" << 0 << QByteArray("Usage: velmora") << QByteArray();
    QTest::newRow("refused") << "--bogus" << 2 << QByteArray()
                             << QByteArray("velmora: unrecognized argument '--bogus'");
}

void TestCommandLine::theProgramAnswersWithoutADisplay()
{
    QFETCH(QString, argument);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, stdOut);
    QFETCH(QByteArray, stdErr);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both display variables are removed and xcb is forced, so the program has no display to open
    // a window on. These rows pass only if the options are answered before any GUI starts.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORA_PROGRAM), {argument});
    // Allows a minute for the program to finish.
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QByteArray out = program.readAllStandardOutput();
    const QByteArray err = program.readAllStandardError();
    // An empty expectation requires the stream to be empty; otherwise the stream only needs to
    // begin with it.
    QVERIFY2(stdOut.isEmpty() ? out.isEmpty() : out.startsWith(stdOut), out.constData());
    QVERIFY2(stdErr.isEmpty() ? err.isEmpty() : err.startsWith(stdErr), err.constData());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
