#include "model/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace {

thread_local bool GIsWorker = false;

// More threads gain little on the passes of a single document.
constexpr unsigned MostThreads = 8;

struct TJob {
    std::size_t Count = 0;
    std::size_t Grain = 1;
    std::size_t Ranges = 0;
    const std::function<void(std::size_t, std::size_t)>* Body = nullptr;
    std::atomic<std::size_t> Next{0};
    // Under the pool's lock.
    std::size_t Done = 0;
    std::size_t FailedRange = std::numeric_limits<std::size_t>::max();
    std::exception_ptr Failure;
};

class TPool {
public:
    TPool() {
        const unsigned Threads =
            std::min(std::max(1u, std::thread::hardware_concurrency()), MostThreads);
        for (unsigned I = 1; I < Threads; ++I)
            FThreads.emplace_back([this] { Work(); });
    }
    ~TPool() {
        {
            std::lock_guard<std::mutex> Lock(FLock);
            FStop = true;
        }
        FWake.notify_all();
        for (std::thread& T : FThreads)
            T.join();
    }
    TPool(const TPool&) = delete;
    TPool& operator=(const TPool&) = delete;

    // False when the pool has no workers or runs another pass: the caller then runs alone.
    bool TryRun(TJob& Job) {
        std::unique_lock<std::mutex> Busy(FRunning, std::try_to_lock);
        if (!Busy.owns_lock() || FThreads.empty())
            return false;
        {
            std::lock_guard<std::mutex> Lock(FLock);
            FJob = &Job;
            ++FGeneration;
        }
        FWake.notify_all();
        RunRanges(Job);
        std::unique_lock<std::mutex> Lock(FLock);
        FDone.wait(Lock, [&] { return Job.Done == Job.Ranges && FActive == 0; });
        FJob = nullptr;
        return true;
    }

private:
    void Work() {
        GIsWorker = true;
        std::uint64_t Seen = 0;
        std::unique_lock<std::mutex> Lock(FLock);
        for (;;) {
            FWake.wait(Lock, [&] { return FStop || (FJob && FGeneration != Seen); });
            if (FStop)
                return;
            Seen = FGeneration;
            TJob& Job = *FJob;
            ++FActive;
            Lock.unlock();
            RunRanges(Job);
            Lock.lock();
            --FActive;
            FDone.notify_all();
        }
    }

    void RunRanges(TJob& Job) {
        for (;;) {
            const std::size_t Range = Job.Next.fetch_add(1, std::memory_order_relaxed);
            if (Range >= Job.Ranges)
                return;
            const std::size_t Begin = Range * Job.Grain;
            std::exception_ptr Failure;
            try {
                (*Job.Body)(Begin, std::min(Job.Count, Begin + Job.Grain));
            } catch (...) {
                Failure = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> Lock(FLock);
                if (Failure && Range < Job.FailedRange) {
                    Job.FailedRange = Range;
                    Job.Failure = Failure;
                }
                ++Job.Done;
            }
            FDone.notify_all();
        }
    }

    std::mutex FRunning; // held by the thread whose pass the workers serve
    std::mutex FLock;
    std::condition_variable FWake;
    std::condition_variable FDone;
    TJob* FJob = nullptr;
    std::uint64_t FGeneration = 0;
    unsigned FActive = 0;
    bool FStop = false;
    std::vector<std::thread> FThreads;
};

TPool& EnginePool() {
    static TPool Pool;
    return Pool;
}

} // namespace

void ParallelForRanges(std::size_t Count, std::size_t Grain,
                       const std::function<void(std::size_t, std::size_t)>& Body) {
    if (Count == 0)
        return;
    Grain = std::max<std::size_t>(Grain, 1);
    if (GIsWorker || Count <= Grain) {
        const TWorkerThreadMark Mark;
        Body(0, Count);
        return;
    }
    TJob Job;
    Job.Count = Count;
    Job.Grain = Grain;
    Job.Ranges = (Count + Grain - 1) / Grain;
    Job.Body = &Body;
    // The calling thread works on the pass too; passes its ranges start stay on it.
    const TWorkerThreadMark Mark;
    if (!EnginePool().TryRun(Job)) {
        Body(0, Count);
        return;
    }
    if (Job.Failure)
        std::rethrow_exception(Job.Failure);
}

TWorkerThreadMark::TWorkerThreadMark() : FWasWorker(GIsWorker) {
    GIsWorker = true;
}

TWorkerThreadMark::~TWorkerThreadMark() {
    GIsWorker = FWasWorker;
}
