#pragma once
// A prize chest: lists of item ids per item kind, amounts of the four reward currencies, a
// multiplier and a chest type. A fresh chest has eleven empty lists; loading replaces each with
// its column's list (none when the chart lacks the column).
#include <cstdint>
#include <optional>
#include <string>

#include "data/defs/BaseDef.h"

enum class EChestType : int32_t {
  ALL = 0,
  AVATAR_ACCESSORY = 1,
  DEN_ACCESSORY = 2,
  GEMS = 3,
  SAPPHIRES = 4,
  PETS = 5,
  TICKETS = 6,
  PET_ACCESSORY = 7,
  PHANTOM_COINS = 8,
  POTION = 9,
  AVATAR = 10,
  DEN_ROOM = 11,
  BADGE = 12,
  NameBar = 13,
  UserVar = 14,
  BuddyCardItem = 15,
};

class PrizeChestDef : public BaseDef {
  KVRT_TYPE(PrizeChestDef, BaseDef, "PrizeChestDef")

 public:
  using IdList = std::optional<StringList>;
  IdList avatarRefArray = StringList{};
  IdList avatarAccessoryRefArray = StringList{};
  IdList denAccessoryRefArray = StringList{};
  IdList petAccessoryRefArray = StringList{};
  IdList petRefArray = StringList{};
  IdList potionRefArray = StringList{};
  IdList badgeRefArray = StringList{};
  IdList nameBarRefArray = StringList{};
  IdList denRefArray = StringList{};
  IdList denAudioRefArray = StringList{};
  IdList userVarRefArray = StringList{};
  std::string bundleID = "Missing";
  int32_t gems = -1;
  int32_t sapphires = -1;
  int32_t tickets = -1;
  int32_t phantomCoins = -1;
  int32_t multiplier = -1;
  int32_t userVarAmount = -1;
  EChestType chestType = static_cast<EChestType>(-1);

  void LoadEntry() override;
};
