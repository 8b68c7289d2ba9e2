/*
 * Answers upgrade questions about an inventory record that may be null. The named tests each bind
 * one upgrade id and pass through HasPotionUpgrade, which guards against null and lets the
 * record's hasUpgrade decide. The den size test looks at the record's class instead.
 */
#include "model/ItemInfoExtensions.h"

#include "model/InventoryItemInfo.h"
#include "model/ItemRecords.h"

// The return value tells whether the upgrade is there, while isDefault is a second answer handed
// on to hasUpgrade by reference.
bool ItemInfoExtensions::HasPotionUpgrade(const InventoryItemInfo* info, std::string_view id, bool& isDefault) {
  // Cleared first because the null case skips hasUpgrade; without this the caller's variable would
  // keep its old value.
  isDefault = false;
  return info && info->hasUpgrade(id, isDefault);
}

// The ids are def ids in text form and must match the catalogue's; a wrong one would still compile
// and simply test for another upgrade.
bool ItemInfoExtensions::hasPaintseedLaunchingUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "71930", isDefault);
}
bool ItemInfoExtensions::hasGalaxyPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "81067", isDefault);
}
bool ItemInfoExtensions::hasSapphirePotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "83026", isDefault);
}
bool ItemInfoExtensions::hasGlacierPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "86234", isDefault);
}
bool ItemInfoExtensions::hasGummyPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "89093", isDefault);
}
bool ItemInfoExtensions::hasGlitterPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "92724", isDefault);
}
bool ItemInfoExtensions::hasOpalescentPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "95404", isDefault);
}
bool ItemInfoExtensions::hasSpooklightPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "96221", isDefault);
}
bool ItemInfoExtensions::hasSweetHeartPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "98387", isDefault);
}
bool ItemInfoExtensions::hasFlamePotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "101193", isDefault);
}
// The avatar variants have ids of their own: galaxy is 81067 above and 99631 here, so one test
// does not answer for the other.
bool ItemInfoExtensions::hasGalaxyAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "99631", isDefault);
}
bool ItemInfoExtensions::hasGlitterAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "92977", isDefault);
}
bool ItemInfoExtensions::hasOpalescentAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "95405", isDefault);
}
bool ItemInfoExtensions::hasSpooklightAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "96220", isDefault);
}
bool ItemInfoExtensions::hasSweetHeartAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "98386", isDefault);
}
bool ItemInfoExtensions::hasFlameAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault) {
  return HasPotionUpgrade(info, "101192", isDefault);
}

bool ItemInfoExtensions::HasIncreasedDenSize(const InventoryItemInfo* info) {
  // The cast gives null both for a null record and for one that is no den room, so a single test
  // covers both. A size of 0 or less answers false.
  const auto* room = dynamic_cast<const DenRoomItemInfo*>(info);
  return room && room->increasedDenSize > 0;
}
