/*
 * Runs the shutdown countdown window. The AutoClose timer ticks once a second into
 * AutoClose_Timer, which advances m_counter, rewrites the caption and, at fifteen ticks, closes
 * the window and unloads the main window. Every way of closing goes through closeEvent, which
 * stops the timer and shows the main window.
 */
#include "launch/frmSelfClosing.h"

#include "app/frmMain.h"
#include "app/Twips.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

frmSelfClosing::frmSelfClosing(frmMain &main)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_main(main), m_autoClose(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSelfClosing"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Velmora"));
    setFont(main.font());
    setFixedSize(Twips::size(4230, 600));
    move(main.pos());

    const QString captions[] = {QStringLiteral("YES - Close"), QStringLiteral("NO - Go Back")};
    const long lefts[] = {120, 2400};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Twips::place(button, lefts[i], 120, 1695, 375);
        connect(button, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        m_command1[std::size_t(i)] = button;
    }
    QFont bold = m_command1[0]->font();
    bold.setBold(true);
    m_command1[0]->setFont(bold);
    m_command1[0]->setDefault(true);
    m_command1[0]->setFocus();

    m_autoClose->setObjectName(QStringLiteral("AutoClose"));
    m_autoClose->setInterval(1000);
    connect(m_autoClose, &QTimer::timeout, this, &frmSelfClosing::AutoClose_Timer);
}

void frmSelfClosing::AutoClose_Timer()
{
    const int c = m_counter;
    // m_counter counts the ticks taken. The first tick shows 14 seconds and one dot, and the
    // fifteenth shows 0 seconds and fifteen dots, then shuts down.
    m_counter = c + 1;
    setWindowTitle(QStringLiteral("Velmora Closing in %1 seconds.").arg(14 - c) +
                   QString(m_counter, QLatin1Char('.')));
    if (m_counter < 15)
        return;
    m_autoClose->stop();
    // Taken before close(), which with WA_DeleteOnClose marks this window for deletion, so
    // Form_Unload is reached without reading a member afterwards.
    frmMain &main = m_main;
    close(); // shows the main window again
    main.Form_Unload();
}

void frmSelfClosing::Command1_Click(int index)
{
    if (index == 0) {
        // While the timer runs, jumping to 15 lets the next tick pass the check and shut down, up
        // to a second later.
        m_counter = 15;
    } else {
        m_autoClose->stop();
        close();
    }
}

bool frmSelfClosing::event(QEvent *event)
{
    // Each activation moves the window back to the main window's top-left corner, the spot the
    // constructor first placed it.
    if (event->type() == QEvent::WindowActivate)
        move(m_main.pos());
    return QWidget::event(event);
}

void frmSelfClosing::closeEvent(QCloseEvent *event)
{
    m_autoClose->stop();
    m_main.show();
    QWidget::closeEvent(event);
}
