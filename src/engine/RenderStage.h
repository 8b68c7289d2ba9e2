#pragma once
// The render stage, run by the frame loop after LateUpdate and before the end of the frame:
//   0. the before-render hook;
//   1. camera brains (in the order they were enabled) write their cameras' poses;
//   2. enabled cameras with a target texture render, by depth (equal depths in enable order):
//      pre-render hook, clear (solid colour or sky: the background colour; depth or nothing: the
//      pixels stay), the renderers' drawing (Graphics::RenderCamera), the draw hook, post-render hook;
//   3. unused temporary render textures are collected.
// Cameras without a target draw nothing.
#include "engine/Delegate.h"

namespace Engine {

class Camera;
class RenderTexture;

class RenderStage {
 public:
  static void Run();
  // One camera's pass of step 2, at once; Camera::Render renders a disabled camera too.
  static void RenderCamera(Camera& camera, bool whenDisabled = false);
  // Where renderers draw a camera's view into its target (after the clear).
  static Delegate<void(Camera&, RenderTexture&)>& drawHook();
  // Once per frame, before the brains and the cameras.
  static Delegate<void()>& beforeRender();
};

}  // namespace Engine
