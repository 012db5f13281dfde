/*
 * Checks the packed minute codes: parsing texts under option bits, printing them back in plain and
 * display form, validating codes, and three-valued comparison where an unknown part gives
 * lUnknown. The same kind of parse, print and compare functions is checked for minutes played and
 * line-up entries. Expected codes are built with M so that each case shows its minute and
 * added-time parts. L3 turns a TLogic into "T", "F" or "U" so that expectations read as short
 * strings.
 */
#include <gtest/gtest.h>

#include "model/Errors.h"
#include "model/Minutes.h"

namespace {
// Builds a code with the minute in the low byte and the added time in the next byte, so M(45, 2)
// is 45 + 2 * 256 = 557. Per the cases, added 255 prints as "+", added 254 as "=", and minute 251
// marks an open period printed with "%".
constexpr TMinute M(int Minute, int Added = 0) {
    return static_cast<TMinute>(Minute | (Added << 8));
}

const char* L3(TLogic L) {
    return L == lTrue ? "T" : L == lFalse ? "F" : "U";
}
} // namespace

TEST(Minutes, EveryFormParsesUnderItsOptionBitAndPrintsBack) {
    struct Case {
        const char* Text;
        std::uint8_t Options;
        TMinute Expected;
        const char* Display;
    } Cases[] = {
        {"?", poAllowUnknown, UnknownMinute, "?"},
        {"<", poAllowStart, MatchStartMinute, "<"},
        {">", poAllowEnd, MatchEndMinute, ">"},
        {"45", 0, M(45), "45'"},
        {"45+2", 0, M(45, 2), "45'+2'"},
        {"45+", 0, M(45, 255), "45'+"},
        {"45=", 0, M(45, 254), "45'="},
        {"%7", poAllowOpen, M(251, 7), "%7"},
        {"%", poAllowOpen, M(251, 255), "%"},
        {"240+20", 0, M(240, 20), "240'+20'"},
        {"1", 0, M(1), "1'"},
        {"%100", poAllowOpen, M(251, 100), "%100"},
    };
    // Each case checks that both parsers read the text, that MinuteToText gives the exact input
    // back, and that MinuteToDisplayText adds the apostrophes, as "45+2" shown as "45'+2'".
    for (const Case& C : Cases) {
        EXPECT_EQ(ParseMinuteOrUnknown(C.Text, C.Options), C.Expected) << C.Text;
        // The unknown minute is no minute code: only the OrUnknown form reads it.
        if (IsUnknownMinute(C.Expected)) {
            EXPECT_THROW(ParseMinute(C.Text, poAllowAll), EKVTInvalidMinute);
        } else {
            // OR-ing poAllowAll in shows that the extra bits do not make these texts fail.
            EXPECT_EQ(ParseMinute(C.Text, C.Options | poAllowAll), C.Expected) << C.Text;
        }
        EXPECT_EQ(MinuteToText(C.Expected), C.Text);
        EXPECT_EQ(MinuteToDisplayText(C.Expected), C.Display);
        // Each reserved form needs its own bit; the plain forms need none.
        if (C.Options != 0) {
            // Masking out just the case's own bit, while leaving every other bit set, shows that
            // each reserved form depends on exactly that bit.
            EXPECT_THROW(ParseMinuteOrUnknown(C.Text, poAllowAll & ~C.Options), EKVTInvalidMinute)
                << C.Text;
        }
    }
}

TEST(Minutes, BadTextsRaiseTheMinuteErrorWithTheWholeText) {
    for (const char* Bad :
         {"",    "0",  "241",   "45+0", "45+21", "%101", "%0", "+",   "=",   "45'", " 45",
          "45 ", "-1", "45+2+", "45=1", "+2",    "%x",   "<>", "?+1", "256", "45+="}) {
        // Per this list, a minute must be 1 to 240, an added time 1 to 20 and an open-period
        // number 1 to 100. Texts with spaces, apostrophes, leading or doubled signs, or mixed
        // forms such as "<>" and "?+1" fail, and "256" is out of range.
        try {
            ParseMinuteOrUnknown(Bad, poAllowAll);
            ADD_FAILURE() << "accepted " << Bad;
        } catch (const EKVTInvalidMinute& E) {
            // Param1 of the error's text carries the rejected input unchanged, including empty and
            // padded texts.
            EXPECT_EQ(E.LText().Param1, Bad);
        }
    }
}

TEST(Minutes, OnlyValidCodesAreMadeOrPrinted) {
    // MakeMinute(0, 254) and MakeMinute(252, 3) are expected to give the start and end codes, so
    // these pairs are accepted rather than refused as ordinary minutes.
    EXPECT_EQ(MakeMinute(0, 254), MatchStartMinute);
    EXPECT_EQ(MakeMinute(252, 3), MatchEndMinute);
    EXPECT_EQ(MakeOpenPeriodMinute(5), M(251, 5));
    // Each bad code breaks one rule: added time after minute 0, added 21 or 253, minute 241, open
    // period 0 or 101, minutes 250 and 253, and the unknown code, which no function here accepts
    // as a valid minute.
    for (TMinute Bad : {M(0, 1), M(45, 21), M(45, 253), M(241), M(251, 0), M(251, 101), M(250),
                        M(253), UnknownMinute}) {
        EXPECT_FALSE(IsValidMinute(Bad)) << Bad;
        EXPECT_THROW(CheckMinute(Bad), EKVTInternalError) << Bad;
        EXPECT_THROW(MinuteToTextEx(Bad, true), EKVTInternalError) << Bad;
    }
    // A minute of 256 does not fit the low byte and an open period of 0 is out of range, so both
    // constructors throw instead of building a code.
    EXPECT_THROW(MakeMinute(256, 0), EKVTInternalError);
    EXPECT_THROW(MakeOpenPeriodMinute(0), EKVTInternalError);
}

TEST(Minutes, ThreeValuedOrder) {
    // Expected results of LessOrEqual, Less and Equal.
    struct Case {
        TMinute A, B;
        const char *LessOrEqual, *Less, *Equal;
    } Cases[] = {
        {M(45), M(46), "T", "T", "F"},
        {M(46), M(45), "F", "F", "F"},
        {M(45), M(45), "T", "F", "T"},
        {M(45), M(45, 1), "T", "T", "F"},
        {M(45, 1), M(45, 255), "T", "U", "U"},
        {M(45, 255), M(45, 1), "U", "F", "U"},
        {M(45, 3), M(45, 255), "U", "U", "U"},
        {M(45, 255), M(45, 254), "T", "U", "U"},
        {M(45, 254), M(45, 20), "F", "F", "F"},
        {M(45, 255), M(45, 255), "U", "U", "U"},
        {M(45, 2), M(45, 3), "T", "T", "F"},
        {M(45, 254), M(46), "T", "T", "F"},
        {M(240), M(251, 1), "T", "T", "F"},
        {M(251, 255), M(251, 4), "U", "U", "U"},
        {M(251, 4), MatchEndMinute, "T", "T", "F"},
        {UnknownMinute, M(45), "U", "U", "U"},
        {UnknownMinute, MatchEndMinute, "T", "U", "U"},
        {MatchStartMinute, UnknownMinute, "T", "U", "U"},
        {MatchEndMinute, UnknownMinute, "U", "F", "U"},
        {UnknownMinute, MatchStartMinute, "U", "F", "U"},
        {MatchStartMinute, MatchStartMinute, "T", "F", "T"},
        {MatchEndMinute, MatchEndMinute, "T", "F", "T"},
    };
    // Per the cases, an unspecified added time "45+" compares as unknown against a given added
    // time in the same minute. "45=" sorts after every added time of its minute and before 46, and
    // an open period "%4" lies after 240 and before the end. The unknown minute is known only to
    // lie between the start and the end.
    for (const Case& C : Cases) {
        std::string Pair = MinuteToText(C.A) + " " + MinuteToText(C.B);
        EXPECT_STREQ(L3(MinuteLessOrEqual3(C.A, C.B)), C.LessOrEqual) << Pair;
        EXPECT_STREQ(L3(MinuteLess3(C.A, C.B)), C.Less) << Pair;
        EXPECT_STREQ(L3(MinutesEqual3(C.A, C.B)), C.Equal) << Pair;
    }
    // CompareMinutes gives a plain order for sorting with no unknown answer: "45+" comes after
    // "45=", and 46 comes after 45+20.
    EXPECT_EQ(CompareMinutes(M(45, 255), M(45, 254)), 1);
    EXPECT_EQ(CompareMinutes(M(46), M(45, 20)), 1);
    EXPECT_EQ(CompareMinutes(M(45, 2), M(45, 2)), 0);
}

TEST(Minutes, WithinDuration) {
    struct Case {
        TMinute Minute;
        std::uint8_t Duration;
        bool AllowOpen;
        const char* Expected;
    } Cases[] = {
        {M(90), 90, false, "T"},
        {M(91), 90, false, "F"},
        {M(90, 5), 90, false, "T"},
        {M(91), 255, false, "U"},
        {M(30), 245, false, "T"},
        {M(251, 3), 90, false, "F"},
        {M(251, 3), 90, true, "T"},
        {MatchEndMinute, 0, false, "T"},
        {MatchStartMinute, 255, false, "T"},
        {UnknownMinute, 90, true, "U"},
    };
    // Per the cases, a minute with added time counts by its base minute, so 90+5 is within 90.
    // Open-period minutes count only when AllowOpen is set. The start and end are within even for
    // durations 0 and 255, and 91 against 255 is unknown.
    for (const Case& C : Cases)
        EXPECT_STREQ(L3(MinuteWithinDuration3(C.Minute, C.Duration, C.AllowOpen)), C.Expected)
            << MinuteToText(C.Minute) << " in " << int(C.Duration);
}

TEST(Minutes, MinutesPlayed) {
    EXPECT_EQ(ParseMinutesPlayed("0"), 0);
    EXPECT_EQ(ParseMinutesPlayed("240"), 240);
    // 255 is the unknown minutes-played value; it is read from "?" only under poAllowUnknown and
    // printed back as "?".
    EXPECT_EQ(ParseMinutesPlayedOrUnknown("?", poAllowUnknown), 255);
    // Without the unknown bit, "?" is rejected like any other bad text, with the whole text in
    // Param1.
    for (const char* Bad : {"241", "", "-1", "?", "9x"}) {
        try {
            ParseMinutesPlayedOrUnknown(Bad, 0);
            ADD_FAILURE() << "accepted " << Bad;
        } catch (const EKVTInvalidMinutesPlayed& E) {
            EXPECT_EQ(E.LText().Param1, Bad);
        }
    }
    EXPECT_EQ(MinutesPlayedToTextOrUnknown(255), "?");
    EXPECT_EQ(MinutesPlayedToTextOrUnknown(90), "90");
    EXPECT_THROW(CheckMinutesPlayed(241), EKVTInternalError);
    // CheckMinutesPlayed accepts the unknown 255 but raises an internal error for 241, just past
    // the 240 limit.
    EXPECT_NO_THROW(CheckMinutesPlayed(255));

    // Each comparison with 255 on either side answers unknown.
    EXPECT_STREQ(L3(MinutesPlayedLessOrEqual3(45, 90)), "T");
    EXPECT_STREQ(L3(MinutesPlayedLessOrEqual3(255, 90)), "U");
    EXPECT_STREQ(L3(MinutesPlayedGreater3(90, 45)), "T");
    EXPECT_STREQ(L3(MinutesPlayedGreater3(90, 255)), "U");
    EXPECT_STREQ(L3(MinutesPlayedAtLeast3(1, 0)), "F");
    EXPECT_STREQ(L3(MinutesPlayedAtLeast3(1, 255)), "U");
    EXPECT_STREQ(L3(IsZeroMinutesPlayed3(0)), "T");
    EXPECT_STREQ(L3(IsZeroMinutesPlayed3(255)), "U");
}

TEST(Minutes, LineUpEntries) {
    struct Case {
        const char* Text;
        TLineUpTime Entry;
        bool Unknown;
        const char *Starter, *Substitute;
    } Cases[] = {
        {"?", {lsUnknown, UnknownMinute}, true, "U", "U"},
        {"@", {lsStarter, UnknownMinute}, false, "T", "F"},
        {"*", {lsDidNotPlay, UnknownMinute}, false, "F", "F"},
        {"$", {lsSubstitute, UnknownMinute}, true, "F", "T"},
        {"60", {lsSubstitute, M(60)}, false, "F", "T"},
        {"45+", {lsSubstitute, M(45, 255)}, false, "F", "T"},
    };
    // Per the cases, "@" is a starter, "*" did not play, "$" is a substitute at an unknown minute,
    // and a minute text is a substitute at that minute. "?" is unknown in every way. "$" counts as
    // an unknown entry while "45+" does not, though both are substitutes.
    for (const Case& C : Cases) {
        TLineUpTime E = ParseLineUpEntry(C.Text, poAllowAll);
        EXPECT_EQ(E, C.Entry) << C.Text;
        EXPECT_EQ(LineUpEntryToText(E), C.Text);
        EXPECT_EQ(IsLineUpEntryUnknown(E), C.Unknown) << C.Text;
        EXPECT_STREQ(L3(LineUpIsStarter3(E)), C.Starter) << C.Text;
        EXPECT_STREQ(L3(LineUpIsSubstitute3(E)), C.Substitute) << C.Text;
    }
    // An uncertain status prints only its minute, so its text reads back as a substitute and not
    // as the same entry; it leaves both starter and substitute unknown.
    TLineUpTime Uncertain{lsUncertain, M(70)};
    EXPECT_EQ(LineUpEntryToText(Uncertain), "70");
    EXPECT_STREQ(L3(LineUpIsStarter3(Uncertain)), "U");
    EXPECT_STREQ(L3(LineUpIsSubstitute3(Uncertain)), "U");
    // Minute 0 is no valid minute, so a line-up text of "0" fails with the minute error.
    EXPECT_THROW(ParseLineUpEntry("0", poAllowAll), EKVTInvalidMinute);
}
