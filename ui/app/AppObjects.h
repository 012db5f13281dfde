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

#include <memory>
#include <string>

class TCountryList;
class TKVTTournamentFileFormat;
class TSettings;
class TStartUp;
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
    bool FMayOverwriteCountries = true;
    std::string FCountryListProblem;
};

// The objects of the running program; null before the main window is built and after it went.
TAppObjects* AppObjects();
// The open tournament; null when the program's objects do not exist.
TTournament* CurrentTournament();
