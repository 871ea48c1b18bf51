#pragma once

#include "diagnostics/ErrorReport.h"

#include <functional>

class EmbeddedBrowser;

namespace modNetAPI {

// Told how an upload ended, after the server's answer and before the browser hides again;
// the main window shows the matching message.
using ErrorReportNotice = std::function<void(const ErrorReport::Outcome &)>;

// Sends the error log of the program folder to the maker's site through the embedded
// browser, shown while it works, and deletes the log when the server answers with the site
// root. Without a log nothing happens. Waits while window events keep flowing: a second
// and a half at least, up to about ten minutes for a server that never finishes. Failures
// are recorded under modNetAPI / SendWebError and the next step runs.
void SendWebError(EmbeddedBrowser &WebBrowser1, const ErrorReportNotice &notice);

} // namespace modNetAPI
