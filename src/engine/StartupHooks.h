#pragma once
// Start-up hooks: functions run once per runtime, right after its first scene has loaded (its
// objects awake and enabled, before their first Start), ahead of the scene-loaded listeners.
// A source file registers one at static initialisation with KVRT_STARTUP_HOOK(Function); hooks
// run in registration order, an exception from one is logged and the next still runs.
// Threads: main thread only (registration at static initialisation or on the main thread).
#include <functional>

namespace Engine {

class StartupHooks {
 public:
  using Hook = std::function<void()>;

  // Adds a hook; the id removes it again (tests). Answers an id above zero.
  static int Add(Hook hook);
  static void Remove(int id);

  // Runs every hook (the scene registry calls it once per runtime).
  static void RunAll();
};

}  // namespace Engine

#define KVRT_STARTUP_JOIN2(a, b) a##b
#define KVRT_STARTUP_JOIN(a, b) KVRT_STARTUP_JOIN2(a, b)
#define KVRT_STARTUP_HOOK(Function) \
  [[maybe_unused]] static const int KVRT_STARTUP_JOIN(gStartupHook, __LINE__) = ::Engine::StartupHooks::Add(Function)
