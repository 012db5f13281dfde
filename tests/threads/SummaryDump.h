#pragma once
// The players summary's rows as text, one line a person: name, games and goals. The thread tests
// compare a summary run beside other work with the same summary run alone.

#include <string>

#include "model/StatInfo.h"
#include "stats/FolderSearch.h"

inline std::string DumpSummary(const TPlayersSummary& S) {
    static const TStatInfo Games(siGames, 0, dmTotal, 0, 0);
    static const TStatInfo Goals(siGoals, 0, dmTotal, 0, 0);
    std::string Out;
    for (int I = 0; I < S.Rows().Count(); ++I) {
        TPlayer* R = S.Rows().Player(I);
        Out += R->GetSortName() + '\t' + R->GetStatValue(Games) + '\t' + R->GetStatValue(Goals) +
               '\n';
    }
    return Out;
}
