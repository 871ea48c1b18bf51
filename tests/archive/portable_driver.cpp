// The real program (start-up, window, event loop, shut-down) run as a child process by the
// archive tests, with a script of commands from the command line run once the window shows:
//   answer <text>   the text the next input boxes are answered with ("-" cancels them)
//   make            Actions > Make Velmora Floppy       read     Actions > Read Velmora Floppy
//   import          Actions > Import                    print    boxes, group, selector, checks
//   exit            Actions > Exit
// Every input box and message box is printed ("ask title|prompt|default",
// "box icon|title|text") and answered. Without a script the program just runs.
#include "app/frmMain.h"
#include "options/frmOptions.h"
#include "support/ProgramDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

QStringList script;
QString answer;

using ProgramDriver::say;

void answerModals()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *ask = qobject_cast<QInputDialog *>(modal)) {
        say(QStringLiteral("ask %1|%2|%3")
                .arg(ask->windowTitle(), ask->labelText(), ask->textValue()));
        if (answer == QLatin1String("-")) {
            ask->reject();
        } else {
            ask->setTextValue(answer);
            ask->accept();
        }
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        const QString icon = box->icon() == QMessageBox::Critical      ? QStringLiteral("critical")
                             : box->icon() == QMessageBox::Information ? QStringLiteral("info")
                                                                       : QStringLiteral("other");
        say(QStringLiteral("box %1|%2|%3").arg(icon, box->windowTitle(), box->text()));
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }
}

void print(frmMain &form)
{
    for (int i = 0; i < frmMain::SlotCount; ++i)
        say(QStringLiteral("slot %1 %2").arg(i).arg(form.txtURL0(i)->text()));
    say(QStringLiteral("group %1").arg(form.currentGroup()));
    QStringList names;
    for (int i = 0; i < form.Combo1()->count(); ++i)
        names << form.Combo1()->itemText(i);
    say(QStringLiteral("selector %1|%2").arg(form.Combo1()->currentIndex()).arg(names.join(u'|')));
    frmOptions *o = form.options();
    say(QStringLiteral("checks %1%2%3%4")
            .arg(int(o->isChecked(frmOptions::OtherSettings, frmOptions::DisableMouseTracking)))
            .arg(int(o->isChecked(frmOptions::StartupOptions, frmOptions::LaunchOnStartup)))
            .arg(int(o->isChecked(frmOptions::StartupOptions, frmOptions::StartWithSystem)))
            .arg(int(o->isChecked(frmOptions::ExitOptions, frmOptions::CloseAfterBatch))));
    QStringList nameBoxes;
    for (int g = 0; g < frmMain::GroupCount; ++g)
        nameBoxes << o->Text1(g)->text();
    say(QStringLiteral("names %1").arg(nameBoxes.join(u'|')));
    say(QStringLiteral("starts %1").arg(form.startCount()));
}

void runNext(frmMain &form)
{
    if (script.isEmpty())
        return;
    const QString command = script.takeFirst();
    const frmMainMenus &m = form.menus();
    if (command == QLatin1String("answer"))
        answer = script.takeFirst();
    else if (command == QLatin1String("make"))
        m.mnuActionsMakeFloppy->trigger();
    else if (command == QLatin1String("read"))
        m.mnuActionsReadFloppy->trigger();
    else if (command == QLatin1String("import"))
        m.mnuActionsImport->trigger();
    else if (command == QLatin1String("print"))
        print(form);
    else if (command == QLatin1String("exit"))
        m.mnuActionsExit->trigger();
    else
        say(QStringLiteral("unknown command ") + command);
    say(QStringLiteral("done ") + command);
    QTimer::singleShot(20, &form, [&form] { runNext(form); });
}

} // namespace

int main(int argc, char *argv[])
{
    return ProgramDriver::run(
        argc, argv,
        [](frmMain &form) {
            script = QApplication::arguments().mid(1);
            runNext(form);
        },
        [] {
            auto *modals = new QTimer(qApp);
            QObject::connect(modals, &QTimer::timeout, &answerModals);
            modals->start(20);
        });
}
