#include "model/MatchStorage.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "model/Sanitizers.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// The address sanitizer sees every vector on its own only when each has an allocation of its
// own.
constexpr bool UseBlocks = !AddressSanitized;

// One huge page of the processor: the kernel then maps a block in one go.
constexpr std::size_t BlockSize = std::size_t{2} << 20;
// Every piece starts with the block it was carved out of (none for the heap), so that it can
// be given back without a look-up; the header keeps the pieces 16-byte aligned.
constexpr std::size_t HeaderSize = 16;
// Larger vectors are rare and would leave much of a block unused.
constexpr std::size_t LargestPiece = BlockSize / 16;

struct TBlock {
    // The pieces not yet freed, plus one while the block is the scope's current one.
    std::atomic<std::size_t> Live{1};
    std::size_t Used = 0;
};
constexpr std::size_t FirstPiece = (sizeof(TBlock) + HeaderSize - 1) / HeaderSize * HeaderSize;

thread_local bool GScoped = false;
thread_local TBlock* GCurrent = nullptr;

// A kept block links to the next in its first bytes.
struct TSpare {
    TSpare* Next;
};

// The kept blocks, shared by every thread; a block freed on one thread serves a load on another.
std::mutex GSparesLock;
TSpare* GSpares = nullptr;
std::size_t GSpareCount = 0;
std::size_t GSpareLimit = 0; // the sum of the runs alive

void* TakeSpare() {
    const std::lock_guard<std::mutex> Lock(GSparesLock);
    TSpare* Spare = GSpares;
    if (!Spare)
        return nullptr;
    GSpares = Spare->Next;
    --GSpareCount;
    return Spare;
}

// Builds with assertions poison the room no vector has built in yet (see TMatchStorageSpares):
// a fresh block would read zeros, which look like the value of many a field left unset.
#ifdef NDEBUG
constexpr bool NoPoison = true;
#else
constexpr bool NoPoison = false;
#endif

void Poison(void* Memory, unsigned char Byte) noexcept {
    if (!NoPoison)
        std::memset(Memory, Byte, BlockSize);
}

bool HasRoomForSpare() noexcept {
    return GSpareCount < GSpareLimit;
}

bool KeepSpare(void* Memory) noexcept {
    if (!NoPoison) {
        // Most blocks are freed outside any run: only one there is room for is poisoned, and
        // outside the lock, which the other threads' blocks need meanwhile.
        {
            const std::lock_guard<std::mutex> Lock(GSparesLock);
            if (!HasRoomForSpare())
                return false;
        }
        Poison(Memory, TMatchStorageSpares::KeptPoison);
    }
    const std::lock_guard<std::mutex> Lock(GSparesLock);
    if (!HasRoomForSpare())
        return false;
    GSpares = ::new (Memory) TSpare{GSpares};
    ++GSpareCount;
    return true;
}

TBlock* NewBlock() {
    void* Memory = TakeSpare();
    if (!Memory) {
        Memory = std::aligned_alloc(BlockSize, BlockSize);
        if (!Memory)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Only a hint: without huge pages the block is mapped page by page as usual.
        (void)::madvise(Memory, BlockSize, MADV_HUGEPAGE);
#endif
        Poison(Memory, TMatchStorageSpares::FreshPoison);
    }
    TBlock* Block = ::new (Memory) TBlock;
    Block->Used = FirstPiece;
    return Block;
}

void Release(TBlock* Block) noexcept {
    if (Block->Live.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    Block->~TBlock();
    if (!KeepSpare(Block))
        std::free(Block);
}

std::size_t PieceSize(std::size_t Bytes) {
    if (Bytes > LargestPiece)
        return 0;
    return (Bytes + HeaderSize - 1) / HeaderSize * HeaderSize + HeaderSize;
}

} // namespace

void* AllocateMatchStorage(std::size_t Bytes) {
    const std::size_t Piece = UseBlocks && GScoped ? PieceSize(Bytes) : 0;
    if (Piece == 0) {
        auto* Header = static_cast<unsigned char*>(::operator new(Bytes + HeaderSize));
        *reinterpret_cast<TBlock**>(Header) = nullptr;
        return Header + HeaderSize;
    }
    if (!GCurrent || GCurrent->Used + Piece > BlockSize) {
        TBlock* Block = NewBlock();
        if (GCurrent)
            Release(GCurrent);
        GCurrent = Block;
    }
    auto* Header = reinterpret_cast<unsigned char*>(GCurrent) + GCurrent->Used;
    GCurrent->Used += Piece;
    GCurrent->Live.fetch_add(1, std::memory_order_relaxed);
    *reinterpret_cast<TBlock**>(Header) = GCurrent;
    return Header + HeaderSize;
}

void FreeMatchStorage(void* Storage) noexcept {
    if (!Storage)
        return;
    auto* Header = static_cast<unsigned char*>(Storage) - HeaderSize;
    TBlock* Block = *reinterpret_cast<TBlock**>(Header);
    if (!Block) {
        ::operator delete(Header);
        return;
    }
    Release(Block);
}

TMatchStorageScope::TMatchStorageScope() {
    // A nested scope would end the outer one's blocks when it ends.
    assert(!GScoped && "match storage scopes do not nest");
    GScoped = true;
}

TMatchStorageScope::~TMatchStorageScope() {
    GScoped = false;
    if (GCurrent)
        Release(GCurrent);
    GCurrent = nullptr;
}

TMatchStorageSpares::TMatchStorageSpares(std::size_t Blocks) : FBlocks(UseBlocks ? Blocks : 0) {
    const std::lock_guard<std::mutex> Lock(GSparesLock);
    GSpareLimit += FBlocks;
}

TMatchStorageSpares::~TMatchStorageSpares() {
    TSpare* Freed = nullptr;
    {
        const std::lock_guard<std::mutex> Lock(GSparesLock);
        GSpareLimit -= FBlocks;
        while (GSpareCount > GSpareLimit) {
            TSpare* Spare = GSpares;
            GSpares = Spare->Next;
            --GSpareCount;
            Spare->Next = Freed;
            Freed = Spare;
        }
    }
    while (Freed) {
        TSpare* Next = Freed->Next;
        std::free(Freed);
        Freed = Next;
    }
}

std::size_t TMatchStorageSpares::Kept() {
    const std::lock_guard<std::mutex> Lock(GSparesLock);
    return GSpareCount;
}
