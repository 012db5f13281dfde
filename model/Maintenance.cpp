/*
 * Keeps and combines the per-holder records of which match data is tracked, with one byte per
 * flag, where non-zero means tracked. The free Merge and Fill helpers work on the detail records,
 * and each class's Clear, Merge and SetDefault first call the base version, then handle its own
 * fields. Merge only adds flags. Fields it does not unite reach a copy only through CopyUnmerged,
 * and Assign runs Clear, Merge and CopyUnmerged in that order. HeldMatchMaintenance hands out the
 * tournament's match record, or a shared record built with the defaults.
 */
#include "model/Maintenance.h"

#include "model/KVTObject.h"

// Bytes are ORed, so a merge can set flags but never clear one: Minute 0 with 1 gives 1, and 1
// with 2 gives 3.
void MergeTrackGoals(TTrackGoals& Rec, const TTrackGoals& Other) {
    Rec.Minute |= Other.Minute;
    Rec.Score |= Other.Score;
    Rec.Scorer |= Other.Scorer;
    Rec.Assistants |= Other.Assistants;
    Rec.KindOfGoal |= Other.KindOfGoal;
}

void MergeTrackCards(TTrackCards& Rec, const TTrackCards& Other) {
    Rec.Minute |= Other.Minute;
    Rec.Player |= Other.Player;
    Rec.WhatFor |= Other.WhatFor;
}

void MergeTrackMissedPenalties(TTrackMissedPenalties& Rec, const TTrackMissedPenalties& Other) {
    Rec.Minute |= Other.Minute;
    Rec.Player |= Other.Player;
    Rec.WhyMissed |= Other.WhyMissed;
}

void MergeTrackPenaltyShootout(TTrackPenaltyShootout& Rec, const TTrackPenaltyShootout& Other) {
    Rec.Score |= Other.Score;
    Rec.Shooter |= Other.Shooter;
    Rec.PenaltyResult |= Other.PenaltyResult;
}

void MergeTrackLineUps(TTrackLineUps& Rec, const TTrackLineUps& Other) {
    Rec.AppearanceAs |= Other.AppearanceAs;
    Rec.OnThePitch |= Other.OnThePitch;
    Rec.InGoal |= Other.InGoal;
    Rec.MinutesPlayed |= Other.MinutesPlayed;
    // The line-up statistic sets are united rather than replaced.
    SetUnion(Rec.PlayerStats, Other.PlayerStats);
}

void FillTrackGoals(TTrackGoals& Rec, std::uint8_t Value) {
    Rec = TTrackGoals{Value, Value, Value, Value, Value};
}

void FillTrackCards(TTrackCards& Rec, std::uint8_t Value) {
    Rec = TTrackCards{Value, Value, Value};
}

void FillTrackMissedPenalties(TTrackMissedPenalties& Rec, std::uint8_t Value) {
    Rec = TTrackMissedPenalties{Value, Value, Value};
}

void FillTrackPenaltyShootout(TTrackPenaltyShootout& Rec, std::uint8_t Value) {
    Rec = TTrackPenaltyShootout{Value, Value, Value};
}

void FillTrackLineUps(TTrackLineUps& Rec, std::uint8_t Value) {
    // The statistic set starts empty even when Value is 1, so defaults track no user line-up
    // statistics.
    Rec = TTrackLineUps{Value, Value, Value, Value, {}};
}

// ---------------------------------------------------------------------------------------------

void TMaintenance::Assign(const TMaintenance& Source) {
    // Without this check, Clear would wipe Source before Merge reads it, and the record would end
    // up empty.
    if (&Source == this)
        return;
    // Merge ORs into a cleared record, so after it each united flag equals Source's.
    Clear();
    Merge(Source);
    // This copies what Merge skips: Flag here, UseForOpponent for team records, and the held match
    // record and player-position flag for tournament records.
    CopyUnmerged(Source);
}

namespace {

// Sets every top-level track flag and every detail flag to Value, so Clear (0) and SetDefault (1)
// cover the same fields.
void FillPlayerStats(TPlayerStatsMaintenance& M, std::uint8_t Value) {
    M.TrackGoals = Value;
    FillTrackGoals(M.Goals, Value);
    M.TrackYellowCards = Value;
    FillTrackCards(M.YellowCards, Value);
    M.TrackRedCards = Value;
    FillTrackCards(M.RedCards, Value);
    M.TrackMissedPenalties = Value;
    FillTrackMissedPenalties(M.MissedPenalties, Value);
    M.TrackPenaltyGainers = Value;
    M.TrackPenaltyShootout = Value;
    FillTrackPenaltyShootout(M.PenaltyShootout, Value);
    M.TrackLineUps = Value;
    FillTrackLineUps(M.LineUps, Value);
}

} // namespace

void TPlayerStatsMaintenance::Clear() {
    TMaintenance::Clear();
    FillPlayerStats(*this, 0);
}

void TPlayerStatsMaintenance::Merge(const TMaintenance& Other) {
    TMaintenance::Merge(Other);
    // A source of another kind adds nothing beyond what the base merge takes from it.
    const auto* O = dynamic_cast<const TPlayerStatsMaintenance*>(&Other);
    if (!O)
        return;
    TrackGoals |= O->TrackGoals;
    MergeTrackGoals(Goals, O->Goals);
    TrackYellowCards |= O->TrackYellowCards;
    MergeTrackCards(YellowCards, O->YellowCards);
    TrackRedCards |= O->TrackRedCards;
    MergeTrackCards(RedCards, O->RedCards);
    TrackMissedPenalties |= O->TrackMissedPenalties;
    MergeTrackMissedPenalties(MissedPenalties, O->MissedPenalties);
    TrackPenaltyGainers |= O->TrackPenaltyGainers;
    TrackPenaltyShootout |= O->TrackPenaltyShootout;
    MergeTrackPenaltyShootout(PenaltyShootout, O->PenaltyShootout);
    TrackLineUps |= O->TrackLineUps;
    MergeTrackLineUps(LineUps, O->LineUps);
}

void TPlayerStatsMaintenance::SetDefault() {
    TMaintenance::SetDefault();
    FillPlayerStats(*this, 1);
}

void TMatchMaintenance::Clear() {
    TPlayerStatsMaintenance::Clear();
    TrackTime = 0;
    TrackMainReferee = 0;
    TrackAssistantReferee1 = 0;
    TrackAssistantReferee2 = 0;
    TrackAttendance = 0;
    TrackCapacity = 0;
    TeamStats.clear();
}

void TMatchMaintenance::Merge(const TMaintenance& Other) {
    TPlayerStatsMaintenance::Merge(Other);
    // A source that is only a player-stats record has given its player flags above but has no
    // match flags.
    const auto* O = dynamic_cast<const TMatchMaintenance*>(&Other);
    if (!O)
        return;
    TrackTime |= O->TrackTime;
    TrackMainReferee |= O->TrackMainReferee;
    TrackAssistantReferee1 |= O->TrackAssistantReferee1;
    TrackAssistantReferee2 |= O->TrackAssistantReferee2;
    TrackAttendance |= O->TrackAttendance;
    TrackCapacity |= O->TrackCapacity;
    MergeStatIndexArrays(TeamStats, O->TeamStats);
}

void TMatchMaintenance::SetDefault() {
    TPlayerStatsMaintenance::SetDefault();
    // Time is the one match flag left off by default, while referees, attendance and capacity are
    // on.
    TrackTime = 0;
    TrackMainReferee = 1;
    TrackAssistantReferee1 = 1;
    TrackAssistantReferee2 = 1;
    TrackAttendance = 1;
    TrackCapacity = 1;
    TeamStats.clear();
}

void TTeamMaintenance::Clear() {
    TMatchMaintenance::Clear();
    // UseForOpponent is never merged; besides Clear and SetDefault, only CopyUnmerged changes it.
    UseForOpponent = 0;
}

void TTeamMaintenance::SetDefault() {
    TMatchMaintenance::SetDefault();
    UseForOpponent = 1;
}

void TTeamMaintenance::CopyUnmerged(const TMaintenance& Source) {
    TMatchMaintenance::CopyUnmerged(Source);
    if (const auto* S = dynamic_cast<const TTeamMaintenance*>(&Source))
        UseForOpponent = S->UseForOpponent;
}

void TTournamentMaintenance::Clear() {
    TMaintenance::Clear();
    // The held match record is cleared too, so a cleared tournament record tracks nothing.
    Match.Clear();
    TrackPlayerPositions = 0;
}

void TTournamentMaintenance::Merge(const TMaintenance& Other) {
    TMaintenance::Merge(Other);
    const auto* O = dynamic_cast<const TTournamentMaintenance*>(&Other);
    if (!O)
        return;
    Match.Merge(O->Match);
    TrackPlayerPositions |= O->TrackPlayerPositions;
}

void TTournamentMaintenance::SetDefault() {
    TMaintenance::SetDefault();
    Match.SetDefault();
    // Player positions stay off by default.
    TrackPlayerPositions = 0;
}

void TTournamentMaintenance::CopyUnmerged(const TMaintenance& Source) {
    TMaintenance::CopyUnmerged(Source);
    const auto* S = dynamic_cast<const TTournamentMaintenance*>(&Source);
    if (!S)
        return;
    // Assign rather than Merge, so the held record also takes Source's unmerged fields; its own
    // Clear drops what the Merge above added.
    Match.Assign(S->Match);
    TrackPlayerPositions = S->TrackPlayerPositions;
}

TMatchMaintenance& HeldMatchMaintenance(const TKVTObject* Holder) {
    if (Holder) {
        if (auto* T = dynamic_cast<TTournamentMaintenance*>(Holder->Maintenance()))
            return T->Match;
    }
    // The constructor calls SetDefault, so the shared record holds the defaults from its first
    // use, and C++ builds it only once, even when the first calls come at the same time.
    struct TDefaultRecord : TMatchMaintenance {
        TDefaultRecord() { SetDefault(); }
    };
    static TDefaultRecord Default;
    return Default;
}
