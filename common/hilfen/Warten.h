// Waiting for another program to answer without freezing our own: the event
// loop keeps running (the answer may arrive through it), in short turns,
// until the condition holds or the time is up.
#pragma once

#include <chrono>
#include <functional>

namespace tarimon {

// True as soon as `bedingung` holds; false when `grenze` passed first.
bool wartenBis(const std::function<bool()>& bedingung, std::chrono::milliseconds grenze);

} // namespace tarimon
