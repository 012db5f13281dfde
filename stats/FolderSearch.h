#pragma once
// The folder search: every tournament file below a folder is loaded on a pool of workers into a
// document of its own and searched there; the searching thread takes the files in the order of
// the walk and gathers their rows. Three searches: players by name and date of birth, teams by
// name, and every player summed over the files by person.
//
// Nothing here touches the open tournament: the criteria are plain copies, the stage of the
// filter goes by its path, and every row owns what it shows.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/MatchFilter.h"
#include "model/PackedDate.h"
#include "model/Persons.h"
#include "model/StatInfo.h"

class TCountryList;
class TStageList;
class TTournament;

// The selector's record of a search without any object of a document.
struct TSearchFilter {
    std::string StagePath; // empty: the stages the default filter takes
    std::uint8_t VenueSides = vsAll;
    TPackedDate DateFrom = OpenLowerDate;
    TPackedDate DateTo = OpenUpperDate;
    TStateMask StateMask{true, false, false, false};
    std::uint8_t ResultMode = 1;
};

// The record of a view's filter; the stage is read by its path.
TSearchFilter MakeSearchFilter(const TMatchFilter& Filter);
// The filter for one file: its stage found by the path, with the stage set of that stage; a
// path the file does not have takes no match of it.
TMatchFilter FileMatchFilter(const TSearchFilter& Search, const TStageList& Stages);

// What a search does with the files. PrepareFile runs on the pool's workers, several files at
// once, and may only read the search; TakeFile and Sort run on the searching thread.
class TFolderSearch {
public:
    explicit TFolderSearch(const TSearchFilter& Filter) : FFilter(Filter) {}
    TFolderSearch(const TFolderSearch&) = delete;
    TFolderSearch& operator=(const TFolderSearch&) = delete;
    virtual ~TFolderSearch() = default;

    // Whether the criteria ask for anything; a search without them walks no folder.
    virtual bool HasCriteria() const { return true; }
    // The walks over the file's matches, with the file's own filter.
    virtual void PrepareFile(TTournament& Tournament, const TMatchFilter& Filter) const = 0;
    // The rows of the prepared file, in the order of the walk.
    virtual void TakeFile(TTournament& Tournament) = 0;
    // The rows in their order and the totals.
    virtual void Sort() = 0;

    const TSearchFilter& Filter() const { return FFilter; }

private:
    TSearchFilter FFilter;
};

// The players of each file whose names begin with the prefixes and whose date of birth is the
// one asked for, with their statistics there; one row per file and player.
class TPlayerSearch : public TFolderSearch {
public:
    // The texts as typed (";" separates prefixes); an unknown date asks for none.
    TPlayerSearch(const TSearchFilter& Filter, const std::string& ShortNames,
                  const std::string& FirstNames, const std::string& Surnames,
                  const TPackedDate& DateOfBirth);

    bool HasCriteria() const override;
    bool Matches(const TPlayer& Player) const;
    void PrepareFile(TTournament& Tournament, const TMatchFilter& Filter) const override;
    void TakeFile(TTournament& Tournament) override;
    // By file name, then short name; then the totals.
    void Sort() override;

    // Owns its TTourPlayer rows.
    TPlayerList& Rows() { return FRows; }
    const TPlayerList& Rows() const { return FRows; }
    TPlayer& Totals() { return FTotals; }

private:
    std::vector<std::string> FShortNames, FFirstNames, FSurnames;
    TPackedDate FDateOfBirth;
    TPlayerList FRows{nullptr, TListOwnership::Owns};
    TPlayer FTotals;
};

// The teams of each file whose short names begin with the prefixes, with their statistics
// there; one row per file and team.
class TTeamSearch : public TFolderSearch {
public:
    TTeamSearch(const TSearchFilter& Filter, const std::string& ShortNames);

    bool HasCriteria() const override { return !FShortNames.empty(); }
    void PrepareFile(TTournament& Tournament, const TMatchFilter& Filter) const override;
    void TakeFile(TTournament& Tournament) override;
    // By file name, then short name; then the totals.
    void Sort() override;

    // Owns its TTourTeam rows.
    TTeamList& Rows() { return FRows; }
    const TTeamList& Rows() const { return FRows; }
    TTeam& Totals() { return FTotals; }

private:
    std::vector<std::string> FShortNames;
    TTeamList FRows{nullptr, TListOwnership::Owns};
    TTeam FTotals;
};

// Every player of every file, one row per person: the merge rule ("MergeRules" index, see
// PersonIdentityCompare) says who is the same person in two files. A player who lacks what the
// rule compares is left out. The rows hold what the rule compares of the person first met.
class TPlayersSummary : public TFolderSearch {
public:
    TPlayersSummary(const TSearchFilter& Filter, int MergeRule, const TStatInfo& SortBy);

    void PrepareFile(TTournament& Tournament, const TMatchFilter& Filter) const override;
    void TakeFile(TTournament& Tournament) override;
    // By the statistic (larger first), ties by sort name.
    void Sort() override;
    void SetSortBy(const TStatInfo& SortBy) { FSortBy = SortBy; }

    // Owns its TSumPlayer rows; in the order of the merge rule until sorted.
    TPlayerList& Rows() { return FRows; }
    const TPlayerList& Rows() const { return FRows; }

private:
    int FMergeRule;
    TKVTCompare FCompare;
    TStatInfo FSortBy;
    TPlayerList FRows{nullptr, TListOwnership::Owns};
};

// How far a search has come.
struct TSearchProgress {
    std::string Folder;        // being listed, or holding the file taken last
    int Files = 0;             // files taken
    int Skipped = 0;           // of them, files that could not be read or searched
    int UnreadableFolders = 0; // folders that could not be listed
    bool operator==(const TSearchProgress&) const = default;
};

// Searches the tournament files below Root (empty: none) through Search, loading them on
// Workers threads (0: one per hardware thread) with the program's country list. The rows are
// exactly those one thread walking the folder in order would give. Progress is told on the
// calling thread. Cancelled is asked between folders and files, by the workers too (see
// TLoadRun::Stopped); once it answers true no file is started any more, the run ends as soon as
// the files being loaded are done, and the answer is false. A file that cannot be loaded or
// searched is skipped and counted; any other failure is thrown.
bool RunFolderSearch(const std::string& Root, TFolderSearch& Search, const TCountryList* Countries,
                     const std::function<bool()>& Cancelled,
                     const std::function<void(const TSearchProgress&)>& Progress,
                     unsigned Workers = 0);

// One search on a thread of its own, the owner of the run. It starts at once and never calls
// back: the caller asks how far it has come and whether it has finished, and takes the result.
class TSearchThread {
public:
    TSearchThread(std::string Root, std::unique_ptr<TFolderSearch> Search,
                  const TCountryList* Countries, unsigned Workers = 0);
    // Stops the run and waits for it.
    ~TSearchThread();
    TSearchThread(const TSearchThread&) = delete;
    TSearchThread& operator=(const TSearchThread&) = delete;

    // The run starts no other file and ends as soon as the files being loaded are done; it is
    // waited for.
    void Stop();
    // Stop without waiting: the run ends on its own, and the destructor or Stop joins it.
    void RequestStop() { FCancelled.store(true); }
    bool Finished() const { return FFinished.load(); }
    TSearchProgress Progress() const;
    // Waits for the end: the search with its rows, or null when the run was stopped before it
    // got there. A failure of the run is thrown here.
    std::unique_ptr<TFolderSearch> TakeResult();

private:
    void Execute(const std::string& Root, const TCountryList* Countries, unsigned Workers);

    std::unique_ptr<TFolderSearch> FSearch;
    std::atomic<bool> FCancelled{false};
    std::atomic<bool> FFinished{false};
    mutable std::mutex FLock;
    TSearchProgress FProgress;   // guarded by FLock
    bool FCompleted = false;     // written by the run before it finishes
    std::exception_ptr FFailure; // likewise
    std::thread FThread;
};
