/*
 * Edits and tests a camera's culling mask in place, one bit per layer. The name forms convert the
 * name with LayerMaskOf and forward to the mask forms, which reach the camera through LiveCamera.
 */
#include "util/CoreCameraExtensions.h"

#include "engine/Camera.h"
#include "engine/Physics.h"

using Engine::Camera;

namespace {

// The dereference relies on ThrowMissing not returning.
Camera& LiveCamera(Camera* camera) {
  if (camera == nullptr) Engine::detail::ThrowMissing(Camera::StaticType());
  return *camera;
}

}  // namespace

int32_t CoreCameraExtensions::LayerMaskOf(std::string_view layer) {
  // Keeps the shift count within 0 to 31, since shifting a 32-bit value further is undefined:
  // index 35 becomes 3, and -1 becomes 31.
  const uint32_t index = static_cast<uint32_t>(Engine::LayerMask::NameToLayer(layer)) & 31u;
  return static_cast<int32_t>(1u << index);
}

void CoreCameraExtensions::LayerCullingShow(Camera* camera, int32_t mask) { LiveCamera(camera).cullingMask |= mask; }
void CoreCameraExtensions::LayerCullingShow(Camera* camera, std::string_view layer) {
  LayerCullingShow(camera, LayerMaskOf(layer));
}

void CoreCameraExtensions::LayerCullingHide(Camera* camera, int32_t mask) { LiveCamera(camera).cullingMask &= ~mask; }
void CoreCameraExtensions::LayerCullingHide(Camera* camera, std::string_view layer) {
  LayerCullingHide(camera, LayerMaskOf(layer));
}

// Flips each masked bit on its own: culling mask 5 with mask 3 becomes 6.
void CoreCameraExtensions::LayerCullingToggle(Camera* camera, int32_t mask) { LiveCamera(camera).cullingMask ^= mask; }
void CoreCameraExtensions::LayerCullingToggle(Camera* camera, std::string_view layer) {
  LayerCullingToggle(camera, LayerMaskOf(layer));
}

void CoreCameraExtensions::LayerCullingToggle(Camera* camera, int32_t mask, bool on) {
  const bool included = LayerCullingIncludes(camera, mask);
  if (on && !included) LayerCullingShow(camera, mask);
  else if (!on && included) LayerCullingHide(camera, mask);
}
void CoreCameraExtensions::LayerCullingToggle(Camera* camera, std::string_view layer, bool on) {
  LayerCullingToggle(camera, LayerMaskOf(layer), on);
}

bool CoreCameraExtensions::LayerCullingIncludes(Camera* camera, int32_t mask) {
  // One shared bit is enough: mask 6 against culling mask 2 gives 2, so the answer is true.
  return (mask & LiveCamera(camera).cullingMask) > 0;
}
bool CoreCameraExtensions::LayerCullingIncludes(Camera* camera, std::string_view layer) {
  return LayerCullingIncludes(camera, LayerMaskOf(layer));
}
