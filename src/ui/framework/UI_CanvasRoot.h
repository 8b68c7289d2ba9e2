#pragma once
// The one persistent root of the canvas windows: a canvas per layer (Window, Overlay, Popup and an
// optional Recording one) stacked in depth, the input blocker, the global windows made at wake
// and the per-type canvas overrides windows attach to.
//
// Depths: the window canvas's plane distance is the camera's far clip distance minus 10; child i
// of a layer canvas sits at local depth −(_windowDepth × i); each next layer (window → overlay →
// popup → recording) is nearer by _windowDepth × (children of the previous canvas) × (its local
// z scale).
#include <map>
#include <string_view>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "ui/framework/UI_Window.h"

namespace Engine {
class Camera;
class Canvas;
class GameObject;
class GraphicRaycaster;
struct TypeInfo;
}  // namespace Engine

// It needs no managed calls: it is a scene behaviour with its own instance (the first root).
class UI_CanvasRoot : public SceneBehaviour {
  KVRT_TYPE(UI_CanvasRoot, SceneBehaviour, "UI_CanvasRoot")

 public:
  UI_CanvasRoot() = default;
  UI_CanvasRoot(const UI_CanvasRoot&) = default;

  Engine::Ref<Engine::Camera> _uiCamera;
  Engine::Ref<Engine::Canvas> _windowCanvas, _overlayCanvas, _popupCanvas, _recordingCanvas;
  Engine::Ref<Engine::GraphicRaycaster> _inputBlocker;
  float _windowDepth = 500;
  std::vector<Engine::Ref<Engine::GameObject>> _globalWindows;
  std::string _defaultUIShader;

  // Places `window` last on its layer's canvas (or its type's override), filling it, inactive.
  void AttachWindow(UI_Window* window, const Engine::TypeInfo& type);
  Engine::Canvas* GetCanvas(UI_Window::UILayer layer, const Engine::TypeInfo& type);
  void MoveWindowToFront(UI_Window* window);
  void UpdateDepthPositions();
  UI_Window* GetForwardMostWindow(const UI_Window* ignore) const;
  void BlockInput(bool block);
  bool InputBlocked() const;
  void AddAttachWindowOverride(const Engine::TypeInfo& type, Engine::Canvas* canvas);
  void RemoveAttachWindowOverride(const Engine::TypeInfo& type, Engine::Canvas* canvas);

  Engine::Camera* uiCamera() const;
  Engine::Canvas* windowCanvas() const;
  Engine::Canvas* overlayCanvas() const;
  Engine::Canvas* popupCanvas() const;
  Engine::Canvas* recordingCanvas() const;

  // Builds a root in code: camera, the three layer canvases and the input blocker, kept across
  // scene loads (the first scene's builder and tests use it); `globalWindows` are the window
  // templates it copies and attaches when it wakes, inside this call.
  static UI_CanvasRoot* Build(bool withRecordingCanvas = false,
                              std::vector<Engine::Ref<Engine::GameObject>> globalWindows = {});

  static UI_CanvasRoot* instance() { return instance_.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<UI_CanvasRoot> instance_;
  std::map<const Engine::TypeInfo*, Engine::Ref<Engine::Canvas>> _attachCanvasOverrides;
};
