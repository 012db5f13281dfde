#pragma once
// A match handed to the program as two key lists: texts by key ("HostTeam",
// "Goals.Goal[2].Minute") and the number of entries of each counted list by key ("Goals.Goal").
// This reads them into what the match editor's fields and grid rows receive; the editor then
// checks the match as if it had been typed.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "model/PackedDate.h"

using TImportValues = std::map<std::string, std::string>;
using TImportCounts = std::map<std::string, int>;

// The counted lists, each filling rows of one grid of the editor.
enum class TImportList { Goals, MissedPenalties, YellowCards, RedCards, HostLineUp, GuestLineUp };

// A text an imported entry puts into one column of its grid row. A side is written as the
// program's side text, which the grid shows as it stands; any other text is stored as typed.
struct TImportedCell {
    int Col = 0;
    std::string Text;
    bool Side = false;

    bool operator==(const TImportedCell&) const = default;
};

// The texts of the header fields, as given (the empty text where a key is missing).
struct TImportedHeader {
    std::string HostTeam;
    std::string GuestTeam;
    std::string Attendance;
    std::string Capacity;
    std::array<std::string, 3> Referees; // main referee, assistants 1 and 2
    std::string Stadium;
    std::string City;
};

class TMatchImport {
public:
    TMatchImport(const TImportValues& Values, const TImportCounts& Counts);

    // "Date.Day", "Date.Month" and "Date.Year"; a missing or unreadable part is 1, 1 and the year
    // of Shown (of today when Shown is unknown), and a date that does not exist gives 1 January
    // of that year.
    TPackedDate Date(const TPackedDate& Shown) const;
    TImportedHeader Header() const;
    // "Result.Host" and "Result.Guest", 0 to 99 (default 0); "Duration", 0 to 120 (default 90).
    int HostScore() const;
    int GuestScore() const;
    int Duration() const;

    // The entries of the list (0 when its count is missing or negative); entry I (from 1) goes to
    // data row FirstRow + I - 1. The red cards follow as many rows as the yellow cards count.
    int Entries(TImportList List) const;
    int FirstRow(TImportList List) const;
    // The cells entry I (from 1) fills, in column order. A side is taken only when given; one
    // that is not a side text is the unknown side. A yellow card empties the card column, a red
    // card writes the red card's short text there.
    std::vector<TImportedCell> Entry(TImportList List, int I) const;

private:
    std::string Value(const std::string& Key) const;
    int Count(const std::string& Key) const;
    // A non-negative decimal number, else Default.
    int Number(const std::string& Key, int Default) const;

    TImportValues FValues;
    TImportCounts FCounts;
};
