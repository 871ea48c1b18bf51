#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The test's own default web browser: the stub_browser program, made the desktop's
// default http handler through this test's private XDG folders.
namespace StubBrowser {

struct Start
{
    qint64 pid = 0;
    quint32 window = 0;    // the X11 window it opened, 0 if none
    QStringList arguments; // argv, the program first
};

// The stub's path.
QString program();
// Installs the stub as the default handler for http and https with the Exec line
// "<stub> <execArguments> %u". Call before anything asks for the default browser.
void install(const QString &execArguments = {});
// Every start recorded so far.
QList<Start> starts();
// Ends the stubs that are still running.
void endAll();

} // namespace StubBrowser
