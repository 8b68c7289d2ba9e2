#pragma once
// Internal: the anchor map used while a template hierarchy is copied.
#include <memory>
#include <unordered_map>

#include "engine/Object.h"

namespace Engine {

class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  static CloneContext* Current();

  // Reserves a fresh anchor for the copy of the object that owns `source`.
  void Reserve(const std::shared_ptr<ObjectAnchor>& source);
  // The reserved anchor for the copy, or nullptr when `source` is outside the copied hierarchy.
  std::shared_ptr<ObjectAnchor> AnchorFor(const std::shared_ptr<ObjectAnchor>& source) const;
  std::shared_ptr<ObjectAnchor> Lookup(const ObjectAnchor* source) const;

 private:
  std::unordered_map<const ObjectAnchor*, std::shared_ptr<ObjectAnchor>> map_;
  CloneContext* previous_;
};

}  // namespace Engine
