#pragma once

#include "app/frmMain.h"
#include "mainwindow/SystemTray.h"
#include "options/frmOptions.h"
#include "platform/SystemLocations.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

#include <functional>
#include <memory>

// The program started by its own start-up on a fresh program folder (new default settings)
// and a desktop without its autostart entry, its main window shown. Shut-down keeps the process
// alive; whether a notification area exists is the test's choice.
struct StartedProgram
{
    ProgramFolderFixture fx;
    frmMain form;
    bool trayAvailable = true;
    bool loaded = false;
    std::shared_ptr<bool> errorPrompt = std::make_shared<bool>(false);

    // beforeStart may write settings files into the program folder first.
    explicit StartedProgram(const std::function<void()> &beforeStart = {})
    {
        qputenv("VELMORA_PROGRAM_FOLDER", QFile::encodeName(fx.path()));
        // A desktop that does not start the program yet.
        QFile::remove(SystemLocations::autostartEntryPath());
        if (beforeStart)
            beforeStart();
        form.hooks().endProcess = [](int) {};
        form.systray().setAvailabilityProbe([this] { return trayAvailable; });
        // A failure during start-up leaves an error log, whose prompt would wait for an answer.
        onNextModal(
            [seen = errorPrompt](QWidget *box) {
                *seen = true;
                static_cast<QDialog *>(box)->reject();
            },
            1);
        loaded = form.Form_Load();
        form.show();
    }

    frmOptions &dialog() { return *form.options(); }
    QListWidgetItem *item(int list, int entry) { return dialog().List1(list)->item(entry); }

    // Tools > Options, as the menu runs it.
    void openOptions() { form.menus().mnuToolsOptions->trigger(); }

    // The user toggles an entry's check box (Space on the current entry).
    void toggle(int list, int entry)
    {
        QListWidget *l = dialog().List1(list);
        l->setCurrentRow(entry);
        QTest::keyClick(l, Qt::Key_Space);
    }
};
