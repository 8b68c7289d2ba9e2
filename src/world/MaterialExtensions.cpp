/*
 * Assigns materials to renderers and switches a material between an animated den picture and a
 * still one, driven by the data object's animation flag. Missing renderers and materials are
 * passed over, so callers need not test them first.
 */
#include "world/MaterialExtensions.h"

#include "world/DenAccessoryDataObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"

void MaterialExtensions::SetMaterial(Engine::Renderer* renderer, Engine::Material* material) {
  if (renderer) renderer->SetMaterial(material);
}

void MaterialExtensions::SetSharedMaterial(Engine::Renderer* renderer, Engine::Material* material) {
  if (renderer) renderer->SetSharedMaterial(material);
}

void MaterialExtensions::SetFrameAnimationFromDenAccessoryData(Engine::Material* material,
                                                              const DenAccessoryDataObject& data) {
  if (!material) return;
  if (data.isAnimatedTexture) {
    if (!material->IsKeywordEnabled("UVSCROLL_ON")) material->EnableKeyword("UVSCROLL_ON");
    material->EnableKeyword("COLORCHANGE_ON");
    material->SetFloat("_UVAnimateFramerate", data.animatedFrameRate);
    material->SetFloat("_UVAnimateFrameCount", data.animatedFrameCount);
    return;
  }
  material->DisableKeyword("COLORCHANGE_ON");
  // Written even for a still picture, because a material shown animated earlier would otherwise
  // keep its old rate and frame count.
  material->SetFloat("_UVAnimateFramerate", 0);
  material->SetFloat("_UVAnimateFrameCount", 1);
}
