#pragma once
// The live-touch tracker: the engine's per-frame touch list (and, off mobile platforms, the left
// mouse button as finger -1) turned into records that persist from frame to frame, one per
// finger, with new and released events and drag, pinch and two-finger drag amounts.
//
// Positions are in touch space: the viewport position on the tracker's camera with x times the
// camera's aspect ratio, z 0; one unit is the screen height on both axes. Drag and pinch are
// scaled by the screen-size multiplier (global "98002": the mean side in inches between two
// bounds maps to a multiplier between two values), 1 unless the tracker asks for it.
//
// UpdateTouches, once per frame: a held finger keeps its record (the same object), moved to the
// engine's order of the frame; a new finger gets a fresh record and OnNewTouch; an ended or
// canceled one raises OnTouchReleased and leaves the list. A finger first seen already ended
// raises nothing; one that vanishes without an ended phase drops out without a release. Events
// run inside the update, before the held list is replaced. The two lists' buffers are reused:
// a frame with no new finger allocates nothing. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Delegate.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace TouchHandler {

struct ScreenSizeMultiplierSettings {
  KVRT_MEMBERS(ScreenSizeMultiplierSettings)

 public:
  float minScreenSizeInches = 0;
  float maxScreenSizeInches = 0;
  float minMultiplier = 0;
  float maxMultiplier = 0;
};

struct GlobalTouchSettings {
  KVRT_MEMBERS(GlobalTouchSettings)

 public:
  static constexpr const char* kDefID = "98002";
  ScreenSizeMultiplierSettings screenSizeMultiplier;

  // The JSON text of "98002"; nothing (logged) when the def is missing, empty or unreadable.
  static std::optional<GlobalTouchSettings> Load();
  // The multiplier for a screen whose sides average `inches`: t clamped to 0..1 (an infinite
  // size, from a screen reporting no dpi, gives 1). Equal bounds give minMultiplier with a
  // warning.
  float Multiplier(float inches) const;
};

// A touch-space point of a screen position on `camera` (zero without a camera).
Engine::Vector3 ToTouchSpace(const Engine::Camera* camera, Engine::Vector2 screen);

// The contract every tracked record fulfils.
class TouchInfo {
 public:
  virtual ~TouchInfo() = default;
  virtual Engine::Vector3 PreviousPosition() const = 0;
  virtual void SetPreviousPosition(Engine::Vector3 position) = 0;
  virtual const Engine::Input::Touch& Touch() const = 0;
  virtual void SetTouch(const Engine::Input::Touch& touch) = 0;
  virtual void Init(const Engine::Input::Touch& touch, Engine::Camera* camera) = 0;
};

class StoredTouch : public TouchInfo {
 public:
  StoredTouch() = default;

  Engine::Vector3 previousPosition;
  Engine::Input::Touch touch;
  Engine::Ref<Engine::Camera> storedCamera;

  Engine::Vector3 PreviousPosition() const override { return previousPosition; }
  void SetPreviousPosition(Engine::Vector3 position) override { previousPosition = position; }
  const Engine::Input::Touch& Touch() const override { return touch; }
  void SetTouch(const Engine::Input::Touch& t) override { touch = t; }
  // Keeps the touch and camera; the previous position is the touch's own.
  void Init(const Engine::Input::Touch& t, Engine::Camera* camera) override;
  // The current position in touch space on the stored camera.
  Engine::Vector3 GetPosition() const;

  // Same finger id.
  bool Equals(const StoredTouch& other) const { return touch.fingerId == other.touch.fingerId; }
  bool Equals(const Engine::Input::Touch& other) const { return touch.fingerId == other.fingerId; }
};

// What the tracker does outside its template.
namespace detail {
bool IsMobilePlatform();
// The mouse as a touch: finger -1, the mouse position, everything else zero.
Engine::Input::Touch MouseTouch();
float ScreenSizeMultiplier(const std::optional<GlobalTouchSettings>& settings);
bool Ends(const Engine::Input::Touch& touch);
}  // namespace detail

template <class T>
class TouchHandler {
 public:
  using Record = std::shared_ptr<T>;
  using List = std::vector<Record>;

  TouchHandler(Engine::Camera* camera, bool autoUpdatePreviousPosition, bool includeMouseInput,
               bool enableScreenSizeMultiplier)
      : _camera(camera), _autoUpdatePreviousPosition(autoUpdatePreviousPosition), _includeMouseInput(includeMouseInput) {
    if (!_globalTouchSettings) LoadTouchSettings();
    if (enableScreenSizeMultiplier && _globalTouchSettings)
      _screenSizeMultiplier = detail::ScreenSizeMultiplier(_globalTouchSettings);
  }

  Engine::Delegate<void(const Record&)> OnNewTouch;
  Engine::Delegate<void(const Record&)> OnTouchReleased;

  static void LoadTouchSettings() { _globalTouchSettings = GlobalTouchSettings::Load(); }
  static const std::optional<GlobalTouchSettings>& Settings() { return _globalTouchSettings; }
  // Forgets the per-type settings (tests).
  static void ResetSettings() { _globalTouchSettings.reset(); }

  float ScreenSizeMultiplier() const { return _screenSizeMultiplier; }
  Engine::Camera* Camera() const { return _camera.get(); }

  const List& UpdateTouches() {
    next_.clear();
    for (const Engine::Input::Touch& touch : Engine::Input::touches()) {
      Record held = Find(touch.fingerId);
      if (held && detail::Ends(touch)) {
        OnTouchReleased.Invoke(held);
      } else if (held) {
        Carry(held, touch);
      } else if (!detail::Ends(touch)) {
        Record fresh = std::make_shared<T>();
        fresh->Init(touch, _camera.get());
        OnNewTouch.Invoke(fresh);
        next_.push_back(std::move(fresh));
      }
    }
    if (_includeMouseInput && !detail::IsMobilePlatform()) {
      Record held = Find(-1);
      if (Engine::Input::GetMouseButtonDown(0)) {
        Record fresh = std::make_shared<T>();
        fresh->Init(detail::MouseTouch(), _camera.get());
        OnNewTouch.Invoke(fresh);
        next_.push_back(std::move(fresh));
      } else if (Engine::Input::GetMouseButtonUp(0)) {
        if (held) OnTouchReleased.Invoke(held);
      } else if (held) {
        Carry(held, detail::MouseTouch());
      }
    }
    _allTouches.swap(next_);
    next_.clear();
    return _allTouches;
  }

  const List& CurrentTouches() const { return _allTouches; }
  List& Touches() { return _allTouches; }

  // Removes a record of the same finger, then appends this one (taken by value: it may be the
  // held entry itself).
  void AddTouch(Record touch) {
    RemoveTouch(touch);
    _allTouches.push_back(std::move(touch));
  }
  // Removes the record of the same finger; false when none is held.
  bool RemoveTouch(const Record& touch) {
    for (auto it = _allTouches.begin(); it != _allTouches.end(); ++it)
      if ((*it)->Equals(*touch)) {
        _allTouches.erase(it);
        return true;
      }
    return false;
  }

  // The ray through the touch's screen position (the first held touch without one; origin and
  // direction zero with none held or no camera).
  Engine::Ray GetTouchRay(const T* touch = nullptr) const {
    touch = touch ? touch : First();
    Engine::Ray ray;
    ray.direction = Engine::Vector3::zero();
    if (!touch || !_camera) return ray;
    return RayThrough(Engine::Vector3(touch->Touch().position));
  }
  Engine::Vector2 GetDrag(const T* touch = nullptr) const {
    touch = touch ? touch : First();
    if (!touch) return {};
    const Engine::Vector3 d = Now(*touch) - touch->PreviousPosition();
    return {d.x * _screenSizeMultiplier, d.y * _screenSizeMultiplier};
  }
  float GetPinch() const {
    return _allTouches.size() < 2 ? 0.0f : GetPinch(*_allTouches[0], *_allTouches[1]);
  }
  float GetPinch(const T& a, const T& b) const {
    const float now = Engine::Vector3::Distance(Now(a), Now(b));
    const float before = Engine::Vector3::Distance(a.PreviousPosition(), b.PreviousPosition());
    return (now - before) * _screenSizeMultiplier;
  }
  Engine::Vector2 GetTwoFingerDrag() const {
    return _allTouches.size() < 2 ? Engine::Vector2{} : GetTwoFingerDrag(*_allTouches[0], *_allTouches[1]);
  }
  Engine::Vector2 GetTwoFingerDrag(const T& a, const T& b) const { return (GetDrag(&a) + GetDrag(&b)) * 0.5f; }

 private:
  Record Find(int fingerId) const {
    for (const Record& r : _allTouches)
      if (r->Touch().fingerId == fingerId) return r;
    return nullptr;
  }
  void Carry(const Record& held, const Engine::Input::Touch& touch) {
    if (_autoUpdatePreviousPosition) held->SetPreviousPosition(Now(*held));
    held->SetTouch(touch);
    next_.push_back(held);
  }
  const T* First() const { return _allTouches.empty() ? nullptr : _allTouches.front().get(); }
  Engine::Vector3 Now(const T& touch) const { return ToTouchSpace(_camera.get(), touch.Touch().position); }
  Engine::Ray RayThrough(Engine::Vector3 screen) const;

  static inline std::optional<GlobalTouchSettings> _globalTouchSettings;
  Engine::Ref<Engine::Camera> _camera;
  bool _autoUpdatePreviousPosition = false;
  bool _includeMouseInput = false;
  float _screenSizeMultiplier = 1;
  List _allTouches;
  List next_;
};

Engine::Ray CameraRay(const Engine::Camera* camera, Engine::Vector3 screen);

template <class T>
Engine::Ray TouchHandler<T>::RayThrough(Engine::Vector3 screen) const {
  return CameraRay(_camera.get(), screen);
}

}  // namespace TouchHandler
