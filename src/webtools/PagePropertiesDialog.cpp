/*
 * Builds the read-only Properties dialog from a PageProperties value: a bold title, a sunken rule,
 * then a form with one selectable label per row. Each label is named after its row, so value() can
 * find it again by object name; the dialog keeps no other reference to its labels.
 */
#include "webtools/PagePropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

PagePropertiesDialog::PagePropertiesDialog(const PageProperties &page, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PagePropertiesDialog"));
    setWindowTitle(QStringLiteral("Properties"));

    auto *title = new QLabel(page.titleText(), this);
    // Named "title" so value("title") reaches it just like the form rows.
    title->setObjectName(QStringLiteral("title"));
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *form = new QFormLayout;
    // The table's order is the order of the rows on screen. Its name column becomes each label's
    // object name, which is the key value() looks up.
    const struct
    {
        const char16_t *name;
        const char16_t *label;
        QString text;
    } rows[] = {
        {u"protocol", u"Protocol:", page.protocolText()},
        {u"type", u"Type:", page.type.isEmpty() ? QStringLiteral("Not available") : page.type},
        {u"address", u"Address:", page.address},
        {u"size", u"Size:", page.sizeText()},
        {u"modified", u"Modified:", page.modifiedText()},
    };
    for (const auto &row : rows) {
        auto *value = new QLabel(row.text, this);
        value->setObjectName(QString::fromUtf16(row.name));
        // Selectable so the address and other values can be copied, though not edited.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        form->addRow(QString::fromUtf16(row.label), value);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(line);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

QString PagePropertiesDialog::value(const QString &row) const
{
    const auto *label = findChild<QLabel *>(row);
    // An unknown row name gives an empty string.
    return label ? label->text() : QString();
}
