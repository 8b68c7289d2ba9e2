#pragma once
// Internal: how the physics worlds hand their reports to behaviours.
#include <exception>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Engine::detail {

// Calls `fn`; an exception is logged against `context` (held through its anchor: `fn` may
// destroy it).
template <class Fn>
void GuardedReport(const Object* context, Fn&& fn) {
  const std::shared_ptr<ObjectAnchor> anchor = context ? context->Anchor() : nullptr;
  try {
    fn();
  } catch (...) {
    Runtime::Current().ReportException(std::current_exception(), anchor ? anchor->object : nullptr);
  }
}

// Every behaviour of `go` (enabled or not) while it is active, each called through `fn`; what the
// calls destroy is skipped.
template <class Fn>
void DeliverReport(GameObject* go, Fn&& fn) {
  if (!go || !go->activeInHierarchy()) return;
  std::vector<std::shared_ptr<ObjectAnchor>> anchors;
  for (const auto& c : go->components())
    if (dynamic_cast<Behaviour*>(c.get())) anchors.push_back(c->Anchor());
  for (const auto& a : anchors)
    if (auto* b = static_cast<Behaviour*>(a->object)) GuardedReport(b, [&] { fn(b); });
}

}  // namespace Engine::detail
