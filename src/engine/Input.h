#pragma once
// Sensors, mouse, keys and named axes of the device, as a frame sees them.
//
// Acceleration is in g along the device's axes: x to the right of the screen, y to its top and z
// out of its back (a phone lying face up on a table reads (0, 0, -1); held upright in portrait,
// (0, -1, 0)). Gyroscope rates are radians per second about the same axes.
//
// Tests and the `--input` script feed values through the setters below. Acceleration, mouse
// movement, buttons and keys fed between frames show from the next frame on (its begin step), so
// that a frame reads one consistent state; gyroscope values and flags apply at once. The acceleration events of a frame are the samples fed since the last frame, each with
// the time since the sample before it.
//
// Touches are fed per finger (begin, move, end, cancel) and shown from the next frame: a finger
// that did not move reads Stationary with a zero delta, an ended or canceled finger is listed for
// one frame and then dropped. Fed touches also set the touch count. Typed characters fed between
// frames are the next frame's `inputString`; the scroll wheel is the axis "Mouse ScrollWheel".
//
// Axes come from a table with the usual defaults ("Horizontal", "Vertical" on the arrow keys and
// a/d, s/w; "Mouse X", "Mouse Y" on the mouse delta), each field overridable by build settings
// named "input.axis.<axis>.<field>" (fields: positive, negative, altPositive, altNegative,
// sensitivity, gravity, dead, snap, type = key | mouse, axis = x | y). A key axis moves toward
// its keys' direction by sensitivity per second and back to 0 by gravity per second, jumps to 0
// first when snap is on and the direction flips, and reads 0 inside the dead zone; GetAxisRaw is
// the keys' direction itself. A mouse axis is the frame's mouse delta times its sensitivity.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine {

class Input {
 public:
  struct AccelerationEvent {
    Vector3 acceleration;
    float deltaTime;  // seconds since the sample before
  };
  enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
  struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
  };
  struct Axis {
    std::string name;
    std::string positive, negative, altPositive, altNegative;
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    float dead = 0.001f;
    bool snap = true;
    bool mouse = false;  // mouse delta instead of keys
    int mouseAxis = 0;   // 0 = x, 1 = y, 2 = scroll wheel
  };

  static Vector3 acceleration();
  static const std::vector<AccelerationEvent>& accelerationEvents();
  static int accelerationEventCount();

  static bool gyroSupported();
  static bool gyroEnabled();
  static void SetGyroEnabled(bool enabled);  // no effect without a gyroscope
  // Values read as zero (the attitude as identity) while the gyroscope is off.
  static Quaternion gyroAttitude();
  static Vector3 gyroRotationRate();
  static Vector3 gyroGravity();
  static Vector3 gyroUserAcceleration();

  // Fingers on the screen now (DeviceFacts::touchCount).
  static int touchCount();
  static void SetTouchCount(int count);
  // This frame's touches in the order their fingers first touched; GetTouch out of range gives a
  // canceled touch at the origin.
  static const std::vector<Touch>& touches();
  static Touch GetTouch(int index);

  static bool mousePresent();
  static Vector3 mousePosition();
  static Vector2 mouseDelta();
  static bool GetMouseButton(int button);
  // Pressed (released) in this frame's begin step: a click fed between two frames is both.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  // Either shift key held.
  static bool shift();
  // The characters typed this frame (UTF-8).
  static const std::string& inputString();
  static float mouseScrollDelta();

  // Smoothed and raw values; an unknown axis logs an error and reads 0.
  static float GetAxis(std::string_view axis);
  static float GetAxisRaw(std::string_view axis);
  static const std::vector<Axis>& axes();

  // --- fed by tests and the input script (shown from the next frame) ---
  static void SetAcceleration(Vector3 g);
  static void SetGyroSupported(bool supported);
  static void SetGyroAttitude(Quaternion attitude);
  static void SetGyroRotationRate(Vector3 radiansPerSecond);
  static void SetGyroGravity(Vector3 g);
  static void SetGyroUserAcceleration(Vector3 g);
  static void SetMousePresent(bool present);
  static void MoveMouse(Vector2 delta);
  static void SetMouseButton(int button, bool down);
  static void SetKey(std::string key, bool down);
  static void SetMousePosition(Vector2 position);
  static void ScrollMouse(float delta);
  static void TypeText(std::string_view utf8);
  // A finger already down restarts; moving, ending or canceling an unknown finger does nothing.
  static void BeginTouch(int fingerId, Vector2 position);
  static void MoveTouch(int fingerId, Vector2 position);
  static void EndTouch(int fingerId);
  static void CancelTouch(int fingerId);
  // Called at the start of every begin step, before the frame's values are taken (the input
  // script feeds its due lines here).
  static void SetFrameFeed(std::function<void()> feed);
};

}  // namespace Engine
