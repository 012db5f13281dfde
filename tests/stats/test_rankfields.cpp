// The fields a ranking works out once per row order the rows exactly as the aggregates'
// own comparison does, for every kind of statistic and display mode.

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "fileformat/TournamentFile.h"
#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/StatAgg.h"
#include "model/StatInfo.h"
#include "model/Tournament.h"
#include "stats/Processor.h"
#include "stats/TableProcessors.h"

namespace {

// Direction of a comparison result, e.g. 7 gives 1 and -3 gives -1, so comparators returning any
// magnitude can be matched.
int Sign(int V) {
    return (V > 0) - (V < 0);
}

// Every row against a spread of others: enough pairs to meet ties of every kind. Gives the
// number of pairs whose values tie, which only the further fields order.
int ExpectSameOrder(const TItemList& Rows, const TStatInfo& Info) {
    // Each row's SelectedStat must be the aggregate for this code before it can be read below.
    SelectStatOfAll(Rows, Info.GetCode());
    std::vector<const TTimedStatAgg*> Stats;
    std::vector<TRankFields> Keys;
    for (int I = 0; I < Rows.Count(); ++I) {
        const TTimedStatAgg* Stat = dynamic_cast<const TStatItem&>(*Rows.Item(I)).SelectedStat();
        EXPECT_NE(Stat, nullptr) << int(Info.Stat);
        // A missing aggregate has already failed above, and stopping here avoids dereferencing
        // null.
        if (!Stat)
            return 0;
        Stats.push_back(Stat);
        // Keys are made once per row, as a ranking would make them.
        Keys.push_back(MakeRankFields(*Stat, Info));
    }
    const std::size_t N = Stats.size();
    int Ties = 0;
    for (std::size_t I = 0; I < N; ++I)
        for (std::size_t Step = 1; Step < N && Step <= 61; Step += 3) {
            const std::size_t J = (I + Step) % N;
            const int Expected = CompareStatAggs(*Stats[I], *Stats[J], Info);
            // Adds 1 when the first four fields of both keys match, since the bool converts to 0
            // or 1.
            Ties += std::equal(Keys[I].Fields.begin(), Keys[I].Fields.begin() + 4,
                               Keys[J].Fields.begin());
            EXPECT_EQ(Sign(CompareRankFields(Keys[I], Keys[J], *Stats[I], *Stats[J], Info)),
                      Sign(Expected))
                << "statistic " << int(Info.Stat) << " mode " << int(Info.Mode) << " decimals "
                << int(Info.Decimals) << ", rows " << I << " and " << J;
        }
    return Ties;
}

// The ranking, which compares keys worked out once per row, must leave every row before the
// next by the aggregates' own comparison, larger first, and a tie in sort name order.
void ExpectRankedAsAggregates(TItemList& Rows, const TStatInfo& Info) {
    SortByStat(Rows, Info);
    for (int I = 0; I + 1 < Rows.Count(); ++I) {
        const auto& A = dynamic_cast<const TStatItem&>(*Rows.Item(I));
        const auto& B = dynamic_cast<const TStatItem&>(*Rows.Item(I + 1));
        const int ByValue = CompareStatAggs(*A.SelectedStat(), *B.SelectedStat(), Info);
        // Rows with equal values must stand in sort-name order.
        const bool InOrder = ByValue > 0 || (ByValue == 0 && A.GetSortName() <= B.GetSortName());
        EXPECT_TRUE(InOrder) << "statistic " << int(Info.Stat) << " mode " << int(Info.Mode)
                             << " decimals " << int(Info.Decimals) << ", rows " << I << " and "
                             << I + 1;
        // Stops at the first misordered pair, so one fault gives one failure.
        if (!InOrder)
            return;
    }
}

TEST(RankFields, OrderRowsAsTheirAggregatesDo) {
    TKVTTournamentFileFormat Format;
    // The file format is installed only for the load and removed right after it.
    SetTournamentFileFormat(&Format);
    std::unique_ptr<TTournament> T =
        TTournament::LoadFromFile(std::string(KVT_TEST_DATA_DIR) + "/demo-season.kvt", nullptr);
    SetTournamentFileFormat(nullptr);
    // Recalculate runs before any statistic is computed from the loaded season.
    T->Recalculate();
    const TProcessorSource Source = ProcessorSourceOf(*T);
    TMatchFilter Filter;
    GetDefaultMatchFilter(T->Stages(), Filter);

    int Ties = 0;
    const std::uint8_t PlayerStats[] = {siGames,
                                        siStartingLineUpGames,
                                        siMinutes,
                                        siGoals,
                                        siPenaltyGoals,
                                        siGoalsFromPlay,
                                        siAssists,
                                        siPoints,
                                        siYellowCards,
                                        siBookings,
                                        siPlus,
                                        siMinus,
                                        siPlusMinus,
                                        siSuccessfulMatches,
                                        siCleanSheets,
                                        siPenalties,
                                        siWeightenedGoals,
                                        siWeightenedPoints,
                                        siWeightenedPlusMinus};
    // Nineteen statistics, three display modes and two decimal settings make 114 combinations,
    // each recomputed from the matches.
    for (std::uint8_t Stat : PlayerStats)
        for (std::uint8_t Mode : {dmTotal, dmMatchAverage, dm90minAverage})
            for (std::uint8_t Decimals : {0, 2}) {
                const TStatInfo Info(Stat, Stat == siGames ? 5 : 0, Mode, Decimals, 0);
                // Fills every player's aggregates for this combination before they are compared.
                ComputePlayerStats(Source, Info, Filter);
                Ties += ExpectSameOrder(T->Players(), Info);
                // A separate sharing list is sorted, so T->Players() keeps its order for the later
                // combinations.
                TPlayerList Ranked(T.get(), TListOwnership::Shares);
                for (int I = 0; I < T->Players().Count(); ++I)
                    Ranked.Add(T->Players().Player(I));
                ExpectRankedAsAggregates(Ranked, Info);
            }

    TTeamList Teams(T.get(), TListOwnership::Shares);
    ComputeTeamStatList(Source, Filter, Teams);
    // Team statistics over five codes and two modes, each with one decimal.
    for (std::uint8_t Stat : {siGames, siWins, siGoalsScored, siGoalDifference, siAttendance})
        for (std::uint8_t Mode : {dmTotal, dmMatchAverage}) {
            Ties += ExpectSameOrder(T->Teams(), TStatInfo(Stat, 0, Mode, 1, 0));
            ExpectRankedAsAggregates(Teams, TStatInfo(Stat, 0, Mode, 1, 0));
        }
    // Over ten thousand tied pairs show that the demo data reaches the further fields, not only
    // the leading ones.
    EXPECT_GT(Ties, 10000);
}

} // namespace
