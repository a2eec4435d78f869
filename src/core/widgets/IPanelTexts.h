#pragma once

#include <QString>

// A widget that draws numbered panels with captions of their own (the status
// bar): a language file sets a panel's caption by its number.
class IPanelTexts
{
public:
    virtual ~IPanelTexts() = default;
    virtual int PanelCount() const = 0;
    virtual QString PanelCaption(int panel) const = 0;
    virtual void SetPanelCaption(int panel, const QString& caption) = 0;
};
