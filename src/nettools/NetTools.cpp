/*
 * Opens the network tool dialogs, at most one per tool, and wires the main form's popup menu
 * entries to them. open() keeps each dialog in a static slot indexed by the tool's enum value. The
 * dialogs delete themselves on close, so that QPointer turns null and the next open() builds a
 * fresh dialog with the current address.
 */
#include "nettools/NetTools.h"

#include "app/frmMain.h"
#include "nettools/frmNetHostLookup.h"
#include "nettools/frmNetPing.h"
#include "nettools/frmNetTrace.h"
#include "nettools/frmNetWhoIS.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>

#include <array>

namespace NetTools {

QDialog *open(Tool tool, QWidget *mainWindow, const QString &dialogSlotAddress)
{
    // Index 0 to 3 follows the order of Tool, so a fifth Tool value needs a larger array.
    static std::array<QPointer<QDialog>, 4> openDialogs;
    QPointer<QDialog> &dialog = openDialogs[std::size_t(tool)];
    const bool wasOpen = dialog;
    if (!dialog) {
        switch (tool) {
        case Tool::HostLookup:
            dialog = new frmNetHostLookup(mainWindow, dialogSlotAddress);
            break;
        case Tool::Ping:
            dialog = new frmNetPing(mainWindow, dialogSlotAddress);
            break;
        case Tool::TraceRoute:
            dialog = new frmNetTrace(mainWindow, dialogSlotAddress);
            break;
        case Tool::WhoIs:
            dialog = new frmNetWhoIS(mainWindow, dialogSlotAddress);
            break;
        }
    }
    if (mainWindow)
        mainWindow->hide();
    dialog->show();
    if (wasOpen)
        dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void connect(frmMain &form)
{
    const frmMainMenus &m = form.menus();
    const std::pair<QAction *, Tool> entries[] = {{m.mnuPopup_NetTools_DNSLookup, Tool::HostLookup},
                                                  {m.mnuPopup_NetTools_Ping, Tool::Ping},
                                                  {m.mnuPopup_NetTools_Trace, Tool::TraceRoute},
                                                  {m.mnuPopup_NetTools_WhoIS, Tool::WhoIs}};
    for (const auto &[action, tool] : entries) {
        // The connection's context is form, so it ends with the form. The init-capture copies the
        // structured binding, which a lambda cannot capture directly before C++20. The address is
        // read when the entry is triggered, not when it is connected.
        QObject::connect(action, &QAction::triggered, &form, [&form, tool = tool] {
            open(tool, &form, form.txtURL0(form.dialogSlot())->text());
        });
    }
}

} // namespace NetTools
