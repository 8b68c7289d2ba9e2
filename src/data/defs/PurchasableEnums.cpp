/*
 * Turns an inventory type into readable text: the member's own name where there is one, otherwise
 * its number.
 */
#include "data/defs/PurchasableEnums.h"

#include "util/InvariantNumber.h"

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// member that lacks a case here.
std::string InventoryTypeName(InventoryType type) {
  switch (type) {
    case InventoryType::Unknown: return "Unknown";
    case InventoryType::DenAccessory: return "DenAccessory";
    case InventoryType::Pet: return "Pet";
    case InventoryType::AvatarAccessory: return "AvatarAccessory";
    case InventoryType::DenRoom: return "DenRoom";
    case InventoryType::Avatar: return "Avatar";
    case InventoryType::Currency: return "Currency";
    case InventoryType::EBook: return "EBook";
    case InventoryType::DenAudio: return "DenAudio";
    case InventoryType::Hotspot: return "Hotspot";
    case InventoryType::PetAccessory: return "PetAccessory";
    case InventoryType::Potion: return "Potion";
    case InventoryType::Potion_Resource: return "Potion_Resource";
    case InventoryType::Badge: return "Badge";
    case InventoryType::NameBar: return "NameBar";
    case InventoryType::BuddyCard: return "BuddyCard";
    case InventoryType::Trade: return "Trade";
    case InventoryType::Gift: return "Gift";
    case InventoryType::Quib: return "Quib";
    case InventoryType::Membership: return "Membership";
    case InventoryType::Redeemable: return "Redeemable";
    case InventoryType::UserVar: return "UserVar";
  }
  // Reached when the value matches no case, as a number cast from stored data can. For example 52
  // lies between Gift (51) and Quib (53) and comes out as its number.
  return Invariant::ToString(static_cast<int32_t>(type));
}
