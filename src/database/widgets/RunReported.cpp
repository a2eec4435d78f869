/*
 * Runs database work for windows and commands and turns any std::exception it throws into one
 * report: an outage of the main database goes to TDbOutage, and every other failure is logged and
 * shown in a box.
 */
#include "database/widgets/RunReported.h"

#include "core/QuietErrorLog.h"
#include "core/widgets/MessageDialogs.h"
#include "database/TDbOutage.h"
#include "database/fb/FbError.h"

bool ReportedAsOutage(const std::exception& error)
{
    // The status bar keeps saying it and the engine's words are in the error log.
    TDbOutage* outage = TDbOutage::Program();
    if (!outage || !outage->Notice(error))
        return false;
    if (outage->TakeBoxTurn())
        ShowErrorBox(TDbOutage::UserText());
    return true;
}

bool RunReported(const std::function<void()>& work)
{
    QString message;
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        // Checked first, so an outage error skips the log and box below; TDbOutage alone decides
        // whether a box appears.
        if (ReportedAsOutage(error))
            return false;
        // A Firebird error supplies its own Message text; any other exception falls back to
        // what(), read as UTF-8.
        const auto* database = dynamic_cast<const TFbError*>(&error);
        message = database ? database->Message() : QString::fromUtf8(error.what());
    }
    WriteErrorLogQuietly(message);
    ShowErrorBox(message);
    return false;
}
