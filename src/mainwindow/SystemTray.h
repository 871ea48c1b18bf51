#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <functional>

class QMenu;
class QWidget;

// The notification-area icon: added for the main window with its icon, its caption as the tip
// and the tray menu as its context menu; removed again; and the flag telling whether it is
// shown. The icon's activations are passed on as activated(). Failing steps are logged under
// modSystray; the flag is set or cleared in any case.
class modSystray final : public QObject
{
    Q_OBJECT

public:
    explicit modSystray(QMenu *menu, QObject *parent = nullptr);

    // Adds the icon for form. Does not look at IconShown first: its callers do.
    void ShowIcon(QWidget &form);
    // Removes the icon if it is shown; otherwise does nothing.
    void RemoveIcon();
    bool IconShown() const { return m_iconShown; }

    // The icon while it is shown.
    QSystemTrayIcon *icon() const { return m_icon; }

    // Whether the desktop has a notification area to live in; the probe defaults to the
    // platform's answer.
    bool trayAvailable() const;
    void setAvailabilityProbe(std::function<bool()> probe);

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void iconAdded();
    void iconRemoved();

private:
    QMenu *m_menu;
    QPointer<QSystemTrayIcon> m_icon;
    bool m_iconShown = false;
    std::function<bool()> m_probe;
};
