/*
 * Checks the played matches of a tournament for data that maintenance records ask for but that is
 * unknown, adding one inspector warning per finding. Before the base processing of each match,
 * TMaintenanceProcessor rebuilds four records: Whole, plus one each for host, guest and no side.
 * Each starts from the stage's record in force, or empty, and the teams' records are merged into
 * it. Each proMaintain hook calls its base, takes the record for the event's side and reports the
 * unknown fields that record tracks. MaintainTournament runs this over every match.
 */
#include "stats/Maintain.h"

#include <algorithm>

#include "model/EventKinds.h"
#include "model/Inspector.h"
#include "model/Items.h"
#include "model/Locations.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "stats/EventTexts.h"
#include "stats/Validate.h"

namespace {

bool IsUnknownPerson(const TItem* Person) {
    return !Person || Person->Id() == -1;
}

std::string Joined(const std::vector<std::string>& Parts) {
    std::string Result;
    for (const std::string& Part : Parts)
        Result += (Result.empty() ? "" : ", ") + Part;
    return Result;
}

std::string UserStatName(const TStatList* List, int Index) {
    // With no list, or an index outside it, the index itself serves as the name, so 7 gives "7".
    if (!List || Index < 0 || Index >= List->Count())
        return std::to_string(Index);
    const TUserStat& S = List->Items(Index);
    return S.FullName.empty() ? S.Name : S.FullName;
}

const TGameStructure& GameStructureOf(const TMatch& Match) {
    static const TGameStructure Empty;
    // A match with neither its own structure nor a valid stage gets an empty structure instead of
    // asking the match for one.
    if (!Match.OwnGameStructure && (!Match.Stage || !Match.Stage->IsValid()))
        return Empty;
    return Match.GetGameStructure();
}

void MergeTeamRecord(const TTeam* Team, TMatchMaintenance& Whole, TMatchMaintenance& Own,
                     TMatchMaintenance& Opponent, TMatchMaintenance& None) {
    // A team that is missing, invalid or without a record adds nothing.
    if (!Team || !Team->IsValid() || !Team->HasMaintenance())
        return;
    const TMaintenance& Record = *Team->Maintenance();
    Whole.Merge(Record);
    Own.Merge(Record);
    const auto* TeamRecord = dynamic_cast<const TTeamMaintenance*>(&Record);
    // Only a team record with UseForOpponent also applies to the opponent's events and to events
    // with no side; any other record stays with the team's own side.
    if (TeamRecord && TeamRecord->UseForOpponent) {
        Opponent.Merge(Record);
        None.Merge(Record);
    }
}

} // namespace

TMaintenanceProcessor::TMaintenanceProcessor(const TProcessorSource& Source,
                                             const TMatchFilter& Filter)
    : TProcessor(Source, Filter) {}

const TMatchMaintenance& TMaintenanceProcessor::SideRecord(TSide Side) const {
    if (Side == sdHost)
        return SideHost;
    if (Side == sdGuest)
        return SideGuest;
    // Any side other than host or guest falls back to SideNone.
    return SideNone;
}

void TMaintenanceProcessor::ProcessMatch(TMatch& Match) {
    FMatch = &Match;
    TMatchMaintenance* InForce = nullptr;
    if (Match.Stage && Match.Stage->IsValid())
        InForce = Match.Stage->GetMatchMaintenance();
    // All four records are rebuilt for each match, so nothing carries over from the previous
    // match, and they are ready before TProcessor::ProcessMatch runs.
    for (TMatchMaintenance* R : {&Whole, &SideNone, &SideHost, &SideGuest}) {
        if (InForce)
            R->Assign(*InForce);
        else
            R->Clear();
    }
    // The host record goes to SideHost and, with UseForOpponent, to SideGuest; the guest record
    // goes the other way round.
    MergeTeamRecord(Match.HostTeam, Whole, SideHost, SideGuest, SideNone);
    MergeTeamRecord(Match.GuestTeam, Whole, SideGuest, SideHost, SideNone);
    TProcessor::ProcessMatch(Match);
}

proMaintain::proMaintain(const TProcessorSource& Source, TInspector& Inspector)
    : TMaintenanceProcessor(Source, MatchCheckFilter(Source)), FInspector(Inspector) {}

proMaintain::proMaintain(TTournament& Tournament, TInspector& Inspector)
    : proMaintain(ProcessorSourceOf(Tournament), Inspector) {}

void proMaintain::Report(const std::string& Key, const std::string& Subject,
                         const std::string& Param1, const std::string& Param2) {
    // Each warning is tied to the match being processed; the message key takes up to two
    // parameters, and the subject is a caption key.
    FInspector.AddLTextMessage(ikWarning, 0, FMatch, MakeLTextParams(Key, Param1, Param2),
                               MakeLTextKey(Subject));
}

void proMaintain::ProcessMatch(TMatch& Match) {
    TMaintenanceProcessor::ProcessMatch(Match);
    // Matches not played get no header checks; Whole holds the stage record merged with both
    // teams' records.
    if (!Match.WasPlayed())
        return;
    if (Whole.TrackTime && IsUnknownTime(Match.Time))
        Report("msgUnknownTime", "capHeader");
    if (Whole.TrackMainReferee && IsUnknownPerson(Match.MainReferee))
        Report("msgUnknownMainReferee", "capTechnicalInfo");
    if (Whole.TrackAssistantReferee1 && IsUnknownPerson(Match.AssistantReferee1))
        Report("msgUnknownAssistantReferee1", "capTechnicalInfo");
    if (Whole.TrackAssistantReferee2 && IsUnknownPerson(Match.AssistantReferee2))
        Report("msgUnknownAssistantReferee2", "capTechnicalInfo");
    if (Whole.TrackAttendance && Match.Attendance == UnknownCount)
        Report("msgUnknownAttendance", "capTechnicalInfo");
    if (Whole.TrackCapacity && Match.Capacity == UnknownCount)
        Report("msgUnknownCapacity", "capTechnicalInfo");
}

void proMaintain::ProcessGoals(const TGoals& Goals) {
    // Goals are counted by the side recorded on each goal; sides beyond sdGuest are not counted.
    std::array<int, 3> BySide{};
    for (const TGoal& G : Goals)
        if (G.Side <= sdGuest)
            ++BySide[G.Side];
    TMaintenanceProcessor::ProcessGoals(Goals);
    const TScore Final = FMatch->Score;
    // Only too few goals are reported, and only when that side's score is known. A final of 3-1
    // with two host goals entered reports the host side; four host goals report nothing.
    if (SideHost.TrackGoals && FirstGoals(Final) != UnknownGoals &&
        BySide[sdHost] < FirstGoals(Final))
        Report("msgHostTeamGoalsMissing", "capGoals");
    if (SideGuest.TrackGoals && SecondGoals(Final) != UnknownGoals &&
        BySide[sdGuest] < SecondGoals(Final))
        Report("msgGuestTeamGoalsMissing", "capGoals");
}

void proMaintain::ProcessGoal(const TGoal& Goal, TScore ScoreBefore) {
    TMaintenanceProcessor::ProcessGoal(Goal, ScoreBefore);
    // An own goal is checked against the record of the side other than the one recorded on it.
    const TSide Side = IsOwnGoal(Goal.Kind) ? OtherSide(Goal.Side) : Goal.Side;
    const TMatchMaintenance& R = SideRecord(Side);
    if (!R.TrackGoals)
        return;
    const std::string Text = FormatGoal(Goal);
    const auto Note = [&](const char* Key) { Report(Key, "capGoals", Text); };
    if (R.Goals.Minute && IsUnknownMinute(Goal.Minute))
        Note("msgUnknownMinute");
    if (R.Goals.Score && IsScoreUnknown(Goal.Score))
        Note("msgUnknownScore");
    if (R.Goals.Scorer && IsUnknownPerson(Goal.Scorer()))
        Note("msgUnknownScorer");
    // Persons beyond MaxGoalPersons are ignored, and the loops below start at index 1.
    const int Count = std::min<int>(Goal.PersonCount, MaxGoalPersons);
    if (!IsPenaltyGoal(Goal.Kind)) {
        // Each unknown assistant gets a warning of its own, so two unknown assistants give two
        // warnings.
        if (R.Goals.Assistants)
            for (int I = 1; I < Count; ++I)
                if (IsUnknownPerson(Goal.Persons[static_cast<std::size_t>(I)]))
                    Note("msgUnknownAssistant");
    } else if (R.TrackPenaltyGainers && Count > 1 && IsUnknownPerson(Goal.Persons[1])) {
        Note("msgUnknownPenaltyGainer");
    }
    if (R.Goals.KindOfGoal && IsGoalKindUnknown(Goal.Kind))
        Note("msgUnknownKindOfGoal");
}

void proMaintain::ProcessMissedPenalty(const TMissedPenalty& Penalty) {
    TMaintenanceProcessor::ProcessMissedPenalty(Penalty);
    const TMatchMaintenance& R = SideRecord(Penalty.Side);
    if (!R.TrackMissedPenalties)
        return;
    const std::string Text = FormatMissedPenalty(Penalty);
    const auto Note = [&](const char* Key) { Report(Key, "capMissedPenalties", Text); };
    if (R.MissedPenalties.Minute && IsUnknownMinute(Penalty.Minute))
        Note("msgUnknownMinute");
    if (R.MissedPenalties.Player && IsUnknownPerson(Penalty.Taker))
        Note("msgUnknownPlayer");
    if (R.MissedPenalties.WhyMissed && IsWhyMissedUnknown(Penalty.Kind))
        Note("msgUnknownWhyMissed");
    if (R.TrackPenaltyGainers && IsUnknownPerson(Penalty.Gainer))
        Note("msgUnknownPenaltyGainer");
}

void proMaintain::ProcessShootoutKick(const TPenalty& Kick, int Index, TScore ScoreBefore) {
    TMaintenanceProcessor::ProcessShootoutKick(Kick, Index, ScoreBefore);
    const TMatchMaintenance& R = SideRecord(Kick.Side);
    if (!R.TrackPenaltyShootout)
        return;
    const std::string Text = FormatPenalty(Kick);
    const auto Note = [&](const char* Key) { Report(Key, "capPenaltyShootout", Text); };
    if (R.PenaltyShootout.Score && IsScoreUnknown(Kick.Score))
        Note("msgUnknownScore");
    if (R.PenaltyShootout.Shooter && IsUnknownPerson(Kick.Kicker))
        Note("msgUnknownPlayer");
    // A result that PenaltyResultIsMissed accepts is reported under the same key as an unknown
    // result.
    if (R.PenaltyShootout.PenaltyResult &&
        (PenaltyResultIsMissed(Kick.Result) || IsPenaltyResultUnknown(Kick.Result)))
        Note("msgUnknownPenaltyResult");
}

void proMaintain::ProcessBooking(const TBooking& Booking) {
    TMaintenanceProcessor::ProcessBooking(Booking);
    const TMatchMaintenance& R = SideRecord(Booking.Side);
    const TTrackCards* Track = nullptr;
    // Only yellow and red cards are checked, each under its own tracking flag; any other card
    // gives no warning.
    if (Booking.Card == cdYellowCard && R.TrackYellowCards)
        Track = &R.YellowCards;
    if (Booking.Card == cdRedCard && R.TrackRedCards)
        Track = &R.RedCards;
    if (!Track)
        return;
    const std::string Text = FormatBooking(Booking);
    const auto Note = [&](const char* Key) { Report(Key, "capBookings", Text); };
    if (Track->Minute && IsUnknownMinute(Booking.Minute))
        Note("msgUnknownMinute");
    if (Track->Player && IsUnknownPerson(Booking.Person))
        Note("msgUnknownPlayer");
    if (Track->WhatFor && IsBookingReasonUnknown(Booking.Reason))
        Note("msgUnknownWhatFor");
}

void proMaintain::ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals) {
    // The counters are zeroed before the base call so they hold only this line-up's starters and
    // substitutes, which ProcessLineUpPlayer adds to.
    FStarters = 0;
    FSubstitutes = 0;
    TMaintenanceProcessor::ProcessLineUp(LineUp, Side, Goals);
    const TMatchMaintenance& R = SideRecord(Side);
    if (!R.TrackLineUps || !FMatch->WasPlayed())
        return;
    const char* Subject = Side == sdHost ? "capHostLineUp" : "capGuestLineUp";
    const TTourOptions* Options = Source().Options;
    // Without tour options, the line-up sizes are not checked.
    if (Options && !Options->IsStartingLineUpSizeValid(FStarters))
        Report("msgIncorrectNumberOfPlayersInStartingLineUp", Subject);
    if (Options && !Options->IsSubstituteCountValid(FSubstitutes))
        Report("msgIncorrectNumberOfSubstitutes", Subject);
    if (!R.LineUps.InGoal)
        return;
    TIntervalList InGoal;
    // The known goalkeeper intervals of all entries are merged, and touching ones are joined by
    // the match's game structure. Only a definite lFalse gives a warning.
    for (const TPlayerStat& E : LineUp.Entries)
        if (!IntervalListIsUnknown(E.TimeInGoal))
            IntervalListMerge(InGoal, E.TimeInGoal);
    GameStructureOf(*FMatch).JoinTouchingIntervals(InGoal);
    if (IntervalListIsWholeMatch3(InGoal) == lFalse)
        Report("msgUnknownGoalkeeperForPeriodOfMatch", Subject);
}

void proMaintain::ProcessLineUpPlayer(const TLineUp& LineUp, int Index, TSide Side,
                                      const TGoals& Goals) {
    TMaintenanceProcessor::ProcessLineUpPlayer(LineUp, Index, Side, Goals);
    const TPlayerStat& Entry = LineUp.Entries[static_cast<std::size_t>(Index)];
    // Entries are counted before the early return, whatever the tracking, because ProcessLineUp
    // reads the counts after its base call.
    if (LineUpIsStarter3(Entry.Entry) == lTrue)
        ++FStarters;
    if (LineUpIsSubstitute3(Entry.Entry) == lTrue)
        ++FSubstitutes;
    const TMatchMaintenance& R = SideRecord(Side);
    // A squad entered ahead of a scheduled match has no appearances yet, so nothing is missing.
    if (!R.TrackLineUps || !FMatch->WasPlayed())
        return;
    const char* Subject = Side == sdHost ? "capHostLineUp" : "capGuestLineUp";
    const std::string Name = Entry.Player ? Entry.Player->GetDisplayName() : "?";
    const TTrackLineUps& T = R.LineUps;
    // Each field is checked only when the entry's flags say it was given.
    if ((Entry.Flags & psfStateGiven) && T.AppearanceAs && IsLineUpEntryUnknown(Entry.Entry))
        Report("msgUnknownAppearanceAs", Subject, Name);
    if ((Entry.Flags & psfTimeOnPitchGiven) && T.OnThePitch &&
        IntervalListHasUnknown(Entry.TimeOnPitch))
        Report("msgUnknownOnThePitch", Subject, Name);
    if ((Entry.Flags & psfTimeInGoalGiven) && T.InGoal && IntervalListHasUnknown(Entry.TimeInGoal))
        Report("msgUnknownInGoal", Subject, Name);
    if ((Entry.Flags & psfMinutesPlayedGiven) && T.MinutesPlayed &&
        Entry.MinutesPlayed == UnknownMinutesPlayed)
        Report("msgUnknownMinutesPlayed", Subject, Name);

    // The row is taken from the parameter here because the loop declares its own Index, which
    // hides the parameter.
    const std::size_t Row = static_cast<std::size_t>(Index);
    const TStatList* Names = Source().Options ? &Source().Options->PlayerStats() : nullptr;
    std::vector<std::string> Missing;
    for (std::int32_t Stat : T.PlayerStats) {
        const auto Column = std::find(LineUp.Columns.begin(), LineUp.Columns.end(), Stat);
        // A statistic the line-up does not record, or a short value array, is unknown.
        std::uint8_t Value = StatValue8Unknown;
        // Values are stored row by row: with 4 columns, the statistic in column 1 of row 2 is at
        // 2*4+1 = 9.
        const std::size_t Index = Row * LineUp.Columns.size() +
                                  static_cast<std::size_t>(Column - LineUp.Columns.begin());
        if (Column != LineUp.Columns.end() && Index < LineUp.Values.size())
            Value = LineUp.Values[Index];
        if (Value == StatValue8Unknown)
            Missing.push_back(UserStatName(Names, Stat));
    }
    // All of the player's missing statistics go into a single warning, with their names joined.
    if (!Missing.empty())
        Report("msgUnknownStatsForPlayer", Subject, Name, Joined(Missing));
}

void proMaintain::ReportTeamStats(TSide Side, const std::string& Key) {
    const TStatList* Names = Source().Options ? &Source().Options->TeamStats() : nullptr;
    std::vector<std::string> Missing;
    for (std::uint8_t Stat : SideRecord(Side).TeamStats) {
        std::int16_t Value = UnknownTeamStatValue;
        // When several entries share the index, the last one wins; a tracked statistic with no
        // entry stays unknown. Any side other than sdHost reads the guest value.
        for (const TTeamStat& S : FMatch->TeamStats)
            if (S.Index == Stat)
                Value = Side == sdHost ? S.HostValue : S.GuestValue;
        if (Value == UnknownTeamStatValue)
            Missing.push_back(UserStatName(Names, Stat));
    }
    if (!Missing.empty())
        Report(Key, "capTeamStats", Joined(Missing));
}

void proMaintain::ProcessHostTeam(TTeam* Team) {
    TMaintenanceProcessor::ProcessHostTeam(Team);
    // Team statistics are checked through the team hooks, giving at most one warning per side.
    ReportTeamStats(sdHost, "msgUnknownStatsForHostTeam");
}

void proMaintain::ProcessGuestTeam(TTeam* Team) {
    TMaintenanceProcessor::ProcessGuestTeam(Team);
    ReportTeamStats(sdGuest, "msgUnknownStatsForGuestTeam");
}

void MaintainTournament(TTournament& Tournament, TTournamentInspector& Inspector) {
    proMaintain Processor(Tournament, Inspector);
    TMatchList& Matches = Tournament.Matches();
    for (int I = 0; I < Matches.Count(); ++I) {
        TMatch* Match = Matches.Match(I);
        // The inspector's current object follows the match being processed and is cleared after
        // the loop.
        Inspector.SetCurrentObject(Match);
        Match->ProcessWith(Processor);
    }
    Inspector.SetCurrentObject(nullptr);
}
