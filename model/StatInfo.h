#pragma once
// The vocabulary of statistics: statistic indexes and codes, display modes, the column
// description every view and aggregate reads, and the layout that follows from it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Statistic index: one byte naming a statistic. The identifiers are also the formula names
// and, behind "stt", the label keys of the captions.
enum TStatIndex : std::uint8_t {
    siName = 0,
    siGames = 1,
    siStartingLineUpGames = 2,
    siMinutes = 3,
    siGoals = 4,
    siPenaltyGoals = 5,
    siGoalsFromPlay = 6,
    siOwnGoals = 7,
    siAssists = 8,
    siPoints = 9,
    siYellowCards = 10,
    siRedCards = 11,
    siBookings = 12,
    siPlus = 13,
    siMinus = 14,
    siPlusMinus = 15,
    siSuccessfulMatches = 16,
    siCleanSheets = 17,
    siPenalties = 18,
    siGainedPenalties = 19,
    siMissedPenalties = 20,
    siOther = 21,
    siWeightenedGoals = 22,
    siWeightenedAssists = 23,
    siWeightenedPoints = 24,
    siWeightenedPlus = 25,
    siWeightenedMinus = 26,
    siWeightenedPlusMinus = 27,
    siWins = 28,
    siDraws = 29,
    siLosses = 30,
    siGoalsScored = 31,
    siGoalsConceded = 32,
    siGoalDifference = 33,
    siAttendance = 34,
    siSummary = 35,
    siNo = 36,
    siDate = 37,
    siScore = 38,
    siMinute = 39,
    siPlayerUser = 40,
    siTeamUser = 41,
    siPlayerFormula = 42,
};

constexpr int StatIndexCount = 43;

// The identifier of a statistic index ("Name", "Games", ...); the empty text past the table.
const std::string& StatIdentifier(int Index);

// True for the weighted statistics 22 to 27.
bool IsWeightedStat(int Index);

// Statistic code: the index in the low byte and, for the user statistics and formulas, the
// entry index in the high byte.
using TStatCode = std::uint16_t;

constexpr TStatCode MakeStatCode(std::uint8_t Stat, std::uint8_t Kind) {
    return static_cast<TStatCode>(Stat | (Kind << 8));
}
constexpr std::uint8_t StatCodeIndex(TStatCode Code) {
    return Code & 0xFF;
}
constexpr std::uint8_t StatCodeKind(TStatCode Code) {
    return Code >> 8;
}

enum TDisplayMode : std::uint8_t {
    dmTotal = 0,
    dmMatchAverage = 1,
    dm90minAverage = 2,
};

constexpr int DisplayModeCount = 3;

// "Total", "MatchAverage", "90minAverage"; the empty text past the table.
const std::string& DisplayModeName(int Mode);

// Display flags of a column.
constexpr std::uint8_t sfBlankZero = 1; // a zero value shows blank
constexpr std::uint8_t sfShowOwnGames =
    2;                                    // show the games in which a per-match value was recorded
constexpr std::uint8_t sfEmptyAsZero = 4; // an empty value shows as 0
constexpr std::uint8_t sfFullName = 1;    // the Name column shows full names

class TStatInfo {
public:
    std::uint8_t Stat = 0;
    std::uint8_t Kind = 0; // variant; for 40, 41 and 42 the user statistic or MyStats entry
    std::uint8_t Mode = 0;
    std::uint8_t Decimals = 0;
    std::uint8_t Flags = 0;

    TStatInfo() = default;
    TStatInfo(std::uint8_t Stat, std::uint8_t Kind, std::uint8_t Mode, std::uint8_t Decimals,
              std::uint8_t Flags)
        : Stat(Stat), Kind(Kind), Mode(Mode), Decimals(Decimals), Flags(Flags) {}
    TStatInfo(const TStatInfo&) = default;
    TStatInfo& operator=(const TStatInfo&) = default;

    void Assign(const TStatInfo& Source) { *this = Source; }
    TStatCode GetCode() const { return MakeStatCode(Stat, Kind); }
    int GetImageIndex() const;
};

enum TColumnAlignment : std::uint8_t {
    caLeft = 0,
    caRight = 1,
    caCenter = 2,
};

// The per-column object of a statistics grid.
class TGridColumn {
public:
    std::unique_ptr<TStatInfo> Main;
    std::unique_ptr<TStatInfo> Second; // may be null
    std::unique_ptr<TStatInfo> Third;  // may be null
    char AlignChar = '\0';             // '\0': no alignment character
    std::uint8_t Alignment = caLeft;
    std::int32_t LeftWidth = 0;
    std::int32_t RightWidth = 0;
    std::int32_t TextOffset = 0;

    explicit TGridColumn(std::unique_ptr<TStatInfo> Main,
                         std::unique_ptr<TStatInfo> Second = nullptr,
                         std::unique_ptr<TStatInfo> Third = nullptr)
        : Main(std::move(Main)), Second(std::move(Second)), Third(std::move(Third)) {}

    void SetAlignment(char AlignChar, std::uint8_t Alignment) {
        this->AlignChar = AlignChar;
        this->Alignment = Alignment;
    }
};

// Column layout of a description. The alignment character is '\0' when there is none.
char GetStatAlignChar(const TStatInfo& Info);
std::uint8_t GetStatAlignment(const TStatInfo& Info);
int GetStatColumnMargin(const TStatInfo& Info);
int GetStatColumnMinWidth(const TStatInfo& Info);
std::string GetStatCellStyle(const TStatInfo& Info);

using TStatIndexArray = std::vector<std::uint8_t>;

bool IsStatIndexInArray(const TStatIndexArray& Array, std::uint8_t Index);
void AppendStatIndex(TStatIndexArray& Array, std::uint8_t Index);
// After the statistic Deleted was removed from a catalogue, the indexes behind it move down.
void RemoveStatIndex(TStatIndexArray& Array, std::uint8_t Deleted);
// Both ascending; Target becomes their ascending union.
void MergeStatIndexArrays(TStatIndexArray& Target, const TStatIndexArray& Source);

// Clears Strings and adds "cap" + mode name for each mode from First to Last.
void FillModeCaptions(std::vector<std::string>& Strings, int First, int Last);
