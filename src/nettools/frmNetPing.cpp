/*
 * Runs a ping series from a dialog. The button passes Host's text to the PingSeries member and
 * disables itself. The series' signals rewrite the host box and replace or extend the status text.
 * Its finished signal enables the button again and is passed on as seriesFinished. Host starts
 * with the host part of the slot's URL.
 */
#include "nettools/frmNetPing.h"

#include "app/Twips.h"
#include "diagnostics/Routine.h"
#include "webtools/CleanUrl.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmNetPing::frmNetPing(QWidget *mainWindow, const QString &dialogSlotText)
    : NetToolDialog(mainWindow, 6000, 5040)
{
    auto *frame1 = new QGroupBox(QStringLiteral("Ping"), this);
    Twips::place(frame1, 120, 60, 5760, 4860);
    Host = new QLineEdit(frame1);
    Host->setObjectName(QStringLiteral("Host"));
    Host->setAlignment(Qt::AlignCenter);
    Twips::place(Host, 240, 360, 3960, 375);
    cmdPing = new QPushButton(QStringLiteral("Ping"), frame1);
    cmdPing->setObjectName(QStringLiteral("cmdPing"));
    cmdPing->setDefault(true);
    Twips::place(cmdPing, 4320, 330, 1215, 435);

    auto *frame2 = new QGroupBox(frame1);
    Twips::place(frame2, 240, 900, 5280, 3780);
    txtStatus = new QPlainTextEdit(frame2);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setReadOnly(true);
    // No wrapping and both scroll bars always shown: each reply stays on one line, and long lines
    // scroll sideways.
    txtStatus->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtStatus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Twips::place(txtStatus, 120, 240, 5040, 3420);

    connect(cmdPing, &QPushButton::clicked, this, &frmNetPing::cmdPing_Click);
    connect(&m_series, &PingSeries::hostTextChanged, Host, &QLineEdit::setText);
    // outputReset replaces the whole status text, while outputAppended adds to its end.
    connect(&m_series, &PingSeries::outputReset, txtStatus, &QPlainTextEdit::setPlainText);
    connect(&m_series, &PingSeries::outputAppended, this,
            [this](const QString &text) { appendText(txtStatus, text); });
    connect(&m_series, &PingSeries::finished, this, &frmNetPing::finished);

    Form_Load(dialogSlotText);
}

void frmNetPing::Form_Load(const QString &dialogSlotText)
{
    Routine r{u"frmNetPing", u"Form_Load"};
    r(10, [&] { Host->setText(modNetAPI::clean_URL(dialogSlotText)); });
}

void frmNetPing::cmdPing_Click()
{
    Routine r{u"frmNetPing", u"cmdPing_Click"};
    r(10, [&] {
        // Disabled while the series runs, so a second one cannot start.
        cmdPing->setEnabled(false);
        m_series.start(Host->text());
    });
}

void frmNetPing::finished()
{
    // The button is enabled again only here, once the series reports that it has finished.
    cmdPing->setEnabled(true);
    // Moves the cursor to the end so the last lines of the series are in view.
    txtStatus->moveCursor(QTextCursor::End);
    emit seriesFinished();
}
