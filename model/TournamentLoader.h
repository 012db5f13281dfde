#pragma once
// Loading many tournament files at once, as the folder search does: a pool of worker threads
// reads each file into a document of its own, and the caller takes the documents one by one
// in the order of the files.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// Loads the files through the installed file format, each into a fresh document, on Workers
// threads (0: one per hardware thread), and hands every result to Take on the calling thread
// in the order of FileNames. Only a few results wait for Take at any time, so a run over many
// files never holds them all. A failure thrown by Take ends the run: the workers finish the
// files they have begun, and the failure is thrown to the caller.
void LoadTournamentFiles(const std::vector<std::string>& FileNames, const TCountryList* Countries,
                         const TPrepareLoaded& Prepare, const TTakeLoaded& Take,
                         unsigned Workers = 0);
