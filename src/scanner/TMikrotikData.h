#pragma once

#include <QString>

// One finished cycle of the radio's display: its prepared device lines joined
// with CR LF. The owner posts it to the main window.
struct TMikrotikData
{
    QString PreparedRlanListText;
};
