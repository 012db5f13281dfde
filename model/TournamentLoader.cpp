#include "model/TournamentLoader.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "model/Tournament.h"

namespace {

TLoadedTournament LoadOne(const std::string& FileName, const TCountryList* Countries,
                          const TPrepareLoaded& Prepare) {
    TLoadedTournament Result;
    Result.FileName = FileName;
    try {
        Result.Tournament = TTournament::LoadFromFile(FileName, Countries);
        if (Prepare)
            Prepare(*Result.Tournament);
    } catch (...) {
        Result.Tournament.reset();
        Result.Failure = std::current_exception();
    }
    return Result;
}

// The files handed out to the workers and the results waiting for the calling thread.
class TLoadQueue {
public:
    TLoadQueue(std::size_t Files, std::size_t Window) : FResults(Files), FWindow(Window) {}

    // The next file for a worker, or nothing when the run is over. A worker waits while the
    // results ahead of the caller fill the window.
    std::optional<std::size_t> Claim() {
        std::unique_lock<std::mutex> Lock(FLock);
        FChanged.wait(Lock, [this] {
            return FStopped || FNext == FResults.size() || FNext < FTaken + FWindow;
        });
        if (FStopped || FNext == FResults.size())
            return std::nullopt;
        return FNext++;
    }

    void Deliver(std::size_t Index, TLoadedTournament Result) {
        {
            std::lock_guard<std::mutex> Lock(FLock);
            FResults[Index] = std::move(Result);
        }
        FChanged.notify_all();
    }

    // The result of the file, once a worker has delivered it.
    TLoadedTournament Take(std::size_t Index) {
        TLoadedTournament Result;
        {
            std::unique_lock<std::mutex> Lock(FLock);
            FChanged.wait(Lock, [&] { return FResults[Index].has_value(); });
            Result = std::move(*FResults[Index]);
            FResults[Index].reset();
            FTaken = Index + 1;
        }
        FChanged.notify_all();
        return Result;
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> Lock(FLock);
            FStopped = true;
        }
        FChanged.notify_all();
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<std::optional<TLoadedTournament>> FResults;
    std::size_t FWindow;
    std::size_t FNext = 0;
    std::size_t FTaken = 0;
    bool FStopped = false;
};

} // namespace

void LoadTournamentFiles(const std::vector<std::string>& FileNames, const TCountryList* Countries,
                         const TPrepareLoaded& Prepare, const TTakeLoaded& Take,
                         unsigned Workers) {
    if (Workers == 0)
        Workers = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t Count = FileNames.size();
    const std::size_t Threads = std::min<std::size_t>(Workers, Count);
    if (Threads <= 1) {
        for (const std::string& FileName : FileNames) {
            TLoadedTournament Result = LoadOne(FileName, Countries, Prepare);
            Take(Result);
        }
        return;
    }

    // Two files a worker keeps every worker busy while the caller takes a slow result.
    TLoadQueue Queue(Count, 2 * Threads);
    std::vector<std::thread> Pool;
    Pool.reserve(Threads);
    auto JoinAll = [&Pool] {
        for (std::thread& T : Pool)
            if (T.joinable())
                T.join();
    };
    try {
        for (std::size_t W = 0; W < Threads; ++W)
            Pool.emplace_back([&] {
                while (std::optional<std::size_t> Index = Queue.Claim())
                    Queue.Deliver(*Index, LoadOne(FileNames[*Index], Countries, Prepare));
            });
        for (std::size_t I = 0; I < Count; ++I) {
            TLoadedTournament Result = Queue.Take(I);
            Take(Result);
        }
    } catch (...) {
        Queue.Stop();
        JoinAll();
        throw;
    }
    JoinAll();
}
