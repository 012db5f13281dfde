/*
 * Connects the main window to the program's views, dialogs and editors. InstallProgramParts
 * registers the statistics views, tracking dialogs and item list forms, and gives the window's
 * services a match editor and a stage editor. It binds named actions to handlers that open a view
 * kind, an item list, the fixture maker or an application dialog. It also installs the standings
 * table and corrections editors and the search shell, whose callbacks reach the window through a
 * guarded pointer. The handlers that use CurrentTournament do nothing when no tournament is open.
 */
#include "ui/program/ProgramParts.h"

#include <QPointer>
#include <string>

#include "model/Match.h"
#include "model/Settings.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "stats/StoppingSearches.h"
#include "ui/app/AppObjects.h"
#include "ui/app/MainWindow.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/FixtureMaker.h"
#include "ui/dialogs/ItemListForms.h"
#include "ui/dialogs/MediaSourceDialogs.h"
#include "ui/dialogs/MyStatsDialogs.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/dialogs/StageEditors.h"
#include "ui/dialogs/TourOptionsDialog.h"
#include "ui/dialogs/TrackingDialogs.h"
#include "ui/editors/CorrectionEditors.h"
#include "ui/editors/MatchEditor.h"
#include "ui/editors/TableEditor.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/SearchFrame.h"
#include "ui/views/StandingsFrame.h"
#include "ui/views/StatisticsViews.h"

namespace {

// The model asks the editor for a match: a match of the open tournament is edited; no match, or
// a preset that the tournament's list does not hold (a new match between two teams of a
// table), starts a new one.
bool EditOrEnterMatch(TKVTObject* Obj) {
    // Without an open tournament no editor opens, and false is returned.
    TTournament* T = CurrentTournament();
    if (!T)
        return false;
    // Any object that is not a match, null included, starts a blank new match.
    auto* M = dynamic_cast<TMatch*>(Obj);
    if (!M)
        return NewMatchWithEditor();
    // A match missing from the tournament's list only seeds the new match with its stage and
    // teams.
    if (T->Matches().IndexOf(M) < 0)
        return NewMatchWithEditor(M->Stage, M->HostTeam, M->GuestTeam);
    return EditMatchWithEditor(M);
}

// The action opens the view of the kind, available while the view can show data.
TActionHandler ViewAction(TViewKind Kind) {
    // The first function opens a view of the kind for no particular object; the second reports
    // whether that kind is available.
    return {[Kind] { UiServices().OpenView(Kind, nullptr); },
            [Kind] { return ViewAvailable(Kind); }};
}

// The dialogs of the Options and Help menus, the tournament options and the sources.
void InstallApplicationDialogs(TfrmMain& Main) {
    // The handlers capture Main and Settings by reference, so they must not run after the window
    // is gone.
    TSettings& Settings = Main.Objects().Settings();
    Main.SetActionHandler("acSettings", {[&Main, &Settings] {
                                             // Views are refreshed only when the dialog reports a
                                             // change.
                                             if (ExecuteSettingsDialog(Settings, &Main))
                                                 Main.RefreshAllViews();
                                         },
                                         nullptr});
    Main.SetActionHandler("acMyStats", {[&Main, &Settings] {
                                            TTournament* T = CurrentTournament();
                                            if (!T)
                                                return;
                                            // The tournament's player statistics options are
                                            // passed along with the personal stats settings. The
                                            // display style is reloaded and the views refreshed
                                            // whatever the dialog returned.
                                            ExecuteMyStatsDialog(Settings.MyStats(),
                                                                 T->Options().PlayerStats());
                                            Settings.LoadDisplayStyle();
                                            Main.RefreshAllViews();
                                        },
                                        nullptr});
    Main.SetActionHandler("acLinkList", {[&Main, &Settings] {
                                             // The links are saved and the link bar rebuilt only
                                             // after an accepted edit.
                                             if (!EditLinkList(Settings.Links(), &Main))
                                                 return;
                                             Settings.SaveLinks();
                                             Main.CreateLinkBar();
                                         },
                                         nullptr});
    Main.SetActionHandler("acSourceList", {[&Main, &Settings] {
                                               TTournament* T = CurrentTournament();
                                               if (!T)
                                                   return;
                                               const bool Changed = EditSourceList(
                                                   T->MediaSources(), Settings.Links(), &Main);
                                               // The window's source list is updated even when
                                               // nothing changed, but the tournament is committed
                                               // only after a change.
                                               Main.UpdateSourceList(T->MediaSources());
                                               if (Changed)
                                                   T->Commit();
                                           },
                                           nullptr});
    Main.SetActionHandler("acTourOptions",
                          {[&Main, &Settings] {
                               TTournament* T = CurrentTournament();
                               if (!T)
                                   return;
                               // The dialog receives the stored expanded state of the stage tree,
                               // and the caption is updated after it in every case.
                               ExecuteTourOptions(*T, Settings.Read(ksStageTreeExpanded), &Main);
                               Main.UpdateCaption();
                           },
                           nullptr});
    Main.SetActionHandler("acAbout",
                          {[&Main] { ShowAboutBox(Main.HomeLink().URL, &Main); }, nullptr});
}

// The action shows the list of the kind on the open tournament, no item preselected.
TActionHandler ListAction(TItemListKind Kind) {
    return {[Kind] {
                if (TTournament* T = CurrentTournament())
                    ShowItemListForm(Kind, *T, std::string(), nullptr);
            },
            nullptr};
}

} // namespace

void InstallProgramParts(TfrmMain& Main) {
    RegisterStatisticsViews();
    // The services receive EditOrEnterMatch, so the model's match requests reach the match editor
    // through the rules above.
    Main.Services().SetMatchEditor(EditOrEnterMatch);
    Main.Services().SetStageEditor([](TKVTObject* Stage) { return EditStageWithEditor(Stage); });
    RegisterTrackingDialogs();
    InstallApplicationDialogs(Main);
    Main.SetActionHandler("acTourByP", ViewAction(vkTournamentByPlayer));
    Main.SetActionHandler("acTourByT", ViewAction(vkTournamentByTeam));
    Main.SetActionHandler("acTByP", ViewAction(vkTeamByPlayer));
    Main.SetActionHandler("acTByPByM", ViewAction(vkTeamByPlayerByMatch));
    Main.SetActionHandler("acMatchList", ViewAction(vkAllMatches));
    Main.SetActionHandler("acMatchFilter", ViewAction(vkMatchList));
    Main.SetActionHandler("acPByM", ViewAction(vkPlayerByMatch));
    Main.SetActionHandler("acRByM", ViewAction(vkRefereeByMatch));
    Main.SetActionHandler("acTStreaks", ViewAction(vkTeamStreaks));
    Main.SetActionHandler("acPStreaks", ViewAction(vkPlayerStreaks));
    Main.SetActionHandler("acGoalStatistics", ViewAction(vkGoalStatistics));
    Main.SetActionHandler("acTourSummary", ViewAction(vkTournamentSummary));
    RegisterItemListForms();
    Main.SetActionHandler("acPlayerList", ListAction(TItemListKind::Players));
    Main.SetActionHandler("acTeamList", ListAction(TItemListKind::Teams));
    Main.SetActionHandler("acCityList", ListAction(TItemListKind::Cities));
    Main.SetActionHandler("acStadiumList", ListAction(TItemListKind::Stadiums));
    Main.SetActionHandler("acRefereeList", ListAction(TItemListKind::Referees));
    // The fixture maker opens only for an open tournament.
    Main.SetActionHandler("acFixtureMaker", {[] {
                                                 if (TTournament* T = CurrentTournament())
                                                     ShowFixtureMaker(*T, nullptr);
                                             },
                                             nullptr});
    Main.SetActionHandler("acMaintenanceReport", ViewAction(vkMissingData));
    SetTableEditor([](TRoundRobinStandingsFrame& View, TRoundRobinStage& Stage) {
        // The table editor opens over the view's window with the view's rows and the stage.
        EditStandingsTable(View.window(), View.Rows(), Stage);
    });
    SetCorrectionsEditor([](TRoundRobinStandingsFrame& View, TRoundRobinStage& Stage) {
        // Without an open tournament, a corrections request is dropped.
        if (TTournament* T = CurrentTournament())
            EditCorrections(View.window(), *T, Stage);
    });
    Main.SetActionHandler("acSearchPlayer", ViewAction(vkPlayerSearch));
    Main.SetActionHandler("acSearchTeam", ViewAction(vkTeamSearch));
    Main.SetActionHandler("acSummarizePlayers", ViewAction(vkPlayersSummary));
    // The search shell can outlive the window. The QPointer becomes null when the window is
    // destroyed, after which the first callback does nothing and the second returns an empty
    // directory.
    const QPointer<TfrmMain> Window(&Main);
    SetSearchShell({[Window](bool Enabled) {
                        if (Window)
                            Window->SetFileOperations(Enabled);
                    },
                    [Window] { return Window ? Window->GetOpenFileInitialDir() : std::string(); },
                    []() -> TStoppingSearches* {
                        // With no application objects, the shell gets a null stopping-search list.
                        TAppObjects* Objects = AppObjects();
                        return Objects ? &Objects->StoppingSearches() : nullptr;
                    }});
    // A new match starts with no preset stage or teams.
    Main.SetActionHandler("acNewMatch", {[] { NewMatchWithEditor(); }, nullptr});
}
