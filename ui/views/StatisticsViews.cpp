#include "ui/views/StatisticsViews.h"

#include "ui/views/StandingsFrame.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TeamByPlayerFrame.h"
#include "ui/views/TourByPlayerFrame.h"
#include "ui/views/TourByTeamFrame.h"

void RegisterStatisticsViews() {
    RegisterStandingsView();
    RegisterTourByTeamView();
    RegisterTourByPlayerView();
    RegisterTeamByPlayerView();
    RegisterTeamByPlayerByMatchView();
}
