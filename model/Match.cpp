#include "model/Match.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "model/Checked.h"
#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/Items.h"
#include "model/LText.h"
#include "model/Locations.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/TextManager.h"
#include "model/UiServices.h"
#include "model/WorkerPool.h"

namespace {

// The few things a match asks of its neighbours' classes, in one place.
TPlayer* NullPlayer() {
    return NullRecordPlayer();
}
TTeam* NullTeam() {
    return TTeam::Null();
}
TReferee* NullReferee() {
    return TReferee::Null();
}
TLocation* NullLocation() {
    return TLocation::Null();
}

const TItem* AsItem(const TPlayer* P) {
    return P;
}
const TItem* AsItem(const TTeam* T) {
    return T;
}

// Entries of two different players that are both unnamed (null or "nobody") are never one
// player: merging their times would give one of them the other's minutes.
bool IsSamePlayer(const TPlayer* A, const TPlayer* B) {
    // The pointers first: most pairs differ, and the player need not be read for them.
    return A == B && AsItem(A)->IsValid();
}

// The first entry of each player of a line-up. A short line-up keeps a filter of bits over the
// player pointers and looks back over its entries only when a player's bit is already set; a
// long one keeps a small hash of the pointers instead of a look at every earlier entry.
class TFirstEntries {
public:
    explicit TFirstEntries(const TPlayerStats& Entries) : FEntries(Entries) {
        if (Entries.size() <= MaxFiltered)
            return;
        FFiltered = false;
        while (FMask + 1 < 2 * Entries.size())
            FMask = FMask * 2 + 1;
        FHeap.assign(FMask + 1, TSlot{nullptr, -1});
    }
    TFirstEntries(const TFirstEntries&) = delete;
    TFirstEntries& operator=(const TFirstEntries&) = delete;

    // The index of the player's first entry, or -1 when Index is his first; an unnamed player
    // has no earlier entry. Asked for the entries in their order.
    int Add(const TPlayer* Player, int Index) {
        const auto Key = reinterpret_cast<std::uintptr_t>(Player);
        const std::uint64_t Hash = (Key >> 4) * 0x9E3779B97F4A7C15ull;
        if (FFiltered) {
            const auto Bit = static_cast<unsigned>(Hash >> 56);
            std::uint64_t& Word = FFilter[Bit / 64];
            const std::uint64_t Mask = std::uint64_t{1} << (Bit % 64);
            if (!(Word & Mask)) {
                Word |= Mask;
                return -1;
            }
            // The nearest earlier entry of the same player knows his first.
            for (int J = Index - 1; J >= 0; --J) {
                const TPlayerStat& Earlier = FEntries[static_cast<std::size_t>(J)];
                if (Earlier.Player == Player) {
                    if (!IsSamePlayer(Player, Player))
                        return -1;
                    return Earlier.EarlierEntry >= 0 ? Earlier.EarlierEntry : J;
                }
            }
            return -1;
        }
        std::size_t At = static_cast<std::size_t>(Hash >> 32) & FMask;
        for (;; At = (At + 1) & FMask) {
            TSlot& Slot = FHeap[At];
            if (!Slot.Player) {
                Slot = {Player, Index};
                return -1;
            }
            if (Slot.Player == Player)
                return IsSamePlayer(Player, Player) ? Slot.Index : -1;
        }
    }

private:
    // Up to this many entries the look back stays short even when every bit is met twice.
    static constexpr std::size_t MaxFiltered = 32;
    struct TSlot {
        const TPlayer* Player;
        int Index;
    };
    const TPlayerStats& FEntries;
    bool FFiltered = true;
    std::array<std::uint64_t, 4> FFilter{};
    std::vector<TSlot> FHeap;
    std::size_t FMask = 15;
};

// The alternative at Index of a label text, through the text manager when one is active.
std::string KeyAlternative(const std::string& Key, int Index, int Flags) {
    if (auto* M = dynamic_cast<TTextManager*>(ActiveTranslator()))
        return M->TranslateKeyVariant(Key, Index, Flags);
    return Key;
}

std::string CaptionForm(const std::string& Key, bool LongForm) {
    return KeyAlternative(Key, LongForm ? 0 : 1, tfShowKeyIfEmpty);
}

std::string ResultPairText(std::uint8_t First, std::uint8_t Second) {
    return TSettings::GetResultPairText(MakeBytePair(First, Second));
}

bool IsZeroScore(TScore S) {
    return S == MakeScore(0, 0);
}

// "%s - %s" or "%s" filled with the texts; extra texts are dropped.
std::string FillPattern(const std::string& Pattern, const std::string& A, const std::string& B) {
    if (Pattern == "%s")
        return A;
    return A + " - " + B;
}

const TGameStructure& EmptyGameStructure() {
    static const TGameStructure Empty;
    return Empty;
}

void ResetDerivedTimes(TPlayerStat& E) {
    if (!(E.Flags & psfTimeOnPitchGiven))
        IntervalListClear(E.TimeOnPitch);
    if (!(E.Flags & psfTimeInGoalGiven))
        IntervalListClear(E.TimeInGoal);
}

// Adds one stay on the pitch to a list that is being built; an unknown list stays unknown.
inline void AddStay(TIntervalList& L, bool UnknownStay, const TInterval& I) {
    if (IntervalListIsUnknown(L))
        return;
    if (UnknownStay) {
        IntervalListSetUnknown(L);
        return;
    }
    IntervalListAdd(L, I);
}

// A red card ends every stay at its minute; a stay that began after the card cannot have
// happened. With the card's minute unknown only the time that ran to the end becomes unknown.
void ClipAtRedCard(TIntervalList& L, TMinute M) {
    if (IntervalListIsUnknown(L))
        return;
    auto& V = L.Intervals;
    if (IsUnknownMinute(M)) {
        for (TInterval& I : V)
            if (I.To == MatchEndMinute)
                I.To = UnknownMinute;
        return;
    }
    V.erase(std::remove_if(V.begin(), V.end(),
                           [M](const TInterval& I) { return MinuteLess3(M, I.From) == lTrue; }),
            V.end());
    ClipIntervalEnds(L, M);
}

void Normalise(TIntervalList& L, const TGameStructure& GS) {
    // Fewer than two stays are in order and touch nothing: the common case, asked for every
    // entry's time in goal.
    if (IntervalListIsUnknown(L) || L.Intervals.size() < 2)
        return;
    IntervalListSort(L);
    GS.JoinTouchingIntervals(L);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Event records

TMissedPenalty::TMissedPenalty() : Taker(NullPlayer()), Gainer(TPlayer::Special()) {}

TPlayer* FindNullPlayer() {
    return TPlayer::Null();
}

std::uint8_t TLineUp::Value(int Entry, int Column) const {
    const std::size_t K = Columns.size();
    if (Entry < 0 || Column < 0 || static_cast<std::size_t>(Column) >= K)
        throw ERangeError();
    const std::size_t I = static_cast<std::size_t>(Entry) * K + static_cast<std::size_t>(Column);
    if (I >= Values.size())
        throw ERangeError();
    return Values[I];
}

void TLineUp::Clear() {
    Columns.clear();
    Values.clear();
    Entries.clear();
}

// ---------------------------------------------------------------------------------------
// TMatch

TMatch::TMatch(TMatchList* Owner)
    : HostTeam(NullTeam()), GuestTeam(NullTeam()), MainReferee(NullReferee()),
      AssistantReferee1(NullReferee()), AssistantReferee2(NullReferee()), Venue(NullLocation()),
      FOwner(Owner) {}

TMatch::~TMatch() = default;

TKVTOwner<TMatch> TMatch::CreateForStage(TMatchList* Owner, TStage* Stage) {
    if (!Stage || !Stage->IsValid())
        throw EKVTInternalError();
    TKVTOwner<TMatch> M = MakeKVT<TMatch>(Owner);
    M->Stage = Stage;
    M->PlayingTime = M->GetGameStructure().GetTotalLength();
    return M;
}

void TMatch::FreeOwned() {
    TKVTObject::FreeOwned();
    OwnGameStructure.reset();
}

void TMatch::ResolveReferences(const TMatchRefResolver& R) {
    TStage* S = R.Stage(RawStageId);
    if (!S || !S->IsValid())
        throw EKVTInternalError();
    Stage = S;
    HostTeam = R.Team(RawHostId);
    GuestTeam = R.Team(RawGuestId);
    MainReferee = R.Referee(RawRefereeIds[0]);
    AssistantReferee1 = R.Referee(RawRefereeIds[1]);
    AssistantReferee2 = R.Referee(RawRefereeIds[2]);
    Venue = R.Location(RawVenueRef);
    // Most references name players: read from the resolver's table where it has one.
    const TPlayerIdTable Table = R.PlayerIdTable();
    auto Player = [&R, &Table](std::int16_t Id) {
        const auto Index = static_cast<std::size_t>(Id - Table.FirstId);
        return Id >= Table.FirstId && Index < Table.Count ? Table.Items[Index] : R.Player(Id);
    };
    for (TGoal& G : Goals) {
        const int N = std::clamp<int>(G.PersonCount, 1, MaxGoalPersons);
        for (int I = 0; I < MaxGoalPersons; ++I)
            G.Persons[I] = I < N ? Player(G.RawPersonIds[I]) : NullPlayer();
    }
    for (TMissedPenalty& P : MissedPenalties) {
        P.Taker = Player(P.RawTakerId);
        P.Gainer = Player(P.RawGainerId);
    }
    for (TBooking& B : Bookings)
        B.Person = Player(B.RawPersonId);
    for (TLineUp* L : {&HostLineUp, &GuestLineUp})
        for (TPlayerStat& E : L->Entries)
            E.Player = Player(E.RawPlayerId);
    for (TPenalty& K : PenShootout.Kicks)
        K.Kicker = Player(K.RawKickerId);
}

TTeam* TMatch::GetTeam(TSide Side) const {
    if (Side == sdHost)
        return HostTeam;
    if (Side == sdGuest)
        return GuestTeam;
    return NullTeam();
}

TStage* TMatch::GetStage() const {
    if (!Stage || !Stage->IsValid())
        throw EKVTInternalError();
    return Stage;
}

const TGameStructure& TMatch::GetGameStructure() const {
    if (OwnGameStructure)
        return *OwnGameStructure;
    const TGameStructure* GS = GetStage()->GetGameStructure();
    return GS ? *GS : EmptyGameStructure();
}

TMaintenance* TMatch::GetMatchMaintenance() const {
    return GetStage()->GetMatchMaintenance();
}

bool TMatch::WasPlayed() const {
    return PlayingTime != 0 && State != msScheduled;
}

TLocation* TMatch::GetStadium() const {
    return Venue->GetStadium();
}

TLocation* TMatch::GetCity() const {
    return Venue->GetCity();
}

TSide TMatch::GetSideOfPlayer(const TPlayer* Player) const {
    if (!AsItem(Player)->IsValid())
        return sdNone;
    for (TSide Side : {sdHost, sdGuest})
        for (const TPlayerStat& E : GetLineUp(Side).Entries)
            if (E.Player == Player)
                return Side;
    return sdNone;
}

TLogic TMatch::IsMinutePossible(TMinute M) const {
    return MinuteWithinDuration3(M, PlayingTime, Shootout);
}

TScore TMatch::GetScore(std::uint8_t Mode, TSide Side, std::uint8_t& Result) const {
    if (State == msTechnical && Mode == smOfficial) {
        Result = Side == sdGuest ? GuestResult : HostResult;
        return Side == sdGuest ? GuestTechScore : HostTechScore;
    }
    const TScore S = ScoreForSide(Side, Score);
    Result = ScoreResultSign(S);
    return S;
}

bool TMatch::IsStateAccepted(const std::array<bool, 4>& Mask) const {
    switch (State) {
    case msPlayed:
    case msPlayedOther:
        return Mask[0];
    case msAnnulled:
        return Mask[1];
    case msTechnical:
        return Mask[2];
    case msScheduled:
        return Mask[3];
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Text forms

std::string TMatch::GetPlainScoreText(TSide Side) const {
    const std::string S = ScoreToText(ScoreForSide(Side, Score));
    if (!Shootout)
        return S;
    const TScore P = ScoreForSide(Side, PenShootout.Score);
    if (IsScoreUnknown(P) || FirstGoals(P) == SecondGoals(P))
        return S;
    return FirstGoals(P) > SecondGoals(P) ? "'" + S : S + "'";
}

std::string TMatch::GetScoreWithShootoutText(TSide Side, bool LongForm) const {
    std::string S = ScoreToText(ScoreForSide(Side, Score));
    if (!Shootout)
        return S;
    return S + " (" + CaptionForm("capOnPenalties", LongForm) + " " +
           ScoreToText(ScoreForSide(Side, PenShootout.Score)) + ")";
}

std::string TMatch::GetTechnicalScoreText(TSide Side) const {
    if (State != msTechnical)
        return {};
    return Side == sdGuest ? ResultPairText(GuestResult, HostResult)
                           : ResultPairText(HostResult, GuestResult);
}

std::string TMatch::GetScoreText(TSide Side, bool LongForm) const {
    if (State != msTechnical)
        return GetScoreWithShootoutText(Side, LongForm);
    std::string S = GetTechnicalScoreText(Side);
    if (GuestTechScore == SwapScore(HostTechScore)) {
        const TScore Own = ScoreForSide(Side, HostTechScore);
        if (!IsZeroScore(Own))
            S += " (" + ScoreToText(Own) + ")";
    } else {
        const TScore Own = Side == sdGuest ? GuestTechScore : HostTechScore;
        const TScore Other = Side == sdGuest ? HostTechScore : GuestTechScore;
        S += " (" + ScoreToText(Own) + ", " + ScoreToText(Other) + ")";
    }
    return S + " [" + GetScoreWithShootoutText(Side, LongForm) + "]";
}

std::string TMatch::GetScoreTextTechnicalView(TSide Side, bool LongForm) const {
    if (State != msTechnical)
        return GetScoreWithShootoutText(Side, LongForm);
    std::string S = GetTechnicalScoreText(Side);
    const TScore Own = Side == sdGuest ? GuestTechScore : HostTechScore;
    if (!IsZeroScore(Own))
        S += " (" + ScoreToText(Own) + ")";
    return S + " [" + GetScoreWithShootoutText(Side, LongForm) + "]";
}

std::string TMatch::GetScoreTextForMode(std::uint8_t Mode, TSide Side) const {
    if (Mode == smOfficial && State == msTechnical)
        return GetTechnicalScoreText(Side);
    return GetPlainScoreText(Side);
}

std::string TMatch::GetAnnulledSuffix() const {
    if (State != msAnnulled)
        return {};
    return " (" + CaptionForm("capAnnuled", true) + ")";
}

std::string TMatch::GetAnnulledSuffixShort() const {
    if (State != msAnnulled)
        return {};
    return " (" + CaptionForm("capAnnuled", false) + ")";
}

std::string TMatch::GetTeamNames(bool LineBreak, TSide Side) const {
    const TSide Own = Side == sdGuest ? sdGuest : sdHost;
    std::string First = AsItem(GetTeam(Own))->GetDisplayName();
    if (LineBreak)
        First += "\r\n";
    return First + " - " + AsItem(GetTeam(OtherSide(Own)))->GetDisplayName();
}

std::string TMatch::GetTeamShortNames(TSide Side) const {
    const TSide Own = Side == sdGuest ? sdGuest : sdHost;
    return AsItem(GetTeam(Own))->ShortName() + " - " +
           AsItem(GetTeam(OtherSide(Own)))->ShortName();
}

std::string TMatch::GetCaptionPattern() const {
    return State == msScheduled ? "%s" : "%s - %s";
}

std::string TMatch::GetCaptionLong(bool LineBreak, TSide Side) const {
    return FillPattern(GetCaptionPattern(), GetTeamNames(LineBreak, Side),
                       GetScoreTextLong(Side)) +
           GetAnnulledSuffix();
}

std::string TMatch::GetCaptionShort(TSide Side) const {
    return FillPattern(GetCaptionPattern(), GetTeamShortNames(Side), GetScoreTextShort(Side)) +
           GetAnnulledSuffixShort();
}

std::string TMatch::GetOpponentCaption(TSide Side) const {
    const TSide Own = Side == sdGuest ? sdGuest : sdHost;
    return FillPattern(GetCaptionPattern(), AsItem(GetTeam(OtherSide(Own)))->ShortName(),
                       GetScoreTextTechnicalView(Side, false)) +
           GetAnnulledSuffixShort();
}

std::string TMatch::GetCaption() const {
    std::string S = GetCaptionLong(false, sdHost);
    if (Goals.empty())
        return S;
    S += "  (";
    for (std::size_t I = 0; I < Goals.size(); ++I) {
        const TGoal& G = Goals[I];
        if (I > 0)
            S += ", ";
        S += AsItem(G.Scorer())->ShortName();
        if (IsPenaltyGoal(G.Kind))
            S += " (" + EventTerms().GetKindOfGoalShortText(gkFromPenalty) + ")";
        else if (IsOwnGoal(G.Kind))
            S += " (" + EventTerms().GetKindOfGoalShortText(gkOwnGoal) + ")";
    }
    return S + ")";
}

int TMatch::Compare(const TMatch& A, const TMatch& B) {
    if (int C = CompareDates(A.Date, B.Date))
        return C;
    if (int C = CompareTimes(A.Time, B.Time))
        return C;
    auto Order = [](int X, int Y) { return X < Y ? -1 : (X > Y ? 1 : 0); };
    if (int C = Order(A.GetStage()->ListIndex(), B.GetStage()->ListIndex()))
        return C;
    if (int C = Order(AsItem(A.HostTeam)->ListIndex(), AsItem(B.HostTeam)->ListIndex()))
        return C;
    return Order(AsItem(A.GuestTeam)->ListIndex(), AsItem(B.GuestTeam)->ListIndex());
}

void RecordSecondYellowsAsRed(TBookings& Bookings) {
    for (std::size_t B = 0; B < Bookings.size(); ++B) {
        TBooking& Later = Bookings[B];
        if (Later.Card != cdYellowCard || !IsValidPlayer(Later.Person))
            continue;
        for (std::size_t A = 0; A < Bookings.size(); ++A) {
            const TBooking& Earlier = Bookings[A];
            const int Order = CompareMinutes(Earlier.Minute, Later.Minute);
            if (A != B && Earlier.Card == cdYellowCard && Earlier.Person == Later.Person &&
                (Order < 0 || (Order == 0 && A < B))) {
                Later.Card = cdRedCard;
                break;
            }
        }
    }
}

int CompareMatches(const TKVTObject* A, const TKVTObject* B) {
    return TMatch::Compare(*static_cast<const TMatch*>(A), *static_cast<const TMatch*>(B));
}

// ---------------------------------------------------------------------------------------
// Derived data

namespace {

// The general way's first step: repeated players found, states set, derived times cleared.
void StartLineUpTimes(TPlayerStats& E) {
    TFirstEntries FirstEntries(E);
    for (std::size_t I = 0; I < E.size(); ++I) {
        TPlayerStat& Entry = E[I];
        Entry.EarlierEntry = FirstEntries.Add(Entry.Player, static_cast<int>(I));
        if (Entry.EarlierEntry >= 0)
            Entry.Flags &= psfStateGiven;
        if (!(Entry.Flags & psfStateGiven))
            Entry.Entry = TLineUpTime{lsStarter, UnknownMinute};
        ResetDerivedTimes(Entry);
        if (Entry.EarlierEntry >= 0) {
            IntervalListClear(Entry.TimeOnPitch);
            IntervalListClear(Entry.TimeInGoal);
            Entry.MinutesPlayed = 0;
        }
    }
}

// Each entry's stay, added to the first entry of its player; the goalkeeper's chain is the
// first entry and the substitutes that directly follow it.
void AddLineUpStays(TPlayerStats& E, const TGameStructure& GS) {
    const std::size_t N = E.size();
    bool InGoalChain = true;
    for (std::size_t I = 0; I < N; ++I) {
        const TPlayerStat& Entry = E[I];
        if (I > 0 && Entry.Entry.State != lsSubstitute)
            InGoalChain = false;
        const std::uint8_t State = Entry.Entry.State;
        if (State == lsDidNotPlay)
            continue;
        const bool UnknownStay = State == lsUncertain;
        TInterval Stay;
        Stay.From = State == lsStarter      ? MatchStartMinute
                    : State == lsSubstitute ? Entry.Entry.Minute
                                            : UnknownMinute;
        Stay.To = MatchEndMinute;
        if (I + 1 < N && E[I + 1].Entry.State == lsSubstitute)
            Stay.To = GS.PrevMinute(E[I + 1].Entry.Minute);

        TPlayerStat& Target = Entry.EarlierEntry >= 0 ? E[Entry.EarlierEntry] : E[I];
        if (!(Target.Flags & psfTimeOnPitchGiven))
            AddStay(Target.TimeOnPitch, UnknownStay, Stay);
        if (InGoalChain && !(Target.Flags & psfTimeInGoalGiven))
            AddStay(Target.TimeInGoal, UnknownStay, Stay);
    }
}

} // namespace

void TMatch::ComputeLineUpTimes(TLineUp& LineUp, const TGameStructure& GS) {
    TPlayerStats& E = LineUp.Entries;
    StartLineUpTimes(E);
    AddLineUpStays(E, GS);

    for (const TBooking& B : Bookings) {
        if (B.Card != cdRedCard)
            continue;
        for (TPlayerStat& Entry : E) {
            if (!Entry.IsFirstEntry() || !IsSamePlayer(Entry.Player, B.Person))
                continue;
            if (!(Entry.Flags & psfTimeOnPitchGiven))
                ClipAtRedCard(Entry.TimeOnPitch, B.Minute);
            if (!(Entry.Flags & psfTimeInGoalGiven))
                ClipAtRedCard(Entry.TimeInGoal, B.Minute);
            break;
        }
    }

    // Most entries are starters who play the whole match: their one stay needs no sorting or
    // joining, and its minutes are the same for all of them.
    constexpr TInterval WholeMatch{MatchStartMinute, MatchEndMinute};
    auto IsWholeMatch = [&WholeMatch](const TIntervalList& L) {
        return !IntervalListIsUnknown(L) && L.Intervals.size() == 1 &&
               L.Intervals.front() == WholeMatch;
    };
    int WholeMatchMinutes = -1;
    for (TPlayerStat& Entry : E) {
        if (!Entry.IsFirstEntry())
            continue;
        const bool PlaysWholeMatch = IsWholeMatch(Entry.TimeOnPitch);
        if (!(Entry.Flags & psfTimeOnPitchGiven) && !PlaysWholeMatch)
            Normalise(Entry.TimeOnPitch, GS);
        if (!(Entry.Flags & psfTimeInGoalGiven) && !IsWholeMatch(Entry.TimeInGoal))
            Normalise(Entry.TimeInGoal, GS);
        if (Entry.Flags & psfMinutesPlayedGiven)
            continue;
        if (!PlaysWholeMatch) {
            Entry.MinutesPlayed = IntervalListMinutes(Entry.TimeOnPitch, PlayingTime);
            continue;
        }
        if (WholeMatchMinutes < 0)
            WholeMatchMinutes = IntervalListMinutes(Entry.TimeOnPitch, PlayingTime);
        Entry.MinutesPlayed = static_cast<std::uint8_t>(WholeMatchMinutes);
    }
}

bool TMatch::ComputeOneStayTimes(TLineUp& LineUp, const TGameStructure& GS) const {
    if (std::any_of(Bookings.begin(), Bookings.end(),
                    [](const TBooking& B) { return B.Card == cdRedCard; }))
        return false;
    constexpr std::uint8_t TimesGiven =
        psfTimeOnPitchGiven | psfTimeInGoalGiven | psfMinutesPlayedGiven;
    constexpr TInterval WholeMatch{MatchStartMinute, MatchEndMinute};
    TPlayerStats& E = LineUp.Entries;
    const std::size_t N = E.size();
    TFirstEntries FirstEntries(E);
    int WholeMatchMinutes = -1;
    bool InGoalChain = true;
    for (std::size_t I = 0; I < N; ++I) {
        TPlayerStat& Entry = E[I];
        // What is left half done here the general way does again from the start.
        if ((Entry.Flags & TimesGiven) || FirstEntries.Add(Entry.Player, static_cast<int>(I)) >= 0)
            return false;
        Entry.EarlierEntry = -1;
        if (!(Entry.Flags & psfStateGiven))
            Entry.Entry = TLineUpTime{lsStarter, UnknownMinute};
        const std::uint8_t State = Entry.Entry.State;
        if (I > 0 && State != lsSubstitute)
            InGoalChain = false;
        if (State == lsDidNotPlay || State == lsUncertain) {
            IntervalListClear(Entry.TimeOnPitch);
            IntervalListClear(Entry.TimeInGoal);
            if (State == lsDidNotPlay) {
                Entry.MinutesPlayed = 0;
                continue;
            }
            IntervalListSetUnknown(Entry.TimeOnPitch);
            if (InGoalChain)
                IntervalListSetUnknown(Entry.TimeInGoal);
            Entry.MinutesPlayed = UnknownMinutesPlayed;
            continue;
        }
        TInterval Stay;
        Stay.From = State == lsStarter      ? MatchStartMinute
                    : State == lsSubstitute ? Entry.Entry.Minute
                                            : UnknownMinute;
        Stay.To = MatchEndMinute;
        // The next entry's state as the general way sets it: a starter unless given.
        if (I + 1 < N && (E[I + 1].Flags & psfStateGiven) && E[I + 1].Entry.State == lsSubstitute)
            Stay.To = GS.PrevMinute(E[I + 1].Entry.Minute);
        Entry.TimeOnPitch.Unknown = 0;
        Entry.TimeOnPitch.Intervals.assign_single(Stay);
        Entry.TimeInGoal.Unknown = 0;
        if (InGoalChain)
            Entry.TimeInGoal.Intervals.assign_single(Stay);
        else
            Entry.TimeInGoal.Intervals.clear();
        if (Stay == WholeMatch) {
            if (WholeMatchMinutes < 0)
                WholeMatchMinutes = OneIntervalMinutes(Stay, PlayingTime);
            Entry.MinutesPlayed = static_cast<std::uint8_t>(WholeMatchMinutes);
        } else {
            Entry.MinutesPlayed = OneIntervalMinutes(Stay, PlayingTime);
        }
    }
    return true;
}

void TMatch::DeriveGoalSides() {
    TScore Before = MakeScore(0, 0);
    for (TGoal& G : Goals) {
        if (!(G.Flags & efSideFixed)) {
            TSide Side = ScoreStepSide(Before, G.Score);
            if (Side == sdNone) {
                Side = GetSideOfPlayer(G.Scorer());
                if (IsOwnGoal(G.Kind))
                    Side = OtherSide(Side);
            }
            G.Side = Side;
        }
        Before = G.Score;
    }
}

void TMatch::DeriveBookingSides() {
    for (TBooking& B : Bookings)
        if (!(B.Flags & efSideFixed))
            B.Side = GetSideOfPlayer(B.Person);
}

void TMatch::DeriveMissedPenaltySides() {
    for (TMissedPenalty& P : MissedPenalties)
        if (!(P.Flags & efSideFixed))
            P.Side = GetSideOfPlayer(P.Taker);
}

void TMatch::DeriveShootoutSides() {
    TScore Before = MakeScore(0, 0);
    for (TPenalty& K : PenShootout.Kicks) {
        if (!(K.Flags & efSideFixed)) {
            TSide Side = ScoreStepSide(Before, K.Score);
            K.Side = Side != sdNone ? Side : GetSideOfPlayer(K.Kicker);
        }
        Before = K.Score;
    }
}

void TMatch::FixOneSidedLineUps() {
    auto OneSided = [this](TSide Side) {
        return (Side == sdHost && HostLineUp.OneSided) ||
               (Side == sdGuest && GuestLineUp.OneSided);
    };
    TScore Before = MakeScore(0, 0);
    for (TGoal& G : Goals) {
        const bool FromScore = ScoreStepSide(Before, G.Score) != sdNone;
        Before = G.Score;
        // An own goal counts for the side opposite to its scorer's line-up; once that line-up
        // is emptied its side could no longer be derived.
        if (!(G.Flags & efSideFixed) && !FromScore &&
            (OneSided(G.Side) || OneSided(GetSideOfPlayer(G.Scorer()))))
            G.Flags |= efSideFixed;
    }
    for (TBooking& B : Bookings)
        if (OneSided(B.Side))
            B.Flags |= efSideFixed;
    for (TMissedPenalty& P : MissedPenalties)
        if (OneSided(P.Side))
            P.Flags |= efSideFixed;
    for (TPenalty& K : PenShootout.Kicks)
        if (OneSided(K.Side))
            K.Flags |= efSideFixed;
    for (TLineUp* L : {&HostLineUp, &GuestLineUp})
        if (L->OneSided) {
            L->Clear();
            L->OneSided = 0;
        }
}

namespace {

bool PlaysWholeMatch(const TIntervalList& Stay) {
    return !IntervalListIsUnknown(Stay) && Stay.Intervals.size() == 1 &&
           Stay.Intervals[0] == TInterval{MatchStartMinute, MatchEndMinute};
}

const TManualPlusMinusArray& NoManualPlusMinus() {
    static const TManualPlusMinusArray None;
    return None;
}

} // namespace

TGoalOnPitchTest::TGoalOnPitchTest(const TPlayerStat& Entry)
    : FPairs(Entry.Flags & psfPlusMinusGiven ? Entry.PlusMinus : NoManualPlusMinus()),
      FStay(Entry.TimeOnPitch),
      // A player on the pitch from the start to the end saw every goal, whatever its minute.
      FWholeMatch(PlaysWholeMatch(FStay)),
      // Known minutes compare as plain numbers, and the stay holds a goal or not.
      FPlainStay(!FWholeMatch && IntervalListIsPlain(FStay)) {}

bool TGoalOnPitchTest::operator()(std::size_t GoalNumber, TMinute Minute) {
    // A pair below the current goal (unsorted or repeated in a file) is passed over, so that it
    // cannot hold up the pairs behind it.
    while (FNext < FPairs.size() && FPairs[FNext].GoalNumber < GoalNumber)
        ++FNext;
    if (FNext < FPairs.size() && FPairs[FNext].GoalNumber == GoalNumber)
        return FPairs[FNext++].OnPitch != 0;
    if (FWholeMatch)
        return true;
    return FPlainStay && IsPlainMinute(Minute)
               ? PlainIntervalListContains(Minute, FStay)
               : IntervalListContainsMinute3(Minute, FStay) == lTrue;
}

TPlusMinusCount PlusMinusOnPitch(const TPlayerStat& Entry, TSide Side, const TGoals& Goals) {
    const TSide Opponent = OtherSide(Side);
    TGoalOnPitchTest OnPitch(Entry);
    TPlusMinusCount Count;
    for (std::size_t J = 0; J < Goals.size(); ++J) {
        const TGoal& Goal = Goals[J];
        if (!OnPitch(J, Goal.Minute))
            continue;
        if (Goal.Side == Side)
            Count.For = CheckedAdd<std::uint16_t>(Count.For, 1);
        else if (Goal.Side == Opponent)
            Count.Against = CheckedAdd<std::uint16_t>(Count.Against, 1);
    }
    return Count;
}

namespace {

// The goals seen from one side, prepared once for a whole line-up: whom each counts for and
// whether its minute compares as a plain number. Matches with more goals take the general way.
constexpr std::size_t PreparedGoalRoom = 64;

class TPreparedGoals {
public:
    struct TSideGoal {
        bool Plain;
        std::int8_t Sign;
        std::uint16_t Key; // PlainMinuteKey of a plain minute
    };
    // A goal that counts for or against the side, when each has a plain minute: all a stay
    // with plain ends needs to compare.
    struct TPlainGoal {
        std::uint16_t Key;
        bool For;
    };

    TPreparedGoals(const TGoals& Goals, TSide Side) : FCount(Goals.size()) {
        const TSide Opponent = OtherSide(Side);
        for (std::size_t J = 0; J < Goals.size(); ++J) {
            const TGoal& Goal = Goals[J];
            const std::int8_t Sign = Goal.Side == Side ? 1 : (Goal.Side == Opponent ? -1 : 0);
            const bool Plain = IsPlainMinute(Goal.Minute);
            FSideGoals[J] = {Plain, Sign, PlainMinuteKey(Goal.Minute)};
            FAll.For = static_cast<std::uint16_t>(FAll.For + (Sign > 0));
            FAll.Against = static_cast<std::uint16_t>(FAll.Against + (Sign < 0));
            if (Sign != 0) {
                FAllPlain = FAllPlain && Plain;
                FPlainGoals[FPlainCount++] = {PlainMinuteKey(Goal.Minute), Sign > 0};
            }
        }
    }

    // The count of an entry with one stay of plain ends, I.
    TPlusMinusCount OnePlainStay(const TGoals& Goals, const TIntervalList& Stay,
                                 const TInterval I) const {
        const std::uint16_t From = PlainMinuteKey(I.From);
        const std::uint16_t To = PlainMinuteKey(I.To);
        // An end holds its own minute even in a reversed stay.
        const auto PlainOnPitch = [From, To](std::uint16_t Key) {
            return (From <= Key && Key <= To) || Key == From || Key == To;
        };
        TPlusMinusCount Count;
        if (FAllPlain) {
            for (std::size_t J = 0; J < FPlainCount; ++J) {
                const TPlainGoal G = FPlainGoals[J];
                const bool OnPitch = PlainOnPitch(G.Key);
                Count.For = static_cast<std::uint16_t>(Count.For + (OnPitch && G.For));
                Count.Against = static_cast<std::uint16_t>(Count.Against + (OnPitch && !G.For));
            }
            return Count;
        }
        for (std::size_t J = 0; J < FCount; ++J) {
            const TSideGoal G = FSideGoals[J];
            if (G.Sign == 0)
                continue;
            const bool OnPitch = G.Plain
                                     ? PlainOnPitch(G.Key)
                                     : IntervalListContainsMinute3(Goals[J].Minute, Stay) == lTrue;
            if (OnPitch)
                Add(Count, G.Sign);
        }
        return Count;
    }

    // The count of an entry with a plain stay of any number of intervals.
    TPlusMinusCount PlainStay(const TGoals& Goals, const TIntervalList& Stay) const {
        TPlusMinusCount Count;
        if (Stay.Intervals.empty())
            return Count;
        for (std::size_t J = 0; J < FCount; ++J) {
            const TSideGoal G = FSideGoals[J];
            if (G.Sign == 0)
                continue;
            const TMinute Minute = Goals[J].Minute;
            const bool OnPitch = G.Plain ? PlainIntervalListContains(Minute, Stay)
                                         : IntervalListContainsMinute3(Minute, Stay) == lTrue;
            if (OnPitch)
                Add(Count, G.Sign);
        }
        return Count;
    }

    // Whoever played the whole match saw every goal of the side.
    const TPlusMinusCount& All() const { return FAll; }

private:
    static void Add(TPlusMinusCount& Count, std::int8_t Sign) {
        Count.For = static_cast<std::uint16_t>(Count.For + (Sign > 0));
        Count.Against = static_cast<std::uint16_t>(Count.Against + (Sign < 0));
    }

    std::size_t FCount;
    std::array<TSideGoal, PreparedGoalRoom> FSideGoals;
    std::array<TPlainGoal, PreparedGoalRoom> FPlainGoals;
    std::size_t FPlainCount = 0;
    bool FAllPlain = true;
    TPlusMinusCount FAll;
};

// One entry's count the fast way; what it cannot take it leaves to the general way's count.
TPlusMinusCount PreparedPlusMinus(const TPreparedGoals& Prepared, const TGoals& Goals,
                                  const TPlayerStat& Entry, TSide Side) {
    const TIntervalList& Stay = Entry.TimeOnPitch;
    const bool PairsGiven = (Entry.Flags & psfPlusMinusGiven) && !Entry.PlusMinus.empty();
    // One stay with plain ends, the common entry: each goal's key against its two ends.
    if (!PairsGiven && !IntervalListIsUnknown(Stay) && Stay.Intervals.size() == 1) {
        const TInterval I = Stay.Intervals[0];
        if (I == TInterval{MatchStartMinute, MatchEndMinute})
            return Prepared.All();
        if (IsPlainMinute(I.From) && IsPlainMinute(I.To))
            return Prepared.OnePlainStay(Goals, Stay, I);
    }
    if (PairsGiven || !IntervalListIsPlain(Stay))
        return PlusMinusOnPitch(Entry, Side, Goals);
    return Prepared.PlainStay(Goals, Stay);
}

} // namespace

bool TMatch::ComputePreparedPlusMinus(TLineUp& LineUp, TSide Side) {
    if (Goals.size() > PreparedGoalRoom)
        return false;
    const TPreparedGoals Prepared(Goals, Side);
    for (TPlayerStat& Entry : LineUp.Entries)
        Entry.FPlusMinusCount = PreparedPlusMinus(Prepared, Goals, Entry, Side);
    return true;
}

void TMatch::ComputePlusMinus(TLineUp& LineUp, TSide Side) {
    for (TPlayerStat& Entry : LineUp.Entries)
        Entry.FPlusMinusCount = PlusMinusOnPitch(Entry, Side, Goals);
}

void TMatch::UpdateDerivedData(const TGameStructure& GS) {
    // Each step has a fast way for the common line-up and the general way for any other.
    for (TLineUp* L : {&HostLineUp, &GuestLineUp})
        if (!ComputeOneStayTimes(*L, GS))
            ComputeLineUpTimes(*L, GS);
    DeriveGoalSides();
    DeriveBookingSides();
    DeriveMissedPenaltySides();
    if (Shootout)
        DeriveShootoutSides();
    if (HostLineUp.OneSided || GuestLineUp.OneSided)
        FixOneSidedLineUps();
    if (!ComputePreparedPlusMinus(HostLineUp, sdHost))
        ComputePlusMinus(HostLineUp, sdHost);
    if (!ComputePreparedPlusMinus(GuestLineUp, sdGuest))
        ComputePlusMinus(GuestLineUp, sdGuest);
}

// ---------------------------------------------------------------------------------------
// TMatchList

int TMatchList::AddSorted(TKVTOwner<TMatch> Match) {
    return InsertSorted(TKVTOwner<TKVTObject>(Match.release()), CompareMatches);
}

int TMatchList::AddSorted(TMatch* Match) {
    return InsertSorted(static_cast<TKVTObject*>(Match), CompareMatches);
}

const TLineUp* TMatchList::GetLastLineUp(const TTeam* Team, const TPackedDate& Date) const {
    if (!AsItem(Team)->IsValid())
        return nullptr;
    // The first match dated after Date; the walk goes back from the one before it.
    int Lo = 0, Hi = Count();
    while (Lo < Hi) {
        const int Mid = Lo + (Hi - Lo) / 2;
        if (CompareDates(Match(Mid)->Date, Date) <= 0)
            Lo = Mid + 1;
        else
            Hi = Mid;
    }
    for (int I = Lo - 1; I >= 0; --I) {
        const TMatch* M = Match(I);
        if (M->HostTeam == Team)
            return &M->HostLineUp;
        if (M->GuestTeam == Team)
            return &M->GuestLineUp;
    }
    return nullptr;
}

bool TMatchList::DeleteWithConfirmation(int Index) {
    TMatch* M = Match(Index);
    if (!ConfirmLText(MakeLTextParams("msgReallyDeleteItem", M->GetCaptionShort(sdHost))))
        return false;
    if (DeleteHooks.Detach)
        DeleteHooks.Detach(*M);
    TKVTOwner<TKVTObject> Owned = Extract(Index);
    Owned.reset();

    std::string SaveError;
    bool SaveFailed = false;
    try {
        if (DeleteHooks.Save)
            DeleteHooks.Save();
    } catch (const std::exception& E) {
        SaveFailed = true;
        SaveError = E.what();
    }
    if (DeleteHooks.Recalculate)
        DeleteHooks.Recalculate();
    UiServices().RefreshViews();
    if (SaveFailed)
        UiServices().ShowError(SaveError);
    return true;
}

void TMatchList::CountLocationUsage(const std::vector<TItemList*>& LocationLists,
                                    TCountryUsage& CountryUsage) const {
    for (TItemList* L : LocationLists)
        if (L)
            ClearLocationUsage(*L);
    CountryUsage.clear();
    for (int I = 0; I < Count(); ++I) {
        TLocation* V = Match(I)->Venue;
        // The venue and what contains it: its stadium, city and country, each once.
        for (TLocation* L : {V->GetStadium(), V->GetCity()})
            if (L->IsValid())
                ++L->UsageCount;
        if (TLocation* Country = V->GetCountry(); Country->IsValid())
            ++CountryUsage[Country];
    }
}

void TMatchList::UpdateDerivedData() {
    // A match's derived data reads only the match and its stage's game structure, so the
    // matches are shared out over the workers.
    constexpr std::size_t MatchesPerRange = 64;
    ParallelForRanges(static_cast<std::size_t>(Count()), MatchesPerRange,
                      [this](std::size_t Begin, std::size_t End) {
                          // The stages' game structures are looked up through their ancestors:
                          // once for a run of matches of the same stage.
                          const TStage* LastStage = nullptr;
                          const TGameStructure* StageStructure = nullptr;
                          for (std::size_t I = Begin; I < End; ++I) {
                              TMatch& M = *Match(static_cast<int>(I));
                              if (M.OwnGameStructure) {
                                  M.UpdateDerivedData(*M.OwnGameStructure);
                                  continue;
                              }
                              if (M.GetStage() != LastStage) {
                                  LastStage = M.GetStage();
                                  StageStructure = &M.GetGameStructure();
                              }
                              M.UpdateDerivedData(*StageStructure);
                          }
                      });
}
