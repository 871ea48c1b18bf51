// A test driver: the real program (start-up, window, event loop, shut-down) with a script of
// commands from the command line, run one by one once the main window is shown.
//   set <slot> <text>   put text into a URL box          group <g>   select a group
//   id <text>           installation identifier          minimize    minimize the window
//   print               print the boxes, group, position  ready       print READY, go on
//   hold                stay in the event loop (for signals and kills)
//   exit-button | exit-menu | tray-exit | close           an exit path
//   screenshot <file>   grab the screen into a PNG file
#include "app/Application.h"
#include "app/frmMain.h"
#include "app/GuiRuntime.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

void say(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void runNext(frmMain &form, QStringList &script)
{
    if (script.isEmpty())
        return;
    const QString command = script.takeFirst();
    int delay = 20;
    if (command == QLatin1String("set")) {
        const int slot = script.takeFirst().toInt();
        form.txtURL0(slot)->setText(script.takeFirst());
    } else if (command == QLatin1String("group")) {
        form.Combo1()->setCurrentIndex(script.takeFirst().toInt());
    } else if (command == QLatin1String("id")) {
        form.setInstallationId(script.takeFirst());
    } else if (command == QLatin1String("minimize")) {
        form.showMinimized();
        delay = 300;
    } else if (command == QLatin1String("print")) {
        for (int i = 0; i < frmMain::SlotCount; ++i)
            say(QStringLiteral("slot %1 %2").arg(i).arg(form.txtURL0(i)->text()));
        say(QStringLiteral("group %1").arg(form.currentGroup()));
        say(QStringLiteral("left %1").arg(form.leftTwips()));
        say(QStringLiteral("top %1").arg(form.topTwips()));
    } else if (command == QLatin1String("ready")) {
        say(QStringLiteral("READY"));
    } else if (command == QLatin1String("hold")) {
        return;
    } else if (command == QLatin1String("exit-button")) {
        form.Command2()->click();
    } else if (command == QLatin1String("exit-menu")) {
        form.menus().mnuActionsExit->trigger();
    } else if (command == QLatin1String("tray-exit")) {
        form.menus().mnuSystrayExit->trigger();
    } else if (command == QLatin1String("close")) {
        form.close();
    } else if (command == QLatin1String("screenshot")) {
        const QString file = script.takeFirst();
        QTimer::singleShot(500, &form, [&form, file, &script] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(file);
            runNext(form, script);
        });
        return;
    } else {
        say(QStringLiteral("unknown command ") + command);
    }
    QTimer::singleShot(delay, &form, [&form, &script] { runNext(form, script); });
}

} // namespace

int main(int argc, char *argv[])
{
    GuiRuntime::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    GuiRuntime::installMessageBoxes();
    static QStringList script = QApplication::arguments().mid(1);
    return Application::run(
        [](frmMain &form) { QTimer::singleShot(100, &form, [&form] { runNext(form, script); }); });
}
