/*
 * Computes one blended placement from the usable sources and moves the object towards it. Sources
 * that are gone or have no positive weight are skipped, and with none left the object stays put.
 */
#include "engine/ParentConstraint.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

int ParentConstraint::AddSource(ConstraintSource source) {
  sources_.push_back(std::move(source));
  return static_cast<int>(sources_.size()) - 1;
}

void ParentConstraint::Apply() {
  if (!constraintActive || weight <= 0) return;
  Transform* self = transform();
  if (!self) return;
  // The weighted mean of the sources' placements; rotations blend in source order.
  float total = 0;
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  for (const ConstraintSource& s : sources_) {
    Transform* source = s.sourceTransform.get();
    if (!source || s.weight <= 0) continue;
    const Quaternion r = source->rotation() * rotationOffset;
    const Vector3 p = source->position() + source->rotation() * translationOffset;
    total += s.weight;
    position = position + p * s.weight;
    // Each source enters with its share of the weight so far: weights 1, 1, 2 give fractions 1,
    // 1/2 and 2/4. The first is taken whole, so the identity start never mixes in.
    rotation = total == s.weight ? r : Quaternion::Slerp(rotation, r, s.weight / total);
  }
  if (total <= 0) return;
  position = position / total;
  const float w = weight > 1 ? 1 : weight;
  self->SetPosition(Vector3::Lerp(self->position(), position, w));
  self->SetRotation(Quaternion::Slerp(self->rotation(), rotation, w));
}

}  // namespace Engine
