#pragma once

#include <QApplication>

// The program's application object: an exception that escapes an event
// handler is reported (TExceptionReport) instead of ending the program
// silently; hints stay shown for 20 seconds.
class TSkarvoApplication : public QApplication
{
    Q_OBJECT

public:
    TSkarvoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
