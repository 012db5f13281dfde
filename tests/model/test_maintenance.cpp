/*
 * Tests the records that choose which match data is kept. Assign must make the target equal in
 * every field, and Merge unites flags and index sets. SetDefault gives each record class its
 * defaults, and HeldMatchMaintenance finds the match record an options object holds. Records are
 * compared through their flattened text. A check therefore covers every field of the class under
 * test, and the tournament record is covered through its nested match record.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "model/KVTObject.h"
#include "model/Maintenance.h"

namespace {

// Writes each value followed by a comma. The flags are widened to int, so they print as numbers.
std::string Flags(std::initializer_list<int> Values) {
    std::string S;
    for (int V : Values)
        S += std::to_string(V) + ",";
    return S;
}

// Puts each value and a space inside braces. It works for any iterable of integers, such as TSet
// or TStatIndexArray.
std::string Ints(const auto& Values) {
    std::string S = "{";
    for (auto V : Values)
        S += std::to_string(V) + " ";
    return S + "}";
}

// Every field of a record, so that two records compare as texts.
std::string Describe(const TMaintenance& M) {
    std::string S = 'F' + std::to_string(M.Flag) + ';';
    // The casts are tried one after another, not as alternatives. A record of a derived class
    // passes several of them, so its text holds every group it inherits.
    if (const auto* P = dynamic_cast<const TPlayerStatsMaintenance*>(&M)) {
        const auto& G = P->Goals;
        const auto& L = P->LineUps;
        S += Flags({P->TrackGoals, G.Minute, G.Score, G.Scorer, G.Assistants, G.KindOfGoal});
        for (const TTrackCards* C : {&P->YellowCards, &P->RedCards})
            S += Flags({C->Minute, C->Player, C->WhatFor});
        S += Flags({P->TrackYellowCards, P->TrackRedCards, P->TrackMissedPenalties,
                    P->MissedPenalties.Minute, P->MissedPenalties.Player,
                    P->MissedPenalties.WhyMissed, P->TrackPenaltyGainers, P->TrackPenaltyShootout,
                    P->PenaltyShootout.Score, P->PenaltyShootout.Shooter,
                    P->PenaltyShootout.PenaltyResult, P->TrackLineUps, L.AppearanceAs,
                    L.OnThePitch, L.InGoal, L.MinutesPlayed});
        S += Ints(L.PlayerStats) + ";";
    }
    if (const auto* X = dynamic_cast<const TMatchMaintenance*>(&M))
        S += Flags({X->TrackTime, X->TrackMainReferee, X->TrackAssistantReferee1,
                    X->TrackAssistantReferee2, X->TrackAttendance, X->TrackCapacity}) +
             Ints(X->TeamStats) + ";";
    if (const auto* T = dynamic_cast<const TTeamMaintenance*>(&M))
        S += 'U' + std::to_string(T->UseForOpponent) + ';';
    // The tournament record recurses into its nested Match record, written in brackets, and then
    // adds its own flag.
    if (const auto* T = dynamic_cast<const TTournamentMaintenance*>(&M))
        S += '[' + Describe(T->Match) + "]P" + std::to_string(T->TrackPlayerPositions);
    return S;
}

// Non-default content in every group, so that a field left out of Clear or Merge shows.
void FillSample(TMatchMaintenance& M) {
    M.Flag = 5;
    M.TrackGoals = 1;
    M.Goals.Scorer = 1;
    M.YellowCards.WhatFor = 1;
    M.TrackRedCards = 1;
    M.MissedPenalties.WhyMissed = 1;
    M.TrackPenaltyGainers = 1;
    M.PenaltyShootout.Shooter = 1;
    M.TrackLineUps = 1;
    M.LineUps.InGoal = 1;
    M.LineUps.PlayerStats = {2, 14};
    M.TrackCapacity = 1;
    M.TeamStats = {0, 3};
}

} // namespace

TEST(Maintenance, AssignLeavesTheTargetEqualToTheSource) {
    auto MakeTeam = [] {
        auto T = std::make_unique<TTeamMaintenance>();
        FillSample(*T);
        T->UseForOpponent = 0;
        return std::unique_ptr<TMaintenance>(std::move(T));
    };
    auto MakeTour = [] {
        auto T = std::make_unique<TTournamentMaintenance>();
        FillSample(T->Match);
        T->Flag = 3;
        T->TrackPlayerPositions = 1;
        return std::unique_ptr<TMaintenance>(std::move(T));
    };
    auto MakeStage = [] {
        auto S = std::make_unique<TStageMaintenance>();
        FillSample(*S);
        return std::unique_ptr<TMaintenance>(std::move(S));
    };
    // Unary plus turns the captureless lambdas into plain function pointers, so they can share one
    // initializer list.
    for (auto Make : {+MakeTeam, +MakeTour, +MakeStage}) {
        std::unique_ptr<TMaintenance> Source = Make();
        // A target with content of its own: Assign must not keep any of it.
        std::unique_ptr<TMaintenance> Target = Make();
        Target->SetDefault();
        // SetDefault leaves Flag as it was (see the Defaults test), so Flag is set apart here to
        // differ from the source.
        Target->Flag = 9;
        Target->Assign(*Source);
        EXPECT_EQ(Describe(*Target), Describe(*Source));
        // Assigning a record to itself must leave it unchanged.
        Target->Assign(*Target);
        EXPECT_EQ(Describe(*Target), Describe(*Source));
    }
}

TEST(Maintenance, MergeUnitesFlagsAndSets) {
    TMatchMaintenance A, B;
    A.Goals.Minute = 1;
    A.LineUps.PlayerStats = {1, 4};
    A.TeamStats = {2, 7};
    B.Goals.Scorer = 1;
    B.TrackAttendance = 1;
    B.LineUps.PlayerStats = {0, 4, 9};
    B.TeamStats = {1, 7};
    // Flags are united: A gives Minute, and B gives Scorer and TrackAttendance, so all three end
    // up 1 while Score stays 0. Both sets become sorted unions, for example {2,7} with {1,7} gives
    // {1,2,7}.
    A.Merge(B);
    EXPECT_EQ(Flags({A.Goals.Minute, A.Goals.Scorer, A.Goals.Score, A.TrackAttendance}),
              "1,1,0,1,");
    EXPECT_EQ(A.LineUps.PlayerStats, (TSet{0, 1, 4, 9}));
    EXPECT_EQ(A.TeamStats, (TStatIndexArray{1, 2, 7}));

    // A record of a lower class adds what it has and nothing else.
    TMatchMaintenance C;
    TPlayerStatsMaintenance D;
    D.TrackGoals = 1;
    // Merging a player-stats record into a match record brings its TrackGoals across.
    C.Merge(D);
    EXPECT_EQ(C.TrackGoals, 1);

    for (std::uint8_t Value : {0, 1}) {
        TTrackLineUps L = A.LineUps;
        // FillTrackLineUps sets the four line-up flags to the value and empties PlayerStats, for
        // both 0 and 1.
        FillTrackLineUps(L, Value);
        EXPECT_EQ(L, (TTrackLineUps{Value, Value, Value, Value, {}}));
    }
}

TEST(Maintenance, Defaults) {
    TTeamMaintenance Team;
    FillSample(Team);
    Team.SetDefault();
    TMatchMaintenance Expected;
    FillSample(Expected);
    Expected.Flag = 0;
    Expected.SetDefault();
    // Every player-event flag 1, time 0, the other five header flags 1, both sets empty.
    std::string Ones;
    // 28 is the number of flags Describe writes for the player part: 1+5 for goals, 3 for each
    // card kind, 2 card tracking flags, 1+3 for missed penalties, 1 for penalty gainers, 1+3 for
    // the shoot-out and 1+4 for line-ups.
    for (int I = 0; I < 28; ++I)
        Ones += "1,";
    EXPECT_EQ(Describe(Expected), "F0;" + Ones + "{};0,1,1,1,1,1,{};");
    // A team record defaults like a match record, plus UseForOpponent 1. Its Flag of 5 from
    // FillSample survives SetDefault.
    EXPECT_EQ(Describe(Team), "F5;" + Describe(Expected).substr(3) + "U1;");

    TTournamentMaintenance Tour;
    Tour.TrackPlayerPositions = 1;
    // SetDefault on a tournament resets its nested match record and clears TrackPlayerPositions.
    Tour.SetDefault();
    EXPECT_EQ(Describe(Tour), "F0;[" + Describe(Expected) + "]P0");
}

TEST(Maintenance, HeldMatchRecord) {
    TKVTObject Options;
    // A null options pointer and options with no record give the same default match record, and
    // that record tracks the main referee.
    EXPECT_EQ(Describe(HeldMatchMaintenance(nullptr)), Describe(HeldMatchMaintenance(&Options)));
    EXPECT_EQ(HeldMatchMaintenance(&Options).TrackMainReferee, 1);

    auto Record = std::make_unique<TTournamentMaintenance>();
    TTournamentMaintenance* Held = Record.get();
    Options.SetMaintenance(std::move(Record));
    // Once the options hold a tournament record, the held match record is that record's own Match
    // member, as the equal addresses show.
    EXPECT_EQ(&HeldMatchMaintenance(&Options), &Held->Match);
}
