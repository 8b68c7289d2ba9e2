/*
 * Stateless interface helpers: some switch objects or convert colours, others take a catalogue def
 * to its kind, icon id or name order.
 */
#include "util/SharedUtils.h"

#include "core/logging/Dbg.h"
#include "data/defs/PurchasableDef.h"
#include "engine/GameObject.h"
#include "util/CultureText.h"

void SharedUtils::SetActiveUI(Engine::GameObject* inObject, bool inActive) {
  if (inObject && inObject->activeSelf() != inActive) inObject->SetActive(inActive);
}

Engine::Color SharedUtils::SetColor(int32_t r, int32_t g, int32_t b, int32_t a) {
  // 255 maps to 1.0 and 53 to about 0.208; inputs outside 0 to 255 are not clamped.
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

InventoryType SharedUtils::GetInventoryItemType(const PurchasableDef* def) {
  const InventoryType type = def ? def->InventoryTypeOfClass() : InventoryType::Unknown;
  if (type == InventoryType::Unknown) Dbg::LogError("cannot find inventory type");
  return type;
}

std::string SharedUtils::GetInventoryTypeIcon(InventoryType type) {
  // Indexed by the enum's numeric value, so order matters and empty strings hold the places of
  // kinds without an icon; value 3 gives "21572".
  static constexpr const char* kIcons[] = {"21574", "29565", "29564", "21572", "27582", "",
                                           "",      "32133", "",      "43763", "52616", "73936"};
  const auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= static_cast<int32_t>(std::size(kIcons))) return {};
  return kIcons[index];
}

// Both pointers are dereferenced unchecked, so neither may be null.
int SharedUtils::SortPurchasableListByName(PurchasableDef* a, PurchasableDef* b) {
  return CultureText::Compare(a->GetLocalizedName(), b->GetLocalizedName());
}
