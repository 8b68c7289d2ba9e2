#pragma once
// The small scene scripts of the claw machines:
// - ClawJoystickHandler copies the on-screen stick's position into the game's `joystickPos`
//   every frame of the game loop.
// - ClawButtonHandler sinks the drop-button model 0.1 below its start height while pressed; it
//   does not drop the claw.
// - ClawUIEventHandler switches the mini-game popup camera on at start; its hooks do nothing.
// - ClawButtonBlink shows the lit half of its material's texture (offset (0, 0)) or the unlit
//   half (0.5, 0).
// - ClawPlushies plays "Plushie_Down" when a collider tagged "Player" enters its trigger and
//   "Plushie_Up" when one leaves.
// - RandomColorFromDenAccessoryDef dresses its object in a random colour set of den item
//   `denDefId`.
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/PointerCaster.h"
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/MiniGameUIActions.h"

class UIJoystick;

namespace Engine {
class Animation;
class Collider;
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::ClawMachine {

class Claw3DGameManager;

struct Plushie {
  std::string name;
  Engine::Ref<Engine::GameObject> obj;
  Engine::Vector3 offset;
};

class ClawJoystickHandler : public MiniGameObject {
  KVRT_TYPE(ClawJoystickHandler, MiniGameObject, "MiniGames.ClawMachine.ClawJoystickHandler")

 public:
  ClawJoystickHandler() = default;
  ClawJoystickHandler(const ClawJoystickHandler& other) : MiniGameObject(other) {}

  Engine::Ref<Claw3DGameManager> gameManager;
  Engine::Ref<UIJoystick> joystick;

  void MAwake() override;
  void MUpdate() override;
};

// The drop button model: pressed while the scene camera's pointer caster holds a press on it.
class ClawButtonHandler : public SceneBehaviour, public Engine::IPointerTarget {
  KVRT_TYPE(ClawButtonHandler, SceneBehaviour, "MiniGames.ClawMachine.ClawButtonHandler")
  KVRT_MEMBERS(ClawButtonHandler)

 public:
  ClawButtonHandler() = default;
  ClawButtonHandler(const ClawButtonHandler& other) = default;

  Engine::Ref<Claw3DGameManager> gameManager;
  Engine::Ref<Engine::Transform> button;
  float buttonDownYPos = 0;
  Engine::Vector3 buttonStartPos;

  void OnPress(bool pressed) { _buttonDown = pressed; }
  void OnMouseDown() override { OnPress(true); }
  void OnMouseUp() override { OnPress(false); }
  bool gameStart() const { return _gameStart; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool _buttonDown = false;
  bool _gameStart = false;
};

class ClawUIEventHandler : public MiniGameUIActions {
  KVRT_TYPE(ClawUIEventHandler, MiniGameUIActions, "MiniGames.ClawMachine.ClawUIEventHandler")

 public:
  ClawUIEventHandler() = default;
  ClawUIEventHandler(const ClawUIEventHandler& other) = default;

  void ButtonGreen(MiniGamePopupType /*type*/) override {}
  void ButtonRed(MiniGamePopupType /*type*/) override {}

 protected:
  void Start() override;
};

class ClawButtonBlink : public SceneBehaviour {
  KVRT_TYPE(ClawButtonBlink, SceneBehaviour, "ClawButtonBlink")

 public:
  ClawButtonBlink() = default;
  ClawButtonBlink(const ClawButtonBlink& other) = default;

  void SetButtonLight(bool on);
  void ResetButtonBlink() {}
  void SetBlink() {}
};

class ClawPlushies : public SceneBehaviour {
  KVRT_TYPE(ClawPlushies, SceneBehaviour, "ClawPlushies")
  KVRT_MEMBERS(ClawPlushies)

 public:
  ClawPlushies() = default;
  ClawPlushies(const ClawPlushies& other) = default;

  Engine::Ref<Engine::Animation> plushieAnim;

 protected:
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;
};

}  // namespace MiniGames::ClawMachine

namespace MiniGames::Claw {

class RandomColorFromDenAccessoryDef : public SceneBehaviour {
  KVRT_TYPE(RandomColorFromDenAccessoryDef, SceneBehaviour, "MiniGames.Claw.RandomColorFromDenAccessoryDef")
  KVRT_MEMBERS(RandomColorFromDenAccessoryDef)

 public:
  RandomColorFromDenAccessoryDef() = default;
  RandomColorFromDenAccessoryDef(const RandomColorFromDenAccessoryDef& other) = default;

  std::string denDefId;

 protected:
  void Start() override;
};

}  // namespace MiniGames::Claw
