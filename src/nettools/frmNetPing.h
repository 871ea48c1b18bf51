#pragma once

#include "nettools/NetToolDialog.h"
#include "nettools/PingSeries.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The ping dialog: five echo requests to the Host box's host and their average time.
class frmNetPing final : public NetToolDialog
{
    Q_OBJECT

public:
    frmNetPing(QWidget *mainWindow, const QString &dialogSlotText);

signals:
    void seriesFinished();

private:
    void Form_Load(const QString &dialogSlotText);
    void cmdPing_Click();
    void finished();

    QLineEdit *Host;
    QPushButton *cmdPing;
    QPlainTextEdit *txtStatus;
    PingSeries m_series;
};
