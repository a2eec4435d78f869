#pragma once

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

// Plays the user in the program's own modal windows: each step waits until
// the active modal window has its object name, then runs (as a queued call,
// so that the step may open further modal windows).
class TModalScript : public QObject
{
public:
    TModalScript();

    void Then(const QString& objectName, std::function<void(QWidget*)> step);
    bool Done() const { return FSteps.empty() && !FRunning; }

private:
    void Poll();

    struct TStep
    {
        QString ObjectName;
        std::function<void(QWidget*)> Run;
    };
    std::deque<TStep> FSteps;
    bool FRunning = false;
    QTimer FTimer;
};
