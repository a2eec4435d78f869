#pragma once

#include <functional>

// Runs work of a browsing window; a failure (database error, log that cannot
// be written) is shown in an error box and written to the error log. True
// when the work finished.
bool RunReported(const std::function<void()>& work);
