#include "engine/RenderStage.h"

#include <algorithm>
#include <vector>

#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace Engine {

// Never destroyed, as the camera hooks: a runtime torn down at exit still unhooks from it.
Delegate<void(Camera&, RenderTexture&)>& RenderStage::drawHook() {
  static auto* d = new Delegate<void(Camera&, RenderTexture&)>();
  return *d;
}

Delegate<void()>& RenderStage::beforeRender() {
  static auto* d = new Delegate<void()>();
  return *d;
}

namespace {
// One brain or camera failing is logged; the others still run.
template <class Fn>
void Guarded(const Object* context, Fn&& fn) {
  try {
    fn();
  } catch (...) {
    Debug::LogException(std::current_exception(), context);
  }
}
}  // namespace

void RenderStage::RenderCamera(Camera& camera, bool whenDisabled) {
  const Ref<Camera> cam = &camera;
  Guarded(cam.get(), [&] {
    Camera::onPreRender()(*cam);
    RenderTexture* target = !cam                   ? nullptr
                            : cam->targetTexture() ? cam->targetTexture()
                            : cam->rendersToScreen ? Screen::renderTarget()
                                                   : nullptr;
    if (!target || !cam || (!whenDisabled && !cam->isActiveAndEnabled())) return;  // a hook may take either away
    target->Create();
    if (cam->clearFlags == CameraClearFlags::SolidColor || cam->clearFlags == CameraClearFlags::Skybox)
      target->Clear(Color32(cam->backgroundColor));
    Graphics::RenderCamera(*cam, *target);
    drawHook()(*cam, *target);
    if (cam) Camera::onPostRender()(*cam);
  });
}

void RenderStage::Run() {
  Guarded(nullptr, [] { beforeRender()(); });
  const float dt = Time::deltaTime();
  // Brains may not enable or disable brains; walk by index all the same.
  const auto& brains = CameraBrain::All();
  for (size_t i = 0; i < brains.size(); ++i) {
    CameraBrain* brain = brains[i];
    Guarded(brain, [&] { brain->ManualUpdate(dt); });
  }

  static std::vector<Camera*> order;  // reused: no allocation per frame once grown
  order.clear();
  for (Camera* c : Camera::allCameras())
    if (c->targetTexture() || c->rendersToScreen) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (size_t i = 0; i < order.size(); ++i) RenderCamera(*order[i]);
  order.clear();
  Graphics::EndRenderStage();
  RenderTexture::CollectTemporaries();
}

}  // namespace Engine
