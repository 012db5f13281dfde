#pragma once
// Sorted sets of 32-bit integers (the stage ids of a filter): ascending, without duplicates,
// except where SetReplace merges two values.

#include <cstddef>
#include <cstdint>
#include <vector>

using TSet = std::vector<std::int32_t>;

void SetClear(TSet& S);
void SetSingleton(std::int32_t Value, TSet& S);
// Sorts ascending in place (for a set read from elsewhere or after SetReplace).
void SetSort(TSet& S);
// Index of the first element >= Value; the length when there is none.
std::size_t SetLowerBound(std::int32_t Value, const TSet& S);
void SetInclude(std::int32_t Value, TSet& S);
void SetUnion(TSet& S, const TSet& Other);
bool SetContains(std::int32_t Value, const TSet& S);
bool SetIsEmpty(const TSet& S);
// Every element equal to Old becomes New; the set is sorted again when any changed.
void SetReplace(std::int32_t Old, std::int32_t New, TSet& S);
