#include "TSkarvoApplication.h"

#include "TExceptionReport.h"

#include <exception>

namespace {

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
