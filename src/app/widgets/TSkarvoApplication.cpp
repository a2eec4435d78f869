/*
 * Wraps every event delivery of the application. An exception thrown by a handler is caught and
 * described by the receiver's class name and the event type, then passed to TExceptionReport. When
 * Report returns true the program exits with code 1; otherwise the event counts as unhandled.
 * Tooltip events first get a default display time of 20 s.
 */
#include "TSkarvoApplication.h"

#include "TExceptionReport.h"

#include <QWidget>
#include <exception>

namespace {

constexpr int kHintHidePauseMs = 20000;

// Gives text of the form "<class name>, event <type number>". A null receiver reads "?" and a null
// event gives -1.
QString Where(const QObject* receiver, const QEvent* event)
{
    const QString name
        = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("?");
    return QStringLiteral("%1, event %2").arg(name).arg(event ? static_cast<int>(event->type()) : -1);
}

} // namespace

TSkarvoApplication::TSkarvoApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    TExceptionReport::InstallTerminateHandler();
}

bool TSkarvoApplication::notify(QObject* receiver, QEvent* event)
{
    // Hints stay shown for 20 s unless a widget sets its own time.
    if (event->type() == QEvent::ToolTip) {
        auto* widget = qobject_cast<QWidget*>(receiver);
        // A negative duration is Qt's "use the default"; a widget that set its own time keeps it.
        if (widget && widget->toolTipDuration() < 0)
            widget->setToolTipDuration(kHintHidePauseMs);
    }
    QString what;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        what = QString::fromUtf8(error.what());
    } catch (...) {
        what = QStringLiteral("unknown exception");
    }
    if (TExceptionReport::Report(Where(receiver, event), what))
        exit(1);
    return false;
}
