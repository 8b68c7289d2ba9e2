#pragma once
// Showing, hiding, toggling and testing layers in a camera's culling mask. The name forms take
// the one-bit mask 1 << (layer index mod 32), so an undefined name (index -1) gives bit 31. The
// camera must exist.
#include <cstdint>
#include <string_view>

namespace Engine {
class Camera;
}

class CoreCameraExtensions {
 public:
  static void LayerCullingShow(Engine::Camera* camera, int32_t mask);
  static void LayerCullingShow(Engine::Camera* camera, std::string_view layer);
  static void LayerCullingHide(Engine::Camera* camera, int32_t mask);
  static void LayerCullingHide(Engine::Camera* camera, std::string_view layer);
  static void LayerCullingToggle(Engine::Camera* camera, int32_t mask);
  static void LayerCullingToggle(Engine::Camera* camera, std::string_view layer);
  // Shows when on and not included, hides when off and included; else nothing.
  static void LayerCullingToggle(Engine::Camera* camera, int32_t mask, bool on);
  static void LayerCullingToggle(Engine::Camera* camera, std::string_view layer, bool on);
  // (mask AND culling mask) as a signed 32-bit integer above 0: bit 31 alone is never included.
  static bool LayerCullingIncludes(Engine::Camera* camera, int32_t mask);
  static bool LayerCullingIncludes(Engine::Camera* camera, std::string_view layer);
  static int32_t LayerMaskOf(std::string_view layer);
};
