#include "app/Shutdown.h"

#include "app/frmMain.h"
#include "archive/mod357File.h"
#include "diagnostics/Routine.h"
#include "platform/SingleInstance.h"
#include "settings/FileApi.h"
#include "settings/Pause.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace Shutdown {

void Form_Unload(frmMain &f)
{
    Routine r{u"frmMain", u"Form_Unload"};

    // 1. The addresses of all thirty boxes.
    r(100, [&] { f.SaveURLs(); });

    // 2. The start count.
    r(110, [&] { modFileAPI::WriteINIFile(QStringLiteral("C"), QString::number(f.startCount())); });

    // 3. The window's position, unless it is minimized.
    r(120, [&] {
        if (!(f.windowState() & Qt::WindowMinimized)) {
            modFileAPI::WriteINIFile(QStringLiteral("ML"), QString::number(f.leftTwips()));
            modFileAPI::WriteINIFile(QStringLiteral("MT"), QString::number(f.topTwips()));
        }
    });

    // 4. The installation identifier, when there is a real one.
    r(130, [&] {
        if (f.installationId().size() > 3)
            modFileAPI::WriteINIFile(QStringLiteral("U"), f.installationId());
    });

    // 5. Pack the settings into the archive and remove the working files.
    r(140, [&] { mod357File::Close357File(f.Tag()); });

    // 6. The notification-area icon.
    r(150, [&] {
        if (f.hooks().RemoveIcon)
            f.hooks().RemoveIcon();
    });

    // 7. End: every window closes, no pause resumes its caller's work.
    r(160, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
        f.keepInstanceLock(nullptr);
    });
    ProgramEnd::shutDownComplete(0);
    if (f.hooks().endProcess)
        f.hooks().endProcess(0);
}

void endProcess(const frmMain &form, int code)
{
    ProgramEnd::shutDownComplete(code);
    // Returning is only safe straight into the main event loop, which now ends; anywhere
    // else a caller (a modal box, a pause, start-up itself) would go on with its work.
    if (!form.mainLoopRunning() || QThread::currentThread()->loopLevel() != 1) {
        std::fflush(nullptr);
        std::exit(code);
    }
}

} // namespace Shutdown
