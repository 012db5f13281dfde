/*
 * Tests interval lists of match minutes: their text form and parsing, the rules for a valid list,
 * three-valued containment and overlap, minutes played, list operations, and the small vector
 * TIntervals that holds them. A list is unknown ("?"), empty ("*"), or a run of [From,To] pairs.
 * An end may be the match start "<", the match end ">", unknown "?", a minute with added time such
 * as "45+2", or an open-period minute such as "%3". Several tests check that a shortcut or plain
 * variant answers as the general three-valued rule does over many inputs.
 */
#include <gtest/gtest.h>
#include <vector>

#include "model/Errors.h"
#include "model/Intervals.h"

namespace {
// Low byte is the minute, next byte the added time: M(45, 2) is 557.
constexpr TMinute M(int Minute, int Added = 0) {
    return static_cast<TMinute>(Minute | (Added << 8));
}

// Prints lTrue as T, lFalse as F and any other value as U, so answers compare as strings.
const char* L3(TLogic L) {
    return L == lTrue ? "T" : L == lFalse ? "F" : "U";
}

// Parses with every option allowed, so any end word is accepted and only errors of form raise.
TIntervalList List(const char* Text) {
    return ParseIntervalList(Text, poAllowAll);
}
} // namespace

TEST(Intervals, ParseAndPrint) {
    struct Case {
        const char* Text;
        const char* Printed;
        const char* Display;
    } Cases[] = {
        {"?", "?", "?"},
        {"*", "*", "*"},
        {"[<,>]", "[<,>]", "[<,>]"},
        {"[<, 45]  [60,>]", "[<,45] [60,>]", "[<,45'] [60',>]"},
        {"[ 45+2 ,90= ]", "[45+2,90=]", "[45'+2',90'=]"},
        {"[<,?] [%3,%]", "[<,?] [%3,%]", "[<,?] [%3,%]"},
        {"[?,?]", "[?,?]", "[?,?]"},
        {"[<,60] [75,>] ", "[<,60] [75,>]", "[<,60'] [75',>]"},
    };
    // Each printed form is also parsed back to an equal list. The display form adds an apostrophe
    // to numbered minutes but not to "<", ">", "?" or "%" minutes.
    for (const Case& C : Cases) {
        TIntervalList L = List(C.Text);
        EXPECT_EQ(IntervalListToText(L), C.Printed) << C.Text;
        EXPECT_EQ(IntervalListToTextEx(L, false), C.Display) << C.Text;
        EXPECT_EQ(List(C.Printed), L) << C.Text;
    }
    EXPECT_TRUE(IntervalListIsUnknown(List("?")));
    EXPECT_FALSE(IntervalListIsUnknown(List("*")));
    EXPECT_TRUE(List("*").Intervals.empty());
}

TEST(Intervals, StrictParsingRaisesWithTheWholeText) {
    struct Case {
        const char* Text;
        std::uint8_t Options;
    } Cases[] = {
        {" [<,45]", poAllowAll},       // group not at the start
        {"[<,45] x", poAllowAll},      // leftover text
        {"[<,45]x[46,>]", poAllowAll}, // leftover text between groups
        {"[<;45]", poAllowAll},        // no comma
        {"[<,45", poAllowAll},         // no closing bracket
        {"[<]  [,45]", poAllowAll},    // the comma belongs to a later group
        {"[<,45,50]", poAllowAll},     // three ends
        {"[45,30]", poAllowAll},       // To before From
        {"[<,45] [45,>]", poAllowAll}, // shared minute
        {"[46,>] [<,45]", poAllowAll}, // out of order
        {"[<,60] [45,>]", poAllowAll}, // overlapping
        {"[<,>]", poAllowAll & ~poAllowStart},
        {"[<,>]", poAllowAll & ~poAllowEnd},
        {"[?,45]", poAllowAll & ~poAllowUnknown},
        {"[%1,%2]", poAllowAll & ~poAllowOpen},
        {"[0,45]", poAllowAll},
    };
    // The exception holds the whole input text, not just the part where parsing failed.
    for (const Case& C : Cases) {
        try {
            ParseIntervalList(C.Text, C.Options);
            ADD_FAILURE() << "accepted " << C.Text;
        } catch (const EKVTInvalidIntervalList& E) {
            EXPECT_EQ(E.LText().Param1, C.Text);
        }
    }
}

TEST(Intervals, ValidityAcceptsWhatStaysUnknown) {
    struct Case {
        std::vector<TInterval> Intervals;
        bool Valid;
    } Cases[] = {
        {{{M(1), M(45)}, {M(46), MatchEndMinute}}, true},
        {{{M(1), M(45, 255)}, {M(45, 1), M(60)}}, false}, // 45+1 lies within 45+
        {{{M(1), M(45, 255)}, {M(45, 3), M(60)}}, true},  // unknown, so accepted
        {{{UnknownMinute, M(45)}, {M(46), UnknownMinute}}, true},
        // Each of the four pair tests alone, the others staying unknown.
        {{{M(10), UnknownMinute}, {M(10), UnknownMinute}}, false}, // J.From <= I.From
        {{{UnknownMinute, M(20)}, {UnknownMinute, M(15)}}, false}, // J.To <= I.To
        {{{M(10), UnknownMinute}, {UnknownMinute, M(8)}}, false},  // J.To <= I.From
        {{{UnknownMinute, M(20)}, {M(15), UnknownMinute}}, false}, // J.From <= I.To
        {{{M(60), M(45)}}, false},
        {{{MatchStartMinute, MatchStartMinute}}, true},
    };
    // Lists are built directly, bypassing the parser's checks. CheckIntervalList must raise
    // EKVTInternalError exactly where IntervalListIsValid says false.
    for (const Case& C : Cases) {
        TIntervalList L{C.Intervals, 0};
        EXPECT_EQ(IntervalListIsValid(L), C.Valid) << IntervalListToText(L);
        if (C.Valid)
            EXPECT_NO_THROW(CheckIntervalList(L));
        else
            EXPECT_THROW(CheckIntervalList(L), EKVTInternalError);
    }
}

TEST(Intervals, ContainsAndOverlaps) {
    struct MinuteCase {
        const char* List;
        TMinute Minute;
        const char* Expected;
    } Contains[] = {
        {"[<,45] [60,>]", M(45), "T"},
        {"[<,45] [60,>]", M(50), "F"},
        {"[<,45] [60,>]", M(60), "T"},
        {"[<,45] [60,>]", M(45, 2), "F"},
        {"[<,45+] [60,>]", M(45, 2), "U"},
        {"[<,45+] [60,>]", M(45, 255), "U"},
        {"[<,?]", M(89), "U"},
        {"[<,?]", MatchStartMinute, "T"},
        {"*", M(10), "F"},
        {"?", M(10), "U"},
        {"[<,>]", UnknownMinute, "T"},
        {"[10,20]", UnknownMinute, "U"},
    };
    // A list spanning the whole match holds even an unknown minute, and "[<,?]" holds the match
    // start for sure. An end of "45+" leaves every 45-plus-added-time minute unknown.
    for (const MinuteCase& C : Contains)
        EXPECT_STREQ(L3(IntervalListContainsMinute3(C.Minute, List(C.List))), C.Expected)
            << C.List << " at " << MinuteToText(C.Minute);

    struct PairCase {
        const char *A, *B, *Expected;
    } Overlaps[] = {
        {"[<,45]", "[46,>]", "F"},  {"[<,45]", "[45,>]", "T"},
        {"[<,60]", "[30,40]", "T"}, {"[<,45+]", "[45+2,>]", "U"},
        {"[<,?]", "[60,>]", "U"},   {"[?,30]", "[60,>]", "F"},
        {"[<,?]", "[<,>]", "T"},    {"*", "[<,>]", "F"},
        {"?", "[<,>]", "U"},        {"[<,20] [70,>]", "[30,60] [80,85]", "T"},
    };
    // Each pair is checked both ways round, since overlap must not depend on order. A gap between
    // 45 and 46 means no overlap, while a shared 45 is one.
    for (const PairCase& C : Overlaps) {
        EXPECT_STREQ(L3(IntervalListsOverlap3(List(C.A), List(C.B))), C.Expected)
            << C.A << " / " << C.B;
        EXPECT_STREQ(L3(IntervalListsOverlap3(List(C.B), List(C.A))), C.Expected)
            << C.B << " / " << C.A;
    }
}

TEST(Intervals, MinutesPlayed) {
    struct Case {
        const char* List;
        std::uint8_t Length;
        std::uint8_t Expected;
    } Cases[] = {
        {"[<,>]", 90, 90},
        {"[46,>]", 90, 45},
        {"[45+2,>]", 90, 45},
        {"[<,45=] [46,>]", 90, 90},
        {"[<,60] [75,>]", 90, 76},
        {"[<,%4]", 120, 120},
        {"[80,>]", 70, 0},
        {"*", 90, 0},
        {"?", 90, 255},
        {"[<,?]", 90, 255},
        // An unknown playing time only matters where an end stands for the match end.
        {"[<,>]", 255, 255},
        {"[<,>]", 241, 255},
        {"[10,30]", 255, 21},
    };
    // Both ends count: "[<,60] [75,>]" of 90 gives 60 + (90 - 75 + 1) = 76. A start in added time
    // after 45 counts 46 to 90, giving 45. An interval starting past a 70-minute match gives 0.
    for (const Case& C : Cases)
        EXPECT_EQ(IntervalListMinutes(List(C.List), C.Length), C.Expected)
            << C.List << " of " << int(C.Length);
    TIntervalList Invalid{{{M(60), M(45)}}, 0};
    // A list whose To lies before its From gives 255 rather than raising.
    EXPECT_EQ(IntervalListMinutes(Invalid, 90), 255);
}

// A list of one stay takes a shortcut over the minute bytes; it must answer as the three-valued
// order does for every pair of ends, the reserved words and codes of damaged files included.
TEST(Intervals, MinutesPlayedOfOneStayFollowTheMinuteOrder) {
    const TMinute Ends[] = {MatchStartMinute,
                            MatchEndMinute,
                            UnknownMinute,
                            M(1),
                            M(45),
                            M(45, 1),
                            M(45, 3),
                            M(45, atWholeMinute),
                            M(45, atUnknown),
                            M(46),
                            M(90),
                            MakeOpenPeriodMinute(1),
                            MakeOpenPeriodMinute(3),
                            SomeOpenPeriodMinute,
                            253,
                            254};
    for (TMinute From : Ends)
        for (TMinute To : Ends)
            for (std::uint8_t Length : {90, 255}) {
                const TInterval I{From, To};
                std::uint8_t Expected = UnknownMinutesPlayed;
                bool Throws = false;
                // Where To surely lies before From, the expected answer stays UnknownMinutesPlayed
                // and IntervalMinutes is not asked. Otherwise the list must give exactly the
                // single interval's result, or raise the same EKVTInternalError.
                if (MinuteLess3(To, From) != lTrue) {
                    try {
                        Expected = IntervalMinutes(I, Length);
                    } catch (const EKVTInternalError&) {
                        Throws = true;
                    }
                }
                const TIntervalList L{{I}, 0};
                if (Throws)
                    EXPECT_THROW(IntervalListMinutes(L, Length), EKVTInternalError);
                else
                    EXPECT_EQ(IntervalListMinutes(L, Length), Expected)
                        << From << " " << To << " of " << int(Length);
            }
}

TEST(Intervals, ListOperations) {
    TIntervalList L = List("[60,>]");
    IntervalListMerge(L, List("[<,45]"));
    EXPECT_EQ(IntervalListToText(L), "[<,45] [60,>]");
    // Merging an unknown list makes the whole list unknown and drops the intervals it held.
    IntervalListMerge(L, List("?"));
    EXPECT_TRUE(IntervalListIsUnknown(L));
    EXPECT_TRUE(L.Intervals.empty());
    IntervalListClear(L);
    // A cleared list is the empty list, printed "*".
    EXPECT_EQ(IntervalListToText(L), "*");

    EXPECT_TRUE(IntervalListHasUnknown(List("?")));
    EXPECT_TRUE(IntervalListHasUnknown(List("[<,45] [?,>]")));
    // An end of "45+" has unknown added time but is not an unknown end; only "?" counts here.
    EXPECT_FALSE(IntervalListHasUnknown(List("[<,45+]")));

    EXPECT_STREQ(L3(IntervalListIsWholeMatch3(List("[<,>]"))), "T");
    EXPECT_STREQ(L3(IntervalListIsWholeMatch3(List("[<,90]"))), "F");
    EXPECT_STREQ(L3(IntervalListIsWholeMatch3(List("[?,>]"))), "U");
    // Two intervals that cover the whole match still give F; a single "[<,>]" gives T.
    EXPECT_STREQ(L3(IntervalListIsWholeMatch3(List("[<,45] [46,>]"))), "F");
    EXPECT_STREQ(L3(IntervalListIsWholeMatch3(List("?"))), "U");

    TIntervalList Clipped = List("[<,30] [50,?] [60,>]");
    // Only the ">" end is replaced by the given minute; "<" and the unknown end stay as they were.
    ClipIntervalEnds(Clipped, M(55));
    EXPECT_EQ(IntervalListToText(Clipped), "[<,30] [50,?] [60,55]");

    TInterval I = MakeInterval(M(45, 2), MatchEndMinute);
    EXPECT_EQ(IntervalToWord(I), 0x00FC022Du);
    // IntervalToWord packs both ends into one number, and IntervalFromWord turns that number back
    // into an equal interval.
    EXPECT_EQ(IntervalFromWord(0x00FC022Du), I);
}

// Wherever the minute and every end of the list are plain, the plain containment answers as
// the three-valued one does (lTrue or not), over every pair of a varied set of minutes.
TEST(Intervals, PlainContainmentAgreesWithTheThreeValuedOne) {
    const char* Texts[] = {"<",  "1",    "45", "45+1", "45+2", "45+", "45=", "46",
                           "90", "90+3", "%",  "%1",   "%7",   ">",   "?"};
    std::vector<TMinute> Minutes;
    for (const char* T : Texts)
        Minutes.push_back(ParseMinuteOrUnknown(T, poAllowAll));
    // Of these, only "45+", "45=", a bare "%" and "?" are not plain; "<", ">", numbered
    // open-period minutes and known added time are plain.
    const std::vector<bool> Plain = {true, true, true,  true, true, false, false, true,
                                     true, true, false, true, true, true,  false};
    for (std::size_t I = 0; I < Minutes.size(); ++I)
        EXPECT_EQ(IsPlainMinute(Minutes[I]), Plain[I]) << Texts[I];
    EXPECT_FALSE(IsPlainMinute(M(mbMatchEnd, 3))) << "an end word with added time";

    // Every ordered pair of the 15 minutes forms a list on its own and again with [60,70]
    // appended, making 450 lists.
    std::vector<TIntervalList> Lists;
    for (TMinute From : Minutes)
        for (TMinute To : Minutes) {
            TIntervalList L;
            IntervalListAdd(L, {From, To});
            Lists.push_back(L);
            IntervalListAdd(L, {M(60), M(70)});
            Lists.push_back(L);
        }
    int Compared = 0;
    for (const TIntervalList& L : Lists) {
        if (!IntervalListIsPlain(L))
            continue;
        for (TMinute Minute : Minutes) {
            if (!IsPlainMinute(Minute))
                continue;
            ++Compared;
            EXPECT_EQ(PlainIntervalListContains(Minute, L),
                      IntervalListContainsMinute3(Minute, L) == lTrue)
                << MinuteToText(Minute) << " in " << IntervalListToText(L);
        }
    }
    // Makes sure the two plain filters leave enough pairs for the agreement to mean something.
    EXPECT_GT(Compared, 1000);
    TIntervalList Unknown;
    IntervalListSetUnknown(Unknown);
    // An unknown list is never plain, even though it holds no intervals.
    EXPECT_FALSE(IntervalListIsPlain(Unknown));
}

// The intervals hold one interval inside and spill to the heap beyond it; every operation
// keeps the values and their order across that boundary, copies and moves.
TEST(Intervals, IntervalsKeepTheirValuesInsideAndOnTheHeap) {
    auto Numbers = [](const TIntervals& V) {
        std::vector<int> N;
        for (const TInterval& I : V)
            N.push_back(I.From);
        return N;
    };
    // Counts 0 and 1 fit the inline slot, while 2 and 5 need the heap; the self-append below
    // doubles every count.
    for (int Count : {0, 1, 2, 5}) {
        SCOPED_TRACE(Count);
        TIntervals V;
        for (int I = 0; I < Count; ++I)
            V.push_back({M(10 * I + 1), M(10 * I + 5)});
        std::vector<int> Expected;
        for (int I = 0; I < Count; ++I)
            Expected.push_back(10 * I + 1);
        EXPECT_EQ(Numbers(V), Expected);

        TIntervals Copy = V;
        EXPECT_EQ(Copy, V);
        TIntervals Moved = std::move(Copy);
        EXPECT_EQ(Moved, V);
        // A moved-from TIntervals is left empty; the next line relies on that when copying into it
        // again.
        EXPECT_TRUE(Copy.empty());
        Copy = Moved;
        Moved = std::move(Copy);
        EXPECT_EQ(Moved, V);

        // Its own intervals appended to itself, then the first half erased again.
        V.insert(V.end(), V.begin(), V.end());
        std::vector<int> Twice = Expected;
        Twice.insert(Twice.end(), Expected.begin(), Expected.end());
        EXPECT_EQ(Numbers(V), Twice);
        // Erasing the first Count entries leaves exactly the original run.
        V.erase(V.begin(), V.begin() + Count);
        EXPECT_EQ(Numbers(V), Expected);
        // Pushes a copy of V's own front element, which is read from V's storage while the push
        // may grow it.
        V.push_back(V.empty() ? TInterval{M(7), M(8)} : V.front());
        EXPECT_EQ(V.size(), static_cast<std::size_t>(Count + 1));
        V.resize(1);
        EXPECT_EQ(V.size(), 1u);
        V.clear();
        EXPECT_TRUE(V.empty());
    }
    TIntervals Many;
    Many.resize(65535);
    // 65535 is the most a TIntervals will hold: one more push raises ERangeError, and the size
    // stays unchanged.
    EXPECT_THROW(Many.push_back({}), ERangeError);
    EXPECT_EQ(Many.size(), 65535u);
}
