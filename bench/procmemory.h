#pragma once

namespace morvena::bench {

// Peak resident memory of this process in MB (0 where the system does not
// tell), and a way to start measuring the peak afresh.
double peakMemoryMb();
void resetPeakMemory();

}  // namespace morvena::bench
