#pragma once
// The tracking dialogs: which match data the keeper means to record, for the whole tournament,
// for a stage or for a team, and the picker of a stage or team that is to get settings of its
// own. Only OK writes into the record; the caller commits the tournament.

#include <QGroupBox>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/forms/KVTForm.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TKVTObject;
class TMatchMaintenance;
class TPlayerStatsMaintenance;
class TTourOptions;
class TTournament;

// A group check box and the detail boxes it governs.
struct TTrackGroupBoxes {
    QCheckBox* Group = nullptr;
    std::vector<QCheckBox*> Details;
};

// The player events of a tracking record: seven groups with their details, and the user player
// statistics tracked with the line-ups.
class TPlayerStatsFrame : public QWidget {
    Q_OBJECT
public:
    explicit TPlayerStatsFrame(QWidget* Parent);

    // The user player statistics' full names, one item each.
    void FillStats(const std::vector<std::string>& Names);
    // Each group box takes its flag; the details are set only under a tracked group, the
    // others stay unchecked and disabled.
    void SetInfo(const TPlayerStatsMaintenance& Record);
    // Each detail is tracked only when its group is; the statistics are the checked items.
    void GetInfo(TPlayerStatsMaintenance& Record) const;
    // Checks or unchecks a group box as the user's click does, with its details.
    void SetGroup(int Group, bool Checked);

    // In order: goals, yellow cards, red cards, missed penalties, penalty gainers, penalty
    // shoot-out, line-ups.
    std::vector<TTrackGroupBoxes> Groups;
    QListWidget* clbPlayerStats;

private:
    void GroupClicked(int Group);
};

// The match information of a tracking record around its player events: kick-off time,
// referees, attendance, capacity and the tracked user team statistics.
class TMatchInfoFrame : public QWidget {
    Q_OBJECT
public:
    explicit TMatchInfoFrame(QWidget* Parent);

    void FillStats(const std::vector<std::string>& PlayerStats,
                   const std::vector<std::string>& TeamStats);
    void SetInfo(const TMatchMaintenance& Record);
    void GetInfo(TMatchMaintenance& Record) const;
    // Every group, information box and team statistic checked or unchecked.
    void SetAll(bool Checked);

    TPlayerStatsFrame* fraPlayerStats;
    // In order: time, main referee, the two assistant referees, attendance, capacity.
    std::vector<QCheckBox*> InfoBoxes;
    QListWidget* clbTeamStats;
};

// The dialog of one tracking record: the match information frame, the form's own extra flag
// (none for a stage) and the buttons.
class TFormMaintenance : public TKVTForm {
    Q_OBJECT
public:
    // Loads the holder's record and shows the form modally; OK stores the controls. Rejected
    // at once when the holder carries no record of the form's kind.
    int ShowModal(const TTourOptions& Options, TKVTObject& Holder);
    // The loading step of ShowModal; false when the holder carries no record of this kind.
    bool Prepare(const TTourOptions& Options, TKVTObject& Holder);
    virtual void SelectAll();
    virtual void DeselectAll();
    void btOKClick();

    TMatchInfoFrame* fraMatchInfo;
    QCheckBox* chbExtra = nullptr; // the form's own flag; null for a stage
    QPushButton* btCheckAll;
    QPushButton* btUncheckAll;
    QPushButton* btOK;
    QPushButton* btCancel;

protected:
    // ExtraCaption names the form's own check box; null: none.
    TFormMaintenance(QWidget* Owner, const char* Name, const char* ExtraCaption,
                     const char* ExtraName);
    // The holder's match record; null when it has none of this kind.
    virtual TMatchMaintenance* MatchRecord(TKVTObject& Holder) const = 0;
    // The holder's extra flag; null when the form has none.
    virtual std::uint8_t* ExtraFlag(TKVTObject&) const { return nullptr; }
    virtual QString Caption(const TKVTObject& Holder) const = 0;

private:
    TKVTObject* FHolder = nullptr;
};

class TfrmTournamentMaintenance : public TFormMaintenance {
    Q_OBJECT
public:
    explicit TfrmTournamentMaintenance(QWidget* Owner = nullptr);

protected:
    TMatchMaintenance* MatchRecord(TKVTObject& Holder) const override;
    std::uint8_t* ExtraFlag(TKVTObject& Holder) const override;
    QString Caption(const TKVTObject& Holder) const override;
};

class TfrmStageMaintenance : public TFormMaintenance {
    Q_OBJECT
public:
    explicit TfrmStageMaintenance(QWidget* Owner = nullptr);

protected:
    TMatchMaintenance* MatchRecord(TKVTObject& Holder) const override;
    QString Caption(const TKVTObject& Holder) const override;
};

class TfrmTeamMaintenance : public TFormMaintenance {
    Q_OBJECT
public:
    explicit TfrmTeamMaintenance(QWidget* Owner = nullptr);

protected:
    TMatchMaintenance* MatchRecord(TKVTObject& Holder) const override;
    std::uint8_t* ExtraFlag(TKVTObject& Holder) const override;
    QString Caption(const TKVTObject& Holder) const override;
};

// Picks an object of the tournament tree; only objects that CanSelectObject passes can be
// chosen.
class TSelectItemForm : public TKVTForm {
    Q_OBJECT
public:
    explicit TSelectItemForm(QWidget* Owner = nullptr);

    // The chosen object, or null when cancelled. Parts are the tree's tp... flags.
    TKVTObject* ShowModal(const TTournament& Tournament, unsigned Parts);
    // The loading step of ShowModal: the tree fully expanded, its first node current.
    void Prepare(const TTournament& Tournament, unsigned Parts);
    // The object of the current node when it can be chosen, else null.
    TKVTObject* Selected() const;
    virtual bool CanSelectObject(const TKVTObject*) const { return false; }

    QTreeWidget* tvTournament;
    QPushButton* btSelect;
    QPushButton* btCancel;

private:
    void UpdateSelect();
};

// Stages and teams that have no tracking settings of their own yet.
class TfrmSelectMaintainedObject : public TSelectItemForm {
    Q_OBJECT
public:
    explicit TfrmSelectMaintainedObject(QWidget* Owner = nullptr);
    bool CanSelectObject(const TKVTObject* Object) const override;
};

// The tracking dialog of the tournament options, a stage or a team, over Owner (the active
// window when null); true when it closed with OK and the record took the changes. An object
// without a record of its own opens nothing.
bool EditTracking(TKVTObject* Holder, QWidget* Owner = nullptr);
// The stage or team the user picks to get tracking settings of its own; null when cancelled.
TKVTObject* SelectMaintainedObject(const TTournament& Tournament, QWidget* Owner = nullptr);
// The tracking dialogs answer the view kind vkTracking.
void RegisterTrackingDialogs();
