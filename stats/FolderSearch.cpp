/*
 * Searches every tournament file under a folder for players or teams, or sums players across
 * files. RunFolderSearch lists the files, and LoadTournamentFiles loads them with workers; per
 * file it calls the search's const PrepareFile, which runs the statistics processors under the
 * file's own match filter, and then TakeFile with the loaded tournament, which copies the matching
 * rows into the search's list. Sort runs once after the last file. The criteria travel as a
 * TSearchFilter that names the stage by path and become a TMatchFilter again for each file.
 * TSearchThread runs the whole search on a thread of its own and hands over the search once
 * finished.
 */
#include "stats/FolderSearch.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "model/FolderWalk.h"
#include "model/IntSet.h"
#include "model/PrefixFilter.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "model/TournamentLoader.h"
#include "stats/RowProcessors.h"
#include "stats/TableProcessors.h"

// ---- Filter ----------------------------------------------------------------------------------

TSearchFilter MakeSearchFilter(const TMatchFilter& Filter) {
    const TMatchSelection& S = Filter.Selection;
    TSearchFilter Search;
    if (S.Stage && S.Stage->IsValid())
        Search.StagePath = S.Stage->GetPath();
    Search.VenueSides = S.VenueSides;
    Search.DateFrom = S.DateFrom;
    Search.DateTo = S.DateTo;
    Search.StateMask = S.StateMask;
    Search.ResultMode = S.ResultMode;
    return Search;
}

TMatchFilter FileMatchFilter(const TSearchFilter& Search, const TStageList& Stages) {
    TMatchFilter Filter;
    TMatchSelection& S = Filter.Selection;
    S.VenueSides = Search.VenueSides;
    S.DateFrom = Search.DateFrom;
    S.DateTo = Search.DateTo;
    S.StateMask = Search.StateMask;
    S.ResultMode = Search.ResultMode;
    if (Search.StagePath.empty()) {
        Stages.GetStageSet(S.Stage, S.StageSet);
        return Filter;
    }
    // The first stage of the file whose path equals the filter's is taken, together with its stage
    // set.
    for (int I = 0; I < Stages.Count(); ++I) {
        TStage* Stage = Stages.Stage(I);
        if (Stage->GetPath() == Search.StagePath) {
            S.Stage = Stage;
            Stages.GetStageSet(Stage, S.StageSet);
            return Filter;
        }
    }
    // A file without that stage gets an empty stage set.
    SetClear(S.StageSet);
    return Filter;
}

// ---- Player search ---------------------------------------------------------------------------

TPlayerSearch::TPlayerSearch(const TSearchFilter& Filter, const std::string& ShortNames,
                             const std::string& FirstNames, const std::string& Surnames,
                             const TPackedDate& DateOfBirth)
    : TFolderSearch(Filter), FDateOfBirth(DateOfBirth) {
    ParsePrefixList(ShortNames, FShortNames);
    ParsePrefixList(FirstNames, FFirstNames);
    ParsePrefixList(Surnames, FSurnames);
}

// An unknown date of birth is no criterion; with none at all, RunFolderSearch searches nothing.
bool TPlayerSearch::HasCriteria() const {
    return !FShortNames.empty() || !FFirstNames.empty() || !FSurnames.empty() ||
           !IsUnknownDate(FDateOfBirth);
}

bool TPlayerSearch::Matches(const TPlayer& Player) const {
    if (!MatchesPrefixList(Player.ShortName(), FShortNames) ||
        !MatchesPrefixList(Player.FirstName(), FFirstNames) ||
        !MatchesPrefixList(Player.LastName(), FSurnames))
        return false;
    // An unknown date accepts any date of birth, otherwise the dates must be equal.
    return IsUnknownDate(FDateOfBirth) || Player.Date() == FDateOfBirth;
}

// Runs proPByM for each matching player so that its statistics are computed under the file's
// filter before TakeFile copies them; the list of matches it fills is dropped each turn.
void TPlayerSearch::PrepareFile(TTournament& Tournament, const TMatchFilter& Filter) const {
    const TProcessorSource Source = ProcessorSourceOf(Tournament);
    const TPlayerList& Players = Tournament.Players();
    for (int I = 0; I < Players.Count(); ++I) {
        TPlayer* Player = Players.Player(I);
        if (!Matches(*Player))
            continue;
        TKVTList Matches(TListOwnership::Owns);
        proPByM(Source, *Player, Matches, Filter).Run();
    }
}

void TPlayerSearch::TakeFile(TTournament& Tournament) {
    const TPlayerList& Players = Tournament.Players();
    for (int I = 0; I < Players.Count(); ++I) {
        const TPlayer* Player = Players.Player(I);
        if (!Matches(*Player))
            continue;
        // Each matching player becomes a row with its data and statistics, the file name and name
        // of its tournament, and its teams text.
        TKVTOwner<TTourPlayer> Row = MakeKVT<TTourPlayer>();
        Row->CreateForList(&FRows);
        Row->Assign(*Player);
        Row->AssignStats(*Player);
        Row->TournamentRef().Set(Tournament.FileName(), Tournament.Name());
        Row->SetTeamsText(Player->GetTeamsText());
        FRows.Add(TKVTOwner<TKVTObject>(Row.release()));
    }
}

void TPlayerSearch::Sort() {
    // The stable sort keeps the file order among rows that compare equal; the totals are summed
    // over the sorted rows.
    FRows.StableSort(CompareTourPlayers);
    FTotals.SumStatsOf(FRows);
}

// ---- Team search -----------------------------------------------------------------------------

TTeamSearch::TTeamSearch(const TSearchFilter& Filter, const std::string& ShortNames)
    : TFolderSearch(Filter) {
    ParsePrefixList(ShortNames, FShortNames);
}

void TTeamSearch::PrepareFile(TTournament& Tournament, const TMatchFilter& Filter) const {
    const TTeamList& Teams = Tournament.Teams();
    for (int I = 0; I < Teams.Count(); ++I)
        if (MatchesPrefixList(Teams.Team(I)->ShortName(), FShortNames)) {
            proTourByT(ProcessorSourceOf(Tournament), Filter).Run();
            return;
        }
}

void TTeamSearch::TakeFile(TTournament& Tournament) {
    const TTeamList& Teams = Tournament.Teams();
    for (int I = 0; I < Teams.Count(); ++I) {
        const TTeam* Team = Teams.Team(I);
        if (!MatchesPrefixList(Team->ShortName(), FShortNames))
            continue;
        TKVTOwner<TTourTeam> Row = MakeKVT<TTourTeam>();
        Row->CreateForList(&FRows);
        // The new row's statistics are reset before the team's are added, so it holds exactly this
        // team's.
        Row->ResetStats();
        Row->Assign(*Team);
        Row->AddStats(*Team);
        Row->TournamentRef().Set(Tournament.FileName(), Tournament.Name());
        FRows.Add(TKVTOwner<TKVTObject>(Row.release()));
    }
}

void TTeamSearch::Sort() {
    FRows.StableSort(CompareTourTeams);
    FTotals.SumStatsOf(FRows);
}

// ---- Players summary -------------------------------------------------------------------------

TPlayersSummary::TPlayersSummary(const TSearchFilter& Filter, int MergeRule,
                                 const TStatInfo& SortBy)
    : TFolderSearch(Filter), FMergeRule(MergeRule), FCompare(PersonIdentityCompare(MergeRule)),
      FSortBy(SortBy) {}

void TPlayersSummary::PrepareFile(TTournament& Tournament, const TMatchFilter& Filter) const {
    // The players are put in the merge rule's order, which TakeFile's one-pass merge with the rows
    // relies on.
    proTourByP(ProcessorSourceOf(Tournament), Filter).Run();
    Tournament.Players().Sort(FCompare);
}

void TPlayersSummary::TakeFile(TTournament& Tournament) {
    // The file's players, in the rule's order, merge into the rows, which are in that order
    // too. A person the rows have gets the player's statistics; a new person goes where the
    // order puts it, and a second player of the file who is the same person finds it there.
    // The rows are rebuilt in one pass instead of being inserted one at a time.
    std::vector<TKVTOwner<TKVTObject>> Old;
    Old.reserve(static_cast<std::size_t>(FRows.Count()));
    // Taking rows from the back and then reversing leaves Old in the rows' order.
    while (FRows.Count() > 0)
        Old.push_back(FRows.Extract(FRows.Count() - 1));
    std::reverse(Old.begin(), Old.end());
    std::vector<TKVTOwner<TKVTObject>> Merged;
    Merged.reserve(Old.size());
    std::size_t Next = 0;          // the first old row not yet passed
    TKVTOwner<TKVTObject> Pending; // a new row, standing before Old[Next]
    // Whether row R sorts before player P under the merge rule.
    auto Below = [&](const TKVTOwner<TKVTObject>& R, const TPlayer* P) {
        return FCompare(R.get(), P) < 0;
    };
    const TPlayerList& Players = Tournament.Players();
    for (int I = 0; I < Players.Count(); ++I) {
        TPlayer* Player = Players.Player(I);
        // A player for whom ReduceToIdentityKey answers false is left out of the summary.
        if (!Player->ReduceToIdentityKey(FMergeRule))
            continue;
        // With Old [A, C] and players B, B, D: the first B passes A and makes a pending B, the
        // second B adds to that pending row, and D flushes B, passes C and makes a pending D,
        // giving A, B, C, D.
        if (Pending && Below(Pending, Player))
            Merged.push_back(std::move(Pending));
        // Old rows are passed only while no pending row stands, since a pending row always sorts
        // before Old[Next].
        if (!Pending)
            while (Next < Old.size() && Below(Old[Next], Player))
                Merged.push_back(std::move(Old[Next++]));
        TKVTObject* Target = Pending.get();
        // A pending row wins over Old[Next]: a player equal to the pending row adds to it.
        if (!Target && Next < Old.size() && FCompare(Old[Next].get(), Player) == 0)
            Target = Old[Next].get();
        if (!Target) {
            // The new row comes from this thread's object manager and is filled from the player
            // with its statistics cleared.
            TKVTOwner<TSumPlayer> Sum =
                ThreadObjectManager<TSumPlayerObjectManager>().AcquireObject();
            Sum->CreateForList(&FRows);
            Sum->Assign(*Player);
            Sum->ResetStats();
            Pending = TKVTOwner<TKVTObject>(Sum.release());
            Target = Pending.get();
        }
        // Pending rows are TSumPlayer and old rows came from earlier calls here, so the target is
        // read as a TPlayer.
        static_cast<TPlayer*>(Target)->AddStats(*Player);
    }
    if (Pending)
        Merged.push_back(std::move(Pending));
    for (; Next < Old.size(); ++Next)
        Merged.push_back(std::move(Old[Next]));
    FRows.SetCapacity(static_cast<int>(Merged.size()));
    for (TKVTOwner<TKVTObject>& R : Merged)
        FRows.Add(std::move(R));
}

void TPlayersSummary::Sort() {
    // The statistic order is set only after the last file, since TakeFile needs the rows in
    // identity order.
    SortByStat(FRows, FSortBy);
}

// ---- The run ---------------------------------------------------------------------------------

namespace {

// Thrown from a worker's walk when the run stops: the file is not searched, and the run, which
// sees the stop too, never hands it over.
struct TSearchCancelled {};

std::string FolderOfFile(const std::string& FileName) {
    // "a/b/t.kvt" gives "a/b".
    return std::filesystem::path(FileName).parent_path().string();
}

} // namespace

bool RunFolderSearch(const std::string& Root, TFolderSearch& Search, const TCountryList* Countries,
                     const std::function<bool()>& Cancelled,
                     const std::function<void(const TSearchProgress&)>& Progress,
                     unsigned Workers) {
    TSearchProgress Done;
    auto Tell = [&] {
        if (Progress)
            Progress(Done);
    };
    auto Stop = [&] { return Cancelled && Cancelled(); };
    // An empty root or a search without criteria searches nothing and still answers true, so Sort
    // never runs.
    if (Root.empty() || !Search.HasCriteria())
        return true;
    // Each folder is reported as it is listed, and the walk ends when the run is cancelled.
    TFolderWalk Walk = ListTournamentFiles(Root, [&](const std::string& Folder) {
        Done.Folder = Folder;
        Tell();
        return !Stop();
    });
    // Cancelled during the walk: no file is loaded and the run answers false.
    if (Stop())
        return false;
    Done.UnreadableFolders = Walk.UnreadableFolders;
    TLoadRun Run;
    Run.Workers = Workers;
    Run.Stopped = Stop;
    const bool Ended = LoadTournamentFiles(
        Walk.Files, Countries,
        [&](TTournament& Tournament) {
            // Checked before each file is prepared; the throw leaves this file unsearched.
            if (Stop())
                throw TSearchCancelled();
            // Each file gets its own match filter, since stages belong to one tournament.
            Search.PrepareFile(Tournament, FileMatchFilter(Search.Filter(), Tournament.Stages()));
        },
        [&](TLoadedTournament& Loaded) {
            ++Done.Files;
            Done.Folder = FolderOfFile(Loaded.FileName);
            // A file that could not be loaded counts as skipped.
            if (Loaded.Tournament)
                Search.TakeFile(*Loaded.Tournament);
            else
                ++Done.Skipped;
            Tell();
        },
        Run);
    // The loads stopped early: false, and Sort does not run on the partial rows.
    if (!Ended)
        return false;
    Search.Sort();
    return true;
}

// ---- The thread ------------------------------------------------------------------------------

TSearchThread::TSearchThread(std::string Root, std::unique_ptr<TFolderSearch> Search,
                             const TCountryList* Countries, unsigned Workers)
    : FSearch(std::move(Search)) {
    // FSearch is set in the initializer list, before the thread starts and can use it.
    FThread = std::thread(
        [this, Root = std::move(Root), Countries, Workers] { Execute(Root, Countries, Workers); });
}

TSearchThread::~TSearchThread() {
    // Cancels and joins, so Execute never outlives the members it uses.
    Stop();
}

void TSearchThread::Execute(const std::string& Root, const TCountryList* Countries,
                            unsigned Workers) {
    try {
        // Progress is stored under FLock because Progress() reads it from another thread.
        FCompleted = RunFolderSearch(
            Root, *FSearch, Countries, [this] { return FCancelled.load(); },
            [this](const TSearchProgress& P) {
                std::lock_guard<std::mutex> Guard(FLock);
                FProgress = P;
            },
            Workers);
    } catch (...) {
        // Any exception is kept for TakeResult to rethrow on the caller's thread.
        FFailure = std::current_exception();
    }
    // Set last, after FCompleted or FFailure is written.
    FFinished.store(true);
}

void TSearchThread::Stop() {
    FCancelled.store(true);
    if (FThread.joinable())
        FThread.join();
}

TSearchProgress TSearchThread::Progress() const {
    std::lock_guard<std::mutex> Guard(FLock);
    return FProgress;
}

std::unique_ptr<TFolderSearch> TSearchThread::TakeResult() {
    // Joining first makes sure Execute has finished writing FCompleted, FFailure and FSearch; it
    // waits when the search still runs.
    if (FThread.joinable())
        FThread.join();
    if (FFailure)
        std::rethrow_exception(std::exchange(FFailure, nullptr));
    if (!FCompleted)
        return nullptr;
    // The search is handed over once; a second call returns null.
    FCompleted = false;
    return std::move(FSearch);
}
