#pragma once
// Tracking records: which match data the keeper means to record completely. The tournament
// options hold the default record, a stage or a team may hold one of its own.

#include <cstdint>

#include "model/IntSet.h"
#include "model/StatInfo.h"

class TKVTObject;

// Detail records: one byte flag each, non-zero = tracked.
struct TTrackGoals {
    std::uint8_t Minute = 0;
    std::uint8_t Score = 0;
    std::uint8_t Scorer = 0;
    std::uint8_t Assistants = 0;
    std::uint8_t KindOfGoal = 0;
    bool operator==(const TTrackGoals&) const = default;
};

struct TTrackCards {
    std::uint8_t Minute = 0;
    std::uint8_t Player = 0;
    std::uint8_t WhatFor = 0;
    bool operator==(const TTrackCards&) const = default;
};

struct TTrackMissedPenalties {
    std::uint8_t Minute = 0;
    std::uint8_t Player = 0;
    std::uint8_t WhyMissed = 0;
    bool operator==(const TTrackMissedPenalties&) const = default;
};

struct TTrackPenaltyShootout {
    std::uint8_t Score = 0;
    std::uint8_t Shooter = 0;
    std::uint8_t PenaltyResult = 0;
    bool operator==(const TTrackPenaltyShootout&) const = default;
};

struct TTrackLineUps {
    std::uint8_t AppearanceAs = 0;
    std::uint8_t OnThePitch = 0;
    std::uint8_t InGoal = 0;
    std::uint8_t MinutesPlayed = 0;
    TSet PlayerStats; // tracked user in-match player statistics, indexes 0 to 14
    bool operator==(const TTrackLineUps&) const = default;
};

// Each flag becomes Rec's or Other's; line-ups also unite the statistic sets.
void MergeTrackGoals(TTrackGoals& Rec, const TTrackGoals& Other);
void MergeTrackCards(TTrackCards& Rec, const TTrackCards& Other);
void MergeTrackMissedPenalties(TTrackMissedPenalties& Rec, const TTrackMissedPenalties& Other);
void MergeTrackPenaltyShootout(TTrackPenaltyShootout& Rec, const TTrackPenaltyShootout& Other);
void MergeTrackLineUps(TTrackLineUps& Rec, const TTrackLineUps& Other);

// Every flag becomes Value; line-ups also empty the statistic set.
void FillTrackGoals(TTrackGoals& Rec, std::uint8_t Value);
void FillTrackCards(TTrackCards& Rec, std::uint8_t Value);
void FillTrackMissedPenalties(TTrackMissedPenalties& Rec, std::uint8_t Value);
void FillTrackPenaltyShootout(TTrackPenaltyShootout& Rec, std::uint8_t Value);
void FillTrackLineUps(TTrackLineUps& Rec, std::uint8_t Value);

class TMaintenance {
public:
    TMaintenance() = default;
    TMaintenance(const TMaintenance&) = delete;
    TMaintenance& operator=(const TMaintenance&) = delete;
    virtual ~TMaintenance() = default;

    virtual void Clear() { Flag = 0; }
    // Adds what Other tracks; the parts of Other's class that this class lacks are ignored.
    virtual void Merge(const TMaintenance&) {}
    virtual void SetDefault() {}
    // Leaves this record equal to Source in every field this class has, including the flags
    // that Merge does not unite.
    void Assign(const TMaintenance& Source);

    std::uint8_t Flag = 0;

protected:
    virtual void CopyUnmerged(const TMaintenance& Source) { Flag = Source.Flag; }
};

class TPlayerStatsMaintenance : public TMaintenance {
public:
    void Clear() override;
    void Merge(const TMaintenance& Other) override;
    void SetDefault() override;

    std::uint8_t TrackGoals = 0;
    TTrackGoals Goals;
    std::uint8_t TrackYellowCards = 0;
    TTrackCards YellowCards;
    std::uint8_t TrackRedCards = 0;
    TTrackCards RedCards;
    std::uint8_t TrackMissedPenalties = 0;
    TTrackMissedPenalties MissedPenalties;
    std::uint8_t TrackPenaltyGainers = 0;
    std::uint8_t TrackPenaltyShootout = 0;
    TTrackPenaltyShootout PenaltyShootout;
    std::uint8_t TrackLineUps = 0;
    TTrackLineUps LineUps;
};

class TMatchMaintenance : public TPlayerStatsMaintenance {
public:
    void Clear() override;
    void Merge(const TMaintenance& Other) override;
    void SetDefault() override;

    std::uint8_t TrackTime = 0;
    std::uint8_t TrackMainReferee = 0;
    std::uint8_t TrackAssistantReferee1 = 0;
    std::uint8_t TrackAssistantReferee2 = 0;
    std::uint8_t TrackAttendance = 0;
    std::uint8_t TrackCapacity = 0;
    TStatIndexArray TeamStats; // tracked user team statistics, ascending
};

class TStageMaintenance : public TMatchMaintenance {};

class TTeamMaintenance : public TMatchMaintenance {
public:
    void Clear() override;
    void SetDefault() override;

    std::uint8_t UseForOpponent = 0;

protected:
    void CopyUnmerged(const TMaintenance& Source) override;
};

class TTournamentMaintenance : public TMaintenance {
public:
    void Clear() override;
    // Unites with another tournament record; any other kind of record adds nothing.
    void Merge(const TMaintenance& Other) override;
    void SetDefault() override;

    TMatchMaintenance Match;
    std::uint8_t TrackPlayerPositions = 0;

protected:
    void CopyUnmerged(const TMaintenance& Source) override;
};

// The match record of the tournament record that Holder (the tournament options) carries; a
// record set to the defaults when Holder is null or carries none (which nobody may change).
TMatchMaintenance& HeldMatchMaintenance(const TKVTObject* Holder);
