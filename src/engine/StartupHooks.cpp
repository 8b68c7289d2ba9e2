/*
 * Keeps numbered hooks in one list and runs a snapshot of it, so a hook removed during a run is
 * still called and one added waits for the next run.
 */
#include "engine/StartupHooks.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace Engine {

namespace {

struct Entry {
  int id;
  StartupHooks::Hook hook;
};

// A function-local static exists from its first use, so Add works from another source file's
// static initialiser.
std::vector<Entry>& Hooks() {
  static std::vector<Entry> hooks;
  return hooks;
}

int gNextHookId = 1;

}  // namespace

int StartupHooks::Add(Hook hook) {
  const int id = gNextHookId++;
  Hooks().push_back({id, std::move(hook)});
  return id;
}

void StartupHooks::Remove(int id) { std::erase_if(Hooks(), [id](const Entry& e) { return e.id == id; }); }

void StartupHooks::RunAll() {
  // A copy: a hook may add or remove hooks.
  const std::vector<Entry> hooks = Hooks();
  for (const Entry& e : hooks) {
    try {
      e.hook();
    } catch (const std::exception& ex) {
      Debug::LogException(ex);
    } catch (...) {
      Debug::LogError("A start-up hook threw");
    }
  }
}

}  // namespace Engine
