#pragma once
// Loading many tournament files at once, as the folder search does: a pool of worker threads
// reads each file into a document of its own, and the caller takes the documents one by one
// in the order of the files.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/WorkerPool.h"

class TCountryList;
class TTournament;

// One file of the run: its document, or why it could not be loaded.
struct TLoadedTournament {
    std::string FileName;
    std::unique_ptr<TTournament> Tournament; // null when the load failed
    std::exception_ptr Failure;              // null when it succeeded
};

// What runs on a worker with each document it has loaded (a recalculation, a walk); a
// failure it throws becomes the file's failure.
using TPrepareLoaded = std::function<void(TTournament&)>;
// What the calling thread does with each result; it may keep the document.
using TTakeLoaded = std::function<void(TLoadedTournament&)>;

// How a run goes besides its files.
struct TLoadRun {
    // The threads that load: 0, one per hardware thread.
    unsigned Workers = 0;
    // Asked by each worker before it starts a file, and by the calling thread before it hands
    // a result over, from several threads at once and under the run's lock (so it must answer
    // at once). Once it has answered true it must go on doing so: then no file is started any
    // more and the run ends as soon as the loads in flight are done. Empty: never.
    std::function<bool()> Stopped;
    // Starts each worker; std::thread's constructor when empty. A worker that cannot be started
    // leaves the run to the workers started before it, or to the calling thread alone.
    TStartThread Start;
};

// Loads the files through the installed file format, each into a fresh document, and hands
// every result to Take on the calling thread in the order of FileNames. Only a few results wait
// for Take at any time, so a run over many files never holds them all. A failure thrown by
// Take ends the run: the workers finish the files they have begun, and the failure is thrown to
// the caller. Returns false when the run was stopped before every file was handed over.
bool LoadTournamentFiles(const std::vector<std::string>& FileNames, const TCountryList* Countries,
                         const TPrepareLoaded& Prepare, const TTakeLoaded& Take,
                         const TLoadRun& Run);
// The same on Workers threads, never stopped.
inline void LoadTournamentFiles(const std::vector<std::string>& FileNames,
                                const TCountryList* Countries, const TPrepareLoaded& Prepare,
                                const TTakeLoaded& Take, unsigned Workers = 0) {
    TLoadRun Run;
    Run.Workers = Workers;
    LoadTournamentFiles(FileNames, Countries, Prepare, Take, Run);
}
