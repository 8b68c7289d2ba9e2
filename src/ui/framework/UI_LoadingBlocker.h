#pragma once
// Loading indicators of the canvas windows.
//
// UI_LoadingBlocker: the persistent full-screen overlay with a spinner that swallows input while
// a canvas window loads. Hidden → Show (visible, fading in over 0 s) → Hide (fading out over
// 0.5 s) → hidden; `IsVisible` switches at the start, `IsFading` clears when the fade ends. A
// second blocker destroys itself at start.
// UI_LoadingGroup: swaps two sets of objects on a loading flag.
// UI_Spin: turns its object clockwise at `spinSpeed` degrees a second.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace Engine

class UI_LoadingBlocker : public SceneBehaviour {
  KVRT_TYPE(UI_LoadingBlocker, SceneBehaviour, "UI_LoadingBlocker")
  KVRT_MEMBERS(UI_LoadingBlocker)

 public:
  UI_LoadingBlocker() = default;
  UI_LoadingBlocker(const UI_LoadingBlocker& other)
      : SceneBehaviour(other), mainCanvasGroup(other.mainCanvasGroup), _loadingSpiral(other._loadingSpiral), _uiCamera(other._uiCamera) {}

  static UI_LoadingBlocker* instance() { return instance_.get(); }

  Engine::Ref<Engine::CanvasGroup> mainCanvasGroup;
  Engine::Delegate<void()> OnShowEvent, OnHideEvent, OnShowCompleteEvent, OnHideCompleteEvent;
  Engine::Ref<Engine::RectTransform> _loadingSpiral;
  Engine::Ref<Engine::Camera> _uiCamera;

  // Shows the blocker with the spinner at viewport (x, y); (0, 0) puts it at the centre.
  void Show(float viewportX, float viewportY);
  void Hide();
  void HideAndDestroy();
  bool IsVisible() const { return visible_; }
  bool IsFading() const { return fading_; }
  bool IsVisibleOrFading() const { return visible_ || fading_; }

  // Builds a blocker in code (root group, spinner), kept across scene loads.
  static UI_LoadingBlocker* Build();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ResetToHidden();
  void SetChildCameraActive(bool active);
  bool visible_ = false;
  bool fading_ = false;
  inline static Engine::Ref<UI_LoadingBlocker> instance_;
};

class UI_LoadingGroup : public SceneBehaviour {
  KVRT_TYPE(UI_LoadingGroup, SceneBehaviour, "UI_LoadingGroup")
  KVRT_MEMBERS(UI_LoadingGroup)

 public:
  UI_LoadingGroup() = default;
  UI_LoadingGroup(const UI_LoadingGroup&) = default;
  std::vector<Engine::Ref<Engine::GameObject>> _loadingObjectsOn, _loadingObjectsOff;
  void SetIsLoading(bool loading);
  bool isLoading() const { return _isLoading; }

 protected:
  void OnEnable() override;

 private:
  bool _isLoading = false;
};

class UI_Spin : public SceneBehaviour {
  KVRT_TYPE(UI_Spin, SceneBehaviour, "UI_Spin")
  KVRT_MEMBERS(UI_Spin)

 public:
  UI_Spin() = default;
  UI_Spin(const UI_Spin&) = default;
  float spinSpeed = 180;

 protected:
  void Update() override;
};
