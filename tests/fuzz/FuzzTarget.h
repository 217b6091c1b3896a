#pragma once
#include <cstddef>
#include <cstdint>

// One fuzz input. libFuzzer calls it directly (make fuzz); the corpus replay in the test suite
// calls it for every file of the committed corpus. Anything that escapes it as an exception
// other than the game's own errors, or crashes, is a bug.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
