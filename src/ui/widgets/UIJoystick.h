#pragma once
// An on-screen thumb stick: a press places the stick (under the finger when it centres on press),
// drags move the knob within `radius` of its rest point, and `position` is the output the owning
// game reads. Inside the dead zone the output is zero; between the dead zone and the radius it
// keeps its last value unless `analogOutput` is set; past the radius the knob stays on the rim.
// With `normalize` the output is divided by the radius (times the dead-zone factor).
// Two presses within `doubleTapTimeWindow` call the handler registered under
// `doubleTabMethodeName` on `doubleTapMessageTarget` (an unknown name calls nothing).
//
// With `centerOnPress` the stick's widgets light up (opaque white in 0.1 s) on a press and the
// transforms of `widgetsToCenter` move under it; `fadeOutDelay` seconds after the first run and
// after each release they fade in 0.5 s to their own colour at `fadeOutAlpha`.
//
// The touch point is the origin of the ray from the kit's camera through the last touch; callers
// hand it to OnPress and OnDrag.
#include <functional>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
class Transform;
class UIWidget;
}  // namespace Engine

class UIJoystick : public SceneBehaviour {
  KVRT_TYPE(UIJoystick, SceneBehaviour, "UIJoystick")

 public:
  using DoubleTapHandler = std::function<void(Engine::GameObject* target)>;

  UIJoystick() = default;
  UIJoystick(const UIJoystick& other) = default;

  Engine::Ref<Engine::Transform> target;
  Engine::Vector3 scale{1, 1, 1};
  float radius = 40;
  bool centerOnPress = true;
  Engine::Vector3 userInitTouchPos;
  int tapCount = 0;
  bool analogOutput = false;
  bool normalize = false;
  Engine::Vector2 position;
  float deadZone = 2;
  float fadeOutAlpha = 0.2f;
  float fadeOutDelay = 1;
  std::vector<Engine::Ref<Engine::UIWidget>> widgetsToFade;
  std::vector<Engine::Ref<Engine::Transform>> widgetsToCenter;
  float lastTapTime = 0;
  float doubleTapTimeWindow = 0.5f;
  Engine::Ref<Engine::GameObject> doubleTapMessageTarget;
  std::string doubleTabMethodeName;

  // The handlers a double tap may name, by method name.
  static void RegisterDoubleTapHandler(const std::string& methodName, DoubleTapHandler handler);
  static void ClearDoubleTapHandlers();

  void OnPress(bool pressed, Engine::Vector3 touchPoint);
  void OnDrag(Engine::Vector3 touchPoint);
  void Disable();

 protected:
  void Start() override;

 private:
  Engine::Routine FadeOut();
  void StartFade();
  void StopFade();
  // The running fade; a copy of the stick starts without one.
  struct FadeRoutine {
    FadeRoutine() = default;
    FadeRoutine(const FadeRoutine&) {}
    FadeRoutine& operator=(const FadeRoutine&) { return *this; }
    Engine::Coroutine routine;
  };
  FadeRoutine fade_;
  Engine::Vector2 rawPosition_;  // the output before normalising
};
