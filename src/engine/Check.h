#pragma once
// KVRT_CHECK(condition, message): a programmer error stops the program, naming the condition,
// the message and the place. Compiled in where KVRT_CHECKS is 1 (the sanitizer pass, debug
// builds, the fuzz builds); elsewhere the condition is not evaluated. Bad data from outside is
// never checked this way: it is logged and handled.
#ifndef KVRT_CHECKS
#define KVRT_CHECKS 0
#endif

namespace Engine::detail {
[[noreturn]] void CheckFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace Engine::detail

#if KVRT_CHECKS
#define KVRT_CHECK(condition, message) \
  ((condition) ? static_cast<void>(0) : ::Engine::detail::CheckFailed(#condition, message, __FILE__, __LINE__))
#else
#define KVRT_CHECK(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
