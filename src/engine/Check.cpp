/*
 * Prints the failed check to stderr, flushes it so the message survives, then aborts without
 * returning.
 */
#include "engine/Check.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::detail {

void CheckFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "Check failed: %s (%s) at %s:%d\n", condition, message, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace Engine::detail
