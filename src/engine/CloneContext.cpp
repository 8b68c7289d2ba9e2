/*
 * Pairs source anchors with fresh ones for their copies. Contexts nest per thread: the constructor
 * saves the current one and the destructor restores it, so they must end in reverse order.
 */
#include "engine/CloneContext.h"

namespace Engine {

namespace {
thread_local CloneContext* t_current = nullptr;
}

CloneContext::CloneContext() : previous_(t_current) { t_current = this; }
CloneContext::~CloneContext() { t_current = previous_; }
CloneContext* CloneContext::Current() { return t_current; }

void CloneContext::Reserve(const std::shared_ptr<ObjectAnchor>& source) {
  // Reserving a source twice keeps its first anchor.
  map_.emplace(source.get(), std::make_shared<ObjectAnchor>());
}

std::shared_ptr<ObjectAnchor> CloneContext::AnchorFor(const std::shared_ptr<ObjectAnchor>& source) const {
  return Lookup(source.get());
}

std::shared_ptr<ObjectAnchor> CloneContext::Lookup(const ObjectAnchor* source) const {
  auto it = map_.find(source);
  return it == map_.end() ? nullptr : it->second;
}

}  // namespace Engine
