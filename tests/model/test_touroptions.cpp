/*
 * Tests the tournament options object: its defaults and reset, its tie to the tournament's stage
 * list, tie-break checks and captions, line-up limits, and how statistic columns get their
 * decimals, captions and headers, plus the first and last match date helpers. Most tests build a
 * TTourOptions with a null owner. The caption tests install a TTextManager as the active
 * translator for one scope, so a key with a text comes back translated and a key without one comes
 * back as the key itself. The date test pins today's date and clears it at the end.
 */
#include <gtest/gtest.h>

#include "model/Errors.h"
#include "model/TextManager.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"

namespace {
// Installs the manager as the active translator for its lifetime and clears it in the destructor,
// so an assertion that leaves the test early cannot leave a translator behind for later tests.
class TActiveTranslator {
public:
    explicit TActiveTranslator(TTextManager& Manager) { SetActiveTranslator(&Manager); }
    ~TActiveTranslator() { SetActiveTranslator(nullptr); }
};

// The full name is the name plus " in full", so caption tests can tell the long caption from the
// short one; Precision and Average default to zero.
TUserStat MakeUserStat(const std::string& Name, const std::string& Short,
                       std::uint8_t Precision = 0, std::uint8_t Average = 0) {
    TUserStat S;
    S.Name = Name;
    S.FullName = Name + " in full";
    S.ShortName = Short;
    S.Precision = Precision;
    S.AverageByDefault = Average;
    return S;
}

// Flattens the five fields into an array so two stat infos can be compared with one EXPECT_EQ and
// both printed on failure.
std::array<int, 5> Fields(const TStatInfo& I) {
    return {I.Stat, I.Kind, I.Mode, I.Decimals, I.Flags};
}
} // namespace

// Every field Check covers is moved off its default and user stats are added, then SetDefaults
// runs and the same Check runs again, so any field the reset misses fails the second pass.
TEST(TourOptions, NewAndResetOptionsHoldTheDefaults) {
    TTourOptions O(nullptr);
    auto Check = [](const TTourOptions& O) {
        EXPECT_EQ(O.PointsForWin, 3);
        EXPECT_EQ(O.StartingLineUpSize, 11);
        EXPECT_EQ(O.MaxSubstitutes, 3);
        EXPECT_EQ(O.PersonNameStyle, 0);
        EXPECT_EQ(O.TeamNameStyle, 0);
        EXPECT_EQ(O.StadiumNameStyle, 0);
        EXPECT_EQ(O.TieBreakRules, (TTieBreakRules{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(O.ActiveRules, 4);
        EXPECT_EQ(O.DefaultGameStructure.GetText(), "45:45");
        EXPECT_EQ(O.PlayerStats().Count(), 0);
        EXPECT_EQ(O.TeamStats().Count(), 0);
        EXPECT_TRUE(O.Flags & kvtfCanHaveMaintenance);
        EXPECT_EQ(O.TourMaintenance().Match.TrackMainReferee, 1);
        EXPECT_EQ(O.TourMaintenance().Match.TrackTime, 0);
        EXPECT_EQ(O.TourMaintenance().TrackPlayerPositions, 0);
    };
    Check(O);
    O.PointsForWin = 2;
    O.StartingLineUpSize = 7;
    O.MaxSubstitutes = 255;
    O.PersonNameStyle = 2;
    O.TeamNameStyle = 1;
    O.StadiumNameStyle = 2;
    O.TieBreakRules = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    O.ActiveRules = 9;
    O.DefaultGameStructure.SetText("40:40");
    O.PlayerStats().AddUserStat(MakeUserStat("Shots", "Sh"));
    O.TeamStats().AddUserStat(MakeUserStat("Corners", "Co"));
    O.TourMaintenance().Match.TrackMainReferee = 0;
    O.TourMaintenance().TrackPlayerPositions = 1;
    // Besides the scalar fields, the reset must empty both stat lists, since Check expects both
    // counts back at zero.
    O.SetDefaults();
    Check(O);
}

// An options object with no owner has no stages and counts as single-stage; one owned by a
// tournament points at that tournament's own stage list, so changes made through either side are
// seen by both.
TEST(TourOptions, TheStagesAreTheTournaments) {
    EXPECT_TRUE(TTourOptions(nullptr).HasSingleStage());
    TTournament T;
    TTourOptions& O = T.Options();
    EXPECT_EQ(O.Stages(), &T.Stages());
    T.NewTournament();
    EXPECT_TRUE(O.HasSingleStage());
    T.Stages().CreateStage(skMatchDay);
    // Adding a skMatchDay stage to the tournament's list makes HasSingleStage false.
    EXPECT_FALSE(O.HasSingleStage());
    // SetDefaults on the options empties the shared stage list, leaving zero stages.
    O.SetDefaults();
    EXPECT_EQ(T.Stages().Count(), 0);
}

// A case is kept when the order holds each code 0 to 8 exactly once and ActiveRules is 0 to 9.
// ActiveRules 10, a repeated code, code 9 or code 255 each make EnsureValidTieBreakRules return
// true and replace both fields with DefaultTieBreakRules and 4.
TEST(TourOptions, InvalidTieBreakSettingsGiveWayToTheDefaults) {
    struct Case {
        TTieBreakRules Rules;
        int Active;
        bool Replaced;
    } Cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 4, false},  {{4, 5, 6, 7, 8, 0, 1, 2, 3}, 9, false},
        {{8, 7, 6, 5, 4, 3, 2, 1, 0}, 0, false},  {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 10, true},
        {{0, 0, 2, 3, 4, 5, 6, 7, 8}, 4, true},   {{0, 1, 2, 3, 4, 5, 6, 7, 9}, 4, true},
        {{255, 1, 2, 3, 4, 5, 6, 7, 8}, 2, true},
    };
    for (const Case& C : Cases) {
        TTourOptions O(nullptr);
        O.TieBreakRules = C.Rules;
        O.ActiveRules = static_cast<std::uint8_t>(C.Active);
        // The streamed Active value tells which case failed.
        EXPECT_EQ(O.EnsureValidTieBreakRules(), C.Replaced) << C.Active;
        EXPECT_EQ(O.TieBreakRules, C.Replaced ? DefaultTieBreakRules() : C.Rules);
        EXPECT_EQ(O.ActiveRules, C.Replaced ? 4 : C.Active);
    }
}

// Under the defaults the starting line-up must be exactly 11 and substitutes may number 0 to 3.
// Setting either limit to LimitNotChecked turns that check off, so 0, 30 and 200 all pass.
TEST(TourOptions, LineUpLimits) {
    TTourOptions O(nullptr);
    EXPECT_TRUE(O.IsStartingLineUpSizeValid(11));
    EXPECT_FALSE(O.IsStartingLineUpSizeValid(10));
    EXPECT_FALSE(O.IsStartingLineUpSizeValid(12));
    EXPECT_TRUE(O.IsSubstituteCountValid(0));
    EXPECT_TRUE(O.IsSubstituteCountValid(3));
    EXPECT_FALSE(O.IsSubstituteCountValid(4));
    O.StartingLineUpSize = LimitNotChecked;
    O.MaxSubstitutes = LimitNotChecked;
    EXPECT_TRUE(O.IsStartingLineUpSizeValid(0));
    EXPECT_TRUE(O.IsStartingLineUpSizeValid(30));
    EXPECT_TRUE(O.IsSubstituteCountValid(200));
}

TEST(TourOptions, TieBreakCaptionsFollowTheTournamentsOrder) {
    const std::vector<std::string> Keys = {
        "capWins",        "capGoalDifference", "capGoalsScored",       "capAwayGoals",
        "capH2HPoints",   "capH2HWins",        "capH2HGoalDifference", "capH2HGoalsScored",
        "capH2HAwayGoals"};
    // TieBreakCaptionKey maps codes 0 to 8 to these keys in order and gives an empty string for
    // code 9.
    for (int Code = 0; Code < TieBreakRuleCount; ++Code)
        EXPECT_EQ(TieBreakCaptionKey(Code), Keys[Code]);
    EXPECT_EQ(TieBreakCaptionKey(9), "");
    TTextManager M;
    // The list box drops the ampersand from the translated text, so "Away &goals" is shown as
    // "Away goals".
    M.SetText("capAwayGoals", "Away &goals");
    TActiveTranslator Active(M);
    TTourOptions O(nullptr);
    // Putting code 3 first moves its caption to index 0. The codes without a translation are shown
    // as their key.
    O.TieBreakRules = {3, 0, 1, 2, 4, 5, 6, 7, 8};
    // Captions starts with a stale entry, and its size of 9 afterwards shows that
    // FillTieBreakListBox replaces the contents instead of appending.
    std::vector<std::string> Captions{"old"};
    O.FillTieBreakListBox(Captions);
    ASSERT_EQ(Captions.size(), 9u);
    EXPECT_EQ(Captions[0], "Away goals");
    EXPECT_EQ(Captions[1], "capWins");
    EXPECT_EQ(Captions[8], "capH2HAwayGoals");
    std::vector<std::string> Presets;
    FillGameStructurePresets(Presets);
    EXPECT_EQ(Presets, (std::vector<std::string>{"45:45", "45:45+15:15+%", "45:45+15!+15!+%",
                                                 "45:45+15+15+%"}));
    // Each preset must parse back into a game structure that reports itself valid.
    for (const std::string& P : Presets)
        EXPECT_TRUE(GameStructureFromText(P)->IsValid()) << P;
}

// Each case gives the expected Decimals for modes 0, 1 and 2. For user stats the mode 0 value is
// the stat's Precision: Shots gives 0 and Rating gives 1. Kind 7 has no player stat and team kind
// 1 has no team stat, so both fall back to 0. The averaged modes give 2, except minutes, bookings
// and other (1) and attendance (0). The weighted stats give 2 in every mode.
TEST(TourOptions, DecimalsFollowTheStatisticAndTheMode) {
    TTourOptions O(nullptr);
    O.PlayerStats().AddUserStat(MakeUserStat("Shots", "Sh", 0));
    O.PlayerStats().AddUserStat(MakeUserStat("Rating", "Rt", 1));
    O.TeamStats().AddUserStat(MakeUserStat("Corners", "Co", 1));
    struct Case {
        std::uint8_t Stat, Kind;
        int Total, MatchAverage, Per90;
    } Cases[] = {
        {siGoals, 0, 0, 2, 2},
        {siMinutes, 0, 0, 1, 1},
        {siBookings, 0, 0, 1, 1},
        {siOther, 0, 0, 1, 1},
        {siAttendance, 0, 0, 0, 0},
        {siWeightenedGoals, 0, 2, 2, 2},
        {siWeightenedPlusMinus, 0, 2, 2, 2},
        {siWins, 0, 0, 2, 2},
        {siPlayerUser, 0, 0, 2, 2},
        {siPlayerUser, 1, 1, 2, 2},
        {siPlayerUser, 7, 0, 2, 2}, // no such entry
        {siTeamUser, 0, 1, 2, 2},
        {siTeamUser, 1, 0, 2, 2},
    };
    for (const Case& C : Cases) {
        // Decimals starts at 9, so each expected value must be written by SetStatInfoMode rather
        // than left over.
        TStatInfo Info(C.Stat, C.Kind, 0, 9, 0);
        const int Expected[] = {C.Total, C.MatchAverage, C.Per90};
        for (std::uint8_t Mode = 0; Mode < 3; ++Mode) {
            O.SetStatInfoMode(Info, Mode);
            EXPECT_EQ(Info.Mode, Mode);
            EXPECT_EQ(Info.Decimals, Expected[Mode])
                << int(C.Stat) << "/" << int(C.Kind) << " mode " << int(Mode);
        }
    }
    TStatInfo Info;
    // Only modes 0 to 2 exist; mode 3 throws ERangeError.
    EXPECT_THROW(O.SetStatInfoMode(Info, 3), ERangeError);
}

TEST(TourOptions, UserStatisticsMarkedAsAveragesOpenPerMatch) {
    TTourOptions O(nullptr);
    O.PlayerStats().AddUserStat(MakeUserStat("Shots", "Sh", 0, 0));
    O.PlayerStats().AddUserStat(MakeUserStat("Rating", "Rt", 1, 1));
    O.TeamStats().AddUserStat(MakeUserStat("Possession", "Pos", 0, 1));
    // IsUserStatAverage reads AverageByDefault of the addressed user stat. Index 2 and 15 have no
    // stat behind them, and siGoals is not a user statistic, so those give false.
    EXPECT_FALSE(O.IsUserStatAverage(MakeStatCode(siPlayerUser, 0)));
    EXPECT_TRUE(O.IsUserStatAverage(MakeStatCode(siPlayerUser, 1)));
    EXPECT_TRUE(O.IsUserStatAverage(MakeStatCode(siTeamUser, 0)));
    EXPECT_FALSE(O.IsUserStatAverage(MakeStatCode(siPlayerUser, 2)));
    EXPECT_FALSE(O.IsUserStatAverage(MakeStatCode(siPlayerUser, 15)));
    EXPECT_FALSE(O.IsUserStatAverage(MakeStatCode(siGoals, 1)));

    // Rating is marked as an average, so it opens in dmMatchAverage with 2 decimals and keeps the
    // passed 2 as Flags. Shots is not marked, so it opens in dmTotal with its precision 0.
    auto Rating = O.CreateStatInfo(siPlayerUser, 1, 2);
    EXPECT_EQ(Fields(*Rating), Fields(TStatInfo(siPlayerUser, 1, dmMatchAverage, 2, 2)));
    auto Shots = O.CreateStatInfo(siPlayerUser, 0, 0);
    EXPECT_EQ(Fields(*Shots), Fields(TStatInfo(siPlayerUser, 0, dmTotal, 0, 0)));
    // CreateStatInfoTotal forces mode 0 even for Rating and takes its precision 1 as Decimals.
    EXPECT_EQ(Fields(*O.CreateStatInfoTotal(siPlayerUser, 1, 0)),
              Fields(TStatInfo(siPlayerUser, 1, 0, 1, 0)));
    EXPECT_EQ(Fields(*O.NewTotalStatInfo(siGoals, 1, 1)), Fields(TStatInfo(siGoals, 1, 0, 0, 1)));
    // The match-average mode gives minutes 1 decimal, as in the table above.
    EXPECT_EQ(Fields(*O.CreateStatInfoMatchAverage(siMinutes, 0, 0)),
              Fields(TStatInfo(siMinutes, 0, 1, 1, 0)));
}

// The column caption uses the short part of a "Long|Short" text and appends "@" in mode 1 and "#"
// in mode 2; the long caption stays plain. siName kind 11 joins two captions with "/". User stats
// use the short name for the column and the full name for the long caption. Kinds with no caption,
// and user index 3 with no stat behind it, give "".
TEST(TourOptions, ColumnCaptions) {
    TTextManager M;
    M.SetText("capPlayer", "Player");
    M.SetText("capAssistants", "Assistants");
    M.SetText("capPenaltyGainer", "Penalty gainer");
    M.SetText("capStarted", "Started");
    M.SetText("capScore", "Score");
    M.SetText("sttGoals", "Goals|G");
    M.SetText("sttMinutes", "Minutes played");
    TActiveTranslator Active(M);
    TTourOptions O(nullptr);
    O.PlayerStats().AddUserStat(MakeUserStat("Shots", "Sh"));
    O.TeamStats().AddUserStat(MakeUserStat("Corners", "Cor"));
    struct Case {
        TStatInfo Info;
        const char* Column;
        const char* Long;
    } Cases[] = {
        {{siName, 1, 0, 0, 0}, "Player", "Player"},
        {{siName, 11, 0, 0, 0}, "Assistants/Penalty gainer", "Assistants/Penalty gainer"},
        {{siName, 12, 0, 0, 0}, "capPlayedFor", "capPlayedFor"},
        {{siName, 13, 0, 0, 0}, "", ""},
        {{siNo, 0, 0, 0, 0}, "", ""},
        {{siDate, 1, 0, 0, 0}, "Started", "Started"},
        {{siDate, 2, 0, 0, 0}, "capFinished", "capFinished"},
        {{siDate, 0, 0, 0, 0}, "capDate", "capDate"},
        {{siScore, 1, 0, 0, 0}, "Score", "Score"},
        {{siScore, 2, 0, 0, 0}, "", ""},
        {{siMinute, 0, 0, 0, 0}, "capMinute", "capMinute"},
        {{siGoals, 1, 0, 0, 0}, "G", "Goals"},
        {{siGoals, 1, 1, 2, 0}, "G@", "Goals"},
        {{siGoals, 1, 2, 2, 0}, "G#", "Goals"},
        {{siMinutes, 0, 0, 0, 0}, "Minutes played", "Minutes played"},
        {{siWins, 0, 0, 0, 0}, "sttWins", "sttWins"},
        {{siPlayerUser, 0, 1, 0, 0}, "Sh@", "Shots in full"},
        {{siTeamUser, 0, 0, 0, 0}, "Cor", "Corners in full"},
        {{siTeamUser, 3, 0, 0, 0}, "", ""},
    };
    std::vector<std::unique_ptr<TGridColumn>> Columns;
    for (const Case& C : Cases) {
        EXPECT_EQ(O.GetColumnCaption(C.Info), C.Column) << C.Column;
        EXPECT_EQ(O.GetStatInfoCaption(C.Info), C.Long) << C.Long;
        // Each case also becomes a grid column, so FillColumnHeaders can be checked against the
        // same table.
        Columns.push_back(std::make_unique<TGridColumn>(std::make_unique<TStatInfo>(C.Info)));
    }
    std::vector<std::string> Headers;
    O.FillColumnHeaders(Columns, Headers);
    // One header per column, including the columns whose caption is empty; entries 1 and 16 match
    // the column captions above.
    ASSERT_EQ(Headers.size(), std::size(Cases));
    EXPECT_EQ(Headers[1], "Assistants/Penalty gainer");
    EXPECT_EQ(Headers[16], "Sh@");
}

#include "model/Match.h"

// Today is pinned so that the result for an empty list, which falls back to today, is predictable.
TEST(TourOptions, FirstAndLastMatchDatesSkipScheduledMatches) {
    const TPackedDate Today{2024, 5, 1};
    SetTodayForTesting(Today);
    TMatchList Matches(nullptr, TListOwnership::Owns);
    EXPECT_EQ(GetFirstMatchDate(Matches), Today);
    struct Case {
        TPackedDate Date;
        std::uint8_t State;
    } Cases[] = {{{2020, 1, 1}, msScheduled},
                 {{2020, 2, 1}, msPlayed},
                 {{2020, 3, 1}, msAnnulled},
                 {{2020, 4, 1}, msScheduled}};
    for (const Case& C : Cases) {
        auto M = MakeKVT<TMatch>(&Matches);
        M->Date = C.Date;
        M->State = C.State;
        // Matches was built with TListOwnership::Owns, and the raw pointer is passed into a
        // TKVTOwner.
        Matches.Add(TKVTOwner<TKVTObject>(M.release()));
        // While the only match is a scheduled one, there is no counted match, so the last date is
        // still today.
        if (C.State == msScheduled && Matches.Count() == 1) {
            EXPECT_EQ(GetLastMatchDate(Matches), Today);
        }
    }
    // Only the played and the annulled matches count. The earliest counted one is the played
    // match, and the latest is the annulled one. The fourth, scheduled match is later than both
    // but is skipped.
    EXPECT_EQ(GetFirstMatchDate(Matches), (TPackedDate{2020, 2, 1}));
    EXPECT_EQ(GetLastMatchDate(Matches), (TPackedDate{2020, 3, 1}));
    // Unpins the date so that later tests see the real clock.
    SetTodayForTesting(std::nullopt);
}
