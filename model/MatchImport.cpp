/*
 * Reads an imported match from two string-keyed maps into header texts, clamped numbers, a checked
 * date and the grid cells of each counted list. KeysOf gives each list the key of its count and
 * its field keys, each with the column it fills. Entries reads that count, and Entry builds keys
 * from the count key, the index in brackets and the field. FirstRow puts the red cards after the
 * yellow cards, so the two card lists fill consecutive rows. A missing key gives the empty text or
 * a count of 0.
 */
#include "model/MatchImport.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/Scores.h"
#include "model/Settings.h"
#include "model/StrUtils.h"

namespace {

struct TListKeys {
    const char* CountKey;
    // The field keys of an entry and the grid columns they fill.
    std::vector<std::pair<std::string, int>> Fields;
};

const TListKeys& KeysOf(TImportList List) {
    // The yellow and red card lists share these field keys and differ only in the count key and
    // the card cell Entry adds.
    static const std::vector<std::pair<std::string, int>> BookingFields = {
        {"Side", 0}, {"Minute", 1}, {"Player", 2}, {"WhatFor", 3}};
    static const TListKeys Goals = {"Goals.Goal",
                                    {{"Side", 0},
                                     {"Score.Host", 1},
                                     {"Score.Guest", 2},
                                     {"Minute", 3},
                                     {"Scorer", 4},
                                     {"Assistant[1]", 5},
                                     {"Assistant[2]", 6},
                                     {"Assistant[3]", 7},
                                     {"KindOfGoal", 8}}};
    static const TListKeys MissedPenalties = {
        "MissedPenalties.MissedPenalty",
        {{"Side", 0}, {"Minute", 1}, {"Player", 2}, {"Gainer", 3}, {"WhyMissed", 4}}};
    static const TListKeys YellowCards = {"Bookings.YellowCard", BookingFields};
    static const TListKeys RedCards = {"Bookings.RedCard", BookingFields};
    static const TListKeys HostLineUp = {"HostLineUp.Player", {{"Name", 0}, {"AppearedAs", 1}}};
    static const TListKeys GuestLineUp = {"GuestLineUp.Player", {{"Name", 0}, {"AppearedAs", 1}}};
    switch (List) {
    case TImportList::Goals:
        return Goals;
    case TImportList::MissedPenalties:
        return MissedPenalties;
    case TImportList::YellowCards:
        return YellowCards;
    case TImportList::RedCards:
        return RedCards;
    case TImportList::HostLineUp:
        return HostLineUp;
    case TImportList::GuestLineUp:
        return GuestLineUp;
    }
    // Reached only for a value outside the enumeration.
    throw EKVTInternalError();
}

// The column after the four booking fields, 0 to 3, where the card kind goes.
constexpr int BookingCardCol = 4;

} // namespace

// The maps are held by value, so the caller's maps may change or go away afterwards.
TMatchImport::TMatchImport(const TImportValues& Values, const TImportCounts& Counts)
    : FValues(Values), FCounts(Counts) {}

std::string TMatchImport::Value(const std::string& Key) const {
    const auto It = FValues.find(Key);
    return It == FValues.end() ? std::string() : It->second;
}

int TMatchImport::Count(const std::string& Key) const {
    const auto It = FCounts.find(Key);
    // A negative count becomes 0, so a walk over the entries takes none.
    return It == FCounts.end() ? 0 : std::max(0, It->second);
}

int TMatchImport::Number(const std::string& Key, int Default) const {
    return StrToNonNegIntDef(Value(Key), Default);
}

TPackedDate TMatchImport::Date(const TPackedDate& Shown) const {
    // When Shown is unknown the fallback year is today's.
    const int DefaultYear = IsUnknownDate(Shown) ? TodayPacked().Year : Shown.Year;
    const int Year = Number("Date.Year", DefaultYear);
    const int Month = Number("Date.Month", 1);
    const int Day = Number("Date.Day", 1);
    // The range checks run first, so only small values reach the chrono types; ok() then rejects
    // month or day 0 and days past the month's end, such as 30 February.
    const bool Exists =
        Year >= 1 && Year <= 9999 && Month <= 12 && Day <= 31 &&
        std::chrono::year_month_day(std::chrono::year(Year),
                                    std::chrono::month(static_cast<unsigned>(Month)),
                                    std::chrono::day(static_cast<unsigned>(Day)))
            .ok();
    // The fallback uses DefaultYear even when the year was read: 2021, 2, 30 with Shown in 2019
    // gives 1 January 2019.
    if (!Exists)
        return TPackedDate{static_cast<std::uint16_t>(DefaultYear), 1, 1};
    return TPackedDate{static_cast<std::uint16_t>(Year), static_cast<std::uint8_t>(Month),
                       static_cast<std::uint8_t>(Day)};
}

TImportedHeader TMatchImport::Header() const {
    TImportedHeader H;
    H.HostTeam = Value("HostTeam");
    H.GuestTeam = Value("GuestTeam");
    H.Attendance = Value("Attendance");
    H.Capacity = Value("Capacity");
    H.Referees = {Value("Officials.MainReferee.Name"), Value("Officials.AssistantReferee1.Name"),
                  Value("Officials.AssistantReferee2.Name")};
    H.Stadium = Value("Location.Stadium");
    H.City = Value("Location.City");
    return H;
}

int TMatchImport::HostScore() const {
    // Number gives no negative value, so the score lies in 0 to 99: "150" gives 99.
    return std::min(Number("Result.Host", 0), 99);
}

int TMatchImport::GuestScore() const {
    return std::min(Number("Result.Guest", 0), 99);
}

int TMatchImport::Duration() const {
    return std::min(Number("Duration", 90), 120);
}

int TMatchImport::Entries(TImportList List) const {
    return Count(KeysOf(List).CountKey);
}

int TMatchImport::FirstRow(TImportList List) const {
    // For example, three yellow cards put the first red card on row 4.
    if (List == TImportList::RedCards)
        return 1 + Entries(TImportList::YellowCards);
    return 1;
}

std::vector<TImportedCell> TMatchImport::Entry(TImportList List, int I) const {
    const TListKeys& Keys = KeysOf(List);
    // For example, goal 2 reads "Goals.Goal[2].Scorer".
    const std::string Prefix = std::string(Keys.CountKey) + '[' + std::to_string(I) + "].";
    std::vector<TImportedCell> Cells;
    for (const auto& [Field, Col] : Keys.Fields) {
        std::string Text = Value(Prefix + Field);
        // Any other field gives a cell even when its key is missing, with the empty text.
        if (Field != "Side") {
            Cells.push_back({Col, std::move(Text), false});
            continue;
        }
        // A missing or empty side gives no cell, so that column keeps its text.
        if (Text.empty())
            continue;
        std::uint8_t Side = sdNone;
        try {
            // A text that is not a side becomes sdNone, so the cell always holds one of the
            // program's side texts.
            Side = EventTerms().ParseSide(Text);
        } catch (const EKVTError&) {
            Side = sdNone;
        }
        Cells.push_back({Col, EventTerms().GetSideText(Side), true});
    }
    if (List == TImportList::YellowCards)
        Cells.push_back({BookingCardCol, std::string(), false});
    else if (List == TImportList::RedCards)
        Cells.push_back({BookingCardCol, EventTerms().GetCardShortText(cdRedCard), false});
    return Cells;
}
