/*
 * Copies one chart row into a prize chest; PrizeDef::GetPrizeList later reads the item lists and
 * gives their entries the chest's weight.
 */
#include "data/catalogue/PrizeChestDef.h"

void PrizeChestDef::LoadEntry() {
  BaseDef::LoadEntry();
  avatarRefArray = LoadStringList("AvatarRefArray");
  avatarAccessoryRefArray = LoadStringList("AvatarAccessoryRefArray");
  denAccessoryRefArray = LoadStringList("DenAccessoryRefArray");
  petAccessoryRefArray = LoadStringList("PetAccessoryRefArray");
  petRefArray = LoadStringList("PetRefArray");
  potionRefArray = LoadStringList("PotionRefArray");
  badgeRefArray = LoadStringList("BadgeRefArray");
  // The column is called NameBadgeRefArray although the field says name bar; the string must match
  // the chart.
  nameBarRefArray = LoadStringList("NameBadgeRefArray");
  denRefArray = LoadStringList("DenRefArray");
  denAudioRefArray = LoadStringList("DenAudioRefArray");
  userVarRefArray = LoadStringList("UserVarRefArray");
  bundleID = LoadString("BundleID");
  gems = LoadInt("Gems");
  sapphires = LoadInt("Sapphires");
  tickets = LoadInt("Tickets");
  phantomCoins = LoadInt("PhantomCoins");
  multiplier = LoadInt("Multiplier");
  userVarAmount = LoadInt("UserVarAmount");
  // The number is cast as it stands, without a check against the enum.
  chestType = static_cast<EChestType>(LoadInt("ChestType"));
}
