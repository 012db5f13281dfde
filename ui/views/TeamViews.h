#pragma once
// What the views of a team's players share: the frame of a view of one team, the team in their
// filter, the statistics a team tracks, and the row of the persons who are not valid players.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/frames/ObjectFrame.h"

class QComboBox;
class TKVTObject;
struct TMatchFilter;
class TMatchList;
class TPlayer;
class TPlayerList;
class TTeam;
class TTournament;

// A view of one team's players: available while the tournament has a team, opened on a team,
// and following a team that leaves the tournament or is replaced, in its filter and its team
// chooser.
class TTeamGridFrame : public TGridFrame {
    Q_OBJECT
public:
    using TGridFrame::TGridFrame;

    // The open tournament has a file and a team.
    static bool Available();
    bool ClassAvailable() const override { return Available(); }
    // The filter's team becomes the team of that name in the tournament.
    void SetTeam(const std::string& Name);

    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;

    // Made by the view.
    QComboBox* cbxTeam = nullptr;
};

// A team that leaves the tournament leaves the filter too, so the view never reads it again;
// a replaced team is followed by its replacement.
void TeamRemovedFromFilter(TMatchFilter& Filter, const TKVTObject* Item);
void TeamReplacedInFilter(TMatchFilter& Filter, const TKVTObject* Old, TKVTObject* New);

// The statistics selection of a tracking record as a bit per user in-match statistic.
std::uint16_t TrackedPlayerStatsMask(const TTeam& Team);

// ComputeTeamPlayerStats of the tournament, and the events of persons who are not valid
// players (the unknown scorers and the like) into Unknown. The engine collects those in a
// player of its walk's own, so the walk runs here and the list is taken over from it.
void ComputeTeamPlayersAndUnknown(TTournament& Tournament, const TMatchFilter& Filter,
                                  TPlayerList& PlayerList, TMatchList* MatchList,
                                  TPlayer& Unknown);
// The row that stands for the unknown persons of a team's players: "?" in the tournament's
// player context, never listed.
std::unique_ptr<TPlayer> NewUnknownPlayer(TTournament& Tournament);

// The unknown persons' row joins the player list while the table is filled, when it holds
// anything, and leaves it again, so that no sorting or count ever sees it.
class TUnknownRowListed {
public:
    TUnknownRowListed(TPlayerList& List, TPlayer& Unknown);
    ~TUnknownRowListed();
    TUnknownRowListed(const TUnknownRowListed&) = delete;
    TUnknownRowListed& operator=(const TUnknownRowListed&) = delete;

private:
    TPlayerList& FList;
    TPlayer* FAdded = nullptr;
};
