#pragma once

#include <cstdint>

// Where Enter moves in a grid while editing.
enum TKVTEditingDirection : std::uint8_t { diNone = 0, diRight = 1, diDown = 2 };
