/*
 * Finds a TextureAssigner below a toy's root and gives it a texture id, passing it between the two
 * calls as a plain Engine::Behaviour.
 */
#include "dens/behaviours/DenToyTextures.h"

#include "engine/Transform.h"
#include "util/CoreTransformExtensions.h"
#include "world/level/SmallWorldBehaviours.h"

Engine::Behaviour* DenToyTextures::FirstAssigner(Engine::Transform* root) {
  return root ? CoreTransformExtensions::GetChildComponentOfType<TextureAssigner>(root) : nullptr;
}

void DenToyTextures::Assign(Engine::Behaviour* assigner, const std::string& textureId) {
  // A null or differently typed behaviour fails the cast and is ignored.
  if (auto* textures = dynamic_cast<TextureAssigner*>(assigner)) textures->Assign(textureId);
}
