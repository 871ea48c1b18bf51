#include "mainwindow/SystemTrayCommands.h"

#include "app/frmMain.h"
#include "diagnostics/Routine.h"
#include "launch/GroupList.h"
#include "mainwindow/SystemTray.h"
#include "settings/Conversions.h"
#include "settings/FileApi.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

// The style a slot opens with when its own cannot be read: a new browser window.
constexpr int NormalStyle = 3;

} // namespace

SystemTrayCommands::SystemTrayCommands(frmMain &form, modSystray &tray)
    : QObject(&form), m_form(form), m_tray(tray)
{
    const frmMainMenus &m = m_form.menus();
    connect(&m_tray, &modSystray::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { Form_MouseMove(reason); });
    connect(m.mnuSystray, &QMenu::aboutToShow, this, [this] { mnuSystray_Build(); });
    connect(&m_form, &frmMain::formResized, this, [this] { Form_Resize(); });
    // A window shown already minimized (start-up) changes no state once visible.
    m_form.installEventFilter(this);

    connect(m.mnuActionsHide, &QAction::triggered, this, [this] { mnuActionsHide_Click(); });
    for (int i = 0; i < frmMain::SlotCount; ++i)
        connect(m.mnuSystrayPopup[std::size_t(i)], &QAction::triggered, this,
                [this, i] { mnuSystrayPopup_Click(i); });
    for (int g = 0; g < frmMain::GroupCount; ++g)
        connect(m.mnuSysTrayGroup[std::size_t(g)], &QAction::triggered, this,
                [this, g] { mnuSysTrayGroup_Click(g); });
    connect(m.mnuSystrayOptions, &QAction::triggered, this, [this] { mnuSystrayOptions_Click(); });
    connect(m.mnuSystrayShow, &QAction::triggered, this, [this] { mnuSystrayShow_Click(); });
}

void SystemTrayCommands::Form_MouseMove(QSystemTrayIcon::ActivationReason reason)
{
    Routine r{u"frmMain", u"Form_MouseMove"};
    // Single clicks and the like do nothing; the context menu fills itself as it opens.
    if (reason == QSystemTrayIcon::DoubleClick)
        r(100, [&] { restore(); });
}

void SystemTrayCommands::mnuSystray_Build()
{
    Routine r{u"frmMain", u"Form_MouseMove"};
    const frmMainMenus &m = m_form.menus();
    bool anyShown = false;
    for (int i = 0; i < frmMain::SlotCount; ++i) {
        r(110, [&] {
            const QString address = m_form.txtURL0(i)->text();
            QAction *entry = m.mnuSystrayPopup[std::size_t(i)];
            // An address is shown as it is: an ampersand is no access key.
            entry->setText(QString(address).replace(QLatin1Char('&'), QStringLiteral("&&")));
            entry->setVisible(!address.isEmpty());
            anyShown = anyShown || !address.isEmpty();
        });
    }
    r(120, [&] { m.mnuSystrayLine->setVisible(anyShown); });
}

void SystemTrayCommands::Form_Resize()
{
    Routine r{u"frmMain", u"Form_Resize"};
    // Without a tray the window could not be got back: it stays on the taskbar.
    if (!m_form.isVisible() || !(m_form.windowState() & Qt::WindowMinimized) ||
        !m_form.hideToTray() || !m_tray.trayAvailable())
        return;
    r(100, [&] {
        if (!m_tray.IconShown())
            m_tray.ShowIcon(m_form);
    });
    r(110, [&] { m_form.hide(); });
}

void SystemTrayCommands::mnuActionsHide_Click()
{
    m_form.setWindowState(m_form.windowState() | Qt::WindowMinimized);
}

void SystemTrayCommands::mnuSystrayPopup_Click(int slot)
{
    Routine r{u"frmMain", u"mnuSystrayPopup_Click"};
    QString address;
    int style = NormalStyle;
    r(100, [&] { address = m_form.txtURL0(slot)->text(); });
    r(110, [&] {
        style = Conversions::toInt16(
            modFileAPI::ReadINIFile(SettingsKeys::slotKey(u'W', slot), m_form.groupSuffix()));
    });
    r(120, [&] { m_form.OpenURL(address, style, slot); });
}

void SystemTrayCommands::mnuSysTrayGroup_Click(int group)
{
    m_form.Combo1()->setCurrentIndex(group);
    if (m_form.currentGroup() != group) {
        if (m_form.isVisible()) {
            // The selector's own handling switches; an entry already selected is clicked
            // again.
            m_form.Combo1_Click();
        } else {
            // Hidden in the tray: the menu's addresses are to follow the chosen group.
            Routine r{u"frmMain", u"Combo1_Click"};
            r(100, [&] {
                m_form.setCurrentGroup(group);
                modFileAPI::WriteINIFile(QStringLiteral("Gi"), QString::number(group));
            });
            r(110, [&] { m_form.groupList().updateTrayGroups(); });
            r(120, [&] { m_form.LoadURLs(); });
        }
    }
    // Choosing the checked entry must not take its check mark away.
    const auto &groups = m_form.menus().mnuSysTrayGroup;
    for (int g = 0; g < frmMain::GroupCount; ++g)
        groups[std::size_t(g)]->setChecked(g == m_form.currentGroup());
}

void SystemTrayCommands::mnuSystrayOptions_Click()
{
    restore();
    m_form.mnuToolsOptions_Click();
}

void SystemTrayCommands::mnuSystrayShow_Click()
{
    restore();
}

void SystemTrayCommands::restore()
{
    m_form.setWindowState(m_form.windowState() & ~Qt::WindowMinimized);
    m_form.show();
    m_form.raise();
    m_form.activateWindow();
}

bool SystemTrayCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_form && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] { Form_Resize(); });
    return false;
}
