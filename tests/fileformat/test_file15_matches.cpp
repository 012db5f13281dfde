/*
 * Checks that tournament documents written through the file layer produce an exact expected byte
 * sequence, read back into matching models, and that damaged input is rejected with
 * EKVTDamagedFile. The helpers in the anonymous namespace build model items, fill a fixture
 * document in which each conditional part of the record is present in one place and absent in
 * another, and spell the expected record as named byte parts (TFields). Join concatenates those
 * parts, With replaces one of them, and FirstDifference reports which part a written file first
 * departs from. The damage tests splice one altered part into a minimal file and expect reading to
 * throw. The last test goes through TTournament load and save, with a format installed by
 * SetTournamentFileFormat and cleared again at its end.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

#include "File15TestUtils.h"
#include "fileformat/FileErrors.h"
#include "fileformat/TournamentFile.h"
#include "model/EventKinds.h"
#include "model/ItemContextFake.h"
#include "model/Locations.h"
#include "model/Maintenance.h"
#include "model/Match.h"
#include "model/Stages.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UserStats.h"

namespace {

// Creates an item of type T bound to List, sets its id and short name, and hands ownership to the
// list. The raw pointer it returns lets callers wire references such as parents, goals and
// line-ups.
template <class T> T* AddTo(TItemList& List, std::int16_t Id, const std::string& Name) {
    auto Item = MakeKVT<T>(&List);
    Item->SetId(Id);
    Item->SetShortName(Name);
    // The raw pointer is read before release() gives the item up to the list's owner; after
    // release the unique owner no longer refers to it.
    T* Added = Item.get();
    List.Add(TKVTOwner<TKVTObject>(Item.release()));
    return Added;
}

// The list builds the stage for Kind, so the returned pointer has the subclass that FillFixture
// later reaches with static_cast (round robin, knockout round and so on).
TStage* AddStage(TStageList& List, std::uint8_t Kind, std::int16_t Id, const std::string& Name) {
    TKVTOwner<TStage> S = List.NewStage(Kind);
    S->SetId(Id);
    S->SetShortName(Name);
    TStage* Added = S.get();
    List.Add(TKVTOwner<TKVTObject>(S.release()));
    return Added;
}

// Builds a game structure from its text form, for use as an option default or as a stage's or
// match's own structure.
TGameStructure Structure(const std::string& Text) {
    TGameStructure G;
    G.SetText(Text);
    return G;
}

// Appends a match bound to Stage to D.Matches. The order of AddMatch calls is the order of the
// match records, so FillFixture's first call is the one described by FixtureRecord's "match
// header".
TMatch* AddMatch(TDocument& D, TStage* Stage) {
    TKVTOwner<TMatch> M = TMatch::CreateForStage(&D.Matches, Stage);
    TMatch* Added = M.get();
    D.Matches.Add(TKVTOwner<TKVTObject>(M.release()));
    return Added;
}

// Every conditional part of the record present somewhere, and absent somewhere else.
void FillFixture(TDocument& D, TCountry* Home) {
    D.Name = "League";
    D.Information = "Season";
    // Ids run from 0 in each list and items are added in the order of their records in
    // FixtureRecord; goals and line-ups below refer to these players.
    TPlayer* A = AddTo<TPlayer>(D.Players, 0, "A");
    TPlayer* B = AddTo<TPlayer>(D.Players, 1, "B");
    TPlayer* C = AddTo<TPlayer>(D.Players, 2, "C");
    TTeam* Host = AddTo<TTeam>(D.Teams, 0, "Host");
    TTeam* Guest = AddTo<TTeam>(D.Teams, 1, "Guest");
    // Only Host gets a maintenance object, so the two team records differ in their tracking byte;
    // the round-trip test checks that Host reads back with tracking and Guest without.
    auto HostTracking = std::make_unique<TTeamMaintenance>();
    HostTracking->TrackGoals = 1;
    HostTracking->Goals.Scorer = 1;
    HostTracking->UseForOpponent = 1;
    HostTracking->TeamStats = {0, 2};
    Host->SetMaintenance(std::move(HostTracking));
    // The city's parent is the country passed in by the test, which lives outside the document;
    // the round-trip test resolves it through Context.CountryList.
    TCity* City = AddTo<TCity>(D.Cities, 4096, "City");
    City->SetParent(Home);
    // The stadium hangs under the city, while the plain match below uses the city itself as venue,
    // so both kinds of location reference are written.
    TStadium* Stadium = AddTo<TStadium>(D.Stadiums, 0, "Stadium");
    Stadium->SetParent(City);
    TReferee* Ref = AddTo<TReferee>(D.Referees, 0, "Ref");

    // The casts rely on AddStage creating the subclass that matches the kind. Stage ids 0 to 5
    // follow the order of the stage records in FixtureRecord.
    auto* Group = static_cast<TRoundRobinStage*>(AddStage(D.Stages, skRoundRobin, 0, "Group"));
    auto* Final = static_cast<TKnockoutRoundStage*>(AddStage(D.Stages, skKnockoutRound, 1, "KO"));
    auto* Other = static_cast<TRoundRobinStage*>(AddStage(D.Stages, skRoundRobin, 2, "Other"));
    AddStage(D.Stages, skPlayOff, 3, "Cup");
    AddStage(D.Stages, skVirtual, 4, "All");
    AddStage(D.Stages, skMatchDay, 5, "Day");
    // Reindex runs once all six stages are in the list, and before the KO stage is linked to its
    // parent.
    D.Stages.Reindex();
    // KO becomes a child of Group; the round-trip test checks that Stage(1)->Parent() is stage 0.
    Final->SetParent(Group);
    Final->MatchesPerTie = 2;
    Final->Secondary = 1;
    // The KO stage gets its own game structure, while the other stages keep none, so both forms of
    // the stage record occur.
    Final->OwnGameStructure = std::make_unique<TGameStructure>(Structure("45:45+15+15"));
    auto StageTracking = std::make_unique<TStageMaintenance>();
    StageTracking->TrackLineUps = 1;
    StageTracking->LineUps.MinutesPlayed = 1;
    StageTracking->LineUps.PlayerStats = {0, 3};
    StageTracking->TrackAttendance = 1;
    Final->SetMaintenance(std::move(StageTracking));
    Group->Rounds = 2;
    Group->HighlightTop = 1;
    Group->HighlightNext = 2;
    Group->HighlightBottom = 3;
    // Borrows stage id 2, which is Other; Other is otherwise left at its defaults and supplies the
    // "round robin without table" record.
    Group->BorrowedStages = {2};
    // A one-row table with a handful of row fields set and the rest left at their defaults; the
    // negative points value checks signed writing.
    Group->Table = std::make_unique<TTable>(1);
    Group->Table->Rows[0].Team = Host;
    Group->Table->Rows[0].Played = 3;
    Group->Table->Rows[0].Points = -2;
    Group->Table->Rows[0].GoalsScored = 7;
    Group->Table->Comment = "by hand";
    // A single correction on Guest, so the correction list of Group is non-empty while Other's
    // stays empty.
    auto Correction = std::make_unique<TTableCorrection>();
    Correction->Team = Guest;
    Correction->Points = -3;
    Correction->Date = {2004, 9, 5};
    Correction->Comment = "fine";
    Group->Corrections.AddCorrection(std::move(Correction));
    (void)Other;

    D.Options.PointsForWin = 2;
    // StartingLineUpSize is set to LimitNotChecked rather than to a number.
    D.Options.StartingLineUpSize = LimitNotChecked;
    D.Options.PersonNameStyle = 2;
    D.Options.TeamNameStyle = 1;
    D.Options.StadiumNameStyle = 1;
    D.Options.ActiveRules = 9;
    // The reverse of the 0..8 order used as the valid rule list in DamagedTreesAndOptions; the
    // round-trip test reads the first rule back as 8.
    D.Options.TieBreakRules = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    D.Options.DefaultGameStructure = Structure("40:40");
    // One user statistic in each of the player and team lists; the round-trip test checks the
    // player one's full name.
    D.Options.PlayerStats().AddUserStat({1, 2, 1, "Shots", "Shots on goal", "Sh", "0"});
    D.Options.TeamStats().AddUserStat({0, 0, 0, "Corners", "Corner kicks", "Cor", ""});
    // Tournament-level tracking switches on shoot-out, gainers, cards, missed penalties and player
    // positions, leaving goals and line-ups off.
    auto TourTracking = std::make_unique<TTournamentMaintenance>();
    TourTracking->Match.TrackPenaltyShootout = 1;
    TourTracking->Match.PenaltyShootout.Shooter = 1;
    TourTracking->Match.TrackPenaltyGainers = 1;
    TourTracking->Match.TrackYellowCards = 1;
    TourTracking->Match.TrackRedCards = 1;
    TourTracking->Match.RedCards.WhatFor = 1;
    TourTracking->Match.TrackMissedPenalties = 1;
    TourTracking->TrackPlayerPositions = 1;
    D.Options.SetMaintenance(std::move(TourTracking));
    // One media source with all three strings set; the round-trip test checks its comment.
    D.MediaSources.Add({"http://a", "Paper", "p. 4"});

    // The first match, on the knockout stage, sets nearly every optional part: time, technical
    // result, neutral ground, own game structure, referees, venue, comment, goals, a missed
    // penalty, line-ups, a booking, team statistics and a shoot-out.
    TMatch* M = AddMatch(D, Final);
    M->Date = {2003, 5, 1};
    M->Time = {15, 30};
    M->HostTeam = Host;
    M->GuestTeam = Guest;
    M->Score = MakeScore(2, 1);
    M->PlayingTime = 120;
    M->State = msTechnical;
    M->NeutralGround = true;
    M->OwnGameStructure = std::make_unique<TGameStructure>(Structure("45:45+15+15+%"));
    M->HostTechScore = MakeScore(3, 0);
    M->GuestTechScore = MakeScore(0, 3);
    M->HostResult = rsWon;
    M->GuestResult = rsLost;
    M->Attendance = 12000;
    // Attendance is known but capacity is UnknownCount, so both the known and the unknown form of
    // a count are written.
    M->Capacity = UnknownCount;
    // The main referee is set, assistant 1 is left unset and assistant 2 is the special value. The
    // round-trip test checks Null and Special separately.
    M->MainReferee = Ref;
    M->AssistantReferee2 = TReferee::Special(); // nobody
    M->Venue = Stadium;
    M->Comment = "rain";
    // G1 has its side fixed, two persons and the own-goal kind, while G2 leaves the side to be
    // derived, has one person, an unknown kind and unknown added time. Together they cover both
    // branches of each goal field.
    TGoal G1;
    G1.Flags = efSideFixed;
    G1.Side = sdGuest;
    G1.PersonCount = 2;
    G1.Score = MakeScore(0, 1);
    G1.Minute = MakeMinute(45, 2);
    G1.Persons[0] = C;
    G1.Persons[1] = A;
    G1.Kind = gkOwnGoal;
    TGoal G2;
    G2.Score = MakeScore(1, 1);
    G2.Minute = MakeMinute(90, atUnknown);
    G2.Persons[0] = A;
    G2.Kind = gkUnknown;
    M->Goals = {G1, G2};
    TMissedPenalty P;
    P.Minute = MakeMinute(105, 0);
    P.Taker = B;
    // The gainer is the special player rather than a listed one.
    P.Gainer = TPlayer::Special();
    P.Kind = mpSavedByPost;
    M->MissedPenalties = {P};
    // Two statistic columns. Each line-up entry then carries one value per column, which gives
    // four values for the two entries below.
    M->HostLineUp.Columns = {0, 3};
    TPlayerStat Starter;
    Starter.Player = A;
    // The starter sets every part flag, while the substitute sets only the state flag, so each
    // optional part of an entry is written in one entry and skipped in the other.
    Starter.Flags = psfStateGiven | psfTimeOnPitchGiven | psfTimeInGoalGiven |
                    psfMinutesPlayedGiven | psfPlusMinusGiven;
    Starter.Entry = {lsStarter, UnknownMinute};
    Starter.TimeOnPitch.Intervals = {{MatchStartMinute, MakeMinute(60, 0)}};
    IntervalListSetUnknown(Starter.TimeInGoal);
    Starter.MinutesPlayed = 60;
    // The second plus/minus pair uses goal number 300; the round-trip test reads it back at index
    // 1.
    Starter.PlusMinus = {{1, 1}, {300, 0}};
    TPlayerStat Sub;
    Sub.Player = B;
    Sub.Flags = psfStateGiven;
    Sub.Entry = {lsSubstitute, MakeMinute(61, 0)};
    M->HostLineUp.Entries = {Starter, Sub};
    // Four values for two entries times two columns; the round-trip test reads Value(1, 1) back as
    // 7, the last of them.
    M->HostLineUp.Values = {4, 255, 0, 7};
    TPlayerStat Guest1;
    Guest1.Player = C;
    // A guest line-up with one entry that has no flags and no columns.
    M->GuestLineUp.Entries = {Guest1};
    TBooking Bk;
    Bk.Flags = efSideFixed;
    Bk.Side = sdHost;
    // A booking timed in an open period rather than at a numbered minute.
    Bk.Minute = MakeOpenPeriodMinute(2);
    Bk.Person = B;
    Bk.Reason = brDiving;
    Bk.Card = cdRedCard;
    M->Bookings = {Bk};
    M->TeamStats = {{0, 5, -1}};
    // The shoot-out has two kicks: K1 fixes its side, K2 leaves it to be derived, and the two have
    // different results.
    M->Shootout = true;
    M->PenShootout.Score = MakeScore(1, 0);
    TPenalty K1;
    K1.Flags = efSideFixed;
    K1.Side = sdHost;
    K1.Score = MakeScore(1, 0);
    K1.Kicker = A;
    K1.Result = prScored;
    TPenalty K2;
    K2.Score = MakeScore(1, 0);
    K2.Kicker = C;
    K2.Result = mpWide;
    M->PenShootout.Kicks = {K1, K2};

    // The second match, on Group, sets only date, teams and a city as venue. It is the record in
    // which every optional part is absent.
    TMatch* Plain = AddMatch(D, Group);
    Plain->Date = {2003, 4, 1};
    Plain->HostTeam = Guest;
    Plain->GuestTeam = Host;
    Plain->Venue = City;
}

// The record of a plain match, field by field, so that a test can swap one field.
using TFields = std::vector<std::pair<std::string, TBytes>>;
// Field-by-field record of the match built in RecordBytes. The names are the keys that With uses
// to swap a part, and the joined list is also the undamaged match that
// DamagedRecordsGiveOneClearError alters.
TFields PlainMatchFields() {
    return {
        {"date", {0xD3, 0x07, 5, 1}},
        {"time", {15, 30}},
        {"host", {0, 0}},
        {"guest", {1, 0}},
        {"score", {2, 1}},
        {"playing time", {90}},
        {"state", {0}},
        {"header flags", {0}},
        {"stage", {0, 0}},
        {"attendance", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"capacity", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"referees", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"venue", {0xFF, 0xFF, 0, 0}},
        {"comment", {0, 0, 0, 0}},
        {"goals", {1, 0, 1, 1, 0, 253, 45, 2, 0, 0, 0}},
        {"missed penalties", {0}},
        {"host line-up", {0, 0}},
        {"guest line-up", {0, 0}},
        {"bookings", {0}},
        {"team statistics", {0}},
        {"shoot-out", {0}},
    };
}

// Concatenates the parts in list order and drops the names; an empty list gives an empty byte
// vector.
TBytes Join(const TFields& Fields) {
    TBytes All;
    for (const auto& [Name, Bytes] : Fields)
        All.insert(All.end(), Bytes.begin(), Bytes.end());
    return All;
}

// Returns a copy of Fields in which the bytes of every part called Name are replaced. A name that
// matches nothing returns the list unchanged, and the replacement may be longer or shorter than
// the original, as the technical-result case shows.
TFields With(TFields Fields, const std::string& Name, const TBytes& Bytes) {
    for (auto& [N, B] : Fields)
        if (N == Name)
            B = Bytes;
    return Fields;
}

// Byte helpers of the expected records: short and long strings, 16- and 32-bit values.
TBytes Short(const std::string& S) {
    // A one-byte length followed by the characters, so Short("Sh") is {2, 'S', 'h'}. The cast
    // keeps only the low byte of the length.
    TBytes B(1 + S.size());
    B[0] = static_cast<std::uint8_t>(S.size());
    std::copy(S.begin(), S.end(), B.begin() + 1);
    return B;
}
// A four-byte little-endian length followed by the characters. For example, Long("") is {0, 0, 0,
// 0}, and Long("rain") is {4, 0, 0, 0, 'r', 'a', 'i', 'n'}.
TBytes Long(const std::string& S) {
    const auto N = static_cast<std::uint32_t>(S.size());
    TBytes B(4 + S.size());
    for (int I = 0; I < 4; ++I)
        B[static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(N >> (8 * I));
    std::copy(S.begin(), S.end(), B.begin() + 4);
    return B;
}
// A 16-bit little-endian value; negative values wrap through uint16_t. For example, W(-1) is
// {0xFF, 0xFF}, W(-2) is {0xFE, 0xFF}, and W(4096) is {0x00, 0x10}.
TBytes W(int V) {
    const auto U = static_cast<std::uint16_t>(V);
    return {static_cast<std::uint8_t>(U), static_cast<std::uint8_t>(U >> 8)};
}
// A 32-bit little-endian value. For example, Int(12000) is {0xE0, 0x2E, 0, 0}, and Int(-1) is four
// 0xFF bytes.
TBytes Int(std::int32_t V) {
    const auto U = static_cast<std::uint32_t>(V);
    return {static_cast<std::uint8_t>(U), static_cast<std::uint8_t>(U >> 8),
            static_cast<std::uint8_t>(U >> 16), static_cast<std::uint8_t>(U >> 24)};
}
// Item base: id, short name, empty text.
TBytes Base(int Id, const std::string& Name) {
    // For example, Base(0, "Host") is W(0), then Short("Host"), then Long(""), which makes 2 + 5 +
    // 4 = 11 bytes.
    return Concat({W(Id), Short(Name), Long("")});
}

// The whole record of FillFixture, written out by hand from the file layout.
TFields FixtureRecord() {
    // The bytes written for an item without a location, used by the team and referee records.
    const TBytes NoLocation = {0xFF, 0xFF, 0, 0};
    const TBytes NoDate = {0, 0, 0, 0};
    // A player record with no text fields, NoDate and W(-1) after the item base, the same for each
    // of the three fixture players.
    auto Player = [&](int Id, const std::string& Name) {
        return Concat({Base(Id, Name), Long(""), Long(""), NoDate, W(-1)});
    };
    // Parts appear in file order: header, item lists, match count and matches, then options,
    // stages, statistic lists, tie-break rules, tracking, name styles and media sources. The names
    // exist only for FirstDifference.
    return {
        {"header", Concat({W(tsHeader), Short("League"), Long("Season")})},
        {"players",
         Concat({W(tsPlayers), Int(3), Player(0, "A"), Player(1, "B"), Player(2, "C")})},
        {"team with tracking", Concat({W(tsTeams),
                                       Int(2),
                                       Base(0, "Host"),
                                       {1,                // tracking present
                                        1, 0, 0, 1, 0, 0, // goals: tracked, then minute .. kind
                                        0, 0, 0, 0, 0, // cards, cards, missed, gainers, shoot-out
                                        0,             // line-ups
                                        0, 0, 0, 0, 0, 0, // time, referees, attendance, capacity
                                        2, 0, 2,          // tracked team statistics
                                        1},               // use for the opponent
                                       Long(""),
                                       NoLocation})},
        {"team without tracking", Concat({Base(1, "Guest"), {0}, Long(""), NoLocation})},
        {"cities", Concat({W(tsCities), Int(1), Base(4096, "City"), W(7)})},
        {"stadiums",
         Concat(
             {W(tsStadiums), Int(1), Base(0, "Stadium"), Long(""), {0x00, 0x10, 2, 0}, Int(-1)})},
        {"referees",
         Concat({W(tsReferees), Int(1), Base(0, "Ref"), Long(""), Long(""), NoDate, NoLocation})},
        {"match count", Concat({W(tsMatches), Int(2)})},
        {"match header", {0xD3, 0x07, 5,   1, 15, 30, // date, time
                          0,    0,    1,   0,         // host, guest
                          2,    1,    120, 2,         // score, playing time, state
                          3,                          // neutral ground, own game structure
                          5,    45,   0,   0, 45, 0,  0, 15, 1, 0, 15,
                          1,    0,    251, 1, 0,  3,  0, 0,  3, 1, 3, // technical result
                          1,    0}},                                  // stage
        {"match participants",
         Concat({Int(12000), Int(-1), W(0), W(-1), W(-2), {0, 0, 1, 0}, Long("rain")})},
        {"goals",
         {2,                                            // count
          1, 2, 2, 0, 1,   253, 45,  2, 2, 0,  0, 0, 5, // side fixed, two persons, 45+2
          0, 1, 1, 1, 253, 90,  255, 0, 0, 255}},       // side derived, 90+?
        {"missed penalties", {1, 0, 105, 1, 0, 0xFE, 0xFF, 7}},
        {"host line-up", {2,  0,   3,    2,                  // columns, entries
                          0,  0,   0x1F, 1,                  // starter, every part given
                          0,  1,   0,    60,                 // on the pitch [<,60]
                          1,                                 // in goal unknown
                          60,                                // minutes played
                          2,  0,   1,    0,  1,  0x2C, 1, 0, // plus/minus
                          4,  255,                           // values
                          1,  0,   1,    2,  61,             // substitute at 61
                          0,  7}},
        {"guest line-up", {0, 1, 2, 0, 0}},
        {"bookings", {1, 1, 1, 253, 251, 2, 1, 0, 20, 1}},
        {"team statistics", {1, 0, 5, 0, 0xFF, 0xFF}},
        {"shoot-out", {1, 1, 0, 2, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 2, 0, 8}},
        {"plain match", Concat({{0xD3, 0x07, 4, 1, 255, 255, 1, 0, 0, 0, 0, 0, 80, 0, 0, 0, 0},
                                Int(-1),
                                Int(-1),
                                W(-1),
                                W(-1),
                                W(-1),
                                {0x00, 0x10, 2, 0},
                                Long(""),
                                {0, 0, 0, 0, 0, 0, 0, 0, 0}})},
        {"options", Concat({W(tsOptions), {2, 255, 3}})},
        {"stage count", Int(6)},
        {"round robin", Concat({{skRoundRobin},
                                Base(0, "Group"),
                                {0, 0},
                                W(-1),
                                {0},
                                {2, 1, 2, 3, 1},
                                W(2), // rounds, highlights, borrowed stages
                                {1},
                                W(1),
                                W(0),
                                W(3),
                                W(0),
                                W(0),
                                W(0),
                                W(-2),
                                W(7),
                                W(0),
                                Long("by hand"),
                                W(1),
                                {0xD4, 0x07, 9, 5},
                                W(1),
                                W(-3),
                                Long("fine")})},
        {"knockout round", Concat({{skKnockoutRound},
                                   Base(1, "KO"),
                                   {1,                      // tracking present
                                    0, 0, 0, 0, 0, 0,       // goals .. shoot-out
                                    1, 0, 0, 0, 1, 2, 0, 3, // line-ups, minutes played, statistics
                                    0, 0, 0, 0, 1, 0,       // attendance
                                    0,                      // team statistics
                                    1},                     // secondary
                                   W(0),
                                   {1, 4, 45, 0, 0, 45, 0, 0, 15, 1, 0, 15, 1, 0},
                                   {2}})},
        {"round robin without table",
         Concat(
             {{skRoundRobin}, Base(2, "Other"), {0, 0}, W(-1), {0}, {1, 0, 0, 0, 0}, {0}, W(0)})},
        {"other kinds", Concat({{skPlayOff},
                                Base(3, "Cup"),
                                {0, 0},
                                W(-1),
                                {0},
                                {skVirtual},
                                Base(4, "All"),
                                {0, 0},
                                W(-1),
                                {0},
                                {skMatchDay},
                                Base(5, "Day"),
                                {0, 0},
                                W(-1),
                                {0}})},
        {"player statistics", Concat({Int(1),
                                      {1, 2, 1},
                                      Short("Shots"),
                                      Short("Shots on goal"),
                                      Short("Sh"),
                                      Short("0")})},
        {"team statistics list", Concat({Int(1),
                                         {0, 0, 0},
                                         Short("Corners"),
                                         Short("Corner kicks"),
                                         Short("Cor"),
                                         Short("")})},
        {"tie-break rules", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"tournament tracking",
         {0,                // goals
          1, 0, 0, 0,       // yellow cards
          1, 0, 0, 1,       // red cards, what for
          1, 0, 0, 0,       // missed penalties
          1,                // penalty gainers
          1, 0, 1, 0,       // shoot-out, shooter
          0,                // line-ups
          0, 0, 0, 0, 0, 0, // match information
          0,                // team statistics
          1}},              // player positions
        {"name styles and game structure", {2, 1, 1, 2, 40, 0, 0, 40, 0, 0}},
        {"media sources",
         Concat({W(tsMediaSources), Int(1), Long("http://a"), Long("Paper"), Long("p. 4")})},
    };
}

// The name of the first part whose bytes differ, to point at the field of a failure.
std::string FirstDifference(const TFields& Expected, const TBytes& Plain) {
    // Walks the expected parts byte by byte alongside Plain and returns the part name with the
    // offset of the first mismatch, or of the point where Plain runs out. For example, with parts
    // a = {1, 2} and b = {3}, and Plain {1, 2, 4}, it gives "b at offset 2". It returns "none"
    // when the lengths match too, and "bytes after the record" when Plain is longer.
    std::size_t At = 0;
    for (const auto& [Name, Bytes] : Expected) {
        for (std::uint8_t B : Bytes) {
            if (At >= Plain.size() || Plain[At] != B)
                return Name + " at offset " + std::to_string(At);
            ++At;
        }
    }
    return At == Plain.size() ? "none" : "bytes after the record";
}

// A file of one stage (id 0) and the given match records.
TBytes FileWithMatches(const std::vector<TBytes>& Records) {
    // The options part is written from a default document holding one virtual stage, followed by
    // the matches tag and a count equal to the number of records. The records themselves are
    // appended unchanged, so a damaged one reaches the reader exactly as given.
    TDocument D;
    AddStage(D.Stages, skVirtual, 0, "S");
    TBytes Plain = PlainRecord([&](TKVTFileStream_15& S) {
        S.WriteSmallInt(tsOptions);
        S.WriteOptions(D.Options, D.Stages);
        S.WriteSmallInt(tsMatches);
        S.WriteLongWord(static_cast<std::uint32_t>(Records.size()));
    });
    for (const TBytes& R : Records)
        Plain.insert(Plain.end(), R.begin(), R.end());
    return WholeFileOf(Plain);
}

} // namespace

TEST(File15Matches, FixtureRoundTripsByteIdentically) {
    // The country list lives outside the document. BuildIdHash runs after the country is added,
    // and the context below points at this list so the fixture city's parent can be found.
    TCountryList Countries(nullptr);
    TCountry* Home = AddTo<TCountry>(Countries, 7, "Land");
    Countries.BuildIdHash();
    TFakeItemContext Context;
    Context.CountryList = &Countries;
    TInstalledContext Installed(Context);

    TDocument D;
    FillFixture(D, Home);
    // The context points at D's city and stadium lists; L.Resolve below uses this same context.
    Context.CityList = &D.Cities;
    Context.StadiumList = &D.Stadiums;
    TScratchFolder Folder;
    // The first write must equal the hand-written record. On failure, the message names the first
    // part that differs.
    WriteTournamentFile(Folder / "a.kvt", D.Parts());
    const TBytes First = FileBytes(Folder / "a.kvt");
    const TFields Expected = FixtureRecord();
    EXPECT_EQ(First, FileOf(Join(Expected)))
        << "first difference: " << FirstDifference(Expected, PlainFileRecord(First));

    // Reads into a fresh document, resolves references, and writes again; the second file must
    // match the first byte for byte.
    TDocument L;
    ReadTournamentFile(Folder / "a.kvt", L.Parts(), nullptr);
    L.Resolve(Context);
    WriteTournamentFile(Folder / "b.kvt", L.Parts());
    EXPECT_EQ(FileBytes(Folder / "b.kvt"), First);

    // A few fields through the model, so that a reader and writer that agree on a wrong
    // layout still fail.
    ASSERT_EQ(L.Matches.Count(), 2);
    // Match 0 is the fully filled knockout-stage match, since it was added first.
    const TMatch& M = *L.Matches.Match(0);
    EXPECT_EQ(M.GetStage(), L.Stages.Item(1));
    EXPECT_EQ(M.Goals[0].Persons[1], L.Players.Item(0));
    EXPECT_EQ(M.Goals[0].Minute, MakeMinute(45, 2));
    EXPECT_EQ(M.HostLineUp.Entries[0].PlusMinus[1].GoalNumber, 300);
    EXPECT_EQ(M.HostLineUp.Value(1, 1), 7);
    EXPECT_EQ(M.Venue, L.Stadiums.Item(0));
    EXPECT_EQ(M.MainReferee, L.Referees.Item(0));
    // Assistant 1 was never set and must come back as Null, distinct from assistant 2's Special.
    EXPECT_EQ(M.AssistantReferee1, TReferee::Null());
    EXPECT_EQ(M.AssistantReferee2, TReferee::Special());
    EXPECT_EQ(L.Stages.Stage(1)->Parent(), L.Stages.Item(0));
    EXPECT_EQ(L.Options.TieBreakRules[0], 8);
    EXPECT_EQ(L.Options.PlayerStats().Items(0).FullName, "Shots on goal");
    EXPECT_EQ(L.MediaSources.Items(0).Comment, "p. 4");
    // The cast checks that the team's maintenance object reads back with the team tracking type.
    const auto* Tracking = dynamic_cast<const TTeamMaintenance*>(L.Teams.Item(0)->Maintenance());
    ASSERT_NE(Tracking, nullptr);
    EXPECT_EQ(Tracking->TeamStats, (TStatIndexArray{0, 2}));
    EXPECT_FALSE(L.Teams.Item(1)->HasMaintenance());
}

// Writes only the match record through PlainRecord, compares it with PlainMatchFields, then
// switches the match to a technical result and compares again.
TEST(File15Matches, RecordBytes) {
    TDocument D;
    TStage* S = AddStage(D.Stages, skVirtual, 0, "S");
    AddTo<TTeam>(D.Teams, 0, "H");
    AddTo<TTeam>(D.Teams, 1, "G");
    TPlayer* A = AddTo<TPlayer>(D.Players, 0, "A");
    TMatch* M = AddMatch(D, S);
    M->Date = {2003, 5, 1};
    M->Time = {15, 30};
    M->HostTeam = D.Teams.Team(0);
    M->GuestTeam = D.Teams.Team(1);
    M->Score = MakeScore(2, 1);
    M->PlayingTime = 90;
    TGoal G;
    G.Score = MakeScore(1, 0);
    G.Minute = MakeMinute(45, 2);
    G.Persons[0] = A;
    M->Goals = {G};
    // The lambda reads *M when it is called, so the second call sees the technical-result changes
    // made below.
    auto Write = [&] { return PlainRecord([&](TKVTFileStream_15& W) { W.WriteMatch(*M); }); };
    EXPECT_EQ(Write(), Join(PlainMatchFields()));

    // A technical result puts its six bytes before the stage; the state byte says so.
    M->State = msTechnical;
    M->HostTechScore = MakeScore(3, 0);
    M->GuestTechScore = MakeScore(0, 3);
    M->HostResult = rsWon;
    M->GuestResult = rsLost;
    // Only the state and header-flag parts change; With keeps every other part of the plain
    // record.
    TFields Technical = With(PlainMatchFields(), "state", {2});
    Technical = With(Technical, "header flags", {0, 3, 0, 0, 3, 1, 3});
    EXPECT_EQ(Write(), Join(Technical));
}

// Each case replaces one named part of the plain match record and expects EKVTDamagedFile carrying
// the file name as Param1. A load that succeeds is reported as a failure, and any other exception
// type escapes the try and fails the test.
TEST(File15Matches, DamagedRecordsGiveOneClearError) {
    struct Case {
        const char* Field;
        TBytes Bytes;
    };
    // A field may appear in several cases, each altering a different part of the same region.
    const std::vector<Case> Cases = {
        {"score", {100, 0}},
        {"playing time", {241}},
        {"state", {5}},
        {"header flags", {4}},
        {"header flags",
         {2, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"stage", {9, 0}},
        {"venue", {0, 0, 4, 0}},
        {"comment", {0xFF, 0xFF, 0, 0}},
        {"goals", {1, 2, 1, 0, 0, 90, 0, 0, 0}},    // flags with a bit beyond the side
        {"goals", {1, 1, 3, 1, 1, 0, 90, 0, 0, 0}}, // side 3
        {"goals", {1, 0, 0, 1, 0, 90, 0}},          // no persons
        {"goals", {1, 0, 5, 1, 0, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"goals", {1, 0, 1, 1, 0, 90, 0, 0, 6}},         // goal kind
        {"goals", {2, 0, 1, 1, 0, 90, 0, 0, 0}},         // second goal cut off
        {"missed penalties", {1, 0, 90, 0, 0, 0, 0, 9}}, // kind
        {"host line-up", {1, 15, 0}},                    // statistic column
        {"host line-up", {16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"host line-up", {0, 1, 0, 0, 32}},              // entry flags
        {"host line-up", {0, 1, 0, 0, 1, 5}},            // line-up state
        {"host line-up", {0, 1, 0, 0, 8, 250}},          // minutes played
        {"host line-up", {0, 1, 0, 0, 2, 0, 1, 90, 45}}, // interval backwards
        {"host line-up", {0, 1, 0, 0, 16, 0xFF, 0xFF}},  // plus/minus count
        {"host line-up", {0, 200, 0, 0, 0}},             // entries beyond the file
        {"bookings", {1, 0, 30, 0, 0, 5, 0}},            // reason
        {"bookings", {1, 0, 30, 0, 0, 0, 2}},            // card
        {"team statistics", {1, 15, 0, 0, 0, 0}},
        {"shoot-out", {2}},
        {"shoot-out", {1, 0, 0, 1, 0, 1, 0, 0, 0, 2}}, // kick result
    };
    TScratchFolder Folder;
    const std::string FileName = Folder / "m.kvt";
    {
        // Baseline: the unaltered record must load as one match, so a failure in the loop below
        // comes from the altered part.
        PutFile(FileName, FileWithMatches({Join(PlainMatchFields())}));
        TDocument L;
        ASSERT_NO_THROW(ReadTournamentFile(FileName, L.Parts(), nullptr));
        ASSERT_EQ(L.Matches.Count(), 1);
    }
    for (const Case& C : Cases) {
        // The trace prints the field and its bytes, so a failing case can be told apart from
        // others on the same field.
        SCOPED_TRACE(::testing::Message() << C.Field << " " << ::testing::PrintToString(C.Bytes));
        PutFile(FileName, FileWithMatches({Join(With(PlainMatchFields(), C.Field, C.Bytes))}));
        TDocument L;
        try {
            ReadTournamentFile(FileName, L.Parts(), nullptr);
            ADD_FAILURE() << "loaded";
        } catch (const EKVTDamagedFile& E) {
            EXPECT_EQ(E.LText().Param1, FileName);
        }
    }
}

// Checks stage trees, location trees, statistic counts and tie-break rules. Malformed structure
// must throw, while broken tie-break rules are replaced by defaults and the file still loads.
TEST(File15Matches, DamagedTreesAndOptions) {
    // Writes a minimal stage record with the given kind, id and parent reference; the
    // knockout-round kind gets one more byte at its end.
    auto Stage = [](std::uint8_t Kind, std::int16_t Id, std::int16_t Parent) {
        return PlainRecord([&](TKVTFileStream_15& S) {
            S.WriteByte(Kind);
            S.WriteSmallInt(Id);
            S.WriteShortString("S");
            S.WriteString("");
            S.WriteByte(0);
            S.WriteByte(0);
            S.WriteItemRef(Parent);
            S.WriteByte(0);
            if (Kind == skKnockoutRound)
                S.WriteByte(1);
        });
    };
    // Builds a file holding only an options part: the fixed bytes, the given stage records, empty
    // statistic lists from a default document, the active-rule count, the rule order, default
    // tournament tracking, three zero bytes and a default game structure.
    auto Options = [](const TBytes& Stages, std::uint8_t Active, const TBytes& Rules) {
        TDocument D;
        TBytes Tail = PlainRecord([&](TKVTFileStream_15& S) {
            S.WriteStatList(D.Options.PlayerStats());
            S.WriteStatList(D.Options.TeamStats());
        });
        TBytes After = PlainRecord([&](TKVTFileStream_15& S) {
            TTournamentMaintenance T;
            S.WriteTournamentTracking(T);
            S.WriteBuffer("\0\0\0", 3);
            S.WriteGameStructure(TGameStructure());
        });
        return WholeFileOf(
            Concat({{tsOptions, 0, 3, 11, 3}, Stages, Tail, {Active}, Rules, After}));
    };
    // A rule order with each code 0 to 8 once; the broken-rule cases alter one thing against it.
    const TBytes Rules = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* Name;
        TBytes File;
    };
    // Each case is a whole file that reading must reject with EKVTDamagedFile.
    const std::vector<Case> Cases = {
        {"stage kind 5", Options(Concat({{1, 0, 0, 0}, Stage(5, 0, -1)}), 4, Rules)},
        {"parent after its child",
         Options(Concat({{2, 0, 0, 0}, Stage(3, 0, 1), Stage(3, 1, -1)}), 4, Rules)},
        {"own parent", Options(Concat({{1, 0, 0, 0}, Stage(3, 0, 0)}), 4, Rules)},
        {"repeated stage id",
         Options(Concat({{2, 0, 0, 0}, Stage(3, 0, -1), Stage(2, 0, -1)}), 4, Rules)},
        {"16 statistics",
         WholeFileOf(Concat({{tsOptions, 0, 3, 11, 3, 0, 0, 0, 0, 16, 0, 0, 0}}))},
        {"stadium in a stadium", WholeFileOf(PlainRecord([](TKVTFileStream_15& S) {
             // Two stadiums, each giving the other as its location, written with the stadiums tag
             // before an empty city list.
             S.WriteSmallInt(tsStadiums);
             S.WriteLongWord(2);
             for (std::int16_t Id : {0, 1}) {
                 S.WriteSmallInt(Id);
                 S.WriteShortString("S");
                 S.WriteString("");
                 S.WriteString("");
                 S.WriteLocationRef({static_cast<std::int16_t>(1 - Id), lrStadiums});
                 S.WriteInteger(0);
             }
             S.WriteSmallInt(tsCities);
             S.WriteLongWord(0);
         }))},
        {"city in a city", WholeFileOf(PlainRecord([](TKVTFileStream_15& S) {
             // Both cities give id 4096 as their parent, so the first city is its own parent.
             S.WriteSmallInt(tsCities);
             S.WriteLongWord(2);
             for (std::int16_t Id : {4096, 4097}) {
                 S.WriteSmallInt(Id);
                 S.WriteShortString("C");
                 S.WriteString("");
                 S.WriteItemRef(4096);
             }
             S.WriteSmallInt(tsStadiums);
             S.WriteLongWord(0);
         }))},
    };
    TScratchFolder Folder;
    const std::string FileName = Folder / "t.kvt";
    // Baseline: a parent listed before its child loads with both stages. It is the valid
    // counterpart of "parent after its child".
    PutFile(FileName, Options(Concat({{2, 0, 0, 0}, Stage(3, 0, -1), Stage(2, 1, 0)}), 4, Rules));
    {
        TDocument L;
        ASSERT_NO_THROW(ReadTournamentFile(FileName, L.Parts(), nullptr));
        EXPECT_EQ(L.Stages.Count(), 2);
    }
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        PutFile(FileName, C.File);
        TDocument L;
        EXPECT_THROW(ReadTournamentFile(FileName, L.Parts(), nullptr), EKVTDamagedFile);
    }

    // Broken tie-break rules give way to the defaults; the rest of the file still loads.
    const Case BrokenRules[] = {
        {"ten active rules", Options({0, 0, 0, 0}, 10, Rules)},
        {"rule order repeats a rule", Options({0, 0, 0, 0}, 4, {0, 1, 2, 3, 4, 5, 6, 7, 7})},
        {"rule code 9", Options({0, 0, 0, 0}, 4, {0, 1, 2, 3, 4, 5, 6, 7, 9})},
    };
    // Each broken rule set still loads, but it sets TieBreakRulesReplaced and falls back to the
    // default rules and active count.
    for (const Case& C : BrokenRules) {
        SCOPED_TRACE(C.Name);
        PutFile(FileName, C.File);
        TDocument L;
        ASSERT_NO_THROW(ReadTournamentFile(FileName, L.Parts(), nullptr));
        EXPECT_TRUE(L.Options.TieBreakRulesReplaced);
        EXPECT_EQ(L.Options.TieBreakRules, DefaultTieBreakRules());
        EXPECT_EQ(L.Options.ActiveRules, DefaultActiveRules);
    }
}

// Goes through TTournament rather than the stream. It saves a small tournament, reloads and
// resaves it, and checks that a failed load leaves the open document unchanged.
TEST(File15Document, TournamentLoadsAndSavesThroughTheFileLayer) {
    TKVTTournamentFileFormat Format;
    // The format is installed for the whole test and cleared at its end.
    SetTournamentFileFormat(&Format);
    TScratchFolder Folder;
    {
        TTournament T;
        // NewTournament provides the stage 0 that the match below is created for.
        T.NewTournament();
        T.SetName("Cup");
        TTeam* Host = static_cast<TTeam*>(T.Teams().AddNew("Lions"));
        TTeam* Guest = static_cast<TTeam*>(T.Teams().AddNew("Tigers"));
        TPlayer* Scorer = static_cast<TPlayer*>(T.Players().AddNew("Jones"));
        TKVTOwner<TMatch> M = TMatch::CreateForStage(&T.Matches(), T.Stages().Stage(0));
        M->HostTeam = Host;
        M->GuestTeam = Guest;
        M->Score = MakeScore(1, 0);
        TGoal G;
        G.Persons[0] = Scorer;
        G.Score = MakeScore(1, 0);
        G.Minute = MakeMinute(10, 0);
        M->Goals = {G};
        T.Matches().Add(TKVTOwner<TKVTObject>(M.release()));
        T.SetFileName(Folder / "a.kvt");
        // SaveNewest writes the file in the newest data-file version.
        T.SaveNewest();
    }
    TTournament L;
    L.Load(Folder / "a.kvt");
    EXPECT_EQ(L.Name(), "Cup");
    ASSERT_EQ(L.Matches().Count(), 1);
    EXPECT_EQ(L.Matches().Match(0)->Goals[0].Scorer()->ShortName(), "Jones");
    L.SetFileName(Folder / "b.kvt");
    L.SaveNewest();
    // Loading a.kvt and saving it as b.kvt must give identical bytes.
    EXPECT_EQ(FileBytes(Folder / "b.kvt"), FileBytes(Folder / "a.kvt"));

    // A damaged file leaves the open document as it was.
    TBytes Cut = FileBytes(Folder / "a.kvt");
    // Dropping the last byte cuts the file short, which must make Load throw.
    Cut.pop_back();
    PutFile(Folder / "cut.kvt", Cut);
    EXPECT_THROW(L.Load(Folder / "cut.kvt"), EKVTDamagedFile);
    // After the failed load, L keeps its file name and its single match.
    EXPECT_EQ(L.FileName(), Folder / "b.kvt");
    EXPECT_EQ(L.Matches().Count(), 1);
    // Save writes to L's current file name, b.kvt.
    L.Save();
    EXPECT_EQ(FileBytes(Folder / "b.kvt")[8], '5'); // "KVT v1.5p" after its length byte
    EXPECT_EQ(L.DataFileVersion(), NewestDataFileVersion);
    // Clears the format installed at the start of the test.
    SetTournamentFileFormat(nullptr);
}
