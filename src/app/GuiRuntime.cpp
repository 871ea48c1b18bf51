/*
 * Before QApplication exists, the web engine's sandbox is turned off when running as root, unless
 * the variable is already set. After QApplication exists, the logger's failure reports are shown
 * as critical message boxes.
 */
#include "app/GuiRuntime.h"

#include "diagnostics/clsErrorHandler.h"
#include "platform/SystemAccess.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace GuiRuntime {

void prepareEnvironment()
{
    if (SystemAccess::runningAsRoot() &&
        !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fputs("velmora: running as root, so the web engine's sandbox is turned off.\n",
                   stderr);
    }
}

void installMessageBoxes()
{
    clsErrorHandler::setFailureReporter([](const QString &title, const QString &text) {
        QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    });
}

} // namespace GuiRuntime
