#include "browse/widgets/BrowseReport.h"

#include "core/QuietErrorLog.h"
#include "core/widgets/MessageDialogs.h"
#include "database/TDbOutage.h"
#include "database/fb/FbError.h"

#include <exception>

bool RunReported(const std::function<void()>& work)
{
    QString message;
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        // An outage is told once, in the user's words; the status bar
        // keeps saying it and the engine's words are in the error log.
        TDbOutage* outage = TDbOutage::Program();
        if (outage && outage->Notice(error)) {
            if (outage->TakeBoxTurn())
                ShowErrorBox(TDbOutage::UserText());
            return false;
        }
        const auto* database = dynamic_cast<const TFbError*>(&error);
        message = database ? database->Message() : QString::fromUtf8(error.what());
    }
    WriteErrorLogQuietly(message);
    ShowErrorBox(message);
    return false;
}
