/*
 * Builds the custom popup dialog's controls in twips, fills them from the slot's stored
 * specification and writes them back on SAVE. The constructor calls buildControls before
 * Form_Load, because loading writes into the list and the text boxes. Form_Load fixes the slot in
 * m_tag and Command1_Click reads it back, so the save goes to that slot even if the main window's
 * dialog slot has changed meanwhile. CustomPopupFields does the reading and joining, and its item
 * and number order has to match the list and boxes built here.
 */
#include "launch/frmCustomPopup.h"

#include "app/FormFont.h"
#include "app/frmMain.h"
#include "app/Twips.h"
#include "diagnostics/Routine.h"
#include "mainwindow/CustomPopupFields.h"
#include "settings/FileApi.h"
#include "settings/SettingsKeys.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using SettingsKeys::slotKey;

frmCustomPopup::frmCustomPopup(frmMain &main) : QDialog(&main), m_main(main)
{
    setObjectName(QStringLiteral("frmCustomPopup"));
    setWindowTitle(QStringLiteral("Create a Custom Popup"));
    // Fixed single border, no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Closing deletes the dialog, so each opening builds a fresh one that loads the slot anew.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formFont(8.25, false));
    setFixedSize(Twips::size(FormWidth, FormHeight));
    buildControls();
    Form_Load();
}

void frmCustomPopup::buildControls()
{
    m_frame = new QGroupBox(QStringLiteral("Window Options"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    Twips::place(m_frame, 0, 0, FormWidth, FormHeight);

    m_label1 = new QLabel(m_frame);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    Twips::place(m_label1, 120, 200, 4455, 255);

    m_list1 = new QListWidget(m_frame);
    m_list1->setObjectName(QStringLiteral("List1"));
    // Item order matters: item i is field i of the specification, as read by
    // CustomPopupFields::load and written by join.
    for (const char *caption :
         {"Location Bar", "Menu Bar", "Resizable", "Scrollbars", "Status Bar", "Toolbar"}) {
        auto *item = new QListWidgetItem(QLatin1String(caption), m_list1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    Twips::place(m_list1, 120, 480, 2295, 1635);

    m_numbersFrame = new QGroupBox(m_frame);
    m_numbersFrame->setObjectName(QStringLiteral("Frame2"));
    Twips::place(m_numbersFrame, 2520, 360, 2040, 1800);

    // Width and Height in the upper row, Top and Left in the lower row.
    const char *captions[NumberCount] = {"Width", "Height", "Top", "Left"};
    for (int i = 0; i < NumberCount; ++i) {
        // Even indexes go to the left column and odd ones to the right, with the first two in the
        // upper row. For example, Top (index 2) sits at left 240, top 780, and its box sits 240
        // twips lower at 1020.
        const long left = i % 2 == 0 ? 240 : 1140;
        const long top = i < 2 ? 180 : 780;
        auto *caption = new QLabel(QLatin1String(captions[i]), m_numbersFrame);
        Twips::place(caption, left, top, 615, 240);
        auto *box = new QLineEdit(m_numbersFrame);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Twips::place(box, left, top + 240, 615, 285);
        // Index i is number field i of the specification (width, height, top, left), the order
        // that load and join use.
        m_text1[std::size_t(i)] = box;
    }

    m_command1 = new QPushButton(QStringLiteral("SAVE"), m_numbersFrame);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setFont(formFont(8.25, true));
    // As the default button, SAVE is pressed by Enter in any text box.
    m_command1->setDefault(true);
    m_command1->setAutoDefault(true);
    Twips::place(m_command1, 240, 1380, 1515, 330);
    connect(m_command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmCustomPopup::Form_Load()
{
    Routine r{u"frmCustomPopup", u"Form_Load"};
    const int slot = m_main.dialogSlot();
    // The slot is fixed here for the dialog's lifetime, and Command1_Click saves under it.
    m_tag = QString::number(slot);

    CustomPopupFields::Loaded loaded;
    r(100, [&] {
        loaded = CustomPopupFields::load(
            modFileAPI::ReadINIFile(slotKey(u'C', slot), m_main.groupSuffix()));
    });
    r(110, [&] {
        for (int i = 0; i < ItemCount; ++i) {
            // An item with no value keeps its current state, which is unchecked in a freshly built
            // dialog.
            if (const auto &checked = loaded.items[std::size_t(i)])
                m_list1->item(i)->setCheckState(*checked ? Qt::Checked : Qt::Unchecked);
        }
    });
    r(120, [&] {
        for (int i = 0; i < NumberCount; ++i) {
            if (const auto &text = loaded.numbers[std::size_t(i)])
                m_text1[std::size_t(i)]->setText(*text);
        }
    });
    // Shows the text of the slot's URL box at load time; later edits there do not update the
    // label.
    r(130, [&] { m_label1->setText(m_main.txtURL0(slot)->text()); });
}

void frmCustomPopup::Command1_Click()
{
    Routine r{u"frmCustomPopup", u"Command1_Click"};
    std::array<bool, ItemCount> items{};
    std::array<QString, NumberCount> numbers;
    QString specification;
    r(100, [&] {
        for (int i = 0; i < ItemCount; ++i)
            items[std::size_t(i)] = m_list1->item(i)->checkState() == Qt::Checked;
        for (int i = 0; i < NumberCount; ++i)
            numbers[std::size_t(i)] = m_text1[std::size_t(i)]->text();
        // Text that is not a 16-bit whole number is saved as 0, so saving and reopening shows 0 in
        // that box.
        specification = CustomPopupFields::join(items, numbers);
    });
    r(110, [&] {
        // m_tag is read back as a number to reach the slot that Form_Load recorded.
        modFileAPI::WriteINIFile(slotKey(u'C', m_tag.toInt()), specification, m_main.groupSuffix());
    });
    close();
}

bool frmCustomPopup::event(QEvent *event)
{
    // Each showing and each activation bring the dialog to the main window's top-left
    // corner.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        move(m_main.pos());
    return QDialog::event(event);
}
