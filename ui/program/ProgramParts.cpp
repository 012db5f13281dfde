#include "ui/program/ProgramParts.h"

#include "model/Match.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "ui/app/AppObjects.h"
#include "ui/app/MainWindow.h"
#include "ui/editors/MatchEditor.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/views/StatisticsViews.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TeamByPlayerFrame.h"

namespace {

// The model asks the editor for a match: a match of the open tournament is edited; no match, or
// a preset that the tournament's list does not hold (a new match between two teams of a
// table), starts a new one.
bool EditOrEnterMatch(TKVTObject* Obj) {
    TTournament* T = CurrentTournament();
    if (!T)
        return false;
    auto* M = dynamic_cast<TMatch*>(Obj);
    if (!M)
        return NewMatchWithEditor();
    if (T->Matches().IndexOf(M) < 0)
        return NewMatchWithEditor(M->Stage, M->HostTeam, M->GuestTeam);
    return EditMatchWithEditor(M);
}

std::function<void()> OpenViewOfKind(TViewKind Kind) {
    return [Kind] { UiServices().OpenView(Kind, nullptr); };
}

} // namespace

void InstallProgramParts(TfrmMain& Main) {
    RegisterStatisticsViews();
    Main.Services().SetMatchEditor(EditOrEnterMatch);
    Main.SetActionHandler("acTourByP",
                          {OpenViewOfKind(vkTournamentByPlayer), &TObjectFrame::Available});
    Main.SetActionHandler("acTourByT",
                          {OpenViewOfKind(vkTournamentByTeam), &TObjectFrame::Available});
    Main.SetActionHandler("acTByP", {OpenViewOfKind(vkTeamByPlayer), &TTbyPFrame::Available});
    Main.SetActionHandler("acTByPByM",
                          {OpenViewOfKind(vkTeamByPlayerByMatch), &TTByPByMFrame::Available});
    Main.SetActionHandler("acNewMatch", {[] { NewMatchWithEditor(); }, nullptr});
}
