#include "browse/widgets/BrowseReport.h"

#include "core/QuietErrorLog.h"
#include "core/widgets/MessageDialogs.h"
#include "database/fb/FbError.h"

#include <exception>

bool RunReported(const std::function<void()>& work)
{
    QString message;
    try {
        work();
        return true;
    } catch (const TFbError& error) {
        message = error.Message();
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    WriteErrorLogQuietly(message);
    ShowErrorBox(message);
    return false;
}
