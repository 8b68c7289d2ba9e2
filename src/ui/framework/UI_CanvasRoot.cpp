/*
 * Builds the persistent root of the canvas windows and keeps those windows parented, ordered and
 * spaced in depth. Build fills the fields while the root is inactive; activating it runs Awake,
 * which registers the instance, makes the global windows and lifts the input block. Attaching a
 * window or moving it to the front changes the sibling order, and both then call
 * UpdateDepthPositions, because the depths are worked out from that order. GetForwardMostWindow
 * reads the same order from the near end.
 */
#include "ui/framework/UI_CanvasRoot.h"

#include <utility>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/PointerInput.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "ui/framework/Camera_CanvasUI.h"
#include "ui/framework/UI_EventSystem.h"

namespace {

// A later sibling lies nearer the camera: with a step of 500 the third child (i = 2) goes to local
// z -1000.
void PlaceChildrenInDepth(Engine::Canvas* canvas, float step) {
  if (!canvas) return;
  Engine::Transform* t = canvas->transform();
  const int n = t->childCount();
  for (int i = 0; i < n; ++i) {
    Engine::Transform* child = t->GetChild(i);
    const Engine::Vector3 p = child->localPosition();
    // A window already at its depth keeps its transform version (nothing moved).
    const float z = -(step * static_cast<float>(i));
    if (p.z != z) child->SetLocalPosition({p.x, p.y, z});
  }
}

Engine::Canvas* MakeLayerCanvas(const char* name, Engine::Transform* parent) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  Engine::EnsureRectTransform(go)->SetSizeDelta({1280, 720});
  auto* canvas = go->AddComponent<Engine::Canvas>();
  canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
  go->AddComponent<Engine::GraphicRaycaster>();
  return canvas;
}

}  // namespace

UI_CanvasRoot* UI_CanvasRoot::Build(bool withRecordingCanvas, std::vector<Engine::Ref<Engine::GameObject>> globalWindows) {
  Engine::GameObject* go = Engine::GameObject::Create("UI_CanvasRoot");
  Engine::SceneManager::DontDestroyOnLoad(go);
  Engine::GameObject* cam = Engine::GameObject::Create("Camera_CanvasUI");
  cam->transform()->SetParent(go->transform(), false);
  auto* camera = cam->AddComponent<Engine::Camera>();
  cam->AddComponent<Camera_CanvasUI>();
  Engine::Transform* t = go->transform();
  Engine::Canvas* window = MakeLayerCanvas("Canvas_Window", t);
  Engine::Canvas* overlay = MakeLayerCanvas("Canvas_Overlay", t);
  Engine::Canvas* popup = MakeLayerCanvas("Canvas_Popup", t);
  Engine::Canvas* recording = withRecordingCanvas ? MakeLayerCanvas("Canvas_Recording", t) : nullptr;
  Engine::Canvas* blocker = MakeLayerCanvas("Canvas_InputBlocker", t);
  // The other canvases made here keep the default sorting order, so 1000 puts this one in front of
  // them while its raycaster is on.
  blocker->sortingOrder = 1000;
  blocker->gameObject()->AddComponent<Engine::Image>();  // full-screen ray target
  Engine::GameObject* events = Engine::GameObject::Create("EventSystem");
  events->transform()->SetParent(t, false);
  events->AddComponent<Engine::EventSystem>();
  events->AddComponent<Engine::PointerInputModule>();
  events->AddComponent<UI_EventSystem>();
  // Fields are set before the root wakes: build it inactive.
  go->SetActive(false);
  auto* root = go->AddComponent<UI_CanvasRoot>();
  root->_uiCamera = camera;
  root->_windowCanvas = window;
  root->_overlayCanvas = overlay;
  root->_popupCanvas = popup;
  root->_recordingCanvas = recording;
  root->_inputBlocker = blocker->GetComponent<Engine::GraphicRaycaster>();
  root->_globalWindows = std::move(globalWindows);
  go->SetActive(true);
  return root;
}

void UI_CanvasRoot::OnDestroy() {
  // A later root that never became the instance must not clear the first one's registration.
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_CanvasRoot::Awake() {
  SceneBehaviour::Awake();
  // The first live root stays the instance; a later one still wakes in full but does not replace
  // it.
  if (!instance_) instance_ = this;
  if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
  for (const Engine::Ref<Engine::GameObject>& tpl : _globalWindows) {
    if (!tpl) continue;
    Engine::GameObject* go = Engine::GameObject::Instantiate(*tpl);
    if (!go) continue;
    go->transform()->SetPositionAndRotation({0, 0, 0}, Engine::Quaternion::identity());
    // Passing the base type makes GetCanvas skip the per-type overrides, so a global window goes
    // to the canvas of its own layer. AttachWindow ignores a copy without a UI_Window.
    AttachWindow(go->GetComponent<UI_Window>(), UI_Window::StaticType());
  }
  if (!_defaultUIShader.empty()) Engine::Canvas::SetDefaultMaterialShader(_defaultUIShader);
  BlockInput(false);
}

// An override counts for exactly the type it was added for, not for types derived from it. The
// result can be null: the Recording layer has no canvas unless Build was asked for one.
Engine::Canvas* UI_CanvasRoot::GetCanvas(UI_Window::UILayer layer, const Engine::TypeInfo& type) {
  if (&type != &UI_Window::StaticType()) {
    auto it = _attachCanvasOverrides.find(&type);
    if (it != _attachCanvasOverrides.end()) {
      if (it->second) return it->second.get();
      // The override's canvas is gone, so the entry is dropped and the layer decides.
      _attachCanvasOverrides.erase(it);
    }
  }
  switch (layer) {
    case UI_Window::UILayer::Overlay: return _overlayCanvas.get();
    case UI_Window::UILayer::Popup: return _popupCanvas.get();
    case UI_Window::UILayer::Recording: return _recordingCanvas.get();
    default: return _windowCanvas.get();
  }
}

void UI_CanvasRoot::AttachWindow(UI_Window* window, const Engine::TypeInfo& type) {
  if (!window) return;
  const bool keepShown = window->IsOpenOrOpening();
  window->gameObject()->SetActive(false);
  Engine::Canvas* canvas = GetCanvas(window->uiLayer(), type);
  // A window from another parent is moved to the canvas; one already there only becomes the last
  // sibling. With no canvas it keeps its parent.
  if (canvas && window->transform()->parent() != canvas->transform())
    window->transform()->SetParent(canvas->transform(), false);
  else if (canvas)
    window->transform()->SetAsLastSibling();
  Engine::EnsureRectTransform(window->gameObject())->FillParent();
  // Must come after the parenting, since it reads child counts and positions among siblings.
  UpdateDepthPositions();
  // An Open or Opening window attached again stays shown: Open would not activate it again.
  if (keepShown) window->gameObject()->SetActive(true);
}

void UI_CanvasRoot::MoveWindowToFront(UI_Window* window) {
  if (!window) return;
  window->transform()->SetAsLastSibling();
  UpdateDepthPositions();
}

void UI_CanvasRoot::UpdateDepthPositions() {
  Engine::Canvas* layers[] = {_windowCanvas.get(), _overlayCanvas.get(), _popupCanvas.get(), _recordingCanvas.get()};
  // With a far plane of 5000 the window canvas stands at 4990. Two windows on it, at depth 500 and
  // z scale 1, put the overlay at 3990, and one overlay window puts the popup at 3490. Without a
  // camera the start is 990.
  float distance = (_uiCamera ? _uiCamera->farClipPlane : 1000.0f) - 10;
  const Engine::Canvas* previous = nullptr;
  for (Engine::Canvas* c : layers) {
    if (!c) continue;
    // Child depths are in the canvas's local units, so its z scale turns them into plane distance.
    // An empty layer takes nothing off, and a missing one is skipped with `previous` left at the
    // last canvas found.
    if (previous)
      distance -= _windowDepth * static_cast<float>(previous->transform()->childCount()) * previous->transform()->localScale().z;
    c->planeDistance = distance;
    PlaceChildrenInDepth(c, _windowDepth);
    previous = c;
  }
}

// Goes from the nearest layer to the farthest and from the last sibling to the first, so the first
// match is the one in front. Inactive objects and `ignore` are passed over; null means no window
// is showing.
UI_Window* UI_CanvasRoot::GetForwardMostWindow(const UI_Window* ignore) const {
  const Engine::Canvas* layers[] = {_recordingCanvas.get(), _popupCanvas.get(), _overlayCanvas.get(), _windowCanvas.get()};
  for (const Engine::Canvas* c : layers) {
    if (!c) continue;
    const Engine::Transform* t = c->transform();
    for (int i = t->childCount() - 1; i >= 0; --i) {
      Engine::GameObject* go = t->GetChild(i)->gameObject();
      if (!go->activeInHierarchy() || (ignore && go == ignore->gameObject())) continue;
      if (UI_Window* w = go->GetComponent<UI_Window>()) return w;
    }
  }
  return nullptr;
}

// Calls are not counted: one BlockInput(false) ends the block however many times it was asked for.
void UI_CanvasRoot::BlockInput(bool block) {
  if (_inputBlocker) _inputBlocker->SetEnabled(block);
}

bool UI_CanvasRoot::InputBlocked() const { return _inputBlocker && _inputBlocker->enabled(); }

void UI_CanvasRoot::AddAttachWindowOverride(const Engine::TypeInfo& type, Engine::Canvas* canvas) {
  _attachCanvasOverrides[&type] = canvas;
}

void UI_CanvasRoot::RemoveAttachWindowOverride(const Engine::TypeInfo& type, Engine::Canvas* canvas) {
  auto it = _attachCanvasOverrides.find(&type);
  // Removed only while it still names this canvas, so a late call cannot drop an override that has
  // since replaced it.
  if (it != _attachCanvasOverrides.end() && it->second.get() == canvas) _attachCanvasOverrides.erase(it);
}

Engine::Camera* UI_CanvasRoot::uiCamera() const { return _uiCamera.get(); }
Engine::Canvas* UI_CanvasRoot::windowCanvas() const { return _windowCanvas.get(); }
Engine::Canvas* UI_CanvasRoot::overlayCanvas() const { return _overlayCanvas.get(); }
Engine::Canvas* UI_CanvasRoot::popupCanvas() const { return _popupCanvas.get(); }
Engine::Canvas* UI_CanvasRoot::recordingCanvas() const { return _recordingCanvas.get(); }
