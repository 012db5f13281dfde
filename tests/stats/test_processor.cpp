/*
 * Drives the processor's match walk through subclasses that log, as text, every target choice,
 * event, line-up count, team hook and shootout kick into one shared list, then compare that list
 * with the expected sequence. TTourFixture supplies the tournament, teams, players and matches,
 * and each test adds goals, cards, penalties and line-ups before running a TRecorder under some
 * filter. Log lines read "name/side what", so one vector shows both which person a count went to
 * and in what order the walk reached it. Further tests check goal authors, the user values of
 * appearances, hand-set plus-minus pairs, and that the walk takes the same matches and sides as
 * MatchesFilter.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "stats/Processor.h"
#include "tests/stats/TourFixture.h"

namespace {

using TLog = std::vector<std::string>;

// Short name of a player or team, the text every log line is built from.
std::string Name(const TItem* Person) {
    return Person->ShortName();
}

// Event sink that turns each callback into one log line prefixed by Who. The goal kind is written
// as its number, and a booking as red or yellow by its flag.
class TRecordingEvents : public TCommonEventInterface {
public:
    explicit TRecordingEvents(TLog& Log) : Log(Log) {}
    void AddGoal(std::uint8_t Kind) override { Put("goal" + std::to_string(Kind)); }
    void AddAssist() override { Put("assist"); }
    void AddOwnGoal() override { Put("own goal"); }
    void AddPenaltyMissed() override { Put("missed"); }
    void AddPenaltyGained() override { Put("gained"); }
    void AddBooking(std::uint8_t IsRed) override { Put(IsRed ? "red" : "yellow"); }
    // Who is set by TRecorder::SelectTarget before the base class delivers a person's counts, and
    // it holds "name/side", e.g. "H1/1".
    void Put(const std::string& What) { Log.push_back(Who + " " + What); }
    // Shared with the line-up sink, so events and line-up counts land in one sequence whose order
    // the tests check.
    TLog& Log;
    std::string Who;
};

// Line-up sink. As the expected logs show, each appearance gives one line with its minutes, then +
// or - for each goal for or against while on the pitch, and a "clean" line.
class TRecordingLineUps : public TCommonLineUpInterface {
public:
    explicit TRecordingLineUps(TLog& Log) : Log(Log) {}
    void AddEntry(const TLineUpAppearance& E) override {
        Put("entry " + std::to_string(E.MinutesPlayed));
    }
    void AddGoalFor() override { Put("+"); }
    void AddGoalAgainst() override { Put("-"); }
    // In the expected logs this line follows only an appearance that saw no goal against. For
    // example, H1, off at half-time before the guest's goal at 70, gets "clean 45".
    void AddMinuteValue(std::uint8_t Minutes) override { Put("clean " + std::to_string(Minutes)); }
    void Put(const std::string& What) { Log.push_back(Who + " " + What); }
    TLog& Log;
    std::string Who;
};

// Logs every target choice and every count, and the team hooks.
class TRecorder : public TProcessor {
public:
    // LineUpsFirst is a base member, set after the base is built, and true makes the walk count
    // line-ups before events. Log is declared ahead of Events and LineUps, so it exists before
    // they bind to it.
    TRecorder(const TProcessorSource& Source, const TMatchFilter& Filter, bool First = false)
        : TProcessor(Source, Filter), Events(Log), LineUps(Log) {
        LineUpsFirst = First;
    }
    // The base calls this before each person's counts. Both sinks get the "name/side" prefix and
    // become the current targets, and the result tells whether this person is counted. The logs
    // show sdHost as /1, sdGuest as /2 and sdNone as /0.
    bool SelectTarget(TItem* Person, TSide Side) override {
        Events.Who = LineUps.Who = Name(Person) + "/" + std::to_string(Side);
        EventTarget = &Events;
        LineUpTarget = &LineUps;
        return Name(Person) != Refused;
    }
    // Called once for each side the filter took. In the expected logs it comes after every person
    // of the match and before that side's hook.
    void ProcessTeam(TTeam* Team, TSide Side) override {
        Log.push_back("team " + Name(Team) + "/" + std::to_string(Side));
    }
    // The technical-result test shows these hooks are skipped in official mode while ProcessTeam
    // is still called.
    void ProcessHostTeam(TTeam* Team) override { Log.push_back("host hook " + Name(Team)); }
    void ProcessGuestTeam(TTeam* Team) override { Log.push_back("guest hook " + Name(Team)); }
    // Before is the score ahead of this kick. With both kicks stored at 1:0, the second kick logs
    // "1:0" and the first logs "0:0".
    void ProcessShootoutKick(const TPenalty& Kick, int Index, TScore Before) override {
        Log.push_back("kick " + std::to_string(Index) + " " + ScoreToText(Before) + " " +
                      Name(Kick.Kicker));
    }
    // Sets the base flag. With false the walk makes no line-up call at all, as the end of the
    // line-up test expects.
    void CountLineUps(bool Counted) { LineUpsCounted = Counted; }
    std::string Refused; // the person whose events are not to be counted
    TLog Log;
    TRecordingEvents Events;
    TRecordingLineUps LineUps;
};

// gtest builds a fresh fixture for each test, so every test starts from the same two teams and
// five players with no matches.
struct TProcessorTest : ::testing::Test {
    TTourFixture T;
    TTeam* Home = T.Team("Home");
    TTeam* Away = T.Team("Away");
    TPlayer* H1 = T.Player("H1");
    TPlayer* H2 = T.Player("H2");
    TPlayer* H3 = T.Player("H3");
    TPlayer* A1 = T.Player("A1");
    TPlayer* A2 = T.Player("A2");

    // Runs a recorder with nobody refused and returns its log. The recorder ends with the call, so
    // each run starts from an empty log.
    TLog Run(TMatchFilter Filter, bool LineUpsFirst = false) {
        TRecorder R(T.Source(), Filter, LineUpsFirst);
        R.Run();
        return R.Log;
    }
};

} // namespace

// With both sides taken, every event appears in goal order, each goal listing its scorer and then
// its assistants. Missed penalties, cards and the two teams with their hooks follow.
TEST_F(TProcessorTest, EventsGoToTheirPersonsInOrderAndOnlyForTheSidesTaken) {
    TMatch& M = T.Match(Home, Away, 2, 2);
    // The special assistant gets no log line, so only H2 and H3 are credited.
    T.Goal(M, sdHost, H1, 10, gkPlain, {H2, TPlayer::Special(), H3});
    T.Goal(M, sdHost, A1, 20, gkOwnGoal); // guest player's own goal for the host
    // For a penalty goal the listed person is logged as having gained the penalty, not as an
    // assistant.
    T.Goal(M, sdGuest, A2, 30, gkFromPenalty, {A1});
    T.Goal(M, sdNone, H2, 40); // side unknown: taken only with both sides
    // A missed penalty logs the taker's miss and then the gainer's gained penalty, both on the
    // guest side.
    TMissedPenalty P;
    P.Side = sdGuest;
    P.Taker = A1;
    P.Gainer = A2;
    M.MissedPenalties.push_back(P);
    T.Card(M, sdHost, H3, 50, cdRedCard);

    TMatchFilter Both = T.Filter();
    TMatchFilter HostOnly = T.Filter();
    // Selecting one team takes only its side, so the sideless goal and the other side's persons,
    // team call and hook drop out.
    HostOnly.Selection.Team = Home;
    TMatchFilter GuestOnly = T.Filter();
    GuestOnly.Selection.Team = Away;

    struct Case {
        const char* Name;
        TMatchFilter Filter;
        TLog Expected;
    } Cases[] = {
        {"both",
         Both,
         {"H1/1 goal0", "H2/1 assist", "H3/1 assist", "A1/2 own goal", "A2/2 goal1", "A1/2 gained",
          "H2/0 goal0", "A1/2 missed", "A2/2 gained", "H3/1 red", "team Home/1", "host hook Home",
          "team Away/2", "guest hook Away"}},
        {"host",
         HostOnly,
         {"H1/1 goal0", "H2/1 assist", "H3/1 assist", "H3/1 red", "team Home/1",
          "host hook Home"}},
        // The own goal counts for the host's score but is the guest player's event.
        {"guest",
         GuestOnly,
         {"A1/2 own goal", "A2/2 goal1", "A1/2 gained", "A1/2 missed", "A2/2 gained",
          "team Away/2", "guest hook Away"}},
    };
    // The case name tags any failing comparison.
    for (const Case& C : Cases)
        EXPECT_EQ(Run(C.Filter), C.Expected) << C.Name;
}

// GoalAuthors lists each author once, in order of first appearance, and leaves out penalty goals
// and special or null persons. H1 therefore enters only as the assistant of the second goal.
TEST_F(TProcessorTest, GoalAuthorsLeaveOutPenaltiesAndCountOnlyRealPlayers) {
    TMatch& M = T.Match(Home, Away, 3, 0);
    T.Goal(M, sdHost, H1, 10, gkFromPenalty, {H2}); // H2 won the penalty: no author
    T.Goal(M, sdHost, H3, 20, gkPlain, {H1});
    T.Goal(M, sdHost, H3, 30);
    M.Goals.back().PersonCount = 6; // damaged count: persons 2..4 only, all null here
    T.Goal(M, sdHost, TPlayer::Special(), 40, gkPlain, {H2});
    // A refused scorer is still an author; a refused assistant is not.
    struct Case {
        std::string Refused;
        std::vector<std::string> Authors;
    } Cases[] = {{"", {"H3", "H1", "H2"}}, {"H3", {"H3", "H1", "H2"}}, {"H2", {"H3", "H1"}}};
    for (const Case& C : Cases) {
        // Refused is set before Run, so it is in place when the walk asks SelectTarget.
        TRecorder R(T.Source(), T.Filter());
        R.Refused = C.Refused;
        R.Run();
        std::vector<std::string> Authors;
        // GoalAuthors is read once the walk is over.
        for (const TPlayer* P : R.GoalAuthors())
            Authors.push_back(Name(P));
        EXPECT_EQ(Authors, C.Authors) << C.Refused;
    }
}

// In official mode a technical result reaches only ProcessTeam for each side, with no person,
// line-up or hook call, yet the match still counts as processed.
TEST_F(TProcessorTest, TechnicalResultInOfficialModeReachesOnlyTheTeamHooks) {
    TMatch& M = T.Match(Home, Away, 1, 1);
    T.Goal(M, sdHost, H1, 10);
    T.LineUp(M, sdHost, H1, "@");
    M.UpdateDerivedData();
    M.State = msTechnical;
    TMatchFilter F = T.Filter();
    // Lets the filter take technical matches, which the walk then handles according to ResultMode.
    F.Selection.StateMask[msTechnical] = true;
    TRecorder Official(T.Source(), F);
    Official.Run();
    EXPECT_EQ(Official.Log, (TLog{"team Home/1", "team Away/2"}));
    EXPECT_EQ(Official.GetProcessedMatches().Count(), 1);

    // With the actual result the same match is walked in full: the goal, H1's 90-minute appearance
    // and both hooks.
    F.Selection.ResultMode = smActual;
    EXPECT_EQ(Run(F), (TLog{"H1/1 goal0", "H1/1 entry 90", "H1/1 +", "H1/1 clean 90",
                            "team Home/1", "host hook Home", "team Away/2", "guest hook Away"}));
}

// By default line-ups are walked after events, and with LineUpsFirst before them. Team calls
// always come last, and a bench entry makes no call.
TEST_F(TProcessorTest, LineUpsWalkBeforeOrAfterEventsAndSkipNonAppearances) {
    TMatch& M = T.Match(Home, Away, 1, 1);
    T.Goal(M, sdHost, H1, 10);
    T.Goal(M, sdGuest, A1, 70);
    T.LineUp(M, sdHost, H1, "@");
    T.LineUp(M, sdHost, H2, "46"); // replaces H1 at half-time
    T.LineUp(M, sdHost, H3, "*");  // on the bench: no game, no plus or minus
    T.LineUp(M, sdGuest, A1, "@");
    M.Shootout = true;
    TPenalty K1;
    K1.Side = sdHost;
    K1.Kicker = H2;
    K1.Score = MakeScore(1, 0);
    TPenalty K2;
    K2.Side = sdGuest;
    K2.Kicker = A1;
    K2.Score = MakeScore(1, 0);
    // The two shootout kicks, logged after the goals in the event part.
    M.PenShootout.Kicks = {K1, K2};
    M.UpdateDerivedData();

    // H1 plays to half-time and gets + for the goal at 10 and a clean line. H2 plays the second
    // half and gets - for the goal at 70. A1 plays 90 minutes and gets both, in goal order.
    const TLog LineUps = {"H1/1 entry 45", "H1/1 +",        "H1/1 clean 45", "H2/1 entry 45",
                          "H2/1 -",        "A1/2 entry 90", "A1/2 -",        "A1/2 +"};
    const TLog Events = {"H1/1 goal0", "A1/2 goal0", "kick 0 0:0 H2", "kick 1 1:0 A1"};
    const TLog Teams = {"team Home/1", "host hook Home", "team Away/2", "guest hook Away"};
    // Expected orders: events, line-ups, teams by default, and line-ups, events, teams with
    // LineUpsFirst.
    TLog Last = Events, First = LineUps;
    Last.insert(Last.end(), LineUps.begin(), LineUps.end());
    Last.insert(Last.end(), Teams.begin(), Teams.end());
    First.insert(First.end(), Events.begin(), Events.end());
    First.insert(First.end(), Teams.begin(), Teams.end());
    EXPECT_EQ(Run(T.Filter()), Last);
    EXPECT_EQ(Run(T.Filter(), true), First);

    // A processor that counts no line-up is spared the walk over them.
    TLog Spared = Events;
    Spared.insert(Spared.end(), Teams.begin(), Teams.end());
    TRecorder R(T.Source(), T.Filter());
    R.CountLineUps(false);
    R.Run();
    EXPECT_EQ(R.Log, Spared);
}

// The user values of every appearance: a line-up's recorded columns put its values at their
// statistics, a line-up without columns gives every entry the defaults, in whatever order
// line-ups with and without columns come.
TEST_F(TProcessorTest, AppearancesCarryTheirLineUpsUserValuesOrTheDefaults) {
    // Logs the first four user values of each appearance, read through the base's Appearance for
    // the line-up and entry index.
    class TValues : public TProcessor {
    public:
        using TProcessor::TProcessor;
        void ProcessLineUpPlayer(const TLineUp& LineUp, int Index, TSide, const TGoals&) override {
            const TUserStatValues& V = Appearance(LineUp, Index).UserValues;
            std::string Row = Name(LineUp.Entries[static_cast<std::size_t>(Index)].Player);
            for (int I = 0; I < 4; ++I)
                Row += ' ' + std::to_string(V[static_cast<std::size_t>(I)]);
            Log.push_back(Row);
        }
        TLog Log;
    };
    // Every default is 9, so a value taken from a column stands out.
    T.Options.PlayerStats().Defaults.fill(9);
    TMatch& First = T.Match(Home, Away, 0, 0, 1);
    T.LineUp(First, sdHost, H1, "@");
    T.LineUp(First, sdHost, H2, "@");
    T.LineUp(First, sdGuest, A1, "@");
    // Columns name the user statistics an entry's values go to, in order. The entry in row r takes
    // Values[r*2] to statistic 2 and Values[r*2+1] to statistic 0.
    First.HostLineUp.Columns = {2, 0};
    First.HostLineUp.Values = {21, 20, 41}; // H2's second value is missing
    TMatch& Second = T.Match(Home, Away, 0, 0, 2);
    T.LineUp(Second, sdHost, H1, "@");
    T.LineUp(Second, sdGuest, A1, "@");
    T.LineUp(Second, sdGuest, A2, "@");
    Second.GuestLineUp.Columns = {1};
    Second.GuestLineUp.Values = {11, 12};
    for (TMatch* M : {&First, &Second})
        M->UpdateDerivedData();

    TValues R(T.Source(), T.Filter());
    R.Run();
    // H1 gets 20 at statistic 0 and 21 at statistic 2, and H2's missing value shows as 255, not
    // the default. Line-ups without columns give all 9s. In the second match A1 and A2 get 11 and
    // 12 at statistic 1.
    EXPECT_EQ(R.Log, (TLog{"H1 20 9 21 9", "H2 255 9 41 9", "A1 9 9 9 9", "H1 9 9 9 9",
                           "A1 9 11 9 9", "A2 9 12 9 9"}));
}

// With psfPlusMinusGiven set, the hand-set pairs rather than the walk's own timing decide H2's
// plus and minus.
TEST_F(TProcessorTest, ManualPlusMinusPairsDecideTheirGoalsAndBadPairsAreSkipped) {
    TMatch& M = T.Match(Home, Away, 2, 1);
    T.Goal(M, sdHost, H1, 10);
    T.Goal(M, sdGuest, A1, 20);
    T.Goal(M, sdHost, H1, 30);
    T.LineUp(M, sdHost, H2, "@");
    M.UpdateDerivedData();
    TPlayerStat& Entry = M.HostLineUp.Entries[0];
    // Goal 1 off the pitch by hand; a repeated pair and one out of order come first in the
    // file, which must not keep goal 2 from its own pair.
    Entry.Flags |= psfPlusMinusGiven;
    // Each pair is a goal's index from 0 and whether H2 was on the pitch. {1,0} takes A1's goal
    // off, so there is no -, and {2,0} still takes the last goal off despite the pairs before it,
    // leaving one + and the clean line.
    Entry.PlusMinus = {{1, 0}, {0, 1}, {1, 1}, {2, 0}};
    EXPECT_EQ(Run(T.Filter()), (TLog{"H1/1 goal0", "A1/2 goal0", "H1/1 goal0", "H2/1 entry 90",
                                     "H2/1 +", "H2/1 clean 90", "team Home/1", "host hook Home",
                                     "team Away/2", "guest hook Away"}));
}

namespace {

// Records what the walk's own test of each match gave: taken or not, and the sides taken.
class TAcceptRecorder : public TProcessor {
public:
    using TProcessor::TProcessor;
    // Runs the base's own test, logs its result and the sides it left in FFilter, and returns
    // false so the walk processes no match any further.
    bool Accept(TMatch& Match) override {
        const bool Taken = TProcessor::Accept(Match);
        Log.push_back(std::to_string(Taken) + "/" + std::to_string(FFilter.SidesTaken));
        return false;
    }
    TLog Log;
};

} // namespace

// A walk whose filter takes every team, venue and date tests a match more cheaply than the
// filter does; both must take the same matches with the same sides.
TEST_F(TProcessorTest, WalkTakesTheMatchesAndSidesOfItsFilter) {
    // The matches cover neutral ground, several states, an unknown date, a missing stage and a
    // team against itself.
    T.Match(Home, Away, 1, 0, 1);
    T.Match(Away, Home, 0, 0, 2).NeutralGround = true;
    T.Match(Home, Away, 3, 0, 3).State = msTechnical;
    T.Match(Away, Home, 0, 0, 4).State = msScheduled;
    T.Match(Home, Away, 0, 1, 5).State = msAnnulled;
    T.Match(Home, Away, 2, 2, 6).Date = UnknownDate;
    T.Match(Away, Home, 1, 1, 30).State = msPlayedOther;
    T.Match(Home, Home, 1, 1, 7).Stage = nullptr;

    // Builds a default filter with one change to its selection.
    const auto With = [this](auto Change) {
        TMatchFilter F = T.Filter();
        Change(F.Selection);
        return F;
    };
    const std::vector<std::pair<const char*, TMatchFilter>> Filters = {
        {"open", T.Filter()},
        {"home", With([](TMatchSelection& S) { S.VenueSides = vsHome; })},
        {"away", With([](TMatchSelection& S) { S.VenueSides = vsAway; })},
        {"neutral", With([](TMatchSelection& S) { S.VenueSides = vsNeutral; })},
        {"home or neutral", With([](TMatchSelection& S) { S.VenueSides = vsHome | vsNeutral; })},
        {"no venue side", With([](TMatchSelection& S) { S.VenueSides = 0; })},
        {"every state", With([](TMatchSelection& S) {
             S.StateMask = {true, true, true, true};
         })},
        {"no stage", With([](TMatchSelection& S) { S.StageSet.clear(); })},
        {"up to a date", With([](TMatchSelection& S) {
             S.DateTo = TPackedDate{2024, 3, 3};
         })},
        {"from a date", With([](TMatchSelection& S) {
             S.DateFrom = TPackedDate{2024, 3, 4};
         })},
        {"one team", With([this](TMatchSelection& S) { S.Team = Away; })},
        {"a pair", With([this](TMatchSelection& S) {
             S.PairFirst = Away;
             S.PairSecond = Home;
         })},
    };
    for (const auto& [Name, Filter] : Filters) {
        TLog Expected;
        for (int I = 0; I < T.Matches.Count(); ++I) {
            // MatchesFilter takes the filter by non-const reference and its SidesTaken is read
            // afterwards. A fresh copy for each match keeps one match's sides from carrying into
            // the next.
            TMatchFilter Copy = Filter;
            const bool Taken = MatchesFilter(*T.Matches.Match(I), Copy);
            Expected.push_back(std::to_string(Taken) + "/" + std::to_string(Copy.SidesTaken));
        }
        // The walk must visit the matches in list order for its log to line up with Expected entry
        // for entry.
        TAcceptRecorder Walk(T.Source(), Filter);
        Walk.Run();
        EXPECT_EQ(Walk.Log, Expected) << Name;
    }
}
