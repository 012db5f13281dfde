#pragma once
// What the standings view reads of the settings. The settings header and the grid headers
// both name the editing directions, so the view reads them through here.

#include <string>

// [MatchGrid] MatchesInCell: "All" (the default) rather than "Home".
bool AllMatchesInCellSetting();
// [MatchGrid] ExtendedPopupMenu, "No" by default.
bool ExtendedPopupMenuSetting();
// [MatchGrid] ShowNewMatch, "No" by default.
bool ShowNewMatchSetting();
// The text of the place column: "3.".
std::string PlaceText(int Place);
