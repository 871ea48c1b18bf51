/*
 * Builds the page commands' Host from the main window and hands the commands the window's menus.
 * It also adds the favorites-import action, which opens a single frmWebAddFav or reuses the open
 * one.
 */
#include "webtools/WebTools.h"

#include "app/frmMain.h"
#include "platform/SystemLocations.h"
#include "webtools/frmWebAddFav.h"
#include "webtools/PageCommands.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>

namespace WebTools {

PageCommands *connect(frmMain &form)
{
    PageCommands::Host host;
    host.window = &form;
    host.browser = form.WebBrowser1();
    // These lambdas capture form by reference; the commands are children of form, so they are
    // destroyed no later than it.
    host.currentSlotText = [&form] { return form.txtURL0(form.currentUrlSlot())->text(); };
    host.LockMenus = [&form](bool locked) { form.LockMenus(locked); };
    host.setAllowNewWindow = [&form](bool allow) { form.setAllowNewWindow(allow); };
    auto *commands = new PageCommands(std::move(host), &form);
    commands->connectMenus(form.menus());

    // One favorites dialog at a time; opening it again starts from the new current slot.
    auto dialog = std::make_shared<QPointer<frmWebAddFav>>();
    QObject::connect(
        form.menus().mnuPopup_Import_FromIE, &QAction::triggered, &form, [&form, dialog] {
            if (!*dialog) {
                *dialog = new frmWebAddFav(
                    [&form](int slot) { return form.txtURL0(slot)->text(); },
                    [&form](int slot, const QString &text) { form.txtURL0(slot)->setText(text); },
                    form.currentUrlSlot(), &form, SystemLocations::favoritesFolder());
            } else {
                (*dialog)->setStartSlot(form.currentUrlSlot());
            }
            (*dialog)->show();
            (*dialog)->raise();
            (*dialog)->activateWindow();
        });
    return commands;
}

} // namespace WebTools
