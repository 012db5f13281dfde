/*
 * Edits tracking settings: which events, details, match information and user statistics are
 * recorded for a tournament, a stage or a team. TFormMaintenance holds a TMatchInfoFrame, which
 * holds a TPlayerStatsFrame. Prepare fills the statistic check lists from the tournament options,
 * then SetInfo copies the holder's maintenance record into the boxes, and the OK button's
 * btOKClick writes them back through GetInfo. The three subclasses choose the record, the optional
 * extra flag and the caption. EditTracking picks the form by the holder's type, and
 * TSelectItemForm shows the tournament tree with Select enabled only on objects its subclass
 * accepts.
 */
#include "ui/dialogs/TrackingDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "model/IntSet.h"
#include "model/LText.h"
#include "model/Maintenance.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/StatList.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/DialogButtons.h"
#include "ui/forms/TournamentTree.h"
#include "ui/frames/ViewRegistry.h"

namespace {

// The object name and caption of one check box.
struct TBoxSpec {
    const char* Name;
    const char* Caption;
};

// One tracked event: its group box and the detail boxes laid out to its right, in column order.
struct TGroupSpec {
    TBoxSpec Group;
    std::vector<TBoxSpec> Details;
};

// Seven groups. Their order, and the order of each group's details, must match GroupFlags row for
// row and entry for entry, because SetInfo and GetInfo pair boxes and flags only by index. The
// penalty gainers group has no details.
const std::vector<TGroupSpec>& GroupSpecs() {
    static const std::vector<TGroupSpec> Specs = {
        {{"chbTrackGoals", "capGoals"},
         {{"chbTrackGoalsMinute", "capMinute"},
          {"chbTrackGoalsScore", "capScore"},
          {"chbTrackGoalsScorer", "capScorer"},
          {"chbTrackGoalsAssistants", "capAssistants"},
          {"chbTrackGoalsKindOfGoal", "capKindOfGoal"}}},
        {{"chbTrackYellowCards", "capYellowCards"},
         {{"chbTrackYellowCardsMinute", "capMinute"},
          {"chbTrackYellowCardsPlayer", "capPlayer"},
          {"chbTrackYellowCardsWhatFor", "capWhatFor"}}},
        {{"chbTrackRedCards", "capRedCards"},
         {{"chbTrackRedCardsMinute", "capMinute"},
          {"chbTrackRedCardsPlayer", "capPlayer"},
          {"chbTrackRedCardsWhatFor", "capWhatFor"}}},
        {{"chbTrackMissedPenalties", "capMissedPenalties"},
         {{"chbTrackMissedPenaltiesMinute", "capMinute"},
          {"chbTrackMissedPenaltiesPlayer", "capPlayer"},
          {"chbTrackMissedPenaltiesWhyMissed", "capWhyMissed"}}},
        {{"chbTrackPenaltyGainers", "capPenaltyGainers"}, {}},
        {{"chbTrackPenShootout", "capPenaltyShootout"},
         {{"chbTrackPenShootoutScore", "capScore"},
          {"chbTrackPenShootoutShooter", "capShooter"},
          {"chbTrackPenShootoutPenaltyResult", "capPenaltyResult"}}},
        {{"chbTrackLineUps", "capLineUps"},
         {{"chbTrackLineUpsAppearanceAs", "capAppearanceAs"},
          {"chbTrackLineUpsOnThePitch", "capOnThePitch"},
          {"chbTrackLineUpsInGoal", "capInGoal"},
          {"chbTrackLineUpsMinutesPlayed", "capMinutesPlayed"}}},
    };
    return Specs;
}

// Index of the line-ups row in GroupSpecs, counting from zero. Its group box also enables and
// checks the player statistic list.
constexpr int LineUpsGroup = 6;

// The six match information boxes, in the same order as InfoFlags.
const std::vector<TBoxSpec>& InfoSpecs() {
    static const std::vector<TBoxSpec> Specs = {
        {"chbTrackTime", "capTime"},
        {"chbTrackMainReferee", "capMainReferee"},
        {"chbTrackAssistantReferee1", "capAssistantReferee1"},
        {"chbTrackAssistantReferee2", "capAssistantReferee2"},
        {"chbTrackAttendance", "capAttendance"},
        {"chbTrackCapacity", "capCapacity"},
    };
    return Specs;
}

// The flags of a record in the order of the boxes (Flag is const for a const record).
template <class Record> auto GroupFlags(Record& R) {
    using Flag = decltype(&R.TrackGoals);
    // One group's flag pointer with the pointers of its details, matching one TGroupSpec.
    struct TRow {
        Flag Group;
        std::vector<Flag> Details;
    };
    // Pointers into R, so SetInfo reads through them and GetInfo writes through them. The rows and
    // details follow GroupSpecs exactly.
    return std::vector<TRow>{
        {&R.TrackGoals,
         {&R.Goals.Minute, &R.Goals.Score, &R.Goals.Scorer, &R.Goals.Assistants,
          &R.Goals.KindOfGoal}},
        {&R.TrackYellowCards,
         {&R.YellowCards.Minute, &R.YellowCards.Player, &R.YellowCards.WhatFor}},
        {&R.TrackRedCards, {&R.RedCards.Minute, &R.RedCards.Player, &R.RedCards.WhatFor}},
        {&R.TrackMissedPenalties,
         {&R.MissedPenalties.Minute, &R.MissedPenalties.Player, &R.MissedPenalties.WhyMissed}},
        {&R.TrackPenaltyGainers, {}},
        {&R.TrackPenaltyShootout,
         {&R.PenaltyShootout.Score, &R.PenaltyShootout.Shooter, &R.PenaltyShootout.PenaltyResult}},
        {&R.TrackLineUps,
         {&R.LineUps.AppearanceAs, &R.LineUps.OnThePitch, &R.LineUps.InGoal,
          &R.LineUps.MinutesPlayed}},
    };
}

// Pointers to the six match information flags, in InfoSpecs order.
template <class Record> auto InfoFlags(Record& R) {
    return std::vector<decltype(&R.TrackTime)>{&R.TrackTime,
                                               &R.TrackMainReferee,
                                               &R.TrackAssistantReferee1,
                                               &R.TrackAssistantReferee2,
                                               &R.TrackAttendance,
                                               &R.TrackCapacity};
}

QCheckBox* CheckBox(QWidget* Parent, const TBoxSpec& Spec) {
    auto* Box = new QCheckBox(Spec.Caption, Parent);
    Box->setObjectName(Spec.Name);
    return Box;
}

QListWidget* CheckList(QWidget* Parent, const char* Name) {
    auto* List = new QListWidget(Parent);
    List->setObjectName(Name);
    // Caps the list at 100 pixels so it does not take the frame's spare height.
    List->setMaximumHeight(100);
    return List;
}

void FillCheckList(QListWidget* List, const std::vector<std::string>& Names) {
    const QSignalBlocker Block(List);
    List->clear();
    for (const std::string& Name : Names) {
        auto* Item = new QListWidgetItem(ToQString(Name), List);
        Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
        Item->setCheckState(Qt::Unchecked);
    }
}

// Enabled only toggles the enabled flag; the check state is always written as given.
void SetItemState(QListWidgetItem* Item, bool Enabled, bool Checked) {
    Item->setFlags(Enabled ? Item->flags() | Qt::ItemIsEnabled
                           : Item->flags() & ~Qt::ItemIsEnabled);
    Item->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
}

// Index must be within the list, because item() gives null outside it.
bool ItemChecked(const QListWidget* List, int Index) {
    return List->item(Index)->checkState() == Qt::Checked;
}

// The statistic names in the order FillListBox gives them, which is the order of the statistic
// indexes.
std::vector<std::string> UserStatNames(const TStatList& List) {
    std::vector<std::string> Names;
    List.FillListBox(Names);
    return Names;
}

// The options of the tournament the holder belongs to; null when it belongs to none.
const TTourOptions* OptionsOf(const TKVTObject& Holder) {
    // The options object is its own answer. A stage reaches its tournament through its stage list,
    // and a team through its owner; any missing link, or any other type, gives null.
    if (const auto* Options = dynamic_cast<const TTourOptions*>(&Holder))
        return Options;
    const TTournament* Tournament = nullptr;
    if (const auto* Stage = dynamic_cast<const TStage*>(&Holder))
        Tournament = Stage->StageList() ? Stage->StageList()->Tournament() : nullptr;
    else if (const auto* Team = dynamic_cast<const TTeam*>(&Holder))
        Tournament = Team->Owner() ? Team->Owner()->Tournament() : nullptr;
    return Tournament ? &Tournament->Options() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TPlayerStatsFrame::TPlayerStatsFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName("fraPlayerStats");
    auto* Layout = new QGridLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    int Row = 0;
    // Each group takes one grid row: the group box in column 0 and its details in columns 1, 2 and
    // so on.
    for (const TGroupSpec& Spec : GroupSpecs()) {
        TTrackGroupBoxes Boxes;
        Boxes.Group = CheckBox(this, Spec.Group);
        Layout->addWidget(Boxes.Group, Row, 0);
        int Column = 1;
        for (const TBoxSpec& Detail : Spec.Details) {
            Boxes.Details.push_back(CheckBox(this, Detail));
            Layout->addWidget(Boxes.Details.back(), Row, Column++);
        }
        // The size before push_back is the index this row will have, so the lambda can capture it
        // before the row is stored.
        const int Group = static_cast<int>(Groups.size());
        connect(Boxes.Group, &QCheckBox::clicked, this,
                [this, Group] { Guarded(this, [&] { GroupClicked(Group); }); });
        Groups.push_back(std::move(Boxes));
        ++Row;
    }
    auto* lbPlayerStats = new QLabel("capPlayerStats:", this);
    clbPlayerStats = CheckList(this, "clbPlayerStats");
    lbPlayerStats->setBuddy(clbPlayerStats);
    // The label and the list start at column 1 and span to the last column (span -1), under the
    // detail boxes.
    Layout->addWidget(lbPlayerStats, Row++, 1, 1, -1);
    Layout->addWidget(clbPlayerStats, Row, 1, 1, -1);
}

void TPlayerStatsFrame::FillStats(const std::vector<std::string>& Names) {
    FillCheckList(clbPlayerStats, Names);
}

// The detail boxes follow the group box: they are enabled and checked to its state. Checking a
// group therefore checks all its details, and unchecking clears them.
void TPlayerStatsFrame::GroupClicked(int Group) {
    const bool Checked = Groups[static_cast<std::size_t>(Group)].Group->isChecked();
    for (QCheckBox* Detail : Groups[static_cast<std::size_t>(Group)].Details) {
        Detail->setEnabled(Checked);
        SetCheckedSilently(Detail, Checked);
    }
    // Only the line-ups group also drives the player statistic items, enabling and checking each
    // to the group's state.
    if (Group != LineUpsGroup)
        return;
    const QSignalBlocker Block(clbPlayerStats);
    for (int I = 0; I < clbPlayerStats->count(); ++I)
        SetItemState(clbPlayerStats->item(I), Checked, Checked);
}

// Sets the group box without emitting clicked, then runs GroupClicked itself so the details and
// statistics still follow.
void TPlayerStatsFrame::SetGroup(int Group, bool Checked) {
    SetCheckedSilently(Groups[static_cast<std::size_t>(Group)].Group, Checked);
    GroupClicked(Group);
}

// A detail box is enabled only when its group is tracked, and shows checked only when the group is
// tracked and its own flag is nonzero.
void TPlayerStatsFrame::SetInfo(const TPlayerStatsMaintenance& Record) {
    const auto Flags = GroupFlags(Record);
    for (std::size_t G = 0; G < Groups.size(); ++G) {
        const bool Tracked = *Flags[G].Group != 0;
        SetCheckedSilently(Groups[G].Group, Tracked);
        for (std::size_t D = 0; D < Groups[G].Details.size(); ++D) {
            Groups[G].Details[D]->setEnabled(Tracked);
            SetCheckedSilently(Groups[G].Details[D], Tracked && *Flags[G].Details[D] != 0);
        }
    }
    // The player statistic items are enabled by TrackLineUps, and each is checked when its index
    // is in LineUps.PlayerStats.
    const bool LineUps = Record.TrackLineUps != 0;
    const QSignalBlocker Block(clbPlayerStats);
    for (int I = 0; I < clbPlayerStats->count(); ++I)
        SetItemState(clbPlayerStats->item(I), LineUps, SetContains(I, Record.LineUps.PlayerStats));
}

// A detail flag becomes 1 only when its group box is checked too. For example, with Goals
// unchecked but the Scorer box still checked, Goals.Scorer is written as 0.
void TPlayerStatsFrame::GetInfo(TPlayerStatsMaintenance& Record) const {
    const auto Flags = GroupFlags(Record);
    for (std::size_t G = 0; G < Groups.size(); ++G) {
        const bool Tracked = Groups[G].Group->isChecked();
        *Flags[G].Group = Tracked ? 1 : 0;
        for (std::size_t D = 0; D < Groups[G].Details.size(); ++D)
            *Flags[G].Details[D] = Tracked && Groups[G].Details[D]->isChecked() ? 1 : 0;
    }
    // Collects the indexes of every checked item, in ascending order, whether the item is enabled
    // or not.
    TSet Stats;
    for (int I = 0; I < clbPlayerStats->count(); ++I)
        if (ItemChecked(clbPlayerStats, I))
            Stats.push_back(I);
    Record.LineUps.PlayerStats = std::move(Stats);
}

// ---------------------------------------------------------------------------------------------

TMatchInfoFrame::TMatchInfoFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName("fraMatchInfo");
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    fraPlayerStats = new TPlayerStatsFrame(this);
    Layout->addWidget(fraPlayerStats);
    // The info boxes fill a three-column grid: the box at index 4 goes to row 1, column 1.
    auto* Info = new QGridLayout;
    for (const TBoxSpec& Spec : InfoSpecs()) {
        const int Index = static_cast<int>(InfoBoxes.size());
        InfoBoxes.push_back(CheckBox(this, Spec));
        Info->addWidget(InfoBoxes.back(), Index / 3, Index % 3);
    }
    Layout->addLayout(Info);
    auto* lbTeamStats = new QLabel("capTeamStats:", this);
    clbTeamStats = CheckList(this, "clbTeamStats");
    lbTeamStats->setBuddy(clbTeamStats);
    Layout->addWidget(lbTeamStats);
    Layout->addWidget(clbTeamStats);
}

void TMatchInfoFrame::FillStats(const std::vector<std::string>& PlayerStats,
                                const std::vector<std::string>& TeamStats) {
    fraPlayerStats->FillStats(PlayerStats);
    FillCheckList(clbTeamStats, TeamStats);
}

// The player part reads the same record; team statistic items are always enabled and are checked
// when their index is in TeamStats.
void TMatchInfoFrame::SetInfo(const TMatchMaintenance& Record) {
    fraPlayerStats->SetInfo(Record);
    const auto Flags = InfoFlags(Record);
    for (std::size_t I = 0; I < InfoBoxes.size(); ++I)
        SetCheckedSilently(InfoBoxes[I], *Flags[I] != 0);
    const QSignalBlocker Block(clbTeamStats);
    for (int I = 0; I < clbTeamStats->count(); ++I)
        SetItemState(clbTeamStats->item(I), true,
                     IsStatIndexInArray(Record.TeamStats, static_cast<std::uint8_t>(I)));
}

void TMatchInfoFrame::GetInfo(TMatchMaintenance& Record) const {
    fraPlayerStats->GetInfo(Record);
    const auto Flags = InfoFlags(Record);
    for (std::size_t I = 0; I < InfoBoxes.size(); ++I)
        *Flags[I] = InfoBoxes[I]->isChecked() ? 1 : 0;
    // Rebuilds TeamStats from the checked items, each index narrowed to uint8_t.
    TStatIndexArray Stats;
    for (int I = 0; I < clbTeamStats->count(); ++I)
        if (ItemChecked(clbTeamStats, I))
            Stats.push_back(static_cast<std::uint8_t>(I));
    Record.TeamStats = std::move(Stats);
}

// Goes through SetGroup so that details and line-up statistics follow each group. Team statistic
// items only get their check state; their enabled state is left as it is.
void TMatchInfoFrame::SetAll(bool Checked) {
    for (int G = 0; G < static_cast<int>(fraPlayerStats->Groups.size()); ++G)
        fraPlayerStats->SetGroup(G, Checked);
    for (QCheckBox* Box : InfoBoxes)
        SetCheckedSilently(Box, Checked);
    const QSignalBlocker Block(clbTeamStats);
    for (int I = 0; I < clbTeamStats->count(); ++I)
        clbTeamStats->item(I)->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
}

// ---------------------------------------------------------------------------------------------

TFormMaintenance::TFormMaintenance(QWidget* Owner, const char* Name, const char* ExtraCaption,
                                   const char* ExtraName)
    : TKVTForm(Owner) {
    setObjectName(Name);
    auto* Layout = new QVBoxLayout(this);
    fraMatchInfo = new TMatchInfoFrame(this);
    Layout->addWidget(fraMatchInfo);
    // The extra box exists only when ExtraCaption is given. Later code tests chbExtra before using
    // it.
    if (ExtraCaption) {
        chbExtra = CheckBox(this, {ExtraName, ExtraCaption});
        Layout->addWidget(chbExtra);
    }
    btCheckAll = NewButton(this, "btCheckAll", "capCheckAll");
    btUncheckAll = NewButton(this, "btUncheckAll", "capUncheckAll");
    const TOKCancel Buttons = NewOKCancel(this);
    btOK = Buttons.OK;
    btCancel = Buttons.Cancel;
    AddButtonRow(Layout, {btCheckAll, btUncheckAll}, {btOK, btCancel});

    connect(btCheckAll, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { SelectAll(); }); });
    connect(btUncheckAll, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { DeselectAll(); }); });
    // OK runs btOKClick, which accepts only when it finds a record to write.
    connect(btOK, &QPushButton::clicked, this, [this] { Guarded(this, [this] { btOKClick(); }); });
}

// Returns Rejected without showing the dialog when Prepare finds no record.
int TFormMaintenance::ShowModal(const TTourOptions& Options, TKVTObject& Holder) {
    if (!Prepare(Options, Holder))
        return QDialog::Rejected;
    return exec();
}

// Runs AfterConstruction first. Without a record it returns false before setting FHolder or
// touching any box.
bool TFormMaintenance::Prepare(const TTourOptions& Options, TKVTObject& Holder) {
    AfterConstruction();
    const TMatchMaintenance* Record = MatchRecord(Holder);
    if (!Record)
        return false;
    FHolder = &Holder;
    setWindowTitle(Caption(Holder));
    // The lists must be filled before SetInfo, because SetInfo only sets the state of items that
    // already exist. Filling afterwards would leave them all unchecked.
    fraMatchInfo->FillStats(UserStatNames(Options.PlayerStats()),
                            UserStatNames(Options.TeamStats()));
    fraMatchInfo->SetInfo(*Record);
    // The box is set only when the subclass yields a flag for this holder and the box exists.
    if (const std::uint8_t* Extra = ExtraFlag(Holder); Extra && chbExtra)
        SetCheckedSilently(chbExtra, *Extra != 0);
    return true;
}

void TFormMaintenance::SelectAll() {
    fraMatchInfo->SetAll(true);
    if (chbExtra)
        SetCheckedSilently(chbExtra, true);
}

void TFormMaintenance::DeselectAll() {
    fraMatchInfo->SetAll(false);
    if (chbExtra)
        SetCheckedSilently(chbExtra, false);
}

// Looks the record up again through the FHolder that Prepare stored. Without a record the dialog
// stays open and nothing is written.
void TFormMaintenance::btOKClick() {
    TMatchMaintenance* Record = FHolder ? MatchRecord(*FHolder) : nullptr;
    if (!Record)
        return;
    fraMatchInfo->GetInfo(*Record);
    if (std::uint8_t* Extra = ExtraFlag(*FHolder); Extra && chbExtra)
        *Extra = chbExtra->isChecked() ? 1 : 0;
    accept();
}

// ---------------------------------------------------------------------------------------------

TfrmTournamentMaintenance::TfrmTournamentMaintenance(QWidget* Owner)
    : TFormMaintenance(Owner, "frmTournamentMaintenance", "capPlayerPositions",
                       "chbTrackPlayerPositions") {
    setWindowTitle("capTournamentMaintenance");
}

// The tournament's settings are the Match part of a TTournamentMaintenance record; any other
// record type gives null.
TMatchMaintenance* TfrmTournamentMaintenance::MatchRecord(TKVTObject& Holder) const {
    auto* Record = dynamic_cast<TTournamentMaintenance*>(Holder.Maintenance());
    return Record ? &Record->Match : nullptr;
}

// The extra box stands for TrackPlayerPositions of the same record.
std::uint8_t* TfrmTournamentMaintenance::ExtraFlag(TKVTObject& Holder) const {
    auto* Record = dynamic_cast<TTournamentMaintenance*>(Holder.Maintenance());
    return Record ? &Record->TrackPlayerPositions : nullptr;
}

QString TfrmTournamentMaintenance::Caption(const TKVTObject&) const {
    return TranslateQText("capTournamentMaintenance", tfMessage);
}

// Passes no extra caption, so the stage form has no extra box.
TfrmStageMaintenance::TfrmStageMaintenance(QWidget* Owner)
    : TFormMaintenance(Owner, "frmStageMaintenance", nullptr, nullptr) {}

// Null unless the holder is a stage whose record is a TMatchMaintenance.
TMatchMaintenance* TfrmStageMaintenance::MatchRecord(TKVTObject& Holder) const {
    if (!dynamic_cast<TStage*>(&Holder))
        return nullptr;
    return dynamic_cast<TMatchMaintenance*>(Holder.Maintenance());
}

QString TfrmStageMaintenance::Caption(const TKVTObject& Holder) const {
    // The reference cast throws std::bad_cast for a holder that is not a stage. Prepare only calls
    // this after MatchRecord has accepted the holder as a stage.
    const auto& Stage = dynamic_cast<const TStage&>(Holder);
    return ToQString(Stage.GetPath()) + " - " + TranslateQText("capStageMaintenance", tfMessage);
}

TfrmTeamMaintenance::TfrmTeamMaintenance(QWidget* Owner)
    : TFormMaintenance(Owner, "frmTeamMaintenance", "capUseForOpponent", "chbUseForOpponent") {}

// Null unless the holder is a team whose record is a TTeamMaintenance.
TMatchMaintenance* TfrmTeamMaintenance::MatchRecord(TKVTObject& Holder) const {
    if (!dynamic_cast<TTeam*>(&Holder))
        return nullptr;
    return dynamic_cast<TTeamMaintenance*>(Holder.Maintenance());
}

// The extra box stands for UseForOpponent.
std::uint8_t* TfrmTeamMaintenance::ExtraFlag(TKVTObject& Holder) const {
    auto* Record = dynamic_cast<TTeamMaintenance*>(Holder.Maintenance());
    return Record ? &Record->UseForOpponent : nullptr;
}

QString TfrmTeamMaintenance::Caption(const TKVTObject& Holder) const {
    // As with stages, this is only reached after MatchRecord has confirmed a team.
    const auto& Team = dynamic_cast<const TTeam&>(Holder);
    return ToQString(Team.ShortName()) + " - " + TranslateQText("capTeamMaintenance", tfMessage);
}

// ---------------------------------------------------------------------------------------------

TSelectItemForm::TSelectItemForm(QWidget* Owner) : TKVTForm(Owner) {
    setObjectName("SelectItemForm");
    setWindowTitle("capSelectItem");
    resize(300, 400);
    auto* Layout = new QVBoxLayout(this);
    tvTournament = new QTreeWidget(this);
    tvTournament->setObjectName("tvTournament");
    tvTournament->setHeaderHidden(true);
    tvTournament->setIndentation(19);
    tvTournament->setIconSize(QSize(16, 16));
    Layout->addWidget(tvTournament);
    const TOKCancel Buttons = NewOKCancel(this);
    btSelect = Buttons.OK;
    btSelect->setObjectName("btSelect");
    btSelect->setText("capSelect");
    btCancel = Buttons.Cancel;
    AddButtonRow(Layout, {}, {btSelect, btCancel});

    // The Select button's enabled state follows the current tree item.
    connect(tvTournament, &QTreeWidget::currentItemChanged, this, [this] { UpdateSelect(); });
    // Accepts only when the current item maps to an object the subclass allows.
    connect(btSelect, &QPushButton::clicked, this, [this] {
        if (Selected())
            accept();
    });
}

// The object under the current item when accepted; null on cancel.
TKVTObject* TSelectItemForm::ShowModal(const TTournament& Tournament, unsigned Parts) {
    Prepare(Tournament, Parts);
    return exec() == QDialog::Accepted ? Selected() : nullptr;
}

void TSelectItemForm::Prepare(const TTournament& Tournament, unsigned Parts) {
    AfterConstruction();
    // The tree holds only the parts in the Parts mask, fully expanded, with the first top-level
    // item made current.
    FillTournamentTree(*tvTournament, Tournament.BuildTree(Parts));
    tvTournament->expandAll();
    tvTournament->setCurrentItem(tvTournament->topLevelItem(0));
    // Called directly because currentItemChanged does not fire when the current item stays the
    // same, as with an empty tree, where topLevelItem(0) is null.
    UpdateSelect();
    tvTournament->setFocus();
}

TKVTObject* TSelectItemForm::Selected() const {
    // Null when no item is current or its object is not selectable.
    TKVTObject* Object = TreeNodeObject(tvTournament->currentItem());
    return Object && CanSelectObject(Object) ? Object : nullptr;
}

void TSelectItemForm::UpdateSelect() {
    btSelect->setEnabled(Selected() != nullptr);
}

TfrmSelectMaintainedObject::TfrmSelectMaintainedObject(QWidget* Owner) : TSelectItemForm(Owner) {
    setObjectName("frmSelectMaintainedObject");
    setWindowTitle("capSelectMaintainedObject");
}

bool TfrmSelectMaintainedObject::CanSelectObject(const TKVTObject* Object) const {
    // Only objects flagged as able to hold tracking settings that have none yet, so an object
    // cannot get a second set.
    return (Object->Flags & kvtfCanHaveMaintenance) && !Object->HasMaintenance();
}

// ---------------------------------------------------------------------------------------------

bool EditTracking(TKVTObject* Holder, QWidget* Owner) {
    // False for a null holder, and for one that belongs to no tournament.
    if (!Holder)
        return false;
    const TTourOptions* Options = OptionsOf(*Holder);
    if (!Options)
        return false;
    QWidget* Parent = Owner ? Owner : QApplication::activeWindow();
    std::unique_ptr<TFormMaintenance> Form;
    // Options get the tournament form and stages the stage form. Anything else gets the team form,
    // which OptionsOf leaves only teams to reach.
    if (dynamic_cast<TTourOptions*>(Holder))
        Form = std::make_unique<TfrmTournamentMaintenance>(Parent);
    else if (dynamic_cast<TStage*>(Holder))
        Form = std::make_unique<TfrmStageMaintenance>(Parent);
    else
        Form = std::make_unique<TfrmTeamMaintenance>(Parent);
    // True only when the user confirmed with OK and the record was written.
    return Form->ShowModal(*Options, *Holder) == QDialog::Accepted;
}

TKVTObject* SelectMaintainedObject(const TTournament& Tournament, QWidget* Owner) {
    TfrmSelectMaintainedObject Form(Owner ? Owner : QApplication::activeWindow());
    // Offers teams and stages; null when the user cancels.
    return Form.ShowModal(Tournament, tpTeams | tpStages);
}

void RegisterTrackingDialogs() {
    // Tracking views open the editor over the active window; whether the user confirmed is
    // discarded.
    RegisterViewOpener(vkTracking, [](TKVTObject* Obj, const TViewParams&) { EditTracking(Obj); });
}
