#pragma once
// The benchmark program's heap, counted by its own operator new and delete while a bench asks, and
// the process's resident size.
#include <cstddef>

namespace bench_memory {

// Counts the heap taken from now on; StopCount answers the most it held at once since StartCount.
void StartCount();
size_t StopCount();
// The process's peak resident size (code, libraries and heap) since the last ResetPeakResident,
// in bytes; where the system cannot reset it, since the process started.
size_t PeakResidentBytes();
// The process's resident size now, in bytes (0 where the system does not tell).
size_t ResidentBytes();
void ResetPeakResident();

}  // namespace bench_memory
