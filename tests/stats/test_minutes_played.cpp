// Minutes played from end to end: a match's line-ups, bookings and goals are turned into
// playing-time intervals and minutes, and the tournament-by-player run counts games, minutes
// and plus/minus from them. Every expected value was worked out by hand from the match.

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "model/EventKinds.h"
#include "stats/TableProcessors.h"
#include "tests/stats/TourFixture.h"

namespace {

// One line-up entry and what the match must derive for it. Pitch nullptr: a repeated entry,
// whose times live on the player's first entry.
struct TEntryCase {
    const char* Player; // "?" the null player, "*" nobody
    // Line-up state text as ParseLineUpEntry reads it: "@" for a starter, a minute for coming on,
    // "*" for not playing, "?" for unknown.
    const char* State;
    const char* Pitch;
    const char* Goal;
    // 255 is expected where the minutes cannot be known, as for a stay from an unknown minute or
    // in a match of unknown length.
    int Minutes;
    // Case V passes 0 here so its "?" state counts as not given.
    std::uint8_t Flags = psfStateGiven;
    // The Given fields are copied into the entry only when set; the flags say which of them the
    // match uses instead of deriving.
    const char* GivenPitch = nullptr;
    const char* GivenGoal = nullptr;
    // A negative value means no minutes were given.
    int GivenMinutes = -1;
    TManualPlusMinusArray GivenPlusMinus = {};
};

struct TCardCase {
    const char* Player;
    const char* Minute;
    std::uint8_t Card;
};

// The side of a goal is derived from its running score.
struct TGoalCase {
    // The scorer uses the same "?" and "*" names as TEntryCase::Player.
    const char* Scorer;
    const char* Minute;
    const char* Score;
    std::uint8_t Kind = gkPlain;
};

struct TMinutesCase {
    const char* Name;
    const char* Structure;
    std::uint8_t PlayingTime;
    std::vector<TEntryCase> Host;
    std::vector<TEntryCase> Guest;
    std::vector<TCardCase> Cards;
    std::vector<TGoalCase> Goals;
    // After the tournament-by-player run: games, minutes (with "?n" for n games of unknown
    // minutes), plus and minus, own goals when any; "null" collects nobody's entries.
    std::vector<std::string> Players;
};

void PrintTo(const TMinutesCase& C, std::ostream* Os) {
    *Os << C.Name;
}

// The text is split at its colon, so "1:2" gives a score of 1 for the host and 2 for the guest.
TScore ScoreOf(const std::string& S) {
    const auto Colon = S.find(':');
    return MakeScore(ParseGoals(S.substr(0, Colon), 1), ParseGoals(S.substr(Colon + 1), 1));
}

TMinute MinuteOf(const std::string& S) {
    return ParseMinuteOrUnknown(S, poAllowAll);
}

// For example "B g1 m0 ?1 +1-0": the "?n" part appears only with games of unknown minutes and "og"
// only with own goals.
std::string PlayerLine(const std::string& Name, TPlayer& P) {
    const TLineUpInterface& L = P.LineUps();
    std::string S = Name + " g" + std::to_string(L.TimePlayed.GetGames().GetValue()) + " m" +
                    std::to_string(L.TimePlayed.Minutes);
    if (L.TimePlayed.GamesUnknown > 0)
        S += " ?" + std::to_string(L.TimePlayed.GamesUnknown);
    S += " +" + std::to_string(L.Plus.Value) + "-" + std::to_string(L.Minus.Value);
    if (P.Events().OwnGoals.Value > 0)
        S += " og" + std::to_string(P.Events().OwnGoals.Value);
    return S;
}

// Case 1: A's stay ends at 45 including added time, so the goal at 45+2 is A's +1, while B, on
// from 46, takes the goal at 46 as -1 and plays 90 - 46 + 1 = 45 minutes.
const std::vector<TMinutesCase> Cases = {
    {"starter substituted at half time; goals in added time and at the substitution minute",
     "45:45",
     90,
     {{"A", "@", "[<,45=]", "[<,45=]", 45}, {"B", "46", "[46,>]", "[46,>]", 45}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {},
     {{"A", "45+2", "1:0"}, {"G", "46", "1:1"}},
     {"A g1 m45 +1-0", "B g1 m45 +0-1", "G g1 m90 +1-1"}},

    {"substitute sent off",
     "45:45",
     90,
     {{"K", "@", "[<,>]", "[<,>]", 90},
      {"A", "@", "[<,59]", "*", 59},
      {"B", "60", "[60,80]", "*", 21}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {{"B", "80", cdRedCard}},
     {{"B", "70", "1:0"}, {"G", "85", "1:1"}},
     {"A g1 m59 +0-0", "B g1 m21 +1-0", "G g1 m90 +1-1", "K g1 m90 +1-1"}},

    // A second yellow card is entered as the red card that follows the first yellow.
    {"second yellow card after coming on",
     "45:45",
     90,
     {{"K", "@", "[<,>]", "[<,>]", 90},
      {"A", "@", "[<,29]", "*", 29},
      {"B", "30", "[30,80]", "*", 51}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {{"B", "55", cdYellowCard}, {"B", "80", cdRedCard}},
     {{"G", "85", "0:1"}},
     {"A g1 m29 +0-0", "B g1 m51 +0-0", "G g1 m90 +1-0", "K g1 m90 +0-1"}},

    // Only a red card ends a stay: two yellow records without it leave the player on.
    {"two yellow cards without the red card",
     "45:45",
     90,
     {{"K", "@", "[<,>]", "[<,>]", 90},
      {"A", "@", "[<,29]", "*", 29},
      {"B", "30", "[30,>]", "*", 61}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {{"B", "55", cdYellowCard}, {"B", "80", cdYellowCard}},
     {{"G", "85", "0:1"}},
     {"A g1 m29 +0-0", "B g1 m61 +0-1", "G g1 m90 +1-0", "K g1 m90 +0-1"}},

    {"starter sent off in added time",
     "45:45",
     90,
     {{"A", "@", "[<,45+2]", "[<,45+2]", 45}, {"H", "@", "[<,>]", "*", 90}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {{"A", "45+2", cdRedCard}},
     {{"G", "45+2", "0:1"}, {"G", "45+3", "0:2"}},
     {"A g1 m45 +0-1", "G g1 m90 +2-0", "H g1 m90 +0-2"}},

    {"goalkeeper replaced and sent off; an outfield player goes in goal",
     "45:45",
     90,
     {{"K1", "@", "[<,59]", "[<,59]", 59},
      {"K2", "60", "[60,80]", "[60,80]", 21},
      {"D", "@", "[<,>]", "[81,>]", 90, psfStateGiven | psfTimeInGoalGiven, nullptr, "[81,>]"}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {{"K2", "80", cdRedCard}},
     {{"G", "85", "0:1"}},
     {"D g1 m90 +0-1", "G g1 m90 +1-0", "K1 g1 m59 +0-0", "K2 g1 m21 +0-0"}},

    {"extra time with substitutions at 91 and 106 and a red card at 118",
     "45:45+15+15",
     120,
     {{"A", "@", "[<,90=]", "[<,90=]", 90},
      {"B", "91", "[91,>]", "[91,>]", 30},
      {"C", "@", "[<,105=]", "*", 105},
      {"D", "106", "[106,>]", "*", 15},
      {"E", "@", "[<,118]", "*", 118}},
     {{"G", "@", "[<,>]", "[<,>]", 120}},
     {{"E", "118", cdRedCard}},
     {{"A", "90+1", "1:0"}, {"G", "119", "1:1"}},
     {"A g1 m90 +1-0", "B g1 m30 +0-1", "C g1 m105 +1-0", "D g1 m15 +0-1", "E g1 m118 +1-0",
      "G g1 m120 +1-1"}},

    {"substitute substituted",
     "45:45",
     90,
     {{"A", "@", "[<,45=]", "[<,45=]", 45},
      {"B", "46", "[46,74]", "[46,74]", 29},
      {"C", "75", "[75,>]", "[75,>]", 16}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {},
     {{"G", "74", "0:1"}, {"G", "75", "0:2"}},
     {"A g1 m45 +0-0", "B g1 m29 +0-1", "C g1 m16 +0-1", "G g1 m90 +2-0"}},

    {"substitutions in added time",
     "45:45",
     90,
     {{"A", "@", "[<,45]", "[<,45]", 45},
      {"B", "45+1", "[45+1,90+2]", "[45+1,90+2]", 45},
      {"C", "90+3", "[90+3,>]", "[90+3,>]", 0}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {},
     {{"G", "45+1", "0:1"}, {"G", "90+4", "0:2"}},
     {"A g1 m45 +0-0", "B g1 m45 +0-1", "C g1 m0 +0-1", "G g1 m90 +2-0"}},

    // A state that was not given makes a starter; a given unknown state, a stay from an
    // unknown minute.
    {"unknown line-up states",
     "45:45",
     90,
     {{"K", "@", "[<,>]", "[<,>]", 90},
      {"U", "?", "[?,>]", "*", 255},
      {"V", "?", "[<,59]", "*", 59, 0},
      {"W", "60", "[60,>]", "*", 31}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {},
     {{"G", "70", "0:1"}},
     {"G g1 m90 +1-0", "K g1 m90 +0-1", "U g1 m0 ?1 +0-0", "V g1 m59 +0-0", "W g1 m31 +0-1"}},

    {"extra time possible but not played",
     "45:45+15+15",
     90,
     {{"A", "@", "[<,59]", "[<,59]", 59}, {"B", "60", "[60,>]", "[60,>]", 31}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {},
     {},
     {"A g1 m59 +0-0", "B g1 m31 +0-0", "G g1 m90 +0-0"}},

    // A player marked as not playing on the bench who also came on played all the same,
    // whichever of his entries comes first.
    {"bench entry and substitution of the same player",
     "45:45",
     90,
     {{"K", "@", "[<,>]", "[<,>]", 90},
      {"Y", "*", "[60,>]", "*", 31},
      {"A", "@", "[<,59]", "*", 59},
      {"Y", "60", nullptr, nullptr, 0},
      {"C", "@", "[<,69]", "*", 69},
      {"Z", "70", "[70,>]", "*", 21},
      {"Z", "*", nullptr, nullptr, 0}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {},
     {{"G", "80", "0:1"}},
     {"A g1 m59 +0-0", "C g1 m69 +0-0", "G g1 m90 +1-0", "K g1 m90 +0-1", "Y g1 m31 +0-1",
      "Z g1 m21 +0-1"}},

    // Nobody's entries are never one player: each keeps its own stay, and a red card shown to
    // nobody ends none of them.
    {"re-entry sent off, and entries of nobody",
     "45:45",
     90,
     {{"K", "@", "[<,>]", "[<,>]", 90},
      {"A", "@", "[<,59] [75,85]", "*", 70},
      {"B", "60", "[60,74]", "*", 15},
      {"A", "75", nullptr, nullptr, 0},
      {"?", "@", "[<,69]", "*", 69},
      {"?", "70", "[70,79]", "*", 10},
      {"*", "80", "[80,>]", "*", 11}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {{"A", "85", cdRedCard}, {"?", "75", cdRedCard}},
     {{"G", "65", "0:1"}, {"A", "85", "1:1"}},
     {"A g1 m70 +1-0", "B g1 m15 +0-1", "G g1 m90 +1-1", "K g1 m90 +1-1", "null g3 m90 +1-1"}},

    {"red card on the bench drops the later stay",
     "45:45",
     90,
     {{"K", "@", "[<,>]", "[<,>]", 90},
      {"A", "@", "[<,59]", "*", 59},
      {"B", "60", "[60,74]", "*", 15},
      {"A", "75", nullptr, nullptr, 0}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {{"A", "70", cdRedCard}},
     {{"G", "80", "0:1"}},
     {"A g1 m59 +0-0", "B g1 m15 +0-0", "G g1 m90 +1-0", "K g1 m90 +0-1"}},

    {"unknown playing time with a substitution at 60",
     "45:45",
     UnknownPlayingTime,
     {{"A", "@", "[<,59]", "[<,59]", 59}, {"B", "60", "[60,>]", "[60,>]", 255}},
     {{"G", "@", "[<,>]", "[<,>]", 255}},
     {},
     {{"B", "70", "1:0"}},
     {"A g1 m59 +0-0", "B g1 m0 ?1 +1-0", "G g1 m0 ?1 +0-1"}},

    // Minutes of the open-length period are not counted: its length is not known.
    {"open-length period",
     "45:45+%",
     90,
     {{"A", "@", "[<,%4]", "[<,%4]", 90}, {"B", "%5", "[%5,>]", "[%5,>]", 0}},
     {{"G", "@", "[<,%3]", "[<,%3]", 90}},
     {{"G", "%3", cdRedCard}},
     {{"B", "%6", "1:0"}},
     {"A g1 m90 +0-0", "B g1 m0 +1-0", "G g1 m90 +0-0"}},

    {"did not play, sent off on the bench",
     "45:45",
     90,
     {{"K", "@", "[<,>]", "[<,>]", 90}, {"X", "*", "*", "*", 0}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {{"X", "50", cdRedCard}},
     {{"K", "10", "1:0"}},
     {"G g1 m90 +0-1", "K g1 m90 +1-0", "X g0 m0 +0-0"}},

    {"minutes, time on the pitch and plus/minus given by hand",
     "45:45",
     90,
     {{"A", "@", "[<,>]", "[<,>]", 33, psfStateGiven | psfMinutesPlayedGiven, nullptr, nullptr,
       33},
      {"B", "@", "[<,30] [50,>]", "*", 71, psfStateGiven | psfTimeOnPitchGiven, "[<,30] [50,>]"},
      {"C", "@", "[<,69]", "*", 69, psfStateGiven | psfPlusMinusGiven, nullptr, nullptr, -1,
       TManualPlusMinusArray{{0, 0}, {2, 1}}},
      {"Cs", "70", "[70,>]", "*", 21}},
     {{"G", "@", "[<,>]", "[<,>]", 90}},
     {{"B", "80", cdRedCard}},
     {{"B", "10", "1:0"}, {"G", "40", "1:1"}, {"G", "80", "1:2"}},
     {"A g1 m33 +1-2", "B g1 m71 +1-1", "C g1 m69 +0-2", "Cs g1 m21 +0-1", "G g1 m90 +2-1"}},

    {"own goals, one at the substitution minute",
     "45:45",
     90,
     {{"A", "@", "[<,45=]", "[<,45=]", 45},
      {"B", "46", "[46,>]", "[46,>]", 45},
      {"H", "@", "[<,>]", "*", 90}},
     {{"G", "@", "[<,>]", "[<,>]", 90}, {"G2", "@", "[<,>]", "*", 90}},
     {},
     {{"G2", "30", "1:0", gkOwnGoal}, {"B", "46", "1:1", gkOwnGoal}},
     {"A g1 m45 +1-0", "B g1 m45 +0-1 og1", "G g1 m90 +1-1", "G2 g1 m90 +1-1 og1",
      "H g1 m90 +1-1"}},
};

// The fixture is fresh for each parameter, so players created by name in one case never appear in
// another.
class MinutesPlayed : public ::testing::TestWithParam<TMinutesCase> {
protected:
    // "?" and "*" map to the null and the special player; any other name reuses a player already
    // created, so repeated entries and cards point at the same player.
    TPlayer* PlayerOf(const std::string& Name) {
        if (Name == "?")
            return TPlayer::Null();
        if (Name == "*")
            return TPlayer::Special();
        TPlayer* P = T.Players.FindPlayer(Name);
        // FindPlayer returns an invalid player, not null, for an unknown name, and only then is a
        // new one created.
        return P->IsValid() ? P : T.Player(Name);
    }

    void AddEntries(TMatch& M, TSide Side, const std::vector<TEntryCase>& Entries) {
        for (const TEntryCase& C : Entries) {
            TPlayerStat E;
            E.Player = PlayerOf(C.Player);
            E.Flags = C.Flags;
            // Flags are set before parsing; the given interval lists and minutes are filled only
            // when the case supplies them.
            E.Entry = ParseLineUpEntry(C.State, poAllowAll);
            if (C.GivenPitch)
                E.TimeOnPitch = ParseIntervalList(C.GivenPitch, poAllowAll);
            if (C.GivenGoal)
                E.TimeInGoal = ParseIntervalList(C.GivenGoal, poAllowAll);
            if (C.GivenMinutes >= 0)
                E.MinutesPlayed = static_cast<std::uint8_t>(C.GivenMinutes);
            // Plus/minus is always copied, an empty array when the case gives none.
            E.PlusMinus = C.GivenPlusMinus;
            M.GetLineUp(Side).Entries.push_back(E);
        }
    }

    // Entries are checked by index, which relies on AddEntries pushing them in the case's order
    // into an empty line-up.
    static void ExpectTimes(const TMatch& M, TSide Side, const std::vector<TEntryCase>& Cases) {
        const TPlayerStats& Entries = M.GetLineUp(Side).Entries;
        for (std::size_t I = 0; I < Cases.size(); ++I) {
            const TEntryCase& C = Cases[I];
            SCOPED_TRACE(std::string(Side == sdHost ? "host " : "guest ") + C.Player + " " +
                         C.State);
            // A repeated entry only has to be marked as not first; its times are checked on the
            // player's first entry.
            if (!C.Pitch) {
                EXPECT_FALSE(Entries[I].IsFirstEntry());
                continue;
            }
            EXPECT_TRUE(Entries[I].IsFirstEntry());
            EXPECT_EQ(IntervalListToText(Entries[I].TimeOnPitch), C.Pitch);
            EXPECT_EQ(IntervalListToText(Entries[I].TimeInGoal), C.Goal);
            EXPECT_EQ(Entries[I].MinutesPlayed, C.Minutes);
        }
    }

    TTourFixture T;
};

TEST_P(MinutesPlayed, FromLineUpsToPlayerTotals) {
    const TMinutesCase& C = GetParam();
    SCOPED_TRACE(C.Name);
    TTeam* Home = T.Team("Home");
    TTeam* Away = T.Team("Away");
    TMatch& M = T.Match(Home, Away, 0, 0);
    // Each case sets its own game structure and playing time, e.g. "45:45+15+15" with 90 for extra
    // time not played.
    M.OwnGameStructure = GameStructureFromText(C.Structure);
    M.PlayingTime = C.PlayingTime;
    AddEntries(M, sdHost, C.Host);
    AddEntries(M, sdGuest, C.Guest);
    for (const TCardCase& Card : C.Cards) {
        TBooking B;
        B.Person = PlayerOf(Card.Player);
        B.Minute = MinuteOf(Card.Minute);
        B.Card = Card.Card;
        M.Bookings.push_back(B);
    }
    for (const TGoalCase& Goal : C.Goals) {
        TGoal G;
        G.Persons[0] = PlayerOf(Goal.Scorer);
        G.Minute = MinuteOf(Goal.Minute);
        G.Score = ScoreOf(Goal.Score);
        G.Kind = Goal.Kind;
        M.Goals.push_back(G);
        // The match score follows the last goal, so the final score agrees with the goals' running
        // scores.
        M.Score = G.Score;
    }
    // Intervals, minutes and plus/minus are derived here and checked before the tournament run
    // adds them up.
    M.UpdateDerivedData();
    ExpectTimes(M, sdHost, C.Host);
    ExpectTimes(M, sdGuest, C.Guest);

    proTourByP P(T.Source(), T.Filter());
    P.Run();
    std::vector<std::string> Lines;
    for (int I = 0; I < T.Players.Count(); ++I)
        Lines.push_back(PlayerLine(T.Players.Player(I)->ShortName(), *T.Players.Player(I)));
    // The null player is listed only when entries of nobody gave it games; in the re-entry case
    // its three stays 69 + 10 + 11 make "null g3 m90".
    if (P.NullPlayer().LineUps().TimePlayed.GetGames().GetValue() > 0)
        Lines.push_back(PlayerLine("null", P.NullPlayer()));
    EXPECT_EQ(Lines, C.Players);
}

// Over a season: a half, a whole match, a game of unknown length and a match on the bench.
// Per-match figures divide by every game, per-90 figures only by the known minutes and say
// that some were not known.
TEST(MinutesPlayedTotals, PerMatchAndPer90FiguresOverSeveralMatches) {
    // S plays 45 minutes on day 1 and 90 on day 2, comes on at 60 in the game of unknown length on
    // day 3 and stays on the bench on day 4, giving 135 known minutes over 3 games, one of them
    // unknown.
    TTourFixture T;
    TTeam* Home = T.Team("Home");
    TTeam* Away = T.Team("Away");
    TPlayer* S = T.Player("S");
    TPlayer* R = T.Player("R");
    TPlayer* G = T.Player("G");
    const int Days[] = {1, 2, 3, 4};
    for (int Day : Days) {
        // Days 1 to 3 end 1:0, with a goal by S each time; day 4 ends 0:0.
        TMatch& M = T.Match(Home, Away, Day == 4 ? 0 : 1, 0, Day);
        T.LineUp(M, sdGuest, G, "@");
        if (Day == 1) {
            T.LineUp(M, sdHost, S, "@");
            T.LineUp(M, sdHost, R, "46");
        } else if (Day == 2) {
            T.LineUp(M, sdHost, S, "@");
        } else if (Day == 3) {
            // R's stay on day 3 ends at 59, so it is known even though the match length is not: R
            // totals 45 + 59 + 90 = 194 over 3 games.
            M.PlayingTime = UnknownPlayingTime;
            T.LineUp(M, sdHost, R, "@");
            T.LineUp(M, sdHost, S, "60");
        } else {
            T.LineUp(M, sdHost, R, "@");
            T.LineUp(M, sdHost, S, "*");
        }
        // The day 3 goal comes at 70, after S came on, so all three goals count for S's plus,
        // while R is never on for any of them.
        if (Day != 4)
            T.Goal(M, sdHost, S, Day == 3 ? 70 : 10 * Day);
        M.UpdateDerivedData();
    }
    proTourByP P(T.Source(), T.Filter());
    P.Run();

    const TLineUpInterface& L = S->LineUps();
    const TTimedStatAgg& Goals = S->Events().Goals;
    struct {
        const TTimedStatAgg& Agg;
        TStatInfo Info;
        const char* Text;
    } Cases[] = {
        {L.TimePlayed, TStatInfo(siMinutes, 0, 0, 0, 0), "135+?"},
        {Goals, TStatInfo(siGoals, 0, 0, 0, 0), "3"},
        {Goals, TStatInfo(siGoals, 0, 1, 2, 0), "1.00"},
        {Goals, TStatInfo(siGoals, 0, 2, 2, 0), "2.00+?"},
        {L.PlusMinus, TStatInfo(siPlusMinus, 0, 2, 1, 0), "+2.0+?"},
        {R->LineUps().TimePlayed, TStatInfo(siMinutes, 0, 0, 0, 0), "194"},
        {R->LineUps().PlusMinus, TStatInfo(siPlusMinus, 0, 1, 2, 0), "0.00"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(C.Agg.GetTimedText(C.Info), C.Text) << C.Text;
    EXPECT_EQ(L.TimePlayed.GetGames().GetValue(), 3);
    EXPECT_EQ(L.TimePlayed.GamesUnknown, 1);
    EXPECT_EQ(R->LineUps().TimePlayed.GetGames().GetValue(), 3);
}

// Cases are named by index because their own names contain spaces and other characters a test name
// cannot hold.
INSTANTIATE_TEST_SUITE_P(Matches, MinutesPlayed, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TMinutesCase>& Info) {
                             return "Case" + std::to_string(Info.index);
                         });

} // namespace
