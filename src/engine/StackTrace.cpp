/*
 * Captures at most 64 return addresses and prints them from index 1, since index 0 is this
 * function's own.
 */
#include "engine/StackTrace.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string StackTrace::Current() {
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  if (count <= 1) return {};
  // The array and its strings share one malloc block, so one free releases everything.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  std::string text;
  for (int i = 1; i < count; ++i) {
    text += "  at ";
    text += symbols ? symbols.get()[i] : "?";
    text += '\n';
  }
  return text;
}

}  // namespace Engine
