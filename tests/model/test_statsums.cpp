/*
 * Checks composite counters built from single sums: goals with penalty goals, points, goals from
 * play, bookings, other penalties, plus-minus and table points, with their texts per column kind
 * and their tie-breaks. It also covers recorded user values of 8, 16 and 32 bits with unknown and
 * star entries, and totals that pass their type's range. Formula values, the team results summary,
 * and parsing and formatting of entered values come last. Player wires every composite to one time
 * record and to its parts by pointer, so setting a part changes the composite's text without
 * further calls.
 */
#include <gtest/gtest.h>
#include <limits>

#include "model/Errors.h"
#include "model/StatSums.h"
#include "model/TextManager.h"

namespace {
// Takes any statistic and kind, defaulting to a plain total with no decimals or flags.
TStatInfo Column(std::uint8_t Stat, std::uint8_t Kind, std::uint8_t Mode = dmTotal,
                 std::uint8_t Decimals = 0, std::uint8_t Flags = 0) {
    return TStatInfo(Stat, Kind, Mode, Decimals, Flags);
}

// The counters of one player, wired as the event and line-up interfaces wire them.
struct Player {
    // Starting gets no time record when built, because Time is built after it from a games counter
    // that reads Starting; the constructor then points Starting at Time.
    TStatSumI Starting{nullptr};
    TTimePlayed Time{std::make_unique<TLineUpGamesI>(&Starting)};
    TStatSumI PenaltyGoals{&Time};
    // Each composite takes pointers to parts declared above it, so the parts are fully constructed
    // first.
    TGoalSumI Goals{&Time, &PenaltyGoals};
    TStatSumI Assists{&Time};
    TPointsI Points{&Time, &Goals, &Assists};
    TGoalsFromPlayI FromPlay{&Time, &Goals, &PenaltyGoals};
    TStatSumI Yellow{&Time};
    TStatSumI Red{&Time};
    TBookingsI Bookings{&Time, &Yellow, &Red};
    TStatSumI Missed{&Time};
    TStatSumI Gained{&Time};
    TAdditionalI Additional{&Time, &Missed, &Gained};
    TStatSumI Plus{&Time};
    TStatSumI Minus{&Time};
    TPlusMinusI PlusMinus{&Time, &Plus, &Minus};

    Player() { Starting.TimePlayed = &Time; }
    void Play(int Games, std::uint8_t Minutes = 90) {
        for (int I = 0; I < Games; ++I)
            Time.AddGame(Minutes);
    }
};

// R, Y and G stand for red cards, yellow cards and gained penalties, and any other key gets M, so
// composite texts can be checked without a translator.
std::string ShortLabel(const std::string& Key) {
    if (Key == "sttRedCards")
        return "R";
    if (Key == "sttYellowCards")
        return "Y";
    if (Key == "sttGainedPenalties")
        return "G";
    return "M";
}

struct ShortLabels {
    // The label function is installed for this object's lifetime and removed in the destructor, so
    // a check that fails midway still leaves none installed for later tests.
    ShortLabels() { SetShortLabelFunc(ShortLabel); }
    ~ShortLabels() { SetShortLabelFunc(nullptr); }
};
} // namespace

TEST(Composites, TextsByColumnKind) {
    ShortLabels Labels;
    Player P;
    P.Play(5);
    P.Starting.SetValue(3);
    P.Goals.SetValue(7);
    P.PenaltyGoals.SetValue(2);
    P.Assists.SetValue(3);
    P.Plus.SetValue(5);
    P.Minus.SetValue(3);
    P.Yellow.SetValue(2);
    P.Red.SetValue(1);
    P.Gained.SetValue(4);
    P.Missed.SetValue(1);
    // Worked numbers: 7 goals, 2 of them penalties, in 5 games give 1.4(0.4) per match, and goals
    // from play are 7 - 2 = 5. Points are 7 + 3 = 10, plus-minus 5 - 3 = +2, and games of kind 5
    // show 5(3) with 3 starts.
    struct Case {
        const TTimedStatAgg* Agg;
        TStatInfo Info;
        const char* Text;
    } Cases[] = {
        {&P.Goals, Column(siGoals, 1), "7(2)"},
        {&P.Goals, Column(siGoals, 0), "7"},
        {&P.Goals, Column(siGoals, 1, dmMatchAverage, 1), "1.4(0.4)"},
        {&P.FromPlay, Column(siGoalsFromPlay, 0), "5"},
        {&P.Points, Column(siPoints, 4), "7+3"},
        {&P.Points, Column(siPoints, 0), "10"},
        {&P.PlusMinus, Column(siPlusMinus, 3), "5-3"},
        {&P.PlusMinus, Column(siPlusMinus, 7), "5-3"},
        {&P.PlusMinus, Column(siPlusMinus, 0), "+2"},
        {&P.Bookings, Column(siBookings, 0), "1R+2Y"},
        {&P.Additional, Column(siOther, 0), "4G+1M"},
        {&P.Time.GetGames(), Column(siGames, 5), "5(3)"},
        {&P.Time.GetGames(), Column(siGames, 0), "5"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(C.Agg->GetTimedText(C.Info), C.Text) << C.Text;

    // Without penalty goals the bracket is dropped. Bookings leave out a zero part and show
    // nothing once both parts are zero.
    P.PenaltyGoals.SetValue(0);
    EXPECT_EQ(P.Goals.GetTimedText(Column(siGoals, 1)), "7");
    P.Red.SetValue(0);
    EXPECT_EQ(P.Bookings.GetTimedText(Column(siBookings, 0)), "2Y");
    P.Yellow.SetValue(0);
    EXPECT_EQ(P.Bookings.GetTimedText(Column(siBookings, 0)), "");
    P.Red.SetValue(1);
    EXPECT_EQ(P.Bookings.GetTimedText(Column(siBookings, 0)), "1R");
}

TEST(Composites, BookingsTakeTheShortFormOfTheActiveTexts) {
    TTextManager Texts;
    // Alternatives are separated by |: red cards show RC, and yellow cards show their second entry
    // without its bracket. Gained penalties have a single alternative.
    Texts.SetText("sttRedCards", "Red cards|RC");
    Texts.SetText("sttYellowCards", "[1]Yellow card|[*]Yellow cards|YC");
    Texts.SetText("sttGainedPenalties", "Gained penalties");
    // The active translator is cleared again at the end so no later test sees these texts.
    SetActiveTranslator(&Texts);
    Player P;
    P.Play(2);
    P.Yellow.SetValue(2);
    P.Red.SetValue(1);
    P.Gained.SetValue(1);
    P.Missed.SetValue(3);
    // Alternatives count by position, conditions aside.
    EXPECT_EQ(P.Bookings.GetTimedText(Column(siBookings, 0)), "1RC+2Yellow cards");
    // Without a short form the key itself is shown.
    EXPECT_EQ(P.Additional.GetTimedText(Column(siOther, 0)),
              "1sttGainedPenalties+3sttMissedPenalties");
    SetActiveTranslator(nullptr);
}

TEST(Composites, PlusMinusIsEmptyOnlyWithoutGames) {
    Player Idle;
    // Without games plus-minus shows nothing; after one game even a zero shows as 0, and a
    // negative balance keeps its minus sign.
    EXPECT_EQ(Idle.PlusMinus.GetTimedText(Column(siPlusMinus, 0)), "");
    Player Played;
    Played.Play(1);
    EXPECT_EQ(Played.PlusMinus.GetTimedText(Column(siPlusMinus, 0)), "0");
    Played.Minus.SetValue(2);
    EXPECT_EQ(Played.PlusMinus.GetTimedText(Column(siPlusMinus, 0)), "-2");
}

TEST(Composites, TablePointsShowTheCorrection) {
    TTimePlayed T;
    T.AddGame(90);
    TStatSumI Points(&T);
    TCorrectionSumI Correction(&T);
    TTablePointsI Table(&T, &Points, &Correction);
    Points.SetValue(12);
    struct Case {
        int Correction;
        std::uint8_t Kind;
        const char* Text;
    } Cases[] = {{-2, 4, "10(-2)"}, {3, 4, "15(+3)"}, {0, 4, "12"}, {-2, 0, "10"}};
    for (const Case& C : Cases) {
        Correction.SetValue(C.Correction);
        EXPECT_EQ(Table.GetTimedText(Column(siPoints, C.Kind)), C.Text);
    }
}

TEST(Composites, TieBreaksAfterEqualValues) {
    Player FewPens, ManyPens;
    for (Player* P : {&FewPens, &ManyPens}) {
        P->Play(3);
        P->Goals.SetValue(7);
    }
    // Both have 7 goals, so penalty goals decide, and fewer of them ranks higher in
    // CompareStatAggs and in Compare alike.
    FewPens.PenaltyGoals.SetValue(1);
    ManyPens.PenaltyGoals.SetValue(3);
    TStatInfo Goals = Column(siGoals, 0);
    EXPECT_GT(CompareStatAggs(FewPens.Goals, ManyPens.Goals, Goals), 0);
    EXPECT_LT(CompareStatAggs(ManyPens.Goals, FewPens.Goals, Goals), 0);
    EXPECT_GT(FewPens.Goals.Compare(ManyPens.Goals), 0);

    // Equal points: more goals first; equal bookings: more red cards first.
    FewPens.Assists.SetValue(2);
    // Points come to 7 + 2 = 9 and 8 + 1 = 9, and ManyPens has more goals. Bookings come to 3
    // yellow against 1 yellow and 2 red, three each, and ManyPens has more reds.
    ManyPens.Goals.SetValue(8);
    ManyPens.Assists.SetValue(1);
    EXPECT_LT(CompareStatAggs(FewPens.Points, ManyPens.Points, Column(siPoints, 0)), 0);
    FewPens.Yellow.SetValue(3);
    ManyPens.Yellow.SetValue(1);
    ManyPens.Red.SetValue(2);
    EXPECT_LT(CompareStatAggs(FewPens.Bookings, ManyPens.Bookings, Column(siBookings, 0)), 0);

    // Equal appearances: more starts first, then the time played.
    Player Starter, Sub;
    // Both have four games, with 240 minutes against 360. At 3 starts against 1, the starts decide
    // for Starter; at equal starts, Sub's extra minutes put it ahead.
    Starter.Play(4, 60);
    Sub.Play(4, 90);
    Starter.Starting.SetValue(3);
    Sub.Starting.SetValue(1);
    TStatInfo Games = Column(siGames, 0);
    EXPECT_GT(CompareStatAggs(Starter.Time.GetGames(), Sub.Time.GetGames(), Games), 0);
    EXPECT_GT(Starter.Time.GetGames().Compare(Sub.Time.GetGames()), 0);
    Sub.Starting.SetValue(3);
    EXPECT_LT(Starter.Time.GetGames().Compare(Sub.Time.GetGames()), 0);
}

TEST(StatValueSum, UserStatisticRecordedInSomeAppearances) {
    TTimePlayed Time;
    TStatValue8Sum Sum(&Time);
    Sum.Reset(0);
    // 255 marks an appearance without a recorded value, so 2 + 4 + 3 = 9 comes from three of five
    // games and the total shows +?. The per-match average is 9 / 3 = 3.00 over the games with a
    // value, and sfShowOwnGames adds that count in brackets. Games and minutes show all of them
    // with the own share bracketed: 5(3) and 450(270).
    const std::uint8_t Values[] = {2, 255, 4, 255, 3};
    for (std::uint8_t V : Values) {
        Time.AddGame(90);
        Sum.AddValue8(V, 90);
    }
    EXPECT_EQ(Sum.GetTimedText(Column(siPlayerUser, 0)), "9+?");
    EXPECT_EQ(Sum.GetTimedText(Column(siPlayerUser, 0, dmMatchAverage, 2)), "3.00+?");
    EXPECT_EQ(Sum.GetTimedText(Column(siPlayerUser, 0, dmMatchAverage, 2, sfShowOwnGames)),
              "3.00(3)+?");
    EXPECT_EQ(Sum.GetGamesText(), "5(3)");
    EXPECT_EQ(Sum.GetMinutesText(), "450(270)");
    EXPECT_TRUE(Sum.HasEntries());

    // 254 is the star entry: it counts as an entry, yet the sum stays empty and shows nothing.
    TStatValue8Sum Star(&Time);
    Star.Reset(0);
    Star.AddValue8(254, 90);
    EXPECT_TRUE(Star.HasEntries());
    EXPECT_TRUE(Star.IsEmpty());
    EXPECT_EQ(Star.GetTimedText(Column(siPlayerUser, 0)), "");
}

TEST(StatValueSum, WidthsHalfUnitsAndOverflow) {
    TTimePlayed Time;
    TStatValue8Sum Half(&Time);
    // Reset(1) keeps values in half units: 5 + 2 = 7 half units shows as 3.5, and per match over
    // two games it is 3.5 / 2 = 1.75.
    Half.Reset(1);
    Half.AddValue8(5, 90);
    Half.AddValue8(2, 90);
    EXPECT_EQ(Half.GetText(0), "3.5");
    EXPECT_EQ(Half.GetTimedText(Column(siPlayerUser, 0, dmMatchAverage, 2)), "1.75");

    TStatValue16Sum Team(&Time);
    Team.Reset(0);
    // 40000 wraps to a negative int16, yet the sum reads it back as 40000. The markers -1 and -2
    // count as unknown and star, and neither counts as an own game, so only the first value adds
    // one.
    Team.AddValue16(static_cast<std::int16_t>(40000), 90);
    Team.AddValue16(-1, 90);
    Team.AddValue16(-2, 90);
    EXPECT_EQ(Team.Sum, 40000);
    EXPECT_EQ(Team.UnknownCount, 1);
    EXPECT_EQ(Team.StarCount, 1);
    EXPECT_EQ(Team.OwnTime.GetGames().GetValue(), 1);

    // Two recorded attendances already pass 32 bits: the sum holds them, and the column shows
    // the value rule's mark for a value too large.
    TStatValue32Sum Attendance(&Time);
    Attendance.Reset(0);
    Attendance.AddValue32(1999999999, 90);
    Attendance.AddValue32(1999999999, 90);
    EXPECT_EQ(Attendance.Sum, 3999999998);
    EXPECT_EQ(Attendance.GetTimedText(Column(siAttendance, 0)), "ERR");

    TStatValue32Sum Total(&Time);
    Total.Reset(0);
    // Adding Team twice adds its sum, its unknown count and its own games: 80000, 2 and 2.
    Total.Add(Team);
    Total.Add(Team);
    EXPECT_EQ(Total.Sum, 80000);
    EXPECT_EQ(Total.UnknownCount, 2);
    EXPECT_EQ(Total.OwnTime.GetGames().GetValue(), 2);
}

// Totals summed over many rows or files: a total beyond what its type holds shows and ranks as
// the error mark instead of raising, and a reset clears the mark.
TEST(Totals, BeyondTheRangeShowTheErrorMarkInsteadOfRaising) {
    // Big fits in 32 bits, but two of it pass the signed 32-bit maximum.
    constexpr std::int32_t Big = 2'000'000'000;
    Player Row;
    Row.Play(1);
    Row.Time.Minutes = Big;
    Row.Goals.SetValue(Big);
    Row.Assists.SetValue(Big);
    Row.Yellow.SetValue(Big);
    Row.Red.SetValue(Big);
    Row.Missed.SetValue(1);
    Player Total;
    // Goals, minutes and missed penalties are added twice, so goals and minutes pass the range
    // while the game count is 2. Assists, yellow and red take one Big each and stay within it.
    for (int I = 0; I < 2; ++I) {
        Total.Time.Add(Row.Time);
        Total.Goals.Add(Row.Goals);
        Total.Missed.Add(Row.Missed);
    }
    for (TStatSumI* S : {&Total.Assists, &Total.Yellow, &Total.Red})
        S->Add(Row.Assists);

    TTimePlayed Time;
    TStatValue32Sum Attendance(&Time);
    Attendance.Reset(0);
    Attendance.AddValue32(1000, 90);
    // With the sum at the 64-bit maximum, adding three such rows passes 64 bits.
    Attendance.Sum = std::numeric_limits<std::int64_t>::max();
    TStatValue32Sum Attendances(&Time);
    Attendances.Reset(0);
    for (int I = 0; I < 3; ++I)
        Attendances.Add(Attendance);

    ShortLabels Labels;
    // Points add goals past the range to assists, which gives ERR. Missed penalties are 2 in 2
    // games, so per match 2 / 2 = 1.00, while per 90 minutes needs the minutes, which are past the
    // range.
    struct TCase {
        const char* What;
        std::string Text;
        const char* Expected;
    } Cases[] = {
        {"a counter past the range", Total.Goals.GetText(0), "ERR"},
        {"its column", Total.Goals.GetTimedText(Column(siGoals, 1)), "ERR"},
        {"a counter within it", Total.Assists.GetText(0), "2000000000"},
        {"a composite of a part past it", Total.Points.GetText(0), "ERR"},
        {"a composite of two parts within it",
         Total.Bookings.GetText(0) + "|" + Total.Bookings.GetTimedText(Column(siBookings, 0)),
         "ERR|ERRR+ERRY"},
        {"the minutes past it", Total.Time.GetText(0), "ERR"},
        {"the games within it", Total.Time.GetGames().GetText(0), "2"},
        {"a value per 90 minutes",
         Total.Missed.GetTimedText(Column(siMissedPenalties, 0, dm90minAverage, 2)), "ERR"},
        {"a value per match",
         Total.Missed.GetTimedText(Column(siMissedPenalties, 0, dmMatchAverage, 2)), "1.00"},
        {"a recorded value's sum past 64 bits", Attendances.GetText(0), "ERR"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(C.Text, C.Expected) << C.What;

    // Below every value, as the error state ranks, whichever way it is compared.
    EXPECT_LT(Total.Goals.Compare(Total.Assists), 0);
    EXPECT_GT(Total.Assists.Compare(Total.Goals), 0);
    Player Scorer;
    Scorer.Play(1);
    Scorer.Goals.SetValue(3);
    EXPECT_LT(CompareStatAggs(Total.Goals, Scorer.Goals, Column(siGoals, 0)), 0);
    EXPECT_LT(Attendances.Compare(Attendance), 0);

    // Both the counter and the time record have to be reset to clear their own marks.
    Total.Goals.Reset();
    Total.Time.Reset();
    EXPECT_EQ(Total.Goals.GetText(sfEmptyAsZero), "0");
    EXPECT_EQ(Total.Time.GetText(sfEmptyAsZero), "0");
}

TEST(VariantAgg, FormulaValues) {
    TTimePlayed Time;
    TTimePlayed Match;
    Match.AddGame(90);
    TPlayerFormula F(&Time);
    F.Reset(true);
    EXPECT_EQ(F.GetTimedText(Column(siPlayerFormula, 0, dmTotal, 2)), "");
    // 1.5 in a one-decimal total shows with its sign, +1.5. After two 90-minute matches are added
    // to its own time, the per-match average is 1.5 / 2 = 0.75.
    F.SetValue(static_cast<long double>(1.5), false);
    EXPECT_EQ(F.GetText(0), "1.50");
    EXPECT_EQ(F.GetTimedText(Column(siPlayerFormula, 0, dmTotal, 1)), "+1.5");
    F.AddTime(Match);
    F.AddTime(Match);
    EXPECT_EQ(F.GetTimedText(Column(siPlayerFormula, 0, dmMatchAverage, 2)), "+0.75");
    TPlayerFormula G(&Time);
    // A value set with true shows +? after its number.
    G.SetValue(std::int64_t{-3}, true);
    EXPECT_EQ(G.GetText(0), "-3+?");
    EXPECT_GT(F.Compare(G), 0);
    // After Reset(false), G still ranks below F from either side.
    G.Reset(false);
    EXPECT_GT(F.Compare(G), 0);
    EXPECT_LT(G.Compare(F), 0);
}

TEST(TeamSummary, ResultsTextAndManualTotals) {
    TTeamSummary S;
    EXPECT_TRUE(S.IsEmpty());
    // Matches ending 3-1, 1-1 and 0-2 give one win, one draw and one loss with goals 4-4, and the
    // third has unknown minutes, 255. The goal difference shows the goals in kind 7 and their
    // difference, 0, in kind 0.
    S.AddMatch(90, 0, 1, 3, 1);
    S.AddMatch(90, 1, 2, 1, 1);
    S.AddMatch(255, 1, 3, 0, 2);
    EXPECT_FALSE(S.IsEmpty());
    EXPECT_EQ(S.GetText(sfEmptyAsZero), "+1=1-1   4-4");
    EXPECT_EQ(S.AwayGoals.GetValue(), 1);
    EXPECT_EQ(S.GoalDifference.GetTimedText(Column(siGoalDifference, 7)), "4-4");
    EXPECT_EQ(S.GoalDifference.GetTimedText(Column(siGoalDifference, 0)), "0");
    TTeamSummary Both;
    Both.Add(S);
    Both.Add(S);
    EXPECT_EQ(Both.GetText(0), "+2=2-2   8-8");
    EXPECT_EQ(Both.Games.GamesUnknown, 2);
    // SetTotals replaces the summed counts: 10 games, results +6=2-2, goals 15-9 with difference
    // +6, and away goals back to 0.
    Both.SetTotals(10, 6, 2, 2, 20, 15, 9);
    EXPECT_EQ(Both.GetText(0), "+6=2-2   15-9");
    EXPECT_EQ(Both.Games.GetGames().GetValue(), 10);
    EXPECT_EQ(Both.AwayGoals.GetValue(), 0);
    EXPECT_EQ(Both.GoalDifference.GetTimedText(Column(siGoalDifference, 0)), "+6");
    Both.Reset();
    EXPECT_TRUE(Both.IsEmpty());
    // Without sfEmptyAsZero an empty summary leaves every number blank and keeps only the
    // separators.
    EXPECT_EQ(Both.GetText(0), "+=-   -");
}

TEST(StatValueText, ParseAndFormat) {
    // Flag 1 allows ?, flag 2 allows *, and 3 allows both. 8-bit values stop at 249, with 255 and
    // 254 as the markers. Half units double the value, so 2.3 is refused and 125 becomes 250,
    // which is out of range. 16-bit values go up to 59999 with -1 and -2 as markers, and 32-bit
    // values up to 1999999999.
    struct Case {
        int Width;
        const char* Text;
        std::uint8_t HalfUnits, Flags;
        long long Value; // -100: invalid
        const char* Formatted;
    } Cases[] = {
        {8, "249", 0, 0, 249, "249"},
        {8, "250", 0, 0, -100, ""},
        {8, "?", 0, 0, -100, ""},
        {8, "?", 0, 1, 255, "?"},
        {8, "*", 0, 1, -100, ""},
        {8, "*", 0, 2, 254, "*"},
        {8, "2.5", 1, 0, 5, "2.5"},
        {8, "3", 1, 0, 6, "3.0"},
        {8, "2.3", 1, 0, -100, ""},
        {8, "125", 1, 0, -100, ""},
        {8, "-1", 0, 0, -100, ""},
        {8, "x", 0, 0, -100, ""},
        {8, "", 0, 0, -100, ""},
        {16, "59999", 0, 0, 59999, "59999"},
        {16, "60000", 0, 0, -100, ""},
        {16, "?", 0, 3, -1, "?"},
        {16, "*", 0, 3, -2, "*"},
        {16, "1000.5", 1, 0, 2001, "1000.5"},
        {32, "1999999999", 0, 0, 1999999999, "1999999999"},
        {32, "2000000000", 0, 0, -100, ""},
        {32, "?", 0, 1, -1, "?"},
        {32, "12.5", 1, 0, 25, "12.5"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Width) + " " + C.Text);
        if (C.Value == -100) {
            try {
                if (C.Width == 8)
                    ParseStatValue8(C.Text, C.HalfUnits, C.Flags);
                else if (C.Width == 16)
                    ParseStatValue16(C.Text, C.HalfUnits, C.Flags);
                else
                    ParseStatValue32(C.Text, C.HalfUnits, C.Flags);
                ADD_FAILURE() << "accepted";
            } catch (const EKVTInvalidStatValue& E) {
                EXPECT_EQ(E.LText().Key, "msgInvalidStatValue");
                EXPECT_EQ(E.LText().Param1, C.Text);
            }
            continue;
        }
        if (C.Width == 8) {
            std::uint8_t V = ParseStatValue8(C.Text, C.HalfUnits, C.Flags);
            EXPECT_EQ(V, C.Value);
            EXPECT_EQ(FormatStatValue8(V, C.HalfUnits), C.Formatted);
        } else if (C.Width == 16) {
            std::int16_t V = ParseStatValue16(C.Text, C.HalfUnits, C.Flags);
            // A 16-bit value above 32767 comes back negative, so it is compared as unsigned except
            // for the negative markers.
            EXPECT_EQ(C.Value < 0 ? V : static_cast<std::uint16_t>(V), C.Value);
            EXPECT_EQ(FormatStatValue16(V, C.HalfUnits), C.Formatted);
        } else {
            std::int32_t V = ParseStatValue32(C.Text, C.HalfUnits, C.Flags);
            EXPECT_EQ(V, C.Value);
            EXPECT_EQ(FormatStatValue32(V, C.HalfUnits), C.Formatted);
        }
    }
    EXPECT_TRUE(IsUnknownStatValue8(255));
    EXPECT_FALSE(IsUnknownStatValue8(254));
    EXPECT_TRUE(IsUnknownStatValue16(-1));
    EXPECT_TRUE(IsUnknownStatValue32(-1));
    std::array<std::string, 4> Cells{"a", "b", "c", "d"};
    // The cells receive the name, the value 7 in half units as 3.5, and two emptied cells that
    // replace the earlier c and d.
    SetStatValueCells("Corners", 7, 1, Cells);
    EXPECT_EQ(Cells, (std::array<std::string, 4>{"Corners", "3.5", "", ""}));
}
