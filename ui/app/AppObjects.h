#pragma once
// The process-wide objects of the program: the settings, the one open tournament, the country
// list and the start-up record. The main window makes them when it is built and writes them
// back when it goes.

#include <memory>
#include <string>

class TCountryList;
class TKVTTournamentFileFormat;
class TSettings;
class TStartUp;
class TTournament;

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

class QString;
// File names are the bytes the file system holds, not text of the code page.
std::string PathFromQString(const QString& Path);
QString PathToQString(const std::string& Path);
