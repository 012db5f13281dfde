#include "stats/Standings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/Stages.h"
#include "model/Tables.h"
#include "model/TourOptions.h"

// ---- proTeamTable ---------------------------------------------------------------------------

proTeamTable::proTeamTable(const TProcessorSource& Source, TMatchList* MatchList,
                           std::uint8_t Mode, const TMatchFilter& Filter)
    : proTeam(Source, Filter), FMode(Mode), FMatchList(MatchList) {
    if (Mode > ttmHeadToHead)
        throw EKVTInternalError();
    TeamMode = Mode == ttmHeadToHead ? 1 : 0;
}

bool proTeamTable::Accept(TMatch& Match) {
    TTeam* Host = Match.GetHostTeam();
    TTeam* Guest = Match.GetGuestTeam();
    if (!IsValidTeam(Host) || !IsValidTeam(Guest))
        return false;
    const std::uint8_t Bit = static_cast<std::uint8_t>(1u << FMode);
    if (!(Host->TableFlags & Bit) || !(Guest->TableFlags & Bit))
        return false;
    const bool Accepted = TProcessor::Accept(Match);
    // A team with a match of the stage is in its table, even when the date limit or the state
    // of the match leaves the match out.
    if (Match.Stage && SetContains(Match.Stage->Id(), FFilter.Selection.StageSet)) {
        Host->TableFlags |= tfMember;
        Guest->TableFlags |= tfMember;
    }
    return Accepted;
}

void proTeamTable::ProcessMatch(TMatch& Match) {
    if (FMatchList)
        FMatchList->Add(&Match);
    proTeam::ProcessMatch(Match);
}

// ---- Sorting by the rules -------------------------------------------------------------------

const TBaseStatSumI& SelectTableKey(TTeam& Team, int Criterion) {
    TTeamSummary& S = Team.Summary();
    TTeamSummary& H = Team.HeadToHead();
    switch (Criterion) {
    case TableKeyPoints:
        return Team.TablePoints();
    case tbrWins:
        return S.Wins;
    case tbrGoalDifference:
        return S.GoalDifference;
    case tbrGoalsScored:
        return S.GoalsScored;
    case tbrAwayGoals:
        return S.AwayGoals;
    case tbrH2HPoints:
        return H.Points;
    case tbrH2HWins:
        return H.Wins;
    case tbrH2HGoalDifference:
        return H.GoalDifference;
    case tbrH2HGoalsScored:
        return H.GoalsScored;
    case tbrH2HAwayGoals:
        return H.AwayGoals;
    default:
        throw ERangeError();
    }
}

namespace {

class TRulesSorter {
public:
    TRulesSorter(const TProcessorSource& Source, const TMatchFilter& Filter,
                 std::vector<TTeam*>& Teams)
        : FSource(Source), FFilter(Filter), FTeams(Teams) {
        if (Source.Options) {
            FRules = Source.Options->TieBreakRules;
            FActive = std::min<int>(Source.Options->ActiveRules, TieBreakRuleCount);
        }
    }

    void Sort(int Level, int First, int Last) {
        if (First >= Last)
            return;
        if (Level >= FActive) {
            SortByName(First, Last);
            return;
        }
        if (Level == 0)
            ComputeHeadToHead(First, Last);
        const int Criterion = Level < 0 ? TableKeyPoints : FRules[static_cast<std::size_t>(Level)];

        // The keys of this level are kept here, so the runs are found before any deeper level
        // reorders a run, and no deeper key can leak into this level's comparison.
        std::vector<std::pair<std::int32_t, TTeam*>> Keys;
        Keys.reserve(static_cast<std::size_t>(Last - First + 1));
        for (int I = First; I <= Last; ++I)
            Keys.emplace_back(SelectTableKey(*At(I), Criterion).GetValue(), At(I));
        std::stable_sort(Keys.begin(), Keys.end(),
                         [](const auto& A, const auto& B) { return A.first > B.first; });
        for (int I = First; I <= Last; ++I)
            At(I) = Keys[static_cast<std::size_t>(I - First)].second;

        int RunFirst = First;
        while (RunFirst <= Last) {
            int RunLast = RunFirst;
            while (RunLast < Last && Keys[static_cast<std::size_t>(RunLast + 1 - First)].first ==
                                         Keys[static_cast<std::size_t>(RunFirst - First)].first)
                ++RunLast;
            Sort(Level + 1, RunFirst, RunLast);
            RunFirst = RunLast + 1;
        }
    }

private:
    TTeam*& At(int I) { return FTeams[static_cast<std::size_t>(I)]; }

    void SortByName(int First, int Last) {
        std::vector<std::pair<std::string, TTeam*>> Names;
        Names.reserve(static_cast<std::size_t>(Last - First + 1));
        for (int I = First; I <= Last; ++I)
            Names.emplace_back(At(I)->GetSortName(), At(I));
        // std::string compares bytes as unsigned characters: the ordinal order of the names.
        std::stable_sort(Names.begin(), Names.end(),
                         [](const auto& A, const auto& B) { return A.first < B.first; });
        for (int I = First; I <= Last; ++I)
            At(I) = Names[static_cast<std::size_t>(I - First)].second;
    }

    // The mini-table of exactly the teams First..Last, kept for every deeper level.
    void ComputeHeadToHead(int First, int Last) {
        for (int I = First; I <= Last; ++I) {
            At(I)->TableFlags |= tfTiedGroup;
            At(I)->HeadToHead().Reset();
        }
        // Only a match between two teams of the group can count, and a group is mostly a
        // handful of teams: the walk need not look at the rest of the counted matches.
        TMatchList Within(nullptr, TListOwnership::Shares);
        const TMatchList& Counted = *FSource.Matches;
        for (int I = 0; I < Counted.Count(); ++I) {
            TMatch* M = Counted.Match(I);
            if (InGroup(M->GetHostTeam()) && InGroup(M->GetGuestTeam()))
                Within.Add(M);
        }
        TProcessorSource Group = FSource;
        Group.Matches = &Within;
        try {
            proTeamTable(Group, nullptr, ttmHeadToHead, FFilter).Run();
        } catch (...) {
            ClearGroup(First, Last);
            throw;
        }
        ClearGroup(First, Last);
    }

    static bool InGroup(const TTeam* Team) {
        return IsValidTeam(Team) && (Team->TableFlags & tfTiedGroup);
    }

    void ClearGroup(int First, int Last) {
        for (int I = First; I <= Last; ++I)
            At(I)->TableFlags &= static_cast<std::uint8_t>(~tfTiedGroup);
    }

    const TProcessorSource& FSource;
    const TMatchFilter& FFilter;
    std::vector<TTeam*>& FTeams;
    TTieBreakRules FRules = DefaultTieBreakRules();
    int FActive = 0;
};

} // namespace

void SortByRules(const TProcessorSource& Source, TTeamList& List, int Level, int First, int Last,
                 const TMatchFilter& Filter) {
    if (First < 0 || Last >= List.Count())
        throw ERangeError();
    std::vector<TTeam*> Teams(static_cast<std::size_t>(List.Count()));
    for (int I = 0; I < List.Count(); ++I)
        Teams[static_cast<std::size_t>(I)] = List.Team(I);
    TRulesSorter(Source, Filter, Teams).Sort(Level, First, Last);
    for (int I = First; I <= Last; ++I)
        List.SetItem(I, Teams[static_cast<std::size_t>(I)]);
}

// ---- The table of a stage -------------------------------------------------------------------

namespace {

// The stage's official results up to the date, technical ones included.
TMatchFilter StageTableFilter(const TStageList& Stages, TRoundRobinStage& Stage,
                              const TPackedDate& Date) {
    TMatchFilter Filter;
    GetDefaultMatchFilter(Stages, Filter);
    Filter.Selection.Stage = &Stage;
    Filter.Selection.StateMask[msTechnical] = true;
    Filter.Selection.DateTo = Date;
    Filter.Selection.ResultMode = smOfficial;
    SetSingleton(Stage.Id(), Filter.Selection.StageSet);
    return Filter;
}

TSet BorrowedStagesOf(const TRoundRobinStage& Stage) {
    if (!Stage.IsValid())
        return {};
    TSet Borrowed = Stage.BorrowedStages;
    // A stage named among its own borrowed stages (a damaged file) would count its matches
    // twice.
    Borrowed.erase(std::remove(Borrowed.begin(), Borrowed.end(), Stage.Id()), Borrowed.end());
    return Borrowed;
}

// The stage's table entered by hand, in its stored order: its rows' totals go into the teams.
void TakeStoredTable(const TTable& Table, std::string& CorrectionsText, TTeamList& TeamList) {
    CorrectionsText = Table.Comment;
    for (const TTableRow& Row : Table.Rows) {
        if (!IsValidTeam(Row.Team))
            continue;
        Row.Team->Summary().SetTotals(Row.Played, Row.Won, Row.Drawn, Row.Lost, Row.Points,
                                      Row.GoalsScored, Row.GoalsConceded);
        TeamList.Add(Row.Team);
    }
}

} // namespace

TStageMatches::TStageMatches(const TMatchList& Matches) : FMatches(Matches) {
    for (int I = 0; I < Matches.Count(); ++I) {
        const TStage* S = Matches.Match(I)->Stage;
        if (S && S->IsValid())
            FByStage[S->Id()].push_back(I);
    }
}

void TStageMatches::Gather(std::int32_t StageId, const TSet& Others, TMatchList& Out) const {
    std::vector<int> Indexes;
    auto Take = [this, &Indexes](std::int32_t Id) {
        const auto Found = FByStage.find(Id);
        if (Found != FByStage.end())
            Indexes.insert(Indexes.end(), Found->second.begin(), Found->second.end());
    };
    Take(StageId);
    for (const std::int32_t Id : Others)
        if (Id != StageId)
            Take(Id);
    // A match belongs to one stage, so sorting the indexes restores the stored order.
    if (!Others.empty())
        std::sort(Indexes.begin(), Indexes.end());
    Indexes.erase(std::unique(Indexes.begin(), Indexes.end()), Indexes.end());
    for (const int I : Indexes)
        Out.Add(FMatches.Match(I));
}

void ScanStageMatches(const TMatchList& Matches, std::int32_t StageId, const TSet& Others,
                      TMatchList& Out) {
    for (int I = 0; I < Matches.Count(); ++I) {
        TMatch* M = Matches.Match(I);
        const TStage* S = M->Stage;
        if (S && S->IsValid() && (S->Id() == StageId || SetContains(S->Id(), Others)))
            Out.Add(M);
    }
}

bool ComputeRoundRobinTable(const TProcessorSource& Source, TRoundRobinStage& Stage,
                            const TPackedDate& Date, std::string& CorrectionsText,
                            TMatchList* MatchList, TTeamList& TeamList,
                            const TStageMatches* Gathered) {
    if (!Source.Stages || !Source.Teams)
        throw EKVTInternalError();
    TMatchFilter Filter = StageTableFilter(*Source.Stages, Stage, Date);

    CorrectionsText.clear();
    TeamList.Clear();
    if (MatchList)
        MatchList->Clear();
    TTeamList& Teams = *Source.Teams;
    Teams.ResetStats();

    const TSet Borrowed = BorrowedStagesOf(Stage);
    // Every pass takes only matches of the stage or of the stages it borrows from, so they
    // are gathered once, in stored order, and no pass looks at the rest of the tournament.
    // The stages' own match lists are not taken: they are current only after a recalculation.
    TMatchList StageMatches(nullptr, TListOwnership::Shares);
    if (Gathered)
        Gathered->Gather(Stage.Id(), Borrowed, StageMatches);
    else
        ScanStageMatches(*Source.Matches, Stage.Id(), Borrowed, StageMatches);
    TProcessorSource Walked = Source;
    Walked.Matches = &StageMatches;

    // Every match counted, which is also where head-to-head results come from: the walk's own
    // list of the matches it took, copied whole rather than built a second time match by match.
    TMatchList Counted(nullptr, TListOwnership::Shares);
    {
        proTeamTable FirstPass(Walked, nullptr, ttmFirstPass, Filter);
        FirstPass.Run();
        Counted.Assign(FirstPass.GetProcessedMatches());
    }

    if (Stage.Table && IsDateUpperOpen(Date) != lFalse) {
        TakeStoredTable(*Stage.Table, CorrectionsText, TeamList);
        if (MatchList)
            MatchList->Assign(Counted);
        return false;
    }

    for (int I = 0; I < Teams.Count(); ++I)
        if (Teams.Team(I)->TableFlags & tfMember)
            TeamList.Add(Teams.Team(I));

    if (!SetIsEmpty(Borrowed)) {
        TMatchFilter BorrowedFilter = Filter;
        BorrowedFilter.Selection.StageSet = Borrowed;
        proTeamTable(Walked, &Counted, ttmBorrowed, BorrowedFilter).Run();
    }

    ApplyCorrections(
        Stage.Corrections, Date,
        [](const TTeam* Team) { return IsValidTeam(Team) && (Team->TableFlags & tfMember); },
        [](TTeam* Team, std::int32_t Points) { Team->Corrections().AddValue(Points); },
        CorrectionsText);

    SetUnion(Filter.Selection.StageSet, Borrowed);
    TProcessorSource HeadToHead = Source;
    HeadToHead.Matches = &Counted;
    if (TeamList.Count() > 0)
        SortByRules(HeadToHead, TeamList, -1, 0, TeamList.Count() - 1, Filter);
    if (MatchList)
        MatchList->Assign(Counted);
    return true;
}

std::vector<TStandingsRow> StandingsRows(const TTeamList& TeamList) {
    std::vector<TStandingsRow> Rows;
    Rows.reserve(static_cast<std::size_t>(TeamList.Count()));
    for (int I = 0; I < TeamList.Count(); ++I) {
        TTeam* Team = TeamList.Team(I);
        const TTeamSummary& S = Team->Summary();
        Rows.push_back({Team, S.Games.GetGames().GetValue(), S.Wins.GetValue(), S.Draws.GetValue(),
                        S.Losses.GetValue(), S.GoalsScored.GetValue(), S.GoalsConceded.GetValue(),
                        Team->TablePoints().GetValue()});
    }
    return Rows;
}
