#include "app/GuiRuntime.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    GuiRuntime::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    GuiRuntime::installMessageBoxes();
    return 0;
}
