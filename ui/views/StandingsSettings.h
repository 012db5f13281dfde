#pragma once
// What the standings view reads of the settings.

#include <string>

// [MatchGrid] MatchesInCell: "All" (the default) rather than "Home".
bool AllMatchesInCellSetting();
// [MatchGrid] ExtendedPopupMenu, "No" by default.
bool ExtendedPopupMenuSetting();
// [MatchGrid] ShowNewMatch, "No" by default.
bool ShowNewMatchSetting();
