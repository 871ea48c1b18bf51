/*
 * Builds the fixed-size options dialog, laid out in twips, and owns its three check lists, the
 * group-name boxes, the delay box and the preset slider. Check marks set by code through AddItem,
 * setChecked and setCheckMarks raise m_settingChecks, so the models' dataChanged handler reports
 * only the user's toggles as entryToggled. Form_Load restores the slider and the delay from the
 * INI keys Sl1 and D. After that, user moves of the slider and every change of the delay text
 * write those keys straight back. The close box and Escape, through reject, both end in
 * queryUnload, so a listener can keep the window open.
 */
#include "options/frmOptions.h"

#include "app/FormFont.h"
#include "app/Twips.h"
#include "diagnostics/Routine.h"
#include "settings/Conversions.h"
#include "settings/FileApi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

namespace {

// Client size in twips. The bottom bar's width and the EXIT button's right edge are measured from
// it.
constexpr long ClientWidth = 8400;
constexpr long ClientHeight = 5700;

} // namespace

frmOptions::frmOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Velmora - Options"));
    // No minimize or maximize buttons are requested, and the dialog has a fixed-size frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(formFont(8.25, false));
    setFixedSize(Twips::size(ClientWidth, ClientHeight));
    buildControls();

    connect(m_text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    // Only the user moves the slider through an action; code setting its value is no click.
    connect(m_slider1, &QAbstractSlider::actionTriggered, this, [this] { Slider1_Click(); });
    for (int i = 0; i < ListCount; ++i) {
        // The list index i is captured, so each toggle is reported with its list.
        connect(m_list1[std::size_t(i)]->model(), &QAbstractItemModel::dataChanged, this,
                [this, i](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                    // An empty roles list is also ignored here, because it does not contain
                    // CheckStateRole.
                    if (m_settingChecks > 0 || !roles.contains(Qt::CheckStateRole))
                        return;
                    // One change may span several rows; each row is reported separately.
                    for (int row = from.row(); row <= to.row(); ++row)
                        emit entryToggled(i, row);
                });
    }
    // The other click handlers are connected by the options behaviour.
}

frmOptions::~frmOptions() = default;

void frmOptions::buildControls()
{
    // Captions and frames go by index, and OtherSettings indexes the same array, so the List
    // values must follow this order.
    static const char *const frameCaptions[ListCount] = {"Startup Options", "Exit Options",
                                                         "Other Settings"};
    for (int i = 0; i < ListCount; ++i) {
        auto *frame = new QGroupBox(QLatin1String(frameCaptions[i]), this);
        frame->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        m_frame1[std::size_t(i)] = frame;
        auto *list = new QListWidget(frame);
        list->setObjectName(QStringLiteral("List1_%1").arg(i));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list1[std::size_t(i)] = list;
    }
    // Left column: start-up, exit, group names.
    Twips::place(m_frame1[0], 120, 120, 3600, 1335);
    // Each list is a child of its frame, so its offsets count from the frame's corner.
    Twips::place(m_list1[0], 120, 270, 3360, 945);
    Twips::place(m_frame1[1], 120, 1560, 3600, 735);
    Twips::place(m_list1[1], 120, 270, 3360, 345);

    m_frame2 = new QGroupBox(QStringLiteral("Group Names"), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    Twips::place(m_frame2, 120, 2400, 3600, 2580);
    for (int i = 0; i < GroupCount; ++i) {
        auto *box = new QLineEdit(m_frame2);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // Box i sits at 270 + 375·i: 270, 645, …, 1770 for i = 4. With height 315 it ends at 2085,
        // above the check box at 2175.
        Twips::place(box, 120, 270 + 375 * i, 3360, 315);
        m_text1[std::size_t(i)] = box;
    }
    m_check1 = new QCheckBox(QStringLiteral("Disable Groups"), m_frame2);
    m_check1->setObjectName(QStringLiteral("Check1"));
    Twips::place(m_check1, 120, 2175, 3360, 300);

    // Right column: other settings with the delay and the slider, then the help area.
    QGroupBox *other = m_frame1[OtherSettings];
    Twips::place(other, 3840, 120, 4440, 3480);
    Twips::place(m_list1[OtherSettings], 120, 270, 4200, 1185);

    m_delayLabel = new QLabel(QStringLiteral("Default Delay for New URLs"), other);
    m_delayLabel->setObjectName(QStringLiteral("lblDefaultDelay"));
    Twips::place(m_delayLabel, 120, 1560, 2640, 315);
    m_text2 = new QLineEdit(other);
    m_text2->setObjectName(QStringLiteral("Text2"));
    Twips::place(m_text2, 2790, 1560, 600, 315);
    m_secondsLabel = new QLabel(QStringLiteral("Seconds"), other);
    m_secondsLabel->setObjectName(QStringLiteral("lblSeconds"));
    Twips::place(m_secondsLabel, 3465, 1560, 855, 315);

    m_label3 = new QLabel(QStringLiteral("28.8k - 64k"), other);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Twips::place(m_label3, 120, 1950, 4200, 285);

    m_slider1 = new QSlider(Qt::Horizontal, other);
    m_slider1->setObjectName(QStringLiteral("Slider1"));
    // The range 1..4 covers the preset positions. A page step of 1 moves a click on the groove by
    // one preset.
    m_slider1->setRange(1, 4);
    m_slider1->setPageStep(1);
    m_slider1->setTickPosition(QSlider::TicksBelow);
    m_slider1->setTickInterval(1);
    Twips::place(m_slider1, 120, 2250, 4200, 450);

    m_command3 = new QPushButton(QStringLiteral("Apply this delay to ALL URLs"), other);
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command3->setAutoDefault(false);
    Twips::place(m_command3, 120, 2820, 4200, 435);

    m_label2 = new QLabel(QStringLiteral("Help Area:"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setFont(formFont(8.25, true));
    m_label2->setWordWrap(true);
    m_label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette helpPalette = m_label2->palette();
    // The help text is drawn in dark red.
    helpPalette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_label2->setPalette(helpPalette);
    Twips::place(m_label2, 3960, 3720, 4320, 1260);

    m_frame3 = new QGroupBox(this);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    Twips::place(m_frame3, 0, 5040, ClientWidth, 660);
    m_command2 = new QPushButton(QStringLiteral("Restore Defaults"), m_frame3);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setAutoDefault(false);
    Twips::place(m_command2, 120, 135, 1800, 405);
    m_command1 = new QPushButton(QStringLiteral("EXIT"), m_frame3);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setFont(formFont(8.25, true));
    // EXIT is the default button, so Enter presses it; the other buttons have autoDefault off, so
    // focus does not make them the default.
    m_command1->setDefault(true);
    // Right-aligned with a 120-twip margin: 8400 − 120 − 1800 = 6480.
    Twips::place(m_command1, ClientWidth - 120 - 1800, 135, 1800, 405);

    // Tab order follows the reading order of the form.
    setTabOrder(m_list1[0], m_list1[1]);
    setTabOrder(m_list1[1], m_text1[0]);
    for (int i = 1; i < GroupCount; ++i)
        setTabOrder(m_text1[std::size_t(i - 1)], m_text1[std::size_t(i)]);
    setTabOrder(m_text1[GroupCount - 1], m_check1);
    setTabOrder(m_check1, m_list1[OtherSettings]);
    setTabOrder(m_list1[OtherSettings], m_text2);
    setTabOrder(m_text2, m_slider1);
    setTabOrder(m_slider1, m_command3);
    setTabOrder(m_command3, m_command2);
    setTabOrder(m_command2, m_command1);
}

void frmOptions::AddItem(int list, const QString &text)
{
    // A counter rather than a flag, so nested code-driven changes stay suppressed until the
    // outermost one ends.
    ++m_settingChecks;
    auto *item = new QListWidgetItem(text, List1(list));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    --m_settingChecks;
}

bool frmOptions::isChecked(int list, int entry) const
{
    // A row that does not exist reads as unchecked instead of failing, unlike setChecked.
    const QListWidgetItem *item = List1(list)->item(entry);
    return item && item->checkState() == Qt::Checked;
}

void frmOptions::setChecked(int list, int entry, bool checked)
{
    QListWidgetItem *item = List1(list)->item(entry);
    // Thrown before the counter is raised, so the counter stays balanced.
    if (!item)
        throw RuntimeError(381, QStringLiteral("Invalid property array index"));
    ++m_settingChecks;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    --m_settingChecks;
}

OptionSettings::CheckMarks frmOptions::checkMarks() const
{
    OptionSettings::CheckMarks marks;
    // Only the rows listed in OptionSettings::entries() are collected.
    for (const auto &e : OptionSettings::entries())
        marks.set(e.list, e.index, isChecked(e.list, e.index));
    return marks;
}

void frmOptions::setCheckMarks(const OptionSettings::CheckMarks &marks)
{
    // A missing row throws and ends the loop, leaving the later entries as they were.
    for (const auto &e : OptionSettings::entries())
        setChecked(e.list, e.index, marks.at(e.list, e.index));
}

void frmOptions::Form_Load()
{
    Routine r{u"frmOptions", u"Form_Load"};
    r(100, [&] {
        const int position = Conversions::toInt16(modFileAPI::ReadINIFile(QStringLiteral("Sl1")));
        // On failure the slider keeps its start value, which is 1 after setRange clamped it.
        if (position < m_slider1->minimum() || position > m_slider1->maximum())
            throw RuntimeError(380, QStringLiteral("Invalid property value"));
        m_slider1->setValue(position);
    });
    r(110, [&] {
        const auto kept = OptionSettings::keptDelay(modFileAPI::ReadINIFile(QStringLiteral("D")));
        // Setting the text fires Text2_Change, which writes D back and sets the delay help.
        // Slider1_Click then replaces that help with the preset's.
        if (kept)
            m_text2->setText(*kept);
        // A kept delay passes true, so the preset's delay does not overwrite the box; Sl1 is
        // written back in either case.
        Slider1_Click(kept.has_value());
    });
}

void frmOptions::Slider1_Click(bool keepDelay)
{
    // During a user's action the position is already moved, the value not yet.
    const int position = m_slider1->sliderPosition();
    // For a position with no preset, nothing is shown, but Sl1 is still written.
    if (const auto p = preset(position)) {
        m_label3->setText(p->caption);
        if (!keepDelay)
            m_text2->setText(p->delay);
        m_label2->setText(p->help);
    }
    modFileAPI::WriteINIFile(QStringLiteral("Sl1"), QString::number(position));
}

void frmOptions::Text2_Change()
{
    // This also runs for text set by code: Form_Load, a slider click and the behaviour's step 130.
    modFileAPI::WriteINIFile(QStringLiteral("D"), m_text2->text());
    m_label2->setText(OptionSettings::delayChangeHelp());
}

void frmOptions::reject()
{
    // Closing instead of QDialog's own rejection routes Escape through closeEvent and so through
    // queryUnload.
    close();
}

void frmOptions::closeEvent(QCloseEvent *event)
{
    // Not the dialog's own handling, which would reject (and so close) again.
    event->accept();
    emit queryUnload(event);
}
