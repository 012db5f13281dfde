// The operations of the model that start a walk over matches. They are declared with their
// classes in model/ but defined here, beside the walks, so that model/ never includes stats/.

#include "model/Match.h"
#include "model/Persons.h"
#include "model/Tournament.h"
#include "stats/Maintain.h"
#include "stats/Processor.h"
#include "stats/Standings.h"
#include "stats/TableProcessors.h"
#include "stats/Validate.h"

void TMatch::Validate(TInspector& Inspector) {
    proValidate Processor(MatchCheckSource(*this), Inspector);
    ProcessWith(Processor);
    Maintain(Inspector);
}

void TMatch::Maintain(TInspector& Inspector) {
    proMaintain Processor(MatchCheckSource(*this), Inspector);
    ProcessWith(Processor);
}

void TMatch::ProcessWith(TProcessor& Processor) {
    Processor.Accept(*this);
    Processor.ProcessMatch(*this);
}

void TTournament::RecalculateItemStats(const TMatchFilter& Filter) {
    proTourByP(ProcessorSourceOf(*this), Filter).Run();
    RememberStatsRun(TStatsHolder::Players, TStatsRun::TourByP, Filter);
}

bool ComputeRoundRobinTable(TTournament& Tournament, TRoundRobinStage& Stage,
                            const TPackedDate& Date, std::string& CorrectionsText,
                            TMatchList* Matches, TKVTList& Teams) {
    TTeamList Ranked(&Tournament, TListOwnership::Shares);
    const bool Computed = ComputeRoundRobinTable(ProcessorSourceOf(Tournament), Stage, Date,
                                                 CorrectionsText, Matches, Ranked);
    Teams.Clear();
    for (int I = 0; I < Ranked.Count(); ++I)
        Teams.Add(Ranked.Items(I));
    return Computed;
}
