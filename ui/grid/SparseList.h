#pragma once
// Sparse storage for the string grid: a grid of thousands of mostly empty cells costs memory
// only for the sections that hold something.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

enum class TSPAQuantum { Small, Large }; // sections of 16 or 256 entries

// A directory of sections, a section allocated when a slot in it is first written. T is a
// type whose default value means "nothing stored" (a pointer or an owning pointer).
template <class T> class TSparsePointerArray {
public:
    explicit TSparsePointerArray(TSPAQuantum Quantum)
        : FShift(Quantum == TSPAQuantum::Small ? 4 : 8), FMask((1 << FShift) - 1) {}

    const T& GetAt(int Index) const {
        if (Index < 0)
            return Empty();
        const auto Section = static_cast<std::size_t>(Index >> FShift);
        if (Section >= FDirectory.size() || !FDirectory[Section])
            return Empty();
        return FDirectory[Section][static_cast<std::size_t>(Index & FMask)];
    }

    // Writing the empty value where nothing is stored allocates nothing.
    void PutAt(int Index, T Value) {
        if (Index < 0)
            throw std::out_of_range("sparse index");
        const auto Section = static_cast<std::size_t>(Index >> FShift);
        const bool IsEmpty = !Value;
        if (Section >= FDirectory.size()) {
            if (IsEmpty)
                return;
            FDirectory.resize(Section + 1);
        }
        auto& S = FDirectory[Section];
        if (!S) {
            if (IsEmpty)
                return;
            S = std::make_unique<T[]>(static_cast<std::size_t>(FMask) + 1);
        }
        S[static_cast<std::size_t>(Index & FMask)] = std::move(Value);
        if (!IsEmpty) {
            if (Index > FHighBound)
                FHighBound = Index;
        } else if (Index == FHighBound) {
            RecomputeHighBound();
        }
    }

    // Moves the value out, leaving the slot empty.
    T Take(int Index) {
        if (Index < 0 || Index > FHighBound)
            return T{};
        const auto Section = static_cast<std::size_t>(Index >> FShift);
        if (!FDirectory[Section])
            return T{};
        T Value = std::move(FDirectory[Section][static_cast<std::size_t>(Index & FMask)]);
        FDirectory[Section][static_cast<std::size_t>(Index & FMask)] = T{};
        if (Index == FHighBound)
            RecomputeHighBound();
        return Value;
    }

    int HighBound() const { return FHighBound; }

    // Calls F(Index, Value) for every stored entry in index order; stops at the first
    // non-zero answer and returns it.
    int ForAll(const std::function<int(int, const T&)>& F) const {
        for (std::size_t S = 0; S < FDirectory.size(); ++S) {
            if (!FDirectory[S])
                continue;
            for (int I = 0; I <= FMask; ++I) {
                const T& V = FDirectory[S][static_cast<std::size_t>(I)];
                if (!V)
                    continue;
                if (const int R = F(static_cast<int>(S << FShift) + I, V))
                    return R;
            }
        }
        return 0;
    }

    void Clear() {
        FDirectory.clear();
        FHighBound = -1;
    }

private:
    static const T& Empty() {
        static const T E{};
        return E;
    }
    void RecomputeHighBound() {
        for (int I = FHighBound; I >= 0; --I) {
            if (GetAt(I)) {
                FHighBound = I;
                return;
            }
        }
        FHighBound = -1;
    }

    int FShift;
    int FMask;
    std::vector<std::unique_ptr<T[]>> FDirectory;
    int FHighBound = -1;
};

// A list of sparse entries with a count of its own.
template <class T> class TSparseList {
public:
    explicit TSparseList(TSPAQuantum Quantum) : FList(Quantum) {}

    int Count() const { return FCount; }
    const T& Get(int Index) const {
        if (Index < 0)
            throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
        return FList.GetAt(Index);
    }
    void Put(int Index, T Value) {
        if (Index < 0)
            throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
        FList.PutAt(Index, std::move(Value));
        FCount = FList.HighBound() + 1;
    }
    void Insert(int Index, T Value) {
        if (Index < 0)
            throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
        for (int I = FList.HighBound(); I >= Index; --I)
            if (FList.GetAt(I))
                FList.PutAt(I + 1, FList.Take(I));
        FList.PutAt(Index, std::move(Value));
        FCount = std::max(FCount + 1, Index + 1);
    }
    // Outside 0..Count-1 nothing happens.
    void Delete(int Index) {
        if (Index < 0 || Index >= FCount)
            return;
        FList.Take(Index);
        const int High = FList.HighBound();
        for (int I = Index + 1; I <= High; ++I)
            if (FList.GetAt(I))
                FList.PutAt(I - 1, FList.Take(I));
        --FCount;
    }
    void Exchange(int A, int B) {
        T VA = FList.Take(A);
        T VB = FList.Take(B);
        Put(A, std::move(VB));
        Put(B, std::move(VA));
    }
    void Move(int From, int To) {
        if (From == To)
            return;
        T V = FList.Take(From);
        Delete(From);
        Insert(To, std::move(V));
    }
    T Take(int Index) { return FList.Take(Index); }
    void Clear() {
        FList.Clear();
        FCount = 0;
    }
    int ForAll(const std::function<int(int, const T&)>& F) const { return FList.ForAll(F); }
    int HighBound() const { return FList.HighBound(); }

private:
    TSparsePointerArray<T> FList;
    int FCount = 0;
};
