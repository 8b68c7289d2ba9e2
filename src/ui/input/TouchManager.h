#pragma once
// Turns the frame's touches into world interaction. Touch targets (`Touchable`) are registered in
// touch layers; the current touch mode (a `TouchableModeDef`) lists the live layers in order, and
// the target under touch 0 is the first hit of the first layer that holds one, the smallest world
// z within a layer. A selection state machine (None, Hovering, Selected, Holding, Dragging,
// Rotating) calls the target's callbacks; touches that hit no target go to the player camera
// (pinch zoom, den pan) and then to the local avatar's navigation (tap and drag to walk, the
// keyboard axes).
//
// Touches reach the world only while the widget kit's fall-through object reports a press
// (`ExternalOnPress`): a press that begins on a widget never does. When the press ends, the live
// cache slots read ENDED (and are counted) for one frame, then CANCELED with a count of 0.
// Finger ids 0 and 1 write slots 0 and 1, higher ids slot id mod 2.
//
// Threads: main thread only; the shared state is class-wide.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "world/ITouchManager.h"

class Touchable;
class TouchableModeDef;
class Message;
namespace Engine {
class Camera;
class Collider;
class GameObject;
}  // namespace Engine

enum class TouchPhaseEnum : int32_t { BEGAN = 0, MOVED = 1, STATIONARY = 2, ENDED = 3, CANCELED = 4, IGNORE = 5 };

struct TouchItem {
  Engine::Vector2 position;
  Engine::Vector2 deltaPosition;
  TouchPhaseEnum phase = TouchPhaseEnum::BEGAN;
};

struct RuntimeTouchableLayer {
  std::string defID;
  std::string name;
  std::vector<Engine::Ref<Touchable>> registeredTouchables;
};

struct TouchableModeDefDefines {
  static constexpr std::string_view DEFAULT = "34322", DEN = "34320", DENEDIT = "34321", DENHOTSPOT = "34487";
};
struct TouchableLayerDefDefines {
  static constexpr std::string_view WORLD = "34330", EBOOKCOMPONENT = "34329", UI_ACTOR = "34328",
                                    INTERACTABLE = "34327", PERCHPOINT = "34326", STOREACCESSORY = "34325",
                                    STACKABLE = "34324", GATE = "34323";
};

class TouchManager : public SingletonManagerBase<TouchManager>, public ITouchManager {
  KVRT_TYPE(TouchManager, SingletonManagerBase<TouchManager>, "TouchManager")

 public:
  static constexpr int MAX_TOUCHES = 2;

  TouchManager() = default;
  TouchManager(const TouchManager& other) : SingletonManagerBase(other), ITouchManager(other) {}
  using SingletonManagerBase<TouchManager>::instance;

  Engine::Delegate<void()> OnAnyTouch;
  Engine::Delegate<void()> OnTapNothing;
  Engine::Delegate<void(bool)> OnTouchHold;
  bool ignoreAllUI = false;
  float currentMultiTouchDist = 0;
  std::optional<float> previousMultiTouchDist;
  float currentMultiTouchRotation = 0;
  std::optional<float> previousMultiTouchRotation;
  std::optional<float> zoomDelta;
  std::optional<float> rotateDelta;

  // --- manager steps ---
  void MOnDestroy() override;
  void Init() override;
  void MUpdate() override;

  // --- touch mode and layers ---
  std::shared_ptr<TouchableModeDef> CurrentTouchableMode() const;
  // A missing def logs "NULL Touchable Mode Def" and keeps the old mode.
  void SetCurrentTouchableMode(std::string_view modeDefID) override;
  const std::string& CurrentTouchableModeID() const { return _currentTouchableModeID; }
  void RegisterTouchable(std::string_view layerDefID, Touchable* touchable) override;
  void UnregisterTouchable(std::string_view layerDefID, Touchable* touchable) override;
  RuntimeTouchableLayer* GetTouchableLayerWithDefID(std::string_view layerDefID);
  bool HasWorldLayer() const;

  bool BlockAllTouches() const { return _blockAllTouches; }
  void SetBlockAllTouches(bool block) { _blockAllTouches = block; }
  void SelectTouchable(Touchable* touchable) override;
  void SetupDenItemDragOut(Touchable* touchable) override;
  Engine::Delegate<void()>& TapNothingEvent() override { return OnTapNothing; }
  Engine::Object* ManagerObject() override { return this; }
  int FingerCount() const override { return _touchCount; }
  // The fall-through object's press and release.
  void ExternalOnPress(Engine::GameObject* sender, bool pressed);
  Touchable* GetTouchableAtPos(Engine::Vector2 position);

  // --- this frame ---
  TouchPhaseEnum CurrentTouchPhase() const { return _currentTouchPhase; }
  TouchPhaseEnum CurrentTouchPhase2() const { return _currentTouchPhase2; }
  Engine::Vector2 StartTouchPos() const { return _startTouchPos; }
  Engine::Vector2 CurrentTouchPos() const override { return _currentTouchPos; }
  Engine::Vector2 CurrentTouchPos2() const { return _currentTouchPos2; }
  Engine::Vector2 PreviousTouchPos() const override { return _previousTouchPos; }
  float CurrentTouchTotalTravelDistance() const { return _currentTouchTotalTravelDistance; }
  float CurrentTouchDownTime() const { return _currentTouchDownTime; }
  bool CurrentStartTouch() const { return _currentStartTouch; }
  bool CurrentHoldOrDragTouch() const { return _currentHoldOrDragTouch; }
  bool CurrentTap() const { return _currentTap; }
  bool CurrentMultiTouch() const { return _currentMultiTouch; }
  Engine::Vector2 CurrentMultiTouchCenter() const { return _currentMultiTouchCenter; }
  Touchable* ActiveTouchable() const override;
  Touchable* TouchingTouchable() const;
  float DragDist();
  bool TouchHold() const { return _touchHold; }
  TouchSelectionState CurrentSelectionState() const override { return _currentSelectionState; }
  void SetCurrentSelectionState(TouchSelectionState state) { _currentSelectionState = state; }

  // --- shared ---
  static bool IsTouching() { return _isTouching; }
  static void SetIsTouching(bool touching) { _isTouching = touching; }
  static int TouchCount() { return _touchCount; }
  static bool GetTouchPos(int slot, Engine::Vector2& position);
  static bool GetTouchDeltaPos(int slot, Engine::Vector2& delta);
  static bool GetTouchPhase(int slot, TouchPhaseEnum& phase);
  // False while `ignoreAllUI` is set or without the canvas event system.
  static bool IsPointerOverUIObject();
  // A ray from `camera` through touch slot 0 hits `collider` (on `layer` only when given).
  static bool TouchedCollider(int slot, Engine::Collider* collider, Engine::Camera* camera, Engine::RaycastHit& hit,
                              std::optional<int> layer = std::nullopt);
  // Back to the state at start (tests).
  static void ResetShared();

 private:

  void ReadRawTouches();
  void UpdatePhases();
  void UpdateMultiTouch();
  void UpdateTouchedTarget();
  void ReleaseTouched();
  bool CameraStep();
  void WorldStep();
  void Navigate();
  Engine::Vector2 KeyboardInput() const;

  void StateNone();
  void StateHovering();
  void StateSelected();
  void StateHolding();
  void StateDragging();
  void StateRotating();
  bool TwoFingerRule();
  void OneTouchSelect();
  void TapSelect(bool clearOtherwise);
  void Release(Touchable* touchable);
  void BeginTouchable(Touchable* touchable);
  void OnLevelLoaded(Message& message);
  std::map<std::string, RuntimeTouchableLayer, std::less<>>& Layers();
  Engine::Camera* CameraFor(const Touchable* touchable) const;
  bool HitsAllLayers(Engine::Camera* camera, const Engine::Collider* collider);

  std::string _currentTouchableModeID{TouchableModeDefDefines::DEFAULT};
  std::optional<std::map<std::string, RuntimeTouchableLayer, std::less<>>> _runtimeTouchableLayers;
  std::vector<std::string> layerOrder_;  // layer ids in chart order
  bool _blockAllTouches = false;
  TouchPhaseEnum _currentTouchPhase = TouchPhaseEnum::BEGAN;
  TouchPhaseEnum _currentTouchPhase2 = TouchPhaseEnum::BEGAN;
  Engine::Vector2 _startTouchPos, _currentTouchPos, _currentTouchPos2, _previousTouchPos;
  float _currentTouchTotalTravelDistance = 0;
  float _currentTouchDownTime = 0;
  bool _currentStartTouch = false, _currentHoldOrDragTouch = false, _currentTap = false, _currentMultiTouch = false;
  Engine::Vector2 _currentMultiTouchCenter;
  Engine::Ref<Touchable> _activeTouchable;
  Engine::Ref<Touchable> _touchingTouchable;
  TouchSelectionState _currentSelectionState = TouchSelectionState::None;
  std::optional<float> _dragDist;
  bool _touchHold = false;
  float _multiTouchDetectTimer = 0;

  // One all-layer cast per camera and frame serves every target.
  Engine::Camera* castCamera_ = nullptr;
  int castFrame_ = -1;
  std::vector<Engine::RaycastHit> castHits_;
  int castCount_ = 0;
  std::vector<Engine::Ref<Touchable>> sortScratch_;
  Engine::Delegate<void(Engine::GameObject*, bool)>::Token pressToken_{};

  inline static int _touchCount = 0;
  inline static bool _isTouching = false;
  // Both slots start CANCELED: slots that started as live would read as two ended touches, and a
  // tap at the screen's corner, in the first frame.
  static constexpr std::array<TouchItem, MAX_TOUCHES> kIdleCache{
      {{{}, {}, TouchPhaseEnum::CANCELED}, {{}, {}, TouchPhaseEnum::CANCELED}}};
  inline static std::array<TouchItem, MAX_TOUCHES> touchCache = kIdleCache;
  inline static bool mouseLeftButtonDown = false;
  inline static TouchItem touchItem{};
};
