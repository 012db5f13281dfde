#include "model/MatchFilter.h"

#include <mutex>

#include "model/Items.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Stages.h"

TMatchFilter::TMatchFilter()
    : Stage(TStage::Null()), Team(TTeam::Null()), PairFirst(TTeam::Null()),
      PairSecond(TTeam::Null()), Venue(TLocation::Null()), Position(GlobalNullItem()) {}

namespace {

struct TProgramFilter {
    std::mutex Lock;
    TMatchFilter Filter;
};

TProgramFilter& ProgramFilter() {
    static TProgramFilter Instance;
    return Instance;
}

} // namespace

TMatchFilter ProgramMatchFilter() {
    TProgramFilter& P = ProgramFilter();
    std::lock_guard<std::mutex> Guard(P.Lock);
    return P.Filter;
}

void SetProgramMatchFilter(const TMatchFilter& Filter) {
    TProgramFilter& P = ProgramFilter();
    std::lock_guard<std::mutex> Guard(P.Lock);
    P.Filter = Filter;
}

void GetDefaultMatchFilter(const TStageList& Stages, TMatchFilter& Filter) {
    Filter = ProgramMatchFilter();
    Stages.GetStageSet(Filter.Stage, Filter.StageSet);
}

namespace {

bool Accepts(const TTeam* Filter, const TTeam* Team) {
    return static_cast<const TItem*>(Filter)->Accepts(Team);
}

} // namespace

bool MatchesFilter(const TMatch& Match, TMatchFilter& Filter) {
    const TTeam* Host = Match.HostTeam;
    const TTeam* Guest = Match.GuestTeam;
    std::uint8_t Sides = 0;
    if (Accepts(Filter.Team, Host))
        Sides |= stHost;
    if (Accepts(Filter.Team, Guest))
        Sides |= stGuest;

    std::uint8_t Mask = 0;
    if (Match.NeutralGround) {
        Mask = (Filter.VenueSides & vsNeutral) ? stHost | stGuest : 0;
    } else {
        if (Filter.VenueSides & vsHome)
            Mask |= stHost;
        if (Filter.VenueSides & vsAway)
            Mask |= stGuest;
    }

    const bool Pairing =
        ((Mask & stHost) && Accepts(Filter.PairFirst, Host) &&
         Accepts(Filter.PairSecond, Guest)) ||
        ((Mask & stGuest) && Accepts(Filter.PairFirst, Guest) && Accepts(Filter.PairSecond, Host));

    Sides &= Mask;
    if ((Sides & (stHost | stGuest)) == (stHost | stGuest))
        Sides |= stBoth;
    Filter.SidesTaken = Sides;

    if (Filter.Venue->IsValid() && !LogicIsTrue(TLocation::Contains(Filter.Venue, Match.Venue)))
        return false;
    if (!Pairing || Sides == 0)
        return false;
    const TStage* Stage = Match.Stage;
    if (!Stage || !Stage->IsValid() || !SetContains(Stage->Id(), Filter.StageSet))
        return false;
    if (!LogicIsTrue(DateInRange(Match.Date, Filter.DateFrom, Filter.DateTo)))
        return false;
    return Match.IsStateAccepted(Filter.StateMask);
}
