/*
 * Builds a small tournament in memory from separate option, player, team, stage and match lists,
 * and appends events to its matches. The constructor creates a round-robin stage named "Group".
 * Match places a new match in that stage unless another stage is passed, and the static Goal,
 * LineUp and Card helpers then append events to that match. Source and Filter hand the same lists
 * to a processor, so they stay valid only while the fixture lives.
 */
#pragma once
// A small tournament built in code: options, players, teams, stages and matches, with helpers
// for goals, line-ups and bookings.

#include <initializer_list>
#include <string>

#include "model/EventKinds.h"
#include "model/Match.h"
#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/TourOptions.h"
#include "stats/Processor.h"

struct TTourFixture {
    TTourFixture() {
        // Match falls back to this stage when its Stage argument is null, so it must exist before
        // any match is made.
        Group = static_cast<TRoundRobinStage*>(Stages.CreateStage(skRoundRobin));
        Group->SetShortName("Group");
    }

    // The pointers are to this fixture's own members, in the order matches, players, teams,
    // stages, options.
    TProcessorSource Source() { return {&Matches, &Players, &Teams, &Stages, &Options}; }
    TMatchFilter Filter() {
        TMatchFilter F;
        GetDefaultMatchFilter(Stages, F);
        return F;
    }

    TTeam* Team(const std::string& Name) { return static_cast<TTeam*>(Teams.AddNew(Name)); }
    TPlayer* Player(const std::string& Name) {
        return static_cast<TPlayer*>(Players.AddNew(Name));
    }

    // A played match with the score, on day Day of March 2024.
    TMatch& Match(TTeam* Host, TTeam* Guest, int HostGoals, int GuestGoals, int Day = 1,
                  TStage* Stage = nullptr) {
        TKVTOwner<TMatch> M = TMatch::CreateForStage(&Matches, Stage ? Stage : Group);
        M->HostTeam = Host;
        M->GuestTeam = Guest;
        M->Score =
            MakeScore(static_cast<std::uint8_t>(HostGoals), static_cast<std::uint8_t>(GuestGoals));
        // Day is narrowed to a byte, so 8 gives 8 March 2024.
        M->Date = TPackedDate{2024, 3, static_cast<std::uint8_t>(Day)};
        M->PlayingTime = 90;
        // The pointer is taken before the owner is moved into the list, because M is empty after
        // the move.
        TMatch* Raw = M.get();
        Matches.AddSorted(std::move(M));
        return *Raw;
    }

    // A goal of the side at the minute; the running score follows the goals before it.
    static TGoal& Goal(TMatch& M, TSide Side, TPlayer* Scorer, int Minute,
                       std::uint8_t Kind = gkPlain, std::initializer_list<TPlayer*> Others = {}) {
        TGoal G;
        G.Flags = efSideFixed;
        G.Side = Side;
        G.Kind = Kind;
        // The minute goes through the text parser, so 45 is stored the same way as the text "45".
        G.Minute = ParseMinuteOrUnknown(std::to_string(Minute), poAllowAll);
        G.Persons[0] = Scorer;
        G.PersonCount = 1;
        for (TPlayer* P : Others)
            G.Persons[G.PersonCount++] = P;
        // The running score builds on the last goal already stored. For example, a host goal then
        // a guest goal give 1:0 and then 1:1. Goals must therefore be added in match order.
        const TScore Before = M.Goals.empty() ? MakeScore(0, 0) : M.Goals.back().Score;
        G.Score = Side == sdHost ? MakeScore(FirstGoals(Before) + 1, SecondGoals(Before))
                                 : MakeScore(FirstGoals(Before), SecondGoals(Before) + 1);
        M.Goals.push_back(G);
        return M.Goals.back();
    }

    // "@" a starter, "*" did not play, a minute text a substitute coming on then.
    static TPlayerStat& LineUp(TMatch& M, TSide Side, TPlayer* P, const std::string& State) {
        TPlayerStat E;
        E.Player = P;
        E.Flags = psfStateGiven;
        E.Entry = ParseLineUpEntry(State, poAllowAll);
        M.GetLineUp(Side).Entries.push_back(E);
        // It returns the stored entry, not the local copy, so callers can set more fields on it.
        return M.GetLineUp(Side).Entries.back();
    }

    static void Card(TMatch& M, TSide Side, TPlayer* P, int Minute, std::uint8_t Card) {
        TBooking B;
        B.Flags = efSideFixed;
        B.Side = Side;
        B.Person = P;
        B.Card = Card;
        B.Minute = ParseMinuteOrUnknown(std::to_string(Minute), poAllowAll);
        M.Bookings.push_back(B);
    }

    TTourOptions Options{nullptr};
    TPlayerList Players{nullptr};
    TTeamList Teams{nullptr};
    TStageList Stages{nullptr};
    // Only the match list is given ownership, and it owns the matches that Match moves into it.
    TMatchList Matches{nullptr, TListOwnership::Owns};
    TRoundRobinStage* Group;
};
