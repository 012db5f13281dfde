#pragma once
// What the views of teams and their players share: the frames of views with a team chooser and
// of views of one team, the statistics a team tracks, and the row of the persons who are not
// valid players.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/frames/ObjectFrame.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class TKVTObject;
struct TMatchFilter;
class TMatchList;
class TMatchMaintenance;
class TPlayer;
class TPlayerList;
class TTeam;
class TTournament;

// A view with a team chooser: it opens on a team, and its filter and chooser let a team that
// leaves the tournament go and follow a team's replacement.
class TTeamChooserFrame : public TGridFrame {
    Q_OBJECT
public:
    using TGridFrame::TGridFrame;

    // The filter's team becomes the team of that name in the tournament.
    void SetTeam(const std::string& Name);

    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;

    QComboBox* cbxTeam = nullptr;

protected:
    // The team chooser and its label, for the view to lay out; the user's choice recomputes.
    QLabel* NewTeamChooser();
};

// A view of one team's players: available while the tournament has a team.
class TTeamGridFrame : public TTeamChooserFrame {
    Q_OBJECT
public:
    using TTeamChooserFrame::TTeamChooserFrame;

    // The open tournament has a file and a team.
    static bool Available();
    bool ClassAvailable() const override { return Available(); }

protected:
    // The team chooser, as wide as a long team name, and its label join the panel's row.
    void AddTeamChooser(QBoxLayout& Layout);
};

// The statistics selection of a tracking record as a bit per user in-match statistic.
std::uint16_t TrackedPlayerStatsMask(const TMatchMaintenance& Tracking);
std::uint16_t TrackedPlayerStatsMask(const TTeam& Team);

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
