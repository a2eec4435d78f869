#pragma once

#include <QList>
#include <QString>

// Decides which texts a scan of a window collects. A rule matches when any
// of its non-empty fields equals the component's name, its class name or
// the property path tried.
struct TRule
{
    QString Component_Name;
    QString Class_Name;
    QString Property_Name;
};

using TRuleList = QList<TRule>;
