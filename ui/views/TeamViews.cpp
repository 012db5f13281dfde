#include "ui/views/TeamViews.h"

#include "model/Errors.h"
#include "model/Maintenance.h"
#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/Tournament.h"
#include "stats/TableProcessors.h"
#include "ui/views/ItemCombos.h"

// ---- TTeamGridFrame --------------------------------------------------------------------------

bool TTeamGridFrame::Available() {
    const TTournament* T = FrameTournament();
    return TObjectFrame::Available() && T && T->Teams().Count() > 0;
}

void TTeamGridFrame::SetTeam(const std::string& Name) {
    TTournament* T = FrameTournament();
    if (!T)
        throw EKVTInternalError();
    Filter().Team = T->Teams().FindTeam(Name);
}

void TTeamGridFrame::ItemRemoved(TKVTObject* Item) {
    TGridFrame::ItemRemoved(Item);
    TeamRemovedFromFilter(Filter(), Item);
    RemoveComboObject(cbxTeam, Item);
}

void TTeamGridFrame::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    TGridFrame::ItemReplaced(OldItem, NewItem);
    TeamReplacedInFilter(Filter(), OldItem, NewItem);
}

// ---- Team filter -----------------------------------------------------------------------------

void TeamRemovedFromFilter(TMatchFilter& Filter, const TKVTObject* Item) {
    if (Filter.Team == Item)
        Filter.Team = TTeam::Null();
    if (Filter.PairFirst == Item)
        Filter.PairFirst = TTeam::Null();
}

void TeamReplacedInFilter(TMatchFilter& Filter, const TKVTObject* Old, TKVTObject* New) {
    auto* Team = dynamic_cast<TTeam*>(New);
    if (!Team)
        return;
    if (Filter.Team == Old)
        Filter.Team = Team;
    if (Filter.PairFirst == Old)
        Filter.PairFirst = Team;
}

// ---- Team players ----------------------------------------------------------------------------

std::uint16_t TrackedPlayerStatsMask(const TTeam& Team) {
    std::uint16_t Mask = 0;
    for (const std::int32_t Index : Team.GetMaintenance().LineUps.PlayerStats)
        if (Index >= 0 && Index < MaxUserStats)
            Mask = static_cast<std::uint16_t>(Mask | (1u << Index));
    return Mask;
}

std::unique_ptr<TPlayer> NewUnknownPlayer(TTournament& Tournament) {
    auto Player = std::make_unique<TPlayer>(&Tournament.Players(), -1, "?");
    Player->ResetStats();
    return Player;
}

void ComputeTeamPlayersAndUnknown(TTournament& Tournament, const TMatchFilter& Filter,
                                  TPlayerList& PlayerList, TMatchList* MatchList,
                                  TPlayer& Unknown) {
    const TProcessorSource Source = ProcessorSourceOf(Tournament);
    {
        proTeamByP Walk(Source, Filter);
        Walk.Run();
        Unknown.ResetStats();
        Unknown.AssignStats(Walk.NullPlayer());
    }
    // The players hold exactly what that walk left, so the list is built without a second one.
    Tournament.RememberStatsRun(TStatsHolder::Players, TStatsRun::TeamByP, Filter);
    ComputeTeamPlayerStats(Source, Filter, PlayerList, MatchList);
}

// ---- Unknown row -----------------------------------------------------------------------------

TUnknownRowListed::TUnknownRowListed(TPlayerList& List, TPlayer& Unknown) : FList(List) {
    if (Unknown.IsEmpty())
        return;
    FList.Add(&Unknown);
    FAdded = &Unknown;
}

TUnknownRowListed::~TUnknownRowListed() {
    if (FAdded)
        FList.Remove(FAdded);
}
