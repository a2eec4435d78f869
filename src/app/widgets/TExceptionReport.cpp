/*
 * Reports uncaught exceptions: every report writes a line to the error log, and on the thread of a
 * QApplication, while enabled, a modal box with the details lets the user go on or end. The
 * terminate handler describes the current exception, reports it and aborts.
 */
#include "TExceptionReport.h"

#include "core/Translation.h"
#include "core/QuietErrorLog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace {

// Atomic because the terminate handler may read it on any thread.
std::atomic<bool> gEnabled { false };

QString CurrentExceptionText()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return QStringLiteral("std::terminate");
    try {
        // Rethrowing is the way to look inside an exception_ptr: a std::exception gives its type
        // name and message, anything else a fixed text.
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return QStringLiteral("%1: %2").arg(
            QString::fromLatin1(typeid(error).name()), QString::fromUtf8(error.what()));
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

[[noreturn]] void OnTerminate()
{
    TExceptionReport::Report(QStringLiteral("terminate"), CurrentExceptionText());
    std::abort();
}

} // namespace

void TExceptionReport::SetEnabled(bool enabled)
{
    gEnabled = enabled;
}

bool TExceptionReport::Enabled()
{
    return gEnabled;
}

bool TExceptionReport::Report(const QString& where, const QString& what)
{
    WriteErrorLogQuietly(QStringLiteral("Neošetřená výjimka (%1): %2").arg(where, what));
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Switched off, without a QApplication or on another thread, only the log line is written and
    // the answer is false.
    if (!gEnabled || !app || QThread::currentThread() != app->thread())
        return false;
    QMessageBox box(QMessageBox::Critical, TrText(QStringLiteral("Chyba")),
        TrText(
            QStringLiteral("V programu došlo k neočekávané chybě. Byla zapsána do souboru error_data.log.")));
    box.setDetailedText(where + QStringLiteral("\n") + what);
    QPushButton* goOn = box.addButton(TrText(QStringLiteral("Pokračovat")), QMessageBox::AcceptRole);
    QPushButton* end = box.addButton(TrText(QStringLiteral("Ukončit program")), QMessageBox::DestructiveRole);
    box.setDefaultButton(goOn);
    box.setEscapeButton(goOn);
    box.exec();
    return box.clickedButton() == end;
}

void TExceptionReport::InstallTerminateHandler()
{
    std::set_terminate(&OnTerminate);
}
