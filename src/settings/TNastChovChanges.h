#pragma once

// What the settings dialog changed, so that the main window reconnects and
// rebuilds only that. All false after loading.
struct TNastChovChanges
{
    bool ExtraFreqColorChanged = false;
    bool ProxySettingsChanged = false;
    // The offline maps (MBTiles files) or their order.
    bool MapSourcesChanged = false;
    bool GpsSettingsChanged = false;
    bool KompasSettingsChanged = false;
    bool RotatorSettingsChanged = false;
    bool MikrotikSettingsChanged = false;
    bool DbSettingsChangedNeedReconnect = false;
    bool ScriptUseChanged = false;
    // The script workbench was confirmed: new script texts to store.
    bool ScriptsEdited = false;

    bool operator==(const TNastChovChanges&) const = default;
};
