#include "app/Startup.h"

#include "app/frmMain.h"
#include "archive/mod357File.h"
#include "diagnostics/Routine.h"
#include "launch/GroupList.h"
#include "options/frmOptions.h"
#include "platform/modRegistry.h"
#include "platform/SingleInstance.h"
#include "settings/Conversions.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSlider>
#include <QTimer>

#include <limits>

using Conversions::toBool;
using modFileAPI::ReadINIFile;

namespace {

const QString ArchiveName = QStringLiteral("VMRA.357");
const QString ErrorLogName = QStringLiteral("VMRA_ERROR.log");

QString groupNameKey(int group)
{
    return QStringLiteral("Gn") + QString::number(group);
}

// The two option words; anything else takes the key's fallback.
enum class Word
{
    True,
    False,
    Other
};
Word word(const QString &value)
{
    if (value == QLatin1String("True"))
        return Word::True;
    if (value == QLatin1String("False"))
        return Word::False;
    return Word::Other;
}

QMessageBox::StandardButton ask(const QString &text, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    return answer == QMessageBox::Yes || answer == QMessageBox::No
               ? QMessageBox::StandardButton(answer)
               : QMessageBox::Cancel;
}

// Moves the error log onto the Desktop, replacing a log of that name there.
void moveLogToDesktop(const QString &log)
{
    const auto desktop = modRegistry::ReadRegistryString(
        modRegistry::Root::CurrentUser, modRegistry::kShellFoldersKey, QStringLiteral("Desktop"));
    if (!desktop || desktop->isEmpty())
        throw RuntimeError(ErrorNumber::PathNotFound);
    QDir().mkpath(*desktop);
    const QString target = ProgramFolder::join(*desktop, ErrorLogName);
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        QFile old(target);
        if (!old.remove())
            throw RuntimeError::fromFile(old);
    }
    QFile file(log);
    if (!file.rename(target))
        throw RuntimeError::fromFile(file);
}

} // namespace

namespace Startup {

bool Form_Load(frmMain &f)
{
    // 1. Another copy from this folder: end at once, silently.
    const QString folder = ProgramFolder::detect();
    auto lock = SingleInstance::acquire(folder);
    if (!lock)
        return false;
    f.keepInstanceLock(std::move(lock));

    // 2. The program-wide error log object.
    f.installErrorLog(folder);

    Routine r{u"frmMain", u"Form_Load"};
    const auto options = [&f] { return f.options(); };

    // 3. The program folder in the form's Tag.
    r(120, [&] { f.setTag(folder); });

    // 4. No archive: default files, packed into a new archive.
    bool archiveMissing = false;
    r(130, [&] {
        archiveMissing = !QFileInfo::exists(ProgramFolder::resolve(folder, ArchiveName));
        if (archiveMissing) {
            DefaultFiles::CreateNewINIFile(folder, [&] { return options()->Text2()->text(); });
            mod357File::Close357File(folder);
        }
    });
    // Working files left by a run that never shut down are newer than the archive: pack them
    // first, so unpacking does not overwrite their edits.
    r(135, [&] {
        if (!archiveMissing && mod357File::workingFilesLeft(folder))
            mod357File::Close357File(folder);
    });

    // 5. Unpack the archive into the working INI files.
    r(140, [&] { mod357File::Open357File(folder); });

    // 6. The current group.
    r(150, [&] {
        const int group = Conversions::toInt16(ReadINIFile(QStringLiteral("Gi")));
        if (group < 0 || group >= frmMain::GroupCount)
            throw RuntimeError(ErrorNumber::SubscriptOutOfRange);
        f.setCurrentGroup(group);
    });

    // 7. The installation identifier; "0" (absent) is none.
    r(160, [&] {
        const QString id = ReadINIFile(QStringLiteral("U"));
        f.setInstallationId(id == QLatin1String("0") ? QString() : id);
    });

    // 8. Group names into the selector and the tray menu.
    const auto &trayGroups = f.menus().mnuSysTrayGroup;
    for (int g = 0; g < frmMain::GroupCount; ++g) {
        r(170, [&] {
            const QString name = ReadINIFile(groupNameKey(g));
            f.Combo1()->addItem(name);
            trayGroups[std::size_t(g)]->setText(name);
        });
    }

    // 9. Select the current group (its Click does nothing while the window is not shown)
    // and check its tray entry.
    r(180, [&] {
        f.Combo1()->setCurrentIndex(f.currentGroup());
        for (int g = 0; g < frmMain::GroupCount; ++g)
            trayGroups[std::size_t(g)]->setChecked(g == f.currentGroup());
    });

    // 10. The current group into the boxes.
    r(190, [&] { f.LoadURLs(); });

    // 11. The options dialog, loaded hidden, with its three lists.
    r(200, [&] {
        frmOptions *o = options();
        o->AddItem(frmOptions::StartupOptions, QStringLiteral("Launch URL's on startup."));
        o->AddItem(frmOptions::StartupOptions, QStringLiteral("Start Minimized."));
        o->AddItem(frmOptions::StartupOptions, QStringLiteral("Start with Windows."));
        o->AddItem(frmOptions::ExitOptions, QStringLiteral("Close program after batch process."));
        o->AddItem(frmOptions::OtherSettings, QStringLiteral("Disable Mouse Tracking Effects."));
        o->AddItem(frmOptions::OtherSettings, QStringLiteral("Enable Popup Menu for No Mouse."));
        o->AddItem(frmOptions::OtherSettings, QStringLiteral("Enable Systray Support."));
        o->AddItem(frmOptions::OtherSettings, QStringLiteral("Hide to systray when minimized."));
    });

    // 12. Group names into the dialog's name boxes and the tray entries.
    for (int g = 0; g < frmMain::GroupCount; ++g) {
        r(210, [&] {
            const QString name = ReadINIFile(groupNameKey(g));
            options()->Text1(g)->setText(name);
            trayGroups[std::size_t(g)]->setText(name);
        });
    }

    // 13. "Disable Groups": a checked box hides the group selector.
    r(220, [&] {
        const int value = Conversions::toInt16(ReadINIFile(QStringLiteral("GU")));
        if (value != 0 && value != 1)
            throw RuntimeError(380, QStringLiteral("Invalid property value"));
        options()->Check1()->setChecked(value == 1);
        if (value == 1)
            f.Combo1()->hide();
    });

    // 14. The other settings.
    r(230, [&] {
        if (word(ReadINIFile(QStringLiteral("Ot0"))) != Word::False)
            options()->setChecked(frmOptions::OtherSettings, frmOptions::DisableMouseTracking,
                                  true);
    });
    r(231, [&] {
        f.menus().mnuPopup->menuAction()->setVisible(word(ReadINIFile(QStringLiteral("Ot1"))) ==
                                                     Word::True);
    });
    r(232, [&] {
        if (word(ReadINIFile(QStringLiteral("Ot2"))) != Word::False && f.hooks().ShowIcon)
            f.hooks().ShowIcon();
    });
    r(233, [&] { f.setHideToTray(word(ReadINIFile(QStringLiteral("Ot3"))) != Word::False); });

    // 15. The window's left and top edges, in twips.
    long left = f.leftTwips();
    long top = f.topTwips();
    r(240, [&] { left = Conversions::toInt32(ReadINIFile(QStringLiteral("ML"))); });
    r(241, [&] { top = Conversions::toInt32(ReadINIFile(QStringLiteral("MT"))); });
    r(242, [&] { f.setStartPosition(left, top); });

    // 16. The start count, one more than stored.
    r(250, [&] {
        const qint32 count = Conversions::toInt32(ReadINIFile(QStringLiteral("C")));
        if (count == std::numeric_limits<qint32>::max())
            throw RuntimeError(ErrorNumber::Overflow);
        f.setStartCount(count + 1);
    });

    // 17. The embedded browser refuses new windows.
    r(260, [&] { f.setAllowNewWindow(false); });

    // 18. The slider's position.
    r(270, [&] {
        const int position = Conversions::toInt16(ReadINIFile(QStringLiteral("Sl1")));
        QSlider *slider = options()->Slider1();
        if (position < slider->minimum() || position > slider->maximum())
            throw RuntimeError(380, QStringLiteral("Invalid property value"));
        slider->setValue(position);
    });

    // 19. The default delay, as a whole number.
    r(280, [&] {
        options()->Text2()->setText(
            QString::number(Conversions::toInt32(ReadINIFile(QStringLiteral("D")))));
    });

    // 20. The start-up and exit options: a value that is no truth value leaves its entry
    // unchecked.
    for (int i = 0; i < 3; ++i) {
        r(290, [&] {
            const QString value = ReadINIFile(QStringLiteral("St") + QString::number(i));
            bool checked = false;
            if (Routine::quietly([&] { checked = toBool(value); }))
                options()->setChecked(frmOptions::StartupOptions, i, checked);
        });
    }
    r(300, [&] {
        const QString value = ReadINIFile(QStringLiteral("Sh0"));
        bool checked = false;
        if (Routine::quietly([&] { checked = toBool(value); }))
            options()->setChecked(frmOptions::ExitOptions, frmOptions::CloseAfterBatch, checked);
    });

    // 21. "Launch URL's on startup.": the batch launch one second from now.
    r(310, [&] {
        if (options()->isChecked(frmOptions::StartupOptions, frmOptions::LaunchOnStartup)) {
            f.AutoLoad()->setInterval(1000);
            f.AutoLoad()->start();
        }
    });

    // 22. "Start Minimized."
    r(320, [&] {
        if (options()->isChecked(frmOptions::StartupOptions, frmOptions::StartMinimized))
            f.setWindowState(f.windowState() | Qt::WindowMinimized);
    });

    // 23. The error log left by an earlier run.
    r(330, [&] { ErrorLogPrompt(f); });
    return true;
}

void ErrorLogPrompt(frmMain &f)
{
    Routine r{u"frmMain", u"Form_Load"};
    for (;;) {
        const QString log = ProgramFolder::resolve(f.Tag(), ErrorLogName);
        if (!QFileInfo::exists(log))
            return;

        const QMessageBox::StandardButton first =
            ask(QStringLiteral("An error log was detected, would you like to send this to the "
                               "author?\nChoose YES to send automatically.\nChoose NO for other "
                               "options.\nChoose CANCEL to receive this message again."),
                QMessageBox::Cancel);
        if (first == QMessageBox::Yes) {
            r(340, [&] {
                if (f.hooks().SendWebError)
                    f.hooks().SendWebError();
            });
            return;
        }
        if (first == QMessageBox::Cancel)
            return;

        const QMessageBox::StandardButton second =
            ask(QStringLiteral("Choose YES to delete the file.\nChoose NO to move the error log "
                               "to your desktop.\nChoose CANCEL to go back."),
                QMessageBox::Yes);
        if (second == QMessageBox::Yes) {
            r(350, [&] {
                QFile file(log);
                if (!file.remove())
                    throw RuntimeError::fromFile(file);
            });
            return;
        }
        if (second == QMessageBox::No) {
            r(360, [&] { moveLogToDesktop(log); });
            return;
        }
        // Cancel: back to the first box.
    }
}

} // namespace Startup
