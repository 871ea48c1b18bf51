#include "app/AppIcon.h"
#include "app/Application.h"
#include "app/GuiRuntime.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    GuiRuntime::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QApplication::setWindowIcon(appIcon());
    GuiRuntime::installMessageBoxes();
    return Application::run();
}
