#pragma once
// Scene helpers of the game's shared utilities: switching an object's active flag only when it
// differs, colours from 0-255 components, and the inventory kind and icon of a catalogue def.
#include <cstdint>
#include <string>

#include "data/defs/PurchasableEnums.h"
#include "engine/Color.h"

class PurchasableDef;
namespace Engine {
class GameObject;
}

class SharedUtils {
 public:
  // Sets the object's own active flag when it exists and differs.
  static void SetActiveUI(Engine::GameObject* inObject, bool inActive);
  // Each component divided by 255.
  static Engine::Color SetColor(int32_t r, int32_t g, int32_t b, int32_t a);
  // The inventory kind of a catalogue def by its class; none or an unknown class logs
  // "cannot find inventory type" and answers Unknown.
  static InventoryType GetInventoryItemType(const PurchasableDef* def);
  // Culture-aware comparison (CultureText) of the display names (GetLocalizedName) of a and b.
  static int SortPurchasableListByName(PurchasableDef* a, PurchasableDef* b);
  // The image def id of an inventory kind's icon; "" for kinds without one.
  static std::string GetInventoryTypeIcon(InventoryType type);
  // Sort rank of a def's inventory kind: 0 for none; avatar 0, pet and den 1, avatar accessory 2,
  // den item 3, currency 4, any other kind 5.
  static int32_t GetInventoryTypeSortOrder(const PurchasableDef* def);
  // The amount, a blank and the currency word (singular below 2); a currency without a word
  // logs "Cant Get Currency Name: No Currency Type Found" and answers "".
  static std::string GetCurrencyNameSingularOrPlural(CurrencyType type, int32_t amount);
};
