/*
 * Provides the base walk over matches. A processor takes its source's matches in list order,
 * accepts each through the filter, records it as processed and hands it to ProcessMatch.
 * ProcessMatch feeds goals, missed penalties, shoot-out kicks, bookings, line-ups and the teams to
 * virtual hooks. The default hooks count into the event and line-up targets that SelectTarget
 * points at a person, and the base SelectTarget points both at dummies. The tournaments whose data
 * a walk can touch are gathered at construction and told of a change at construction, at each run
 * and at each match begun.
 */
#include "stats/Processor.h"

#include <algorithm>
#include <cassert>

#include "model/EventKinds.h"
#include "model/Intervals.h"
#include "model/Items.h"
#include "model/Persons.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"

// The source sees the tournament's own lists and options.
TProcessorSource ProcessorSourceOf(const TTournament& Tournament) {
    return {&Tournament.Matches(), &Tournament.Players(), &Tournament.Teams(),
            &Tournament.Stages(), &Tournament.Options()};
}

TProcessor::TProcessor(const TProcessorSource& Source, const TMatchFilter& Filter)
    : FFilter(Filter), LineUpTarget(&DummyLineUpInterface()), EventTarget(&DummyEventInterface()),
      FSource(Source), FProcessed(std::make_unique<TMatchList>(nullptr, TListOwnership::Shares)) {
    // A source without a match list is an internal error; the player and team lists may be absent.
    if (!FSource.Matches)
        throw EKVTInternalError();
    // A list of no document may still hold a document's matches or items, which the walk
    // then fills; their owners' documents are told as well.
    auto AddDocument = [this](const TTourKVTList* List) {
        TTournament* T = List ? List->Tournament() : nullptr;
        if (T && !IsToldDocument(T))
            FTournaments.push_back(T);
    };
    // A list of a tournament stands for all its matches; otherwise each match's owner is gathered.
    if (FSource.Matches->Tournament())
        AddDocument(FSource.Matches);
    else
        for (int I = 0; I < FSource.Matches->Count(); ++I)
            AddDocument(FSource.Matches->Match(I)->Owner());
    for (const TItemList* List :
         std::initializer_list<const TItemList*>{FSource.Players, FSource.Teams}) {
        if (!List)
            continue;
        if (List->Tournament())
            AddDocument(List);
        else
            for (int I = 0; I < List->Count(); ++I)
                AddDocument(List->Item(I)->Owner());
    }
    // The gathered tournaments are told of a change right away, before any walk.
    NoteRun();
}

void TProcessor::NoteTournamentChange(TTournament& T) {
    T.NoteChange();
}

void TProcessor::NoteRun() const {
    for (TTournament* T : FTournaments)
        T->NoteChange();
}

TProcessor::~TProcessor() = default;

namespace {

// Sets the flag for the length of a walk.
class TWalkFlag {
public:
    TWalkFlag(bool& Flag, bool Value) : FFlag(Flag) { FFlag = Value; }
    // The flag drops to false whatever value was set, including when a hook throws out of the
    // walk.
    ~TWalkFlag() { FFlag = false; }
    TWalkFlag(const TWalkFlag&) = delete;
    TWalkFlag& operator=(const TWalkFlag&) = delete;

private:
    bool& FFlag;
};

} // namespace

void TProcessor::Run() {
    NoteRun();
    // The open-filter choice holds only during the walk; Accept reads it.
    const TWalkFlag OpenFilter(FOpenFilter, IsOpenMatchFilter(FFilter));
    const TMatchList& Matches = *FSource.Matches;
    const int N = Matches.Count();
    // Makes room for every match of the list on top of matches processed in earlier runs.
    FProcessed->SetCapacity(FProcessed->Count() + N);
    for (int I = 0; I < N; ++I) {
        TMatch& Match = *Matches.Match(I);
        if (!Accept(Match))
            continue;
        // A match is recorded as processed before its events are walked.
        FProcessed->Add(&Match);
        ProcessMatch(Match);
    }
}

// Works like Run, but each accepted match is only begun, not walked; each entry keeps the sides
// the filter takes.
std::vector<TProcessor::TTakenMatch> TProcessor::TakeMatches() {
    NoteRun();
    const TWalkFlag OpenFilter(FOpenFilter, IsOpenMatchFilter(FFilter));
    const TMatchList& Matches = *FSource.Matches;
    const int N = Matches.Count();
    FProcessed->SetCapacity(FProcessed->Count() + N);
    std::vector<TTakenMatch> Taken;
    Taken.reserve(static_cast<std::size_t>(N));
    for (int I = 0; I < N; ++I) {
        TMatch& Match = *Matches.Match(I);
        if (!Accept(Match))
            continue;
        FProcessed->Add(&Match);
        BeginMatch(Match);
        Taken.push_back({&Match, FFilter.SidesTaken});
    }
    return Taken;
}

void TProcessor::BeginMatch(TMatch& Match) {
    // Also here: a processor may be handed single matches without a run, from any list.
    NoteRun();
    // A match copied out of a document still names the document's teams and players.
    NoteForeignOwner(Match.Owner());
    NoteForeignOwner(Match.HostTeam ? Match.HostTeam->Owner() : nullptr);
    NoteForeignOwner(Match.GuestTeam ? Match.GuestTeam->Owner() : nullptr);
    // FValuesOf is cleared so appearance values cached for a line-up are not reused for the next
    // match.
    FMatch = &Match;
    FValuesOf = nullptr;
}

bool TProcessor::AreEventsTaken(const TMatch& Match) const {
    // A technical match's events are left out only when results are taken as official; its teams
    // are still processed.
    return !(Match.GetState() == msTechnical && FFilter.Selection.ResultMode == smOfficial);
}

void TProcessor::ProcessMatch(TMatch& Match) {
    BeginMatch(Match);
    const bool EventsTaken = AreEventsTaken(Match);
    // Line-ups come first or last depending on LineUpsFirst; the shoot-out is walked only when the
    // match has one.
    if (EventsTaken) {
        if (LineUpsFirst)
            ProcessLineUps();
        ProcessGoals(Match.Goals);
        ProcessMissedPenalties(Match.MissedPenalties);
        if (Match.Shootout)
            ProcessPenaltyShootout(Match.PenShootout);
        ProcessBookings(Match.Bookings);
        if (!LineUpsFirst)
            ProcessLineUps();
    }
    // A team is processed only when its side is taken and it is a valid team. ProcessTeam runs
    // even when events are not taken, the side hooks only when they are.
    if ((FFilter.SidesTaken & stHost) && IsValidTeam(Match.GetHostTeam())) {
        ProcessTeam(Match.GetHostTeam(), sdHost);
        if (EventsTaken)
            ProcessHostTeam(Match.GetHostTeam());
    }
    if ((FFilter.SidesTaken & stGuest) && IsValidTeam(Match.GetGuestTeam())) {
        ProcessTeam(Match.GetGuestTeam(), sdGuest);
        if (EventsTaken)
            ProcessGuestTeam(Match.GetGuestTeam());
    }
}

void TProcessor::AddGoalAuthor(TItem* Person) {
    // Only valid players become authors, each once, so the static_cast rests on IsValidPlayer.
    if (!IsValidPlayer(Person))
        return;
    TPlayer* Player = static_cast<TPlayer*>(Person);
    if (std::find(FGoalAuthors.begin(), FGoalAuthors.end(), Player) == FGoalAuthors.end())
        FGoalAuthors.push_back(Player);
}

void TProcessor::ProcessGoals(const TGoals& Goals) {
    // Authors are gathered per match's goals. Before follows every goal, accepted or not, so each
    // goal gets the true score before it: with 1:0 by the host, then 1:1 by the guest and only the
    // guest accepted, the guest's goal gets 1:0. An own goal goes to ProcessGoal for the credited
    // side and to ProcessOwnGoal for the scorer's side.
    FGoalAuthors.clear();
    TScore Before = MakeScore(0, 0);
    for (const TGoal& Goal : Goals) {
        if (IsSideAccepted(Goal.Side))
            ProcessGoal(Goal, Before);
        if (IsOwnGoal(Goal.Kind) && IsSideAccepted(OtherSide(Goal.Side)))
            ProcessOwnGoal(Goal);
        Before = Goal.Score;
    }
}

void TProcessor::ProcessGoal(const TGoal& Goal, TScore ScoreBefore) {
    (void)ScoreBefore;
    // Own goals count only through ProcessOwnGoal.
    if (IsOwnGoal(Goal.Kind))
        return;
    const bool Penalty = IsPenaltyGoal(Goal.Kind);
    if (SelectTarget(Goal.Persons[0], Goal.Side))
        EventTarget->AddGoal(Goal.Kind);
    // The scorer is an author even where this processor does not count his goal.
    if (!Penalty)
        AddGoalAuthor(Goal.Persons[0]);
    // Further persons are assisters, or penalty gainers for a penalty goal. Persons not surely
    // known and persons not selected are skipped, and only assisters become authors.
    const int Count = std::min<int>(Goal.PersonCount, MaxGoalPersons);
    for (int I = 1; I < Count; ++I) {
        TPlayer* Person = Goal.Persons[static_cast<std::size_t>(I)];
        if (LogicIsUnknownPlayer(Person) != lFalse || !SelectTarget(Person, Goal.Side))
            continue;
        if (Penalty) {
            EventTarget->AddPenaltyGained();
        } else {
            EventTarget->AddAssist();
            AddGoalAuthor(Person);
        }
    }
}

void TProcessor::ProcessOwnGoal(const TGoal& Goal) {
    if (SelectTarget(Goal.Persons[0], OtherSide(Goal.Side)))
        EventTarget->AddOwnGoal();
}

void TProcessor::ProcessMissedPenalties(const TMissedPenalties& MissedPenalties) {
    for (const TMissedPenalty& M : MissedPenalties)
        if (IsSideAccepted(M.Side))
            ProcessMissedPenalty(M);
}

void TProcessor::ProcessMissedPenalty(const TMissedPenalty& M) {
    if (SelectTarget(M.Taker, M.Side))
        EventTarget->AddPenaltyMissed();
    // A gainer counts only when he is known to be a player.
    if (LogicIsUnknownPlayer(M.Gainer) == lFalse && SelectTarget(M.Gainer, M.Side))
        EventTarget->AddPenaltyGained();
}

void TProcessor::ProcessBookings(const TBookings& Bookings) {
    for (const TBooking& B : Bookings)
        if (IsSideAccepted(B.Side))
            ProcessBooking(B);
}

void TProcessor::ProcessBooking(const TBooking& Booking) {
    if (SelectTarget(Booking.Person, Booking.Side))
        EventTarget->AddBooking(Booking.Card);
}

void TProcessor::ProcessLineUps() {
    // Line-ups are skipped entirely when LineUpsCounted is false.
    if (!LineUpsCounted)
        return;
    if (FFilter.SidesTaken & stHost)
        ProcessLineUp(FMatch->HostLineUp, sdHost, FMatch->Goals);
    if (FFilter.SidesTaken & stGuest)
        ProcessLineUp(FMatch->GuestLineUp, sdGuest, FMatch->Goals);
}

void TProcessor::ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals) {
    const TPlayerStats& Entries = LineUp.Entries;
    const int N = static_cast<int>(Entries.size());
    // A player listed on the bench as not playing who also came on did play: his first entry
    // carries the time of the later one.
    auto PlayedLater = [&Entries, N](int First) {
        // For example, entry 3 is listed as not playing and entry 7, with EarlierEntry 3, played:
        // entry 3 is then walked as a first entry that played later.
        for (int J = First + 1; J < N; ++J) {
            const TPlayerStat& E = Entries[static_cast<std::size_t>(J)];
            if (E.EarlierEntry == First && !E.DidNotPlay())
                return true;
        }
        return false;
    };
    for (int I = 0; I < N; ++I) {
        const TPlayerStat& E = Entries[static_cast<std::size_t>(I)];
        // An entry is walked when it is an appearance, or a first entry whose later entry played.
        if (E.IsAppearance() || (E.IsFirstEntry() && PlayedLater(I)))
            ProcessLineUpPlayer(LineUp, I, Side, Goals);
    }
}

const TLineUpAppearance& TProcessor::Appearance(const TLineUp& LineUp, int Index) {
    const TPlayerStat& Entry = LineUp.Entries[static_cast<std::size_t>(Index)];
    // FAppearance is reused, so the returned reference holds only until the next call.
    FAppearance.Time = Entry.Entry;
    FAppearance.MinutesPlayed = Entry.MinutesPlayed;
    // A line-up with no columns gives only defaults, so a repeated call for the same line-up keeps
    // the values and refreshes only time and minutes.
    if (FValuesOf == &LineUp && LineUp.Columns.empty())
        return FAppearance;
    FValuesOf = LineUp.Columns.empty() ? &LineUp : nullptr;
    const std::size_t Columns = LineUp.Columns.size();
    // Values are stored row by row, Columns values per entry: with 3 columns, entry 2's values sit
    // at 6 to 8.
    const std::size_t First = static_cast<std::size_t>(Index) * Columns;
    // The values go straight to their positions over the defaults, as the player statistics'
    // GetValues would place them, without a copy of the entry's row.
    if (FSource.Options)
        FAppearance.UserValues = FSource.Options->PlayerStats().Defaults;
    else
        FAppearance.UserValues.fill(StatValue8Unknown);
    // Columns at or past UserSumCount are ignored, and a value missing from a short Values list
    // reads as unknown.
    for (std::size_t C = 0; C < Columns; ++C)
        if (LineUp.Columns[C] < UserSumCount)
            FAppearance.UserValues[LineUp.Columns[C]] =
                First + C < LineUp.Values.size() ? LineUp.Values[First + C] : StatValue8Unknown;
    return FAppearance;
}

void TProcessor::ProcessLineUpPlayer(const TLineUp& LineUp, int Index, TSide Side,
                                     const TGoals& Goals) {
    const TPlayerStat& Entry = LineUp.Entries[static_cast<std::size_t>(Index)];
    // An entry that is not selected adds neither the appearance nor plus-minus.
    if (!SelectTarget(Entry.Player, Side))
        return;
    LineUpTarget->AddEntry(Appearance(LineUp, Index));
    ProcessPlusMinus(Entry, Side, Goals);
}

void TProcessor::ProcessPlusMinus(const TPlayerStat& Entry, TSide Side, const TGoals& Goals) {
    // With PlusMinusInBulk, the entry's stored counts are used instead of walking the goals.
    if (PlusMinusInBulk) {
        AddPlusMinusInBulk(Entry, Side, Goals);
        return;
    }
    const TSide Opponent = OtherSide(Side);
    // Each goal is tested by index and minute; goals scored off the pitch go to the hook, and
    // goals on it count for or against.
    TGoalOnPitchTest OnPitch(Entry);
    bool Conceded = false;
    for (std::size_t J = 0; J < Goals.size(); ++J) {
        const TGoal& Goal = Goals[J];
        if (!OnPitch(J, Goal.Minute)) {
            GoalWhileOffPitch(Entry, Side, Goal);
            continue;
        }
        GoalWhileOnPitch(Entry, Side, Goal);
        if (Opponent == Goal.Side)
            Conceded = true;
    }
    // The minutes are added as a minute value only when no goal was conceded while on the pitch.
    if (!Conceded)
        LineUpTarget->AddMinuteValue(Entry.MinutesPlayed);
}

// The same counts as the per-goal walk above with the base's hooks, derived with the match.
void TProcessor::AddPlusMinusInBulk(const TPlayerStat& Entry, TSide Side, const TGoals& Goals) {
    const TPlusMinusCount Count = Entry.PlusMinusCount();
#ifndef NDEBUG
    // Debug builds check the stored count against the counts walked from the goals; release builds
    // use it as it is.
    assert(Count == PlusMinusOnPitch(Entry, Side, Goals) &&
           "a match changed without UpdateDerivedData");
#else
    (void)Side;
    (void)Goals;
#endif
    LineUpTarget->AddPlusMinus(Count.For, Count.Against);
    // Minutes count under the same rule as the per-goal walk: no goal against.
    if (Count.Against == 0)
        LineUpTarget->AddMinuteValue(Entry.MinutesPlayed);
}

void TProcessor::GoalWhileOnPitch(const TPlayerStat& Entry, TSide Side, const TGoal& Goal) {
    (void)Entry;
    // A goal of neither side counts neither for nor against.
    if (Goal.Side == Side)
        LineUpTarget->AddGoalFor();
    else if (OtherSide(Side) == Goal.Side)
        LineUpTarget->AddGoalAgainst();
}

// The base does nothing with a goal scored while the player was off the pitch.
void TProcessor::GoalWhileOffPitch(const TPlayerStat& Entry, TSide Side, const TGoal& Goal) {
    (void)Entry;
    (void)Side;
    (void)Goal;
}

void TProcessor::ProcessPenaltyShootout(const TPenShootout& Shootout) {
    // Before carries the shoot-out score as in ProcessGoals, following every kick.
    TScore Before = MakeScore(0, 0);
    for (std::size_t I = 0; I < Shootout.Kicks.size(); ++I) {
        const TPenalty& Kick = Shootout.Kicks[I];
        if (IsSideAccepted(Kick.Side))
            ProcessShootoutKick(Kick, static_cast<int>(I), Before);
        Before = Kick.Score;
    }
}

void TProcessor::ProcessShootoutKick(const TPenalty& Kick, int Index, TScore ScoreBefore) {
    (void)Index;
    (void)ScoreBefore;
    // The base only selects the kicker; nothing is counted for a kick.
    SelectTarget(Kick.Kicker, Kick.Side);
}

void TProcessor::ProcessTeam(TTeam* Team, TSide Side) {
    (void)Team;
    (void)Side;
}

void TProcessor::ProcessHostTeam(TTeam* Team) {
    (void)Team;
}

void TProcessor::ProcessGuestTeam(TTeam* Team) {
    (void)Team;
}

bool TProcessor::SelectTarget(TItem* Person, TSide Side) {
    (void)Person;
    (void)Side;
    // The base accepts every person but points both targets at dummies, so the default hooks count
    // into nothing.
    LineUpTarget = &DummyLineUpInterface();
    EventTarget = &DummyEventInterface();
    return true;
}

bool TProcessor::Accept(TMatch& Match) {
    // FOpenFilter is set only inside Run and TakeMatches, so a match handed in alone is tested
    // with MatchesFilter.
    return FOpenFilter ? MatchesOpenFilter(Match, FFilter) : MatchesFilter(Match, FFilter);
}
