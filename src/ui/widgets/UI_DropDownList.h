#pragma once
// A scrolling picker: one entry per name (or per number with `useIndexAsEntry`) in a kit scroll
// view, the entry centred in the view being the selection. Each new selection recolours the
// entries, wobbles the centre highlight and tells the registration window to read its inputs
// again; centring the entry already centred replays nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Object.h"

class CoreAudioSource;

namespace Engine {
class GameObject;
class Transform;
class UICenterOnChild;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace Engine

class UI_DropDownList;

class UI_DropDownItem : public ManagedBehaviour {
  KVRT_TYPE(UI_DropDownItem, ManagedBehaviour, "UI_DropDownItem")

 public:
  UI_DropDownItem() = default;
  UI_DropDownItem(const UI_DropDownItem& other) = default;

  Engine::Ref<Engine::UILabel> label;
  int32_t index = 0;
  Engine::Ref<Engine::UISprite> spriteBG;
  Engine::Ref<UI_DropDownList> dropDownList;
  bool isSelected = false;
  Engine::Color colorSelected, colorLabelSelected, colorUnselected, colorLabelUnselected;
  Engine::Ref<Engine::Transform> tweenTarget;
  Engine::Ref<CoreAudioSource> nameGeneratorSelectSound;

  void Setup(int32_t inWidth, const std::string& inString, UI_DropDownList* homeList, int32_t inIndex, bool localize);
  void SetSelected(bool InValue);
  void BtnClicked();
};

class UI_DropDownList : public ManagedBehaviour {
  KVRT_TYPE(UI_DropDownList, ManagedBehaviour, "UI_DropDownList")

 public:
  struct ButtonNameEntry {
    std::string localizationDefID;
    std::string number;
  };

  UI_DropDownList() = default;
  UI_DropDownList(const UI_DropDownList& other) = default;

  std::vector<ButtonNameEntry> buttonNames;
  std::string currentSelectedString;
  int32_t currentSelection = 0;
  bool selectionMade = false;
  Engine::Ref<Engine::UISprite> spriteButtonBG, spriteBackground, spriteScrollBG;
  Engine::Ref<Engine::Transform> centerHighlight;
  Engine::Ref<UI_DropDownItem> buttonTemplate;
  Engine::Ref<Engine::UIGrid> grid;
  Engine::Ref<Engine::UIScrollView> scrollview;
  bool useIndexAsEntry = false;
  std::vector<Engine::Ref<UI_DropDownItem>> spawnedButtons;
  Engine::Ref<Engine::UICenterOnChild> centerOnChild;

  void BuildButtons();
  void SetSelected(const std::string& inString, int32_t inIndex);
  void UnselectAll();
  void OnButtonCentered(Engine::GameObject* inCentered);
  void CenterOnFirst();

  void MStart() override;

 private:
  Engine::Ref<UI_DropDownItem> _prevCentered;
};
