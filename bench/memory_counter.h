#pragma once
// The benchmark program's heap, counted by its own operator new and delete: the bytes held now and
// the most held since the last reset.
#include <cstddef>

namespace bench_memory {

size_t LiveBytes();
size_t PeakBytes();
// Starts a new peak from what is held now.
void ResetPeak();
// The process's peak resident size (code, libraries and heap) since the last ResetPeakResident,
// in bytes; where the system cannot reset it, since the process started.
size_t PeakResidentBytes();
void ResetPeakResident();

}  // namespace bench_memory
