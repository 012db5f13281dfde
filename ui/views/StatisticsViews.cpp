#include "ui/views/StatisticsViews.h"

#include <string>

#include "model/Persons.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/MaintenanceReportFrame.h"
#include "ui/views/StandingsFrame.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TeamByPlayerFrame.h"
#include "ui/views/TourByPlayerFrame.h"
#include "ui/views/TourByTeamFrame.h"

namespace {

// A view of class F in a window with the selector, available when F says so. The request's
// filter becomes the view's; a view of one team opens on the team that asks for it.
template <class F> void RegisterSelectorView(TViewKind Kind) {
    const auto Open = [](TKVTObject* Obj, const TViewParams& Params) {
        TStdForm* Form = OpenSelectorFrameForm<F>();
        auto* Frame = static_cast<F*>(Form->GetFrame());
        if (Params.Filter)
            Frame->Filter() = *Params.Filter;
        if constexpr (requires { Frame->SetTeam(std::string()); })
            if (const auto* Team = dynamic_cast<const TTeam*>(Obj))
                Frame->SetTeam(Team->ShortName());
        Form->ShowCascaded();
    };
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
}
