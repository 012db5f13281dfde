#pragma once
// Persons, players and teams: the items that statistics are about, the rows of the views
// built from them, their lists and pools, and the rules that tell whether a match still
// refers to one of them.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/EventInterfaces.h"
#include "model/Formula.h"
#include "model/Items.h"
#include "model/MatchFilter.h"
#include "model/ObjectManager.h"
#include "model/PackedDate.h"
#include "model/StatInfo.h"
#include "model/StatSums.h"
#include "model/TournamentRef.h"

class TCountryList;
class TCityList;
class TLocation;
class TMatchMaintenance;
class TPlayer;
class TRefereeList;
class TStadiumList;
class TTeam;
class TTeamList;

// ---- What one match refers to ---------------------------------------------------------------

// The references of one match, role by role, copied from the match record. The usage rules
// below decide which of them keep an item in use.
struct TMatchRefs {
    struct TGoal {
        int Count = 0; // persons involved; only the first Count entries are meaningful
        std::array<const TItem*, 4> Persons{};
    };
    struct TMissedPenalty {
        const TItem* Taker = nullptr;
        const TItem* Gainer = nullptr;
    };

    const TItem* Host = nullptr;
    const TItem* Guest = nullptr;
    std::array<const TItem*, 3> Referees{}; // main referee, then the two assistants
    const TItem* Venue = nullptr;
    std::vector<TGoal> Goals;
    std::vector<TMissedPenalty> MissedPenalties;
    std::vector<const TItem*> Booked;
    std::vector<const TItem*> LineUps; // the players of both line-ups
    bool DecidedOnPenalties = false;
    std::vector<const TItem*> Kickers; // every kick of the shoot-out
};

bool MatchUsesPlayer(const TMatchRefs& Match, const TItem* Player);
bool MatchUsesTeam(const TMatchRefs& Match, const TItem* Team);
bool MatchUsesReferee(const TMatchRefs& Match, const TItem* Referee);
bool MatchUsesVenue(const TMatchRefs& Match, const TItem* Location);

// ---- What items read from their tournament --------------------------------------------------

// The tournament document answers for its items: name styles of its options, its lists, its
// matches and stages. Items of a list without a tournament read the defaults below.
class TItemContext {
public:
    virtual ~TItemContext() = default;

    // 0 short name, 1 first name then last name, 2 last name then first name.
    virtual std::uint8_t PersonNameStyle() const { return 0; }
    // 0 short name, 1 the full name form.
    virtual std::uint8_t TeamNameStyle() const { return 0; }
    // 0 short name, 1 the long name when set, 2 the full name form.
    virtual std::uint8_t StadiumNameStyle() const { return 0; }
    // The precision of each user in-match player statistic, in order (1: half units).
    virtual TUserStatPrecisions PlayerStatPrecisions() const { return {}; }
    // The same for the user team statistics.
    virtual TUserStatPrecisions TeamStatPrecisions() const { return {}; }

    virtual const TTeamList* Teams() const { return nullptr; }
    virtual const TRefereeList* Referees() const { return nullptr; }
    virtual const TStadiumList* Stadiums() const { return nullptr; }
    virtual const TCityList* Cities() const { return nullptr; }
    // The program-wide country list.
    virtual const TCountryList* Countries() const { return nullptr; }

    // Hands the references of every match to Visit until it answers true; true when one did.
    virtual bool AnyMatch(const std::function<bool(const TMatchRefs&)>& Visit) const {
        (void)Visit;
        return false;
    }
    // Whether a stage of the tournament names the team.
    virtual bool AnyStageUsesTeam(const TItem* Team) const {
        (void)Team;
        return false;
    }
    // The options object that holds the tournament's tracking record.
    virtual const TKVTObject* TrackingHolder() const { return nullptr; }
    // The rows that stand for the whole tournament in player and team tables.
    virtual TPlayer* TotalPlayer() const { return nullptr; }
    virtual TTeam* TotalTeam() const { return nullptr; }
};

// The tournament document installs the function that gives the context of a tournament
// (null tournament included); nullptr, or a null answer, gives the defaults. Installed once
// at start-up and read-only afterwards.
using TItemContextFunc = const TItemContext* (*)(const TTournament* Tournament);
void SetItemContextFunc(TItemContextFunc Func);
const TItemContext& ItemContext(const TTournament* Tournament);
// The context of the tournament of the item's list.
const TItemContext& ItemContextOf(const TItem& Item);

// The separator only between two non-empty parts.
std::string JoinNonEmpty(const std::string& A, const std::string& Separator, const std::string& B);

// ---- Items with statistics ------------------------------------------------------------------

class TStatItem : public TItem {
public:
    using TItem::TItem;

    void Reset() override;

    // Makes the aggregate of the code (index in the low byte, variant in the high byte) the
    // selected one; a code the item has no aggregate for leaves the selection as it was.
    virtual void SelectStat(TStatCode Code) { (void)Code; }
    // The value of a compiled formula for this item; Null when it cannot be computed.
    virtual TExpressionValue ComputeStat(const TExpression* Node) const;
    TExpressionValue EvaluateStat(const TExpression* Node) const;
    // As EvaluateStat; a value error of the formula gives Null (NullOnValueError).
    TExpressionValue EvaluateStatSafe(const TExpression* Node) const;

    TTimedStatAgg* SelectedStat() const { return FSelected; }
    // One value per column of a view, each Null (not computed) until filled.
    std::vector<TExpressionValue>& StatValues() { return FStatValues; }
    const std::vector<TExpressionValue>& StatValues() const { return FStatValues; }
    // Null for an index without a value.
    TExpressionValue StatValue(int Index) const;
    // The text of the descriptor's statistic in its display mode; empty when the item has no
    // aggregate for it.
    std::string GetStatValue(const TStatInfo& Info);

protected:
    void Select(TTimedStatAgg& Agg) { FSelected = &Agg; }

private:
    std::vector<TExpressionValue> FStatValues;
    TTimedStatAgg* FSelected = nullptr; // not owned
};

class TPerson : public TStatItem {
public:
    using TStatItem::TStatItem;

    void Reset() override;
    void Assign(const TItem& Source) override;
    std::string GetDisplayName() const override;
    std::string GetSortName() const override;
    std::string GetFullName() const override;

    const std::string& FirstName() const { return FFirstName; }
    void SetFirstName(const std::string& Name) { FFirstName = Name; }
    const std::string& LastName() const { return FLastName; }
    void SetLastName(const std::string& Name) { FLastName = Name; }
    const TPackedDate& Date() const { return FDate; }
    void SetDate(const TPackedDate& Date) { FDate = Date; }

    bool HasNames() const { return !FFirstName.empty() || !FLastName.empty(); }
    bool HasNamesOrDate() const { return HasNames() || !IsUnknownDate(FDate); }
    // The display name in a name style of the options (see TItemContext).
    std::string NameInStyle(std::uint8_t Style) const;
    // Strips what the merge rule Mode does not compare; false when what is left cannot tell
    // the person from another.
    bool ReduceToIdentityKey(int Mode);

private:
    std::string FFirstName;
    std::string FLastName;
    TPackedDate FDate = UnknownDate;
};

// ---- Players ---------------------------------------------------------------------------------

class TPlayer : public TPerson {
public:
    TPlayer();
    explicit TPlayer(TItemList* Owner) : TPlayer() { SetOwner(Owner); }
    TPlayer(TItemList* Owner, std::int16_t Id, const std::string& Name);
    ~TPlayer() override;

    // The process-wide null player (id -1, "?") and "nobody" (id -2, "*").
    static TPlayer* Null();
    static TPlayer* Special();

    void ReadFromStream(TKVTStream& S) override;
    void WriteToStream(TKVTStream& S) const override;
    void Reset() override;
    // ResetStats resets what the walks of the tournament's players fill, then what they
    // leave (ResetUnwalkedStats).
    void ResetStats() override;
    // What no walk of the tournament's players fills: the work value, the weighted and the
    // formula statistics. A table that takes over the last walk resets only these, so a
    // statistic added here is cleared on both paths.
    void ResetUnwalkedStats();
    void AddStats(const TItem& Other) override;
    // Resolves the raw position id against the settings' positions.
    void AfterLoad() override;
    // Copies the statistics that AddStats adds.
    void AssignStats(const TPlayer& Other);
    std::string GetCaption() const override { return GetFullName(); }
    int GetImageIndex() const override { return 5; }
    void SelectStat(TStatCode Code) override;
    TExpressionValue ComputeStat(const TExpression* Node) const override;

    // The position item of the settings' position list; the global null item when none.
    TItem* Position() const { return FPosition; }
    void SetPosition(TItem* Position) { FPosition = Position ? Position : GlobalNullItem(); }
    // The position id read from a file until AfterLoad resolves it; -1 leaves the position.
    std::int16_t RawPositionId = -1;

    // Views of the player.
    void ShowInPlayersForm();
    void ShowByMatch();

    // Appends the team unless it is not valid or is already the last one played for. Every
    // event of a player asks, so the usual answer (the same team) is given here.
    void AddTeam(TTeam* Team) {
        if (FTeams.empty() || FTeams.back() != Team)
            AddOtherTeam(Team);
    }
    const std::vector<TTeam*>& TeamsPlayedFor() const { return FTeams; }
    // The last team played for, or the null team.
    TTeam* GetLastTeam() const;
    // The short names of the teams played for, joined by ", ".
    std::string GetTeamsText() const;

    // Both the line-up and the event aggregate hold nothing.
    bool IsEmpty() const { return FLineUps.IsEmpty() && FEvents.IsEmpty(); }
    const TTimePlayed& GetTimePlayed() const { return FLineUps.TimePlayed; }
    // Whether the user in-match statistic is tracked (bit Index of TrackedStats) or the
    // player has a value for it.
    bool HasInMatchStat(int Index, std::uint16_t TrackedStats) const;
    // For how many of the tournament's user in-match statistics HasInMatchStat holds.
    int CountInMatchStats(std::uint16_t TrackedStats) const;

    TLineUpInterface& LineUps() { return FLineUps; }
    const TLineUpInterface& LineUps() const { return FLineUps; }
    TEventInterface& Events() { return FEvents; }
    const TEventInterface& Events() const { return FEvents; }
    TAdditionalI& Additional() { return FAdditional; }
    TStatSumI& SuccessfulMatches() { return FSuccessfulMatches; }
    TWeightenedLineUpInterface& WeightedLineUps() { return FWeightedLineUps; }
    TWeightenedEventInterface& WeightedEvents() { return FWeightedEvents; }
    TPlayerFormula& Formula() { return FFormula; }

private:
    void AddOtherTeam(TTeam* Team);

    TItem* FPosition = GlobalNullItem();
    std::vector<TTeam*> FTeams;
    // Every aggregate divides by the line-up aggregate's time played.
    TLineUpInterface FLineUps;
    TEventInterface FEvents{&FLineUps.TimePlayed};
    TAdditionalI FAdditional{&FLineUps.TimePlayed, &FEvents.PenaltiesMissed,
                             &FEvents.PenaltiesGained};
    TStatSumI FSuccessfulMatches{&FLineUps.TimePlayed};
    TWeightenedLineUpInterface FWeightedLineUps{&FLineUps.TimePlayed};
    TWeightenedEventInterface FWeightedEvents{&FLineUps.TimePlayed};
    TPlayerFormula FFormula{&FLineUps.TimePlayed};
};

// A run of matches of one player that meet a condition.
class TPlayerStreak : public TPlayer {
public:
    using TPlayer::TPlayer;

    void Reset() override;
    std::string GetCaption() const override;

    // A new streak of the source player in the rows list, found by a run with the filter.
    void Start(TItemList* Owner, TPlayer* Source, const TMatchFilter* Filter = nullptr);
    // Adds the row of one match played for the team: the first date when the streak is
    // still empty, the row's line-up and event values, the last date.
    void AddMatch(const TTableStats& Row, const TPackedDate& Date, TTeam* Team);

    TPlayer* Source() const { return FSource; }
    const TPackedDate& FirstDate() const { return FFirstDate; }
    const TPackedDate& LastDate() const { return FLastDate; }
    void SetLastDate(const TPackedDate& Date) { FLastDate = Date; }
    const TMatchFilter& Filter() const { return FFilter; }
    // The source player's matches in the selection of the run, between the streak's dates.
    void ShowStreakMatches();

private:
    TPlayer* FSource = TPlayer::Null(); // not owned
    TPackedDate FFirstDate = UnknownDate;
    TPackedDate FLastDate = UnknownDate;
    TMatchFilter FFilter;
};

// A player's row in a search over tournament files.
class TTourPlayer : public TPlayer {
public:
    using TPlayer::TPlayer;
    void Reset() override;
    // The tournament the row comes from.
    TTournamentRef& TournamentRef() { return FTournamentRef; }
    const TTournamentRef& TournamentRef() const { return FTournamentRef; }
    const std::string& SourceFile() const { return FTournamentRef.FileName(); }
    void SetSourceFile(const std::string& FileName) {
        FTournamentRef.Set(FileName, FTournamentRef.Name());
    }
    // The short names of the teams the player played for there; the teams stay in the file.
    const std::string& TeamsText() const { return FTeamsText; }
    void SetTeamsText(const std::string& Text) { FTeamsText = Text; }
    // Opens the source file, then the player's matches there.
    void ShowInTournament();
    void SearchInFiles(const std::string& Folder);

private:
    TTournamentRef FTournamentRef;
    std::string FTeamsText;
};

// A player's row of the players summary.
class TSumPlayer : public TPlayer {
public:
    using TPlayer::TPlayer;
    void SearchInFiles(const std::string& Folder);
};

// ---- Teams -----------------------------------------------------------------------------------

constexpr int UserTeamStatCount = 15;

class TTeam : public TStatItem {
public:
    TTeam();
    explicit TTeam(TItemList* Owner) : TTeam() { SetOwner(Owner); }
    TTeam(TItemList* Owner, std::int16_t Id, const std::string& Name);
    ~TTeam() override;

    static TTeam* Null(); // id -1, "?"

    void ReadFromStream(TKVTStream& S) override;
    void WriteToStream(TKVTStream& S) const override;
    void Reset() override;
    // ResetStats resets what the walks of the tournament's teams fill, then what they leave
    // (ResetUnwalkedStats).
    void ResetStats() override;
    // What no walk of the tournament's teams fills: the work value, the table flags, the
    // head-to-head summary and the corrections, which the standings fill. A table that takes
    // over the last walk resets only these.
    void ResetUnwalkedStats();
    void AddStats(const TItem& Other) override;
    std::string GetDisplayName() const override;
    std::string GetSortName() const override;
    std::string GetFullName() const override;
    std::string GetCaption() const override { return GetFullName(); }
    int GetImageIndex() const override { return 28; }
    void SelectStat(TStatCode Code) override;

    const std::string& FullName() const { return FFullName; }
    void SetFullName(const std::string& Name) { FFullName = Name; }
    // The team's city or country; the null location when none.
    TLocation* Location() const { return FLocation; }
    void SetLocation(TLocation* Location);
    std::uint32_t LocationRef = 0; // raw, resolved by AfterLoad
    void AfterLoad() override;

    void CreateMaintenance() override;
    void ShowMaintenance() override;
    // The team's own tracking record, else the tournament's.
    const TMatchMaintenance& GetMaintenance() const;

    // Views of the team.
    void ShowInTeamsForm();
    void ShowGoalStatistics();
    void ShowMatchFilter();
    void ShowByPlayer();
    void ShowByPlayerByMatch();
    // The team search with the name as its text, not run.
    void ShowSearch();

    // 1 after ResetStats; bit 1 marks the teams of a stage's table, bit 2 a tied group.
    std::uint8_t TableFlags = 1;

    TTeamSummary& Summary() { return FSummary; }
    const TTeamSummary& Summary() const { return FSummary; }
    TTeamSummary& HeadToHead() { return FHeadToHead; }
    TCorrectionSumI& Corrections() { return FCorrections; }
    TTablePointsI& TablePoints() { return FTablePoints; }
    TStatValue32Sum& Attendance() { return FAttendance; }
    TStatValue16Sum& UserSum(int Index);
    TEventInterface& Events() { return FEvents; }

private:
    std::string FFullName;
    TLocation* FLocation;
    TTeamSummary FSummary;
    TTeamSummary FHeadToHead;
    TCorrectionSumI FCorrections{&FSummary.Games};
    TTablePointsI FTablePoints{&FSummary.Games, &FSummary.Points, &FCorrections};
    TStatValue32Sum FAttendance{&FSummary.Games};
    std::array<std::unique_ptr<TStatValue16Sum>, UserTeamStatCount> FUserSums;
    TEventInterface FEvents{&FSummary.Games};
};

// A team's row in a search over tournament files.
class TTourTeam : public TTeam {
public:
    using TTeam::TTeam;
    void Reset() override;
    std::string GetCaption() const override { return ShortName(); }
    // The tournament the row comes from.
    TTournamentRef& TournamentRef() { return FTournamentRef; }
    const TTournamentRef& TournamentRef() const { return FTournamentRef; }
    const std::string& SourceFile() const { return FTournamentRef.FileName(); }
    void SetSourceFile(const std::string& FileName) {
        FTournamentRef.Set(FileName, FTournamentRef.Name());
    }
    // Opens the source file, then the team's players there.
    void ShowInTournament();
    void SearchInFiles(const std::string& Folder);

private:
    TTournamentRef FTournamentRef;
};

// Result kinds of a packed team streak result.
constexpr std::uint8_t srWin = 1;
constexpr std::uint8_t srDraw = 2;
constexpr std::uint8_t srLoss = 3;

// Byte 0 the result kind, byte 1 goals for, byte 2 goals against.
constexpr std::uint32_t PackStreakResult(std::uint8_t Result, std::uint8_t For,
                                         std::uint8_t Against) {
    return Result | (std::uint32_t{For} << 8) | (std::uint32_t{Against} << 16);
}

// A run of matches of one team that meet a condition.
class TTeamStreak : public TTeam {
public:
    using TTeam::TTeam;

    void Reset() override;
    std::string GetCaption() const override;

    // A new streak of the source team, statistics reset.
    void Start(TItemList* Owner, TTeam* Source);
    void AddMatch(const TPackedDate& Date, std::uint8_t Minutes, std::uint32_t PackedResult);

    TTeam* Source() const { return FSource; }
    const TPackedDate& FirstDate() const { return FFirstDate; }
    const TPackedDate& LastDate() const { return FLastDate; }
    void SetLastDate(const TPackedDate& Date) { FLastDate = Date; }
    // The source team's matches in the selection of the filter, between the streak's dates.
    void ShowStreakMatches(const TMatchFilter& Filter);

private:
    TTeam* FSource = TTeam::Null(); // not owned
    TPackedDate FFirstDate = UnknownDate;
    TPackedDate FLastDate = UnknownDate;
};

// ---- Pools -----------------------------------------------------------------------------------

struct TPlayerObjectManager : TObjectManagerOf<TPlayer> {};
struct TTeamObjectManager : TObjectManagerOf<TTeam> {};
struct TSumPlayerObjectManager : TObjectManagerOf<TSumPlayer> {};
struct TPlayerStreakObjectManager : TObjectManagerOf<TPlayerStreak> {};

// ---- Lists -----------------------------------------------------------------------------------

// Calls SelectStat with the code on every item of the list (all TStatItem).
void SelectStatOfAll(const TItemList& List, TStatCode Code);
// Selects the descriptor's code on every item and sorts the list: larger values in the
// column's display mode first, ties and the Name column by sort name.
void SortByStat(TItemList& List, const TStatInfo& Info);
// Sorts the range by the selected aggregates' own comparison, larger first.
void QuickSortBySelectedStat(TItemList& List, int First, int Last);

class TPlayerList : public TItemList {
public:
    using TItemList::TItemList;

    TKVTOwner<TItem> CreateItem() override;
    TItem* NullItem() const override { return TPlayer::Null(); }
    TItem* SpecialItem(std::int16_t Id) const override;
    // The tournament's total row too.
    void ResetStats() override;
    // Each player's ResetUnwalkedStats; the total row, which no walk fills, is reset whole.
    void ResetUnwalkedStats();
    bool IsUsed(const TItem* Item) const override;
    int GetImageIndex() const override { return 10; }

    // Typed access; anything that is not a player of the list gives the null player.
    TPlayer* Player(int Index) const;
    TPlayer* PlayerById(std::int16_t Id) const;
    TPlayer* FindPlayer(const std::string& Name) const;

    // The short names of the players whose last team played for is the team.
    std::vector<std::string> ListTeamPlayers(const TTeam* Team) const;
    // Every player gets Count statistic values, each not computed.
    void InitStatValues(int Count);
};

class TTeamList : public TItemList {
public:
    using TItemList::TItemList;

    TKVTOwner<TItem> CreateItem() override;
    TItem* NullItem() const override { return TTeam::Null(); }
    // A team has no "nobody": every negative id gives the null team.
    TItem* SpecialItem(std::int16_t) const override { return NullItem(); }
    // The tournament's total row too.
    void ResetStats() override;
    // Each team's ResetUnwalkedStats; the total row, which no walk fills, is reset whole.
    void ResetUnwalkedStats();
    bool IsUsed(const TItem* Item) const override;
    int GetImageIndex() const override { return 11; }

    TTeam* Team(int Index) const;
    TTeam* TeamById(std::int16_t Id) const;
    TTeam* FindTeam(const std::string& Name) const;
    // Empties this list and lists the other's teams; only a sharing list may do it, since the
    // teams stay the other list's.
    void AssignList(const TTeamList& Other);
};

// ---- Compare routines ------------------------------------------------------------------------

// Persons: last names, then first names.
int ComparePersonNames(const TKVTObject* A, const TKVTObject* B);
// As ComparePersonNames, then the dates, earlier first.
int ComparePersonNamesAndDate(const TKVTObject* A, const TKVTObject* B);
// ComparePersonNames; equal persons without names compare by short name.
int ComparePersonsByNames(const TKVTObject* A, const TKVTObject* B);
// ComparePersonNamesAndDate; equal persons with neither names nor date by short name.
int ComparePersonsByNamesAndDate(const TKVTObject* A, const TKVTObject* B);
// The identity of a player when players of several files are summed ("MergeRules").
TKVTCompare PersonIdentityCompare(int MergeRules);

// Rows of a search: the source files, then the short names.
int CompareTourPlayers(const TKVTObject* A, const TKVTObject* B);
int CompareTourTeams(const TKVTObject* A, const TKVTObject* B);
// Longer streaks first, then the first and the last dates (earlier first), then the sort
// names of the players or teams the streaks belong to.
int ComparePlayerStreaks(const TKVTObject* A, const TKVTObject* B);
int CompareTeamStreaks(const TKVTObject* A, const TKVTObject* B);
