#include "world/MaterialExtensions.h"

// The frame animation comes from a den item's data asset, a layer above.
#include "dens/DenAccessoryDataObject.h"
#include "engine/Material.h"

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
  material->SetFloat("_UVAnimateFramerate", 0);
  material->SetFloat("_UVAnimateFrameCount", 1);
}
