#include "ui/inventory/UI_Popup_ItemViewer.h"

#include "world/level/RoomAirdropItem.h"

void UI_Popup_ItemViewer::OpenWindow(const RoomAirdropItem& crate) {
  const AirdropManager::AirdropData& drop = crate.Data();
  airdropOpenings.push_back({drop.itemDefId, {drop.color1Def, drop.color2Def, drop.color3Def, drop.color4Def}});
  isOpen = true;
}
