/*
 * Places drawn geometry in the world and gives boxes that still enclose it after a rotation.
 */
#include "engine/RenderMath.h"

#include "engine/Transform.h"

namespace Engine {

Matrix4x4 LocalToWorld(const Transform* t) {
  return t ? t->localToWorldMatrix() : Matrix4x4::identity();
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  const Vector3 c = local.center, e = local.extents;
  // Starts at the moved centre, so the world origin is not drawn into the box.
  Bounds out(m.MultiplyPoint3x4(c), Vector3{});
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner{c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z)};
    out.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return out;
}

}  // namespace Engine
