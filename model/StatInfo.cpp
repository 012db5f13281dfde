/*
 * Maps statistic indexes and display modes to their text names, and derives the grid layout of a
 * column (alignment character, alignment, margin, minimum width, cell style) from a TStatInfo's
 * Stat, Kind and Flags. The layout functions are independent switches with no shared state. The
 * remaining helpers keep byte arrays of statistic indexes: membership, appending, renumbering
 * after a deletion, and an ascending merge.
 */
#include "model/StatInfo.h"

#include <algorithm>

namespace {
// Indexed directly by TStatIndex, so the order must match the enum values; these strings are also
// the built-in names that TStatList sorts and looks up for formulas.
const std::array<std::string, StatIndexCount> StatIdentifiers = {
    "Name",
    "Games",
    "StartingLineUpGames",
    "Minutes",
    "Goals",
    "PenaltyGoals",
    "GoalsFromPlay",
    "OwnGoals",
    "Assists",
    "Points",
    "YellowCards",
    "RedCards",
    "Bookings",
    "Plus",
    "Minus",
    "PlusMinus",
    "SuccessfulMatches",
    "CleanSheets",
    "Penalties",
    "GainedPenalties",
    "MissedPenalties",
    "Other",
    "WeightenedGoals",
    "WeightenedAssists",
    "WeightenedPoints",
    "WeightenedPlus",
    "WeightenedMinus",
    "WeightenedPlusMinus",
    "Wins",
    "Draws",
    "Losses",
    "GoalsScored",
    "GoalsConceded",
    "GoalDifference",
    "Attendance",
    "Summary",
    "No",
    "Date",
    "Score",
    "Minute",
    "PlayerUser",
    "TeamUser",
    "PlayerFormula",
};

// Ordered by TDisplayMode value: dmTotal, dmMatchAverage, dm90minAverage.
const std::array<std::string, DisplayModeCount> ModeNames = {"Total", "MatchAverage",
                                                             "90minAverage"};

// A static object, so the references the lookups return for out-of-range input outlive the call.
const std::string EmptyText;
} // namespace

const std::string& StatIdentifier(int Index) {
    if (Index < 0 || Index >= StatIndexCount)
        return EmptyText;
    return StatIdentifiers[Index];
}

bool IsWeightedStat(int Index) {
    // Relies on the weighted statistics being the contiguous enum range 22 to 27.
    return Index >= siWeightenedGoals && Index <= siWeightenedPlusMinus;
}

const std::string& DisplayModeName(int Mode) {
    if (Mode < 0 || Mode >= DisplayModeCount)
        return EmptyText;
    return ModeNames[Mode];
}

int TStatInfo::GetImageIndex() const {
    // Only these six statistics have an image; every other statistic gives -1.
    switch (Stat) {
    case siMinutes:
        return 36;
    case siGoals:
        return 27;
    case siYellowCards:
        return 34;
    case siRedCards:
        return 35;
    case siPlusMinus:
        return 33;
    case siMissedPenalties:
        return 38;
    default:
        return -1;
    }
}

char GetStatAlignChar(const TStatInfo& Info) {
    // Text-like columns get no alignment character; three numeric statistics also lose it for one
    // Kind value each, and every other statistic aligns on '('.
    switch (Info.Stat) {
    case siName:
    case siNo:
    case siDate:
    case siScore:
    case siMinute:
    case siSummary:
        return '\0';
    case siGoalDifference:
        return Info.Kind == 7 ? '\0' : '(';
    case siPlusMinus:
        return Info.Kind == 3 ? '\0' : '(';
    case siPoints:
        return Info.Kind == 4 ? '\0' : '(';
    default:
        return '(';
    }
}

std::uint8_t GetStatAlignment(const TStatInfo& Info) {
    switch (Info.Stat) {
    case siName:
        return caLeft;
    case siNo:
        return caRight;
    case siDate:
        // For example, siDate with Kind 2 is centered and with Kind 0 is left-aligned.
        return Info.Kind == 1 || Info.Kind == 2 ? caCenter : caLeft;
    case siScore:
    case siMinute:
    case siSummary:
        return caCenter;
    case siGoalDifference:
        return Info.Kind == 7 ? caCenter : caRight;
    case siPlusMinus:
        return Info.Kind == 3 ? caCenter : caRight;
    case siPoints:
        return Info.Kind == 4 ? caCenter : caRight;
    default:
        return caRight;
    }
}

int GetStatColumnMargin(const TStatInfo& Info) {
    switch (Info.Stat) {
    case siName:
        // The wide margin of 30 needs both Kind 3 and the sfFullName flag; a Name column missing
        // either gets 8.
        return Info.Kind == 3 && (Info.Flags & sfFullName) ? 30 : 8;
    case siNo:
        return 8;
    case siDate:
        return 5;
    case siScore:
    case siMinute:
        return 3;
    case siGoalDifference:
        return 6;
    default:
        return 4;
    }
}

int GetStatColumnMinWidth(const TStatInfo& Info) {
    bool Full = Info.Flags & sfFullName;
    switch (Info.Stat) {
    case siName:
        // Only the Name column depends on Kind and the flag; Kinds 5 and 13 give no minimum width
        // at all.
        switch (Info.Kind) {
        case 1:
            return Full ? 128 : 100;
        case 2:
            return Full ? 200 : 150;
        case 3:
            return Full ? 100 : 200;
        case 5:
        case 13:
            return 0;
        case 6:
            return 40;
        default:
            return 100;
        }
    case siDate:
        return 0;
    case siScore:
    case siMinute:
        return 30;
    default:
        return 36;
    }
}

std::string GetStatCellStyle(const TStatInfo& Info) {
    switch (Info.Stat) {
    case siName:
        return Info.Flags & sfFullName ? "CellName" : "CellShortname";
    case siNo:
        return "CellNo";
    case siDate:
        return "CellDate";
    case siScore:
        return Info.Kind == 2 ? "CellScoreFixed" : "CellScore";
    case siMinute:
    case siGoalDifference:
    case siPlusMinus:
        return "CellWStat";
    default:
        return "CellStat";
    }
}

bool IsStatIndexInArray(const TStatIndexArray& Array, std::uint8_t Index) {
    // A linear search, so the array need not be sorted.
    return std::find(Array.begin(), Array.end(), Index) != Array.end();
}

void AppendStatIndex(TStatIndexArray& Array, std::uint8_t Index) {
    Array.push_back(Index);
}

void RemoveStatIndex(TStatIndexArray& Array, std::uint8_t Deleted) {
    // The entry equal to Deleted is not removed; only larger entries move down, e.g. {2, 5, 7}
    // with Deleted 5 becomes {2, 5, 6}. DeleteUserStat reaches this only after refusing indexes
    // still in use.
    for (std::uint8_t& I : Array)
        if (I > Deleted)
            --I;
}

void MergeStatIndexArrays(TStatIndexArray& Target, const TStatIndexArray& Source) {
    // std::set_union needs both inputs ascending and cannot write over them, hence the separate
    // vector; an index present in both appears once, e.g. {1, 4} and {2, 4} give {1, 2, 4}.
    TStatIndexArray Result;
    Result.reserve(Target.size() + Source.size());
    std::set_union(Target.begin(), Target.end(), Source.begin(), Source.end(),
                   std::back_inserter(Result));
    Target = std::move(Result);
}

void FillModeCaptions(std::vector<std::string>& Strings, int First, int Last) {
    Strings.clear();
    // First greater than Last leaves Strings empty; a mode outside the table yields just "cap".
    for (int Mode = First; Mode <= Last; ++Mode)
        Strings.push_back("cap" + DisplayModeName(Mode));
}
