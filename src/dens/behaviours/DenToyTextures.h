#pragma once
// The texture switch of a den toy's model, as den item behaviours see it: the first texture
// assigner among an object's descendants and its `Assign` by texture id. Defined with the
// assigner (world/level/DenToyTextures.cpp).
#include <string>

namespace Engine {
class Behaviour;
class Transform;
}  // namespace Engine

struct DenToyTextures {
  // The first texture assigner of the depth-first walk from `root` (the root included), or none.
  static Engine::Behaviour* FirstAssigner(Engine::Transform* root);
  // Puts the texture of `textureId` on the assigner's renderer; an unknown id is logged there.
  static void Assign(Engine::Behaviour* assigner, const std::string& textureId);
};
