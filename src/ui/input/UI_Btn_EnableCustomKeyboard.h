#pragma once
// The desktop button beside a text field that offers the game's own on-screen keyboard: its
// visible part shows while the game's keyboard is not in use and the field (or the button itself)
// is the kit's selected object; a click asks the player (KeyboardManager::ForceTouchscreenKeyboard).
#include "core/SceneBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

class UI_Btn_EnableCustomKeyboard : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_EnableCustomKeyboard, SceneBehaviour, "UI_Btn_EnableCustomKeyboard")

 public:
  UI_Btn_EnableCustomKeyboard() = default;
  UI_Btn_EnableCustomKeyboard(const UI_Btn_EnableCustomKeyboard& other) = default;

  Engine::Ref<Engine::GameObject> groupOnOff;
  void Setup(Engine::GameObject* input) { _input = input; }
  Engine::GameObject* input() const { return _input.get(); }
  void OnClick();

 protected:
  void Update() override;

 private:
  Engine::Ref<Engine::GameObject> _input;  // the object of the standard text input it serves
};

// Places one button (the keyboard manager's template) next to its text input when it starts,
// on the desktop build with the custom-keyboard switch ("25827") on; it always empties itself
// first.
class UI_Btn_EnableCustomKeyboardSpawner : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_EnableCustomKeyboardSpawner, SceneBehaviour, "UI_Btn_EnableCustomKeyboardSpawner")

 public:
  UI_Btn_EnableCustomKeyboardSpawner() = default;
  UI_Btn_EnableCustomKeyboardSpawner(const UI_Btn_EnableCustomKeyboardSpawner& other) = default;

  Engine::Ref<Engine::GameObject> input;

 protected:
  void Start() override;
};
