/*
 * Tracks windows that wait for their hand-over, with a flag for a start that came meanwhile.
 * `Begin` adds an entry, `HoldStart` raises its flag, and `End` removes it and reports the flag. A
 * window without an entry gets false from both.
 */
#include "ui/framework/WindowHandOver.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

namespace {

struct Waiting {
  Engine::Ref<KVRTWindow> window;
  bool startHeld = false;
};

std::vector<Waiting>& Table() {
  static std::vector<Waiting> table;
  return table;
}

// The entry of a live window; destroyed windows' entries go.
Waiting* Find(KVRTWindow* window) {
  std::vector<Waiting>& table = Table();
  // The sweep can shift entries, so a pointer from an earlier `Find` must not be used after
  // another one.
  std::erase_if(table, [](const Waiting& w) { return !w.window; });
  const auto it = std::find_if(table.begin(), table.end(), [window](const Waiting& w) { return w.window.get() == window; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

namespace WindowHandOver {

void Begin(KVRTWindow* window) {
  // A repeated `Begin` keeps the first entry and its flag.
  if (!window || Find(window)) return;
  Table().push_back({Engine::Ref<KVRTWindow>(window), false});
}

bool HoldStart(KVRTWindow* window) {
  Waiting* w = Find(window);
  if (!w) return false;
  w->startHeld = true;
  return true;
}

bool End(KVRTWindow* window) {
  Waiting* w = Find(window);
  if (!w) return false;
  // Read before the erase, which invalidates `w`.
  const bool held = w->startHeld;
  std::erase_if(Table(), [window](const Waiting& e) { return e.window.get() == window; });
  return held;
}

void RunStart(KVRTWindow& window) {
  if (window.OpenOnStart)
    window.Open(true);
  else if (!window.IsOpen() && !window.IsOpening())
    window.gameObject()->SetActive(false);
}

}  // namespace WindowHandOver
