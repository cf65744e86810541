// The country the programs tell apart: built-in tariffs, the money text and
// the day types depend on it. The numbers are stored and compared as they are.
#pragma once

#include <cstdint>

namespace tarimon {

// Every country that is neither Austria nor Switzerland counts as Germany.
enum class Land : std::uint8_t { Deutschland = 0, Oesterreich = 1, Schweiz = 2 };

} // namespace tarimon
