#include "app/Application.h"

#include "app/frmMain.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QTimer>

namespace Application {

int run(const std::function<void(frmMain &)> &afterShow)
{
    // Hidden in the notification area or behind the options dialog, the program still runs;
    // only its shut-down ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    TerminationSignals termination;
    frmMain form;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &form,
                     [&form] { form.Form_Unload(); });

    if (!form.Form_Load())
        return 0;
    form.show();
    QTimer::singleShot(0, &form, [&form] { form.setMainLoopRunning(true); });
    if (afterShow)
        afterShow(form);
    const int code = QApplication::exec();
    // The loop ended some other way than the shut-down: the settings are still packed.
    if (!form.hasUnloaded())
        form.Form_Unload();
    return code;
}

} // namespace Application
