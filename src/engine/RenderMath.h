#pragma once
// Placement helpers the drawing code shares.
#include "engine/Geometry.h"
#include "engine/Matrix4x4.h"

namespace Engine {

class Transform;

// Local to world of a transform (identity for none).
Matrix4x4 LocalToWorld(const Transform* t);
// The box around `local` after `m` (its eight corners).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

}  // namespace Engine
