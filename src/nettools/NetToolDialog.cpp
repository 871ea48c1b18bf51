/*
 * Base dialog for the network tools: a fixed-size top-level window that is deleted when closed. It
 * moves to the main window's position whenever it is shown or activated. On its first close it
 * runs the subclass's unloading() and then shows the main window again.
 */
#include "nettools/NetToolDialog.h"

#include "app/Twips.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

NetToolDialog::NetToolDialog(QWidget *mainWindow, int widthTwips, int heightTwips)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Network Tools"));
    setSizeGripEnabled(false);
    setFixedSize(Twips::size(widthTwips, heightTwips));
}

void NetToolDialog::appendText(QPlainTextEdit *box, const QString &text)
{
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(text);
    box->moveCursor(QTextCursor::End);
    box->ensureCursorVisible();
}

bool NetToolDialog::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        moveToMainWindow();
    return QDialog::event(event);
}

void NetToolDialog::moveToMainWindow()
{
    if (m_mainWindow)
        move(m_mainWindow->pos());
}

void NetToolDialog::done(int result)
{
    // Every way of closing (close box, Escape, close()) ends here.
    if (!m_unloaded) {
        // Setting the flag first makes the closing work run once, even when done() is reached
        // again.
        m_unloaded = true;
        unloading();
        if (m_mainWindow)
            m_mainWindow->show();
    }
    QDialog::done(result);
}
