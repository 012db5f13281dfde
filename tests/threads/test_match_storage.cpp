// The storage of match vectors: what a load carves out of blocks outlives the load, may be
// freed on any thread and mixes freely with vectors from the heap.

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

#include "model/Match.h"

namespace {

// Enough line-up entries for several blocks.
std::vector<std::unique_ptr<TPlayerStats>> MakeEntries(int Count) {
    std::vector<std::unique_ptr<TPlayerStats>> Made;
    for (int I = 0; I < Count; ++I) {
        Made.push_back(std::make_unique<TPlayerStats>(static_cast<std::size_t>(I % 40 + 1)));
        Made.back()->front().RawPlayerId = static_cast<std::int16_t>(I);
    }
    return Made;
}

} // namespace

TEST(MatchStorage, PiecesOutliveTheScopeAndAreFreedOnAnyThread) {
    std::vector<std::unique_ptr<TPlayerStats>> Loaded;
    {
        const TMatchStorageScope Scope;
        Loaded = MakeEntries(4000);
    }
    // A vector of the heap and one of a block exchange their storage.
    TPlayerStats FromHeap(3);
    FromHeap.swap(*Loaded[0]);
    EXPECT_EQ(FromHeap.size(), 1u);
    EXPECT_EQ(Loaded[0]->size(), 3u);

    // Half freed by another thread, half here, interleaved over the blocks.
    std::vector<std::unique_ptr<TPlayerStats>> Odd;
    for (std::size_t I = 1; I < Loaded.size(); I += 2)
        Odd.push_back(std::move(Loaded[I]));
    std::thread Other([&Odd] {
        for (std::size_t I = 0; I < Odd.size(); ++I)
            EXPECT_EQ(Odd[I]->front().RawPlayerId, static_cast<std::int16_t>(2 * I + 1));
        Odd.clear();
    });
    for (std::size_t I = 2; I < Loaded.size(); I += 2)
        EXPECT_EQ(Loaded[I]->front().RawPlayerId, static_cast<std::int16_t>(I));
    Loaded.clear();
    Other.join();

    // A new scope starts blocks of its own while the old pieces are gone.
    const TMatchStorageScope Again;
    EXPECT_EQ(MakeEntries(10).size(), 10u);
}
