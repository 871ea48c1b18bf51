/*
 * Traces the route to a host from a dialog. The button moves focus to the output and passes Host's
 * text to the TraceRoute member. Its signals update the host box, show the destination in the IP
 * label, report a bad host name in a modal error box, and replace or extend the output. When the
 * trace ends, the view moves to the end and traceFinished is emitted. unloading stops a trace that
 * is still running.
 */
#include "nettools/frmNetTrace.h"

#include "app/Twips.h"
#include "diagnostics/Routine.h"
#include "webtools/CleanUrl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

frmNetTrace::frmNetTrace(QWidget *mainWindow, const QString &dialogSlotText)
    : NetToolDialog(mainWindow, 6600, 5640)
{
    auto *frame1 = new QGroupBox(QStringLiteral("Trace Route"), this);
    Twips::place(frame1, 120, 60, 6360, 5460);
    Host = new QLineEdit(frame1);
    Host->setObjectName(QStringLiteral("Host"));
    Twips::place(Host, 240, 360, 2760, 375);
    IP = new QLabel(frame1);
    IP->setObjectName(QStringLiteral("IP"));
    Twips::place(IP, 3120, 420, 1695, 255);
    TraceRT2 = new QPushButton(QStringLiteral("Trace Route"), frame1);
    TraceRT2->setObjectName(QStringLiteral("TraceRT2"));
    TraceRT2->setDefault(true);
    Twips::place(TraceRT2, 4920, 330, 1215, 435);
    Response = new QPlainTextEdit(frame1);
    Response->setObjectName(QStringLiteral("Response"));
    Response->setReadOnly(true);
    Response->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Twips::place(Response, 240, 900, 5880, 4440);

    connect(TraceRT2, &QPushButton::clicked, this, &frmNetTrace::TraceRT2_Click);
    connect(&m_trace, &TraceRoute::hostTextChanged, Host, &QLineEdit::setText);
    connect(&m_trace, &TraceRoute::destinationChanged, IP, &QLabel::setText);
    // The box is modal: exec returns only once the user has dismissed it.
    connect(&m_trace, &TraceRoute::hostNameFailed, this, [this](const QString &message) {
        QMessageBox box(QMessageBox::Critical, QString(), message, QMessageBox::Ok, this);
        box.exec();
    });
    connect(&m_trace, &TraceRoute::outputReset, Response, &QPlainTextEdit::setPlainText);
    connect(&m_trace, &TraceRoute::outputAppended, this,
            [this](const QString &text) { appendText(Response, text); });
    connect(&m_trace, &TraceRoute::finished, this, [this] {
        // Brings the last lines into view before traceFinished is emitted.
        Response->moveCursor(QTextCursor::End);
        emit traceFinished();
    });

    Form_Load(dialogSlotText);
}

void frmNetTrace::Form_Load(const QString &dialogSlotText)
{
    Routine r{u"frmNetTrace", u"Form_Load"};
    r(10, [&] { Host->setText(modNetAPI::clean_URL(dialogSlotText)); });
}

void frmNetTrace::TraceRT2_Click()
{
    Routine r{u"frmNetTrace", u"TraceRT2_Click"};
    r(10, [&] {
        // Focus moves to the output first, so it is already on the result pane when the trace
        // starts.
        Response->setFocus();
        m_trace.start(Host->text());
    });
}

void frmNetTrace::unloading()
{
    // Called as the dialog unloads; stopping here is what ends a running trace when the dialog is
    // closed.
    m_trace.stop();
}
