#include "mainwindow/SystemTray.h"

#include "app/AppIcon.h"
#include "diagnostics/Routine.h"

#include <QMenu>
#include <QWidget>

modSystray::modSystray(QMenu *menu, QObject *parent)
    : QObject(parent), m_menu(menu),
      m_probe([] { return QSystemTrayIcon::isSystemTrayAvailable(); })
{}

void modSystray::ShowIcon(QWidget &form)
{
    Routine r{u"modSystray", u"ShowIcon"};
    // A record of its own for each addition: the caption as it is now stays the tip.
    auto *icon = new QSystemTrayIcon(this);
    r(100, [&] {
        QIcon image = form.windowIcon();
        if (image.isNull())
            image = appIcon();
        icon->setIcon(image);
    });
    r(110, [&] { icon->setToolTip(form.windowTitle()); });
    r(120, [&] { icon->setContextMenu(m_menu); });
    connect(icon, &QSystemTrayIcon::activated, this, &modSystray::activated);
    r(130, [&] { icon->show(); });
    // Adding again replaces the icon, as the shell keeps one icon per window and id.
    if (m_icon) {
        m_icon->hide();
        m_icon->deleteLater();
    }
    m_icon = icon;
    m_iconShown = true;
    emit iconAdded();
}

void modSystray::RemoveIcon()
{
    if (!m_iconShown)
        return;
    Routine r{u"modSystray", u"RemoveIcon"};
    r(100, [&] {
        if (m_icon) {
            m_icon->hide();
            // Removal may come from the icon's own menu: delete it once that has returned.
            m_icon->deleteLater();
            m_icon = nullptr;
        }
    });
    m_iconShown = false;
    emit iconRemoved();
}

bool modSystray::trayAvailable() const
{
    return m_probe ? m_probe() : false;
}

void modSystray::setAvailabilityProbe(std::function<bool()> probe)
{
    m_probe = std::move(probe);
}
