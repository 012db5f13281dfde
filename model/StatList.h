#pragma once
// A tournament's catalogues of user statistics, one for players and one for teams. A
// catalogue resolves the statistic names of formulas against the built-in identifiers and its
// own entries, and gives the statistic choosers of the views their contents.

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/IntSet.h"
#include "model/KVTObject.h"
#include "model/MatchStorage.h"
#include "model/StatInfo.h"

class TMatch;
class TMyStatList;
class TTourOptions;
struct TTeamStat;
using TTeamStats = std::vector<TTeamStat, TMatchAllocator<TTeamStat>>;
struct TExpression;

constexpr int MaxUserStats = 15;
// Byte limits of the texts of a user statistic.
constexpr std::size_t UserStatNameLength = 30;
constexpr std::size_t UserStatFullNameLength = 30;
constexpr std::size_t UserStatShortNameLength = 5;
constexpr std::size_t UserStatDefaultValueLength = 4;

// One user statistic of a catalogue.
struct TUserStat {
    // The type: 0 whole numbers, 1 values kept in half units (shown with one decimal).
    std::uint8_t Precision = 0;
    // 0 natural, 1 artificial. Only the definition editor and the file read it.
    std::uint8_t Completeness = 0;
    // The mark flag: the statistic opens in the per-match mode.
    std::uint8_t AverageByDefault = 0;
    std::string Name;         // the identifier formulas use
    std::string FullName;     // shown in lists and choosers
    std::string ShortName;    // the column caption
    std::string DefaultValue; // typed into empty cells of the match editor
};

// The statistic with each text cut to its limit.
TUserStat CutUserStatTexts(const TUserStat& Stat);

// The places outside a catalogue that store its entry indexes. Whoever holds them (the
// tournament with its matches, stages and teams, the options with their tracking record)
// adds pointers here when a statistic is checked or deleted.
struct TUserStatRefs {
    std::vector<TStatIndexArray*> LineUpColumns; // host and guest line-up columns of each match
    std::vector<std::uint8_t*> TeamStatIndexes;  // the index of each team statistic of each match
    std::vector<TSet*> TrackedPlayerStats;       // every tracking record's player statistics
    std::vector<TStatIndexArray*> TrackedTeamStats; // every tracking record's team statistics
};

// Adds the line-up columns and the team statistic indexes of a match.
void AddMatchUserStatRefs(TMatch& Match, TUserStatRefs& Refs);

// One entry of a statistic chooser.
struct TStatChoice {
    std::string Caption;
    std::unique_ptr<TStatInfo> Info;
};

// The contents of a statistic chooser, which the GUI shows as they stand.
struct TStatChoices {
    std::vector<TStatChoice> Items;
    int DefaultIndex = 0;
    // The selection after a refill: the previous one while it is still there, else the default.
    int Selection(int Previous) const;
    void Add(std::string Caption, std::unique_ptr<TStatInfo> Info);
};

class TStatList : public TKVTObject {
public:
    // The number of statistic indexes a formula set can hold.
    static constexpr int FormulaSetSize = 48;
    using TFormulaSet = std::bitset<FormulaSetSize>;

    ~TStatList() override;

    TTourOptions* Options() const { return FOptions; }
    int Count() const { return static_cast<int>(FEntries.size()); }
    // Range-checked (ERangeError).
    const TUserStat& Items(int Index) const;
    // Appends a copy with its texts cut to their limits; ERangeError when the list is full.
    int AddUserStat(const TUserStat& Stat);
    // Replaces an entry; the texts are cut to their limits.
    void SetUserStat(int Index, const TUserStat& Stat);
    void Clear() { FEntries.clear(); }

    // The entry whose formula name equals Name, case-insensitive; -1 when there is none.
    virtual int IndexOfUserStat(const std::string& Name) const;
    // Whether the statistic is stored anywhere: in match data or in a tracking record.
    virtual bool IsUserStatUsed(int Index) const = 0;
    // Removes the entry and renumbers every stored index behind it. A statistic in use is
    // refused with EKVTError "msgUserStatInUse", so no value ever moves onto another one.
    void DeleteUserStat(int Index);

    // A built-in identifier of the formula set gives its index; else an entry's formula name
    // gives (the kind's user index, entry).
    bool LookupStatName(const std::string& Name, TStatCode& Code) const;
    // Binds every statistic reference of the tree to its code; false when a name is unknown
    // (the others are bound all the same).
    bool BindFormula(TExpression* Tree) const;

    // The full names of the entries.
    void FillListBox(std::vector<std::string>& Names) const;
    // Appends each formula of MyStats that compiles as an aggregate and binds here.
    void FillMyStatsComboBox(TStatChoices& Choices, const TMyStatList* MyStats) const;

protected:
    TStatList(TTourOptions* Options, TFormulaSet FormulaSet, std::uint8_t UserStatIndex);
    // Renumbers what the kind stores after entry Index has gone.
    virtual void RenumberRefs(int Index, const TUserStatRefs& Refs) const = 0;
    void CollectRefs(TUserStatRefs& Refs) const;
    void AddStatChoice(TStatChoices& Choices, std::unique_ptr<TStatInfo> Info) const;
    // A formula statistic is offered when its formula compiles as an aggregate and binds.
    void AddFormulaChoice(TStatChoices& Choices, int Entry, const std::string& Formula) const;

private:
    struct TBuiltIn {
        std::string Name;
        TStatInfo Info;
    };
    TTourOptions* FOptions;
    std::uint8_t FUserStatIndex; // siPlayerUser or siTeamUser
    std::vector<TUserStat> FEntries;
    TFormulaSet FFormulaSet;
    std::vector<TBuiltIn> FBuiltIns; // sorted case-insensitively
};

class TPlayerStatList : public TStatList {
public:
    explicit TPlayerStatList(TTourOptions* Options);

    std::array<std::uint8_t, MaxUserStats> Defaults;

    bool IsUserStatUsed(int Index) const override;
    // The defaults, then Values[i] at position Indexes[i] for each pair.
    void GetValues(const TStatIndexArray& Indexes, const std::vector<std::uint8_t>& Values,
                   std::array<std::uint8_t, MaxUserStats>& Result) const;

    // Tournament by player.
    void FillComboBox(TStatChoices& Choices) const;
    // Statistics per match.
    void FillMatchComboBox(TStatChoices& Choices) const;

protected:
    void RenumberRefs(int Index, const TUserStatRefs& Refs) const override;
};

class TTeamStatList : public TStatList {
public:
    explicit TTeamStatList(TTourOptions* Options);

    std::array<std::int16_t, MaxUserStats> Defaults;

    bool IsUserStatUsed(int Index) const override;
    // The defaults, then each entry's host (guest) value at its index.
    void GetHostValues(const TTeamStats& Stats,
                       std::array<std::int16_t, MaxUserStats>& Result) const;
    void GetGuestValues(const TTeamStats& Stats,
                        std::array<std::int16_t, MaxUserStats>& Result) const;

    // Tournament by team.
    void FillComboBox(TStatChoices& Choices) const;

protected:
    void RenumberRefs(int Index, const TUserStatRefs& Refs) const override;
};
