/*
 * Implements the controls and helpers that the table views share. TUpDown is a pair of
 * auto-repeating arrow buttons around a position held within its bounds. The combo helpers store
 * model object pointers as void* item data and read them back, and they block signals whenever
 * they refill or reselect. Statistic combos own heap TStatInfo objects through their item data,
 * and FillStatCombo frees these and carries mode and decimals over by statistic code.
 * ForEachDumpFilter rewrites a frame's filter for each dump pass and restores it afterwards, while
 * TUnknownRowListed adds the unknown-player row to a list and removes it again.
 */
#include "ui/views/ViewControls.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <utility>

#include "model/Maintenance.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Tournament.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/ComboDrawers.h"
#include "ui/frames/ObjectFrame.h"

// ---- TUpDown ---------------------------------------------------------------------------------

TUpDown::TUpDown(QWidget* Parent, int Min, int Max)
    : QWidget(Parent), FMin(Min), FMax(std::max(Min, Max)), FPosition(Min) {
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    FUp = new QToolButton(this);
    FUp->setArrowType(Qt::UpArrow);
    FDown = new QToolButton(this);
    FDown->setArrowType(Qt::DownArrow);
    // Holding a button steps repeatedly, and the buttons never take keyboard focus away from the
    // view.
    for (QToolButton* B : {FUp, FDown}) {
        B->setFixedSize(16, 11);
        B->setAutoRepeat(true);
        B->setFocusPolicy(Qt::NoFocus);
        Layout->addWidget(B);
    }
    connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
    // The position starts at Min, so the down button starts disabled.
    UpdateButtons();
}

void TUpDown::SetPosition(int Position) {
    // std::clamp needs Min <= Max, which the constructor ensures by raising Max to Min; e.g. with
    // bounds 0..3, SetPosition(7) gives 3 and disables the up button.
    FPosition = std::clamp(Position, FMin, FMax);
    UpdateButtons();
}

void TUpDown::Step(int Delta) {
    const int New = std::clamp(FPosition + Delta, FMin, FMax);
    // A click at a bound changes nothing and emits nothing, so Changed reports only real moves.
    if (New == FPosition)
        return;
    FPosition = New;
    UpdateButtons();
    emit Changed();
}

void TUpDown::UpdateButtons() {
    // A button is enabled only while the whole control is enabled and the position can still move
    // that way.
    FUp->setEnabled(isEnabled() && FPosition < FMax);
    FDown->setEnabled(isEnabled() && FPosition > FMin);
}

void TUpDown::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    // Enabling or disabling the control must re-evaluate both buttons, since UpdateButtons
    // combines the widget's enabled state with the bounds.
    if (Event->type() == QEvent::EnabledChange)
        UpdateButtons();
}

// ---- Item combo boxes ------------------------------------------------------------------------

void FillItemCombo(QComboBox* Combo, const TListFill& Fill) {
    // Clearing and refilling would otherwise report selection changes to the view.
    const QSignalBlocker Block(Combo);
    Combo->clear();
    for (const TListEntry& E : Fill.Entries)
        Combo->addItem(ToQString(E.Text), QVariant::fromValue<void*>(E.Object));
    Combo->setCurrentIndex(Fill.Selected);
}

TKVTObject* SelectedComboObject(const QComboBox* Combo) {
    const int Index = Combo->currentIndex();
    if (Index < 0)
        return nullptr;
    return static_cast<TKVTObject*>(Combo->itemData(Index).value<void*>());
}

TTeam* SelectedComboTeam(const QComboBox* Combo) {
    auto* Team = dynamic_cast<TTeam*>(SelectedComboObject(Combo));
    // A non-team object, a null object or an invalid team all give TTeam::Null(), so callers never
    // receive null.
    return Team && Team->IsValid() ? Team : TTeam::Null();
}

TItem* SelectedComboItem(const QComboBox* Combo) {
    auto* Item = dynamic_cast<TItem*>(SelectedComboObject(Combo));
    return Item && Item->IsValid() ? Item : GlobalNullItem();
}

void SetComboIndexSilently(QComboBox* Combo, int Index) {
    const QSignalBlocker Block(Combo);
    Combo->setCurrentIndex(Index);
}

// ---- Statistic choosers ----------------------------------------------------------------------

TStatInfo* StatComboInfo(const QComboBox* Combo, int Index) {
    // Bounds are checked first, so the -1 index of an empty combo gives null.
    if (Index < 0 || Index >= Combo->count())
        return nullptr;
    return StringsObject<TStatInfo>(*Combo, Index);
}

TStatInfo* SelectedStatInfo(const QComboBox* Combo) {
    return StatComboInfo(Combo, Combo->currentIndex());
}

void FreeStatCombo(QComboBox* Combo) {
    FreeStringsObjects<TStatInfo>(*Combo);
}

void FillStatCombo(QComboBox* Combo, TStatChoices& Choices) {
    // Mode and decimals are saved by statistic code before the old entries are freed, since they
    // live inside those entries.
    std::map<TStatCode, std::pair<std::uint8_t, std::uint8_t>> Remembered;
    for (int I = 0; I < Combo->count(); ++I)
        if (const TStatInfo* Info = StatComboInfo(Combo, I))
            Remembered[Info->GetCode()] = {Info->Mode, Info->Decimals};
    const TStatInfo* Chosen = SelectedStatInfo(Combo);
    const bool HadChoice = Chosen != nullptr;
    const TStatCode ChosenCode = HadChoice ? Chosen->GetCode() : 0;

    const QSignalBlocker Block(Combo);
    // The descriptions are freed before clear, which would drop the only pointers to them.
    FreeStatCombo(Combo);
    Combo->clear();
    int Selection = -1;
    for (std::size_t I = 0; I < Choices.Items.size(); ++I) {
        TStatChoice& Choice = Choices.Items[I];
        const TStatCode Code = Choice.Info->GetCode();
        // A statistic that is still offered gets back its earlier mode and decimals, e.g. one
        // shown per match with 2 decimals stays that way after a refill.
        if (const auto It = Remembered.find(Code); It != Remembered.end()) {
            Choice.Info->Mode = It->second.first;
            Choice.Info->Decimals = It->second.second;
        }
        // When codes repeat, the first entry with the old code is selected.
        if (HadChoice && Code == ChosenCode && Selection < 0)
            Selection = static_cast<int>(I);
        // Each description now belongs to the combo's item data until FreeStatCombo releases it.
        Combo->addItem(ToQString(Choice.Caption),
                       QVariant::fromValue<void*>(Choice.Info.release()));
    }
    Choices.Items.clear();
    if (Selection < 0)
        Selection = Combo->count() > 0 ? std::min(Choices.DefaultIndex, Combo->count() - 1) : -1;
    Combo->setCurrentIndex(Selection);
}

// ---- Settings ------------------------------------------------------------------------------

const TItemList& PlayerPositions() {
    return ProgramPositions();
}

bool ShowOpponentNames() {
    const TSettings* Settings = GlobalSettings();
    return Settings && Settings->Read(ksShowOpponentNames);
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

// ---- Dumps -----------------------------------------------------------------------------------

void ForEachDumpFilter(TGridFrame& Frame, const std::function<void()>& Body) {
    const TTournament* Tournament = FrameTournament();
    if (!Tournament)
        return;
    TMatchFilter& Filter = Frame.Filter();
    // The user's own filter is copied so that it returns after every venue and stage has been
    // visited.
    const TMatchFilter Saved = Filter;
    const TStageList& Stages = Tournament->Stages();
    for (const std::uint8_t Sides : {vsAll, vsHome, vsAway}) {
        Filter.Selection.VenueSides = Sides;
        // S = -1 stands for all stages, then each stage follows in order; 2 stages give 3 passes
        // per venue and 9 calls of Body in all.
        for (int S = -1; S < Stages.Count(); ++S) {
            Filter.Selection.Stage = S < 0 ? TStage::Null() : static_cast<TStage*>(Stages.Item(S));
            Body();
        }
    }
    Filter = Saved;
}

void AppendTableDump(TGridFrame& Frame, TTextFileStream& Stream) {
    // The frame is recalculated under the current filter before its rows are checked.
    Frame.FullUpdate();
    if (Frame.IsNotEmpty() && Frame.StatGrid())
        TObjectFrame::WriteTextReport(*Frame.StatGrid(), Stream, Frame.FrameTitle(),
                                      Frame.ReportHeader(" - "), Frame.ReportDetails(" / "));
}

// ---- Team views ------------------------------------------------------------------------------

TUnknownRowListed::TUnknownRowListed(TPlayerList& List, TPlayer& Unknown) : FList(List) {
    // An empty unknown row is never added, and FAdded stays null, so the destructor removes
    // nothing.
    if (Unknown.IsEmpty())
        return;
    FList.Add(&Unknown);
    FAdded = &Unknown;
}

TUnknownRowListed::~TUnknownRowListed() {
    // The destructor removes the row, so it leaves the list even when filling throws.
    if (FAdded)
        FList.Remove(FAdded);
}

bool TeamViewsAvailable() {
    const TTournament* T = FrameTournament();
    return TObjectFrame::Available() && T && T->Teams().Count() > 0;
}

void TeamRemovedFromFilter(TMatchFilter& Filter, const TKVTObject* Item) {
    if (Filter.Selection.Team == Item)
        Filter.Selection.Team = TTeam::Null();
    if (Filter.Selection.PairFirst == Item)
        Filter.Selection.PairFirst = TTeam::Null();
}

void TeamReplacedInFilter(TMatchFilter& Filter, const TKVTObject* Old, TKVTObject* New) {
    auto* Team = dynamic_cast<TTeam*>(New);
    // A replacement that is not a team leaves the filter unchanged.
    if (!Team)
        return;
    if (Filter.Selection.Team == Old)
        Filter.Selection.Team = Team;
    if (Filter.Selection.PairFirst == Old)
        Filter.Selection.PairFirst = Team;
}

void RemoveComboObject(QComboBox* Combo, const TKVTObject* Item) {
    const QSignalBlocker Block(Combo);
    // The selection is checked before removal, since removing the selected entry changes the
    // current index.
    const bool WasSelected = SelectedComboObject(Combo) == Item;
    // Walking backwards keeps the unvisited indices in place, so every entry holding the object is
    // removed.
    for (int I = Combo->count() - 1; I >= 0; --I)
        if (Combo->itemData(I).value<void*>() == Item)
            Combo->removeItem(I);
    if (WasSelected && Combo->count() > 0)
        Combo->setCurrentIndex(0);
}

TStatChoosers MakeStatChoosers(QWidget* Parent, int Visible, int Columns, int LastMode) {
    TStatChoosers C;
    C.Stat = new QComboBox(Parent);
    C.Stat->setObjectName("cbxStat");
    C.Stat->setMaxVisibleItems(Visible);
    C.Stat->setMinimumContentsLength(Columns);
    cbxStatDrawItem(C.Stat);
    C.Mode = new QComboBox(Parent);
    C.Mode->setObjectName("cbxMode");
    std::vector<std::string> Modes;
    FillModeCaptions(Modes, dmTotal, LastMode);
    for (const std::string& Mode : Modes)
        C.Mode->addItem(ToQString(Mode));
    C.Mode->setCurrentIndex(0);
    C.PrecisionLabel = new QLabel("capPrecision:", Parent);
    C.Precision = new QLineEdit("0", Parent);
    C.Precision->setObjectName("edPrecision");
    // The edit is read-only; only ShowPrecision and StoreChosenPrecision change its text.
    C.Precision->setReadOnly(true);
    C.Precision->setFixedWidth(24);
    // The precision ranges from 0 to 3 decimals.
    C.PrecisionUpDown = new TUpDown(Parent, 0, 3);
    C.PrecisionUpDown->setObjectName("udPrecision");
    C.PrecisionLabel->setBuddy(C.Precision);
    return C;
}

void ShowPrecision(TUpDown* UpDown, QLineEdit* Edit, int Decimals, bool Enabled) {
    UpDown->SetPosition(Decimals);
    // The edit shows the clamped position rather than Decimals, e.g. 5 shows as 3.
    Edit->setText(QString::number(UpDown->Position()));
    UpDown->setEnabled(Enabled);
    Edit->setEnabled(Enabled);
}

TStatInfo* StoreChosenMode(TTournament& Tournament, const TStatChoosers& Choosers, int& Mode) {
    TStatInfo* Info = SelectedStatInfo(Choosers.Stat);
    if (!Info)
        return nullptr;
    // The mode combo's index is used as the mode, and -1 (no selection) becomes 0.
    Mode = std::max(0, Choosers.Mode->currentIndex());
    Tournament.Options().SetStatInfoMode(*Info, static_cast<std::uint8_t>(Mode));
    return Info;
}

void StoreChosenPrecision(const TStatChoosers& Choosers) {
    const int Decimals = Choosers.PrecisionUpDown->Position();
    // The edit is refreshed even without a chosen statistic; decimals are stored only when one is
    // selected.
    Choosers.Precision->setText(QString::number(Decimals));
    if (TStatInfo* Info = SelectedStatInfo(Choosers.Stat))
        Info->Decimals = static_cast<std::uint8_t>(Decimals);
}
