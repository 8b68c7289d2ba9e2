#pragma once
// An entry of the world map's level list, least form: `Setup` keeps the level, shows its
// localised name (else its def name) on `labelName` and names the entry "MapItem_" + the level's def id; its click
// teleports there (from the world map, not when already in that level) and closes the map
// window. The entry's picture and its own random tween delay come with the map window's milestone.
// Threads: main thread only.
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class LevelDef;
namespace Engine {
class UILabel;
}

class UI_Btn_MapItem : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_MapItem, ManagedBehaviour, "UI_Btn_MapItem")
  KVRT_MEMBERS(UI_Btn_MapItem)

 public:
  UI_Btn_MapItem() = default;
  UI_Btn_MapItem(const UI_Btn_MapItem& other) : ManagedBehaviour(other), labelName(other.labelName) {}

  Engine::Ref<Engine::UILabel> labelName;

  void Setup(std::shared_ptr<LevelDef> inLevelDef);
  void BtnClicked();
  const std::shared_ptr<LevelDef>& levelDef() const { return _levelDef; }

 private:
  void BindButton();
  std::shared_ptr<LevelDef> _levelDef;
  bool _buttonBound = false;
};
