/*
 * Lists the chart's levels as map buttons on every enable and teleports to levels by def name.
 */
#include "ui/hud/UI_Map.h"

#include <memory>
#include <string>

#include "core/logging/Dbg.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/journey/UI_Btn_MapItem.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

// Level types not named here are listed, so a newly added type shows up on the map unless it is
// excluded.
bool ListedOnMap(ELevelType type) {
  return type != ELevelType::MINIGAME && type != ELevelType::DEN && type != ELevelType::HIDEOUT &&
         type != ELevelType::MAIN_MENU;
}

}  // namespace

Engine::MemberTable UI_Map::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Map>("UI_Map")
      .Field("window", &UI_Map::window)
      .Field("gridMapItems", &UI_Map::gridMapItems)
      .Field("scrollViewMapItems", &UI_Map::scrollViewMapItems)
      .Field("mapItemTemplate", &UI_Map::mapItemTemplate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Map);

// Without a chart, grid or template nothing is added and the earlier tweens are not replayed.
void UI_Map::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  LevelChartData* chart = LevelChartData::instance();
  Engine::UIGrid* grid = gridMapItems.get();
  const UI_Btn_MapItem* original = mapItemTemplate.get();
  if (!chart || !grid || !original) return;
  int listed = 0;
  for (const std::shared_ptr<LevelDef>& level : chart->defList()) {
    if (!level || !ListedOnMap(level->levelType)) continue;
    UI_Btn_MapItem* item = Engine::GameObject::Instantiate(*original, grid->transform());
    item->transform()->SetLocalScale(Engine::Vector3::one());
    item->Setup(level);
    if (auto* tweener = item->gameObject()->GetComponent<Engine::UITweener>()) _buttonOpenTweens.emplace_back(tweener);
    ++listed;
  }
  // Runs once all copies are in the grid, so a single layout covers them.
  grid->Reposition();
  for (const Engine::Ref<Engine::UITweener>& ref : _buttonOpenTweens) {
    Engine::UITweener* tweener = ref.get();
    // Entries from earlier enables may have been destroyed since; their references are skipped,
    // not removed.
    if (!tweener) continue;
    // Set at once, so the entry stays invisible during its random delay.
    tweener->transform()->SetLocalScale(Engine::Vector3::zero());
    tweener->delay = SharedUtils::Randomize(0.0f, 0.3f);
    tweener->duration = SharedUtils::Randomize(0.3f, 0.5f);
    tweener->ResetToBeginning();
    tweener->PlayForward();
  }
  // The two numbers differ once the map has been enabled before: ten levels in an initially empty
  // grid give 10 levels and 20 entries the second time.
  Dbg::Log("#Map# Map list adds " + std::to_string(listed) + " levels (" +
           std::to_string(grid->transform()->childCount()) + " entries)");
}

// Looks the name up first because the teleport takes the def's id.
void UI_Map::TeleportToNamedLevel(const std::string& levelDefName) {
  const std::shared_ptr<LevelDef> level = LevelChartData::GetDefWithDefName(levelDefName, false);
  if (!level) return;
  RoomManager::TeleportToLevel(level->defID, false, true);
}

void UI_Map::BtnClicked_VelmoraStoreStatic() { TeleportToNamedLevel("Velmora/Interior_Store"); }

void UI_Map::BtnClicked_SkarnMartInteriorStatic() { TeleportToNamedLevel("Velmora/Interior_Skarn_Mart"); }
