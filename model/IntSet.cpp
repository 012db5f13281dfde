/*
 * Keeps each set as an ascending vector, so that lookup and insertion use binary search;
 * SetContains, SetLowerBound and SetInclude rely on that order.
 */
#include "model/IntSet.h"

#include <algorithm>

void SetClear(TSet& S) {
    S.clear();
}

void SetSingleton(std::int32_t Value, TSet& S) {
    S.assign(1, Value);
}

void SetSort(TSet& S) {
    std::sort(S.begin(), S.end());
}

std::size_t SetLowerBound(std::int32_t Value, const TSet& S) {
    return static_cast<std::size_t>(std::lower_bound(S.begin(), S.end(), Value) - S.begin());
}

void SetInclude(std::int32_t Value, TSet& S) {
    auto It = std::lower_bound(S.begin(), S.end(), Value);
    // Inserting at the lower bound keeps the order, and an equal element already there means
    // nothing is added.
    if (It == S.end() || *It != Value)
        S.insert(It, Value);
}

void SetUnion(TSet& S, const TSet& Other) {
    // Uniting S with itself would insert into the vector being iterated; the result would be S
    // anyway.
    if (&S == &Other)
        return;
    for (std::int32_t Value : Other)
        SetInclude(Value, S);
}

bool SetContains(std::int32_t Value, const TSet& S) {
    return std::binary_search(S.begin(), S.end(), Value);
}

bool SetIsEmpty(const TSet& S) {
    return S.empty();
}

void SetReplace(std::int32_t Old, std::int32_t New, TSet& S) {
    bool Changed = false;
    for (std::int32_t& Value : S) {
        if (Value == Old) {
            Value = New;
            Changed = true;
        }
    }
    // In {2,5,7}, replacing 5 by 1 gives {2,1,7}, sorted to {1,2,7}; replacing 2 by 7 in {2,7}
    // leaves {7,7}.
    if (Changed)
        SetSort(S);
}
