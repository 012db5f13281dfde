/*
 * Checks the text that each event formatter builds for goals, missed penalties, shoot-out kicks,
 * bookings and line-up entries. Inputs are built field by field on players from an ownerless list,
 * and each result is compared with a literal. Kind, result and card values appear as plain words,
 * unknown values appear as "?", and values out of range also fall back to "?".
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/EventKinds.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "stats/EventTexts.h"

namespace {

struct TPeople {
    TPeople() : Players(nullptr) {}
    // Unlike the match fixture, this adds a new player on every call, without looking for an
    // existing name first.
    TPlayer* P(const std::string& Name) { return static_cast<TPlayer*>(Players.AddNew(Name)); }
    TPlayerList Players;
};

// All minute forms are accepted, so "45+2" parses and prints as 45'+2', and "?" stays unknown.
TMinute Min(const std::string& Text) {
    return ParseMinuteOrUnknown(Text, poAllowAll);
}

} // namespace

TEST(EventTexts, Goals) {
    TPeople F;
    TPlayer* Ann = F.P("Ann");
    TPlayer* Bob = F.P("Bob");
    TPlayer* Cid = F.P("Cid");
    struct Case {
        int Count;
        std::uint8_t Kind;
        std::string Minute;
        std::string Expected;
    };
    // Count picks how many of the four persons are printed. Those after the scorer go into the
    // parentheses, followed by the goal kind. A plain kind adds no word, while an unknown kind
    // adds "?".
    const std::vector<Case> Cases = {
        {1, gkPlain, "12", "2:1 - Ann, 12'"},
        {2, gkPlain, "12", "2:1 - Ann (Bob), 12'"},
        {3, gkAfterCornerKick, "45+2", "2:1 - Ann (Bob, Cid, AfterCornerKick), 45'+2'"},
        {1, gkFromPenalty, "?", "2:1 - Ann (FromPenalty), ?"},
        {1, gkUnknown, "90", "2:1 - Ann (?), 90'"},
        // A damaged count never reads past the four persons.
        {9, gkPlain, "1", "2:1 - Ann (Bob, Cid, ?), 1'"},
    };
    for (const Case& C : Cases) {
        TGoal G;
        G.Score = MakeScore(2, 1);
        // The fourth slot is the null player, which prints as "?" once a count of four or more
        // reaches it.
        G.Persons = {Ann, Bob, Cid, TPlayer::Null()};
        G.PersonCount = static_cast<std::uint8_t>(C.Count);
        G.Kind = C.Kind;
        G.Minute = Min(C.Minute);
        EXPECT_EQ(FormatGoal(G), C.Expected) << C.Expected;
    }
}

TEST(EventTexts, MissedPenaltiesKicksBookingsAndLineUpEntries) {
    TPeople F;
    TPlayer* Ann = F.P("Ann");
    TPlayer* Bob = F.P("Bob");

    TMissedPenalty MP;
    MP.Taker = Ann;
    MP.Gainer = Bob;
    MP.Kind = mpSavedByPost;
    MP.Minute = Min("30");
    // The text is the caption key, two spaces, the taker, then the gainer and the kind in
    // parentheses, then the minute.
    EXPECT_EQ(FormatMissedPenalty(MP), "capMissedPenalty  Ann (Bob, SavedByPost), 30'");
    MP.Gainer = TPlayer::Special();
    MP.Kind = mpUnknown;
    MP.Minute = UnknownMinute;
    // With the special gainer and an unknown kind, the parentheses hold only "?".
    EXPECT_EQ(FormatMissedPenalty(MP), "capMissedPenalty  Ann (?), ?");
    MP.Gainer = TPlayer::Null();
    // The null gainer gives the same text as the special one.
    EXPECT_EQ(FormatMissedPenalty(MP), "capMissedPenalty  Ann (?), ?");

    TPenalty Kick;
    Kick.Score = MakeScore(3, 2);
    Kick.Kicker = Bob;
    // The two result codes are named, as is a missed-penalty kind stored as a result. An unknown
    // result and the out-of-range 77 both print "?".
    for (const auto& [Result, Expected] :
         std::vector<std::pair<std::uint8_t, std::string>>{{prScored, "3:2 - Bob (PenaltyScored)"},
                                                           {prMissed, "3:2 - Bob (PenaltyMissed)"},
                                                           {mpWide, "3:2 - Bob (Wide)"},
                                                           {prUnknown, "3:2 - Bob (?)"},
                                                           {77, "3:2 - Bob (?)"}}) {
        Kick.Result = Result;
        EXPECT_EQ(FormatPenalty(Kick), Expected);
    }

    TBooking B;
    B.Person = Ann;
    B.Minute = Min("67");
    B.Reason = brDiving;
    B.Card = cdRedCard;
    // The text is the person, the minute, the reason in parentheses, then a dash and the card.
    EXPECT_EQ(FormatBooking(B), "Ann, 67' (Diving) - RedCard");
    B.Reason = brUnknown;
    B.Card = cdYellowCard;
    B.Minute = UnknownMinute;
    EXPECT_EQ(FormatBooking(B), "Ann, ? (?) - YellowCard");

    TPlayerStat E;
    E.Player = Bob;
    // A starter prints bare and a substitute prints in parentheses with the minute, or "?" for
    // "$". Both "?" and "*" print in braces.
    for (const auto& [Entry, Expected] :
         std::vector<std::pair<std::string, std::string>>{{"@", "Bob"},
                                                          {"60", "(Bob, 60')"},
                                                          {"$", "(Bob, ?)"},
                                                          {"?", "{Bob}"},
                                                          {"*", "{Bob}"}}) {
        E.Entry = ParseLineUpEntry(Entry, poAllowAll);
        EXPECT_EQ(FormatLineUpEntry(E), Expected) << Entry;
    }
}
