#pragma once

#include <QString>

// What the main window does itself after the settings dialog changed
// something; TSettingsCommands calls it in the order of the changes.
class ISettingsReactions
{
public:
    // The settings file, the profiles and the watch list.
    virtual void SaveSettings() = 0;
    // Refills the profile combo, keeping the selected name when it is still there.
    virtual void FillMikrotikCombo() = 0;
    // The map's tile downloads take the new proxy settings.
    virtual void MapProxyChanged() = 0;
    // The map takes its tiles from the offline maps now chosen.
    virtual void MapSourcesChanged() = 0;
    // The server cannot be reached: true when the user takes the local
    // database instead.
    virtual bool UseLocalDatabaseInstead(const QString& question) = 0;
    // The measurement list shows or hides its record counts as the settings say.
    virtual void ShowRecordCountColumn() = 0;

protected:
    ~ISettingsReactions() = default;
};
