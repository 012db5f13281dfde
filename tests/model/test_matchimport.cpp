/*
 * Checks how TMatchImport turns a flat map of keyed import texts, plus per-list entry counts, into
 * a match date, header texts, clamped numbers and rows of column cells. Each case builds the
 * TImportValues and TImportCounts maps, constructs a TMatchImport from them and reads one result.
 * No case depends on another. The date test fixes today through SetTodayForTesting and clears it
 * again at its end.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/EventKinds.h"
#include "model/MatchImport.h"
#include "model/Scores.h"
#include "model/Settings.h"

namespace {

// Prints a date unpadded as day.month.year, so 1 January 2024 reads "1.1.2024", which keeps the
// expected texts short.
std::string DateText(const TPackedDate& D) {
    return std::to_string(D.Day) + '.' + std::to_string(D.Month) + '.' + std::to_string(D.Year);
}

TEST(MatchImport, TheDateTakesWhatExistsAndFallsBackToTheFirstOfJanuary) {
    // Today is fixed to 15.6.2031 so that the case with an unknown shown date has a known year to
    // fall back on: it expects 1.1.2031.
    SetTodayForTesting(TPackedDate{2031, 6, 15});
    const TPackedDate Shown{2024, 8, 20};
    struct TCase {
        std::vector<std::string> DayMonthYear; // "" leaves the key out
        TPackedDate Shown;
        std::string Expected;
    };
    // Per these cases, a missing day or month becomes 1 and a missing year comes from the shown
    // date. The texts "-5", "x" and a year too long to read drop only their own field. A date that
    // reads but cannot exist (29.2.2023, 31 April, month 13, day 0 or 300, year 0 or 10000) drops
    // the whole date to 1.1 of the shown year.
    const std::vector<TCase> Cases = {
        {{"3", "4", "2025"}, Shown, "3.4.2025"},
        {{"", "", ""}, Shown, "1.1.2024"},
        {{"9", "", ""}, Shown, "9.1.2024"},
        {{"", "", ""}, UnknownDate, "1.1.2031"},
        {{"29", "2", "2024"}, Shown, "29.2.2024"},
        {{"29", "2", "2023"}, Shown, "1.1.2024"},
        {{"31", "4", "2025"}, Shown, "1.1.2024"},
        {{"1", "13", "2025"}, Shown, "1.1.2024"},
        {{"0", "5", "2025"}, Shown, "1.1.2024"},
        {{"5", "5", "0"}, Shown, "1.1.2024"},
        {{"5", "5", "10000"}, Shown, "1.1.2024"},
        {{"300", "5", "2025"}, Shown, "1.1.2024"},
        {{"5", "5", "99999999999"}, Shown, "5.5.2024"},
        {{"-5", "x", "2025"}, Shown, "1.1.2025"},
    };
    for (const TCase& C : Cases) {
        TImportValues Values;
        const char* Keys[] = {"Date.Day", "Date.Month", "Date.Year"};
        // Empty texts leave their key out of the map, so the import sees an absent value rather
        // than an empty one.
        for (int I = 0; I < 3; ++I)
            if (!C.DayMonthYear[static_cast<std::size_t>(I)].empty())
                Values[Keys[I]] = C.DayMonthYear[static_cast<std::size_t>(I)];
        EXPECT_EQ(DateText(TMatchImport(Values, {}).Date(C.Shown)), C.Expected)
            << C.DayMonthYear[0] << "." << C.DayMonthYear[1] << "." << C.DayMonthYear[2];
    }
    // Clearing the fixed today keeps it from reaching later tests that read the current date.
    SetTodayForTesting(std::nullopt);
}

TEST(MatchImport, SidesAreTakenAsSideTextsOnlyWhenGiven) {
    const TEventTerms& Terms = EventTerms();
    const std::string Host = Terms.GetSideText(sdHost);
    const std::string Guest = Terms.GetSideText(sdGuest);
    const std::string Unknown = Terms.GetSideText(sdNone);
    struct TCase {
        std::string Given; // "-": no key
        std::vector<TImportedCell> SideCells;
    };
    // A side key that is absent or empty adds no side cell. Any other text becomes a cell at
    // column 0 marked true: it holds the host or guest side text when the text matches one, and
    // the unknown side text otherwise, as for "?".
    const std::vector<TCase> Cases = {
        {"-", {}},
        {"", {}},
        {Host, {{0, Host, true}}},
        {Guest, {{0, Guest, true}}},
        {"?", {{0, Unknown, true}}},
        {"neither side", {{0, Unknown, true}}},
    };
    for (const TCase& C : Cases) {
        TImportValues Values = {{"Bookings.YellowCard[1].Minute", "12"}};
        if (C.Given != "-")
            Values["Bookings.YellowCard[1].Side"] = C.Given;
        const TMatchImport Import(Values, {{"Bookings.YellowCard", 1}});
        std::vector<TImportedCell> Expected = C.SideCells;
        // After the optional side cell, a yellow-card entry has columns 1 to 4 in every case here,
        // with the minute "12" in column 1 and the rest empty.
        for (const TImportedCell& Cell : std::vector<TImportedCell>{
                 {1, "12", false}, {2, "", false}, {3, "", false}, {4, "", false}})
            Expected.push_back(Cell);
        EXPECT_EQ(Import.Entry(TImportList::YellowCards, 1), Expected) << C.Given;
    }
}

TEST(MatchImport, CountedListsFillTheirRowsAndColumns) {
    // Only some keys are given; every column the list has but the values lack comes back as an
    // empty cell.
    const TImportValues Values = {
        {"Goals.Goal[2].Minute", "67"},
        {"Goals.Goal[2].Assistant[3]", "Third"},
        {"Goals.Goal[2].KindOfGoal", "P"},
        {"Bookings.RedCard[1].Player", "Red"},
        {"GuestLineUp.Player[1].Name", "Keeper"},
        {"GuestLineUp.Player[1].AppearedAs", "@"},
        {"MissedPenalties.MissedPenalty[1].Gainer", "Fouled"},
    };
    // The negative count for HostLineUp is expected to give zero entries. The three yellow cards
    // put the first red-card row at 4, right after yellow-card rows 1 to 3.
    const TImportCounts Counts = {{"Goals.Goal", 2},         {"Bookings.YellowCard", 3},
                                  {"Bookings.RedCard", 1},   {"GuestLineUp.Player", 1},
                                  {"HostLineUp.Player", -4}, {"MissedPenalties.MissedPenalty", 1}};
    const TMatchImport Import(Values, Counts);

    struct TCase {
        TImportList List;
        int Entries;
        int FirstRow;
    };
    for (const TCase& C : std::vector<TCase>{{TImportList::Goals, 2, 1},
                                             {TImportList::YellowCards, 3, 1},
                                             {TImportList::RedCards, 1, 4},
                                             {TImportList::HostLineUp, 0, 1},
                                             {TImportList::GuestLineUp, 1, 1}}) {
        EXPECT_EQ(Import.Entries(C.List), C.Entries) << int(C.List);
        EXPECT_EQ(Import.FirstRow(C.List), C.FirstRow) << int(C.List);
    }
    // The red cards follow no rows when the yellow cards have no count.
    EXPECT_EQ(TMatchImport(Values, {{"Bookings.RedCard", 2}}).FirstRow(TImportList::RedCards), 1);

    // Goal entry 2, picked by the [2] in the keys, spreads over columns 1 to 8: the minute lands
    // in column 3, Assistant[3] in column 7 and KindOfGoal in column 8.
    EXPECT_EQ(Import.Entry(TImportList::Goals, 2), (std::vector<TImportedCell>{{1, "", false},
                                                                               {2, "", false},
                                                                               {3, "67", false},
                                                                               {4, "", false},
                                                                               {5, "", false},
                                                                               {6, "", false},
                                                                               {7, "Third", false},
                                                                               {8, "P", false}}));
    // Column 4 of a red-card entry holds the red card's short text even though no key supplied it.
    EXPECT_EQ(Import.Entry(TImportList::RedCards, 1),
              (std::vector<TImportedCell>{{1, "", false},
                                          {2, "Red", false},
                                          {3, "", false},
                                          {4, EventTerms().GetCardShortText(cdRedCard), false}}));
    // Line-up entries start at column 0 with the name, unlike the event lists, whose cells start
    // at column 1.
    EXPECT_EQ(Import.Entry(TImportList::GuestLineUp, 1),
              (std::vector<TImportedCell>{{0, "Keeper", false}, {1, "@", false}}));
    EXPECT_EQ(Import.Entry(TImportList::MissedPenalties, 1),
              (std::vector<TImportedCell>{
                  {1, "", false}, {2, "", false}, {3, "Fouled", false}, {4, "", false}}));
}

TEST(MatchImport, HeaderTextsAndClampedNumbers) {
    const TImportValues Values = {
        {"HostTeam", "Home"},      {"Officials.AssistantReferee2.Name", "Flag"},
        {"Location.City", "Town"}, {"Result.Host", "150"},
        {"Result.Guest", "x"},     {"Duration", "121"}};
    const TMatchImport Import(Values, {});
    const TImportedHeader H = Import.Header();
    EXPECT_EQ(H.HostTeam, "Home");
    EXPECT_EQ(H.GuestTeam, "");
    // AssistantReferee2 fills index 2 of the three referee texts; the others stay empty.
    EXPECT_EQ(H.Referees, (std::array<std::string, 3>{"", "", "Flag"}));
    EXPECT_EQ(H.City, "Town");
    // A result of 150 is clamped to 99 and an unreadable one gives 0. A duration of 121 is clamped
    // to 120, and with no Duration key the duration defaults to 90.
    EXPECT_EQ(Import.HostScore(), 99);
    EXPECT_EQ(Import.GuestScore(), 0);
    EXPECT_EQ(Import.Duration(), 120);
    EXPECT_EQ(TMatchImport({}, {}).Duration(), 90);
}

} // namespace
