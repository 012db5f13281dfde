// The storage of match vectors: what a load carves out of blocks outlives the load, may be
// freed on any thread and mixes freely with vectors from the heap; a run of loads keeps freed
// blocks for the next loads and gives them back when it ends.

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

#include "model/Match.h"
#include "model/MatchStorage.h"
#include "model/Sanitizers.h"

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

#ifdef NDEBUG
constexpr bool AssertionsOn = false;
#else
constexpr bool AssertionsOn = true;
#endif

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

TEST(MatchStorage, ARunKeepsFreedBlocksForTheNextLoadsAndGivesThemBackAtItsEnd) {
    // Under the address sanitizer every vector has an allocation of its own.
    const std::size_t Share = AddressSanitized ? 0 : 2;
    {
        const TMatchStorageSpares Spares(2);
        std::vector<std::unique_ptr<TPlayerStats>> Loaded;
        {
            const TMatchStorageScope Scope;
            Loaded = MakeEntries(8000); // more blocks than the run keeps
        }
        EXPECT_EQ(TMatchStorageSpares::Kept(), 0u);
        Loaded.clear();
        EXPECT_EQ(TMatchStorageSpares::Kept(), Share);

        // A kept block is not cleared: what the next load reads is only what it made.
        std::vector<std::unique_ptr<TPlayerStats>> Next;
        {
            const TMatchStorageScope Scope;
            Next = MakeEntries(40);
            EXPECT_EQ(TMatchStorageSpares::Kept(), Share == 0 ? 0 : Share - 1);
        }
        for (std::size_t I = 0; I < Next.size(); ++I) {
            ASSERT_EQ(Next[I]->size(), I % 40 + 1);
            EXPECT_EQ(Next[I]->front().RawPlayerId, static_cast<std::int16_t>(I));
            const TPlayerStat& Last = Next[I]->back();
            EXPECT_EQ(Last.Player, NullRecordPlayer());
            EXPECT_EQ(Last.EarlierEntry, -1);
            EXPECT_EQ(Last.Flags, 0);
            EXPECT_EQ(Last.MinutesPlayed, UnknownMinutesPlayed);
            EXPECT_EQ(Last.TimeOnPitch, TIntervalList{});
            EXPECT_TRUE(Last.PlusMinus.empty());
            EXPECT_EQ(Last.RawPlayerId, I % 40 == 0 ? static_cast<std::int16_t>(I) : -1);
        }
        Next.clear();
        EXPECT_EQ(TMatchStorageSpares::Kept(), Share);
    }
    EXPECT_EQ(TMatchStorageSpares::Kept(), 0u);
}

// In builds with assertions the room no vector has built in yet holds one byte in a fresh block
// and another in a kept one, so a field that a constructor leaves unset reads differently in a
// run of loads than in a file loaded alone.
TEST(MatchStorage, RoomNotBuiltInHoldsThePoisonOfAFreshOrAKeptBlock) {
    if (!AssertionsOn)
        GTEST_SKIP() << "assertions are compiled out of this build";
    if (AddressSanitized)
        GTEST_SKIP() << "under the address sanitizer every vector has an allocation of its own";
    constexpr std::size_t Bytes = 96;
    auto Holds = [](void* Storage, unsigned char Byte) {
        const auto* P = static_cast<const unsigned char*>(Storage);
        return std::all_of(P, P + Bytes, [Byte](unsigned char B) { return B == Byte; });
    };
    const TMatchStorageSpares Spares(1);
    void* Piece = nullptr;
    {
        const TMatchStorageScope Scope;
        Piece = AllocateMatchStorage(Bytes);
        EXPECT_TRUE(Holds(Piece, TMatchStorageSpares::FreshPoison));
        std::memset(Piece, 0, Bytes); // what a load leaves
    }
    FreeMatchStorage(Piece); // the block's last piece: the block is kept
    ASSERT_EQ(TMatchStorageSpares::Kept(), 1u);
    {
        const TMatchStorageScope Scope;
        Piece = AllocateMatchStorage(Bytes);
        EXPECT_EQ(TMatchStorageSpares::Kept(), 0u);
        EXPECT_TRUE(Holds(Piece, TMatchStorageSpares::KeptPoison));
    }
    FreeMatchStorage(Piece);
    EXPECT_NE(TMatchStorageSpares::FreshPoison, TMatchStorageSpares::KeptPoison);
}

TEST(MatchStorageDeathTest, ScopesDoNotNest) {
    if (!AssertionsOn)
        GTEST_SKIP() << "assertions are compiled out of this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const TMatchStorageScope Outer;
            const TMatchStorageScope Inner;
        },
        "match storage scopes do not nest");
}
