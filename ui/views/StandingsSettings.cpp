/*
 * Reads the three match-grid switches from the global settings; without any settings every match
 * goes in a cell and the other two switches are off.
 */
#include "ui/views/StandingsSettings.h"

#include "model/Settings.h"

bool AllMatchesInCellSetting() {
    const TSettings* Settings = GlobalSettings();
    return !Settings || Settings->Read(ksMatchesInCell) == 0;
}

bool ExtendedPopupMenuSetting() {
    const TSettings* Settings = GlobalSettings();
    return Settings && Settings->Read(ksExtendedPopupMenu);
}

bool ShowNewMatchSetting() {
    const TSettings* Settings = GlobalSettings();
    return Settings && Settings->Read(ksShowNewMatch);
}
