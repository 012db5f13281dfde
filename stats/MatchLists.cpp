/*
 * Runs a bare processor with the filter and copies out the matches it accepted.
 */
#include "stats/MatchLists.h"

void ComputeFilteredMatches(const TProcessorSource& Source, const TMatchFilter& Filter,
                            TMatchList& Matches) {
    TProcessor Processor(Source, Filter);
    Processor.Run();
    Matches.Assign(Processor.GetProcessedMatches());
}
