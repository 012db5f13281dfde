/*
 * Builds the program's shared objects in a fixed order and publishes the one live instance through
 * a file-level pointer. The settings come first because the file format is given their positions.
 * The country list comes next because the tournament refers to it. Then the start-up record is
 * read and the format is installed. The destructor joins the stopping searches first, frees both
 * tournaments and clears the format seam last. SaveAll writes each small file on its own and
 * collects the failure messages.
 */
#include "ui/app/AppObjects.h"

#include <exception>

#include "fileformat/SmallFiles.h"
#include "fileformat/TournamentFile.h"
#include "model/Errors.h"
#include "model/Locations.h"
#include "model/Settings.h"
#include "model/StartUp.h"
#include "model/Tournament.h"
#include "stats/StoppingSearches.h"

namespace {
TAppObjects* gAppObjects = nullptr;
} // namespace

TAppObjects::TAppObjects(const std::string& Folder) : FFolder(Folder) {
    FSettings = std::make_unique<TSettings>(FFolder);
    FFormat = std::make_unique<TKVTTournamentFileFormat>(&FSettings->Positions());
    FCountries = std::make_unique<TCountryList>(nullptr);
    const TCountryListLoad Load = LoadCountryList(*FCountries, FFolder + CountryListFileName,
                                                  FFolder + DefaultCountryListFileName);
    // SaveAll writes the country list back only when this load allowed overwriting its file.
    FMayOverwriteCountries = Load.MayOverwrite();
    if (Load.Status == TSmallFileStatus::sfDamaged ||
        Load.Status == TSmallFileStatus::sfUnreadable)
        FCountryListProblem = Load.Warning;
    FTournament = std::make_unique<TTournament>(FCountries.get());
    FStartUp = std::make_unique<TStartUp>(StartUpMaxRecent);
    LoadStartUpFromFile(*FStartUp, FFolder + StartUpFileName);
    SetTournamentFileFormat(FFormat.get());
    FStoppingSearches = std::make_unique<TStoppingSearches>();
    gAppObjects = this;
}

TAppObjects::~TAppObjects() {
    // The stopping runs' workers read the country list, the settings and the file format.
    FStoppingSearches->JoinAll();
    // Clears the global only while it still points at this instance.
    if (gAppObjects == this)
        gAppObjects = nullptr;
    FTournament.reset();
    FRetired.reset();
    SetTournamentFileFormat(nullptr);
}

void TAppObjects::ReplaceTournament(std::unique_ptr<TTournament> Loaded) {
    // The tournament retired last time is freed here, one replacement after it was retired.
    FRetired = std::move(FTournament);
    FTournament = std::move(Loaded);
}

std::string TAppObjects::SaveAll() {
    std::string Problems;
    auto Try = [&Problems](auto&& Write) {
        try {
            Write();
        } catch (const std::exception& E) {
            if (!Problems.empty())
                Problems += "\n";
            Problems += E.what();
        }
    };
    Try([this] { FSettings->Save(); });
    if (FMayOverwriteCountries)
        Try([this] { SaveCountryListToFile(*FCountries, FFolder + CountryListFileName); });
    Try([this] { SaveStartUpToFile(*FStartUp, FFolder + StartUpFileName); });
    return Problems;
}

TAppObjects* AppObjects() {
    return gAppObjects;
}

TTournament* CurrentTournament() {
    return gAppObjects ? &gAppObjects->Tournament() : nullptr;
}
