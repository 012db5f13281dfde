#include "stats/TableProcessors.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "model/Checked.h"
#include "model/EventKinds.h"
#include "model/StatInfo.h"
#include "model/StatList.h"
#include "model/StrUtils.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UserStats.h"
#include "model/WorkerPool.h"
#include "stats/Standings.h"

// ---- proPlayer ------------------------------------------------------------------------------

proPlayer::proPlayer(const TProcessorSource& Source, const TMatchFilter& Filter)
    : TProcessor(Source, Filter) {}

TPlayer& proPlayer::NullPlayer() const {
    if (!FNullPlayer) {
        // The sink of the processor's own, so that no run writes to the process-wide null
        // player.
        FNullPlayer = std::make_unique<TPlayer>();
        FNullPlayer->SetId(-1);
        FNullPlayer->ResetStats();
    }
    return *FNullPlayer;
}

proPlayer::~proPlayer() = default;

TPlayerList& proPlayer::Players() const {
    if (!Source().Players)
        throw EKVTInternalError();
    return *Source().Players;
}

TPlayer* proPlayer::TargetPlayer(TItem* Person) const {
    return IsValidPlayer(Person) ? static_cast<TPlayer*>(Person) : &NullPlayer();
}

bool proPlayer::SelectTarget(TItem* Person, TSide Side) {
    (void)Side;
    TPlayer* P = TargetPlayer(Person);
    LineUpTarget = &P->LineUps();
    EventTarget = &P->Events();
    return true;
}

// ---- proPlayerWeightened --------------------------------------------------------------------

void proPlayerWeightened::Run() {
    TPlayerList& List = Players();
    for (int I = 0; I < List.Count(); ++I) {
        List.Player(I)->WeightedLineUps().Reset();
        List.Player(I)->WeightedEvents().Reset();
    }
    TProcessor::Run();
}

bool proPlayerWeightened::SelectTarget(TItem* Person, TSide Side) {
    (void)Side;
    TPlayer* P = TargetPlayer(Person);
    FWeightedLineUps = &P->WeightedLineUps();
    LineUpTarget = FWeightedLineUps;
    P->WeightedEvents().Weight = FWeight;
    EventTarget = &P->WeightedEvents();
    return true;
}

void proPlayerWeightened::ProcessGoal(const TGoal& Goal, TScore ScoreBefore) {
    FWeight = GoalWeight(Goal.Score, Goal.Side);
    TProcessor::ProcessGoal(Goal, ScoreBefore);
}

void proPlayerWeightened::GoalWhileOnPitch(const TPlayerStat& Entry, TSide Side,
                                           const TGoal& Goal) {
    FWeight = GoalWeight(Goal.Score, Goal.Side);
    if (FWeightedLineUps)
        FWeightedLineUps->Weight = FWeight;
    TProcessor::GoalWhileOnPitch(Entry, Side, Goal);
}

// ---- proTeamByP, proTourByP -----------------------------------------------------------------

proTeamByP::proTeamByP(const TProcessorSource& Source, const TMatchFilter& Filter)
    : proPlayer(Source, Filter) {
    PlusMinusInBulk = true;
}

void proTeamByP::Run() {
    Players().ResetStats();
    NullPlayer().ResetStats();
    const std::type_info& Type = typeid(*this);
    if (Type != typeid(proTeamByP) && Type != typeid(proTourByP)) {
        TProcessor::Run();
        return;
    }
    RunDirect();
}

void proTeamByP::ProcessGoals(const TGoals& Goals) {
    TProcessor::ProcessGoals(Goals);
    for (TPlayer* P : GoalAuthors())
        P->SuccessfulMatches().Inc();
}

namespace {

// What one piece of a direct walk does to one person, in the low four bits of its word; the
// next four hold the person's place among a goal's persons or an appearance's side, the rest the
// index of the event or line-up entry in its match. A piece is kept in 16 bits when the index
// is below 256, as in any match a file can hold, else in wkFar and the two halves of the word.
enum : std::uint8_t {
    wkGoal,          // the scorer of a goal
    wkOwnGoal,       // the scorer of an own goal, who played for the other side
    wkGoalHelper,    // an assistant, or the gainer of a penalty scored
    wkSuccess,       // a player who scored from play or assisted, once per match
    wkPenaltyMissed, // the taker of a missed penalty
    wkPenaltyGained, // the gainer of a missed penalty
    wkKick,          // a kicker of the shoot-out, who played for his team
    wkBooking,
    wkAppearance,
    wkMatch, // the pieces of the next match of the range follow
    wkFar,   // the next two halves are the word of the piece, low half first
};

using TPiece = std::uint16_t;

constexpr std::size_t MaxWorkIndex = (std::size_t{1} << 24) - 1;

constexpr std::uint32_t WorkWord(std::uint8_t Kind, std::size_t Index, std::uint8_t Arg = 0) {
    return static_cast<std::uint32_t>(Index) << 8 | static_cast<std::uint32_t>(Arg) << 4 | Kind;
}

// The most pieces a match can make for one worker: an event and a success for every person of
// a goal, two persons per missed penalty.
std::size_t MostWork(const TMatch& Match) {
    return Match.Goals.size() * 2 * MaxGoalPersons + Match.MissedPenalties.size() * 2 +
           Match.PenShootout.Kicks.size() + Match.Bookings.size() +
           Match.HostLineUp.Entries.size() + Match.GuestLineUp.Entries.size();
}

} // namespace

// The direct walk of a run. Sort turns a match into pieces of work, one per event or
// appearance and the person it reaches; Apply counts a piece. Shared out, the taken matches are
// sorted in ranges on the workers, each range keeping apart the pieces of each worker's
// players; each worker then applies its pieces range by range, so that every player meets his
// events in the order of the walk, as the teams played for and the checked sums need. Alone,
// the walk sorts every match into one share and applies it.
class proTeamByP::TDirectWalk {
public:
    TDirectWalk(const proTeamByP& Owner, const std::vector<TTakenMatch>& Taken,
                std::size_t Parts)
        : FOwner(Owner), FTaken(Taken), FParts(Parts), FNull(&Owner.NullPlayer()),
          FNotesTeams(Owner.NotesTeams) {
        FDefaults = TLineUpAppearance::MakeUnknownUserValues();
        if (Owner.Source().Options)
            FDefaults = Owner.Source().Options->PlayerStats().Defaults;
    }

    void Run() const {
        std::vector<TRange> Ranges(FParts);
        if (FParts == 1) {
            SortRange(0, Ranges[0]);
            ApplyShare(Ranges[0], 0);
            return;
        }
        ParallelForRanges(FParts, 1, [this, &Ranges](std::size_t First, std::size_t End) {
            for (std::size_t Range = First; Range < End; ++Range)
                SortRange(Range, Ranges[Range]);
        });
        ParallelForRanges(FParts, 1, [this, &Ranges](std::size_t First, std::size_t End) {
            for (std::size_t Part = First; Part < End; ++Part)
                for (const TRange& Range : Ranges)
                    ApplyShare(Range, Part);
        });
    }

private:
    // A player who scored from play or assisted, and the piece that counts his success.
    using TAuthor = std::pair<const TPlayer*, std::uint32_t>;
    // The pieces a range of matches brings each part's players, in order: each match of the
    // range starts with wkMatch in every part's share, whatever follows.
    struct TRange {
        std::size_t Begin = 0;
        std::vector<std::unique_ptr<TPiece[]>> Shares;
        std::vector<const TPiece*> Ends;
    };

    void SortRange(std::size_t Index, TRange& Range) const {
        Range.Begin = FTaken.size() * Index / FParts;
        const std::size_t End = FTaken.size() * (Index + 1) / FParts;
        // Room for the most any part could get, left unwritten: pages never written cost
        // nothing.
        std::size_t Most = 0;
        for (std::size_t M = Range.Begin; M < End; ++M) {
            const std::size_t Work = MostWork(*FTaken[M].Match);
            // A file holds at most 255 of each; a match made otherwise could not be sorted.
            if (Work > MaxWorkIndex)
                throw EKVTInternalError();
            Most += 1 + 3 * Work;
        }
        std::vector<TPiece*> Next(FParts);
        Range.Shares.resize(FParts);
        for (std::size_t Part = 0; Part < FParts; ++Part) {
            Range.Shares[Part].reset(new TPiece[Most]);
            Next[Part] = Range.Shares[Part].get();
        }
        std::vector<TAuthor> Authors;
        // The parts are a power of two.
        const std::size_t Mask = FParts - 1;
        for (std::size_t M = Range.Begin; M < End; ++M) {
            for (TPiece*& Out : Next)
                *Out++ = wkMatch;
            if (!FOwner.AreEventsTaken(*FTaken[M].Match))
                continue;
            Sort(FTaken[M], Authors, [&Next, Mask](const TPlayer* Person, std::uint32_t Word) {
                // The null player, whom every part's persons may reach, is the first part's.
                const std::size_t Part =
                    Person->IsValid() ? static_cast<std::size_t>(Person->Id()) & Mask : 0;
                TPiece*& Out = Next[Part];
                if (Word > 0xFFFF) {
                    *Out++ = wkFar;
                    *Out++ = static_cast<TPiece>(Word);
                    Word >>= 16;
                }
                *Out++ = static_cast<TPiece>(Word);
            });
        }
        Range.Ends.assign(Next.begin(), Next.end());
    }

    void ApplyShare(const TRange& Range, std::size_t Part) const {
        const TPiece* Share = Range.Shares[Part].get();
        const TPiece* const End = Range.Ends[Part];
        // The range's first wkMatch brings its first match.
        std::size_t M = Range.Begin - 1;
        const TMatch* Match = nullptr;
        for (; Share != End; ++Share) {
            std::uint32_t Word = *Share;
            if ((Word & 15) != wkAppearance) {
                if (Word == wkMatch) {
                    Match = FTaken[++M].Match;
                    continue;
                }
                if (Word == wkFar) {
                    Word = Share[1] | static_cast<std::uint32_t>(Share[2]) << 16;
                    Share += 2;
                }
                if ((Word & 15) != wkAppearance) {
                    Apply(*Match, Word);
                    continue;
                }
            }
            // The walk of ProcessLineUpPlayer, SelectTarget, Appearance and the plus and minus
            // in bulk, with the target, the user values and the counts taken straight from the
            // entry; here, not in a function of its own, as it is most of the walk.
            const std::size_t Index = Word >> 8;
            const auto Side = static_cast<TSide>((Word >> 4) & 15);
            const TLineUp& LineUp = Side == sdHost ? Match->HostLineUp : Match->GuestLineUp;
            const TPlayerStat& E = LineUp.Entries[Index];
            TPlayer* P = FNull;
            if (E.Player->IsValid()) {
                P = E.Player;
                if (FNotesTeams)
                    P->AddTeam(Side == sdHost ? Match->HostTeam : Match->GuestTeam);
            }
            TUserStatValues Values = FDefaults;
            const std::size_t Columns = LineUp.Columns.size();
            const std::size_t First = Index * Columns;
            for (std::size_t C = 0; C < Columns; ++C)
                if (LineUp.Columns[C] < UserSumCount)
                    Values[LineUp.Columns[C]] = First + C < LineUp.Values.size()
                                                    ? LineUp.Values[First + C]
                                                    : StatValue8Unknown;
            const TPlusMinusCount Count = E.PlusMinusCount();
            assert(Count == PlusMinusOnPitch(E, Side, Match->Goals) &&
                   "a match changed without UpdateDerivedData");
            P->LineUps().AddAppearance(E.Entry, E.MinutesPlayed, Values, Count.For,
                                       Count.Against);
        }
    }

    // What ProcessMatch hands to the targets SelectTarget chooses in a match whose events are
    // taken, piece by piece, each with the person it reaches: Put(Person, Word).
    template <class TPut>
    void Sort(const TTakenMatch& Taken, std::vector<TAuthor>& Authors, TPut&& Put) const {
        const TMatch& Match = *Taken.Match;
        const std::uint8_t SidesTaken = Taken.SidesTaken;
        auto IsSideAccepted = [SidesTaken](TSide Side) {
            return Side <= 7 && ((SidesTaken >> Side) & 1);
        };
        // The players who scored other than from the spot, or assisted, each once.
        auto AddAuthor = [&Authors](const TPlayer* Person, std::uint32_t Word) {
            if (!Person->IsValid())
                return;
            for (const TAuthor& A : Authors)
                if (A.first == Person)
                    return;
            Authors.emplace_back(Person, Word);
        };
        Authors.clear();
        for (std::size_t G = 0; G < Match.Goals.size(); ++G) {
            const TGoal& Goal = Match.Goals[G];
            if (IsOwnGoal(Goal.Kind)) {
                if (IsSideAccepted(OtherSide(Goal.Side)))
                    Put(Goal.Persons[0], WorkWord(wkOwnGoal, G));
                continue;
            }
            if (!IsSideAccepted(Goal.Side))
                continue;
            const bool Penalty = IsPenaltyGoal(Goal.Kind);
            Put(Goal.Persons[0], WorkWord(wkGoal, G));
            if (!Penalty)
                AddAuthor(Goal.Persons[0], WorkWord(wkSuccess, G, 0));
            const int Count = std::min<int>(Goal.PersonCount, MaxGoalPersons);
            for (int I = 1; I < Count; ++I) {
                const TPlayer* Person = Goal.Persons[static_cast<std::size_t>(I)];
                if (LogicIsUnknownPlayer(Person) != lFalse)
                    continue;
                const auto Place = static_cast<std::uint8_t>(I);
                Put(Person, WorkWord(wkGoalHelper, G, Place));
                if (!Penalty)
                    AddAuthor(Person, WorkWord(wkSuccess, G, Place));
            }
        }
        for (const TAuthor& A : Authors)
            Put(A.first, A.second);
        for (std::size_t I = 0; I < Match.MissedPenalties.size(); ++I) {
            const TMissedPenalty& M = Match.MissedPenalties[I];
            if (!IsSideAccepted(M.Side))
                continue;
            Put(M.Taker, WorkWord(wkPenaltyMissed, I));
            if (LogicIsUnknownPlayer(M.Gainer) == lFalse)
                Put(M.Gainer, WorkWord(wkPenaltyGained, I));
        }
        // A kick counts for nothing, but the kicker played for his team.
        if (Match.Shootout && FNotesTeams)
            for (std::size_t I = 0; I < Match.PenShootout.Kicks.size(); ++I) {
                const TPenalty& Kick = Match.PenShootout.Kicks[I];
                if (IsSideAccepted(Kick.Side) && Kick.Kicker->IsValid())
                    Put(Kick.Kicker, WorkWord(wkKick, I));
            }
        for (std::size_t I = 0; I < Match.Bookings.size(); ++I)
            if (IsSideAccepted(Match.Bookings[I].Side))
                Put(Match.Bookings[I].Person, WorkWord(wkBooking, I));
        if (SidesTaken & stHost)
            SortLineUp(Match.HostLineUp, sdHost, Put);
        if (SidesTaken & stGuest)
            SortLineUp(Match.GuestLineUp, sdGuest, Put);
    }

    // The appearances of the line-up, as ProcessLineUp finds them.
    template <class TPut> static void SortLineUp(const TLineUp& LineUp, TSide Side, TPut& Put) {
        const TPlayerStats& Entries = LineUp.Entries;
        const std::size_t N = Entries.size();
        for (std::size_t I = 0; I < N; ++I) {
            const TPlayerStat& E = Entries[I];
            if (!E.IsFirstEntry())
                continue;
            // A player listed on the bench as not playing who also came on did play: his first
            // entry carries the time of the later one.
            if (E.DidNotPlay()) {
                bool PlayedLater = false;
                for (std::size_t J = I + 1; J < N && !PlayedLater; ++J)
                    PlayedLater = Entries[J].EarlierEntry == static_cast<int>(I) &&
                                  !Entries[J].DidNotPlay();
                if (!PlayedLater)
                    continue;
            }
            Put(E.Player, WorkWord(wkAppearance, I, Side));
        }
    }

    // The target of a person, noting the team played for.
    TPlayer* Target(const TMatch& Match, TPlayer* Person, TSide Side) const {
        if (!Person->IsValid())
            return FNull;
        if (FNotesTeams)
            Person->AddTeam(Match.GetTeam(Side));
        return Person;
    }

    void Apply(const TMatch& Match, std::uint32_t Word) const {
        const std::size_t Index = Word >> 8;
        const auto Arg = static_cast<std::uint8_t>((Word >> 4) & 15);
        switch (Word & 15) {
        case wkGoal: {
            const TGoal& Goal = Match.Goals[Index];
            Target(Match, Goal.Persons[0], Goal.Side)->Events().TEventInterface::AddGoal(Goal.Kind);
            return;
        }
        case wkOwnGoal: {
            const TGoal& Goal = Match.Goals[Index];
            Target(Match, Goal.Persons[0], OtherSide(Goal.Side))
                ->Events()
                .TEventInterface::AddOwnGoal();
            return;
        }
        case wkGoalHelper: {
            const TGoal& Goal = Match.Goals[Index];
            TEventInterface& Events = Target(Match, Goal.Persons[Arg], Goal.Side)->Events();
            if (IsPenaltyGoal(Goal.Kind))
                Events.TEventInterface::AddPenaltyGained();
            else
                Events.TEventInterface::AddAssist();
            return;
        }
        case wkSuccess:
            Match.Goals[Index].Persons[Arg]->SuccessfulMatches().Inc();
            return;
        case wkPenaltyMissed: {
            const TMissedPenalty& M = Match.MissedPenalties[Index];
            Target(Match, M.Taker, M.Side)->Events().TEventInterface::AddPenaltyMissed();
            return;
        }
        case wkPenaltyGained: {
            const TMissedPenalty& M = Match.MissedPenalties[Index];
            Target(Match, M.Gainer, M.Side)->Events().TEventInterface::AddPenaltyGained();
            return;
        }
        case wkKick: {
            const TPenalty& Kick = Match.PenShootout.Kicks[Index];
            Target(Match, Kick.Kicker, Kick.Side);
            return;
        }
        case wkBooking: {
            const TBooking& B = Match.Bookings[Index];
            Target(Match, B.Person, B.Side)->Events().TEventInterface::AddBooking(B.Card);
            return;
        }
        default:
            throw EKVTInternalError();
        }
    }

    const proTeamByP& FOwner;
    const std::vector<TTakenMatch>& FTaken;
    std::size_t FParts;
    TPlayer* FNull;
    TUserStatValues FDefaults{};
    bool FNotesTeams;
};

void proTeamByP::RunDirect() {
    const std::vector<TTakenMatch> Taken = TakeMatches();
    TDirectWalk(*this, Taken, Taken.size() >= FSplitFrom ? 4 : 1).Run();
}

proTourByP::proTourByP(const TProcessorSource& Source, const TMatchFilter& Filter)
    : proTeamByP(Source, Filter) {
    NotesTeams = true;
}

bool proTourByP::SelectTarget(TItem* Person, TSide Side) {
    if (!proTeamByP::SelectTarget(Person, Side))
        return false;
    if (IsValidPlayer(Person))
        static_cast<TPlayer*>(Person)->AddTeam(CurrentMatch()->GetTeam(Side));
    return true;
}

// ---- proTeam, proTourByT --------------------------------------------------------------------

proTeam::proTeam(const TProcessorSource& Source, const TMatchFilter& Filter)
    : proPlayer(Source, Filter) {
    // Line-ups go to the dummy target (see SelectTarget), so the walk spares them.
    LineUpsCounted = false;
}

TTeam& proTeam::NullTeam() const {
    if (!FNullTeam) {
        FNullTeam = std::make_unique<TTeam>();
        FNullTeam->SetId(-1);
        FNullTeam->ResetStats();
    }
    return *FNullTeam;
}

proTeam::~proTeam() = default;

TTeamList& proTeam::Teams() const {
    if (!Source().Teams)
        throw EKVTInternalError();
    return *Source().Teams;
}

TTeamSummary& proTeam::SelectedSummary(TTeam& Team) const {
    return TeamMode == 0 ? Team.Summary() : Team.HeadToHead();
}

void proTeam::Run() {
    TProcessor::Run();
    const std::int32_t ForWin = Source().Options ? Source().Options->PointsForWin : 3;
    TTeamList& List = Teams();
    for (int I = 0; I < List.Count(); ++I) {
        TTeamSummary& S = SelectedSummary(*List.Team(I));
        S.Points.SetValue(CheckedAdd(CheckedMul(S.Wins.GetValue(), ForWin), S.Draws.GetValue()));
    }
}

void proTeam::ProcessMatch(TMatch& Match) {
    const std::type_info& Type = typeid(*this);
    if (Type != typeid(proTeam) && Type != typeid(proTourByT) && Type != typeid(proTeamTable)) {
        TProcessor::ProcessMatch(Match);
        return;
    }
    BeginMatch(Match);
    const bool EventsTaken = AreEventsTaken(Match);
    // The head-to-head pass counts results only: its event target is the dummy.
    if (EventsTaken && TeamMode == 0)
        CountTeamEvents(Match);
    // Line-ups reach no team counter (see SelectTarget).
    TTeam* Host = Match.GetHostTeam();
    if ((FFilter.SidesTaken & stHost) && IsValidTeam(Host)) {
        proTeam::ProcessTeam(Host, sdHost);
        if (EventsTaken)
            ProcessHostTeam(Host);
    }
    TTeam* Guest = Match.GetGuestTeam();
    if ((FFilter.SidesTaken & stGuest) && IsValidTeam(Guest)) {
        proTeam::ProcessTeam(Guest, sdGuest);
        if (EventsTaken)
            ProcessGuestTeam(Guest);
    }
}

// What ProcessGoals, ProcessMissedPenalties and ProcessBookings hand to the targets that
// SelectTarget chooses, each side's target chosen once.
void proTeam::CountTeamEvents(const TMatch& Match) {
    // Indexed by the side byte: a side that is neither host nor guest counts for the null team.
    TEventInterface* const Null = &NullTeam().Events();
    TEventInterface* Of[8] = {Null, Null, Null, Null, Null, Null, Null, Null};
    for (const TSide Side : {sdHost, sdGuest}) {
        TTeam* Team = Match.GetTeam(Side);
        if (IsValidTeam(Team))
            Of[Side] = &Team->Events();
    }
    auto Events = [&Of, Null](TSide Side) -> TEventInterface& {
        return *(Side < 8 ? Of[Side] : Null);
    };
    for (const TGoal& Goal : Match.Goals) {
        if (IsOwnGoal(Goal.Kind)) {
            if (IsSideAccepted(OtherSide(Goal.Side)))
                Events(OtherSide(Goal.Side)).TEventInterface::AddOwnGoal();
            continue;
        }
        if (!IsSideAccepted(Goal.Side))
            continue;
        TEventInterface& E = Events(Goal.Side);
        E.TEventInterface::AddGoal(Goal.Kind);
        const bool Penalty = IsPenaltyGoal(Goal.Kind);
        const int Count = std::min<int>(Goal.PersonCount, MaxGoalPersons);
        for (int I = 1; I < Count; ++I) {
            if (LogicIsUnknownPlayer(Goal.Persons[static_cast<std::size_t>(I)]) != lFalse)
                continue;
            if (Penalty)
                E.TEventInterface::AddPenaltyGained();
            else
                E.TEventInterface::AddAssist();
        }
    }
    for (const TMissedPenalty& M : Match.MissedPenalties) {
        if (!IsSideAccepted(M.Side))
            continue;
        TEventInterface& E = Events(M.Side);
        E.TEventInterface::AddPenaltyMissed();
        if (LogicIsUnknownPlayer(M.Gainer) == lFalse)
            E.TEventInterface::AddPenaltyGained();
    }
    for (const TBooking& B : Match.Bookings)
        if (IsSideAccepted(B.Side))
            Events(B.Side).TEventInterface::AddBooking(B.Card);
}

void proTeam::ProcessTeam(TTeam* Team, TSide Side) {
    const TMatch& Match = *CurrentMatch();
    std::uint8_t Result = 0;
    const TScore Score = Match.GetScore(FFilter.Selection.ResultMode, Side, Result);
    // An unknown number of goals adds none, rather than the marker value.
    auto Goals = [](std::uint8_t G) -> std::uint8_t { return G == UnknownGoals ? 0 : G; };
    const std::uint8_t IsAway = Side == sdGuest && !Match.NeutralGround ? 1 : 0;
    SelectedSummary(*Team).AddMatch(Match.PlayingTime, IsAway, Result, Goals(FirstGoals(Score)),
                                    Goals(SecondGoals(Score)));
}

void proTeam::AddUserTeamStats(TTeam* Team, bool Host) {
    // The head-to-head pass counts results only; events and user values are counted once.
    if (TeamMode != 0 || !Source().Options)
        return;
    const TTeamStatList& Stats = Source().Options->TeamStats();
    const TMatch& Match = *CurrentMatch();
    if (Host)
        Stats.GetHostValues(Match.TeamStats, FTeamValues);
    else
        Stats.GetGuestValues(Match.TeamStats, FTeamValues);
    const int Count = std::min(Stats.Count(), UserTeamStatCount);
    for (int I = 0; I < Count; ++I)
        Team->UserSum(I).AddValue16(FTeamValues[static_cast<std::size_t>(I)], Match.PlayingTime);
}

void proTeam::ProcessHostTeam(TTeam* Team) {
    AddUserTeamStats(Team, true);
}

void proTeam::ProcessGuestTeam(TTeam* Team) {
    AddUserTeamStats(Team, false);
}

bool proTeam::SelectTarget(TItem* Person, TSide Side) {
    (void)Person;
    LineUpTarget = &DummyLineUpInterface();
    if (TeamMode != 0) {
        EventTarget = &DummyEventInterface();
        return true;
    }
    TTeam* Team = CurrentMatch()->GetTeam(Side);
    EventTarget = IsValidTeam(Team) ? &Team->Events() : &NullTeam().Events();
    return true;
}

void proTourByT::Run() {
    Teams().ResetStats();
    NullTeam().ResetStats();
    proTeam::Run();
}

void proTourByT::ProcessHostTeam(TTeam* Team) {
    proTeam::ProcessHostTeam(Team);
    Team->Attendance().AddValue32(CurrentMatch()->Attendance, CurrentMatch()->PlayingTime);
}

void proTourByT::ProcessGuestTeam(TTeam* Team) {
    proTeam::ProcessGuestTeam(Team);
    Team->Attendance().AddValue32(CurrentMatch()->Attendance, CurrentMatch()->PlayingTime);
}

// ---- proPlayerTable -------------------------------------------------------------------------

proPlayerTable::proPlayerTable(const TProcessorSource& Source, const TMatchFilter& Filter)
    : TProcessor(Source, Filter) {
    LineUpsFirst = true;
    InitSumStatTable(FTable);
}

proPlayerTable::~proPlayerTable() {
    FreeSumStatTable(FTable);
}

void proPlayerTable::Run() {
    // Copied once: the context may refill what it hands out.
    const TUserStatPrecisions P =
        ItemContext(Source().Matches->Tournament()).PlayerStatPrecisions();
    FPrecisions.assign(P.begin(), P.end());
    TProcessor::Run();
}

void proPlayerTable::ProcessMatch(TMatch& Match) {
    FreeSumStatTable(FTable);
    TProcessor::ProcessMatch(Match);
}

void proPlayerTable::ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals) {
    FindRow = false;
    try {
        TProcessor::ProcessLineUp(LineUp, Side, Goals);
    } catch (...) {
        FindRow = true;
        throw;
    }
    FindRow = true;
}

TTableStats& proPlayerTable::NewRow(TItem* Person, TSide Side) {
    FTable.Rows.push_back(AcquireTableStats(CurrentMatch(), Side, Person, FPrecisions));
    return *FTable.Rows.back();
}

bool proPlayerTable::SelectTarget(TItem* Person, TSide Side) {
    TTableStats* Row = nullptr;
    if (!IsValidPlayer(Person)) {
        if (!FTable.Extra)
            FTable.Extra = AcquireTableStats(CurrentMatch(), Side, TPlayer::Null(), FPrecisions);
        Row = FTable.Extra.get();
    } else if (FindRow) {
        for (const TKVTOwner<TTableStats>& R : FTable.Rows)
            if (R->Side == Side && LogicSamePlayer(R->Item, Person) == lTrue) {
                Row = R.get();
                break;
            }
    }
    if (!Row)
        Row = &NewRow(Person, Side);
    LineUpTarget = &Row->Lineups;
    EventTarget = &Row->Events;
    return true;
}

void proPlayerTable::ExtractRows(TSumStatTable& Table) {
    FreeSumStatTable(Table);
    Table.Rows = std::move(FTable.Rows);
    Table.Extra = std::move(FTable.Extra);
    InitSumStatTable(FTable);
}

// ---- proPlayerFormula -----------------------------------------------------------------------

namespace {

// A compiled tree of the expected result type, or null when the text does not compile.
std::unique_ptr<TExpression> CompileFormula(const std::string& Text, TResultType Expected) {
    std::unique_ptr<TExpression> Tree;
    try {
        TExpressionParser Parser;
        int ErrorPos = 0;
        Parser.Parse(Tree, Text, ErrorPos);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (Tree && Tree->ResultType != Expected)
        Tree.reset();
    return Tree;
}

TAggVariant ToVariant(const TFormulaValue& V) {
    if (V.Kind() == TFormulaValue::vkInteger)
        return static_cast<std::int64_t>(V.AsInteger());
    if (V.Kind() == TFormulaValue::vkFloat)
        return static_cast<long double>(V.AsFloat());
    return std::monostate();
}

} // namespace

proPlayerFormula::proPlayerFormula(const TProcessorSource& Source, int Index,
                                   const TMatchFilter& Filter)
    : proPlayerTable(Source, Filter) {
    const TMyStatList* MyStats = Source.Options ? Source.Options->MyStats : nullptr;
    if (!MyStats)
        throw ERangeError();
    // The entry belongs to the settings' list, which only the GUI thread's documents point at
    // and which its dialog edits in place: it must not change while a walk runs, and Run checks
    // that in debug builds.
    FDefinition = &MyStats->Items(Index);
}

proPlayerFormula::~proPlayerFormula() = default;

void proPlayerFormula::Run() {
    if (!Source().Players)
        throw EKVTInternalError();
#ifndef NDEBUG
    const TMyStat DefinitionAtStart = *FDefinition;
#endif
    TPlayerList& Players = *Source().Players;
    for (int I = 0; I < Players.Count(); ++I)
        Players.Player(I)->Formula().Reset(FDefinition->AlwaysSigned);

    FFormula = CompileFormula(FDefinition->Formula, rtAggregate);
    const std::string Condition = Trim(FDefinition->Condition);
    FNoCondition = Condition.empty();
    FCondition = FNoCondition ? nullptr : CompileFormula(Condition, rtBoolean);
    FAggregates.clear();
    TExpressionParser::CollectAggregates(FFormula.get(), FAggregates);

    struct TCleanUp {
        proPlayerFormula& P;
        TPlayerList& Players;
        ~TCleanUp() {
            Players.InitStatValues(0);
            P.FAggregates.clear();
            P.FFormula.reset();
            P.FCondition.reset();
        }
    } CleanUp{*this, Players};

    Players.InitStatValues(static_cast<int>(FAggregates.size()));
    const TPlayerStatList* Stats = Source().Options ? &Source().Options->PlayerStats() : nullptr;
    const bool Bound = FFormula && (FNoCondition || FCondition) && Stats &&
                       Stats->BindFormula(FFormula.get()) &&
                       (FNoCondition || Stats->BindFormula(FCondition.get()));
    if (!Bound)
        return;
    proPlayerTable::Run();
    for (int I = 0; I < Players.Count(); ++I) {
        TPlayer* P = Players.Player(I);
        const TExpressionValue V = P->EvaluateStatSafe(FFormula.get());
        P->Formula().SetValue(ToVariant(V.Value), V.Unknown);
    }
#ifndef NDEBUG
    assert(*FDefinition == DefinitionAtStart && "the settings' formula changed during a walk");
#endif
}

void proPlayerFormula::ProcessMatch(TMatch& Match) {
    proPlayerTable::ProcessMatch(Match);
    // The shared row of persons who are not valid players has no accumulators.
    // The aggregates take every match; the condition only says which matches the per-match
    // and per-90 values divide by (an aggregate can filter itself, as in Count[Goals > 0]).
    for (const TKVTOwner<TTableStats>& Row : Table().Rows) {
        TPlayer* P = static_cast<TPlayer*>(Row->Item);
        std::vector<TExpressionValue>& Acc = P->StatValues();
        for (const TExpression* Node : FAggregates) {
            const auto J = static_cast<std::size_t>(Node->AggregateIndex);
            if (J >= Acc.size())
                continue;
            const TExpressionValue Arg = Row->EvaluateSafe(Node->FirstChild.get());
            EvaluateCall(Node->Callback, Acc[J], Arg, Acc[J]);
        }
        if (FNoCondition || IsTrueValue(Row->EvaluateSafe(FCondition.get())))
            P->Formula().AddTime(Row->Lineups.TimePlayed);
    }
}

// ---- Ranking --------------------------------------------------------------------------------

namespace {

bool PositionMatches(const TMatchFilter& Filter, const TPlayer& Player) {
    return Filter.Position->Accepts(Player.Position());
}

// The document whose own lists the source reads, or null; only a document remembers what
// filled the statistics of its items.
TTournament* DocumentOf(const TProcessorSource& Source) {
    TTournament* T = Source.Matches->Tournament();
    if (!T)
        return nullptr;
    const TProcessorSource Own = ProcessorSourceOf(*T);
    const bool Same = Source.Matches == Own.Matches && Source.Players == Own.Players &&
                      Source.Teams == Own.Teams && Source.Stages == Own.Stages &&
                      Source.Options == Own.Options;
    return Same ? T : nullptr;
}

#ifndef NDEBUG
// Every counter a walk fills in the holder's items, for the check that a table taken over
// from the last walk is the table of a new one.
std::vector<long double> WalkedStats(const TProcessorSource& Source, TStatsHolder Holder) {
    std::vector<long double> Values;
    const auto Add = [&Values](const TTimedStatAgg* Counter) {
        if (!Counter)
            return;
        TTimedValue V;
        Counter->GetValue(V);
        Values.push_back(V.Value);
        Values.push_back(V.GetCode());
    };
    const auto AddEvents = [&Add](const TEventInterface& Events) {
        for (std::uint8_t I = 0; I <= siPlayerFormula; ++I)
            Add(EventAggregate(Events, I));
    };
    if (Holder == TStatsHolder::Players) {
        for (int I = 0; I < Source.Players->Count(); ++I) {
            TPlayer& P = *Source.Players->Player(I);
            AddEvents(P.Events());
            for (std::uint8_t S = 0; S <= siPlayerFormula; ++S)
                Add(LineUpAggregate(P.LineUps(), S));
            for (std::uint8_t U = 0; U < UserSumCount; ++U)
                Add(LineUpAggregate(P.LineUps(), MakeStatCode(siPlayerUser, U)));
            Add(&P.SuccessfulMatches());
            for (const TTeam* Team : P.TeamsPlayedFor())
                Values.push_back(Team->Id());
        }
        return Values;
    }
    for (int I = 0; I < Source.Teams->Count(); ++I) {
        TTeam& T = *Source.Teams->Team(I);
        TTeamSummary& S = T.Summary();
        const std::initializer_list<const TTimedStatAgg*> Parts = {
            &S.Games,       &S.Wins,          &S.Draws,     &S.Losses,        &S.Points,
            &S.GoalsScored, &S.GoalsConceded, &S.AwayGoals, &S.GoalDifference};
        for (const TTimedStatAgg* Part : Parts)
            Add(Part);
        Add(&T.Attendance());
        for (int U = 0; U < UserTeamStatCount; ++U)
            Add(&T.UserSum(U));
        AddEvents(T.Events());
    }
    return Values;
}
#endif

// Debug builds check every table taken over from the last walk against a new walk.
template <class TWalk>
void CheckAgainstNewWalk(const TProcessorSource& Source, const TMatchFilter& Filter,
                         TStatsHolder Holder, TStatsRun Kind, TTournament& Document) {
#ifndef NDEBUG
    const std::vector<long double> Reused = WalkedStats(Source, Holder);
    TWalk(Source, Filter).Run();
    assert(WalkedStats(Source, Holder) == Reused &&
           "a table took over statistics that a new walk would not leave");
    Document.RememberStatsRun(Holder, Kind, Filter);
#else
    (void)Source, (void)Filter, (void)Holder, (void)Kind, (void)Document;
#endif
}

// Runs the walk and records in the source's document, if any, that the holder's statistics
// hold its results. After sees the walk before it goes.
template <class TWalk, class TAfter>
void RunAndRemember(const TProcessorSource& Source, const TMatchFilter& Filter,
                    TStatsHolder Holder, TStatsRun Kind, TMatchList* Processed, TAfter&& After) {
    TWalk Walk(Source, Filter);
    Walk.Run();
    if (Processed)
        Processed->Assign(Walk.GetProcessedMatches());
    After(Walk);
    if (TTournament* Document = DocumentOf(Source))
        Document->RememberStatsRun(Holder, Kind, Filter);
}

// Runs the walk that fills the holder's statistics unless the document says that they hold
// its results already. The processor runs whenever the source is not a document's own.
template <class TWalk>
void RunOrReuse(const TProcessorSource& Source, const TMatchFilter& Filter, TStatsHolder Holder,
                TStatsRun Kind, TMatchList* Processed) {
    TTournament* Document = DocumentOf(Source);
    if (Document && Document->StatsHoldRun(Holder, Kind, Filter)) {
        // The walk would reset these too, and nothing of it fills them.
        if (Holder == TStatsHolder::Players)
            Source.Players->ResetUnwalkedStats();
        else
            Source.Teams->ResetUnwalkedStats();
        if (Processed) {
            // The matches the walk took, as it takes them.
            TMatchFilter Copy = Filter;
            TMatchList Taken(nullptr, TListOwnership::Shares);
            const TMatchList& Matches = *Source.Matches;
            for (int I = 0; I < Matches.Count(); ++I)
                if (MatchesFilter(*Matches.Match(I), Copy))
                    Taken.Add(Matches.Match(I));
            Processed->Assign(Taken);
        }
        CheckAgainstNewWalk<TWalk>(Source, Filter, Holder, Kind, *Document);
        return;
    }
    RunAndRemember<TWalk>(Source, Filter, Holder, Kind, Processed, [](TWalk&) {});
}

// The players of the position who have any statistic, in the tournament's player order.
void ListTeamPlayers(const TProcessorSource& Source, const TMatchFilter& Filter,
                     TPlayerList& PlayerList) {
    PlayerList.Clear();
    const TPlayerList& Players = *Source.Players;
    for (int I = 0; I < Players.Count(); ++I) {
        TPlayer* Player = Players.Player(I);
        if (PositionMatches(Filter, *Player) && !Player->IsEmpty())
            PlayerList.Add(Player);
    }
}

} // namespace

void ComputePlayerStats(const TProcessorSource& Source, const TStatInfo& Info,
                        const TMatchFilter& Filter) {
    RunOrReuse<proTourByP>(Source, Filter, TStatsHolder::Players, TStatsRun::TourByP, nullptr);
    const std::uint8_t Stat = Info.Stat;
    // These fill only what a reused walk clears again, so what the document remembers of the
    // walk above stays true.
    TTournament* Document = DocumentOf(Source);
    const bool Held =
        Document && Document->StatsHoldRun(TStatsHolder::Players, TStatsRun::TourByP, Filter);
    if (Stat >= siWeightenedGoals && Stat <= siWeightenedPlusMinus)
        proPlayerWeightened(Source, Filter).Run();
    else if (Stat == siPlayerFormula)
        proPlayerFormula(Source, Info.Kind, Filter).Run();
    if (Held)
        Document->RememberStatsRun(TStatsHolder::Players, TStatsRun::TourByP, Filter);
}

void ComputePlayerStatList(const TProcessorSource& Source, const TStatInfo& Info,
                           const TMatchFilter& Filter, TPlayerList& PlayerList) {
    ComputePlayerStats(Source, Info, Filter);

    const TPlayerList& Players = *Source.Players;
    SelectStatOfAll(Players, Info.GetCode());
    PlayerList.Clear();
    for (int I = 0; I < Players.Count(); ++I) {
        TPlayer* P = Players.Player(I);
        if (P->GetTimePlayed().GetGames().GetValue() < Filter.MinimumGames)
            continue;
        if (!PositionMatches(Filter, *P))
            continue;
        const TTimedStatAgg* Selected = P->SelectedStat();
        if (P->LineUps().IsEmpty() && (!Selected || Selected->IsEmpty()))
            continue;
        PlayerList.Add(P);
    }
    SortByStat(PlayerList, Info);
}

void ComputeTeamStatList(const TProcessorSource& Source, const TMatchFilter& Filter,
                         TTeamList& TeamList) {
    RunOrReuse<proTourByT>(Source, Filter, TStatsHolder::Teams, TStatsRun::TourByT, nullptr);
    TeamList.Clear();
    const TTeamList& Teams = *Source.Teams;
    for (int I = 0; I < Teams.Count(); ++I)
        if (!Teams.Team(I)->Summary().IsEmpty())
            TeamList.Add(Teams.Team(I));
}

namespace {

// Hands each match's rows over as soon as the walk has built them.
class proMatchRows : public proPlayerTable {
public:
    proMatchRows(const TProcessorSource& Source, const TMatchFilter& Filter,
                 std::vector<TSumStatTable>& Rows)
        : proPlayerTable(Source, Filter), FRows(Rows) {
        for (int I = 0; I < Source.Matches->Count(); ++I)
            FIndex[Source.Matches->Match(I)] = static_cast<std::size_t>(I);
    }

    void ProcessMatch(TMatch& Match) override {
        proPlayerTable::ProcessMatch(Match);
        if (const auto It = FIndex.find(&Match); It != FIndex.end())
            ExtractRows(FRows[It->second]);
    }

private:
    std::vector<TSumStatTable>& FRows;
    std::unordered_map<const TMatch*, std::size_t> FIndex;
};

} // namespace

namespace {

// Walks one match and notes, for every appearing entry of each line-up, where the player was
// at each goal.
class proPlusMinus : public TProcessor {
public:
    proPlusMinus(const TProcessorSource& Source, const TMatchFilter& Filter, TMatch& Match)
        : TProcessor(Source, Filter) {
        FFilter.Selection.ResultMode = smActual;
        FFilter.SidesTaken = stBoth | stHost | stGuest;
        FMarks[0].resize(Match.HostLineUp.Entries.size());
        FMarks[1].resize(Match.GuestLineUp.Entries.size());
        ProcessMatch(Match);
    }

    void ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals) override {
        FLineUp = &LineUp;
        TProcessor::ProcessLineUp(LineUp, Side, Goals);
        FLineUp = nullptr;
    }

    void ProcessPlusMinus(const TPlayerStat& Entry, TSide Side, const TGoals& Goals) override {
        FEntryMarks = nullptr;
        // The entry's own place: a player listed as not playing has one too.
        auto& Marks = FMarks[Side == sdGuest ? 1 : 0];
        if (FLineUp && !FLineUp->Entries.empty()) {
            const std::ptrdiff_t Index = &Entry - FLineUp->Entries.data();
            if (Index >= 0 && static_cast<std::size_t>(Index) < Marks.size())
                FEntryMarks = &Marks[static_cast<std::size_t>(Index)];
        }
        TProcessor::ProcessPlusMinus(Entry, Side, Goals);
    }

    void GoalWhileOnPitch(const TPlayerStat&, TSide, const TGoal&) override { Mark(true); }
    void GoalWhileOffPitch(const TPlayerStat&, TSide, const TGoal&) override { Mark(false); }

    TPlusMinusMarks& Marks() { return FMarks; }

private:
    void Mark(bool OnPitch) {
        if (FEntryMarks)
            FEntryMarks->push_back(OnPitch);
    }

    TPlusMinusMarks FMarks;
    const TLineUp* FLineUp = nullptr;
    std::vector<bool>* FEntryMarks = nullptr;
};

} // namespace

TPlusMinusMarks PlusMinusMarks(const TProcessorSource& Source, TMatch& Match) {
    proPlusMinus Walk(Source, TMatchFilter(), Match);
    return std::move(Walk.Marks());
}

void ComputeMatchRows(const TProcessorSource& Source, const TMatchFilter& Filter,
                      std::vector<TSumStatTable>& Rows) {
    Rows.resize(static_cast<std::size_t>(Source.Matches->Count()));
    for (TSumStatTable& Table : Rows)
        InitSumStatTable(Table);
    proMatchRows(Source, Filter, Rows).Run();
}

void ComputeTeamPlayerStats(const TProcessorSource& Source, const TMatchFilter& Filter,
                            TPlayerList& PlayerList, TMatchList* MatchList) {
    RunOrReuse<proTeamByP>(Source, Filter, TStatsHolder::Players, TStatsRun::TeamByP, MatchList);
    ListTeamPlayers(Source, Filter, PlayerList);
}

void ComputeTeamPlayerStats(const TProcessorSource& Source, const TMatchFilter& Filter,
                            TPlayerList& PlayerList, TMatchList* MatchList, TPlayer& Unknown) {
    // The unknown persons' statistics live only in the walk's own null player, so it runs even
    // where the players' statistics could be taken over.
    RunAndRemember<proTeamByP>(Source, Filter, TStatsHolder::Players, TStatsRun::TeamByP,
                               MatchList, [&Unknown](proTeamByP& Walk) {
                                   Unknown.ResetStats();
                                   Unknown.AssignStats(Walk.NullPlayer());
                               });
    ListTeamPlayers(Source, Filter, PlayerList);
}
