/*
 * Turns input fed at arbitrary times into a snapshot that stays steady for a frame. Setters for
 * keys, buttons, pointer motion, touches, text and acceleration queue their data; OnBeginFrame
 * folds the queues into the state that the getters read, then derives touch phases and axis values
 * from it. Gyro values, mouse presence and the touch count skip the queues and change at once. A
 * frame feed, if set, runs before the queues are read, so its input belongs to the frame just
 * starting.
 */
#include "engine/Input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "engine/BuildSettings.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/RuntimeService.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"

namespace Engine {
namespace {

std::vector<Input::Axis> DefaultAxes() {
  Input::Axis h{"Horizontal", "right", "left", "d", "a"};
  Input::Axis v{"Vertical", "up", "down", "w", "s"};
  Input::Axis mx{"Mouse X"};
  // Mouse axes report motion, so gravity, dead zone and snap are turned off. At this sensitivity a
  // move of 10 units reads as 1.
  mx.sensitivity = 0.1f;
  mx.gravity = 0.0f;
  mx.dead = 0.0f;
  mx.snap = false;
  mx.mouse = true;
  Input::Axis my = mx;
  my.name = "Mouse Y";
  my.mouseAxis = 1;
  Input::Axis wheel = mx;
  wheel.name = "Mouse ScrollWheel";
  wheel.sensitivity = 1.0f;
  wheel.mouseAxis = 2;
  return {h, v, mx, my, wheel};
}

// The whole text must be one finite number: "1.5x", " 1", "+1" and "inf" all give nullopt. The
// parse does not depend on the locale.
std::optional<float> ParseFloat(const std::string& text) {
  float v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Applies "input.axis.<name>.<field>" build settings to one axis.
void ApplyAxisSettings(Input::Axis& a) {
  // The name goes in unchanged, spaces included, as in "input.axis.Mouse X.sensitivity". A setting
  // that is absent leaves the default alone, and so does a malformed number, which is logged.
  const std::string prefix = "input.axis." + a.name + ".";
  const auto text = [&](const char* field) { return BuildSettings::Get(prefix + field); };
  const auto number = [&](const char* field, float& out) {
    if (auto t = text(field)) {
      if (auto v = ParseFloat(*t))
        out = *v;
      else
        Debug::LogError("Input: build setting " + prefix + field + " is not a number: " + *t);
    }
  };
  if (auto t = text("positive")) a.positive = *t;
  if (auto t = text("negative")) a.negative = *t;
  if (auto t = text("altPositive")) a.altPositive = *t;
  if (auto t = text("altNegative")) a.altNegative = *t;
  number("sensitivity", a.sensitivity);
  number("gravity", a.gravity);
  number("dead", a.dead);
  // Text other than "true" or "1" switches snapping off without a log entry. The two below are as
  // lenient: a type other than "mouse" means keys, and an unknown axis means x.
  if (auto t = text("snap")) a.snap = *t == "true" || *t == "1";
  if (auto t = text("type")) a.mouse = *t == "mouse";
  if (auto t = text("axis")) a.mouseAxis = *t == "y" ? 1 : *t == "wheel" ? 2 : 0;
}

// Lands exactly on the target instead of stepping past it: from 0 to 1 in steps of 0.3 gives 0.3,
// 0.6, 0.9, 1. `step` must not be negative.
float MoveToward(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

struct InputState final : RuntimeService<InputState> {
  InputState() {
    axes = DefaultAxes();
    // Settings are read once, here; a later change to them does not reach these axes. They adjust
    // the default axes and cannot add new ones.
    for (auto& a : axes) ApplyAxisSettings(a);
    smoothed.assign(axes.size(), 0.0f);
    raw.assign(axes.size(), 0.0f);
  }

  // What the frame sees.
  Vector3 accel{0, 0, -1};
  // Holds each sample of the frame in order, while `accel` keeps only the newest and stays as it
  // was in a frame without samples.
  std::vector<Input::AccelerationEvent> events;
  bool gyroSupported = true, gyroEnabled = false;
  Quaternion attitude;
  Vector3 rate, gravity{0, 0, -1}, user;
  bool mousePresent = true;
  Vector3 mousePos;
  Vector2 mouseDelta;
  // `buttons` is what is held now; the other two are the changes of this frame alone. The key sets
  // below work alike.
  std::set<int> buttons, buttonsDown, buttonsUp;
  // The transparent comparator lets a string_view be looked up without building a std::string.
  std::set<std::string, std::less<>> keys, keysDown, keysUp;
  std::vector<Input::Axis> axes;
  // Parallel to `axes`: index i means the same axis in all three, so their sizes must stay equal.
  std::vector<float> smoothed, raw;

  // Fed since the last frame.
  std::vector<std::pair<Vector3, double>> samples;
  // Kept across frames, so a frame's first event measures from the last sample of an earlier
  // frame. The very first measures from 0.
  double lastSampleTime = 0;
  Vector2 pendingDelta;
  // Presses and releases in the order fed: a tap between two frames is down and up in the next.
  std::vector<std::pair<std::string, bool>> pendingKeys;
  std::vector<std::pair<int, bool>> pendingButtons;
  std::set<std::string, std::less<>> unknownAxesLogged;
  float scroll = 0, pendingScroll = 0;
  std::string typed, pendingTyped;
  std::vector<Input::Touch> touches;
  enum class TouchOp { Begin, Move, End, Cancel };
  struct PendingTouch {
    TouchOp op;
    int fingerId;
    Vector2 position;
  };
  std::vector<PendingTouch> pendingTouches;

  std::function<void()> feed;

  void OnBeginFrame() override {
    // Must come before the queues are drained, or fed input would show one frame late.
    if (feed) CallGuarded(feed);
    events.clear();
    for (const auto& [g, at] : samples) {
      // Subtracted as doubles and only then narrowed, so the small difference keeps its precision
      // late in a long run. Samples at 2.00 and 2.02 give 0.02 for the second.
      events.push_back({g, static_cast<float>(at - lastSampleTime)});
      lastSampleTime = at;
      accel = g;
    }
    samples.clear();
    mouseDelta = pendingDelta;
    pendingDelta = {};
    mousePos.x += mouseDelta.x;
    mousePos.y += mouseDelta.y;
    buttonsDown.clear();
    buttonsUp.clear();
    for (const auto& [b, down] : std::exchange(pendingButtons, {})) {
      // Only a real change counts: a second "down" for a held button adds nothing, and a release
      // of a button that is not held is ignored.
      if (down && buttons.insert(b).second) buttonsDown.insert(b);
      if (!down && buttons.erase(b)) buttonsUp.insert(b);
    }
    keysDown.clear();
    keysUp.clear();
    for (const auto& [k, down] : std::exchange(pendingKeys, {})) {
      // After a tap within one frame GetKeyDown and GetKeyUp are both true, but GetKey is false,
      // as the key has already left `keys`. An axis bound to it does not move either.
      if (down && keys.insert(k).second) keysDown.insert(k);
      if (!down && keys.erase(k)) keysUp.insert(k);
    }
    scroll = std::exchange(pendingScroll, 0.0f);
    typed = std::exchange(pendingTyped, {});
    UpdateTouches();
    // Comes last because the axes read the mouse delta, the scroll and the held keys set above.
    UpdateAxes(Time::unscaledDeltaTime());
  }

  Input::Touch* FindTouch(int fingerId) {
    for (auto& t : touches)
      if (t.fingerId == fingerId) return &t;
    return nullptr;
  }

  void UpdateTouches() {
    // Finished touches stay listed for the frame in which they end, so callers can see the final
    // phase, and leave at the start of the next.
    const size_t dropped = std::erase_if(touches, [](const Input::Touch& t) {
      return t.phase == Input::TouchPhase::Ended || t.phase == Input::TouchPhase::Canceled;
    });
    // Survivors start as unmoved; the queued operations below then overwrite the phase and add to
    // the delta.
    for (auto& t : touches) {
      t.phase = Input::TouchPhase::Stationary;
      t.deltaPosition = {};
    }
    if (dropped == 0 && pendingTouches.empty()) {  // a count set directly stays
      if (!touches.empty()) WidgetKit::SetLastTouchPosition(touches.front().position);
      return;
    }
    for (const PendingTouch& p : pendingTouches) ApplyTouch(p);
    pendingTouches.clear();
    // Includes touches that ended this frame, since they are still in the list.
    Runtime::Current().device().touchCount = static_cast<int>(touches.size());
    const auto is = [&](auto pred) { return std::any_of(touches.begin(), touches.end(), pred); };
    const bool began = is([](const Input::Touch& t) { return t.phase == Input::TouchPhase::Began; });
    const bool live = is([](const Input::Touch& t) {
      return t.phase != Input::TouchPhase::Ended && t.phase != Input::TouchPhase::Canceled;
    });
    if (!touches.empty()) WidgetKit::SetLastTouchPosition(touches.front().position);
    // Also reached in the frame after the last touch ended, when the list is empty: `began` is
    // then false and the second argument true.
    WidgetKit::OnTouchFrame(began, !live);
  }

  void ApplyTouch(const PendingTouch& p) {
    Input::Touch* t = FindTouch(p.fingerId);
    if (p.op == TouchOp::Begin) {
      // Beginning a finger that is already listed restarts that touch in place, so an id appears
      // at most once.
      if (t == nullptr) t = &touches.emplace_back();
      *t = {p.fingerId, p.position, {}, Input::TouchPhase::Began};
      return;
    }
    // Moves and ends for a finger that is not down are ignored.
    if (t == nullptr) return;
    if (p.op == TouchOp::Move) {
      // Several moves in one frame add up: from 10 to 15 and then to 12 gives a delta of 5 - 3 =
      // 2.
      t->deltaPosition.x += p.position.x - t->position.x;
      t->deltaPosition.y += p.position.y - t->position.y;
      t->position = p.position;
      // A touch that begins and moves in one frame stays Began, so its start is not hidden; the
      // delta still shows the move.
      if (t->phase != Input::TouchPhase::Began) t->phase = Input::TouchPhase::Moved;
    } else {
      // The queued position is a placeholder for these two operations and is not read; the touch
      // keeps its last one.
      t->phase = p.op == TouchOp::End ? Input::TouchPhase::Ended : Input::TouchPhase::Canceled;
    }
  }

  // An empty key name marks an unused binding and never counts as held.
  bool Held(const std::string& key) const { return !key.empty() && keys.count(key) > 0; }

  void UpdateAxes(float dt) {
    for (size_t i = 0; i < axes.size(); ++i) {
      const Input::Axis& a = axes[i];
      if (a.mouse) {
        const float d = a.mouseAxis == 0 ? mouseDelta.x : a.mouseAxis == 1 ? mouseDelta.y : scroll;
        // Not scaled by dt: the delta is already the motion of the whole frame. Raw and smoothed
        // are the same for such an axis.
        raw[i] = smoothed[i] = d * a.sensitivity;
        continue;
      }
      const float up = Held(a.positive) || Held(a.altPositive) ? 1.0f : 0.0f;
      const float down = Held(a.negative) || Held(a.altNegative) ? 1.0f : 0.0f;
      // Opposite keys held together cancel to 0, so the axis then falls back by gravity as if both
      // were released.
      raw[i] = up - down;
      float& v = smoothed[i];
      if (raw[i] != 0.0f) {
        // With snap, reversing starts from the centre. At 0.6 with the opposite key down,
        // sensitivity 3 and dt 0.02, the value becomes -0.06; without snap it would be 0.54.
        if (a.snap && v * raw[i] < 0) v = 0.0f;
        v = MoveToward(v, raw[i], a.sensitivity * dt);
      } else {
        v = MoveToward(v, 0.0f, a.gravity * dt);
      }
    }
  }

  // Index of the axis, or -1 (logged once per name).
  int Find(std::string_view name) {
    for (size_t i = 0; i < axes.size(); ++i)
      if (axes[i].name == name) return static_cast<int>(i);
    // The insert succeeds only the first time, so a lookup repeated every frame logs once.
    if (unknownAxesLogged.insert(std::string(name)).second)
      Debug::LogError("Input: axis \"" + std::string(name) + "\" is not set up");
    return -1;
  }

  // Applied when reading, not to the stored value, which can therefore keep growing through the
  // dead zone. A value equal to the limit passes.
  float Dead(int i, float v) const { return std::fabs(v) < axes[static_cast<size_t>(i)].dead ? 0.0f : v; }
};

InputState& S() { return InputState::Get(); }

}  // namespace

Vector3 Input::acceleration() { return S().accel; }
const std::vector<Input::AccelerationEvent>& Input::accelerationEvents() { return S().events; }
int Input::accelerationEventCount() { return static_cast<int>(S().events.size()); }

bool Input::gyroSupported() { return S().gyroSupported; }
bool Input::gyroEnabled() { return S().gyroEnabled; }
// Enabling is refused while the gyro is unsupported.
void Input::SetGyroEnabled(bool enabled) { S().gyroEnabled = enabled && S().gyroSupported; }
// While the gyro is off, the four readings are neutral, but values fed meanwhile are stored and
// appear as soon as it is enabled.
Quaternion Input::gyroAttitude() { return S().gyroEnabled ? S().attitude : Quaternion::identity(); }
Vector3 Input::gyroRotationRate() { return S().gyroEnabled ? S().rate : Vector3(); }
Vector3 Input::gyroGravity() { return S().gyroEnabled ? S().gravity : Vector3(); }
Vector3 Input::gyroUserAcceleration() { return S().gyroEnabled ? S().user : Vector3(); }

bool Input::mousePresent() { return S().mousePresent; }
Vector3 Input::mousePosition() { return S().mousePos; }
Vector2 Input::mouseDelta() { return S().mouseDelta; }
bool Input::GetMouseButton(int button) { return S().buttons.count(button) > 0; }
bool Input::GetMouseButtonDown(int button) { return S().buttonsDown.count(button) > 0; }
bool Input::GetMouseButtonUp(int button) { return S().buttonsUp.count(button) > 0; }

bool Input::GetKey(std::string_view key) { return S().keys.count(key) > 0; }
bool Input::GetKeyDown(std::string_view key) { return S().keysDown.count(key) > 0; }
bool Input::GetKeyUp(std::string_view key) { return S().keysUp.count(key) > 0; }
bool Input::shift() { return GetKey("left shift") || GetKey("right shift"); }
const std::string& Input::inputString() { return S().typed; }
float Input::mouseScrollDelta() { return S().scroll; }

float Input::GetAxis(std::string_view axis) {
  InputState& s = S();
  const int i = s.Find(axis);
  return i < 0 ? 0.0f : s.Dead(i, s.smoothed[static_cast<size_t>(i)]);
}

// Skips the ramp: a key axis jumps straight to -1, 0 or 1. The dead zone still applies.
float Input::GetAxisRaw(std::string_view axis) {
  InputState& s = S();
  const int i = s.Find(axis);
  return i < 0 ? 0.0f : s.Dead(i, s.raw[static_cast<size_t>(i)]);
}

const std::vector<Input::Axis>& Input::axes() { return S().axes; }

// Stamped with the time of this call, not of the frame that delivers it, so event intervals follow
// the feeding.
void Input::SetAcceleration(Vector3 g) { S().samples.emplace_back(g, Time::realtimeSinceStartupAsDouble()); }
void Input::SetGyroSupported(bool supported) {
  S().gyroSupported = supported;
  // Declaring support again later does not switch the gyro back on.
  if (!supported) S().gyroEnabled = false;
}
void Input::SetGyroAttitude(Quaternion attitude) { S().attitude = attitude; }
void Input::SetGyroRotationRate(Vector3 radiansPerSecond) { S().rate = radiansPerSecond; }
void Input::SetGyroGravity(Vector3 g) { S().gravity = g; }
void Input::SetGyroUserAcceleration(Vector3 g) { S().user = g; }
void Input::SetMousePresent(bool present) { S().mousePresent = present; }
void Input::MoveMouse(Vector2 delta) {
  S().pendingDelta.x += delta.x;
  S().pendingDelta.y += delta.y;
}
void Input::SetMouseButton(int button, bool down) { S().pendingButtons.emplace_back(button, down); }
void Input::SetKey(std::string key, bool down) { S().pendingKeys.emplace_back(std::move(key), down); }
void Input::SetMousePosition(Vector2 position) {
  // Shown next frame as a move from where the pointer is.
  const Vector3 at = S().mousePos;
  // Motion already queued is subtracted so that the pointer lands on the target. At 100 with 5
  // pending, a target of 130 adds 25, and the next frame moves by 30. A later MoveMouse still adds
  // to that.
  MoveMouse({position.x - at.x - S().pendingDelta.x, position.y - at.y - S().pendingDelta.y});
}
void Input::ScrollMouse(float delta) { S().pendingScroll += delta; }
void Input::TypeText(std::string_view utf8) { S().pendingTyped.append(utf8); }
void Input::BeginTouch(int fingerId, Vector2 position) {
  S().pendingTouches.push_back({InputState::TouchOp::Begin, fingerId, position});
}
void Input::MoveTouch(int fingerId, Vector2 position) {
  S().pendingTouches.push_back({InputState::TouchOp::Move, fingerId, position});
}
void Input::EndTouch(int fingerId) { S().pendingTouches.push_back({InputState::TouchOp::End, fingerId, {}}); }
void Input::CancelTouch(int fingerId) { S().pendingTouches.push_back({InputState::TouchOp::Cancel, fingerId, {}}); }
const std::vector<Input::Touch>& Input::touches() { return S().touches; }
Input::Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  // A bad index gives a Canceled touch with finger 0, so callers must check the phase or the count
  // before using the finger id.
  if (index < 0 || static_cast<size_t>(index) >= t.size()) return {0, {}, {}, TouchPhase::Canceled};
  return t[static_cast<size_t>(index)];
}
void Input::SetFrameFeed(std::function<void()> feed) { S().feed = std::move(feed); }

// Read from the device, not from the list, so after SetTouchCount it can differ from
// touches().size().
int Input::touchCount() { return Runtime::Current().device().touchCount; }
// Negative counts become 0. The value holds until a frame has queued touches or drops a finished
// one, when UpdateTouches writes the list's size over it.
void Input::SetTouchCount(int count) { Runtime::Current().device().touchCount = count < 0 ? 0 : count; }

}  // namespace Engine
