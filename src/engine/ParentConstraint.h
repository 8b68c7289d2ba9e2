#pragma once
// A parent constraint: while active, the object takes the placement of its weighted sources
// after each frame's late updates, as if it were their child, without changing its parent.
// Offsets are in each source's space (zero: the object sits at the source).
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace Engine {

class Transform;

struct ConstraintSource {
  Ref<Transform> sourceTransform;
  float weight = 1;
};

class ParentConstraint final : public Behaviour {
  KVRT_TYPE(ParentConstraint, Behaviour, "Engine.ParentConstraint")

 public:
  ParentConstraint() = default;
  ParentConstraint(const ParentConstraint&) = default;

  bool constraintActive = false;
  float weight = 1;
  Vector3 translationOffset;
  Quaternion rotationOffset = Quaternion::identity();

  int AddSource(ConstraintSource source);
  void SetSources(std::vector<ConstraintSource> sources) { sources_ = std::move(sources); }
  const std::vector<ConstraintSource>& sources() const { return sources_; }
  int sourceCount() const { return static_cast<int>(sources_.size()); }

  // Moves the object to its sources now (the late update does the same each frame).
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }

 private:
  std::vector<ConstraintSource> sources_;
};

}  // namespace Engine
