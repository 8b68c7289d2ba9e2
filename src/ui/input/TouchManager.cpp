/*
 * Reads the engine's touches once a frame and turns them into callbacks on touch targets, camera
 * moves or avatar navigation. MUpdate runs a fixed chain: the raw touches fill a shared two-slot
 * cache, from which the phase, tap, pinch and twist values are derived; then the pressed target is
 * picked, one handler runs for the current selection state, and camera and world get what is left.
 * Two targets are tracked apart: _touchingTouchable is the one pressed, _activeTouchable the one
 * hovered, selected or dragged. Later steps read what earlier ones wrote, so their order matters.
 */
#include "ui/input/TouchManager.h"

#include <algorithm>
#include <cmath>

#include "actors/Avatar_Local.h"
#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/MessageManager.h"
#include "data/charts/TouchableLayerChartData.h"
#include "data/charts/TouchableModeChartData.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UIEventListener.h"
#include "engine/WidgetKit.h"
#include "ui/input/KeyboardManager.h"
#include "world/PlayerCamera.h"
#include "world/Touchable.h"

namespace {

constexpr float kTapTime = 0.25f;
// A new touch waits this long before it may walk the avatar by dragging, which leaves time for a
// second finger to land and make it a pinch.
constexpr float kMultiTouchDetectTime = 0.15f;
constexpr float kHoldNotifyTime = 0.15f;
constexpr float kZoomPerPixel = 0.02f;
constexpr float kRotateStartDegrees = 5.0f;
constexpr float kRotateScale = 1.5707964f;
constexpr float kScrollZoom = 5.0f;
constexpr size_t kCastCapacity = 64;

bool Live(TouchPhaseEnum p) {
  return p == TouchPhaseEnum::BEGAN || p == TouchPhaseEnum::MOVED || p == TouchPhaseEnum::STATIONARY;
}

// Degrees 0..360 counter-clockwise from +x.
float AngleOf(Engine::Vector2 v) {
  if (std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y) < 1e-15) return 0;
  // atan2 gives -180..180; the size is taken first, and the sign of y then picks the half: (0, -1)
  // gives 90, and 360 - 90 = 270.
  const double unsigned_ = std::fabs(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x))) * 180.0 / 3.14159265358979323846;
  return static_cast<float>(v.y < 0 ? 360.0 - unsigned_ : unsigned_);
}

// The shortest signed change from `from` to `to`, in -180..180.
float DeltaAngle(float from, float to) {
  // From 350 to 10 the raw change is -340, which becomes 20; from 10 to 350 it is 340, which
  // becomes -20. Without the wrap, a twist across the +x axis would read as almost a full turn.
  float d = std::fmod(to - from, 360.0f);
  if (d < 0) d += 360.0f;
  return d > 180.0f ? d - 360.0f : d;
}

TouchPhaseEnum MapPhase(Engine::Input::TouchPhase p) {
  using P = Engine::Input::TouchPhase;
  switch (p) {
    case P::Began:
      return TouchManager::IsPointerOverUIObject() ? TouchPhaseEnum::IGNORE : TouchPhaseEnum::BEGAN;
    case P::Moved:
      return TouchManager::IsPointerOverUIObject() ? TouchPhaseEnum::IGNORE : TouchPhaseEnum::MOVED;
    case P::Stationary:
      return TouchPhaseEnum::STATIONARY;
    case P::Ended:
      return TouchPhaseEnum::ENDED;
    case P::Canceled:
      break;
  }
  return TouchPhaseEnum::CANCELED;
}

// Ascending world z, equal z keeping their order. An insertion sort: the list is sorted already
// from the frame before in all but a few places, and it allocates nothing.
void SortByZ(std::vector<Engine::Ref<Touchable>>& list) {
  for (size_t i = 1; i < list.size(); ++i) {
    const float z = list[i]->transform()->position().z;
    size_t j = i;
    while (j > 0 && list[j - 1]->transform()->position().z > z) --j;
    if (j != i) std::rotate(list.begin() + static_cast<std::ptrdiff_t>(j), list.begin() + static_cast<std::ptrdiff_t>(i),
                            list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
}

std::string CannotFind(std::string_view id) { return "Cannot find TouchableLayerDef with defID: " + std::string(id); }

}  // namespace

// --- manager steps ---

ITouchManager* ITouchManager::instance() { return TouchManager::instance(); }

void TouchManager::MOnDestroy() {
  MessageManager::RemoveListener(CoreEventID::LevelLoaded, MessageCallback<Message>(this, &TouchManager::OnLevelLoaded));
  // The fall-through object can outlive this manager, so the press listener has to be taken off by
  // its token; left in place, it would call a destroyed manager.
  if (Engine::GameObject* fall = Engine::WidgetKit::fallThrough())
    if (auto* listener = fall->GetComponent<Engine::UIEventListener>()) listener->onPress.Remove(pressToken_);
}

// The quit request is already answered by the shared handler's static listener
// (CoreSharedUtils::ConnectQuitRequest): listening here as well would answer each request twice.
void TouchManager::Init() {
  MessageManager::AddListener(CoreEventID::LevelLoaded, MessageCallback<Message>(this, &TouchManager::OnLevelLoaded));
  Engine::GameObject* fall = Engine::WidgetKit::fallThrough();
  if (fall == nullptr) {
    // KeyboardInput compares the selected object's name with this one, so the two strings must
    // stay the same.
    fall = Engine::GameObject::Create("EventFallThrough");
    Engine::SceneManager::DontDestroyOnLoad(fall);
    Engine::WidgetKit::SetFallThrough(fall);
  }
  pressToken_ = Engine::UIEventListener::Get(fall)->onPress.Add(this, &TouchManager::ExternalOnPress);
}

void TouchManager::MUpdate() {
  if (_blockAllTouches) return;
  ReadRawTouches();
  // The canvas event system's selected object would stop the frame here; none exists yet.
  UpdatePhases();
  UpdateMultiTouch();
  UpdateTouchedTarget();
  switch (_currentSelectionState) {
    case TouchSelectionState::None: StateNone(); break;
    case TouchSelectionState::Hovering: StateHovering(); break;
    case TouchSelectionState::Selected: StateSelected(); break;
    case TouchSelectionState::Holding: StateHolding(); break;
    case TouchSelectionState::Dragging: StateDragging(); break;
    case TouchSelectionState::Rotating: StateRotating(); break;
  }
  ReleaseTouched();
  Touchable* touching = _touchingTouchable.get();
  // The world gets the frame only in state None with no target pressed, unless that target lets a
  // held touch pass through. CameraStep stands last in the test, so it is called only when the
  // rest holds, and a true result means that the camera used the touch.
  if (_currentSelectionState == TouchSelectionState::None &&
      (touching == nullptr || (touching->passThroughToWorldOnDrag && _currentHoldOrDragTouch)) && !CameraStep())
    WorldStep();
  // Written last: the travel distance and the camera pan both measure from the position of the
  // frame before.
  _previousTouchPos = _currentTouchPos;
}

// Targets are dropped without release or deselect callbacks. Setting the slots to CANCELED keeps
// ReadRawTouches from turning a live one into an ended touch, and so perhaps a tap, in the new
// level.
void TouchManager::OnLevelLoaded(Message& /*message*/) {
  _activeTouchable = nullptr;
  _touchingTouchable = nullptr;
  _currentSelectionState = TouchSelectionState::None;
  for (TouchItem& item : touchCache) item.phase = TouchPhaseEnum::CANCELED;
  _isTouching = false;
}

// --- A to F ---

void TouchManager::ReadRawTouches() {
  if (!_isTouching) {
    _touchCount = 0;
    for (TouchItem& item : touchCache) {
      // A slot that was live gets one counted ENDED frame, because the selection handlers act on a
      // tap only while the count is 1. With slot 0 STATIONARY and slot 1 CANCELED, the count is 1
      // now and 0 in the next frame, which is when targets are released.
      if (Live(item.phase)) {
        item.phase = TouchPhaseEnum::ENDED;
        ++_touchCount;
      } else {
        item.phase = TouchPhaseEnum::CANCELED;
      }
    }
    return;
  }
  // The count is not limited to MAX_TOUCHES. Three fingers give 3, and the branches that ask for
  // exactly one or two touches are then skipped.
  _touchCount = Engine::Input::touchCount();
  for (const Engine::Input::Touch& t : Engine::Input::touches()) {
    touchItem = {t.position, t.deltaPosition, MapPhase(t.phase)};
    const int slot = t.fingerId < MAX_TOUCHES ? t.fingerId : t.fingerId % MAX_TOUCHES;
    if (slot >= 0) touchCache[static_cast<size_t>(slot)] = touchItem;
  }
}

void TouchManager::UpdatePhases() {
  const float dt = Engine::Time::deltaTime();
  _currentMultiTouch = false;
  _currentTouchPhase = touchCache[0].phase;
  _currentStartTouch = false;
  if (_currentTouchPhase == TouchPhaseEnum::BEGAN) {
    _startTouchPos = touchCache[0].position;
    _currentTouchTotalTravelDistance = 0;
    _currentTouchDownTime = 0;
    // Without this reset the jump from the last touch's position to the new one would count as
    // travel, and a quick tap far from the last one would fail the distance test.
    _previousTouchPos = _startTouchPos;
    _multiTouchDetectTimer = kMultiTouchDetectTime;
    OnAnyTouch();
    _currentStartTouch = true;
  }
  _currentTouchPos = touchCache[0].position;
  if (_touchCount == 2) {
    _currentMultiTouch = true;
    _currentTouchPhase2 = touchCache[1].phase;
    _currentTouchPos2 = touchCache[1].position;
  }
  if (_multiTouchDetectTimer > 0) _multiTouchDetectTimer = std::clamp(_multiTouchDetectTimer - dt, 0.0f, 1.0f);
  _currentTouchDownTime += dt;
  // Sums the path, not the distance from the start: 30 pixels out and 30 back make 60, which is
  // over the limit of 50, so it is no tap even though the finger ends where it began.
  _currentTouchTotalTravelDistance += Engine::Vector2::Distance(_previousTouchPos, _currentTouchPos);
  _currentTap = _currentTouchPhase == TouchPhaseEnum::ENDED && _currentTouchTotalTravelDistance <= DragDist() &&
                _currentTouchDownTime <= kTapTime;
  _currentHoldOrDragTouch = _currentTouchPhase == TouchPhaseEnum::MOVED || _currentTouchPhase == TouchPhaseEnum::STATIONARY;
}

void TouchManager::UpdateMultiTouch() {
  // Clearing the previous values makes the next pinch start from a change of 0 instead of a jump
  // from where the last one ended.
  if (!_currentMultiTouch) {
    currentMultiTouchDist = 0;
    previousMultiTouchDist.reset();
    currentMultiTouchRotation = 0;
    previousMultiTouchRotation.reset();
    zoomDelta.reset();
    rotateDelta.reset();
    return;
  }
  currentMultiTouchDist = Engine::Vector2::Distance(_currentTouchPos, _currentTouchPos2);
  _currentMultiTouchCenter = (_currentTouchPos + _currentTouchPos2) * 0.5f;
  currentMultiTouchRotation = AngleOf(_currentTouchPos2 - _currentTouchPos);
  const float distChange = previousMultiTouchDist ? currentMultiTouchDist - *previousMultiTouchDist : 0.0f;
  const float angleChange = previousMultiTouchRotation ? DeltaAngle(*previousMultiTouchRotation, currentMultiTouchRotation) : 0.0f;
  previousMultiTouchDist = currentMultiTouchDist;
  previousMultiTouchRotation = currentMultiTouchRotation;
  if (std::fabs(distChange) > 1.0f) zoomDelta = distChange * kZoomPerPixel;
  // The first value needs a turn of at least 5 degrees within one frame; after that smaller
  // changes pass too, so a twist under way is not cut off. A change of 6 degrees gives about 9.42.
  if (rotateDelta || std::fabs(angleChange) >= kRotateStartDegrees) rotateDelta = angleChange * kRotateScale;
}

void TouchManager::UpdateTouchedTarget() {
  if (_touchCount != 1) return;
  // A pressed target keeps the touch until release, even when the finger slides off it. A new one
  // is picked only in the frame a touch begins, so sliding onto a target does not press it.
  if (Touchable* touching = _touchingTouchable.get()) {
    touching->downTime += Engine::Time::deltaTime();
    touching->TouchHold();
    return;
  }
  if (!_currentStartTouch) return;
  Touchable* hit = GetTouchableAtPos(_currentTouchPos);
  if (hit == nullptr) return;
  _touchingTouchable = hit;
  BeginTouchable(hit);
  hit->TouchStart();
}

void TouchManager::BeginTouchable(Touchable* t) {
  t->isDown = true;
  t->downTime = 0;
  // StateSelected counts holdStartTimer down to enter Holding, so each new press has to be held
  // for the full timeBeforeDrag again.
  t->dragTimer = t->holdStartTimer = t->timeBeforeDrag;
  t->startTouchPos = t->previousTouchPos = t->currentTouchPos = _currentTouchPos;
  t->deltaFromTouchStart = t->deltaFromPreviousTouch = {};
}

void TouchManager::ReleaseTouched() {
  // The count reaches 0 only after the ENDED frame, so the tap handlers have already seen the
  // target.
  if (_touchCount == 0 && _touchingTouchable.get() != nullptr) Release(_touchingTouchable.get());
}

void TouchManager::Release(Touchable* t) {
  if (t == nullptr) return;
  t->isDown = false;
  t->currentTouchPos = _currentTouchPos;
  t->TouchRelease();
  // Cleared whichever target was passed in: StateHolding releases the active one, and
  // ReleaseTouched then finds nothing to release a second time in the same frame.
  _touchingTouchable = nullptr;
}

// --- selection states ---

void TouchManager::StateNone() {
  // A hover target left over from StateHovering has to go first: SelectTouchable returns at once
  // for a target that is already active, so it could not be selected.
  _activeTouchable = nullptr;
  if (_touchCount != 1) return;
  Touchable* t = _touchingTouchable.get();
  if (_currentStartTouch) {
    if (t && t->isSelectable && !t->requiresTapToSelect) SelectTouchable(t);
  } else if (_currentTap) {
    TapSelect(false);
  } else if (_currentHoldOrDragTouch) {
    Touchable* under = GetTouchableAtPos(_currentTouchPos);
    if (under && under->isHoverable) {
      _activeTouchable = under;
      _currentSelectionState = TouchSelectionState::Hovering;
      under->TouchHoverStart();
    }
  }
}

void TouchManager::TapSelect(bool clearOtherwise) {
  Touchable* t = _touchingTouchable.get();
  if (t && t->isTappable) t->TouchTap();
  if (t && t->isSelectable && t->requiresTapToSelect)
    SelectTouchable(t);
  else if (clearOtherwise)
    SelectTouchable(nullptr);
}

void TouchManager::StateHovering() {
  Touchable* active = _activeTouchable.get();
  if (_touchCount == 0) {
    if (active) active->TouchHoverRelease();
    _activeTouchable = nullptr;
    _currentSelectionState = TouchSelectionState::None;
    return;
  }
  if (_touchCount != 1 || !_currentHoldOrDragTouch) return;
  Touchable* under = GetTouchableAtPos(_currentTouchPos);
  if (under == active) return;
  if (active) active->TouchHoverRelease();
  if (under && under->isHoverable) {
    _activeTouchable = under;
    under->previousTouchPos = under->currentTouchPos = _currentTouchPos;
    under->TouchHoverStart();
  } else {
    _currentSelectionState = TouchSelectionState::None;
  }
}

bool TouchManager::TwoFingerRule() {
  Touchable* active = _activeTouchable.get();
  // A twist of a rotatable active target wins over a zoom. Both callers ignore the result and run
  // on, but with two touches down their later checks return at once.
  if (active && active->isRotatable && _touchCount == 2 && rotateDelta) {
    _currentSelectionState = TouchSelectionState::Rotating;
    active->TouchRotateStart();
    return true;
  }
  if (_touchCount == 2 && zoomDelta) CameraStep();
  return false;
}

void TouchManager::StateSelected() {
  TwoFingerRule();
  if (_touchCount == 0) {
    CameraStep();
    return;
  }
  if (_touchCount != 1) return;
  if (_currentStartTouch) {
    OneTouchSelect();
  } else if (_currentTap) {
    TapSelect(true);
  } else if (_currentHoldOrDragTouch) {
    Touchable* active = _activeTouchable.get();
    // Only time spent over the active target runs the hold timer down; a touch held anywhere else
    // goes to the camera and keeps the selection.
    if (active && GetTouchableAtPos(_currentTouchPos) == active) {
      active->holdStartTimer -= Engine::Time::deltaTime();
      if (active->holdStartTimer <= 0) _currentSelectionState = TouchSelectionState::Holding;
    } else {
      CameraStep();
    }
  }
}

void TouchManager::OneTouchSelect() {
  Touchable* t = _touchingTouchable.get();
  // A press on empty space keeps the selection, so the camera can be dragged meanwhile; a tap
  // there clears it through TapSelect.
  if (t == nullptr) return;
  if (t->isSelectable && !t->requiresTapToSelect)
    SelectTouchable(t);
  else if (!(t->isSelectable && t->requiresTapToSelect))
    SelectTouchable(nullptr);
}

void TouchManager::StateHolding() {
  TwoFingerRule();
  Touchable* active = _activeTouchable.get();
  if (_touchCount == 0) {
    Release(active);
    if (active) active->holdStartTimer = active->timeBeforeDrag;
    _currentSelectionState = TouchSelectionState::Selected;
    return;
  }
  if (_touchCount != 1) return;
  if (_currentTap) {
    TapSelect(true);
    return;
  }
  if (active == nullptr) return;
  active->TouchHold();
  if (active->isDraggable) {
    if (Engine::Vector2::Distance(_currentTouchPos, active->startTouchPos) >= DragDist()) {
      // Setting both positions to the current one makes the first drag step measure from here and
      // not from the press, 50 or more pixels away.
      active->previousTouchPos = active->currentTouchPos = _currentTouchPos;
      active->TouchDragStart();
      _currentSelectionState = TouchSelectionState::Dragging;
    }
  } else if (active->passThroughToWorldOnDrag) {
    Dbg::LogError("PASSTHROUGH!");
  }
}

void TouchManager::StateDragging() {
  Touchable* active = _activeTouchable.get();
  if (active == nullptr) return;
  if (active->isRotatable && _touchCount == 2 && rotateDelta) {
    active->currentRotation = active->previousRotation = *rotateDelta;
    _currentSelectionState = TouchSelectionState::Rotating;
    active->TouchRotateStart();
  }
  if (_touchCount == 0) {
    active->TouchDragRelease();
    active->holdStartTimer = active->timeBeforeDrag;
    _currentSelectionState = TouchSelectionState::Selected;
    return;
  }
  if (_touchCount != 1 || !_currentHoldOrDragTouch) return;
  // The old position has to be saved before the new one replaces it. With a press at x = 100, the
  // last frame at 130 and this one at 140, the deltas are 40 from the start and 10 from the frame
  // before.
  active->previousTouchPos = active->currentTouchPos;
  active->currentTouchPos = _currentTouchPos;
  active->deltaFromTouchStart = _currentTouchPos - active->startTouchPos;
  active->deltaFromPreviousTouch = active->currentTouchPos - active->previousTouchPos;
  active->TouchDrag();
  PlayerCamera* camera = PlayerCamera::instance();
  if (camera && camera->Mode() == PlayerCameraMode::DenCustomize) camera->ProcessBorderDrag(_currentTouchPos.x, _currentTouchPos.y);
}

void TouchManager::StateRotating() {
  Touchable* active = _activeTouchable.get();
  if (active == nullptr) return;
  // One finger is enough to stay in this state. With the second lifted, UpdateMultiTouch has
  // cleared rotateDelta, so the target gets 0 until the last finger goes.
  if (_touchCount > 0) {
    active->previousRotation = active->currentRotation;
    active->currentRotation = rotateDelta.value_or(0.0f);
    active->TouchRotate();
    return;
  }
  active->TouchRotateRelease();
  active->holdStartTimer = active->timeBeforeDrag;
  _currentSelectionState = TouchSelectionState::Selected;
}

void TouchManager::SelectTouchable(Touchable* t) {
  Touchable* active = _activeTouchable.get();
  if (t == active) return;
  if (active && _currentSelectionState == TouchSelectionState::Selected) active->TouchDeselect();
  if (t == nullptr) {
    _activeTouchable = nullptr;
    _currentSelectionState = TouchSelectionState::None;
    return;
  }
  if (!t->isSelectable) return;
  _activeTouchable = t;
  _currentSelectionState = TouchSelectionState::Selected;
  // BeginTouchable marks the target as pressed, but a selection can also be asked for by code with
  // no finger on the target, so the flag is put back.
  const bool down = t->isDown;
  BeginTouchable(t);
  t->isDown = down;
  t->TouchSelect();
}

// Starts a drag without a press on the world: the state goes straight to Dragging, and _isTouching
// is set by hand because the fall-through object reports no press that began on a widget.
void TouchManager::SetupDenItemDragOut(Touchable* t) {
  _isTouching = true;
  mouseLeftButtonDown = true;
  _activeTouchable = t;
  _currentSelectionState = TouchSelectionState::Dragging;
  touchCache[0].phase = TouchPhaseEnum::BEGAN;
}

void TouchManager::ExternalOnPress(Engine::GameObject* /*sender*/, bool pressed) { _isTouching = pressed; }

// --- camera and world ---

bool TouchManager::CameraStep() {
  PlayerCamera* camera = PlayerCamera::instance();
  if (camera == nullptr) return false;
  const float scroll = Engine::Input::GetAxis("Mouse ScrollWheel");
  if (scroll != 0) camera->Zoom(scroll * kScrollZoom);
  if (camera->Mode() == PlayerCameraMode::TargetLocalPlayer) {
    if (_touchCount > 0 && zoomDelta) {
      camera->Zoom(*zoomDelta);
      return true;
    }
    return false;
  }
  if (camera->Mode() != PlayerCameraMode::DenCustomize) return false;
  const Engine::Vector2 c = _currentMultiTouchCenter;
  if (scroll != 0) camera->PanZoomToPosition(c.x, c.y, scroll * kScrollZoom);
  if (_touchCount == 0) {
    if (camera->isPanning) camera->PanRelease();
    return false;
  }
  // A pinch comes before a pan. The first frame of a touch only starts the pan; later frames move
  // it by the change since the last frame, and a resting finger adds nothing.
  if (zoomDelta)
    camera->PanZoomToPosition(c.x, c.y, *zoomDelta);
  else if (!camera->isPanning)
    camera->PanStart();
  else if (_currentTouchPhase == TouchPhaseEnum::MOVED && Engine::Vector2::Distance(_currentTouchPos, _startTouchPos) >= 0.01f)
    camera->Pan(_currentTouchPos.x - _previousTouchPos.x, _currentTouchPos.y - _previousTouchPos.y);
  return true;
}

void TouchManager::WorldStep() {
  if (_currentTap) OnTapNothing();
  if (OnTouchHold.Count() > 0) {
    // _touchHold makes each notice fire once a press: true when 0.15 s have passed, false when the
    // touch ends, and no false for a touch too short to have sent true.
    if (_touchHold && (_currentTouchPhase == TouchPhaseEnum::ENDED || _currentTouchPhase == TouchPhaseEnum::CANCELED)) {
      _touchHold = false;
      OnTouchHold(false);
    }
    if (!_touchHold && (_currentStartTouch || _currentHoldOrDragTouch) && _currentTouchDownTime >= kHoldNotifyTime) {
      _touchHold = true;
      OnTouchHold(true);
    }
  }
  Navigate();
}

Engine::Vector2 TouchManager::KeyboardInput() const {
  if (KeyboardManager::KeyboardOpen()) return {};
  Engine::GameObject* selected = Engine::WidgetKit::selectedObject();
  if (selected && selected->name() != "EventFallThrough") return {};
  Engine::Vector2 v(Engine::Input::GetAxis("Horizontal"), Engine::Input::GetAxis("Vertical"));
  // Limits a diagonal to the length of a straight push: (1, 1) becomes about (0.71, 0.71), and the
  // halving then gives about (0.35, 0.35).
  if (v.magnitude() > 1.0f) v = v.normalized();
  return v * 0.5f;
}

void TouchManager::Navigate() {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (CoreLoadingManager::IsLoading() || avatar == nullptr) return;
  Actor_Mover_World* mover = avatar->Mover();
  const bool world = HasWorldLayer();
  const Engine::Vector2 input = KeyboardInput();
  // Tested after the halving, so the axes need a length of 0.2: 0.15 becomes 0.075 and is ignored.
  const bool inputCounts = input.magnitude() >= 0.1f;
  const bool touchReady = _touchCount >= 1 && _multiTouchDetectTimer <= 0;
  if (mover->State() == ActorMoverState::MoveInWorld) {
    // A tap is tested first because its frame can also count as a held touch. In the drag branch
    // the keyboard wins over a finger, and the flag tells axis values from a screen position.
    if (world && _currentTap) {
      avatar->NavigatePlayerOnWorldTap(_currentTouchPos.x, _currentTouchPos.y);
    } else if (world && (touchReady || inputCounts)) {
      avatar->BeginNavigationTouch();
      if (inputCounts)
        avatar->NavigatePlayerOnWorldDrag(input.x, input.y, true);
      else
        avatar->NavigatePlayerOnWorldDrag(_currentTouchPos.x, _currentTouchPos.y, false);
    } else {
      avatar->ReleaseNavigationTouch();
    }
  } else if (mover->State() == ActorMoverState::TapOnly && world && _currentTap) {
    avatar->NavigatePlayerOnWorldTap(_currentTouchPos.x, _currentTouchPos.y);
  }
  if (world && (touchReady || inputCounts)) mover->StopPerch();
}

// --- modes, layers and targets ---

std::shared_ptr<TouchableModeDef> TouchManager::CurrentTouchableMode() const {
  return TouchableModeChartData::GetDefWithDefID(_currentTouchableModeID, false);
}

void TouchManager::SetCurrentTouchableMode(std::string_view modeDefID) {
  auto def = TouchableModeChartData::GetDefWithDefID(modeDefID, false);
  if (!def) {
    Dbg::LogError("NULL Touchable Mode Def");
    return;
  }
  _currentTouchableModeID = def->defID;
}

bool TouchManager::HasWorldLayer() const {
  auto mode = CurrentTouchableMode();
  if (!mode) return false;
  const auto& ids = mode->layerDefIDs;
  return std::find(ids.begin(), ids.end(), TouchableLayerDefDefines::WORLD) != ids.end();
}

std::map<std::string, RuntimeTouchableLayer, std::less<>>& TouchManager::Layers() {
  // Built once, on first use, so the chart has to exist before the first call; without it the map
  // stays empty and every id counts as unknown.
  if (!_runtimeTouchableLayers) {
    _runtimeTouchableLayers.emplace();
    if (TouchableLayerChartData* chart = TouchableLayerChartData::instance())
      for (const auto& def : chart->defList()) {
        if (!def || _runtimeTouchableLayers->contains(def->defID)) continue;
        _runtimeTouchableLayers->emplace(def->defID, RuntimeTouchableLayer{def->defID, def->defName, {}});
        layerOrder_.push_back(def->defID);
      }
  }
  return *_runtimeTouchableLayers;
}

RuntimeTouchableLayer* TouchManager::GetTouchableLayerWithDefID(std::string_view layerDefID) {
  auto& layers = Layers();
  auto it = layers.find(layerDefID);
  if (it != layers.end()) return &it->second;
  Dbg::LogError(CannotFind(layerDefID));
  return nullptr;
}

void TouchManager::RegisterTouchable(std::string_view layerDefID, Touchable* touchable) {
  RuntimeTouchableLayer* layer = GetTouchableLayerWithDefID(layerDefID);
  if (layer == nullptr) {
    Dbg::LogError("Failed register touchable to layer ID " + std::string(layerDefID) + ":" +
                  (touchable ? touchable->gameObject()->name() : std::string("null")));
    return;
  }
  layer->registeredTouchables.emplace_back(touchable);
}

void TouchManager::UnregisterTouchable(std::string_view layerDefID, Touchable* touchable) {
  RuntimeTouchableLayer* layer = GetTouchableLayerWithDefID(layerDefID);
  if (layer == nullptr) {
    Dbg::LogError("Failed unregister touchable to layer ID " + std::string(layerDefID) + ":" +
                  (touchable ? touchable->gameObject()->name() : std::string("null")));
    return;
  }
  auto& list = layer->registeredTouchables;
  // Removes one entry only. Registering does not look for duplicates, so a target registered twice
  // needs two calls.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == touchable; });
  if (it != list.end()) list.erase(it);
}

Engine::Camera* TouchManager::CameraFor(const Touchable* t) const {
  if (Engine::Camera* custom = t->customCamera.get()) return custom;
  PlayerCamera* player = PlayerCamera::instance();
  Engine::Camera* cached = player ? player->CachedCamera() : nullptr;
  if (cached && cached->gameObject()->activeInHierarchy()) return cached;
  return Engine::Camera::main();
}

bool TouchManager::HitsAllLayers(Engine::Camera* camera, const Engine::Collider* collider) {
  const int frame = Engine::Time::frameCount();
  // Only the last camera is remembered, so targets that alternate between two cameras cast again
  // at each switch. The buffer holds 64 entries, and hits beyond that are not seen.
  if (camera != castCamera_ || frame != castFrame_) {
    castCamera_ = camera;
    castFrame_ = frame;
    if (castHits_.size() != kCastCapacity) castHits_.resize(kCastCapacity);
    const Engine::Ray ray = camera->ScreenPointToRay({touchCache[0].position.x, touchCache[0].position.y, 0});
    castCount_ = Engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, castHits_, Engine::Physics::kInfinity, ~0);
  }
  for (int i = 0; i < castCount_; ++i)
    if (castHits_[static_cast<size_t>(i)].collider == collider) return true;
  return false;
}

// Ignores its argument and always tests touch slot 0. A target must pass two tests: its collider
// is among the hits of the shared cast, and it is then the nearest hit on its own object layer.
Touchable* TouchManager::GetTouchableAtPos(Engine::Vector2 /*position*/) {
  auto mode = CurrentTouchableMode();
  if (!mode) return nullptr;
  auto& layers = Layers();
  for (const std::string& id : mode->layerDefIDs) {
    auto it = layers.find(id);
    if (it == layers.end()) continue;
    auto& list = it->second.registeredTouchables;
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i].get() != nullptr) continue;
      Dbg::LogWarning("Removing bad touchable: " + std::to_string(i));
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    SortByZ(list);
    // Walks a copy, so a layer list that changes during the loop cannot break the iteration; the
    // member vector keeps its memory between calls.
    sortScratch_.assign(list.begin(), list.end());
    for (const auto& ref : sortScratch_) {
      Touchable* t = ref.get();
      Engine::Collider* collider = t ? t->ColliderRef() : nullptr;
      if (collider == nullptr) continue;
      Engine::Camera* camera = CameraFor(t);
      if (_touchCount < 1 || camera == nullptr || !HitsAllLayers(camera, collider)) continue;
      Engine::RaycastHit hit;
      // This second ray sees only the collider's own object layer: a collider on another layer
      // does not hide the target, while a nearer one on the same layer does.
      if (!TouchedCollider(0, collider, camera, hit, collider->gameObject()->layer())) continue;
      t->raycastHit = hit;
      return t;
    }
  }
  return nullptr;
}

Touchable* TouchManager::ActiveTouchable() const { return _activeTouchable.get(); }
Touchable* TouchManager::TouchingTouchable() const { return _touchingTouchable.get(); }

float TouchManager::DragDist() {
  if (!_dragDist) _dragDist = 50.0f;
  return *_dragDist;
}

// --- shared ---

bool TouchManager::GetTouchPos(int slot, Engine::Vector2& position) {
  // The count can exceed the two slots, so both limits are tested; on failure the output is
  // zeroed.
  if (slot >= 0 && slot < _touchCount && slot < MAX_TOUCHES) {
    position = touchCache[static_cast<size_t>(slot)].position;
    return true;
  }
  position = {};
  return false;
}

bool TouchManager::GetTouchDeltaPos(int slot, Engine::Vector2& delta) {
  if (slot >= 0 && slot < _touchCount && slot < MAX_TOUCHES) {
    delta = touchCache[static_cast<size_t>(slot)].deltaPosition;
    return true;
  }
  delta = {};
  return false;
}

bool TouchManager::GetTouchPhase(int slot, TouchPhaseEnum& phase) {
  if (slot >= 0 && slot < _touchCount && slot < MAX_TOUCHES) {
    phase = touchCache[static_cast<size_t>(slot)].phase;
    return true;
  }
  phase = TouchPhaseEnum::CANCELED;
  return false;
}

bool TouchManager::IsPointerOverUIObject() {
  // Answers false until the canvas has its event system to ask.
  return false;
}

bool TouchManager::TouchedCollider(int slot, Engine::Collider* collider, Engine::Camera* camera, Engine::RaycastHit& hit,
                                   std::optional<int> layer) {
  if (collider == nullptr || camera == nullptr || slot < 0 || slot >= MAX_TOUCHES) return false;
  const Engine::Vector2 p = touchCache[static_cast<size_t>(slot)].position;
  const Engine::Ray ray = camera->ScreenPointToRay({p.x, p.y, 0});
  // Layer 8 gives the mask 256. The & 31 keeps the shift within 32 bits, and with no layer given
  // ~0 takes in all of them.
  const int32_t mask = layer ? static_cast<int32_t>(1u << (static_cast<unsigned>(*layer) & 31u)) : ~0;
  return Engine::Physics::Raycast(ray, hit, Engine::Physics::kInfinity, mask) && hit.collider == collider;
}

void TouchManager::ResetShared() {
  // Covers the class-wide state only; an instance keeps its selection, targets and timers.
  _touchCount = 0;
  _isTouching = false;
  touchCache = kIdleCache;
  mouseLeftButtonDown = false;
  touchItem = {};
}
