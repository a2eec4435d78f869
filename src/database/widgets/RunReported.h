#pragma once

#include <exception>
#include <functional>

// The one way windows and commands report failed database work to the user.

// Runs the work; a failure (database error, log that cannot be written) is
// shown in an error box and written to the error log. True when the work
// finished.
bool RunReported(const std::function<void()>& work);

// True when the failure belongs to an outage of the main database (see
// TDbOutage): the outage takes it over and the user is told once, in the
// user's words. False for any other failure, which the caller reports.
bool ReportedAsOutage(const std::exception& error);
