#pragma once
// The matches a filter takes, for the views that list matches.

#include "model/Match.h"
#include "model/MatchFilter.h"
#include "stats/Processor.h"

// Matches receives the matches of Source's list that the filter takes, in the list's order;
// it is emptied first and shares them.
void ComputeFilteredMatches(const TProcessorSource& Source, const TMatchFilter& Filter,
                            TMatchList& Matches);
