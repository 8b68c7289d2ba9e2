#pragma once
// The kind of an owned thing, shared by the record readers, the inventory operations and the
// gift and trade records.
#include <cstdint>

enum class InventoryType : int32_t {
  Unknown = -1,
  DenAccessory = 0,
  Pet = 1,
  AvatarAccessory = 2,
  DenRoom = 3,
  Avatar = 4,
  Currency = 5,
  EBook = 6,
  DenAudio = 7,
  Hotspot = 8,
  PetAccessory = 9,
  Potion = 10,
  Potion_Resource = 11,
  Badge = 12,
  NameBar = 13,
  BuddyCard = 14,
  Trade = 50,
  Gift = 51,
  Quib = 53,
  Membership = 54,
  Redeemable = 55,
  UserVar = 56,
};
