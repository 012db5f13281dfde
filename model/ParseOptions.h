#pragma once
// The option bits that the parsers of typed values take. Bit 0 means the same to every parser;
// the higher bits mean one thing to the minute family and another to names and values.

#include <cstdint>

constexpr std::uint8_t poAllowUnknown = 1; // "?"

// Minutes, line-up appearances and interval lists.
constexpr std::uint8_t poAllowStart = 2; // "<"
constexpr std::uint8_t poAllowEnd = 4;   // ">"
constexpr std::uint8_t poAllowOpen = 8;  // "%" and %N
constexpr std::uint8_t poAllowAll = 15;

// Names of items, kinds of events and in-match statistic values.
constexpr std::uint8_t poAllowNone = 2; // "*": no item, no kind, no value
