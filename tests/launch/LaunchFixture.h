#pragma once

#include "app/frmMain.h"
#include "options/frmOptions.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/SettingsKeys.h"
#include "support/TestSupport.h"

#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QPushButton>

// A main window on a fresh program folder with new default files, group 1 current. It
// records every change of the Start button's enabled state (the menu lock) and keeps the
// process alive when the program shuts down.
struct LaunchFixture : QObject
{
    ProgramFolderFixture fx;
    frmMain form;
    QList<bool> startEnabled; // each change of "Start"'s enabled state, in order
    int shutDowns = 0;

    LaunchFixture()
    {
        DefaultFiles::CreateNewINIFile(fx.path(), [] { return QStringLiteral("0"); });
        form.setTag(fx.path());
        form.hooks().endProcess = [this](int) { ++shutDowns; };
        form.Command1()->installEventFilter(this);
        form.options()->AddItem(frmOptions::ExitOptions,
                                QStringLiteral("Close program after batch process."));
    }

    ~LaunchFixture() override { form.Command1()->removeEventFilter(this); }

    void setSlot(int slot, const QString &address, const QString &style,
                 const QString &delay = QStringLiteral("0"),
                 const QString &enabled = QStringLiteral("True"))
    {
        const QString suffix = form.groupSuffix();
        modFileAPI::WriteINIFile(SettingsKeys::slotKey(u'E', slot), enabled, suffix);
        modFileAPI::WriteINIFile(SettingsKeys::slotKey(u'D', slot), delay, suffix);
        modFileAPI::WriteINIFile(SettingsKeys::slotKey(u'W', slot), style, suffix);
        form.txtURL0(slot)->setText(address);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == form.Command1() && event->type() == QEvent::EnabledChange)
            startEnabled.append(form.Command1()->isEnabled());
        return false;
    }
};
