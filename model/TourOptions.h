#pragma once
// What is configured per tournament: points for a win, line-up limits, name styles, the default
// game structure, the tie-break rules of standings and the user statistic catalogues. The
// options also make the statistic descriptions and column captions every view uses.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/GameStructure.h"
#include "model/KVTObject.h"
#include "model/Maintenance.h"
#include "model/PackedDate.h"
#include "model/StatInfo.h"
#include "model/StatList.h"

class TMatchList;
class TMyStatList;
class TStageList;
class TTournament;

// Tie-break rule codes. 0 to 3 compare a team's summary, 4 to 8 its head-to-head summary.
enum TTieBreakRule : std::uint8_t {
    tbrWins = 0,
    tbrGoalDifference = 1,
    tbrGoalsScored = 2,
    tbrAwayGoals = 3,
    tbrH2HPoints = 4,
    tbrH2HWins = 5,
    tbrH2HGoalDifference = 6,
    tbrH2HGoalsScored = 7,
    tbrH2HAwayGoals = 8,
};

constexpr int TieBreakRuleCount = 9;
constexpr std::uint8_t DefaultActiveRules = 4;
// A line-up limit that is not checked.
constexpr std::uint8_t LimitNotChecked = 255;

using TTieBreakRules = std::array<std::uint8_t, TieBreakRuleCount>;

// The caption label key of a rule code; empty past the table.
const std::string& TieBreakCaptionKey(int Code);
// The rules in code order.
TTieBreakRules DefaultTieBreakRules();
// The date of the first (last) match in list order that is not merely scheduled; today when
// there is none.
TPackedDate GetFirstMatchDate(const TMatchList& Matches);
TPackedDate GetLastMatchDate(const TMatchList& Matches);

// The presets the editors offer for a game structure, in order.
void FillGameStructurePresets(std::vector<std::string>& Presets);

class TTourOptions : public TKVTObject {
public:
    explicit TTourOptions(TTournament* Tournament);
    ~TTourOptions() override;

    TTournament* Tournament() const { return FTournament; }
    // The document that takes over another's content points the options at itself.
    void SetTournament(TTournament* Tournament) { FTournament = Tournament; }

    std::uint8_t PointsForWin = 3;
    std::uint8_t StartingLineUpSize = 11; // LimitNotChecked: any size
    std::uint8_t MaxSubstitutes = 3;      // LimitNotChecked: any number
    std::uint8_t PersonNameStyle = 0;     // 0 short name, 1 first then last, 2 last then first
    std::uint8_t TeamNameStyle = 0;       // 0 short name, 1 the full name form
    std::uint8_t StadiumNameStyle = 0;    // 0 short name, 1 long name when set, 2 full form
    TTieBreakRules TieBreakRules = DefaultTieBreakRules();
    std::uint8_t ActiveRules = DefaultActiveRules;
    TGameStructure DefaultGameStructure;

    // The stage tree of the tournament; null without a tournament.
    TStageList* Stages() const;
    // The default tracking of the tournament's matches.
    TTournamentMaintenance& TourMaintenance() const;
    TPlayerStatList& PlayerStats() const { return *FPlayerStats; }
    TTeamStatList& TeamStats() const { return *FTeamStats; }

    // The user's formula statistics (from the settings); may be null, then no formula has a
    // caption or precision.
    const TMyStatList* MyStats = nullptr;
    // Adds the places of the tournament that store user statistic indexes (matches and every
    // tracking record, these options' own included); set by the tournament.
    std::function<void(TUserStatRefs&)> UserStatRefsSource;
    void CollectUserStatRefs(TUserStatRefs& Refs) const;

    // Also frees every stage: matches must no longer refer to them.
    void SetDefaults();
    void ClearStages();
    void ShowMaintenance() override;
    // Fewer than two stages; true without a tournament.
    bool HasSingleStage() const;
    // The loader calls this after reading the rules: an order that is not a permutation of
    // the codes, or an active count above the number of rules, gives way to the defaults.
    // True when they were replaced.
    bool EnsureValidTieBreakRules();
    // Set by the loader when the file's tie-break rules had to give way to the defaults.
    bool TieBreakRulesReplaced = false;

    bool IsStartingLineUpSizeValid(int Count) const;
    bool IsSubstituteCountValid(int Count) const;

    // The translated captions of the rules in the tournament's order.
    void FillTieBreakListBox(std::vector<std::string>& Captions) const;

    // Statistic descriptions. Flags is the description's display flags byte.
    std::unique_ptr<TStatInfo> CreateStatInfo(std::uint8_t Stat, std::uint8_t Kind,
                                              std::uint8_t Flags) const;
    std::unique_ptr<TStatInfo> CreateStatInfoTotal(std::uint8_t Stat, std::uint8_t Kind,
                                                   std::uint8_t Flags) const;
    std::unique_ptr<TStatInfo> CreateStatInfoMatchAverage(std::uint8_t Stat, std::uint8_t Kind,
                                                          std::uint8_t Flags) const;
    std::unique_ptr<TStatInfo> NewTotalStatInfo(std::uint8_t Stat, std::uint8_t Kind,
                                                std::uint8_t Flags) const;
    // Stores the mode and the decimals that go with it.
    void SetStatInfoMode(TStatInfo& Info, std::uint8_t Mode) const;
    bool IsUserStatAverage(TStatCode Code) const;

    // Captions, translated.
    static std::string GetObjectColumnCaption(int Kind);
    static std::string GetDateColumnCaption(int Kind);
    static std::string GetMinuteColumnCaption();
    static std::string GetScoreColumnCaption(int Kind);
    static std::string GetStatShortCaption(int Stat);
    static std::string GetStatCaption(int Stat);
    // The column header of a description, with "@" in the per-match mode and "#" per 90 min.
    std::string GetColumnCaption(const TStatInfo& Info) const;
    // The long caption of a description, without a mode mark.
    std::string GetStatInfoCaption(const TStatInfo& Info) const;
    // GetColumnCaption of each column's main description.
    void FillColumnHeaders(const std::vector<std::unique_ptr<TGridColumn>>& Columns,
                           std::vector<std::string>& Headers) const;

private:
    const TUserStat* UserStat(std::uint8_t Stat, std::uint8_t Kind) const;
    // The caption of the cases every kind of caption shares; false for the others.
    bool FixedCaption(const TStatInfo& Info, std::string& Caption) const;

    TTournament* FTournament;
    std::unique_ptr<TPlayerStatList> FPlayerStats;
    std::unique_ptr<TTeamStatList> FTeamStats;
};
