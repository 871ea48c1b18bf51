#pragma once

#include "nettools/NetToolDialog.h"
#include "nettools/TraceRoute.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The trace route dialog: one numbered line per router on the way to the Host box's host.
// Closing the dialog ends a running trace.
class frmNetTrace final : public NetToolDialog
{
    Q_OBJECT

public:
    frmNetTrace(QWidget *mainWindow, const QString &dialogSlotText);

signals:
    void traceFinished();

private:
    void Form_Load(const QString &dialogSlotText);
    void TraceRT2_Click();
    void unloading() override;

    QLineEdit *Host;
    QLabel *IP;
    QPushButton *TraceRT2;
    QPlainTextEdit *Response;
    TraceRoute m_trace;
};
