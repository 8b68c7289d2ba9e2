/*
 * Joins the thread CPU clock's two parts: 2 s and 5 ns give 2000000005.
 */
#include "support/Ratio.h"

#include <ctime>

double BenchSupport::ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}
