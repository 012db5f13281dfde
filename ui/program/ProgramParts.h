#pragma once
// The top room: it joins the main window with the views and editors above it, which the main
// window cannot name itself.

class TfrmMain;

// Registers the views and the tracking dialogs, installs the match and stage editors and gives
// the main window's view and editing actions their handlers.
void InstallProgramParts(TfrmMain& Main);
