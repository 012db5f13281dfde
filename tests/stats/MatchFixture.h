#pragma once
// A tournament with one stage, two teams and their players, and a small match language for the
// tests of the match checks and the row processors: matches are built event by event.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/EventKinds.h"
#include "model/Inspector.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tournament.h"

struct TMatchFixture {
    TMatchFixture()
        : Players(T.Players()), Teams(T.Teams()), Stages(T.Stages()), Matches(T.Matches()) {
        T.NewTournament();
        Stage = static_cast<TStage*>(Stages.Items(0));
        Host = Team("Host");
        Guest = Team("Guest");
        for (const char* N : {"H1", "H2", "H3", "G1", "G2", "G3", "X"})
            Player(N);
    }

    TTeam* Team(const std::string& Name) { return static_cast<TTeam*>(Teams.AddNew(Name)); }
    TPlayer* Player(const std::string& Name) {
        TPlayer* P = Players.FindPlayer(Name);
        if (P->IsValid())
            return P;
        return static_cast<TPlayer*>(Players.AddNew(Name));
    }

    // A played match of the stage's standard "45:45", in the list.
    TMatch& NewMatch(const std::string& Score) {
        TKVTOwner<TMatch> M = TMatch::CreateForStage(&Matches, Stage);
        M->HostTeam = Host;
        M->GuestTeam = Guest;
        M->Score = ScoreOf(Score);
        TMatch* Raw = M.get();
        Matches.AddSorted(std::move(M));
        return *Raw;
    }

    static TScore ScoreOf(const std::string& S) {
        const auto Colon = S.find(':');
        return MakeScore(ParseGoals(S.substr(0, Colon), 1), ParseGoals(S.substr(Colon + 1), 1));
    }
    static TMinute Min(const std::string& S) { return ParseMinuteOrUnknown(S, poAllowAll); }

    // Persons by short name; "" is nobody (the null player).
    TPlayer* P(const std::string& Name) { return Name.empty() ? TPlayer::Null() : Player(Name); }

    void AddGoal(TMatch& M, const std::string& Score, const std::string& Minute,
                 const std::vector<std::string>& Persons, std::uint8_t Kind = gkPlain) {
        TGoal G;
        G.Score = ScoreOf(Score);
        G.Minute = Min(Minute);
        G.Kind = Kind;
        G.PersonCount = static_cast<std::uint8_t>(Persons.size());
        for (std::size_t I = 0; I < Persons.size(); ++I)
            G.Persons[I] = P(Persons[I]);
        M.Goals.push_back(G);
    }
    void AddEntry(TMatch& M, TSide Side, const std::string& Name, const std::string& State,
                  std::uint8_t Flags = psfStateGiven) {
        TPlayerStat E;
        E.Player = P(Name);
        E.Flags = Flags;
        E.Entry = ParseLineUpEntry(State, poAllowAll);
        M.GetLineUp(Side).Entries.push_back(E);
    }
    void AddBooking(TMatch& M, const std::string& Name, const std::string& Minute,
                    std::uint8_t Card = cdYellowCard, std::uint8_t Reason = brRoughPlay) {
        TBooking B;
        B.Person = P(Name);
        B.Minute = Min(Minute);
        B.Card = Card;
        B.Reason = Reason;
        M.Bookings.push_back(B);
    }
    void AddMissedPenalty(TMatch& M, const std::string& Taker, const std::string& Gainer,
                          const std::string& Minute, std::uint8_t Kind = mpWide) {
        TMissedPenalty MP;
        MP.Taker = P(Taker);
        MP.Gainer = Gainer.empty() ? TPlayer::Special() : P(Gainer);
        MP.Minute = Min(Minute);
        MP.Kind = Kind;
        M.MissedPenalties.push_back(MP);
    }
    void AddKick(TMatch& M, const std::string& Score, const std::string& Kicker,
                 std::uint8_t Result = prScored) {
        TPenalty K;
        K.Score = ScoreOf(Score);
        K.Kicker = P(Kicker);
        K.Result = Result;
        M.Shootout = true;
        M.PenShootout.Kicks.push_back(K);
    }

    TTournament T;
    TPlayerList& Players;
    TTeamList& Teams;
    TStageList& Stages;
    TMatchList& Matches;
    TStage* Stage;
    TTeam* Host;
    TTeam* Guest;
};

// A finding as the tests compare it: the kind and the message key (the untranslated text up
// to its parameters).
using TFinding = std::pair<int, std::string>;

// Of any inspector that keeps its messages.
template <class TKeeping> std::vector<TFinding> FindingsOf(const TKeeping& Inspector) {
    std::vector<TFinding> Result;
    for (const TInspectorMessage& M : Inspector.Messages())
        Result.emplace_back(M.Kind, M.Text.substr(0, M.Text.find(" (")));
    return Result;
}

// One row of the case tables of the match checks: a match of the score in a fresh fixture,
// completed by Build, and the findings the check is to report for it.
using TBuild = std::function<void(TMatchFixture&, TMatch&)>;

struct TCase {
    std::string Name;
    std::string Score;
    TBuild Build;
    std::vector<TFinding> Expected;
};
