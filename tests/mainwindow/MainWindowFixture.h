#pragma once

#include "app/frmMain.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QList>
#include <QtTest>

// A shown and active main window on a fresh program folder with new default files.
struct MainWindowFixture
{
    ProgramFolderFixture fx;
    frmMain form;

    MainWindowFixture()
    {
        DefaultFiles::CreateNewINIFile(fx.path(), [] { return QStringLiteral("30"); });
        form.setTag(fx.path());
        QGuiApplication::clipboard()->clear();
        form.move(40, 30);
        form.show();
    }

    // Call first in a test: the window must be active for focus to move. A window manager
    // that has only just started may let the first request pass; ask again.
    bool activate()
    {
        if (!QTest::qWaitForWindowExposed(&form, 20000))
            return false;
        for (int attempt = 0; attempt < 20; ++attempt) {
            form.activateWindow();
            if (QTest::qWaitForWindowActive(&form, 1000))
                return true;
        }
        return false;
    }

    // Box by its number 1..30.
    QLineEdit *box(int number) const { return form.txtURL0(number - 1); }

    // Changes keys of the new file of group 1 and loads the group into the boxes: each line
    // "K=V" writes a key, a line "K" without "=" removes the key.
    void loadGroup(const QByteArray &lines)
    {
        const QString file = QStringLiteral("VMRA_U1.ini");
        for (const QByteArray &line : lines.split('\n')) {
            const QByteArray item = line.trimmed();
            const qsizetype equals = item.indexOf('=');
            if (item.isEmpty()) {
                continue;
            } else if (equals < 0) {
                QList<QByteArray> kept;
                for (const QByteArray &old : fx.read(file).split('\n')) {
                    if (!old.startsWith(item + '='))
                        kept.append(old);
                }
                fx.write(file, kept.join('\n'));
            } else {
                modFileAPI::WriteINIFile(QString::fromUtf8(item.left(equals)),
                                         QString::fromUtf8(item.mid(equals + 1)),
                                         QStringLiteral("_U1"));
            }
        }
        form.LoadURLs();
    }

    QString key(const QString &key, const QString &suffix = QStringLiteral("_U1")) const
    {
        return modFileAPI::ReadINIFile(key, suffix);
    }
};
