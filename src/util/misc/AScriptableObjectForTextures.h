/*
 * Declares a plain holder whose one public list is also reached by name through its member table.
 */
#pragma once
// A data asset holding a list of textures, without behaviour.
#include <vector>

#include "engine/DataAsset.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Texture.h"

class AScriptableObjectForTextures final : public Engine::DataAsset {
  KVRT_TYPE(AScriptableObjectForTextures, DataAsset, "AScriptableObjectForTextures")
  KVRT_MEMBERS(AScriptableObjectForTextures)

 public:
  AScriptableObjectForTextures() = default;
  AScriptableObjectForTextures(const AScriptableObjectForTextures&) = default;
  // The defaulted copy constructor copies this list element by element, as `Ref` values.
  std::vector<Engine::Ref<Engine::Texture>> textures;
};
