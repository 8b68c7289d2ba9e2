#pragma once
// The enumerations stored as integers in catalogue columns and JSON records (numbers as stored).
#include <cstdint>
#include <string>

enum class CurrencyType : int32_t {
  Gems = 0,
  Sapphires = 1,
  Tickets = 2,
  PhantomCoins = 3,
  PaintSeeds = 4,
  EcoCredits = 5,
  Exchange = 6,  // paid through an exchange-shop entry
};

enum class PurchasableDefStatus : int32_t {
  None = 0,
  Normal = 10,
  New = 20,
  OnSale = 30,
  Clearance = 40,
  Dev = 50,
  Endangered = 60,
};

enum class SpecificOS : int32_t { None = 0, iOS = 1, Android = 2 };

enum class MintItemSelectionType : int32_t { RANDOM = 0, SEQUENTIAL = 1 };

enum class Theme : int32_t {
  Default = 0,
  Adventure = 1,
  AprilFools = 2,
  ArmorSet = 3,
  Birthday = 4,
  Carnival = 5,
  ChineseNewYear = 6,
  EpicWonder = 7,
  Exclusive = 8,
  Fall = 9,
  FeastOfThanks = 10,
  Freedom = 11,
  Zudareziveras = 12,
  LeapYear = 13,
  Licensing = 14,
  Lucky = 15,
  MemberGift = 16,
  Minigame = 17,
  NewYears = 18,
  Gloam = 19,
  PackReward = 20,
  Party = 21,
  PiDay = 22,
  RareMonday = 23,
  Retired = 24,
  Sapphire = 25,
  Spring = 26,
  Summer = 27,
  TravelingSalesman = 28,
  TreasureHunt = 29,
  Winter = 30,
};

enum class EStoreType : int32_t {
  NONE = 0,
  DENACCESSORY = 1,
  AVATARACCESSORY = 2,
  DEN = 3,
  PET = 4,
  AVATAR = 5,
  CURRENCYEXCHANGE = 6,
  DENMUSIC = 7,
  TRAVELINGSALESMAN = 8,
  PETACCESSORY = 9,
  PACKSTATUS = 10,
  POTIONS = 11,
  TICKETEXCHANGE = 12,
  EXCHANGESTORE = 13,
  MIXED = 99,
};

// The kind of an owned thing, shared by the catalogue, the record readers, the inventory
// operations and the gift and trade records.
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
// The member's name, or the number of an unnamed type.
std::string InventoryTypeName(InventoryType type);
