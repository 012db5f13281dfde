/*
 * Registers the statistics views with the view registry. Most views share one opener template that
 * opens the frame in a selector window, copies the request's filter into it and points it at a
 * team, player or referee the request came from. The other views register through their own
 * modules' functions.
 */
#include "ui/views/StatisticsViews.h"

#include <string>

#include "model/Locations.h"
#include "model/Persons.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/MatchListFrames.h"
#include "ui/views/MatchSheetFrame.h"
#include "ui/views/GoalStatisticsFrame.h"
#include "ui/views/MaintenanceReportFrame.h"
#include "ui/views/PersonByMatchFrames.h"
#include "ui/views/SearchViews.h"
#include "ui/views/StandingsFrame.h"
#include "ui/views/StreakFrames.h"
#include "ui/views/SummaryFrame.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TeamByPlayerFrame.h"
#include "ui/views/TourByPlayerFrame.h"
#include "ui/views/TourByTeamFrame.h"

namespace {

// A view of class F in a window with the selector, available when F says so. The request's
// filter becomes the view's (of a view that takes a selector record, only that part); a view of
// one team, player or referee opens on the one that asks for it.
template <class F> void RegisterSelectorView(TViewKind Kind) {
    // The opener receives the object that asked for the view and the request's parameters.
    const auto Open = [](TKVTObject* Obj, const TViewParams& Params) {
        TStdForm* Form = OpenSelectorFrameForm<F>();
        auto* Frame = static_cast<F*>(Form->GetFrame());
        // Checked at compile time: a frame with SetSelector takes the filter through it, any other
        // frame has the whole filter assigned to its Filter(); a request without a filter leaves
        // the frame's own.
        if constexpr (requires { Frame->SetSelector(TMatchFilter()); }) {
            if (Params.Filter)
                Frame->SetSelector(*Params.Filter);
        } else if (Params.Filter) {
            Frame->Filter() = *Params.Filter;
        }
        // Each of these applies only when F has the setter and the requesting object is of that
        // kind; the object is passed by its short name.
        if constexpr (requires { Frame->SetTeam(std::string()); })
            if (const auto* Team = dynamic_cast<const TTeam*>(Obj))
                Frame->SetTeam(Team->ShortName());
        if constexpr (requires { Frame->SetPlayer(std::string()); })
            if (const auto* Player = dynamic_cast<const TPlayer*>(Obj))
                Frame->SetPlayer(Player->ShortName());
        if constexpr (requires { Frame->OpenReferee(std::string()); })
            if (const auto* Referee = dynamic_cast<const TReferee*>(Obj))
                Frame->OpenReferee(Referee->ShortName());
        Form->ShowCascaded();
    };
    // F::Available is registered alongside, so the registry can ask whether the view may be
    // offered.
    RegisterViewOpener(Kind, Open, &F::Available);
}

} // namespace

void RegisterStatisticsViews() {
    RegisterStandingsView();
    RegisterMaintenanceReport();
    RegisterSelectorView<TTourByTFrame>(vkTournamentByTeam);
    RegisterSelectorView<TTourByPFrame>(vkTournamentByPlayer);
    RegisterSelectorView<TTbyPFrame>(vkTeamByPlayer);
    RegisterSelectorView<TTByPByMFrame>(vkTeamByPlayerByMatch);
    RegisterMatchSheetView();
    RegisterMatchListViews();
    RegisterSelectorView<TPByMFrame>(vkPlayerByMatch);
    RegisterSelectorView<TRbyMFrame>(vkRefereeByMatch);
    RegisterSelectorView<TTStreaksFrame>(vkTeamStreaks);
    RegisterSelectorView<TPStreaksFrame>(vkPlayerStreaks);
    RegisterSelectorView<TGoalStatisticsFrame>(vkGoalStatistics);
    RegisterSelectorView<TSummaryFrame>(vkTournamentSummary);
    RegisterSearchViews();
}
