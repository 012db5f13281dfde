/*
 * Implements what the team views share: the team chooser, the way the filter and the chooser
 * follow a team's removal or replacement, the availability test, the mask of tracked player
 * statistics, the unknown-person player, and the guard that lists that player only while a table
 * is filled.
 */
#include "ui/views/TeamViews.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include "model/Errors.h"
#include "model/Maintenance.h"
#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/Tournament.h"
#include "ui/forms/ItemCombos.h"

// ---- TTeamChooserFrame -----------------------------------------------------------------------

QLabel* TTeamChooserFrame::NewTeamChooser() {
    auto* Label = new QLabel("capTeam:", pnMain());
    cbxTeam = new QComboBox(pnMain());
    cbxTeam->setObjectName("cbxTeam");
    cbxTeam->setMaxVisibleItems(20);
    Label->setBuddy(cbxTeam);
    // QComboBox emits activated only on a user's choice, so filling or setting the combo box from
    // code does not recompute.
    connect(cbxTeam, &QComboBox::activated, this, [this] { MaskChanged(); });
    return Label;
}

void TTeamChooserFrame::SetTeam(const std::string& Name) {
    TTournament* T = FrameTournament();
    // Naming a team without an open tournament is an internal error.
    if (!T)
        throw EKVTInternalError();
    Filter().Selection.Team = T->Teams().FindTeam(Name);
}

void TTeamChooserFrame::ItemRemoved(TKVTObject* Item) {
    TGridFrame::ItemRemoved(Item);
    // The view must never read a team that has left the tournament.
    if (Filter().Selection.Team == Item)
        Filter().Selection.Team = TTeam::Null();
    // The pair's first team is cleared the same way, and the team leaves the chooser too.
    if (Filter().Selection.PairFirst == Item)
        Filter().Selection.PairFirst = TTeam::Null();
    RemoveComboObject(cbxTeam, Item);
}

void TTeamChooserFrame::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    TGridFrame::ItemReplaced(OldItem, NewItem);
    auto* Team = dynamic_cast<TTeam*>(NewItem);
    // A replacement that is not a team leaves the filter as it is.
    if (!Team)
        return;
    if (Filter().Selection.Team == OldItem)
        Filter().Selection.Team = Team;
    if (Filter().Selection.PairFirst == OldItem)
        Filter().Selection.PairFirst = Team;
}

// ---- TTeamGridFrame --------------------------------------------------------------------------

bool TTeamGridFrame::Available() {
    const TTournament* T = FrameTournament();
    // A team view needs the base frame's availability, an open tournament and at least one team.
    return TObjectFrame::Available() && T && T->Teams().Count() > 0;
}

void TTeamGridFrame::AddTeamChooser(QBoxLayout& Layout) {
    Layout.addWidget(NewTeamChooser());
    cbxTeam->setMinimumContentsLength(20);
    Layout.addWidget(cbxTeam);
}

// ---- Team players ----------------------------------------------------------------------------

std::uint16_t TrackedPlayerStatsMask(const TTeam& Team) {
    return TrackedPlayerStatsMask(Team.GetMaintenance());
}

std::uint16_t TrackedPlayerStatsMask(const TMatchMaintenance& Tracking) {
    std::uint16_t Mask = 0;
    // Each index from 0 to below MaxUserStats sets its bit, and others are skipped: indices 0, 3
    // and -1 give 0b1001, which is 9.
    for (const std::int32_t Index : Tracking.LineUps.PlayerStats)
        if (Index >= 0 && Index < MaxUserStats)
            Mask = static_cast<std::uint16_t>(Mask | (1u << Index));
    return Mask;
}

std::unique_ptr<TPlayer> NewUnknownPlayer(TTournament& Tournament) {
    // The player starts from reset statistics, so it is empty until a calculation fills it.
    auto Player = std::make_unique<TPlayer>(&Tournament.Players(), -1, "?");
    Player->ResetStats();
    return Player;
}

// ---- Unknown row -----------------------------------------------------------------------------

TUnknownRowListed::TUnknownRowListed(TPlayerList& List, TPlayer& Unknown) : FList(List) {
    // An empty unknown player is not added, so FAdded stays null and the destructor removes
    // nothing.
    if (Unknown.IsEmpty())
        return;
    FList.Add(&Unknown);
    FAdded = &Unknown;
}

TUnknownRowListed::~TUnknownRowListed() {
    // Only the player this guard added is removed, whatever else the list gained meanwhile.
    if (FAdded)
        FList.Remove(FAdded);
}
