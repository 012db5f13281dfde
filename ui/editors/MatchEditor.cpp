/*
 * Implements the match editor's construction, the preparation of each showing, and how header
 * fields react to typing and to list clicks. A showing first takes the tournament. Initialize
 * refills the list sheets and combos from it and resets the compiled match. An edit or import then
 * loads its values into the fields, SetUpComponents picks page, title and focus and clears the
 * modified flag, and FillCompiledMatch builds the compiled match. Each later edit goes through
 * SetModified(true), which rebuilds that match. FLastField and FLastDefinition remember the last
 * field with a list, so a clicked list entry is written into it.
 */
#include "ui/editors/MatchEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/editors/MatchEditorShared.h"
#include "ui/editors/SlidePanel.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/grid/StringGrid.h"

using namespace MatchEditorShared;

namespace {

// Empty text when the row has no item, as for row -1.
QString ItemText(const QListWidget* ListBox, int Row) {
    const QListWidgetItem* Item = ListBox->item(Row);
    return Item ? Item->text() : QString();
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

TfrmEditMatch::TfrmEditMatch(QWidget* Owner) : TKVTForm(Owner) {
    setObjectName("frmEditMatch");
    // A translation key only; SetUpComponents replaces it with the translated caption on each
    // showing.
    setWindowTitle("capNewMatch");
    BuildListPanel();
    BuildPages();
    BuildButtons();
    CreateDefinitions();
    ConnectSignals();
    BuildShortcuts();
    NameComponents();
    SetTabOrder();
    AfterConstruction();
}

TfrmEditMatch::~TfrmEditMatch() {
    // Widgets going away may still signal; the handlers must not run on a form half gone.
    for (QObject* Child : findChildren<QObject*>())
        Child->blockSignals(true);
    FCompiled.reset();
    FNewItems.Free();
}

// ---- Showing ----------------------------------------------------------------------------------

void TfrmEditMatch::SetTournament(TTournament* Tournament) {
    // Only stored; TakeTournament reads it at the next showing.
    FFixedTournament = Tournament;
}

void TfrmEditMatch::TakeTournament() {
    // A fixed tournament wins over the one the frame shows; having neither is an internal error.
    TTournament* Current = FFixedTournament ? FFixedTournament : FrameTournament();
    if (!Current)
        throw EKVTInternalError();
    // The same tournament as last time keeps the compiled match.
    if (Current == FTournament)
        return;
    // Nothing of a showing is left: the previous document may be gone already.
    FCompiled.reset();
    FTournament = Current;
}

// Throws until a showing has taken a tournament.
TTournament& TfrmEditMatch::Tournament() const {
    if (!FTournament)
        throw EKVTInternalError();
    return *FTournament;
}

void TfrmEditMatch::Initialize() {
    TTournament& T = Tournament();
    // Every match belongs to a stage.
    if (T.Stages().Count() == 0)
        throw EKVTError(std::string("msgNoStageForMatch"));
    // The players offered for a team are those whose last team it was.
    TMatchFilter Filter;
    GetDefaultMatchFilter(T.Stages(), Filter);
    T.RecalculateItemStats(Filter);

    // Copies only the display texts of a list's fill into a sheet; the objects the entries carry
    // are dropped.
    auto FillFrom = [this](TSheetIndex Sheet, const TItemList& List) {
        std::vector<std::string> Names;
        for (const TListEntry& E : List.FillStrings().Entries)
            Names.push_back(E.Text);
        FillStrings(Sheet, Names);
    };
    FillFrom(shAllPlayers, T.Players());
    FillFrom(shTeams, T.Teams());
    FillFrom(shReferees, T.Referees());
    std::vector<std::string> Kinds;
    Settings().FillKindOfGoalList(Kinds, 3);
    FillStrings(shKindsOfGoal, Kinds);
    // Cleared between fills so no sheet also receives the previous sheet's kinds, should the fill
    // functions append.
    Kinds.clear();
    Settings().FillKindOfBookingList(Kinds, 3);
    FillStrings(shKindsOfBooking, Kinds);
    Kinds.clear();
    Settings().FillKindOfMissedPenaltyList(Kinds, 3);
    FillStrings(shKindsOfMissedPenalty, Kinds);

    for (QComboBox* C : {cbxMainReferee, cbxFirstReferee, cbxSecondReferee})
        FillCombo(C, T.Referees());
    FillCombo(cbxStadium, T.Stadiums());
    FillCombo(cbxCity, T.Cities());
    FillStageCombo(nullptr);

    Grids->ReadEditingDirections(Settings());
    // The choice read is cast straight to TEditorSuggestions, so the names must stay in that
    // enum's order.
    static const TValueList Modes({"Off", "AutoComplete", "List"}, 1);
    Grids->SetSuggestionMode(static_cast<TEditorSuggestions>(
        Settings().ReadChoice("MatchGrid", "EditorSuggestions", Modes)));
    FCompiled.reset();
    FNewItems.Create({&T.Players(), &T.Teams(), &T.Cities(), &T.Stadiums(), &T.Referees()});
    ResetCompiledMatch();
    // Runs after the stage combo is filled, because ClearAll reads the selected stage for the
    // default game duration.
    ClearAll();
}

void TfrmEditMatch::FillStrings(TSheetIndex Sheet, const std::vector<std::string>& Strings) {
    // The string list is filled first and the box is copied from it, so the box shows whatever
    // order or content the list keeps rather than the vector's.
    TKVTStringList& List = FStrings[static_cast<std::size_t>(Sheet)];
    List.Clear();
    for (const std::string& S : Strings)
        List.Add(S);
    QListWidget* Box = FSheets[static_cast<std::size_t>(Sheet)].ListBox;
    Box->clear();
    for (int I = 0; I < List.Count(); ++I)
        Box->addItem(Q(List.Strings(I)));
}

void TfrmEditMatch::FillCombo(QComboBox* Combo, const TItemList& List) {
    // Signals are blocked so refilling raises no edit signals; index -1 leaves the combo with
    // nothing selected.
    const QSignalBlocker Block(Combo);
    Combo->clear();
    for (const TListEntry& E : List.FillStrings().Entries)
        Combo->addItem(Q(E.Text));
    Combo->setCurrentIndex(-1);
}

void TfrmEditMatch::FillStageCombo(const TStage* Selected) {
    const QSignalBlocker Block(cbxStage);
    cbxStage->clear();
    // Each entry carries its stage as item data for GetStage. With no stage selected in the fill
    // (Selected -1), the first entry is chosen.
    const TListFill Fill = Tournament().Stages().FillComboBox(Selected);
    for (const TListEntry& E : Fill.Entries)
        cbxStage->addItem(Q(E.Text), QVariant::fromValue<void*>(E.Object));
    cbxStage->setCurrentIndex(Fill.Selected >= 0 ? Fill.Selected : 0);
}

TStage* TfrmEditMatch::GetStage() const {
    const int Index = cbxStage->currentIndex();
    // No selection gives null; otherwise the stage is the object stored with the item.
    if (Index < 0)
        return nullptr;
    return static_cast<TStage*>(
        static_cast<TKVTObject*>(StringsObject<TKVTObject>(*cbxStage, Index)));
}

void TfrmEditMatch::ClearAll() {
    for (QLineEdit* E :
         {edTime, edHostName, edGuestName, edAttendance, edCapacity, edGameStructure})
        SetFieldText(E, "", nullptr);
    for (QComboBox* C : {cbxMainReferee, cbxFirstReferee, cbxSecondReferee, cbxStadium, cbxCity})
        SetFieldText(C, "", nullptr);
    cbxStadium->setEnabled(true);
    cbxCity->setEnabled(true);
    lbxHostPlayers->clear();
    lbxGuestPlayers->clear();
    FStrings[shHostPlayers].Clear();
    FStrings[shGuestPlayers].Clear();
    SetSpinValue(edHostScore, 0);
    SetSpinValue(edGuestScore, 0);
    SetSpinValue(edOnPenaltiesHost, 0);
    SetSpinValue(edOnPenaltiesGuest, 0);
    const TStage* Stage = GetStage();
    const TGameStructure* GS = Stage ? Stage->GetGameStructure() : nullptr;
    // The stage's game structure gives the regular length; without a stage or structure the
    // duration is 90.
    SetSpinValue(edGameDuration, GS ? GS->GetRegularLength() : 90);
    SetCheckedSilently(chbNeutral, false);
    {
        const QSignalBlocker Block(cbxMatchStatus);
        // Set with signals blocked, so the technical panel is hidden explicitly just below.
        cbxMatchStatus->setCurrentIndex(msPlayed);
    }
    ShowTechnicalPanel(false);
    SetCheckedSilently(chbOnPenalties, false);
    ShowShootout(false);
    Grids->ClearAll(Tournament().Options());
    // The statistics grids are pages of their own, shown with their tabs.
    for (TKVTStringGrid* G : {Grids->sgHostStats, Grids->sgGuestStats})
        pcPlayerStats->setTabVisible(pcPlayerStats->indexOf(G), Grids->PlayerStatsVisible());
    pcMain->setTabEnabled(pcMain->indexOf(tsPlayerStats), true);
    SetMemoTextSilently(meText, QString());
    meMessages->clear();
    for (QComboBox* C :
         {cbxPlusMinus, cbxEqualEqual, cbxMinusPlus, cbxMinusMinusHost, cbxMinusMinusGuest}) {
        const QSignalBlocker Block(C);
        C->setCurrentIndex(0);
    }
    // Dropping the kept values makes the next build read the controls themselves.
    FKeptTechnicalScore.reset();
    FKeptState.reset();
    SetRadioCheckedSilently(rbPlusMinus, true);
    // Index 0 matches rbPlusMinus, checked silently above; ByUser stays false.
    TechnicalButtonClicked(0);
    // Until a field with a list is entered again, ListClick ignores clicks.
    FLastField = nullptr;
    FLastDefinition = nullptr;
}

void TfrmEditMatch::SetUpComponents() {
    pcPlayerStats->setCurrentWidget(Grids->sgHostPlayingTime);
    FPlayersRef->Activate();
    pcMain->setCurrentWidget(tsHeader);
    const bool Existing = !FNewMode;
    setWindowTitle(Q(TranslateKey(Existing ? "capEditMatch" : "capNewMatch", tfMessage)));
    btReplace->setEnabled(Existing);
    (Existing ? static_cast<QWidget*>(btCancel) : edHostName)->setFocus();
    // Cleared after all values are set, so loading does not count as a change; it does not
    // rebuild, so callers run FillCompiledMatch next.
    SetModified(false);
}

bool TfrmEditMatch::LoadableInGrids(const TMatch& Match) const {
    const auto Fits = [](std::size_t Count, const TKVTStringGrid* Grid) {
        // One row less than RowCount is free; a goal grid of 31 rows takes at most 30 goals.
        return static_cast<int>(Count) <= Grid->RowCount() - 1;
    };
    return Fits(Match.Goals.size(), Grids->sgGoalGrid) &&
           Fits(Match.Bookings.size(), Grids->sgBookings) &&
           Fits(Match.MissedPenalties.size(), Grids->sgMPGrid) &&
           Fits(Match.PenShootout.Kicks.size(), Grids->sgPenaltyGrid) &&
           Fits(Match.HostLineUp.Entries.size(), Grids->sgHostLineUp) &&
           Fits(Match.GuestLineUp.Entries.size(), Grids->sgGuestLineUp);
}

bool TfrmEditMatch::PrepareEdit(bool NewMatch, TMatch* Match) {
    // An edit needs a match, and that match must belong to the taken tournament.
    if (!NewMatch && !Match)
        throw EKVTInternalError();
    TakeTournament();
    if (!NewMatch && Tournament().Matches().IndexOf(Match) < 0)
        throw EKVTInternalError();
    FNewMode = NewMatch;
    FEditedMatch = NewMatch ? nullptr : Match;
    // Checked before Initialize, so a refused match leaves the fields as they were.
    if (FEditedMatch && !LoadableInGrids(*FEditedMatch)) {
        // Replacing it would drop the events that have no row.
        ShowErrorKey("msgMatchTooLargeToEdit");
        return false;
    }
    Initialize();
    if (FEditedMatch)
        LoadMatch(*FEditedMatch);
    SetUpComponents();
    // Built here because SetUpComponents cleared the modified flag without building.
    FillCompiledMatch();
    return true;
}

void TfrmEditMatch::PrepareNew(TStage* Stage, TTeam* Host, TTeam* Guest) {
    TakeTournament();
    FNewMode = true;
    FEditedMatch = nullptr;
    Initialize();
    SetFieldText(edHostName, Host ? Host->ShortName() : "", nullptr);
    SetFieldText(edGuestName, Guest ? Guest->ShortName() : "", nullptr);
    if (Stage)
        FillStageCombo(Stage);
    SetUpComponents();
    FillCompiledMatch();
}

void TfrmEditMatch::PrepareImport(const TImportValues& Values, const TImportCounts& Counts) {
    TakeTournament();
    FNewMode = true;
    FEditedMatch = nullptr;
    Initialize();
    LoadFromLists(Values, Counts);
    SetUpComponents();
    FillCompiledMatch();
}

int TfrmEditMatch::ShowModal(bool NewMatch, TMatch* Match) {
    // A refused match returns 0 without showing the dialog.
    if (!PrepareEdit(NewMatch, Match))
        return 0;
    return exec();
}

int TfrmEditMatch::ShowModal2(TStage* Stage, TTeam* Host, TTeam* Guest) {
    PrepareNew(Stage, Host, Guest);
    return exec();
}

int TfrmEditMatch::ShowModalAutoRead(const TImportValues& Values, const TImportCounts& Counts) {
    PrepareImport(Values, Counts);
    return exec();
}

// ---- Modified flag, list panel ------------------------------------------------------------

// A value the box cannot show is kept as it is and shown as "?".
void TfrmEditMatch::SetSpinValue(QSpinBox* Spin, int Value) {
    const QSignalBlocker Block(Spin);
    if (Value < Spin->minimum() || Value > Spin->maximum()) {
        // For a box ranging 0 to 20 given 25, 25 is kept. The box sits at its minimum and shows
        // the special text "?" there.
        FKeptSpinValues[Spin] = static_cast<std::uint8_t>(Value);
        Spin->setSpecialValueText("?");
        Spin->setValue(Spin->minimum());
        return;
    }
    // An in-range value drops any kept one, so SpinByte reads the box again.
    FKeptSpinValues.erase(Spin);
    Spin->setSpecialValueText(QString());
    Spin->setValue(Value);
}

std::uint8_t TfrmEditMatch::SpinByte(const QSpinBox* Spin) const {
    const auto It = FKeptSpinValues.find(Spin);
    // A kept value wins over the box's own value.
    return It != FKeptSpinValues.end() ? It->second : static_cast<std::uint8_t>(Spin->value());
}

void TfrmEditMatch::SetModified(bool Flag) {
    FModified = Flag;
    lbModified->setText(Flag ? Q(TranslateKey("capModified", tfMessage)) : QString());
    // Only marking as modified rebuilds the compiled match; clearing the flag does not.
    if (Flag)
        FillCompiledMatch();
}

void TfrmEditMatch::GridModified(TKVTStringGrid* /*Grid*/) {
    SetModified(true);
}

void TfrmEditMatch::FieldEntered(QWidget* Field, const TDefinition* Definition) {
    // A field without a list forgets the last field, so a later list click writes nowhere.
    if (!Definition || !Definition->HasList()) {
        FLastField = nullptr;
        FLastDefinition = nullptr;
        return;
    }
    FLastField = Field;
    FLastDefinition = Definition;
    Definition->ActivateList();
}

void TfrmEditMatch::GridEntered(TKVTStringGrid* Grid, const TDefinition* Definition) {
    FieldEntered(Grid, Definition);
}

void TfrmEditMatch::FollowText(const TDefinition* Definition, const std::string& Text) {
    if (Definition && Definition->HasList())
        Definition->FollowText(Text);
}

void TfrmEditMatch::FillTeamPlayers(TSide Side) {
    const TMatch* M = CompiledMatch();
    // The team comes from the compiled match, so callers rebuild it first; no team empties the
    // sheet.
    const TTeam* Team = M ? M->GetTeam(Side) : nullptr;
    std::vector<std::string> Names;
    if (Team)
        Names = Tournament().Players().ListTeamPlayers(Team);
    FillStrings(Side == sdHost ? shHostPlayers : shGuestPlayers, Names);
}

void TfrmEditMatch::TeamNameEdited(TSide Side) {
    // Rebuilds first, so FillTeamPlayers sees the team name just typed.
    Changed();
    FillTeamPlayers(Side);
    QLineEdit* Edit = Side == sdHost ? edHostName : edGuestName;
    // Deselects the teams list so no stale entry stays highlighted against the edited name.
    FSheets[shTeams].ListBox->setCurrentRow(-1);
    // Text that cannot be converted is not followed in the list.
    if (const auto Text = TryFromQString(Edit->text()))
        FollowText(FFieldDefinitions[Edit], *Text);
}

void TfrmEditMatch::ComboEdited(QComboBox* Combo) {
    Changed();
    // Only the stadium sets the location, with capacity filling.
    if (Combo == cbxStadium)
        SetLocation(true);
    if (const auto Text = TryFromQString(Combo->currentText()))
        FollowText(FFieldDefinitions[Combo], *Text);
}

void TfrmEditMatch::ListClick(QListWidget* ListBox, int Row) {
    // Clicks on a sheet other than the last field's list are ignored.
    if (!FLastField || !FLastDefinition || !FLastDefinition->IsListSheet(ListBox))
        return;
    const std::string Text = FromQString(ItemText(ListBox, Row));
    QWidget* Field = FLastField;
    // The field's own change handler runs, as if the text had been typed.
    if (auto* Grid = qobject_cast<TKVTStringGrid*>(Field)) {
        Grids->StoreListEntry(Grid, Text);
        SetModified(true);
    } else if (auto* Edit = qobject_cast<QLineEdit*>(Field)) {
        SetFieldText(Edit, Text, FLastDefinition);
        if (Edit == edHostName || Edit == edGuestName)
            TeamNameEdited(Edit == edHostName ? sdHost : sdGuest);
        else
            Changed();
    } else if (auto* Combo = qobject_cast<QComboBox*>(Field)) {
        SetFieldText(Combo, Text, FLastDefinition);
        ComboEdited(Combo);
    }
    // Team clicks advance host name to guest name to host score; referee clicks advance main,
    // first, second referee, then stadium. Other fields keep focus.
    QWidget* Next = Field;
    if (ListBox == lbxAllTeams)
        Next = Field == edHostName    ? static_cast<QWidget*>(edGuestName)
               : Field == edGuestName ? static_cast<QWidget*>(edHostScore)
                                      : Field;
    if (ListBox == lbxAllReferees)
        Next = Field == cbxMainReferee     ? static_cast<QWidget*>(cbxFirstReferee)
               : Field == cbxFirstReferee  ? static_cast<QWidget*>(cbxSecondReferee)
               : Field == cbxSecondReferee ? static_cast<QWidget*>(cbxStadium)
                                           : Field;
    // A disabled target is skipped, and focus stays where it was.
    if (Next->isEnabled())
        Next->setFocus();
}

// ---- Entry points -------------------------------------------------------------------------

bool EditMatchWithEditor(TKVTObject* Match) {
    // An object that is not a match returns false without showing the editor.
    auto* M = dynamic_cast<TMatch*>(Match);
    if (!M)
        return false;
    return TfrmEditMatch::Instance().ShowModal(false, M) == QDialog::Accepted;
}

bool NewMatchWithEditor(TStage* Stage, TTeam* Host, TTeam* Guest) {
    return TfrmEditMatch::Instance().ShowModal2(Stage, Host, Guest) == QDialog::Accepted;
}
