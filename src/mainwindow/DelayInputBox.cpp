/*
 * Builds the delay prompt dialog and decides when its OK button may be pressed. updateOk runs on
 * every edit and once at construction, so the default answer sets the starting state. answer()
 * reads the accepted text through SlotTexts::delayAnswer, and ask joins the steps into one modal
 * call.
 */
#include "mainwindow/DelayInputBox.h"

#include "mainwindow/SlotTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DelayInputBox::DelayInputBox(QWidget *parent, const QString &title, const QString &prompt,
                             const QString &defaultAnswer)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DelayInputBox"));
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    m_prompt = new QLabel(prompt, this);
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_answer = new QLineEdit(defaultAnswer, this);
    // Selected so that typing replaces the default answer.
    m_answer->selectAll();
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);

    // Prompt at the top left, the buttons at the right, the answer along the bottom.
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_prompt, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(m_answer, 1, 0, 1, 2);
    grid->setColumnMinimumWidth(0, 240);
    grid->setRowMinimumHeight(0, 60);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_answer, &QLineEdit::textChanged, this, &DelayInputBox::updateOk);
    updateOk();
}

void DelayInputBox::updateOk()
{
    const QString text = m_answer->text();
    // Blank or all-space text keeps OK usable; any other text must pass SlotTexts::delayAnswer,
    // and text it rejects disables OK.
    m_ok->setEnabled(text.trimmed().isEmpty() || SlotTexts::delayAnswer(text).has_value());
}

std::optional<QString> DelayInputBox::answer() const
{
    // Cancel and the close box both leave the dialog rejected, so nothing is returned.
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return SlotTexts::delayAnswer(m_answer->text());
}

std::optional<QString> DelayInputBox::ask(QWidget *parent, const QString &title,
                                          const QString &prompt, const QString &defaultAnswer,
                                          QPoint topLeft)
{
    DelayInputBox box(parent, title, prompt, defaultAnswer);
    // Placed before exec so that the box first appears at topLeft.
    box.move(topLeft);
    box.exec();
    // The box lives on the stack, so its answer is read here before it is destroyed on return.
    return box.answer();
}
