/*
 * Connects the options dialog to the settings store, the main window, its tray icon and its menus.
 * The constructor wires list toggles, item clicks, the three buttons, the check box and the
 * dialog's close request. It also filters mouse and activation events on a few widgets for help
 * texts and placement. A list click and the EXIT path both turn the check marks into a sequence of
 * OptionSettings actions, which run() carries out one by one, so the decisions stay in
 * OptionSettings and only the widget work happens here.
 */
#include "options/OptionsBehaviour.h"

#include "app/frmMain.h"
#include "diagnostics/Routine.h"
#include "mainwindow/SystemTray.h"
#include "options/frmOptions.h"
#include "settings/Conversions.h"
#include "settings/FileApi.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using modFileAPI::ReadINIFile;
using OptionSettings::Action;

// Parented to the dialog, so it is destroyed with it; the main window is held by reference and
// must outlive the dialog.
OptionsBehaviour::OptionsBehaviour(frmMain &form, frmOptions &dialog)
    : QObject(&dialog), m_form(form), m_dialog(dialog)
{
    connect(&m_dialog, &frmOptions::entryToggled, this, [this](int list, int entry) {
        // List1_Click reads the list's current row rather than taking an entry, so the toggled row
        // is made current first.
        m_dialog.List1(list)->setCurrentRow(entry);
        List1_Click(list);
    });
    for (int i = 0; i < frmOptions::ListCount; ++i) {
        // A click that toggles no check box still shows the entry's help text.
        connect(m_dialog.List1(i), &QListWidget::itemClicked, this, [this, i] {
            // With no matching entry, for instance a current row of -1, no help text is shown.
            if (const auto e = OptionSettings::entry(i, m_dialog.List1(i)->currentRow()))
                help(e->help);
        });
    }
    connect(m_dialog.Command3(), &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(m_dialog.Command2(), &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(m_dialog.Command1(), &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Set from code at start-up too, which must hide the selector and lock the name boxes.
    connect(m_dialog.Check1(), &QCheckBox::toggled, this, [this] { Check1_Click(); });
    // The dialog's closeEvent has already accepted the event, so only setting cancel keeps the
    // window open.
    connect(&m_dialog, &frmOptions::queryUnload, this, [this](QCloseEvent *event) {
        bool cancel = false;
        Form_QueryUnload(cancel);
        if (cancel)
            event->ignore();
    });

    for (QWidget *w :
         {static_cast<QWidget *>(m_dialog.Slider1()), static_cast<QWidget *>(m_dialog.Text2()),
          static_cast<QWidget *>(m_dialog.Command3())}) {
        // Mouse tracking delivers MouseMove without a pressed button, so help appears on hover;
        // the dialog itself is watched for WindowActivate.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    m_dialog.installEventFilter(this);
}

void OptionsBehaviour::help(const QString &text)
{
    m_dialog.Label2()->setText(text);
}

void OptionsBehaviour::mnuToolsOptions_Click()
{
    Routine r{u"frmMain", u"mnuToolsOptions_Click"};
    // The check marks as saved; "Start with Windows." as the desktop has it.
    for (const auto &e : OptionSettings::entries()) {
        // This entry is skipped here because its mark comes from whether autostart is present
        // (step 110), not from the INI file.
        if (e.list == frmOptions::StartupOptions && e.index == frmOptions::StartWithSystem)
            continue;
        r(100,
          [&] { m_dialog.setChecked(e.list, e.index, Conversions::toBool(ReadINIFile(e.key))); });
    }
    r(110, [&] {
        m_dialog.setChecked(frmOptions::StartupOptions, frmOptions::StartWithSystem,
                            OptionSettings::autostartPresent());
    });
    // The slider without its preset, and the delay as stored.
    r(120, [&] {
        const int position = Conversions::toInt16(ReadINIFile(QStringLiteral("Sl1")));
        QSlider *slider = m_dialog.Slider1();
        // An out-of-range value fails step 120 and leaves the slider where it was. setValue fires
        // no actionTriggered, so Slider1_Click does not run.
        if (position < slider->minimum() || position > slider->maximum())
            throw RuntimeError(380, QStringLiteral("Invalid property value"));
        slider->setValue(position);
    });
    r(130, [&] { m_dialog.Text2()->setText(ReadINIFile(QStringLiteral("D"))); });
    // The main window is hidden before the dialog opens at its frame position, so the dialog takes
    // its place on screen.
    r(140, [&] { m_form.hide(); });
    r(150, [&] {
        m_dialog.move(m_form.framePosition());
        m_dialog.show();
        m_dialog.raise();
        m_dialog.activateWindow();
    });
}

void OptionsBehaviour::List1_Click(int list)
{
    Routine r{u"frmOptions", u"List1_Click"};
    OptionSettings::ClickOutcome outcome;
    // If this step fails, outcome keeps its default-constructed state.
    r(100, [&] {
        outcome = OptionSettings::listClick(list, m_dialog.List1(list)->currentRow(),
                                            m_dialog.checkMarks(), m_form.systray().IconShown());
    });
    if (!outcome.help.isEmpty())
        r(110, [&] { help(outcome.help); });
    // Every action runs under the same step number 120.
    for (const Action action : outcome.actions)
        r(120, [&] { run(action); });
}

void OptionsBehaviour::run(Action action)
{
    // CheckSystray and UncheckHideToSystray go through setChecked, which reports no entryToggled,
    // so they do not re-enter List1_Click.
    switch (action) {
    // St2 is written before the system autostart entry is changed.
    case Action::WriteAutostart:
        modFileAPI::WriteINIFile(QStringLiteral("St2"), Conversions::boolText(true));
        OptionSettings::writeAutostart();
        break;
    case Action::RemoveAutostart:
        modFileAPI::WriteINIFile(QStringLiteral("St2"), Conversions::boolText(false));
        OptionSettings::removeAutostart();
        break;
    case Action::ShowPopupMenu:
    case Action::HidePopupMenu:
        m_form.menus().mnuPopup->menuAction()->setVisible(action == Action::ShowPopupMenu);
        break;
    case Action::ShowIcon:
        m_form.systray().ShowIcon(m_form);
        break;
    case Action::RemoveIcon:
        m_form.systray().RemoveIcon();
        break;
    case Action::CheckSystray:
        m_dialog.setChecked(frmOptions::OtherSettings, frmOptions::SystraySupport, true);
        break;
    case Action::UncheckHideToSystray:
        m_dialog.setChecked(frmOptions::OtherSettings, frmOptions::HideToSystray, false);
        break;
    }
}

void OptionsBehaviour::Command3_Click()
{
    Routine r{u"frmOptions", u"Command3_Click"};
    r(100, [&] { OptionSettings::applyDelayToAllSlots(m_dialog.Text2()->text()); });
}

void OptionsBehaviour::Command2_Click()
{
    Routine r{u"frmOptions", u"Command2_Click"};
    r(100, [&] { m_dialog.setCheckMarks(OptionSettings::restoredDefaults()); });
}

void OptionsBehaviour::Check1_Click()
{
    Routine r{u"frmOptions", u"Check1_Click"};
    // Read once, so all three steps agree even if the box changes meanwhile.
    const bool disabled = m_dialog.Check1()->isChecked();
    r(100, [&] { m_form.Combo1()->setVisible(!disabled); });
    r(110, [&] {
        for (int g = 0; g < frmOptions::GroupCount; ++g)
            m_dialog.Text1(g)->setEnabled(!disabled);
    });
    r(120, [&] { OptionSettings::saveDisableGroups(disabled); });
}

void OptionsBehaviour::Command1_Click()
{
    Routine r{u"frmOptions", u"Command1_Click"};
    // If step 100 fails, marks keep their default state, and exitEffects below works from that.
    OptionSettings::CheckMarks marks;
    r(100, [&] {
        marks = m_dialog.checkMarks();
        OptionSettings::saveCheckMarks(marks);
    });
    QStringList names;
    // Index g of names is group g throughout: saved names, selector items and tray entries.
    for (int g = 0; g < frmOptions::GroupCount; ++g)
        names << m_dialog.Text1(g)->text();
    r(110, [&] { OptionSettings::saveGroupNames(names); });
    // The selector gets the new names and keeps its selection; refilling it is no group
    // switch, so the boxes are not reloaded.
    r(120, [&] {
        QComboBox *combo = m_form.Combo1();
        const int selected = combo->currentIndex();
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(names);
        // If the selector had no selection (-1), it has none afterwards either.
        combo->setCurrentIndex(selected);
    });
    r(130, [&] {
        const auto &groups = m_form.menus().mnuSysTrayGroup;
        for (int g = 0; g < frmOptions::GroupCount; ++g)
            groups[std::size_t(g)]->setText(names[g]);
    });
    // What the check marks stand for now takes effect, also for marks set by code.
    OptionSettings::LiveState live;
    // The current tray icon, popup-menu and autostart state is read after saving and passed to
    // exitEffects with the marks.
    r(140, [&] {
        live.iconShown = m_form.systray().IconShown();
        live.popupMenuVisible = m_form.menus().mnuPopup->menuAction()->isVisible();
        live.autostartPresent = OptionSettings::autostartPresent();
    });
    for (const Action action : OptionSettings::exitEffects(marks, live))
        r(150, [&] { run(action); });
    // The reverse of mnuToolsOptions_Click: the dialog is hidden and the main window is shown.
    r(160, [&] { m_dialog.hide(); });
    r(170, [&] { m_form.show(); });
}

void OptionsBehaviour::Form_QueryUnload(bool &cancel)
{
    Routine r{u"frmOptions", u"Form_QueryUnload"};
    // Hidden, the dialog only closes when the program ends.
    if (!m_dialog.isVisible())
        return;
    // Command1_Click already hides the dialog and shows the main window in its steps 160 and 170;
    // steps 110 and 120 do the same again.
    r(100, [&] { Command1_Click(); });
    r(110, [&] { m_form.show(); });
    r(120, [&] { m_dialog.hide(); });
    // Cancelling keeps the dialog loaded but hidden, ready for the next Tools > Options.
    cancel = true;
}

bool OptionsBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove) {
        if (watched == m_dialog.Slider1())
            help(OptionSettings::sliderHelp());
        else if (watched == m_dialog.Text2())
            help(OptionSettings::delayBoxHelp());
        else if (watched == m_dialog.Command3())
            help(OptionSettings::delayChangeHelp());
    } else if (type == QEvent::MouseButtonPress && watched == m_dialog.Text2()) {
        // A click into the delay box also shows the delay help, even without a mouse move.
        help(OptionSettings::delayChangeHelp());
    } else if (type == QEvent::WindowActivate && watched == &m_dialog) {
        // Each time the dialog is activated, it is moved back to the main window's frame position.
        m_dialog.move(m_form.framePosition());
    }
    // Always false, so every watched event still reaches its widget.
    return false;
}
