#pragma once
// A name wheel: a scroll list of localised words (one UI_SelectNameLabel each) whose centred word
// becomes the selection. Names are stored and sent as the words' text def ids, never as text.
// The words come from the owner: the avatar lists (the pet lists when the owner is the pet
// naming window) for this wheel's `BarrelIndex` (the language's swapped lists included), else the
// custom list given to `BuildList`; ids without a localised-text def are skipped and building
// again appends. Each selection tells the owner (`UpdateName`). Wheel 2 drives gender agreement:
// whenever its selected word changes gender the owner relabels (the create-a-name window its
// third wheel, the pet naming window its second) in that form. `SelectRandomName` draws from 0
// up to but not including the last index, so the last word is never drawn (a one-word list
// gives its only word). A wheel with nothing selected reports "29015". The word a snapper
// centres is selected (`OnButtonCentered`); without a snapper centring selects at once. With
// `wrap` (the default) the grid's words form an endless wrap-around list (a wrap-around content
// one grid cell per word, added by `BuildList`), which wraps again after each move of the
// wheel's scroll view (a centring moves it).
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
class UICenterOnChild;
class UIGrid;
class UILabel;
class UIScrollView;
class UIWrapContent;
}  // namespace Engine
class LocalizationDef;
class UI_SelectName;
class UI_Window_CreateAName;
class UI_Window_PetShop_CreateName;

class UI_SelectNameLabel : public ManagedBehaviour {
  KVRT_TYPE(UI_SelectNameLabel, ManagedBehaviour, "UI_SelectNameLabel")
  KVRT_MEMBERS(UI_SelectNameLabel)

 public:
  using Action = std::function<void(UI_SelectNameLabel*)>;

  UI_SelectNameLabel() = default;
  UI_SelectNameLabel(const UI_SelectNameLabel& other);
  ~UI_SelectNameLabel() override;

  Engine::Ref<Engine::UILabel> _label;  // the label on the same object (looked up when unset)

  void Setup(const LocalizationDef& def, UI_SelectName* wheel, Action action, Engine::Color defaultColor,
             Engine::Color selectedColor, Engine::Vector3 selectedSize);
  void ToggleSelected(bool on);
  void UpdateLabel(bool female);
  void Select();

  const std::string& Text() const { return _text; }
  std::string localizedNameDefID;
  bool IsFemale = false;

 private:
  Engine::Color _selectedColor = Engine::Color::white(), _defaultColor = Engine::Color::white();
  Engine::Vector3 _selectedSize{1.2f, 1.2f, 1.0f};
  UI_SelectName* _mainWindow = nullptr;
  std::string _maleText, _femaleText, _text;
  Action _onCustomAction;
};

class UI_SelectName : public ManagedBehaviour {
  KVRT_TYPE(UI_SelectName, ManagedBehaviour, "UI_SelectName")
  KVRT_MEMBERS(UI_SelectName)

 public:
  static constexpr const char* kNothingSelected = "29015";

  UI_SelectName() = default;
  UI_SelectName(const UI_SelectName& other);
  ~UI_SelectName() override;

  // --- template fields ---
  int32_t BarrelIndex = 1;
  Engine::Ref<UI_Window_CreateAName> createNameWindow;  // the owner, when it is the avatar naming window
  Engine::Ref<UI_Window_PetShop_CreateName> petShopNameWindow;  // the owner, when it is the pet naming window
  Engine::Ref<UI_SelectNameLabel> labelName;            // template of one word
  Engine::Ref<Engine::Transform> SelectionBG;
  Engine::Color defaultColor = Engine::Color::white(), selectedColor = Engine::Color::white();
  Engine::Vector3 selectedSize{1.2f, 1.2f, 1.0f};
  Engine::Ref<Engine::UIGrid> grid;
  Engine::Ref<Engine::UIScrollView> scrollView;
  Engine::Ref<Engine::UICenterOnChild> centerOnChild;
  Engine::Ref<Engine::GameObject> groupLoading;
  bool buildOnStart = true;
  bool wrap = true;
  Engine::Ref<Engine::UIWrapContent> wrapScript;  // added by `BuildList` when `wrap`

  // --- words ---
  void BuildList(const std::optional<std::vector<std::string>>& customList = std::nullopt,
                 UI_SelectNameLabel::Action customAction = nullptr);
  void SelectRandomName();
  void SelectName(const std::string& textDefId);
  void SelectNameByString(const std::string& wholeName);
  void SetSelectedByDefID(const std::string& textDefId);
  void SetSelectedName(UI_SelectNameLabel* word);
  void UpdateLabelsWithGender(bool female);
  void Loading(bool on);
  void OnButtonCentered(Engine::GameObject* centred);

  std::string localizedID() const;
  const std::string& selectedName() const { return _selectedName; }
  UI_SelectNameLabel* selected() const;
  const std::vector<Engine::Ref<UI_SelectNameLabel>>& words() const { return _spawnedStrings; }
  bool ready() const { return _ready; }

 protected:
  void MStart() override;

 private:
  void CentreOn(UI_SelectNameLabel* word);

  std::vector<Engine::Ref<UI_SelectNameLabel>> _spawnedStrings;
  Engine::Ref<UI_SelectNameLabel> _prevCentered, _selected;
  std::string _selectedName;
  std::optional<bool> _lastWasFemale;
  bool _ready = false;
  UI_SelectNameLabel::Action _onCustomActionSelect;
  bool snapperBound_ = false;
};
