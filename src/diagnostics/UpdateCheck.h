#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// The update check's state: the request it sends and the watch for the answer.
// tUpdateTimer ticks while a check runs; each tick reads the browser's address. An answer
// address ends the check with upToDate() or updateAvailable(); the 60th tick without one
// ends it with noAnswer(). The check never shows anything itself.
class UpdateCheck final : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickLimit = 60;
    static constexpr int DefaultTickInterval = 1000;

    // location reads the browser's current address; a failing read counts as no answer.
    explicit UpdateCheck(std::function<QString()> location, int tickInterval = DefaultTickInterval,
                         QObject *parent = nullptr);

    // Makes the installation identifier when it is empty (and writes it under "U" at
    // once), reads the start count "C" and returns the request address. Failures are
    // recorded under frmMain / mnuToolsCheckforUpdate_Click.
    QString prepareRequest(QString &installationId);

    // Enables the timer. A check that is already running keeps its tick count.
    void startWatching();

    bool isRunning() const { return m_timer.isActive(); }
    qint16 tickCount() const { return m_ticks; }
    int tickInterval() const { return m_timer.interval(); }

signals:
    void noAnswer();
    void upToDate(const QString &serverVersion);
    void updateAvailable(const QString &serverVersion);

private:
    void tUpdateTimer_Timer();
    void finish();

    std::function<QString()> m_location;
    QTimer m_timer;
    qint16 m_ticks = 0;
};
