// The engine's worker pool: every index once, the first failure in order, passes on a worker's
// own thread, and a pool that cannot start its threads.

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "model/WorkerPool.h"

// Counts 0, 1, 63, 64, 65 and 5000 sit around the grain of 64: no index at all, one short range,
// exactly one full range, one index past it, and many ranges. The counters are atomic because
// ranges may run on different threads, and each index must end at exactly one.
TEST(WorkerPool, EveryIndexOnceAndNestedPassesStayOnTheirThread) {
    for (std::size_t Count : {0u, 1u, 63u, 64u, 65u, 5000u}) {
        SCOPED_TRACE(Count);
        std::vector<std::atomic<int>> Seen(Count);
        std::atomic<bool> NestedLeftItsThread{false};
        ParallelForRanges(Count, 64, [&](std::size_t Begin, std::size_t End) {
            // A range is never longer than the grain, nor than Count when Count is smaller. For
            // Count 65 that bound is 64, and for Count 0 it is 0.
            EXPECT_LE(End - Begin, Count <= 64 ? Count : 64u);
            for (std::size_t I = Begin; I < End; ++I)
                ++Seen[I];
            const std::thread::id Here = std::this_thread::get_id();
            // A pass started inside a range: the test expects each of its ranges to run on the
            // thread of the outer range, which `Here` records.
            ParallelForRanges(500, 10, [&](std::size_t, std::size_t) {
                if (std::this_thread::get_id() != Here)
                    NestedLeftItsThread = true;
            });
        });
        for (std::size_t I = 0; I < Count; ++I)
            ASSERT_EQ(Seen[I], 1) << I;
        EXPECT_FALSE(NestedLeftItsThread);
    }
}

TEST(WorkerPool, TheFailureNearestTheStartReachesTheCaller) {
    for (int Round = 0; Round < 20; ++Round) {
        try {
            // With a grain of 10, ranges begin at multiples of 10, so the ranges at 300, 600 and
            // 900 throw. Over 20 rounds the later ones may fail first, yet the caller must always
            // get the one from 300.
            ParallelForRanges(1000, 10, [](std::size_t Begin, std::size_t) {
                if (Begin % 300 == 0 && Begin > 0)
                    throw std::runtime_error(std::to_string(Begin));
            });
            FAIL() << "no failure";
        } catch (const std::runtime_error& E) {
            EXPECT_STREQ(E.what(), "300");
        }
    }
}

TEST(WorkerPool, AMarkedThreadRunsItsPassAlone) {
    std::thread Worker([] {
        // While the mark lives on this thread, the pass below is expected to run every range here
        // and none elsewhere.
        const TWorkerThreadMark Mark;
        const std::thread::id Here = std::this_thread::get_id();
        std::atomic<int> Elsewhere{0};
        ParallelForRanges(5000, 8, [&](std::size_t, std::size_t) {
            if (std::this_thread::get_id() != Here)
                ++Elsewhere;
        });
        EXPECT_EQ(Elsewhere, 0);
    });
    Worker.join();
}

// A thread that cannot be started leaves a pool without workers, the ones already started
// stopped and joined; its passes still cover every index, on the caller.
TEST(WorkerPool, APoolWhoseThreadCannotStartRunsItsPassesOnTheCaller) {
    // Case 0 fails the very first start. Case 2 fails the third, after two threads were already
    // started. Either way the pool ends with no workers.
    for (int FailingStart : {0, 2}) {
        SCOPED_TRACE(FailingStart);
        int Starts = 0;
        TWorkerPool Pool(5, [&](std::function<void()> Body) {
            if (Starts++ == FailingStart)
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(Body));
        });
        EXPECT_EQ(Pool.Workers(), 0u);
        const std::thread::id Here = std::this_thread::get_id();
        std::vector<int> Seen(1000);
        // A plain bool and plain ints: with every range on the caller, ThreadSanitizer would flag
        // any range run on another thread.
        bool Elsewhere = false;
        Pool.ParallelForRanges(Seen.size(), 10, [&](std::size_t Begin, std::size_t End) {
            Elsewhere = Elsewhere || std::this_thread::get_id() != Here;
            for (std::size_t I = Begin; I < End; ++I)
                ++Seen[I];
        });
        EXPECT_EQ(Seen, std::vector<int>(1000, 1));
        EXPECT_FALSE(Elsewhere);
    }

    // With the default start, a request for 5 reports 4 workers. The atomic counters here allow
    // ranges to run on those threads.
    TWorkerPool Whole(5);
    EXPECT_EQ(Whole.Workers(), 4u);
    std::vector<std::atomic<int>> Seen(1000);
    Whole.ParallelForRanges(Seen.size(), 10, [&](std::size_t Begin, std::size_t End) {
        for (std::size_t I = Begin; I < End; ++I)
            ++Seen[I];
    });
    for (std::size_t I = 0; I < Seen.size(); ++I)
        ASSERT_EQ(Seen[I], 1) << I;
}
