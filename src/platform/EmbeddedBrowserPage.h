#pragma once

#include "platform/BrowserWindowFeatures.h"

#include <QList>
#include <QUrl>
#include <QWebEnginePage>

#include <optional>

class QWebEngineProfile;

// A page of the embedded browser or of one of its windows. The engine does not tell which
// bars a page asked for in window.open; a script installed in the profile (see
// installWindowOpenReporter) reports each call, and the page keeps the latest ones so the
// window opened for a request can be given the features it was asked for.
class EmbeddedBrowserPage final : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit EmbeddedBrowserPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    // The features of the window.open call that asked for url (the latest call if none
    // matches), or nothing when the page called window.open without being asked to.
    // Taking forgets every call reported so far.
    std::optional<BrowserWindowFeatures> takeRequestedFeatures(const QUrl &url);

    // Adds the reporting script to profile's scripts (once).
    static void installWindowOpenReporter(QWebEngineProfile *profile);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    struct OpenCall
    {
        QUrl url;
        QString features;
    };
    QList<OpenCall> m_openCalls;
};
