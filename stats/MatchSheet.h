#pragma once
// The match sheet of one match: its event list as rows of two cells, each with a style word
// (the goals, missed penalties, shoot-out, line-ups side by side, bookings, attendance, venue
// and referees), the header and the caption, and the rows of each side's players and of the
// team statistics. Parts the keeper tracks show as "?" when unknown; untracked unknown parts
// are left out.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/EventInterfaces.h"
#include "model/Scores.h"
#include "stats/Maintain.h"

class TMatch;
class TTournament;

// The style word of a cell of the event list: byte 0 the span, byte 1 the lines, byte 2 bold,
// byte 3 the alignment.
constexpr std::uint32_t msSpanRow = 1;      // the text spans the whole row
constexpr std::uint32_t msContinuation = 2; // the continuation of a spanning cell to its left
constexpr std::uint32_t msRightLine = 0x01u << 8;
constexpr std::uint32_t msBottomLine = 0x02u << 8;
constexpr std::uint32_t msBold = 0x01u << 16;
constexpr std::uint32_t msAlignRight = 0x01u << 24;
constexpr std::uint32_t msAlignCenter = 0x02u << 24;

constexpr std::uint8_t SheetSpan(std::uint32_t Style) {
    return static_cast<std::uint8_t>(Style);
}
constexpr bool SheetRightLine(std::uint32_t Style) {
    return (Style & msRightLine) != 0;
}
constexpr bool SheetBottomLine(std::uint32_t Style) {
    return (Style & msBottomLine) != 0;
}
constexpr bool SheetBold(std::uint32_t Style) {
    return ((Style >> 16) & 0xFF) != 0;
}
// 0 left, 1 right, 2 centred.
constexpr std::uint8_t SheetAlignment(std::uint32_t Style) {
    return static_cast<std::uint8_t>(Style >> 24);
}

struct TSheetCell {
    std::string Text;
    std::uint32_t Style = 0;
    bool operator==(const TSheetCell&) const = default;
};
using TSheetRow = std::array<TSheetCell, 2>;

struct TMatchSheet {
    // Tournament name, stage path and date with the kick-off time, joined by ".  ".
    std::string Header;
    // The long caption from the host's view on one line, and with the break after the host.
    std::string Caption;
    std::string CaptionWithBreak;
    std::string Comment;
    std::vector<TSheetRow> Rows;

    // Text and style into the cell; a spanning cell makes the cells right of it its
    // continuations.
    void SetCell(int Col, int Row, std::uint32_t Style, const std::string& Text);
};

// Writes the event list of the match it is handed (Accept, then ProcessMatch) into the sheet.
class proMatchInfo : public TMaintenanceProcessor {
public:
    proMatchInfo(TTournament& Tournament, TMatchSheet& Sheet);

    void ProcessMatch(TMatch& Match) override;
    void ProcessGoal(const TGoal& Goal, TScore ScoreBefore) override;
    void ProcessMissedPenalty(const TMissedPenalty& Penalty) override;
    void ProcessBooking(const TBooking& Booking) override;
    void ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals) override;
    void ProcessShootoutKick(const TPenalty& Kick, int Index, TScore ScoreBefore) override;

private:
    // The text into column 0 of the last row, spanning it, with a bottom line when Last; then
    // a new last row.
    void AddRow(const std::string& Text, bool Last);
    void AddBlock(const std::vector<std::string>& Lines);
    void AddLineUps();
    void AddTechnicalInfo(const TMatch& Match);

    TTournament& FTournament;
    TMatchSheet& FSheet;
    std::vector<std::string> FGoals;
    std::vector<std::string> FMissedPenalties;
    std::vector<std::string> FShootout;
    std::vector<std::string> FBookings;
    std::vector<std::string> FHostLineUp;
    std::vector<std::string> FGuestLineUp;
};

// The sheet of the match, which belongs to the tournament.
void BuildMatchSheet(TTournament& Tournament, TMatch& Match, TMatchSheet& Sheet);

// The rows of the side's players in the match alone, the shared row of the persons who are not
// valid players last when there is one; Rows is emptied first.
void ComputeMatchSidePlayers(TTournament& Tournament, TMatch& Match, TSide Side,
                             TSumStatTable& Rows);

// One team statistic of the match: its name and the host's and the guest's value as text.
struct TMatchTeamStatRow {
    std::string Name;
    std::string Host;
    std::string Guest;
    bool operator==(const TMatchTeamStatRow&) const = default;
};
// A row for every team statistic of the tournament, in its list order.
std::vector<TMatchTeamStatRow> MatchTeamStatRows(const TTournament& Tournament,
                                                 const TMatch& Match);
