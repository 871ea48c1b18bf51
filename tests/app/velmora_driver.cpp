// A test driver: the real program (start-up, window, event loop, shut-down) with a script of
// commands from the command line, run one by one once the main window is shown.
//   set <slot> <text>   put text into a URL box          group <g>   select a group
//   id <text>           installation identifier          minimize    minimize the window
//   move <x> <y>        move the window (pixels)
//   print               print the boxes, group, position  ready       print READY, go on
//   hold                stay in the event loop (for signals and kills)
//   exit-button | exit-menu | tray-exit | close           an exit path
//   screenshot <file>   grab the screen into a PNG file
//   options             show the options dialog
//   settle              wait until the window stands where start-up placed it
//   pause-then <file>   pause 5 s (as a batch launch does), then create file
#include "app/frmMain.h"
#include "options/frmOptions.h"
#include "settings/Pause.h"
#include "support/ProgramDriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

using ProgramDriver::say;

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
    } else if (command == QLatin1String("move")) {
        const int x = script.takeFirst().toInt();
        const QPoint target(x, script.takeFirst().toInt());
        form.move(target);
        // Go on once the window manager has put the frame there (or after five seconds).
        script = QStringList{QStringLiteral("await-position"), QString::number(target.x()),
                             QString::number(target.y()), QStringLiteral("100")} +
                 script;
    } else if (command == QLatin1String("await-position")) {
        const QPoint target(script.at(0).toInt(), script.at(1).toInt());
        const int triesLeft = script.at(2).toInt() - 1;
        if (form.framePosition() == target || triesLeft <= 0) {
            script.erase(script.begin(), script.begin() + 3);
        } else {
            script[2] = QString::number(triesLeft);
            script.prepend(command);
            delay = 50;
        }
    } else if (command == QLatin1String("minimize")) {
        form.showMinimized();
        delay = 300;
    } else if (command == QLatin1String("print")) {
        for (int i = 0; i < frmMain::SlotCount; ++i)
            say(QStringLiteral("slot %1 %2").arg(i).arg(form.txtURL0(i)->text()));
        say(QStringLiteral("group %1").arg(form.currentGroup()));
        say(QStringLiteral("left %1").arg(form.leftTwips()));
        say(QStringLiteral("top %1").arg(form.topTwips()));
        const QRect frame = form.windowHandle()->frameGeometry();
        const QRect client = form.geometry();
        say(QStringLiteral("frame %1 %2 %3 %4")
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height()));
        const QMargins m = form.windowHandle()->frameMargins();
        say(QStringLiteral("margins %1 %2").arg(m.left()).arg(m.top()));
        say(QStringLiteral("client %1 %2 %3 %4")
                .arg(client.x())
                .arg(client.y())
                .arg(client.width())
                .arg(client.height()));
    } else if (command == QLatin1String("settle")) {
        if (!form.placementSettled()) {
            script.prepend(command);
            delay = 50;
        }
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
    } else if (command == QLatin1String("options")) {
        form.options()->show();
    } else if (command == QLatin1String("pause-then")) {
        const QString file = script.takeFirst();
        QTimer::singleShot(0, &form, [file] {
            Pause(5000);
            QFile marker(file);
            marker.open(QIODevice::WriteOnly);
        });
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
    static QStringList script;
    return ProgramDriver::run(argc, argv, [](frmMain &form) {
        script = QApplication::arguments().mid(1);
        runNext(form, script);
    });
}
