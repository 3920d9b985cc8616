#pragma once

#include <cstddef>

// Counts the heap memory the benchmark binary holds, through its own global operator new and
// delete, so a benchmark can report the peak that one operation reached above what was live before.
namespace bench {

// Bytes live on the heap now.
std::size_t LiveHeapBytes();
// Starts a new peak at the bytes live now.
void ResetHeapPeak();
// The most bytes live since the last reset.
std::size_t HeapPeak();

}  // namespace bench
