#pragma once

#include "app/Application.h"
#include "app/frmMain.h"
#include "app/GuiRuntime.h"

#include <QApplication>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <functional>

// The tests' program drivers: the real program (start-up, window, event loop, shut-down)
// run as a child process, its script of commands started once the main window shows.
namespace ProgramDriver {

// One line on standard output, flushed at once for the test reading it.
inline void say(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Runs the program; prepared is called once the application exists (before start-up),
// start shortly after the main window is shown.
inline int run(int argc, char *argv[], std::function<void(frmMain &)> start,
               const std::function<void()> &prepared = {})
{
    GuiRuntime::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    GuiRuntime::installMessageBoxes();
    if (prepared)
        prepared();
    return Application::run([start = std::move(start)](frmMain &form) {
        QTimer::singleShot(100, &form, [&form, start] { start(form); });
    });
}

} // namespace ProgramDriver
