/*
 * Tests TGameStructure, which holds a match's periods written as text such as "45:45+15+15+%".
 * Each good text must print back unchanged and give its regular length, its total length and the
 * start of its open period. A bad text must raise and leave the earlier structure in place.
 * Further tables check which minutes the structure allows, the minute before each one, whether a
 * duration fits, and how intervals that meet at a period end are found and joined.
 */
#include <gtest/gtest.h>

#include "model/Errors.h"
#include "model/GameStructure.h"

namespace {
// Packs the minute into the low byte and the added time into the next one, so M(45, 2) is 45 + 2 *
// 256 = 557.
constexpr TMinute M(int Minute, int Added = 0) {
    return static_cast<TMinute>(Minute | (Added << 8));
}

// Turns a three-valued result into one letter so that cases can be compared as strings; any value
// other than lTrue or lFalse prints as U.
const char* L3(TLogic L) {
    return L == lTrue ? "T" : L == lFalse ? "F" : "U";
}

// SetText raises on a bad text, so this only returns structures built from accepted texts.
TGameStructure Structure(const char* Text) {
    TGameStructure S;
    S.SetText(Text);
    return S;
}
} // namespace

TEST(GameStructure, TextRoundTripAndLengths) {
    struct Case {
        const char* Text;
        int Regular, Total;
        // UnknownMinute where the text has no open period; HasOpenPeriod is checked against
        // exactly that.
        TMinute OpenStart;
    } Cases[] = {
        {"45:45", 90, 90, UnknownMinute},
        {"45:45+15!+15!+%", 90, 120, M(120, 254)},
        {"45:45+15:15+%", 90, 120, M(120, 254)},
        {"%", 0, 0, MatchStartMinute},
        {"90!", 90, 90, UnknownMinute},
        {"45!:45!+%!", 90, 90, M(90, 254)},
        {"45:45:0", 90, 240, UnknownMinute},
        {"120:120", 240, 240, UnknownMinute},
        {"10:10:10:10:10:10:10", 70, 70, UnknownMinute},
        {"30:%", 30, 30, M(30, 254)},
    };
    // The total counts extra time as well: "45:45+15!+15!+%" has 90 regular minutes and 120 in
    // all. "%" alone has no length, and its open period starts at the match start.
    for (const Case& C : Cases) {
        TGameStructure S = Structure(C.Text);
        EXPECT_EQ(S.GetText(), C.Text);
        EXPECT_TRUE(S.IsValid()) << C.Text;
        EXPECT_EQ(S.GetRegularLength(), C.Regular) << C.Text;
        EXPECT_EQ(S.GetTotalLength(), C.Total) << C.Text;
        EXPECT_EQ(S.GetOpenPeriodStart(), C.OpenStart) << C.Text;
        EXPECT_EQ(S.HasOpenPeriod(), C.OpenStart != UnknownMinute) << C.Text;
    }
    // From the checks below, "!" sets the third field of a period and "+" marks extra time, while
    // a trailing "%" becomes a period of OpenPeriodLength.
    TGameStructure S = Structure("45:45+15!+15+%");
    ASSERT_EQ(S.GetPeriods().size(), 5u);
    EXPECT_EQ(S.GetPeriods()[2], (TPeriod{15, pkExtraTime, true}));
    EXPECT_EQ(S.GetPeriods()[3], (TPeriod{15, pkExtraTime, false}));
    EXPECT_EQ(S.GetPeriods()[4], (TPeriod{OpenPeriodLength, pkExtraTime, false}));
}

TEST(GameStructure, BadTextsRaiseAndLeaveTheStructureAsItWas) {
    // Starts from a valid structure so that each rejected text can be shown to leave "45:45" in
    // place.
    TGameStructure S = Structure("45:45");
    for (const char* Bad : {"", "45:%:45", "0:45", "%:45", "10:10:10:10:10:10:10:10", "120:121",
                            "45:241", "+45", ":45", "45:", "45::45", "45!!", "!45", "45+",
                            "45 :45", "45:x", "45:-1", "45:256", "45:45%"}) {
        try {
            S.SetText(Bad);
            ADD_FAILURE() << "accepted " << Bad;
        } catch (const EKVTInvalidGameStructure& E) {
            // The exception carries the whole rejected text as its first parameter.
            EXPECT_EQ(E.LText().Param1, Bad);
        }
        EXPECT_EQ(S.GetText(), "45:45");
    }
}

TEST(GameStructure, FromTextCopyAndCompare) {
    // An empty text gives no structure at all, although a default-built structure, whose text is
    // empty, counts as valid.
    EXPECT_EQ(GameStructureFromText(""), nullptr);
    std::unique_ptr<TGameStructure> S = GameStructureFromText("45:45+15+15");
    ASSERT_NE(S, nullptr);
    TGameStructure Copy = *S;
    EXPECT_EQ(Copy, *S);
    Copy.SetText("45:45+15+15!");
    EXPECT_NE(Copy, *S);
    EXPECT_THROW(GameStructureFromText("45:"), EKVTInvalidGameStructure);
    EXPECT_TRUE(TGameStructure().IsValid());
    EXPECT_EQ(TGameStructure().GetText(), "");
    TGameStructure Invalid;
    // SetPeriods accepts periods the text form could not express; IsValid then reports false, and
    // GetTotalLength raises instead of answering.
    Invalid.SetPeriods({{200, pkRegular, false}, {200, pkRegular, false}});
    EXPECT_FALSE(Invalid.IsValid());
    EXPECT_THROW(Invalid.GetTotalLength(), EKVTInternalError);
}

TEST(GameStructure, MinutesInTheStructure) {
    TGameStructure Halves = Structure("45:45+15+15+%");
    struct Case {
        TMinute Minute;
        bool Possible;
        TMinute Prev;
    } Cases[] = {
        {M(46), true, M(45, 254)},
        {M(45), true, M(44)},
        {M(1), true, MatchStartMinute},
        {M(100), true, M(99)},
        {M(106), true, M(105, 254)},
        {M(45, 2), true, M(45, 1)},
        {M(45, 1), true, M(45)},
        {M(44, 1), false, M(44)},
        {M(45, 254), true, M(45, 254)},
        {M(90, 255), true, M(90, 255)},
        {M(91, 254), false, M(91, 254)},
        {M(251, 3), true, M(251, 2)},
        {M(251, 1), true, M(120, 254)},
        {M(251, 255), true, M(251, 255)},
        {MatchStartMinute, true, MatchStartMinute},
        {MatchEndMinute, true, MatchEndMinute},
        {UnknownMinute, true, UnknownMinute},
    };
    // Across a period end, PrevMinute goes to the end of the prior period with added code 254, so
    // 46 steps back to M(45, 254). Codes 254 and 255 at a period end come back unchanged. M(44, 1)
    // is not possible, since 44 ends no period, yet it still steps back to 44.
    for (const Case& C : Cases) {
        EXPECT_EQ(Halves.IsMinutePossible(C.Minute), C.Possible) << MinuteToText(C.Minute);
        EXPECT_EQ(Halves.PrevMinute(C.Minute), C.Prev) << MinuteToText(C.Minute);
    }
    TGameStructure Ninety = Structure("90");
    EXPECT_EQ(Ninety.PrevMinute(M(46)), M(45));
    EXPECT_FALSE(Ninety.IsMinutePossible(M(251, 1)));
    EXPECT_FALSE(Ninety.IsMinutePossible(M(45, 1)));
    EXPECT_TRUE(Ninety.IsMinutePossible(M(90, 3)));
    EXPECT_EQ(Structure("%").PrevMinute(M(251, 1)), MatchStartMinute);
    // The period ends follow every change of the periods, also past the minutes of valid data.
    TGameStructure Changed = Structure("45:45");
    Changed.SetText("30:30:30");
    EXPECT_EQ(Changed.PrevMinute(M(46)), M(45));
    EXPECT_EQ(Changed.PrevMinute(M(61)), M(60, 254));
    // Two 200-minute periods put period ends at 200 and 400. IsPeriodEnd takes a plain int, so it
    // can be asked about the end at 400, which lies past any minute byte.
    Changed.SetPeriods({{200, pkRegular, false}, {200, pkRegular, false}});
    EXPECT_EQ(Changed.PrevMinute(M(61)), M(60));
    EXPECT_EQ(Changed.PrevMinute(M(201)), M(200, 254));
    EXPECT_TRUE(Changed.IsPeriodEnd(400));
    EXPECT_FALSE(Changed.IsPeriodEnd(255));

    struct DurationCase {
        std::uint8_t Duration;
        const char* Expected;
    } Durations[] = {{89, "F"}, {90, "T"}, {105, "T"}, {120, "T"}, {121, "F"}, {255, "U"}};
    for (const DurationCase& C : Durations)
        EXPECT_STREQ(L3(Halves.DurationFits3(C.Duration)), C.Expected) << int(C.Duration);
}

TEST(GameStructure, TouchingIntervals) {
    struct Case {
        const char* Structure;
        const char* List;
        const char* Joined;
    } Cases[] = {
        {"45:45", "[<,45=] [46,>]", "[<,>]"},
        {"45:45", "[<,45] [46,>]", "[<,45] [46,>]"},
        {"90", "[<,45] [46,>]", "[<,>]"},
        {"90", "[<,10] [11,20] [21,30] [50,60] [61,>]", "[<,30] [50,>]"},
        {"90", "[<,45+2] [45+3,>]", "[<,>]"},
        {"45:45+15+15+%", "[<,120=] [%1,%5] [%6,>]", "[<,>]"},
        {"90", "[1,>]", "[1,>]"},
        {"90", "?", "?"},
        // A minute whose predecessor cannot be told touches nothing: joining would turn an
        // unknown gap into time on the pitch.
        {"90", "[<,?] [?,>]", "[<,?] [?,>]"},
        {"90", "[<,45+] [45+,>]", "[<,45+] [45+,>]"},
        {"45:45+%", "[<,%] [%,>]", "[<,%] [%,>]"},
    };
    for (const Case& C : Cases) {
        TGameStructure S = Structure(C.Structure);
        TIntervalList L = ParseIntervalList(C.List, poAllowAll);
        // A case expects touching intervals exactly when joining changes the text, so one table
        // drives the checks and the join alike.
        bool Touching = std::string(C.List) != C.Joined;
        EXPECT_EQ(S.HasNoTouchingIntervals(L), !Touching) << C.List;
        EXPECT_EQ(S.IsIntervalListValid(L), !Touching) << C.List;
        S.JoinTouchingIntervals(L);
        EXPECT_EQ(IntervalListToText(L), C.Joined) << C.Structure << " " << C.List;
    }
}
