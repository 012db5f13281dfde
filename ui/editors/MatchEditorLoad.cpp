/*
 * Fills the editor's fields and grids either from a stored match (LoadMatch) or from imported
 * values (LoadFromLists). Text fields that have a parse definition are set through SetFieldText
 * with that definition, and check boxes and the comment are set silently so that no change handler
 * runs. LoadMatch also records values the widgets cannot show in FKeptState, which later user
 * edits clear. LoadFromLists copies header values, fills grid rows from the import lists, then
 * compiles the match, sets the location and sorts the goal and booking grids.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "model/Conversions.h"
#include "model/EventKinds.h"
#include "model/Locations.h"
#include "model/MatchImport.h"
#include "model/Persons.h"
#include "model/Tournament.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/editors/GridFields.h"
#include "ui/editors/MatchEditor.h"
#include "ui/editors/MatchEditorShared.h"
#include "ui/forms/DatePicker.h"
#include "ui/grid/StringGrid.h"

using namespace MatchEditorShared;

// ---- Loading ----------------------------------------------------------------------------------

void TfrmEditMatch::LoadMatch(const TMatch& M) {
    TTournament& T = Tournament();
    dtpDate->SetDate(M.Date);
    SetFieldText(edTime, TimeToTextOrUnknown(M.Time), FTimeDefinition);
    SetFieldText(edHostName, GetTeamName(M.HostTeam), nullptr);
    SetFieldText(edGuestName, GetTeamName(M.GuestTeam), nullptr);
    // The host and guest player sheets are refilled from each team's players.
    FillStrings(shHostPlayers, T.Players().ListTeamPlayers(M.HostTeam));
    FillStrings(shGuestPlayers, T.Players().ListTeamPlayers(M.GuestTeam));
    SetSpinValue(edHostScore, FirstGoals(M.Score));
    SetSpinValue(edGuestScore, SecondGoals(M.Score));
    FillStageCombo(M.GetStage());
    SetSpinValue(edGameDuration, M.PlayingTime);
    SetFieldText(edGameStructure, M.OwnGameStructure ? M.OwnGameStructure->GetText() : "",
                 nullptr);
    SetCheckedSilently(chbNeutral, M.NeutralGround);
    {
        // States 0 to 3 map to the combo items, and any higher state shows as played. FKeptState
        // holds the real value until the user picks a status; for example, state 5 shows played
        // and keeps 5.
        const QSignalBlocker Block(cbxMatchStatus);
        cbxMatchStatus->setCurrentIndex(M.State < 4 ? M.State : msPlayed);
    }
    if (M.State >= 4)
        FKeptState = M.State;
    // The technical panel and its score are set only for a technical state.
    ShowTechnicalPanel(M.State == msTechnical);
    if (M.State == msTechnical)
        SetTechnicalScore(M);
    SetFieldText(edAttendance, FormatStatValue32(M.Attendance, 0), FCountDefinition);
    SetFieldText(edCapacity, FormatStatValue32(M.Capacity, 0), FCountDefinition);
    SetFieldText(cbxMainReferee, GetRefereeName(M.MainReferee), FFieldDefinitions[cbxMainReferee]);
    SetFieldText(cbxFirstReferee, GetRefereeName(M.AssistantReferee1),
                 FFieldDefinitions[cbxFirstReferee]);
    SetFieldText(cbxSecondReferee, GetRefereeName(M.AssistantReferee2),
                 FFieldDefinitions[cbxSecondReferee]);
    TLocation* Stadium = M.GetStadium();
    // A missing or invalid stadium or city shows as "?". The city combo is disabled whenever a
    // valid stadium is set.
    const bool IsStadium = Stadium && Stadium->IsValid();
    SetFieldText(cbxStadium, IsStadium ? Stadium->ShortName() : "?",
                 FFieldDefinitions[cbxStadium]);
    TLocation* City = M.GetCity();
    SetFieldText(cbxCity, City && City->IsValid() ? City->ShortName() : "?",
                 FFieldDefinitions[cbxCity]);
    cbxCity->setEnabled(!IsStadium);
    Grids->SetGoals(M.Goals);
    Grids->SetMissedPenalties(M.MissedPenalties);
    Grids->SetBookings(M.Bookings);
    Grids->SetTeamStats(M.TeamStats, T.Options());
    Grids->SetLineUp(sdHost, M.HostLineUp, T.Options());
    Grids->SetLineUp(sdGuest, M.GuestLineUp, T.Options());
    SetCheckedSilently(chbOnPenalties, M.Shootout);
    ShowShootout(M.Shootout);
    // The shootout spins and kicks are filled only when the match went to a shootout; otherwise
    // they keep their current contents.
    if (M.Shootout) {
        SetSpinValue(edOnPenaltiesHost, FirstGoals(M.PenShootout.Score));
        SetSpinValue(edOnPenaltiesGuest, SecondGoals(M.PenShootout.Score));
        Grids->SetPenaltyShootout(M.PenShootout.Kicks);
    }
    SetMemoTextSilently(meText, M.Comment);
    // Clears the selection in the teams list and scrolls it back to the top.
    lbxAllTeams->setCurrentRow(-1);
    lbxAllTeams->scrollToTop();
}

void TfrmEditMatch::LoadFromLists(const TImportValues& Values, const TImportCounts& Counts) {
    const TMatchImport Import(Values, Counts);
    // The import's date getter is given the picker's current date.
    dtpDate->SetDate(Import.Date(dtpDate->GetDate()));
    const TImportedHeader H = Import.Header();
    // Names are cut to MaxTeamNameLength, the same limit as the name fields.
    SetFieldText(edHostName, CutItemName(H.HostTeam).substr(0, MaxTeamNameLength), nullptr);
    SetFieldText(edGuestName, CutItemName(H.GuestTeam).substr(0, MaxTeamNameLength), nullptr);
    SetSpinValue(edHostScore, Import.HostScore());
    SetSpinValue(edGuestScore, Import.GuestScore());
    SetSpinValue(edGameDuration, Import.Duration());
    SetFieldText(edAttendance, H.Attendance, FCountDefinition);
    SetFieldText(edCapacity, H.Capacity, FCountDefinition);
    const std::array<QComboBox*, 3> Referees = {cbxMainReferee, cbxFirstReferee,
                                                cbxSecondReferee};
    for (std::size_t I = 0; I < Referees.size(); ++I)
        SetFieldText(Referees[I], H.Referees[I], FFieldDefinitions[Referees[I]]);
    SetFieldText(cbxStadium, H.Stadium, FFieldDefinitions[cbxStadium]);
    SetFieldText(cbxCity, H.City, FFieldDefinitions[cbxCity]);

    // Entries past the last data row of their grid are not taken.
    auto ImportRows = [&](TImportList List, TKVTStringGrid* Grid) {
        const int First = Import.FirstRow(List);
        for (int I = 1; I <= Import.Entries(List); ++I) {
            const int Row = First + I - 1;
            if (Row >= Grid->RowCount())
                break;
            for (const TImportedCell& Cell : Import.Entry(List, I)) {
                if (Cell.Side)
                    Grid->SetCells(Cell.Col, Row, Cell.Text);
                else
                    TGridFields::SetText(Grid, Cell.Col, Row, Cell.Text);
            }
        }
    };
    ImportRows(TImportList::Goals, Grids->sgGoalGrid);
    ImportRows(TImportList::MissedPenalties, Grids->sgMPGrid);
    // Yellow and red cards both go to the bookings grid, each starting at its own list's first
    // row.
    ImportRows(TImportList::YellowCards, Grids->sgBookings);
    ImportRows(TImportList::RedCards, Grids->sgBookings);
    ImportRows(TImportList::HostLineUp, Grids->sgHostLineUp);
    ImportRows(TImportList::GuestLineUp, Grids->sgGuestLineUp);

    // The compile and location steps run after all fields and grids are filled, and the goal and
    // booking rows are sorted last.
    FillCompiledMatch();
    SetLocation(false);
    Grids->SortRows(Grids->sgGoalGrid);
    Grids->SortRows(Grids->sgBookings);
}
