/*
 * Fills one level entry of the world map and turns its click into a teleport. Setup binds the
 * button, keeps the level and writes the name; the click then works from the level kept last.
 */
#include "ui/journey/UI_Btn_MapItem.h"

#include <utility>

#include "data/charts/LocalizationChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/journey/UI_Window_Map3D.h"
#include "world/RoomManager.h"

Engine::MemberTable UI_Btn_MapItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_MapItem>("UI_Btn_MapItem")
      .Field("labelName", &UI_Btn_MapItem::labelName)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_MapItem);

void UI_Btn_MapItem::BindButton() {
  if (_buttonBound) return;
  auto* button = gameObject()->GetComponent<Engine::UIButton>();
  if (!button) return;
  // Set only once a button was found, so a later Setup tries again; after that, repeated calls add
  // no second handler.
  _buttonBound = true;
  const Engine::Ref<UI_Btn_MapItem> self(this);
  button->onClick.Add([self] {
    if (UI_Btn_MapItem* item = self.get()) item->BtnClicked();
  });
}

void UI_Btn_MapItem::Setup(std::shared_ptr<LevelDef> inLevelDef) {
  BindButton();
  _levelDef = std::move(inLevelDef);
  if (!_levelDef) return;
  gameObject()->SetName("MapItem_" + _levelDef->defID);
  // A level without a localised name shows its def name (the look-up is quiet: names are optional).
  if (Engine::UILabel* label = labelName.get())
    label->text = LocalizationChartData::HasDefWithDefID(_levelDef->localizedNameID)
                      ? LocalizationChartData::Get(_levelDef->localizedNameID)
                      : _levelDef->defName;
}

void UI_Btn_MapItem::BtnClicked() {
  if (!_levelDef) return;
  // The id is copied before the window closes, because closing may destroy this entry and its hold
  // on the level, while the teleport still needs the id.
  const std::string levelDefID = _levelDef->defID;
  KVRTWindowManager::CloseWindow(UI_Window_Map3D::_windowId, true, false);
  RoomManager::TeleportToLevel(levelDefID, true, true);
}
