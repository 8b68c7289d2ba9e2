#include "world/MaterialExtensions.h"

#include "dens/DenAccessoryDataObject.h"
#include "engine/Material.h"

void MaterialExtensions::SetFrameAnimationFromDenAccessoryData(Engine::Material* material,
                                                              const DenAccessoryDataObject& data) {
  if (!material) return;
  material->EnableKeyword("UV_FRAME_ANIMATION");
  material->SetFloat("_FrameColumns", static_cast<float>(data.animationColumns));
  material->SetFloat("_FrameRows", static_cast<float>(data.animationRows));
  material->SetFloat("_FrameRate", data.animationFrameRate);
}
