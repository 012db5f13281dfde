/*
 * Walks one match through the TProcessor hooks and checks each part against the match's score,
 * minutes and game structure, sending each finding to the inspector as a data error or a warning.
 * ProcessMatch stores the match in FMatch before handing over to the base walk, and every later
 * hook and Report reads it. The section hooks (goals, missed penalties, shootout, bookings,
 * line-ups) set FSection, which Report attaches to each message. ReportWithSubject passes a
 * subject of its own instead. MatchCheckSource and MatchCheckFilter build a source and a filter
 * that also reach a match outside any tournament and the events of every side.
 */
#include "stats/Validate.h"

#include <algorithm>

#include "model/EventKinds.h"
#include "model/Inspector.h"
#include "model/Items.h"
#include "model/Locations.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "stats/EventTexts.h"

namespace {

// One static empty structure, so GameStructure can return a reference even when the match has no
// usable stage.
const TGameStructure& NoGameStructure() {
    static const TGameStructure Empty;
    return Empty;
}

// A null player pointer becomes TPlayer::Null(), so IsValidPlayer and GetDisplayName always get an
// object.
const TItem* Safe(const TPlayer* Player) {
    return Player ? static_cast<const TItem*>(Player) : TPlayer::Null();
}

std::string PlayerName(const TPlayer* Player) {
    return Safe(Player)->GetDisplayName();
}

// Caps the stated count at MaxGoalPersons, so GoalPerson never indexes past the Persons array
// whatever PersonCount holds.
int GoalPersonCount(const TGoal& Goal) {
    return std::min<int>(Goal.PersonCount, MaxGoalPersons);
}

const TPlayer* GoalPerson(const TGoal& Goal, int I) {
    return Goal.Persons[static_cast<std::size_t>(I)];
}

// Host and guest both named: the event cannot belong to one side.
struct TSideCounts {
    // Three slots cover every side value up to sdGuest. Add counts nothing for any larger value.
    std::array<int, 3> N{};
    void Add(TSide Side) {
        if (Side <= sdGuest)
            ++N[Side];
    }
    // True when at least one naming or score step points to each side.
    bool Both() const { return N[sdHost] > 0 && N[sdGuest] > 0; }
};

} // namespace

// A match owned by a tournament takes that tournament's source. Otherwise Matches points at the
// owner list, or at a static empty list, so the walk always has a list; the other fields stay
// default.
TProcessorSource MatchCheckSource(const TMatch& Match) {
    TMatchList* Owner = Match.Owner();
    if (Owner && Owner->Tournament())
        return ProcessorSourceOf(*Owner->Tournament());
    static const TMatchList NoMatches(nullptr);
    TProcessorSource Source;
    Source.Matches = Owner ? Owner : &NoMatches;
    return Source;
}

// Starts from the program's filter resolved for the source's stages, then widens the selection:
// every stage of the source, actual results, all venues, and no team or pair, so no event is
// dropped because of its side.
TMatchFilter MatchCheckFilter(const TProcessorSource& Source) {
    TMatchFilter Filter = ResolveMatchFilter(ProgramMatchFilter(), Source.Stages);
    if (Source.Stages)
        ItemListToSet(*Source.Stages, Filter.Selection.StageSet);
    Filter.Selection.ResultMode = smActual;
    Filter.Selection.VenueSides = vsAll;
    Filter.Selection.Team = TTeam::Null();
    Filter.Selection.PairFirst = TTeam::Null();
    Filter.Selection.PairSecond = TTeam::Null();
    return Filter;
}

proValidate::proValidate(const TProcessorSource& Source, TInspector& Inspector)
    : TProcessor(Source, MatchCheckFilter(Source)), FInspector(Inspector) {}

proValidate::proValidate(TTournament& Tournament, TInspector& Inspector)
    : proValidate(ProcessorSourceOf(Tournament), Inspector) {}

// A structure set on the match wins. A missing or invalid stage gives the empty structure without
// asking the stage. Only then does the stage's own structure apply.
const TGameStructure& proValidate::GameStructure() const {
    if (FMatch->OwnGameStructure)
        return *FMatch->OwnGameStructure;
    if (!FMatch->Stage || !FMatch->Stage->IsValid())
        return NoGameStructure();
    return FMatch->GetGameStructure();
}

void proValidate::Report(std::uint8_t Kind, const std::string& Key, const std::string& Param1,
                         const std::string& Param2) {
    // Every message carries the current FSection, which is why each section hook sets it before
    // calling the base hook.
    FInspector.AddLTextMessage(Kind, 0, FMatch, MakeLTextParams(Key, Param1, Param2), FSection);
}

void proValidate::ReportWithSubject(std::uint8_t Kind, const std::string& Key,
                                    const std::string& Subject) {
    FInspector.AddLTextMessage(Kind, 0, FMatch, MakeLTextKey(Key), MakeLTextKey(Subject));
}

// A minute the match cannot have is a data error and ends the check. Only a possible minute is
// then compared with the game structure, so each minute gives at most one message.
void proValidate::CheckMinute(TMinute Minute) {
    if (FMatch->IsMinutePossible(Minute) == lFalse) {
        Report(ikDataError, "msgInvalidMinute", MinuteToText(Minute));
        return;
    }
    if (!GameStructure().IsMinutePossible(Minute))
        Report(ikWarning, "msgSuspiciousMinute", MinuteToText(Minute));
}

// An unknown list is skipped. Otherwise both ends of each interval are checked, so one interval
// can give two messages.
void proValidate::CheckIntervalListMinutes(const TIntervalList& List) {
    if (IntervalListIsUnknown(List))
        return;
    for (const TInterval& I : List.Intervals) {
        CheckMinute(I.From);
        CheckMinute(I.To);
    }
}

void proValidate::ProcessMatch(TMatch& Match) {
    FMatch = &Match;
    // Three-valued logic: only a certain lTrue reports, so teams that cannot be compared stay
    // silent.
    if (LogicSameTeam(Match.HostTeam, Match.GuestTeam) == lTrue)
        ReportWithSubject(ikDataError, "capGuestTeamSameAsHost", "capHeader");
    // Only played matches are checked, and only a certain misfit (lFalse) reports.
    if (Match.WasPlayed() && GameStructure().DurationFits3(Match.PlayingTime) == lFalse)
        ReportWithSubject(ikWarning, "msgSuspiciousGameDuration", "capTechnicalInfo");
    if (Match.OwnGameStructure)
        ReportWithSubject(ikWarning, "msgGameStructureSetManually", "capInfo");

    // The base walk runs after the match-level checks, with FMatch already set for the hooks it
    // calls.
    TProcessor::ProcessMatch(Match);
}

void proValidate::ProcessGoals(const TGoals& Goals) {
    FSection = MakeLTextKey("capGoals");
    // Skipped when the final score is unknown. For example, three goals listed with a final 2:0
    // report.
    if (!IsScoreUnknown(FMatch->Score) &&
        static_cast<long long>(Goals.size()) > TotalGoals(FMatch->Score))
        Report(ikDataError, "msgNumberOfGoalsExceedsFinalScore");
    // Each pair of neighbours must be in order. LogicAnd is lFalse when either part is certainly
    // false. For example, 1:0 at 40 followed by 2:0 at 30 fails the minute part and reports with
    // 2:0.
    for (std::size_t I = 1; I < Goals.size(); ++I) {
        const TGoal& Prev = Goals[I - 1];
        const TGoal& G = Goals[I];
        if (LogicAnd(ScoreIsBefore3(Prev.Score, G.Score),
                     MinuteLessOrEqual3(Prev.Minute, G.Minute)) == lFalse)
            Report(ikDataError, "msgWrongOrder", ScoreToText(G.Score));
    }
    TProcessor::ProcessGoals(Goals);
}

void proValidate::ProcessGoal(const TGoal& Goal, TScore ScoreBefore) {
    TSideCounts Sides;
    // The side whose score rose counts as one naming, so a named person of the other side makes
    // Both true.
    Sides.Add(ScoreStepSide(ScoreBefore, Goal.Score));
    CheckMinute(Goal.Minute);
    if (ScoreIsBeforeOrEqual3(Goal.Score, FMatch->Score) == lFalse)
        Report(ikDataError, "msgScoreExceedsFinalScore", ScoreToText(Goal.Score));
    // No goal can leave the score at 0:0.
    if (Goal.Score == MakeScore(0, 0))
        Report(ikDataError, "msgInvalidScore", ScoreToText(Goal.Score));
    const int Count = GoalPersonCount(Goal);
    for (int I = 0; I < Count; ++I) {
        const TPlayer* P = GoalPerson(Goal, I);
        // Penalty goals skip the duplicate check. A null or invalid person is never reported as a
        // duplicate.
        if (!IsPenaltyGoal(Goal.Kind) && IsValidPlayer(Safe(P))) {
            int Earlier = 0;
            for (int J = 0; J < I; ++J)
                Earlier += GoalPerson(Goal, J) == P ? 1 : 0;
            // Only the second naming reports, so a player named three times is named once.
            if (Earlier == 1)
                Report(ikDataError, "msgDuplicatePlayerInGoalDescription", FormatGoal(Goal));
        }
        // A person of neither side gives sdNone. For an own goal the person's side is flipped
        // before it is counted.
        const TSide Side = P ? FMatch->GetSideOfPlayer(P) : sdNone;
        Sides.Add(IsOwnGoal(Goal.Kind) ? OtherSide(Side) : Side);
    }
    if (Sides.Both())
        Report(ikDataError, "msgGoalCanBeAssignedToBothTeams", FormatGoal(Goal));
    // A goal with no side is only a warning, unlike the errors above.
    if (Goal.Side == sdNone)
        Report(ikWarning, "msgGoalAssignedToNoneOfTheTeams", FormatGoal(Goal));
    TProcessor::ProcessGoal(Goal, ScoreBefore);
}

void proValidate::ProcessMissedPenalties(const TMissedPenalties& Penalties) {
    FSection = MakeLTextKey("capMissedPenalties");
    TProcessor::ProcessMissedPenalties(Penalties);
}

void proValidate::ProcessMissedPenalty(const TMissedPenalty& Penalty) {
    TSideCounts Sides;
    // Taker and gainer each count their side. A null pointer counts as sdNone.
    for (const TPlayer* P : {Penalty.Taker, Penalty.Gainer})
        Sides.Add(P ? FMatch->GetSideOfPlayer(P) : sdNone);
    CheckMinute(Penalty.Minute);
    if (Sides.Both())
        Report(ikDataError, "msgMissedPenaltyCanBeAssignedToBothTeams",
               FormatMissedPenalty(Penalty));
    if (Penalty.Side == sdNone)
        Report(ikWarning, "msgMissedPenaltyAssignedToNoneOfTheTeams",
               FormatMissedPenalty(Penalty));
    TProcessor::ProcessMissedPenalty(Penalty);
}

void proValidate::ProcessPenaltyShootout(const TPenShootout& Shootout) {
    FSection = MakeLTextKey("capPenaltyShootout");
    const TPenalties& Kicks = Shootout.Kicks;
    // Kick scores may stay equal from one kick to the next but must not go back.
    for (std::size_t I = 1; I < Kicks.size(); ++I)
        if (ScoreIsBeforeOrEqual3(Kicks[I - 1].Score, Kicks[I].Score) == lFalse)
            Report(ikDataError, "msgWrongOrder", ScoreToText(Kicks[I].Score));
    // Checked after the base walk. Fewer kicks than the shootout's total goals is a warning; for
    // example, 4:3 with six kicks listed reports.
    TProcessor::ProcessPenaltyShootout(Shootout);
    if (!IsScoreUnknown(Shootout.Score) &&
        static_cast<long long>(Kicks.size()) < TotalGoals(Shootout.Score))
        Report(ikWarning, "msgSomeGoalsMissing");
}

void proValidate::ProcessShootoutKick(const TPenalty& Kick, int Index, TScore ScoreBefore) {
    TSideCounts Sides;
    Sides.Add(ScoreStepSide(ScoreBefore, Kick.Score));
    Sides.Add(Kick.Kicker ? FMatch->GetSideOfPlayer(Kick.Kicker) : sdNone);
    // Compared with the shootout's final score, not with the match score.
    if (ScoreIsBeforeOrEqual3(Kick.Score, FMatch->PenShootout.Score) == lFalse)
        Report(ikDataError, "msgScoreExceedsFinalScore", FormatPenalty(Kick));
    if (Sides.Both())
        Report(ikDataError, "msgPenaltyCanBeAssignedToBothTeams", FormatPenalty(Kick));
    if (Kick.Side == sdNone)
        Report(ikWarning, "msgPenaltyAssignedToNoneOfTheTeams", FormatPenalty(Kick));
    TProcessor::ProcessShootoutKick(Kick, Index, ScoreBefore);
}

void proValidate::ProcessBookings(const TBookings& Bookings) {
    FSection = MakeLTextKey("capBookings");
    TProcessor::ProcessBookings(Bookings);
}

void proValidate::ProcessBooking(const TBooking& Booking) {
    CheckMinute(Booking.Minute);
    if (Booking.Side == sdNone)
        Report(ikWarning, "msgBookingAssignedToNoneOfTheTeams", FormatBooking(Booking));
    TProcessor::ProcessBooking(Booking);
}

void proValidate::ProcessLineUps() {
    // Both line-ups are walked first, each setting its own section. Only after that is FSection
    // set for the cross check below.
    TProcessor::ProcessLineUps();
    FSection = MakeLTextKey("capLineUps");
    // For each appearing valid host player, the first appearing guest entry of the same player
    // decides the message. Overlapping time on the pitch is a data error; anything else, unknown
    // included, is a warning. The break gives one message per host entry.
    for (const TPlayerStat& H : FMatch->HostLineUp.Entries) {
        if (!H.Appeared() || !IsValidPlayer(Safe(H.Player)))
            continue;
        for (const TPlayerStat& G : FMatch->GuestLineUp.Entries) {
            if (!G.Appeared() || G.Player != H.Player)
                continue;
            if (IntervalListsOverlap3(H.TimeOnPitch, G.TimeOnPitch) == lTrue)
                Report(ikDataError, "msgPlayerPlaysForBothTeamsSimultaneously",
                       PlayerName(H.Player));
            else
                Report(ikWarning, "msgPlayerIsIncludedInBothLineUps", PlayerName(H.Player));
            break;
        }
    }
}

void proValidate::ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals) {
    FSection = MakeLTextKey(Side == sdHost ? "capHostLineUp" : "capGuestLineUp");
    // Merges the known goalkeeper intervals of every entry. IntervalListIsValid then judges the
    // union as a whole.
    TIntervalList InGoal;
    const TPlayerStats& Entries = LineUp.Entries;
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        const TPlayer* P = Entries[I].Player;
        if (IsValidPlayer(Safe(P))) {
            // Counting earlier entries of the same player reports only at the second one, so a
            // player listed three times gets one warning.
            const auto Earlier =
                std::count_if(Entries.begin(), Entries.begin() + I,
                              [P](const TPlayerStat& E) { return E.Player == P; });
            if (Earlier == 1)
                Report(ikWarning, "msgDuplicatePlayer", PlayerName(P));
        }
        if (!IntervalListIsUnknown(Entries[I].TimeInGoal))
            IntervalListMerge(InGoal, Entries[I].TimeInGoal);
    }
    if (!IntervalListIsValid(InGoal))
        Report(ikDataError, "msgIncorrectInfoOnGoalkeepers");
    TProcessor::ProcessLineUp(LineUp, Side, Goals);
}

void proValidate::ProcessLineUpPlayer(const TLineUp& LineUp, int Index, TSide Side,
                                      const TGoals& Goals) {
    const TPlayerStat& Entry = LineUp.Entries[static_cast<std::size_t>(Index)];
    // The entry minute is checked only for substitutes.
    if (Entry.Entry.State == lsSubstitute)
        CheckMinute(Entry.Entry.Minute);
    CheckIntervalListMinutes(Entry.TimeOnPitch);
    CheckIntervalListMinutes(Entry.TimeInGoal);
    // Reports only when minutes played is certainly greater than the playing time.
    if (MinutesPlayedGreater3(Entry.MinutesPlayed, FMatch->PlayingTime) == lTrue)
        Report(ikDataError, "msgInvalidMinutesPlayed",
               MinutesPlayedToTextOrUnknown(Entry.MinutesPlayed));
    if (!GameStructure().IsIntervalListValid(Entry.TimeOnPitch))
        Report(ikDataError, "msgInvalidOnThePitch", IntervalListToText(Entry.TimeOnPitch));
    if (!GameStructure().IsIntervalListValid(Entry.TimeInGoal))
        Report(ikDataError, "msgInvalidInGoal", IntervalListToText(Entry.TimeInGoal));
    const std::string Name = PlayerName(Entry.Player);
    // Each flag warns separately, so an entry with all four flags set gets four warnings.
    if (Entry.Flags & psfMinutesPlayedGiven)
        Report(ikWarning, "msgMinutesPlayedSetManually", Name);
    if (Entry.Flags & psfTimeOnPitchGiven)
        Report(ikWarning, "msgTimeOnThePitchSetManually", Name);
    if (Entry.Flags & psfTimeInGoalGiven)
        Report(ikWarning, "msgTimeInGoalSetManually", Name);
    if (Entry.Flags & psfPlusMinusGiven)
        Report(ikWarning, "msgPlusMinusSetManually", Name);
    TProcessor::ProcessLineUpPlayer(LineUp, Index, Side, Goals);
}

void proValidate::GoalWhileOffPitch(const TPlayerStat& Entry, TSide Side, const TGoal& Goal) {
    (void)Side;
    // Invalid players are ignored. A valid one named among the goal's persons draws one warning
    // per goal, and the return stops at the first match.
    if (!IsValidPlayer(Safe(Entry.Player)))
        return;
    const int Count = GoalPersonCount(Goal);
    for (int I = 0; I < Count; ++I)
        if (GoalPerson(Goal, I) == Entry.Player) {
            Report(ikWarning, "msgSuspiciousPlayerAmongGoalAuthors", PlayerName(Entry.Player),
                   FormatGoal(Goal));
            return;
        }
}
