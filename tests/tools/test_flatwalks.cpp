// The walks that skip the processor's hooks, alone or shared out among the workers, must leave
// every counter the hooks would leave: each is compared with the hook walk of a subclass over
// the demo, with line-ups of every awkward kind added and a match longer than a file holds.

#include <gtest/gtest.h>
#include <string>
#include <initializer_list>
#include <vector>

#include "model/EventInterfaces.h"
#include "model/Minutes.h"
#include "model/ParseOptions.h"
#include "model/Persons.h"
#include "model/Tournament.h"
#include "stats/Standings.h"
#include "stats/TableProcessors.h"
#include "tools/DemoTournament.h"

namespace {

// A subclass: the walk takes the hooks, not the flat loop.
class proTourByPHooks : public proTourByP {
public:
    using proTourByP::proTourByP;
};
class proTeamByPHooks : public proTeamByP {
public:
    using proTeamByP::proTeamByP;
};
class proTourByTHooks : public proTourByT {
public:
    using proTourByT::proTourByT;
};
class proTeamTableHooks : public proTeamTable {
public:
    using proTeamTable::proTeamTable;
};

// One push per value: GCC's -O3 flags the range insert of a braced list falsely.
void Append(std::vector<long long>& Out, std::initializer_list<long long> Values) {
    for (long long V : Values)
        Out.push_back(V);
}

void AddTime(const TTimePlayed& T, std::vector<long long>& Out) {
    Append(Out, {T.Minutes, T.GamesKnown, T.GamesUnknown, T.GetGames().Value});
}

// Every counter a player walk fills in the player.
std::vector<long long> Counters(TPlayer& P) {
    std::vector<long long> Out;
    const TLineUpInterface& L = P.LineUps();
    AddTime(L.TimePlayed, Out);
    Append(Out, {L.StartingGames.Value, L.Plus.Value, L.Minus.Value,
                           L.CleanSheets.Value, P.SuccessfulMatches().Value});
    for (const TStatValue8Sum& U : L.UserSums) {
        Append(Out, {U.Sum, U.UnknownCount, U.StarCount, U.HalfUnits});
        AddTime(U.OwnTime, Out);
    }
    for (std::uint8_t I = 0; I <= siPlayerFormula; ++I)
        if (const TTimedStatAgg* A = EventAggregate(P.Events(), I)) {
            TTimedValue V;
            A->GetValue(V);
            Out.push_back(static_cast<long long>(V.Value));
        }
    for (const TTeam* Team : P.TeamsPlayedFor())
        Out.push_back(Team->Id());
    return Out;
}

void AddSummary(const TTeamSummary& S, std::vector<long long>& Out) {
    AddTime(S.Games, Out);
    Append(Out, {S.Wins.Value, S.Draws.Value, S.Losses.Value, S.Points.Value,
                           S.GoalsScored.Value, S.GoalsConceded.Value, S.AwayGoals.Value});
}

// Every counter a team walk fills in the team.
std::vector<long long> Counters(TTeam& Team) {
    std::vector<long long> Out;
    AddSummary(Team.Summary(), Out);
    AddSummary(Team.HeadToHead(), Out);
    const TStatValueSum& A = Team.Attendance();
    Append(Out, {A.Sum, A.UnknownCount, A.StarCount, Team.TableFlags});
    for (int U = 0; U < UserTeamStatCount; ++U) {
        const TStatValueSum& S = Team.UserSum(U);
        Append(Out, {S.Sum, S.UnknownCount, S.StarCount});
        AddTime(S.OwnTime, Out);
    }
    for (std::uint8_t I = 0; I <= siPlayerFormula; ++I)
        if (const TTimedStatAgg* Agg = EventAggregate(Team.Events(), I)) {
            TTimedValue V;
            Agg->GetValue(V);
            Out.push_back(static_cast<long long>(V.Value));
        }
    return Out;
}

// The team walk over every match, as the standings and the team table run it: first the
// table pass that finds the members, then the head-to-head pass over a group of them.
template <class TWalk, class TTableWalk>
std::vector<std::vector<long long>> TeamWalks(TTournament& T) {
    TMatchFilter Filter;
    GetDefaultMatchFilter(T.Stages(), Filter);
    std::vector<std::vector<long long>> All;
    const auto Collect = [&T, &All] {
        for (int I = 0; I < T.Teams().Count(); ++I)
            All.push_back(Counters(*T.Teams().Team(I)));
    };
    TWalk Table(ProcessorSourceOf(T), Filter);
    Table.Run();
    Collect();
    All.push_back(Counters(Table.NullTeam()));
    T.Teams().ResetStats();
    TMatchList Counted(nullptr, TListOwnership::Shares);
    TTableWalk(ProcessorSourceOf(T), &Counted, ttmFirstPass, Filter).Run();
    for (int I = 0; I < T.Teams().Count(); I += 2)
        T.Teams().Team(I)->TableFlags |= tfTiedGroup;
    TTableWalk(ProcessorSourceOf(T), nullptr, ttmHeadToHead, Filter).Run();
    Collect();
    All.push_back({Counted.Count()});
    return All;
}

// SplitFrom: the matches from which the walk shares the players out among the workers.
template <class TWalk>
std::vector<std::vector<long long>> Walk(TTournament& T, std::size_t SplitFrom = 1000000) {
    TMatchFilter Filter;
    GetDefaultMatchFilter(T.Stages(), Filter);
    TWalk W(ProcessorSourceOf(T), Filter);
    if constexpr (requires { W.SplitFrom(SplitFrom); })
        W.SplitFrom(SplitFrom);
    W.Run();
    std::vector<std::vector<long long>> All;
    for (int I = 0; I < T.Players().Count(); ++I)
        All.push_back(Counters(*T.Players().Player(I)));
    All.push_back(Counters(W.NullPlayer()));
    return All;
}

class FlatWalks : public ::testing::Test {
protected:
    FlatWalks() {
        TDemoOptions O;
        O.Seed = 3;
        MakeDemoTournament(T, O);
        TMatchList& Matches = T.Matches();
        TPlayer* Someone = T.Players().Player(0);
        TPlayer* Benched = T.Players().Player(1);
        auto Entry = [](TLineUp& L, TPlayer* P, const std::string& State, int Minutes) {
            TPlayerStat E;
            E.Player = P;
            E.Flags = psfStateGiven;
            E.Entry = ParseLineUpEntry(State, poAllowAll);
            if (Minutes >= 0) {
                E.Flags |= psfMinutesPlayedGiven;
                E.MinutesPlayed = static_cast<std::uint8_t>(Minutes);
            }
            L.Entries.push_back(E);
        };
        // On the bench as not playing, then on as a substitute; only on the bench; a person who is no player;
        // minutes given and unknown; values of the recorded column missing at the end; a
        // line-up with a column the options do not have and one without columns.
        for (int I = 0; I < Matches.Count(); I += 7) {
            TMatch& M = *Matches.Match(I);
            TLineUp& L = M.HostLineUp;
            Entry(L, Someone, "*", -1);
            Entry(L, Someone, "70", -1);
            Entry(L, Benched, "*", -1);
            Entry(L, TPlayer::Special(), "@", 90);
            Entry(L, TPlayer::Null(), "60", 255);
            L.Values.resize(L.Values.size() / 2);
            if (I % 3 == 0)
                M.GuestLineUp.Columns = {14, 0, 20};
            if (I % 3 == 1)
                M.GuestLineUp.Columns.clear();
            M.UpdateDerivedData();
        }
        // More line-up entries and bookings than a file holds, each a player's first.
        TMatch& Long = *Matches.Match(1);
        for (int I = 0; I < 300 && I < T.Players().Count(); ++I) {
            TPlayer* P = T.Players().Player(I);
            Entry(Long.GuestLineUp, P, "@", 90);
            TBooking B;
            B.Side = sdGuest;
            B.Person = P;
            Long.Bookings.push_back(B);
        }
        Long.UpdateDerivedData();
    }

    TTournament T;
};

} // namespace

TEST_F(FlatWalks, ThePlayerWalkCountsAsItsHooks) {
    ASSERT_GT(T.Matches().Match(1)->GuestLineUp.Entries.size(), 300u);
    const auto Hooks = Walk<proTourByPHooks>(T);
    EXPECT_EQ(Walk<proTourByP>(T), Hooks);
    EXPECT_EQ(Walk<proTourByP>(T, 1), Hooks);
    EXPECT_EQ(Walk<proTeamByP>(T, 1), Walk<proTeamByPHooks>(T));
}

TEST_F(FlatWalks, TheTeamWalksCountAsTheirHooks) {
    EXPECT_EQ((TeamWalks<proTourByT, proTeamTable>(T)),
              (TeamWalks<proTourByTHooks, proTeamTableHooks>(T)));
}
