/*
 * Binds map buttons and their location markers to bundle data, and ties each button to the map
 * window's navigation events. Setup takes the marker's values and subscribes; the destructor
 * undoes the subscription.
 */
#include "ui/journey/UI_Btn_Map3D.h"

#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable UI_Btn_Map3D_Location::MakeMemberTable() {
  using P = UI_Btn_Map3D_Location;
  return Engine::MemberTableBuilder<P>("UI_Btn_Map3D_Location")
      .Field("type", &P::type)
      .Field("land", &P::land)
      .Field("iconHeight", &P::iconHeight)
      .Field("isNew", &P::isNew)
      .Field("hideLabel", &P::hideLabel)
      .Field("levelID", &P::levelID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_Map3D_Location);

Engine::MemberTable UI_Btn_Map3D::MakeMemberTable() {
  using P = UI_Btn_Map3D;
  return Engine::MemberTableBuilder<P>("UI_Btn_Map3D")
      .Field("iconHeight", &P::iconHeight)
      .Field("touchCollider", &P::touchCollider)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_Map3D);

// The map's events hold this button's address, so both handlers must go before the button does. An
// empty map_ means there is nothing to undo.
UI_Btn_Map3D::~UI_Btn_Map3D() {
  if (UI_Window_Map3D* map = map_.get()) {
    map->OnGoToLand.Remove(this, &UI_Btn_Map3D::GoToLand);
    map->OnGoToAll.Remove(this, &UI_Btn_Map3D::GoToAll);
  }
}

void UI_Btn_Map3D::Setup(UI_Btn_Map3D_Location* location) {
  if (!location) return;
  enumButtonType = location->type;
  enumLand = location->land;
  _levelID = location->levelID;
  _isNew = location->isNew;
  UI_Window_Map3D* map = UI_Window_Map3D::instance();
  // The marker's values are taken before this check, so a repeated Setup refreshes them without
  // subscribing twice, which would count each event double.
  if (!map || map_.get() == map) return;
  map_ = map;
  map->OnGoToLand.Add(this, &UI_Btn_Map3D::GoToLand);
  map->OnGoToAll.Add(this, &UI_Btn_Map3D::GoToAll);
}
