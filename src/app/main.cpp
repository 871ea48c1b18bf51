/*
 * Parses the command line first. Any outcome other than Run prints its text, to stderr for Refuse
 * and to stdout otherwise, and exits with its code without creating a QApplication. Otherwise the
 * GUI runtime is prepared, name, version and icon are set, and Application::run gives the exit
 * code.
 */
#include "app/AppIcon.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/GuiRuntime.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Answered before any window system is needed.
    QStringList arguments;
    // Starts at 1 to skip argv[0], whose file name is passed separately.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Outcome outcome =
        CommandLine::parse(arguments, QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    if (outcome.action != CommandLine::Action::Run) {
        std::fputs(outcome.text.toLocal8Bit().constData(),
                   outcome.action == CommandLine::Action::Refuse ? stderr : stdout);
        return outcome.exitCode;
    }

    GuiRuntime::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QApplication::setWindowIcon(appIcon());
    GuiRuntime::installMessageBoxes();
    return Application::run();
}
