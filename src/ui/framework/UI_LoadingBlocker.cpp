/*
 * Drives a full-screen overlay that covers the canvas while something loads, with two small
 * helpers for loading visuals. Show and Hide set the flags first and leave the rest to a
 * CanvasFade callback, which reports completion; ResetToHidden brings the objects back to the
 * hidden state. The first blocker whose Start runs becomes the shared instance and stays so until
 * it is destroyed. The spinner turns in its own Update, independent of the blocker's flags.
 */
#include "ui/framework/UI_LoadingBlocker.h"

#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/framework/CanvasFade.h"

using OV::Waiters::WaitController;

namespace {
constexpr float kHideSeconds = 0.5f;
// Longer than the 0.5 s fade by 0.1 s, so that Hide can finish and fire OnHideCompleteEvent before
// the object goes.
constexpr float kDestroyAfterSeconds = 0.6f;
}  // namespace

// The camera reference stays unset here, so Show centres the spinner of a built blocker whatever
// position it is given.
UI_LoadingBlocker* UI_LoadingBlocker::Build() {
  Engine::GameObject* go = Engine::GameObject::Create("UI_LoadingBlocker");
  Engine::SceneManager::DontDestroyOnLoad(go);
  Engine::EnsureRectTransform(go);
  go->AddComponent<Engine::Canvas>()->sortingOrder = 900;
  go->AddComponent<Engine::GraphicRaycaster>();
  Engine::GameObject* root = Engine::GameObject::Create("Root");
  root->transform()->SetParent(go->transform(), false);
  Engine::EnsureRectTransform(root)->FillParent();
  root->AddComponent<Engine::Image>();  // swallows touches
  auto* group = root->AddComponent<Engine::CanvasGroup>();
  Engine::GameObject* spiral = Engine::GameObject::Create("LoadingSpiral");
  spiral->transform()->SetParent(root->transform(), false);
  spiral->AddComponent<UI_Spin>();
  auto* blocker = go->AddComponent<UI_LoadingBlocker>();
  blocker->mainCanvasGroup = group;
  blocker->_loadingSpiral = Engine::EnsureRectTransform(spiral);
  return blocker;
}

void UI_LoadingBlocker::Start() {
  // instance_ is set here and not in Build, so instance() does not return a new blocker before its
  // Start.
  if (instance_ && instance_.get() != this) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  instance_ = this;
  if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
  ResetToHidden();
}

void UI_LoadingBlocker::OnDestroy() {
  // A duplicate destroyed by Start must not clear the registered blocker.
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_LoadingBlocker::SetChildCameraActive(bool active) {
  // The true also finds a camera on an inactive object, which is how Show gets back the one that
  // ResetToHidden switched off.
  if (Engine::Camera* cam = gameObject()->GetComponentInChildren<Engine::Camera>(true)) cam->gameObject()->SetActive(active);
}

void UI_LoadingBlocker::ResetToHidden() {
  fading_ = false;
  if (mainCanvasGroup) {
    mainCanvasGroup->alpha = 0;
    mainCanvasGroup->gameObject()->SetActive(false);
  }
  SetChildCameraActive(false);
}

void UI_LoadingBlocker::Show(float viewportX, float viewportY) {
  if (visible_) return;
  OnShowEvent.Invoke();
  if (mainCanvasGroup) mainCanvasGroup->gameObject()->SetActive(true);
  fading_ = true;
  visible_ = true;
  // The squared distance from (0, 0) decides: (0.5, 0.5) gives 0.5 and moves the spinner, while
  // (0, 0) falls through to the centre. A moved spinner keeps its own z.
  if (_loadingSpiral && _uiCamera && viewportX * viewportX + viewportY * viewportY >= 1e-10f) {
    Engine::Transform* t = _loadingSpiral->transform();
    const Engine::Vector3 world = _uiCamera->ViewportToWorldPoint({viewportX, viewportY, 0});
    t->SetPosition({world.x, world.y, t->position().z});
  } else if (_loadingSpiral) {
    _loadingSpiral->transform()->SetLocalPosition({0, 0, 0});
  }
  // The fade may outlive the blocker, so the callback holds a Ref and tests it before use.
  Engine::Ref<UI_LoadingBlocker> self(this);
  CanvasFade::Fade(mainCanvasGroup.get(), 1, 0, [self] {
    if (!self) return;
    self->fading_ = false;
    self->OnShowCompleteEvent.Invoke();
  });
  SetChildCameraActive(true);
}

void UI_LoadingBlocker::Hide() {
  if (!visible_) return;
  OnHideEvent.Invoke();
  fading_ = true;
  // Cleared before the fade, so a second Hide during it returns at once.
  visible_ = false;
  Engine::Ref<UI_LoadingBlocker> self(this);
  auto done = [self] {
    if (!self) return;
    self->ResetToHidden();
    self->fading_ = false;
    self->OnHideCompleteEvent.Invoke();
  };
  if (mainCanvasGroup)
    CanvasFade::Fade(mainCanvasGroup.get(), 0, kHideSeconds, done);
  else
    done();
}

void UI_LoadingBlocker::HideAndDestroy() {
  Hide();
  // The object is destroyed even if Hide returned early because the blocker was already hidden.
  Engine::Ref<Engine::GameObject> go(gameObject());
  WaitController::DoAfterWait(kDestroyAfterSeconds, [go] {
    if (go) Engine::Object::Destroy(go.get());
  });
}

void UI_LoadingGroup::OnEnable() {
  SceneBehaviour::OnEnable();
  _isLoading = false;
}

void UI_LoadingGroup::SetIsLoading(bool loading) {
  if (loading == _isLoading) return;
  _isLoading = loading;
  for (const auto& go : _loadingObjectsOn)
    if (go) go->SetActive(loading);
  for (const auto& go : _loadingObjectsOff)
    if (go) go->SetActive(!loading);
}

// At 180 degrees a second, a frame of 0.1 s turns the object by -18 degrees about z.
void UI_Spin::Update() { transform()->Rotate(0, 0, -spinSpeed * Engine::Time::deltaTime()); }

// ---- member tables (what a template sets; the events are bound in code)

Engine::MemberTable UI_LoadingBlocker::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_LoadingBlocker>("UI_LoadingBlocker")
      .Field("mainCanvasGroup", &UI_LoadingBlocker::mainCanvasGroup)
      .Field("_loadingSpiral", &UI_LoadingBlocker::_loadingSpiral)
      .Field("_uiCamera", &UI_LoadingBlocker::_uiCamera)
      .Build();
}

Engine::MemberTable UI_LoadingGroup::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_LoadingGroup>("UI_LoadingGroup")
      .Field("_loadingObjectsOn", &UI_LoadingGroup::_loadingObjectsOn)
      .Field("_loadingObjectsOff", &UI_LoadingGroup::_loadingObjectsOff)
      .Build();
}

Engine::MemberTable UI_Spin::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Spin>("UI_Spin").Field("spinSpeed", &UI_Spin::spinSpeed).Build();
}

KVRT_BUNDLE_COMPONENT(UI_LoadingBlocker);
KVRT_BUNDLE_COMPONENT(UI_LoadingGroup);
KVRT_BUNDLE_COMPONENT(UI_Spin);
