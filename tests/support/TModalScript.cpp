/*
 * Runs queued steps against the program's modal windows by polling every 20 ms. It takes the front
 * step only when the active modal widget is visible and has that step's object name.
 */
#include "TModalScript.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

TModalScript::TModalScript()
{
    FTimer.setInterval(20);
    connect(&FTimer, &QTimer::timeout, this, &TModalScript::Poll);
    FTimer.start();
}

void TModalScript::Then(const QString& objectName, std::function<void(QWidget*)> step)
{
    FSteps.push_back({ objectName, std::move(step) });
}

void TModalScript::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (FRunning || FSteps.empty() || !modal || !modal->isVisible()
        || modal->objectName() != FSteps.front().ObjectName)
        return;
    TStep step = std::move(FSteps.front());
    FSteps.pop_front();
    FRunning = true;
    QMetaObject::invokeMethod(
        this,
        [this, step = std::move(step), window = QPointer<QWidget>(modal)] {
            FRunning = false;
            if (window)
                step.Run(window);
        },
        Qt::QueuedConnection);
}
