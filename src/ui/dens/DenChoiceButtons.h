#pragma once
// Small choice buttons around dens.
//
// UI_EcoGeneratorItem: one kind of eco generator in the eco score window: how many of that def
// stand in the player's own den and their output (-1 for both elsewhere), the "on" group shown
// while the output is above 0, the window's icon for the def; a tap opens the generator's details.
//
// UI_Btn_DenThemeSelection: one den theme of the first-play theme picker; a click while the
// first-play window exists and its picker is open selects the theme.
//
// UI_Btn_EpicDenSelection: the owner name of one featured den; a click joins that den, an empty
// label logs "Button string is empty".
#include <string>

#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/account/UI_Window_FirstPlayerExperience.h"

namespace Engine {
class GameObject;
class UILabel;
class UITexture;
}  // namespace Engine

class UI_EcoGeneratorItem final : public SceneBehaviour {
  KVRT_TYPE(UI_EcoGeneratorItem, SceneBehaviour, "UI_EcoGeneratorItem")
  KVRT_MEMBERS(UI_EcoGeneratorItem)

 public:
  UI_EcoGeneratorItem() = default;
  UI_EcoGeneratorItem(const UI_EcoGeneratorItem& other) = default;

  Engine::Ref<Engine::UITexture> textureIcon;
  Engine::Ref<Engine::UILabel> labelQuantity, labelOutput;
  Engine::Ref<Engine::GameObject> groupOn;
  void Setup(const std::string& denAccessoryDefID);
  void BtnClicked();
  const std::string& denAccessoryDefID() const { return _denAccessoryDefID; }

 private:
  std::string _denAccessoryDefID;
};

class UI_Btn_DenThemeSelection final : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_DenThemeSelection, SceneBehaviour, "UI_Btn_DenThemeSelection")
  KVRT_MEMBERS(UI_Btn_DenThemeSelection)

 public:
  UI_Btn_DenThemeSelection() = default;
  UI_Btn_DenThemeSelection(const UI_Btn_DenThemeSelection& other) = default;

  UI_Window_FirstPlayerExperience_DenThemeSelection::Theme theme = UI_Window_FirstPlayerExperience_DenThemeSelection::Theme::None;
  Engine::Ref<Engine::GameObject> groupSelected;
  void OnClick();
  void SetSelected(bool selected);
};

class UI_Btn_EpicDenSelection final : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_EpicDenSelection, ManagedBehaviour, "UI_Btn_EpicDenSelection")
  KVRT_MEMBERS(UI_Btn_EpicDenSelection)

 public:
  UI_Btn_EpicDenSelection() = default;
  UI_Btn_EpicDenSelection(const UI_Btn_EpicDenSelection& other) : ManagedBehaviour(other), uiLabel(other.uiLabel) {}

  Engine::Ref<Engine::UILabel> uiLabel;
  void Setup(const std::string& denOwnerName);
  void BtnClicked();
};
