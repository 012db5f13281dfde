#pragma once
// Stored standings tables and points corrections of round-robin stages.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/PackedDate.h"

class TTeam;
class TTeamList;

// One row of a table entered by hand: the team and the totals the standings take over.
struct TTableRow {
    TTeam* Team;
    std::int16_t RawTeamId = -1; // the id read from a file, until resolved
    std::uint16_t Played = 0;
    std::uint16_t Won = 0;
    std::uint16_t Drawn = 0;
    std::uint16_t Lost = 0;
    std::int16_t Points = 0;
    std::uint16_t GoalsScored = 0;
    std::uint16_t GoalsConceded = 0;

    TTableRow();
};

class TTable {
public:
    explicit TTable(int RowCount);

    std::string Comment; // shown under the standings
    std::vector<TTableRow> Rows;
};

// Every row's raw team id looked up in the team list.
void ResolveTableTeams(TTable& Table, const TTeamList& Teams);

// One row of a table as the user types it: the team's name, the numbers, and the goals scored
// and conceded joined by "-".
struct TTableRowTexts {
    std::string Team;
    std::string Played;
    std::string Won;
    std::string Drawn;
    std::string Lost;
    std::string Goals;
    std::string Points;
};

// The number (from 1) of the first row that the file could not hold as typed, 0 when every
// row is sound. A row is sound when its numbers are whole numbers in the file's ranges (points
// -32768..32767, the rest 0..65535; blanks around a number do not matter), its goals are two
// such numbers around the first "-", and it names a team of the list that no earlier row names.
int FindTableError(const std::vector<TTableRowTexts>& Rows, const TTeamList& Teams);
// The table of the rows with the comment; EKVTConvertError when FindTableError finds a fault.
std::unique_ptr<TTable> MakeTable(const std::vector<TTableRowTexts>& Rows, const TTeamList& Teams,
                                  const std::string& Comment);

// Points added to (positive) or deducted from (negative) a team from a date on.
class TTableCorrection {
public:
    TTableCorrection();

    // Date, team short name and the signed points: "05.09.2004, Team, -3".
    std::string GetListText() const;
    // Date, ": ", then the translated line telling how many points the team got or lost.
    std::string GetDescription() const;

    TTeam* Team;
    std::int16_t RawTeamId = -1; // the id read from a file, until resolved
    std::int32_t Points = 0;
    std::string Comment;
    TPackedDate Date = UnknownDate;
};

void ResolveCorrectionTeam(TTableCorrection& Correction, const TTeamList& Teams);

// Negative, zero or positive: by date, then by the id of the team.
int CompareCorrections(const TTableCorrection& A, const TTableCorrection& B);

// Owns its corrections and keeps them in CompareCorrections order (equal ones in the order
// they came).
class TCorrectionList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Range-checked: an index out of range raises ERangeError.
    TTableCorrection* Items(int Index) const;

    void ResolveTeams(const TTeamList& Teams);
    void Clear() { FItems.clear(); }
    bool HasTeam(const TTeam* Team) const;
    void DeleteCorrection(int Index);
    void AddCorrection(std::unique_ptr<TTableCorrection> Correction);
    // For the file readers: appended in file order, sorted once the teams are resolved.
    void AppendUnsorted(std::unique_ptr<TTableCorrection> Correction);
    void SortCorrections();
    // Takes every correction of Source, whose list is left empty; the present ones are freed.
    void TakeFrom(TCorrectionList& Source);

private:
    std::vector<std::unique_ptr<TTableCorrection>> FItems;
};

// The corrections of the standings at Date: every correction dated on or before Date whose
// team IsMember accepts gives its points to AddPoints, and its description (with the comment
// in brackets when there is one) and a line break to Text.
void ApplyCorrections(const TCorrectionList& List, const TPackedDate& Date,
                      const std::function<bool(const TTeam*)>& IsMember,
                      const std::function<void(TTeam*, std::int32_t)>& AddPoints,
                      std::string& Text);
