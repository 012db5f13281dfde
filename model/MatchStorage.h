#pragma once
// Storage of the larger vectors a match owns (line-up entries and values, goals, bookings).
// While a thread reads a file's matches under a TMatchStorageScope, these vectors are carved
// out of large blocks: one allocation per block instead of one per vector, and the block's
// pages come in bulk. Elsewhere they come from the heap. A block lives until the last vector
// carved out of it is freed, on whatever thread, so a match may outlive the load and the
// document that read it; then it goes back to the system, or serves another load (see
// TMatchStorageSpares).

#include <cstddef>

void* AllocateMatchStorage(std::size_t Bytes);
void FreeMatchStorage(void* Storage) noexcept;

// The vectors of matches made on this thread while it lives come from blocks. Scopes do not
// nest (debug builds assert it).
class TMatchStorageScope {
public:
    TMatchStorageScope();
    ~TMatchStorageScope();
    TMatchStorageScope(const TMatchStorageScope&) = delete;
    TMatchStorageScope& operator=(const TMatchStorageScope&) = delete;
};

// While a run of many loads lives, blocks whose pieces are all freed are kept for the next
// loads instead of going back to the system, up to the sum of the runs' Blocks: a fresh block
// costs a page fault, a map and an unmap, as much as loading a small file. Whatever is kept when
// the last run ends is freed.
//
// A kept block is not cleared, so a piece holds whatever the last load left there until its
// vector has constructed it. That is safe only because every constructor of the types built in
// the blocks sets every field: TGoal, TMissedPenalty, TBooking, TPenalty, TTeamStat and
// TPlayerStat (with its TIntervalList, TManualPlusMinusArray, TLineUpTime and TPlusMinusCount)
// in model/Match.h, and the bytes of a line-up's values, which the vector zeroes. A field added
// to one of them without an initializer reads stale data. Builds with assertions fill a fresh
// block with one byte and a kept block with another, so such a field reads differently in a run
// of loads than in a file loaded alone, and the tests that compare the two see it.
class TMatchStorageSpares {
public:
    explicit TMatchStorageSpares(std::size_t Blocks);
    ~TMatchStorageSpares();
    TMatchStorageSpares(const TMatchStorageSpares&) = delete;
    TMatchStorageSpares& operator=(const TMatchStorageSpares&) = delete;

    // The blocks kept now (for tests).
    static std::size_t Kept();
    // The bytes a piece holds before its vector builds anything there, in builds with
    // assertions: of a fresh block, and of a kept one (for tests).
    static constexpr unsigned char FreshPoison = 0xA5;
    static constexpr unsigned char KeptPoison = 0x5A;

private:
    std::size_t FBlocks;
};

template <class T> struct TMatchAllocator {
    using value_type = T;

    TMatchAllocator() = default;
    template <class U> TMatchAllocator(const TMatchAllocator<U>&) noexcept {}

    T* allocate(std::size_t Count) {
        return static_cast<T*>(AllocateMatchStorage(Count * sizeof(T)));
    }
    void deallocate(T* Storage, std::size_t) noexcept { FreeMatchStorage(Storage); }

    template <class U> bool operator==(const TMatchAllocator<U>&) const noexcept { return true; }
};
