/*
 * Connects the Actions menu's import and floppy entries to handlers that do their work through
 * Version2Import and PortableCopy and show the results in the main window. The import writes the
 * group names into the options form's text boxes and into the group selector. It also adds the
 * imported starts to the start count and sets four option boxes, and it fills the address boxes
 * only while the imported group is on show. Both floppy commands get a folder from askForFolder
 * and pass each message to show. Reading may also copy the program and close this window once the
 * copy on the medium has started.
 */
#include "archive/frmMainArchiveMenu.h"

#include "app/frmMain.h"
#include "archive/PortableCopy.h"
#include "archive/Version2Import.h"
#include "options/frmOptions.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>

// The form is the QObject parent, so this object is destroyed with the window and m_form stays
// valid for as long as the handlers can run.
frmMainArchiveMenu::frmMainArchiveMenu(frmMain &form) : QObject(&form), m_form(form)
{
    const frmMainMenus &menus = form.menus();
    connect(menus.mnuActionsImport, &QAction::triggered, this,
            &frmMainArchiveMenu::mnuActionsImport_Click);
    connect(menus.mnuActionsMakeFloppy, &QAction::triggered, this,
            &frmMainArchiveMenu::mnuActionsMakeFloppy_Click);
    connect(menus.mnuActionsReadFloppy, &QAction::triggered, this,
            &frmMainArchiveMenu::mnuActionsReadFloppy_Click);
}

void frmMainArchiveMenu::mnuActionsImport_Click()
{
    QComboBox *selector = m_form.Combo1();
    // result.groupIndex may be negative; that leaves the selector without a selection and skips
    // the address boxes below.
    const Version2Import::Result result = Version2Import::run(selector->currentIndex());

    frmOptions *options = m_form.options();
    QStringList names;
    // Index g is the same group in the options text boxes and in the selector's item list.
    for (int g = 0; g < frmMain::GroupCount; ++g) {
        options->Text1(g)->setText(result.groupNames[std::size_t(g)]);
        names << result.groupNames[std::size_t(g)];
    }
    {
        // Refilled without a selection, so only the final selection switches groups.
        const QSignalBlocker quiet(selector);
        selector->clear();
        selector->addItems(names);
        // Setting -1 while signals are blocked makes the following setCurrentIndex a real change,
        // so its signal fires even when groupIndex equals the index shown before. A groupIndex of
        // -1 changes nothing and emits nothing.
        selector->setCurrentIndex(-1);
    }
    selector->setCurrentIndex(result.groupIndex);

    // The imported count is added to the current one, for example 12 + 3 gives 15.
    m_form.setStartCount(m_form.startCount() + qint32(result.addedStarts));

    options->setChecked(frmOptions::OtherSettings, frmOptions::DisableMouseTracking,
                        result.disableMouseTracking);
    options->setChecked(frmOptions::StartupOptions, frmOptions::LaunchOnStartup,
                        result.launchOnStartup);
    options->setChecked(frmOptions::StartupOptions, frmOptions::StartWithSystem,
                        result.startWithWindows);
    options->setChecked(frmOptions::ExitOptions, frmOptions::CloseAfterBatch,
                        result.closeAfterBatch);

    // Only while the boxes show the imported group; they store what they are given.
    if (result.groupIndex < 0 || result.groupIndex != m_form.currentGroup())
        return;
    // A slot whose optional holds no address leaves its box as it was.
    for (int i = 0; i < Version2Import::SlotCount; ++i) {
        if (const auto &address = result.shownAddresses[std::size_t(i)])
            m_form.txtURL0(i)->setText(*address);
    }
}

void frmMainArchiveMenu::mnuActionsMakeFloppy_Click()
{
    // The question suggests the default medium folder. An empty answer or a cancel stops the
    // command before anything is written.
    const QString folder =
        askForFolder(PortableCopy::makeQuestion(PortableCopy::defaultMediumFolder()));
    if (folder.isEmpty())
        return;
    show(PortableCopy::makeCopy(folder));
}

void frmMainArchiveMenu::mnuActionsReadFloppy_Click()
{
    const QString folder =
        askForFolder(PortableCopy::readQuestion(PortableCopy::defaultMediumFolder()));
    if (folder.isEmpty())
        return;
    // All of the plan's messages are shown, each one modal, before any copying or start.
    const PortableCopy::ReadPlan plan = PortableCopy::planRead(folder);
    for (const PortableCopy::Message &message : plan.messages)
        show(message);
    if (plan.copyProgram)
        PortableCopy::copyProgramTo(folder);
    // The copy on the medium lives in another folder, so its single-instance lock is its own.
    // When it cannot be started this copy stays open rather than leave nothing running.
    if (!plan.startProgram.isEmpty() && PortableCopy::startCopy(plan.startProgram))
        m_form.Form_Unload();
}

QString frmMainArchiveMenu::askForFolder(const PortableCopy::Question &question)
{
    // Parented to the main window; exec makes it modal to it.
    QInputDialog box(&m_form);
    box.setWindowTitle(question.title);
    box.setLabelText(question.prompt);
    box.setTextValue(question.defaultAnswer);
    // Long prompts wrap instead of widening the dialog.
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setWordWrap(true);
    if (box.exec() != QDialog::Accepted)
        return {};
    return box.textValue();
}

void frmMainArchiveMenu::show(const PortableCopy::Message &message)
{
    // Only Critical maps to the critical icon; every other icon value shows as Information.
    const QMessageBox::Icon icon = message.icon == PortableCopy::Icon::Critical
                                       ? QMessageBox::Critical
                                       : QMessageBox::Information;
    QMessageBox box(icon, message.title, message.text, QMessageBox::Ok, &m_form);
    box.exec();
}
