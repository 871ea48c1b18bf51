/*
 * Lets a page learn the feature text of each window.open call, which the engine's window request
 * does not carry. A script injected into every document wraps window.open and logs a tagged JSON
 * pair of target URL and features to the console. javaScriptConsoleMessage intercepts those
 * messages and keeps the latest sixteen. takeRequestedFeatures matches them to a request's URL and
 * parses the features. All other console messages go on to the base handler.
 */
#include "platform/EmbeddedBrowserPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

// Must match the tag the script writes, including its leading control character. Otherwise reports
// are passed on as ordinary console messages.
const QString kReportTag = QStringLiteral("\x01velmora-window-open ");
const QString kScriptName = QStringLiteral("velmora-window-open-reporter");

// Runs before any script of the page: reports window.open's target and feature text on the
// console, in order with the engine's own window request that follows it.
const char kReporter[] = R"JS(
(function () {
    var open = window.open;
    var report = console.debug.bind(console);
    var tag = "\u0001velmora-window-open ";
    window.open = function (url, name, features) {
        try {
            var target = (url === undefined || url === null || String(url) === "")
                ? "about:blank" : new URL(String(url), document.baseURI).href;
            report(tag + JSON.stringify([target,
                   features === undefined || features === null ? "" : String(features)]));
        } catch (e) {
        }
        return open.apply(this, arguments);
    };
})();
)JS";

} // namespace

EmbeddedBrowserPage::EmbeddedBrowserPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    // Lets page scripts open windows, which then reach newWindowRequested on the page.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    // The custom popup page is a local file whose script opens a web address.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
}

void EmbeddedBrowserPage::installWindowOpenReporter(QWebEngineProfile *profile)
{
    QWebEngineScriptCollection *scripts = profile->scripts();
    // The script is looked up by name, so a second call for the same profile adds nothing.
    if (!scripts->find(kScriptName).isEmpty())
        return;
    QWebEngineScript script;
    script.setName(kScriptName);
    script.setSourceCode(QString::fromUtf8(kReporter));
    // Injection at document creation in the main world wraps window.open before page scripts run,
    // in the world those scripts see. Subframes get the wrapper too.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    scripts->insert(script);
}

void EmbeddedBrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                                   const QString &message, int lineNumber,
                                                   const QString &sourceID)
{
    if (!message.startsWith(kReportTag)) {
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
        return;
    }
    const QJsonArray call =
        QJsonDocument::fromJson(message.mid(kReportTag.size()).toUtf8()).array();
    // A malformed report parses to an empty array and is dropped.
    if (call.size() != 2)
        return;
    // An empty or invalid target string gives an empty QUrl, which can still be taken as the
    // latest call.
    m_openCalls.append({QUrl(call[0].toString()), call[1].toString()});
    // A page that opens windows in a loop must not make this list grow without end.
    while (m_openCalls.size() > 16)
        m_openCalls.removeFirst();
}

std::optional<BrowserWindowFeatures> EmbeddedBrowserPage::takeRequestedFeatures(const QUrl &url)
{
    if (m_openCalls.isEmpty())
        return std::nullopt;
    QString features = m_openCalls.last().features;
    // The search runs from the newest call, so the most recent call for a repeated URL wins.
    // Without any match, the latest call's features are used.
    for (qsizetype i = m_openCalls.size() - 1; i >= 0; --i) {
        if (m_openCalls[i].url == url) {
            features = m_openCalls[i].features;
            break;
        }
    }
    // Clearing on every take means a report serves one window at most. An empty list gives nothing
    // rather than parsed defaults.
    m_openCalls.clear();
    return BrowserWindowFeatures::parse(features);
}
