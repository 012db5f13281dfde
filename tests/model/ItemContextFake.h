/*
 * Gives item tests a TItemContext whose every answer comes from a public field the test sets: name
 * styles, statistic precisions, the item lists, the matches, the teams used by stages, the
 * tracking holder and the total rows. TInstalledContext hooks one such fake in through
 * SetItemContextFunc for as long as it lives and unhooks it on destruction.
 */
#pragma once
// A tournament context for item tests: name styles, lists and matches set by the test.

#include <set>
#include <vector>

#include "model/Locations.h"

struct TFakeItemContext : TItemContext {
    std::uint8_t PersonStyle = 0;
    std::uint8_t TeamStyle = 0;
    std::uint8_t StadiumStyle = 0;
    std::vector<std::uint8_t> PlayerPrecisions;
    std::vector<std::uint8_t> TeamPrecisions;
    // The lists default to nullptr, so a test that does not set one gets nullptr from the matching
    // accessor.
    const TTeamList* TeamList = nullptr;
    const TRefereeList* RefereeList = nullptr;
    const TStadiumList* StadiumList = nullptr;
    const TCityList* CityList = nullptr;
    const TCountryList* CountryList = nullptr;
    std::vector<TMatchRefs> Matches;
    std::set<const TItem*> StageTeams;
    const TKVTObject* Tracking = nullptr;
    TPlayer* TotalPlayerRow = nullptr;
    TTeam* TotalTeamRow = nullptr;

    std::uint8_t PersonNameStyle() const override { return PersonStyle; }
    std::uint8_t TeamNameStyle() const override { return TeamStyle; }
    std::uint8_t StadiumNameStyle() const override { return StadiumStyle; }
    TUserStatPrecisions PlayerStatPrecisions() const override { return PlayerPrecisions; }
    TUserStatPrecisions TeamStatPrecisions() const override { return TeamPrecisions; }
    const TTeamList* Teams() const override { return TeamList; }
    const TRefereeList* Referees() const override { return RefereeList; }
    const TStadiumList* Stadiums() const override { return StadiumList; }
    const TCityList* Cities() const override { return CityList; }
    const TCountryList* Countries() const override { return CountryList; }
    // Visits matches in order and returns true at the first one Visit accepts; with no matches, or
    // none accepted, it returns false.
    bool AnyMatch(const std::function<bool(const TMatchRefs&)>& Visit) const override {
        for (const TMatchRefs& M : Matches)
            if (Visit(M))
                return true;
        return false;
    }
    // The set holds items by address, so count gives 0 or 1, which converts to the bool result.
    bool AnyStageUsesTeam(const TItem* Team) const override { return StageTeams.count(Team); }
    const TKVTObject* TrackingHolder() const override { return Tracking; }
    TPlayer* TotalPlayer() const override { return TotalPlayerRow; }
    TTeam* TotalTeam() const override { return TotalTeamRow; }
};

// Installs the context for every tournament while it lives.
class TInstalledContext {
public:
    explicit TInstalledContext(const TFakeItemContext& Context) {
        Installed = &Context;
        // The lambda captures nothing and reads the static Installed, so it answers the same way
        // whatever tournament asks, including a null one.
        SetItemContextFunc([](const TTournament*) -> const TItemContext* { return Installed; });
    }
    ~TInstalledContext() {
        // The hook is cleared before the pointer, so no tournament is handed a context that has
        // gone.
        SetItemContextFunc(nullptr);
        Installed = nullptr;
    }
    // Copying is forbidden: each copy's destructor would clear the one shared hook.
    TInstalledContext(const TInstalledContext&) = delete;
    TInstalledContext& operator=(const TInstalledContext&) = delete;

private:
    // One slot for the whole program, so only one context is active at a time and a second
    // instance replaces the first.
    static inline const TFakeItemContext* Installed = nullptr;
};
