/*
 * Keeps a program-wide default match filter behind a mutex, turns its ids into objects of one
 * document, and tests matches against the resolved filter. ResolveMatchFilter looks each id up in
 * the stage list, the tournament's item lists or the program's positions, and falls back to null
 * items. GetDefaultMatchFilter then fills the stage set, because a match whose stage id is not in
 * the set fails both match tests. MatchesFilter and MatchesOpenFilter each write SidesTaken into
 * the filter, so it is read only after a test.
 */
#include "model/MatchFilter.h"

#include <mutex>

#include "model/Items.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/UserStats.h"

// The pointers start at the null items, not nullptr, so MatchesFilter can call IsValid and Accepts
// on them unchecked.
TMatchSelection::TMatchSelection()
    : Stage(TStage::Null()), Team(TTeam::Null()), PairFirst(TTeam::Null()),
      PairSecond(TTeam::Null()), Venue(TLocation::Null()) {}

TMatchFilter::TMatchFilter() : Position(GlobalNullItem()) {}

namespace {

struct TProgramFilter {
    std::mutex Lock;
    TMatchFilterDefaults Filter;
};

TProgramFilter& ProgramFilter() {
    static TProgramFilter Instance;
    return Instance;
}

} // namespace

// The copy is taken under the lock, so a reader never sees a record that SetProgramMatchFilter is
// halfway through writing.
TMatchFilterDefaults ProgramMatchFilter() {
    TProgramFilter& P = ProgramFilter();
    std::lock_guard<std::mutex> Guard(P.Lock);
    return P.Filter;
}

void SetProgramMatchFilter(const TMatchFilterDefaults& Defaults) {
    TProgramFilter& P = ProgramFilter();
    std::lock_guard<std::mutex> Guard(P.Lock);
    P.Filter = Defaults;
}

namespace {

// Outside loading the lists have no id hash, so ids are looked up one by one.
template <class T> T* FindById(const TItemList* List, std::int16_t Id, T* Null) {
    // A negative id, such as the default -1, gives Null without walking the list.
    if (!List || Id < 0)
        return Null;
    // The first item with the id whose type is T wins; an item with that id but another type is
    // skipped and the walk goes on.
    for (int I = 0; I < List->Count(); ++I)
        if (List->Item(I)->Id() == Id)
            if (auto* Found = dynamic_cast<T*>(List->Item(I)))
                return Found;
    return Null;
}

const TItemList* VenueList(const TItemContext& Context, std::uint16_t Level) {
    // A level that is none of the three, such as the default 0, gives no list and so the null
    // location.
    switch (Level) {
    case llStadium:
        return Context.Stadiums();
    case llCity:
        return Context.Cities();
    case llCountry:
        return Context.Countries();
    default:
        return nullptr;
    }
}

} // namespace

TMatchFilter ResolveMatchFilter(const TMatchFilterDefaults& Defaults, const TStageList* Stages) {
    const TItemContext& Context = ItemContext(Stages ? Stages->Tournament() : nullptr);
    TMatchFilter Filter;
    TMatchSelection& S = Filter.Selection;
    S.Stage = FindById<TStage>(Stages, Defaults.StageId, TStage::Null());
    S.VenueSides = Defaults.VenueSides;
    S.DateFrom = Defaults.DateFrom;
    S.DateTo = Defaults.DateTo;
    S.StateMask = Defaults.StateMask;
    S.ResultMode = Defaults.ResultMode;
    S.Team = FindById<TTeam>(Context.Teams(), Defaults.TeamId, TTeam::Null());
    S.PairFirst = FindById<TTeam>(Context.Teams(), Defaults.PairFirstId, TTeam::Null());
    S.PairSecond = FindById<TTeam>(Context.Teams(), Defaults.PairSecondId, TTeam::Null());
    S.Venue = FindById<TLocation>(VenueList(Context, Defaults.VenueLevel), Defaults.VenueId,
                                  TLocation::Null());
    // The position comes from the program's list, not the document's, and the stage set is left
    // empty here.
    Filter.Position = FindById<TItem>(&ProgramPositions(), Defaults.PositionId, GlobalNullItem());
    Filter.MinimumGames = Defaults.MinimumGames;
    return Filter;
}

void GetDefaultMatchFilter(const TStageList& Stages, TMatchFilter& Filter) {
    Filter = ResolveMatchFilter(ProgramMatchFilter(), &Stages);
    // The set is built after resolving, from whatever stage was found; with StageId -1 the null
    // stage is passed.
    Stages.GetStageSet(Filter.Selection.Stage, Filter.Selection.StageSet);
}

namespace {

bool Accepts(const TTeam* Filter, const TTeam* Team) {
    return static_cast<const TItem*>(Filter)->Accepts(Team);
}

// The sides the venue part of the selection lets through for the match's ground.
std::uint8_t VenueSideMask(const TMatch& Match, std::uint8_t VenueSides) {
    // On neutral ground both sides pass or neither: VenueSides 3 gives 0 here, while 4 gives
    // stHost | stGuest, which is 6.
    if (Match.NeutralGround)
        return (VenueSides & vsNeutral) ? stHost | stGuest : 0;
    std::uint8_t Mask = 0;
    if (VenueSides & vsHome)
        Mask |= stHost;
    if (VenueSides & vsAway)
        Mask |= stGuest;
    return Mask;
}

// Both sides taken are also taken together.
std::uint8_t WithBoth(std::uint8_t Sides) {
    // For example, 6 becomes 7 and 2 stays 2.
    return (Sides & (stHost | stGuest)) == (stHost | stGuest) ? Sides | stBoth : Sides;
}

bool IsStageAndStateAccepted(const TMatch& Match, const TMatchSelection& S) {
    const TStage* Stage = Match.Stage;
    // A match with no stage or an invalid one fails before the set is consulted.
    if (!Stage || !Stage->IsValid() || !SetContains(Stage->Id(), S.StageSet))
        return false;
    return Match.IsStateAccepted(S.StateMask);
}

} // namespace

bool MatchesFilter(const TMatch& Match, TMatchFilter& Filter) {
    const TMatchSelection& S = Filter.Selection;
    const TTeam* Host = Match.HostTeam;
    const TTeam* Guest = Match.GuestTeam;
    std::uint8_t Sides = 0;
    if (Accepts(S.Team, Host))
        Sides |= stHost;
    if (Accepts(S.Team, Guest))
        Sides |= stGuest;

    const std::uint8_t Mask = VenueSideMask(Match, S.VenueSides);

    // The pair is tried in its own order when the host side is allowed and reversed when the guest
    // side is; with both pair teams null this is just Mask != 0.
    const bool Pairing =
        ((Mask & stHost) && Accepts(S.PairFirst, Host) && Accepts(S.PairSecond, Guest)) ||
        ((Mask & stGuest) && Accepts(S.PairFirst, Guest) && Accepts(S.PairSecond, Host));

    // For example, a team that is the guest in a home-only filter gives Sides 4 and Mask 2, so 0
    // and the match fails.
    Sides = WithBoth(Sides & Mask);
    // Written before any early return, so SidesTaken also holds for rejected matches.
    Filter.SidesTaken = Sides;

    // An unknown answer from Contains counts as no, as does one from DateInRange below.
    if (S.Venue->IsValid() && !LogicIsTrue(TLocation::Contains(S.Venue, Match.Venue)))
        return false;
    if (!Pairing || Sides == 0)
        return false;
    if (!LogicIsTrue(DateInRange(Match.Date, S.DateFrom, S.DateTo)))
        return false;
    return IsStageAndStateAccepted(Match, S);
}

bool IsOpenMatchFilter(const TMatchFilter& Filter) {
    const TMatchSelection& S = Filter.Selection;
    // VenueSides, stages and states are left out because MatchesOpenFilter still checks them.
    return !S.Team->IsValid() && !S.PairFirst->IsValid() && !S.PairSecond->IsValid() &&
           !S.Venue->IsValid() && S.DateFrom == OpenLowerDate && S.DateTo == OpenUpperDate;
}

bool MatchesOpenFilter(const TMatch& Match, TMatchFilter& Filter) {
    const TMatchSelection& S = Filter.Selection;
    // With a null team both sides are accepted, so Sides & Mask equals Mask, and null pair teams
    // make the pairing Mask != 0, giving the same result as MatchesFilter.
    const std::uint8_t Sides = WithBoth(VenueSideMask(Match, S.VenueSides));
    Filter.SidesTaken = Sides;
    return Sides != 0 && IsStageAndStateAccepted(Match, S);
}

void CopySelectorPart(const TMatchSelection& Source, TMatchSelection& Into) {
    // StageSet is not copied, so Into keeps the set of its former stage.
    Into.Stage = Source.Stage;
    Into.VenueSides = Source.VenueSides;
    Into.DateFrom = Source.DateFrom;
    Into.DateTo = Source.DateTo;
    Into.StateMask = Source.StateMask;
    Into.ResultMode = Source.ResultMode;
}
