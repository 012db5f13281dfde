#pragma once
// The process-wide objects of ui/, with their owners and lifetimes (GUI thread only):
//
// Owned by the main window (TfrmMain, MainWindow()), made in its constructor in this order and
// freed with it:
// - the UI services (TQtUiServices), installed for the model with SetUiServices; the route of
//   the model's calls up to the windows is written down in ui/app/QtUiServices.h;
// - the frame collection (TObjectFrameCollection::Instance()), the registry of live views;
// - TAppObjects below (AppObjects()): the settings with the label texts, the file format seam,
//   the country list, the open tournament (CurrentTournament()) and the one it replaced, and
//   the start-up record; written back when the main window closes;
// - the selector and explorer windows (CreateAutoWindows), the tool windows.
// Sources the main window installs and takes back when it goes: the tournament the views and
// the match editor work on (SetFrameTournamentSource), the selector frame (SetSelectorFrame) and
// its width (SetSelectorWidthSource). Plain values it keeps current: the work area and the view
// area (ui/forms/ViewArea).
//
// Lazy singletons, one lifetime for all (ui/base/LazySingleton.h): made on first use and freed
// with the application, after the main window: the shared resources (dmResources()), the date
// picker's calendar window (TKVTDatePickerForm::Instance()) and the match editor
// (TfrmEditMatch::Instance()).
//
// For the whole process: the view registry (ui/frames/ViewRegistry), filled by the program at
// start-up, and the cascade position of view windows (ui/forms/ViewArea).
//
// Installed by the program (ui/program/ProgramParts) at start-up and kept until the process
// ends; each reaches the main window and its objects only through a guarded pointer or
// AppObjects(), so it does nothing once they are gone:
// - the search shell (SetSearchShell, ui/views/SearchFrame): the file commands, the Open
//   dialog's folder and the list of stopping runs for the search views;
// - the standings editors (SetTableEditor, SetCorrectionsEditor, ui/views/StandingsFrame).
// Kept by their own module for the whole process, GUI thread only:
// - the count of live file-command holds (TFileCommandHold, ui/views/SearchFrame): each running
//   search view owns one, so the count follows the views' lives and cannot drift;
// - the fixture maker's match days (ShowFixtureMaker, ui/dialogs/FixtureMaker), kept from one
//   opening of the dialog to the next;
// - the asking-window stack (TAskingWindow, ui/base/Guarded): pushed and popped by scope, it
//   names the window a message box opens over;
// - the paint failure hook (SetPaintFailureHook, ui/base/Guarded): the default asserts; tests
//   install their own and put the default back.
// Owned by TAppObjects and waited for before its other objects go: the folder searches told to
// stop that are still ending (StoppingSearches()). A stopped search starts no other file but
// ends the loads it has in flight, so quitting waits for them: on a folder that stopped
// answering (a network share gone away), as long as the system takes to give up those reads.

#include <memory>
#include <string>

class TCountryList;
class TKVTTournamentFileFormat;
class TSettings;
class TStartUp;
class TStoppingSearches;
class TTournament;

// The settings, the open tournament, the country list and the start-up record.
class TAppObjects {
public:
    // Folder: the program folder, with a trailing separator.
    explicit TAppObjects(const std::string& Folder);
    ~TAppObjects();
    TAppObjects(const TAppObjects&) = delete;
    TAppObjects& operator=(const TAppObjects&) = delete;

    const std::string& Folder() const { return FFolder; }
    TSettings& Settings() const { return *FSettings; }
    TTournament& Tournament() const { return *FTournament; }
    TCountryList& Countries() const { return *FCountries; }
    TStartUp& StartUp() const { return *FStartUp; }
    // The folder searches told to stop that are still ending; they read the country list, the
    // settings and the file format, and are waited for before those go.
    TStoppingSearches& StoppingSearches() const { return *FStoppingSearches; }
    // The reason the country list did not come from its file, when it was there but could not
    // be read; empty otherwise.
    const std::string& CountryListProblem() const { return FCountryListProblem; }

    // The loaded document becomes the open one. The one it replaces stays alive until the next
    // replacement, since view windows closed for the change are freed only later.
    void ReplaceTournament(std::unique_ptr<TTournament> Loaded);

    // Writes the settings, the country list and the start-up record. Every file is tried; the
    // messages of those that failed are returned, one a line (empty: all written).
    std::string SaveAll();

private:
    std::string FFolder;
    std::unique_ptr<TSettings> FSettings;
    std::unique_ptr<TKVTTournamentFileFormat> FFormat;
    std::unique_ptr<TCountryList> FCountries;
    std::unique_ptr<TTournament> FTournament;
    std::unique_ptr<TTournament> FRetired;
    std::unique_ptr<TStartUp> FStartUp;
    std::unique_ptr<TStoppingSearches> FStoppingSearches;
    bool FMayOverwriteCountries = true;
    std::string FCountryListProblem;
};

// The objects of the running program; null before the main window is built and after it went.
TAppObjects* AppObjects();
// The open tournament; null when the program's objects do not exist.
TTournament* CurrentTournament();
