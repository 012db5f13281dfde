#include "model/TournamentLoader.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "model/MatchStorage.h"
#include "model/Tournament.h"
#include "model/WorkerPool.h"

namespace {

// Everything in the try: a failure here must become the file's, never escape a worker's thread.
// The file name is set by the caller, on its own thread.
TLoadedTournament LoadOne(const std::string& FileName, const TCountryList* Countries,
                          const TPrepareLoaded& Prepare) {
    TLoadedTournament Result;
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
//
// Every thread sleeps on a condition of its own and is woken only when there is work for it: the
// caller by the file it waits for, an idle worker when a slot of the window opens for it or a
// document comes back to it. Waking all on every change costs more than a small file's load
// once there are more than a few workers.
class TLoadQueue {
public:
    TLoadQueue(std::size_t Files, std::size_t Workers, const std::function<bool()>& Stopped)
        : FResults(Files), FLoadedBy(Files), FWorkers(Workers), FStoppedByCaller(Stopped),
          FWindow(WindowFor(Workers)) {
        FIdle.reserve(Workers);
    }

    // Fewer workers than the queue was made for were started.
    void SetWorkers(std::size_t Started) {
        std::lock_guard<std::mutex> Lock(FLock);
        FWindow = WindowFor(Started);
    }

    // Runs one worker: frees what the caller gave back, loads the next file while the results
    // ahead of the caller leave room and the run is not stopped, and ends when the caller is
    // done or the run stopped.
    void Work(std::size_t Worker, const std::function<TLoadedTournament(std::size_t)>& Load) {
        TWorker& Me = FWorkers[Worker];
        std::unique_lock<std::mutex> Lock(FLock);
        for (;;) {
            if (FStopped)
                return;
            if (!Me.Discarded.empty()) {
                std::vector<std::unique_ptr<TTournament>> Free;
                Free.swap(Me.Discarded);
                Lock.unlock();
                Free.clear();
                Lock.lock();
                continue;
            }
            if (FDone)
                return;
            if (!HasSlot()) {
                // Off the list again when woken: by a slot, a document or the run's end.
                Me.Idle = true;
                FIdle.push_back(Worker);
                while (Me.Idle && !FStopped && !FDone && Me.Discarded.empty())
                    Me.Wake.wait(Lock);
                if (Me.Idle)
                    LeaveIdle(Worker);
                continue;
            }
            if (FStoppedByCaller()) {
                // The file the caller waits for may be one that will never be loaded now.
                FStopped = true;
                Lock.unlock();
                FArrived.notify_one();
                return;
            }
            const std::size_t Index = FNext++;
            Lock.unlock();
            TLoadedTournament Result = Load(Index);
            Lock.lock();
            FResults[Index] = std::move(Result);
            FLoadedBy[Index] = Worker;
            if (Index == FAwaited) {
                Lock.unlock();
                FArrived.notify_one();
                Lock.lock();
            }
        }
    }

    // The result of the file, once a worker has delivered it; none when the run was stopped
    // before the file was begun.
    std::optional<TLoadedTournament> Take(std::size_t Index) {
        std::unique_lock<std::mutex> Lock(FLock);
        FAwaited = Index;
        FArrived.wait(Lock,
                      [&] { return FResults[Index].has_value() || (FStopped && Index >= FNext); });
        FAwaited = NoFile;
        if (!FResults[Index])
            return std::nullopt;
        TLoadedTournament Result = std::move(*FResults[Index]);
        FResults[Index].reset();
        FTaken = Index + 1;
        // The window moved on by one file: one more worker may load.
        TWorker* Woken = HasSlot() ? WakeIdle() : nullptr;
        Lock.unlock();
        if (Woken)
            Woken->Wake.notify_one();
        return Result;
    }

    // Hands a document the caller did not keep back to the worker that loaded the file.
    void Discard(std::size_t Index, std::unique_ptr<TTournament> Tournament) {
        if (!Tournament)
            return;
        std::unique_lock<std::mutex> Lock(FLock);
        const std::size_t Worker = FLoadedBy[Index];
        TWorker& Owner = FWorkers[Worker];
        Owner.Discarded.push_back(std::move(Tournament));
        if (!Owner.Idle)
            return;
        LeaveIdle(Worker);
        Lock.unlock();
        Owner.Wake.notify_one();
    }

    // Every result taken: the workers free what is left to them and end.
    void Finish() { Signal(FDone); }
    // The caller failed or the run was stopped: the workers end; what they hold is freed with
    // the queue.
    void Stop() { Signal(FStopped); }

private:
    static constexpr std::size_t NoFile = static_cast<std::size_t>(-1);

    // Two files a worker keep every worker busy while the caller takes a slow result.
    static std::size_t WindowFor(std::size_t Workers) { return 2 * Workers; }

    struct TWorker {
        std::condition_variable Wake;
        bool Idle = false; // on FIdle, asleep or about to be
        std::vector<std::unique_ptr<TTournament>> Discarded;
    };

    bool HasSlot() const { return FNext < FResults.size() && FNext < FTaken + FWindow; }

    // The worker that went idle last, its caches the warmest; off the list.
    TWorker* WakeIdle() {
        if (FIdle.empty())
            return nullptr;
        TWorker& Woken = FWorkers[FIdle.back()];
        FIdle.pop_back();
        Woken.Idle = false;
        return &Woken;
    }

    void LeaveIdle(std::size_t Worker) {
        FWorkers[Worker].Idle = false;
        FIdle.erase(std::find(FIdle.begin(), FIdle.end(), Worker));
    }

    void Signal(bool& Flag) {
        {
            std::lock_guard<std::mutex> Lock(FLock);
            Flag = true;
        }
        for (TWorker& Worker : FWorkers)
            Worker.Wake.notify_one();
    }

    std::mutex FLock;
    std::condition_variable FArrived; // the caller's
    std::vector<std::optional<TLoadedTournament>> FResults;
    std::vector<std::size_t> FLoadedBy;
    std::vector<TWorker> FWorkers;
    std::vector<std::size_t> FIdle; // the workers asleep for want of a slot, the latest last
    const std::function<bool()>& FStoppedByCaller; // asked before each file; outlives the queue
    std::size_t FWindow;
    std::size_t FNext = 0;
    std::size_t FTaken = 0;
    std::size_t FAwaited = NoFile;
    bool FDone = false;
    bool FStopped = false;
};

} // namespace

bool LoadTournamentFiles(const std::vector<std::string>& FileNames, const TCountryList* Countries,
                         const TPrepareLoaded& Prepare, const TTakeLoaded& Take,
                         const TLoadRun& Run) {
    const unsigned Workers =
        Run.Workers != 0 ? Run.Workers : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t Count = FileNames.size();
    const std::size_t Threads = std::min<std::size_t>(Workers, Count);
    // Asked by the workers too, through the queue.
    const std::function<bool()> Stopped = [&Run] { return Run.Stopped && Run.Stopped(); };
    // A finished load's blocks serve the next; they go back to the system when the run ends.
    // A worker's files in flight: two in the window, the one it loads, and about one given
    // back and not yet freed. Fewer spares left most small files on eight workers a fresh block.
    const TMatchStorageSpares Spares(4 * std::max<std::size_t>(Threads, 1));
    auto LoadAlone = [&] {
        for (const std::string& FileName : FileNames) {
            if (Stopped())
                return false;
            TLoadedTournament Result = LoadOne(FileName, Countries, Prepare);
            if (Stopped())
                return false;
            Result.FileName = FileName;
            Take(Result);
        }
        return true;
    };
    if (Threads <= 1)
        return LoadAlone();

    // Everything the workers use lives until they are joined, also when the caller fails.
    const std::function<TLoadedTournament(std::size_t)> Load = [&](std::size_t Index) {
        return LoadOne(FileNames[Index], Countries, Prepare);
    };
    TLoadQueue Queue(Count, Threads, Stopped);
    std::vector<std::thread> Pool;
    Pool.reserve(Threads); // so that adding a started thread cannot fail
    for (std::size_t W = 0; W < Threads; ++W) {
        std::function<void()> Body = [&Queue, &Load, W] {
            const TWorkerThreadMark Mark;
            Queue.Work(W, Load);
        };
        try {
            Pool.push_back(Run.Start ? Run.Start(std::move(Body)) : std::thread(std::move(Body)));
        } catch (...) {
            // The system has no thread to spare: the run goes on with the workers it has.
            break;
        }
    }
    auto JoinAll = [&Pool] {
        for (std::thread& T : Pool)
            if (T.joinable())
                T.join();
    };
    if (Pool.empty())
        return LoadAlone();
    if (Pool.size() < Threads)
        Queue.SetWorkers(Pool.size());
    try {
        for (std::size_t I = 0; I < Count; ++I) {
            std::optional<TLoadedTournament> Result;
            if (!Stopped())
                Result = Queue.Take(I);
            if (!Result || Stopped()) {
                Queue.Stop();
                JoinAll();
                return false;
            }
            Result->FileName = FileNames[I];
            Take(*Result);
            Queue.Discard(I, std::move(Result->Tournament));
        }
        Queue.Finish();
    } catch (...) {
        Queue.Stop();
        JoinAll();
        throw;
    }
    JoinAll();
    return true;
}
