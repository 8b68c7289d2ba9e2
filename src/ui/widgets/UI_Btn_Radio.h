#pragma once
// One button of a radio group: selecting it deselects the others, turns its label green, pops
// its texture and label, shows its selected look, reports its value to the group and plays its
// click sound. Deselected, its label turns brown and the unselected look shows.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

class CoreAudioSource;

namespace Engine {
class GameObject;
class UILabel;
class UITexture;
}  // namespace Engine

class UI_RadioButtons;

class UI_Btn_Radio : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Radio, ManagedBehaviour, "UI_Btn_Radio")

 public:
  UI_Btn_Radio() = default;
  UI_Btn_Radio(const UI_Btn_Radio& other) = default;

  Engine::Ref<UI_RadioButtons> radioButtonsScript;
  Engine::Ref<Engine::UILabel> label;
  Engine::Ref<Engine::GameObject> groupLabel;
  int32_t index = 0;
  Engine::Ref<Engine::UITexture> texture;
  Engine::Ref<Engine::GameObject> groupSelected, groupUnselected;
  Engine::Ref<CoreAudioSource> buttonOneSound;

  void BtnClicked_Select();
  void Deselect();
};
