/*
 * Declares stateless questions about an inventory record, so that callers can ask without testing
 * for null first. The named upgrade tests are fixed-id forms of HasPotionUpgrade and report
 * through both the return value and isDefault.
 */
#pragma once
// Upgrade tests on a record that may be none: each sets `isDefault` false, answers false for
// none, else hasUpgrade(id, isDefault) for its upgrade def id.
#include <string_view>

// A forward declaration is enough because only pointers to the record appear here; the source file
// includes the full class.
class InventoryItemInfo;

// Holds no data and has only static methods, so no object of it is needed.
class ItemInfoExtensions {
 public:
  // The general form, for an upgrade id without a named test; the caller must supply a variable
  // for isDefault even when it ignores the answer.
  static bool HasPotionUpgrade(const InventoryItemInfo* info, std::string_view id, bool& isDefault);
  static bool hasPaintseedLaunchingUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasGalaxyPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasSapphirePotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasGlacierPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasGummyPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasGlitterPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasOpalescentPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasSpooklightPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasSweetHeartPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasFlamePotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasGalaxyAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasGlitterAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasOpalescentAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasSpooklightAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasSweetHeartAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  static bool hasFlameAvatarPotionUpgrade(const InventoryItemInfo* info, bool& isDefault);
  // A DenRoomItemInfo whose increasedDenSize is above 0.
  static bool HasIncreasedDenSize(const InventoryItemInfo* info);
};
