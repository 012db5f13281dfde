#include "model/TournamentLoader.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "model/Tournament.h"
#include "model/WorkerPool.h"

namespace {

TLoadedTournament LoadOne(const std::string& FileName, const TCountryList* Countries,
                          const TPrepareLoaded& Prepare) {
    TLoadedTournament Result;
    Result.FileName = FileName;
    try {
        Result.Tournament = TTournament::LoadFromFile(FileName, Countries, TUserStatsLink::None);
        if (Prepare)
            Prepare(*Result.Tournament);
    } catch (...) {
        Result.Tournament.reset();
        Result.Failure = std::current_exception();
    }
    return Result;
}

// The files handed out to the workers, the results waiting for the calling thread, and the
// documents the caller did not keep. Those go back to the worker that loaded them: freeing a
// document is about as costly as loading it, it would hold up the caller, and the worker's
// object pools take its objects back for the next file.
class TLoadQueue {
public:
    TLoadQueue(std::size_t Files, std::size_t Workers, std::size_t Window)
        : FResults(Files), FLoadedBy(Files), FDiscarded(Workers), FWindow(Window) {}

    // Runs one worker: frees what the caller gave back, loads the next file while the results
    // ahead of the caller leave room, and ends when the caller is done or the run stopped.
    void Work(std::size_t Worker, const std::function<TLoadedTournament(std::size_t)>& Load) {
        std::vector<std::unique_ptr<TTournament>>& Discarded = FDiscarded[Worker];
        std::unique_lock<std::mutex> Lock(FLock);
        for (;;) {
            FChanged.wait(Lock, [&] {
                return FStopped || FDone || !Discarded.empty() ||
                       (FNext < FResults.size() && FNext < FTaken + FWindow);
            });
            if (FStopped)
                return;
            if (!Discarded.empty()) {
                std::vector<std::unique_ptr<TTournament>> Free;
                Free.swap(Discarded);
                Lock.unlock();
                Free.clear();
                Lock.lock();
                continue;
            }
            if (FDone)
                return;
            const std::size_t Index = FNext++;
            Lock.unlock();
            TLoadedTournament Result = Load(Index);
            Lock.lock();
            FResults[Index] = std::move(Result);
            FLoadedBy[Index] = Worker;
            FChanged.notify_all();
        }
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

    // Hands a document the caller did not keep back to the worker that loaded the file.
    void Discard(std::size_t Index, std::unique_ptr<TTournament> Tournament) {
        if (!Tournament)
            return;
        {
            std::lock_guard<std::mutex> Lock(FLock);
            FDiscarded[FLoadedBy[Index]].push_back(std::move(Tournament));
        }
        FChanged.notify_all();
    }

    // Every result taken: the workers free what is left to them and end.
    void Finish() { Signal(FDone); }
    // The caller failed: the workers end; what they hold is freed with the queue.
    void Stop() { Signal(FStopped); }

private:
    void Signal(bool& Flag) {
        {
            std::lock_guard<std::mutex> Lock(FLock);
            Flag = true;
        }
        FChanged.notify_all();
    }

    std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<std::optional<TLoadedTournament>> FResults;
    std::vector<std::size_t> FLoadedBy;
    std::vector<std::vector<std::unique_ptr<TTournament>>> FDiscarded;
    std::size_t FWindow;
    std::size_t FNext = 0;
    std::size_t FTaken = 0;
    bool FDone = false;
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

    // Everything the workers use lives until they are joined, also when the caller fails.
    const std::function<TLoadedTournament(std::size_t)> Load = [&](std::size_t Index) {
        return LoadOne(FileNames[Index], Countries, Prepare);
    };
    // Two files a worker keeps every worker busy while the caller takes a slow result.
    TLoadQueue Queue(Count, Threads, 2 * Threads);
    std::vector<std::thread> Pool;
    Pool.reserve(Threads);
    auto JoinAll = [&Pool] {
        for (std::thread& T : Pool)
            if (T.joinable())
                T.join();
    };
    try {
        for (std::size_t W = 0; W < Threads; ++W)
            Pool.emplace_back([&Queue, &Load, W] {
                const TWorkerThreadMark Mark;
                Queue.Work(W, Load);
            });
        for (std::size_t I = 0; I < Count; ++I) {
            TLoadedTournament Result = Queue.Take(I);
            Take(Result);
            Queue.Discard(I, std::move(Result.Tournament));
        }
        Queue.Finish();
    } catch (...) {
        Queue.Stop();
        JoinAll();
        throw;
    }
    JoinAll();
}
