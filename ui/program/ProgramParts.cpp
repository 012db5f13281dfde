#include "ui/program/ProgramParts.h"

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

std::function<void()> OpenViewOfKind(TViewKind Kind) {
    return [Kind] { UiServices().OpenView(Kind, nullptr); };
}

} // namespace

void InstallProgramParts(TfrmMain& Main) {
    RegisterStatisticsViews();
    Main.Services().SetMatchEditor(EditMatchWithEditor);
    Main.SetActionHandler("acTourByP",
                          {OpenViewOfKind(vkTournamentByPlayer), &TObjectFrame::Available});
    Main.SetActionHandler("acTourByT",
                          {OpenViewOfKind(vkTournamentByTeam), &TObjectFrame::Available});
    Main.SetActionHandler("acTByP", {OpenViewOfKind(vkTeamByPlayer), &TTbyPFrame::Available});
    Main.SetActionHandler("acTByPByM",
                          {OpenViewOfKind(vkTeamByPlayerByMatch), &TTByPByMFrame::Available});
    Main.SetActionHandler("acNewMatch", {[] {
                                             if (TTournament* T = CurrentTournament())
                                                 NewMatchWithEditor(*T);
                                         },
                                         nullptr});
}
