/*
 * Shows the modal thanks for a received report, or else the folder and browser address.
 */
#include "diagnostics/ErrorReportMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace ErrorReportMessages {

void show(QWidget *parent, const ErrorReport::Outcome &outcome)
{
    if (outcome.received) {
        QMessageBox box(QMessageBox::Warning, QString(), ReceivedText, QMessageBox::Ok, parent);
        box.exec();
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                    outcome.programFolder + QLatin1Char('\n') + outcome.location, QMessageBox::Ok,
                    parent);
    // Plain text, so characters in the folder or address are never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace ErrorReportMessages
