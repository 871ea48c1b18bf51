#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Calls action on the next modal widget that appears, from a timer scheduled before the
// blocking call that opens it; gives up after timeoutMs.
inline void onNextModal(std::function<void(QWidget *)> action, int timeoutMs = 10000)
{
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, clock, action = std::move(action), timeoutMs] {
                         QWidget *modal = QApplication::activeModalWidget();
                         if (!modal && clock->elapsed() < timeoutMs)
                             return;
                         timer->stop();
                         timer->deleteLater();
                         delete clock;
                         if (modal)
                             action(modal);
                     });
    timer->start();
}
