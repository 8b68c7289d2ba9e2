/*
 * Copies a crate's prize id and four colours, in order, into one recorded opening.
 */
#include "ui/inventory/UI_Popup_ItemViewer.h"

void UI_Popup_ItemViewer::OpenWindow(const AirdropManager::AirdropData& drop) {
  airdropOpenings.push_back({drop.itemDefId, {drop.color1Def, drop.color2Def, drop.color3Def, drop.color4Def}});
  isOpen = true;
}
