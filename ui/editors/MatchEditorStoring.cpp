/*
 * Builds a TMatch from the editor's fields and grids and stores it in the tournament. FillMatch
 * reads every control through an inspector that collects messages. CompileMatch and
 * FillCompiledMatch rebuild FCompiled with it for the message page and the live displays, while
 * StoreMatch builds a separate match to add, or to put in place of FEditedMatch. Items created
 * while reading live in FNewItems, so the compiled match is reset before each build and freed
 * before them in Finalize. A close goes through reject unless StoreMatch has set FClosing.
 */
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>

#include "model/EventKinds.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/editors/MatchEditor.h"
#include "ui/editors/MatchEditorShared.h"
#include "ui/forms/DatePicker.h"

using namespace MatchEditorShared;

// ---- Building ---------------------------------------------------------------------------------

TTeam* TfrmEditMatch::GetTeamRef(TEditInspector& I, const std::string& Key, QLineEdit* Edit) {
    // The field has to be registered with a common definition, whose placeholder and options steer
    // the lookup.
    const auto* D = static_cast<const TCommonDefinition*>(FFieldDefinitions[Edit]);
    const std::optional<std::string> Text = ReadFieldText(I, Key, Edit->text());
    // When ReadFieldText gives no text, the result is the null team, without any search.
    if (!Text)
        return TTeam::Null();
    return static_cast<TTeam*>(
        FindItemField(I, Key, D->Placeholder, D->Options, *Text, Tournament().Teams()));
}

TReferee* TfrmEditMatch::GetReferee(TEditInspector& I, const std::string& Key, QComboBox* Combo) {
    const auto* D = static_cast<const TCommonDefinition*>(FFieldDefinitions[Combo]);
    const std::optional<std::string> Text = ReadFieldText(I, Key, Combo->currentText());
    if (!Text)
        return TReferee::Null();
    return static_cast<TReferee*>(
        FindItemField(I, Key, D->Placeholder, D->Options, *Text, Tournament().Referees()));
}

TLocation* TfrmEditMatch::GetLocation(TEditInspector& I, const std::string& Key, QComboBox* Combo,
                                      TItemList& List) {
    const auto* D = static_cast<const TCommonDefinition*>(FFieldDefinitions[Combo]);
    const std::optional<std::string> Text = ReadFieldText(I, Key, Combo->currentText());
    if (!Text)
        return static_cast<TLocation*>(List.NullItem());
    return static_cast<TLocation*>(FindItemField(I, Key, D->Placeholder, D->Options, *Text, List));
}

TPlayer* TfrmEditMatch::FindPlayer(TInspector& Inspector, const std::string& CaptionKey,
                                   const TDefinition& Definition, const std::string& Name) {
    // FindItemField needs an edit inspector, so any other kind of inspector is an internal error.
    auto* I = dynamic_cast<TEditInspector*>(&Inspector);
    if (!I)
        throw EKVTInternalError();
    const auto* D = dynamic_cast<const TCommonDefinition*>(&Definition);
    // A definition that is not a common one searches with options 0.
    return static_cast<TPlayer*>(FindItemField(*I, CaptionKey, Definition.Placeholder,
                                               D ? D->Options : 0, Name, Tournament().Players()));
}

void TfrmEditMatch::ResetCompiledMatch() {
    FCompiled = MakeKVT<TMatch>(&Tournament().Matches());
}

void TfrmEditMatch::FillMatch(TMatch& M, TEditInspector& I) {
    TTournament& T = Tournament();
    // Items made by the previous build are dropped first; each caller resets the compiled match,
    // which could still refer to them, before calling.
    FNewItems.Empty();

    M.HostTeam = GetTeamRef(I, "capHostTeam", edHostName);
    M.GuestTeam = GetTeamRef(I, "capGuestTeam", edGuestName);

    auto Read = [&I](const char* Key, const QLineEdit* Edit) {
        return ReadFieldText(I, Key, Edit->text());
    };
    const std::optional<std::string> TimeText = Read("capTime", edTime);
    // A missing time becomes UnknownTime, while the date part always comes from the date picker.
    const TPackedTime Time =
        TimeText ? ParseTimeField(I, "capTime", FieldValueText(*TimeText, FTimeDefinition),
                                  FTimeDefinition->Options)
                 : UnknownTime;
    const TPackedDateTime DT = MakePackedDateTime(dtpDate->GetDate(), Time);
    M.Date = DT.Date;
    M.Time = DT.Time;

    M.Stage = GetStage();
    // Every match needs a stage, so a missing one is an internal error.
    if (!M.Stage)
        throw EKVTInternalError();
    M.PlayingTime = SpinByte(edGameDuration);
    if (const auto Text = Read("capGameStructure", edGameStructure))
        M.OwnGameStructure = ParseGameStructureField(I, "capGameStructure", *Text);

    M.Score = MakeScore(SpinByte(edHostScore), SpinByte(edGuestScore));
    M.NeutralGround = chbNeutral->isChecked();
    // A kept state overrides the status box; an unselected box (index -1) counts as 0.
    M.State = FKeptState ? *FKeptState
                         : static_cast<std::uint8_t>(std::max(0, cbxMatchStatus->currentIndex()));
    // Technical scores are read only for a technical match.
    if (M.State == msTechnical)
        GetTechnicalScore(M);

    if (const auto Text = Read("capAttendance", edAttendance))
        M.Attendance =
            ParseStatValue32Field(I, "capAttendance", FieldValueText(*Text, FCountDefinition), 0,
                                  FCountDefinition->Flags3);
    if (const auto Text = Read("capCapacity", edCapacity))
        M.Capacity =
            ParseStatValue32Field(I, "capCapacity", FieldValueText(*Text, FCountDefinition), 0,
                                  FCountDefinition->Flags1);

    M.MainReferee = GetReferee(I, "capMainReferee", cbxMainReferee);
    M.AssistantReferee1 = GetReferee(I, "capAssistantReferee1", cbxFirstReferee);
    M.AssistantReferee2 = GetReferee(I, "capAssistantReferee2", cbxSecondReferee);

    // The stadium wins; only without a valid one is the city tried, and if neither is valid the
    // venue is the null location.
    TLocation* Venue = GetLocation(I, "capStadium", cbxStadium, T.Stadiums());
    if (!Venue->IsValid())
        Venue = GetLocation(I, "capCity", cbxCity, T.Cities());
    M.Venue = Venue->IsValid() ? Venue : TLocation::Null();

    Grids->GetGoals(I, "capGoals", M.Goals);
    Grids->GetBookings(I, "capBookings", M.Bookings);
    RecordSecondYellowsAsRed(M.Bookings);
    Grids->GetMissedPenalties(I, "capMissedPenalties", M.MissedPenalties);

    M.Shootout = chbOnPenalties->isChecked();
    // Without a shoot-out, the score and kicks are reset and the shoot-out rows lose their event
    // indices, so nothing stale points at them.
    if (M.Shootout) {
        M.PenShootout.Score = MakeScore(SpinByte(edOnPenaltiesHost), SpinByte(edOnPenaltiesGuest));
        Grids->GetPenaltyShootout(I, "capPenaltyShootout", M.PenShootout.Kicks);
    } else {
        M.PenShootout = TPenShootout();
        Grids->ClearShootoutRowMap();
    }

    Grids->GetTeamStats(I, "capTeamStats", T.Options(), M.TeamStats);
    // Line-ups are read after the goals because their playing-time grids hold one mark column per
    // goal.
    Grids->GetLineUp(sdHost, I, "capHostLineUp", M.Goals, T.Options(), M.HostLineUp);
    Grids->GetLineUp(sdGuest, I, "capGuestLineUp", M.Goals, T.Options(), M.GuestLineUp);
    // The comment keeps the CR LF line ends it is stored and loaded with.
    QString Comment = meText->toPlainText();
    Comment.replace('\n', QStringLiteral("\r\n"));
    M.Comment = ReadFieldText(I, "capComment", Comment).value_or(std::string());
    // Derived data is computed last, once every field above is set.
    M.UpdateDerivedData();
}

TKVTOwner<TMatch> TfrmEditMatch::GetMatch(TEditInspector& Inspector) {
    // The compiled match may hold items of the temporary lists that this build empties.
    ResetCompiledMatch();
    TKVTOwner<TMatch> M = MakeKVT<TMatch>(&Tournament().Matches());
    FillMatch(*M, Inspector);
    return M;
}

void TfrmEditMatch::FillCompiledMatch() {
    // The live rebuild waits until a tournament is attached and the new-item list is active.
    if (!FTournament || !FNewItems.Active())
        return;
    // Each refill lists its own messages; the message page compiles afresh anyway.
    FCompileInspector.Clear();
    ResetCompiledMatch();
    FillMatch(*FCompiled, FCompileInspector);
    const TStage* Stage = FCompiled->GetStage();
    const TGameStructure* GS = Stage ? Stage->GetGameStructure() : nullptr;
    // The game-structure box shows the stage's structure as its placeholder; with no stage or no
    // structure, the placeholder is empty.
    FGameStructureDefinition->Placeholder = GS ? GS->GetText() : std::string();
    ShowPlaceholder(edGameStructure, FGameStructureDefinition);
    Grids->RefreshAfterBuild();
}

bool TfrmEditMatch::CompileMatch() {
    FCompileInspector.Clear();
    ResetCompiledMatch();
    FillMatch(*FCompiled, FCompileInspector);
    // Validation runs only on a match read without errors; its findings go to the same inspector,
    // so the result below can still be false.
    if (FCompileInspector.GetErrorCount() == 0)
        FCompiled->Validate(FCompileInspector);
    meMessages->setPlainText(FCompileInspector.Text());
    Grids->RefreshAfterBuild();
    return FCompileInspector.GetErrorCount() == 0;
}

// ---- Storing ----------------------------------------------------------------------------------

void TfrmEditMatch::ShowMessagesPage() {
    // The tab widget's signals are blocked, so switching to the messages page runs no page-change
    // handler.
    const QSignalBlocker Block(pcMain);
    pcMain->setCurrentWidget(tsMessages);
}

void TfrmEditMatch::StoreMatch(bool Replace) {
    // Compiles again so that the messages shown match the current controls; any error stops the
    // store.
    if (!CompileMatch()) {
        ShowErrorKey(Replace ? "capCannotReplaceBecauseOfErrors" : "capCannotAddBecauseOfErrors");
        ShowMessagesPage();
        return;
    }
    // After an error-free compile, any message left is a warning, and the user may still go on.
    if (FCompileInspector.GetMessageCount() > 0 &&
        !WarningQuestionKey(Replace ? "capThereAreWarnings. capReplaceAnyway?"
                                    : "capThereAreWarnings. capAddAnyway?")) {
        ShowMessagesPage();
        return;
    }
    // The stored match is built afresh with a separate inspector whose messages are not shown, so
    // FCompiled is left as it is.
    FSilentInspector.Clear();
    TKVTOwner<TMatch> New = GetMatch(FSilentInspector);
    TMatchList& Matches = Tournament().Matches();
    if (Replace) {
        // Views move to the new match before the old one is detached and freed; FEditedMatch is
        // cleared before the delete so it never holds the freed pointer.
        TMatch* Old = FEditedMatch;
        const int Index = Matches.IndexOf(Old);
        // The edited match must still be in the list.
        if (!Old || Index < 0)
            throw EKVTInternalError();
        UiServices().MoveViews(Old, New.get());
        if (Matches.DeleteHooks.Detach)
            Matches.DeleteHooks.Detach(*Old);
        FEditedMatch = nullptr;
        Matches.DeleteAndFree(Index);
    }
    Matches.AddSorted(std::move(New));
    // FClosing lets closeEvent pass this close through instead of asking again.
    FClosing = true;
    done(Accepted);
    FClosing = false;
    // Temporary data is freed only after the dialog is done; then the tournament is reindexed and
    // committed with the new match in place.
    Finalize();
    TTournament& T = Tournament();
    T.ReindexLists();
    T.Commit();
}

void TfrmEditMatch::btAddClick() {
    StoreMatch(false);
}

void TfrmEditMatch::btReplaceClick() {
    // Replacing needs an existing edited match; in new mode the button does nothing.
    if (FNewMode || !FEditedMatch)
        return;
    StoreMatch(true);
}

void TfrmEditMatch::btClearAllClick() {
    ClearAll();
    // Clearing counts as a change, and a compile follows so that the message page is current.
    SetModified(true);
    CompileMatch();
}

void TfrmEditMatch::Finalize() {
    // The compiled match goes before the new items it may refer to.
    FCompiled.reset();
    FNewItems.Free();
}

// Only changes are worth the question; an untouched match closes at once.
bool TfrmEditMatch::ConfirmCancel() {
    return !FModified || ConfirmDiscardKey("capReallyCloseAndCancelChanges");
}

void TfrmEditMatch::reject() {
    // Declining keeps the dialog open with all its edits.
    if (!ConfirmCancel())
        return;
    Finalize();
    TKVTForm::reject();
}

void TfrmEditMatch::closeEvent(QCloseEvent* Event) {
    if (FClosing) {
        TKVTForm::closeEvent(Event);
        return;
    }
    // A close that StoreMatch did not start goes through reject, so unsaved changes are confirmed
    // and temporary data is freed.
    Event->ignore();
    reject();
}
