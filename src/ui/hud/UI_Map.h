#pragma once
// The level list of the world map. Every enable adds one entry per level of the level chart, in
// chart order, except mini-game, den, hideout and main-menu levels (level types 1, 2, 9 and 20):
// a copy of `mapItemTemplate` under `gridMapItems` at scale one, set up with the level. The grid
// is laid out again, and every entry's kit tweener collected so far (earlier enables' too) pops
// in from scale zero after a random delay of 0 to 0.3 s over a random 0.3 to 0.5 s. The list is
// not cleared between enables.
//
// The two store buttons teleport to the Meadow's store interiors ("Velmora/Interior_Store",
// "Velmora/Interior_Skarn_Mart"); a level name without a def teleports nowhere.
// Threads: main thread only.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UIGrid;
class UITweener;
}  // namespace Engine
class KVRTWindow;
class UI_Btn_MapItem;

class UI_Map : public ManagedBehaviour {
  KVRT_TYPE(UI_Map, ManagedBehaviour, "UI_Map")
  KVRT_MEMBERS(UI_Map)

 public:
  UI_Map() = default;
  UI_Map(const UI_Map& other)
      : ManagedBehaviour(other), window(other.window), gridMapItems(other.gridMapItems),
        scrollViewMapItems(other.scrollViewMapItems), mapItemTemplate(other.mapItemTemplate) {}

  Engine::Ref<KVRTWindow> window;
  Engine::Ref<Engine::UIGrid> gridMapItems;
  Engine::Ref<Engine::GameObject> scrollViewMapItems;
  Engine::Ref<UI_Btn_MapItem> mapItemTemplate;

  void MOnEnable() override;
  const std::vector<Engine::Ref<Engine::UITweener>>& buttonOpenTweens() const { return _buttonOpenTweens; }

  static void BtnClicked_VelmoraStoreStatic();
  static void BtnClicked_SkarnMartInteriorStatic();
  // Teleports to the level def named `levelDefName` (not from the world map, not when already there).
  static void TeleportToNamedLevel(const std::string& levelDefName);

 private:
  std::vector<Engine::Ref<Engine::UITweener>> _buttonOpenTweens;
};
