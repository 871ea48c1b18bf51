#pragma once

#include "diagnostics/ErrorReport.h"

class QWidget;

// The main window's messages about an error report upload.
namespace ErrorReportMessages {

inline const QString ReceivedText =
    QStringLiteral("The error report was received, thank you for your time!");

// Received: the thanks, with the exclamation icon and no title. Otherwise two lines, the
// program folder and the address the browser was left at, with no icon under the
// application's title. Modal to parent.
void show(QWidget *parent, const ErrorReport::Outcome &outcome);

} // namespace ErrorReportMessages
