/*
 * Gives the main window's URL boxes their mouse, keyboard and clipboard behaviour by filtering
 * each box's events and routing them to handlers keyed by the box's index. Focus and right-click
 * both call prepare, which reads the slot's settings through SlotSettings and sets the popup
 * entries, the Window Style marks through SlotCommands and, on focus, Label2 and Label3. A press
 * or a focus change sets the form's current URL slot, and the popup commands act on that slot
 * through currentBox. Hot tracking moves the focus to a box once per change of tracked slot,
 * unless the options turn it off.
 */
#include "mainwindow/UrlBoxBehaviour.h"

#include "app/frmMain.h"
#include "diagnostics/Routine.h"
#include "mainwindow/PasteDistribution.h"
#include "mainwindow/SlotCommands.h"
#include "mainwindow/SlotSettings.h"
#include "mainwindow/SlotTexts.h"
#include "options/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

UrlBoxBehaviour::UrlBoxBehaviour(frmMain &form, SlotCommands &commands)
    : m_form(form), m_commands(commands)
{
    for (QLineEdit *box : form.txtURL0()) {
        // Moves over a box are hot tracking; the right button belongs to the URL popup
        // menu, never to the box's own context menu nor to its parents'.
        box->setMouseTracking(true);
        box->setContextMenuPolicy(Qt::PreventContextMenu);
        // Every box reports to this one filter, which finds the box's index through boxIndex.
        box->installEventFilter(this);
    }

    const frmMainMenus &m = form.menus();
    connect(m.mnuPopupExecute, &QAction::triggered, this, [this] { mnuPopupExecute_Click(); });
    connect(m.mnuPopup_Cut, &QAction::triggered, this, [this] { mnuPopup_Cut_Click(); });
    connect(m.mnuPopup_Copy, &QAction::triggered, this, [this] { mnuPopup_Copy_Click(); });
    connect(m.mnuPopup_Paste, &QAction::triggered, this, [this] { mnuPopup_Paste_Click(); });
    connect(m.mnuPopup_Delete, &QAction::triggered, this, [this] { mnuPopup_Delete_Click(); });
}

// A linear search over the boxes; any other object gives -1, and eventFilter then lets its event
// pass untouched.
int UrlBoxBehaviour::boxIndex(QObject *object) const
{
    const auto &boxes = m_form.txtURL0();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i] == object)
            return int(i);
    }
    return -1;
}

QLineEdit *UrlBoxBehaviour::currentBox() const
{
    return m_form.txtURL0(m_form.currentUrlSlot());
}

bool UrlBoxBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    const int i = boxIndex(watched);
    if (i < 0)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        txtURL0_GotFocus(i);
        return false;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Both the button that changed and the buttons held are passed, so a right press while
        // another button is down is not taken as a menu request.
        txtURL0_MouseDown(i, mouse->button(), mouse->buttons(), mouse->globalPosition().toPoint());
        // The right button alone has been answered with the URL popup menu.
        return mouse->button() == Qt::RightButton && mouse->buttons() == Qt::RightButton;
    }
    case QEvent::MouseMove:
        txtURL0_MouseMove(i);
        return false;
    case QEvent::MouseButtonDblClick:
        txtURL0_DblClick(i);
        return false;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        txtURL0_KeyDown(i, *key);
        // KeyDown runs for every key, and KeyPress's result decides whether the box still gets the
        // key; the arrow keys therefore still reach the box after the Tab is sent.
        return txtURL0_KeyPress(i, *key);
    }
    case QEvent::ContextMenu:
        // Every context menu request is swallowed, including one from the keyboard.
        return true;
    default:
        return false;
    }
}

void UrlBoxBehaviour::txtURL0_GotFocus(int i)
{
    // The slots are set before preparing, so the menu and labels follow the box that has just been
    // focused.
    m_form.setCurrentUrlSlot(i);
    m_form.setDialogSlot(i);
    m_form.ShowURLLabel(i);
    prepare(i, Preparation::Focus);
}

void UrlBoxBehaviour::prepare(int i, Preparation kind)
{
    const frmMainMenus &m = m_form.menus();
    const bool labels = kind == Preparation::Focus;
    QLineEdit *box = m_form.txtURL0(i);

    // Paste depends only on the clipboard, so it stays available for an empty box.
    m.mnuPopup_Paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());

    if (box->text().isEmpty()) {
        if (labels) {
            if (!m_form.Label2()->text().isEmpty())
                m_form.Label2()->setText(QString());
            if (!m_form.Label3()->text().isEmpty())
                m_form.Label3()->setText(QString());
        } else {
            // A right-click on empty box index 4 still shows a greyed "Execute URL 05".
            m.mnuPopupExecute->setText(SlotTexts::executeCaption(i));
        }
        m.mnuPopupExecute->setEnabled(false);
        m_commands.EnableSlotCommands(false);
        return;
    }

    m.mnuPopupExecute->setEnabled(true);
    m_commands.EnableSlotCommands(true);

    // The settings are read from the file on each preparation, so a key written by SlotCommands
    // shows the next time.
    const SlotSettings settings = SlotSettings::read(i, m_form.groupSuffix());
    if (labels)
        m_form.Label3()->setText(SlotTexts::delayLabel(settings.delay));
    m.mnuPopup_Options_Enabled->setChecked(settings.enabled);
    m.mnuPopup_Options_CustomDelay->setText(SlotTexts::delayCaption(settings.delay));

    m.mnuPopupExecute->setText(SlotTexts::executeCaption(i));

    // Another code leaves the check marks and the label as they were.
    if (settings.style) {
        // A stored code moves the marks, which Execute later reads through CheckedWindowStyle.
        m_commands.checkWindowStyle(*settings.style);
        if (labels)
            m_form.Label2()->setText(SlotTexts::windowStateLabel(*settings.style));
    }
}

void UrlBoxBehaviour::txtURL0_MouseDown(int i, Qt::MouseButton button, Qt::MouseButtons buttons,
                                        QPoint globalPos)
{
    Routine r{u"frmMain", u"txtURL0_MouseDown"};
    r(100, [&] { m_form.setCurrentUrlSlot(i); });
    // Any other press only sets the current slot.
    if (button != Qt::RightButton || buttons != Qt::RightButton)
        return;
    QLineEdit *box = m_form.txtURL0(i);
    // The box's own context menu never comes up (see the constructor), so the box keeps
    // its focus and selection; giving it the focus runs the focus preparation if needed.
    r(110, [&] { box->setFocus(Qt::MouseFocusReason); });
    // The whole address is selected, so Cut and Copy from the menu act on all of it.
    r(120, [&] {
        if (!box->text().isEmpty())
            box->setSelection(0, int(box->text().size()));
    });
    // Runs after the focus step; if that focus change has just run the Focus preparation, this
    // pass also sets Execute's caption for an empty box.
    r(130, [&] { prepare(i, Preparation::RightClick); });
    // popup returns at once; the chosen command runs later against the slot set in step 100.
    r(140, [&] { m_form.menus().mnuPopup->popup(globalPos); });
}

void UrlBoxBehaviour::txtURL0_MouseMove(int i)
{
    Routine r{u"frmMain", u"txtURL0_MouseMove"};
    // The dialog slot follows the mouse even when tracking is off or the slot is unchanged.
    r(100, [&] { m_form.setDialogSlot(i); });
    bool disabled = false;
    r(110, [&] {
        // Read live: a change in the options dialog counts before it is saved.
        disabled =
            m_form.optionsLoaded() && m_form.options()->isChecked(frmOptions::OtherSettings,
                                                                  frmOptions::DisableMouseTracking);
    });
    // lastTrackedSlot keeps repeated moves inside one box from moving the focus and reselecting on
    // every event.
    if (disabled || i == m_form.lastTrackedSlot())
        return;
    QLineEdit *box = m_form.txtURL0(i);
    r(120, [&] { m_form.ShowURLLabel(i); });
    // A box that was not focused gets a FocusIn, which runs txtURL0_GotFocus and its Focus
    // preparation through this filter.
    r(130, [&] { box->setFocus(Qt::OtherFocusReason); });
    r(140, [&] {
        if (!box->text().isEmpty())
            box->setSelection(0, int(box->text().size()));
    });
    // Recorded last, after the label, focus and selection steps.
    r(150, [&] { m_form.setLastTrackedSlot(i); });
}

void UrlBoxBehaviour::txtURL0_KeyDown(int i, const QKeyEvent &key)
{
    // Down acts as Tab and Up as Shift+Tab.
    if (key.key() == Qt::Key_Down)
        sendTab(i, true);
    else if (key.key() == Qt::Key_Up)
        sendTab(i, false);
}

bool UrlBoxBehaviour::txtURL0_KeyPress(int i, const QKeyEvent &key)
{
    // Return and Enter are consumed after the focus moves on, so the box never sees them.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        sendTab(i, true);
        return true;
    }
    // No space can be typed into a box; pasted text may still hold spaces.
    return key.text() == QLatin1String(" ");
}

void UrlBoxBehaviour::sendTab(int i, bool forward)
{
    // The backward move is sent as Key_Backtab with Shift held.
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    // The event passes through this filter again, where a Tab is neither consumed nor sent again,
    // and the box's own handling moves the focus.
    QCoreApplication::sendEvent(m_form.txtURL0(i), &tab);
}

void UrlBoxBehaviour::txtURL0_DblClick(int i)
{
    // A double-click on an empty box does nothing.
    if (!m_form.txtURL0(i)->text().isEmpty())
        mnuPopupExecute_Click();
}

void UrlBoxBehaviour::mnuPopupExecute_Click()
{
    // Acts on the current slot, not on a given box, and uses the style marks set by prepare rather
    // than reading the file again.
    QString address = currentBox()->text();
    m_form.OpenURL(address, m_commands.CheckedWindowStyle());
}

void UrlBoxBehaviour::copySelection(Routine &r, QLineEdit *box)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard is cleared first, so an empty selection leaves it empty rather than keeping
    // its old content.
    r(100, [&] { clipboard->clear(); });
    r(110, [&] {
        const QString selected = box->selectedText();
        if (!selected.isEmpty())
            clipboard->setText(selected);
    });
}

void UrlBoxBehaviour::mnuPopup_Cut_Click()
{
    Routine r{u"frmMain", u"mnuPopup_Cut_Click"};
    QLineEdit *box = currentBox();
    copySelection(r, box);
    // Cut empties the whole box whatever was selected; a right-click has already selected it all.
    r(120, [&] { box->setText(QString()); });
}

void UrlBoxBehaviour::mnuPopup_Copy_Click()
{
    Routine r{u"frmMain", u"mnuPopup_Copy_Click"};
    copySelection(r, currentBox());
}

void UrlBoxBehaviour::mnuPopup_Paste_Click()
{
    Routine r{u"frmMain", u"mnuPopup_Paste_Click"};
    QString text;
    r(100, [&] { text = QGuiApplication::clipboard()->text(); });
    // A copy of every box's text is taken so the plan can see which slots are filled.
    std::array<QString, PasteDistribution::SlotCount> boxes;
    for (int i = 0; i < PasteDistribution::SlotCount; ++i)
        boxes[std::size_t(i)] = m_form.txtURL0(i)->text();
    // PasteDistribution::plan decides which slots get which text; each placement is then written
    // as its own step 110.
    const auto placements = PasteDistribution::plan(text, m_form.currentUrlSlot(), boxes);
    for (const auto &placement : placements)
        r(110, [&] { m_form.txtURL0(placement.slot)->setText(placement.text); });
}

void UrlBoxBehaviour::mnuPopup_Delete_Click()
{
    // Delete empties the box and leaves the clipboard alone.
    currentBox()->setText(QString());
}
