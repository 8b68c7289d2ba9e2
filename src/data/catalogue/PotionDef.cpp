/*
 * Loads potions, crystals, blueprints and materials, which share one def class and are told apart
 * by resourceType, and decides whether a blueprint can be crafted. ParseRequirement turns each
 * JSON object into a BlueprintRequirement, and the list's getters then pick entries by which
 * optional fields are set. CraftingCapable combines those getters with the owned-count and
 * can-afford hooks of EconomyNeighbours. The meaning of itemRef depends on the kind: a crystal's
 * points at a colour, while CraftableItem reads it as a purchasable item. Names and category icons
 * are derived from that target.
 */
#include "data/catalogue/PotionDef.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/catalogue/EconomyNeighbours.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/charts/defines/ImageDefDefines.h"
#include "data/charts/defines/ListDefDefines.h"
#include "data/charts/defines/LocalizationDefDefines.h"
#include "data/defs/ColorDef.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

// A null def or an unset hook counts as nothing owned, so callers can pass the result of a failed
// look-up straight in.
int32_t OwnedCount(const PurchasableDef* def) {
  const auto& owned = EconomyNeighbours::Env().ownedItemCount;
  return def && owned ? owned(*def) : 0;
}

// Accepts a name or a number, the number also as a string: "Material", 3 and "3" all give
// Material. Names must match exactly, including case. A number is cast without a range check, so 9
// becomes a value that equals none of the named kinds; text that is neither gives no value.
std::optional<ResourceType> ParseResourceType(const nlohmann::json& value) {
  static const std::pair<const char*, ResourceType> kNames[] = {{"Potion", ResourceType::Potion},
                                                                {"Resource", ResourceType::Resource},
                                                                {"Blueprint", ResourceType::Blueprint},
                                                                {"Material", ResourceType::Material}};
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  for (const auto& [name, type] : kNames)
    if (text == name) return type;
  int32_t number = 0;
  if (Invariant::TryParseInt32(text, number)) return static_cast<ResourceType>(number);
  return std::nullopt;
}

// Works like ParseResourceType, except that a name's position in the array is its enum value:
// "Tickets" is at index 2 and becomes the currency numbered 2. The array must therefore keep the
// order of CurrencyType; inserting a name in the middle would shift the ones after it.
std::optional<::CurrencyType> ParseCurrencyType(const nlohmann::json& value) {
  static const char* const kNames[] = {"Gems", "Sapphires", "Tickets", "PhantomCoins", "PaintSeeds", "EcoCredits", "Exchange"};
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (text == kNames[i]) return static_cast<::CurrencyType>(i);
  int32_t number = 0;
  if (Invariant::TryParseInt32(text, number)) return static_cast<::CurrencyType>(number);
  return std::nullopt;
}

}  // namespace

// Fields absent from the object keep their defaults, and the unset optionals matter: the getters
// of BlueprintRequirementList recognise an entry's role by them. A value that is no object gives
// an entirely default requirement, which still takes a place in the list.
BlueprintRequirement PotionDef::ParseRequirement(const nlohmann::json& object) {
  BlueprintRequirement out;
  if (!object.is_object()) return out;
  if (auto it = object.find("resourceType"); it != object.end()) out.resourceType = ParseResourceType(*it);
  if (auto it = object.find("currencyType"); it != object.end()) out.currencyType = ParseCurrencyType(*it);
  if (auto it = object.find("requiredDefIDs"); it != object.end() && it->is_array()) {
    // An empty array leaves the optional set but empty; GetItemRequirement treats that the same as
    // no list.
    out.requiredDefIDs.emplace();
    for (const auto& id : *it) out.requiredDefIDs->push_back(id.is_string() ? id.get<std::string>() : id.dump());
  }
  if (auto it = object.find("DefID"); it != object.end())
    out.materialDefID = it->is_string() ? it->get<std::string>() : it->dump();
  // An amount that is not a JSON integer, such as "5" or 2.5, is passed over and the amount stays
  // 0.
  if (auto it = object.find("amount"); it != object.end() && it->is_number_integer()) out.amount = it->get<int32_t>();
  if (auto it = object.find("channels"); it != object.end()) {
    if (it->is_array())
      for (const auto& channel : *it)
        if (channel.is_number_integer()) out.crystalAmounts.push_back(channel.get<int32_t>());
    // This also catches a "channels" value that is no array, since nothing was collected.
    // Non-integer elements are skipped before the count, so [1, "x", 2] holds two numbers and
    // throws. Past this check the three indexed reads below are in range.
    if (out.crystalAmounts.size() < 3) throw std::invalid_argument("requirements: channels hold fewer than three numbers");
    // The total covers the first three numbers, though further ones stay in the list: [2, 3, 1, 9]
    // gives 6.
    out.crystalAmountTotal = out.crystalAmounts[0] + out.crystalAmounts[1] + out.crystalAmounts[2];
  }
  return out;
}

void PotionDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  imageChartRef = LoadString("ImageRef");
  secondImageChartRef = LoadString("SecondImageRef");
  duration = LoadInt("Duration");
  radius = LoadFloat("Radius");
  statusEffectRef = LoadString("StatusEffectRef");
  localizedDescription = LoadString("LocalizedDescription");
  prizeChestRef = LoadString("PrizeChestRef");
  bundleIdRef = LoadString("BundleIdRef");
  resourceType = static_cast<ResourceType>(LoadInt("ResourceType"));
  itemRef = LoadString("ItemRef");
  // Emptied first because the entries below are appended; a second load would otherwise double the
  // requirements.
  requirements.clear();
  if (const nlohmann::json* list = GetLogicJson("requirements"); list && list->is_array())
    for (const auto& element : *list) requirements.push_back(ParseRequirement(element));
}

// A look-up that finds nothing is not remembered, so the next call tries again. Filling the cache
// is why this method, and those that call it, are not const.
std::shared_ptr<PurchasableDef> PotionDef::CraftableItem() {
  if (cachedPurchasable_) return cachedPurchasable_;
  if (itemRef == "-1") return nullptr;
  cachedPurchasable_ = SharedUtils::GetPurchasableDefFromDefID(SecondAmpersandElement(itemRef));
  return cachedPurchasable_;
}

std::shared_ptr<ColorDef> PotionDef::CrystalColor() const {
  if (resourceType != ResourceType::Resource) return nullptr;
  return ColorChartData::GetDefWithDefID(SecondAmpersandElement(itemRef), true);
}

// A crystal's name is its colour's name, a space and the shared jewel label. The empty string
// means this is no crystal or its colour def was not found, and GetCraftableLocalizedName uses
// that as its signal to fall back to the def's own name id.
std::string PotionDef::CrystalName() const {
  const std::shared_ptr<ColorDef> color = CrystalColor();
  if (!color) return {};
  return LocalizationChartData::GetString(color->LocalizedNameID()) + " " +
         LocalizationChartData::GetString(LocalizationDefDefines::UI_LABEL_CRAFTINGJEWEL);
}

std::string PotionDef::GetCraftableLocalizedName() const {
  std::string name = CrystalName();
  return name.empty() ? LocalizationChartData::GetString(localizedNameID) : name;
}

// The icon is chosen by the kind of the crafted item, not by this def's kind. No item, a potion
// that is neither material nor crystal, and other inventory types give an empty string.
std::string PotionDef::CraftableItemCategoryImageID() {
  const std::shared_ptr<PurchasableDef> item = CraftableItem();
  if (!item) return {};
  switch (SharedUtils::GetInventoryItemType(item.get())) {
    case InventoryType::DenAccessory: return std::string(ImageDefDefines::ICON_DENITEM);
    case InventoryType::AvatarAccessory: return std::string(ImageDefDefines::ICON_CLOTHING);
    case InventoryType::PetAccessory: return std::string(ImageDefDefines::ICON_PETCLOTHING);
    case InventoryType::Potion: {
      const auto* potion = dynamic_cast<const PotionDef*>(item.get());
      if (potion && potion->resourceType == ResourceType::Material) return imageChartRef;
      if (potion && potion->resourceType == ResourceType::Resource)
        return std::string(ImageDefDefines::ICON_CRAFTINGJEWELCOLORABLE);
      return {};
    }
    default: return {};
  }
}

// True when this def's id stands in either of the two default blueprint lists; a list that cannot
// be found is passed over.
bool PotionDef::IsStaticBlueprint() const {
  for (std::string_view list : {ListDefDefines::CRAFTING_BLUEPRINT_ITEMS_DEFAULT, ListDefDefines::CRAFTING_BLUEPRINT_CRYSTALS_DEFAULT}) {
    const std::optional<std::vector<std::string>> ids = ListChartData::GetListWithDefID(list);
    if (ids && std::find(ids->begin(), ids->end(), defID) != ids->end()) return true;
  }
  return false;
}

// The first entry with a non-empty id list wins and later ones are ignored. Callers rely on a
// non-null result having requiredDefIDs set and dereference it unchecked. The pointer leads into
// this vector, so it must not be kept across changes to the list.
const BlueprintRequirement* BlueprintRequirementList::GetItemRequirement() const {
  for (const BlueprintRequirement& r : *this)
    if (r.requiredDefIDs && !r.requiredDefIDs->empty()) return &r;
  return nullptr;
}

const BlueprintRequirement* BlueprintRequirementList::GetCostRequirement() const {
  for (const BlueprintRequirement& r : *this)
    if (r.currencyType) return &r;
  return nullptr;
}

// An unset resourceType compares unequal to every type, so cost and item entries without one are
// left out. The pointers refer to this vector's own elements, as in GetItemRequirement.
std::vector<const BlueprintRequirement*> BlueprintRequirementList::GetAllResourceRequirement(ResourceType type) const {
  std::vector<const BlueprintRequirement*> out;
  for (const BlueprintRequirement& r : *this)
    if (r.resourceType == type) out.push_back(&r);
  return out;
}

const BlueprintRequirement* BlueprintRequirementList::GetResourceRequirement(ResourceType type) const {
  for (const BlueprintRequirement& r : *this)
    if (r.resourceType == type) return &r;
  return nullptr;
}

// Turns repeated ids into counts: "7", "9", "7" gives crystal 7 twice and crystal 9 once. Ids
// without a def are left out.
std::vector<std::pair<std::shared_ptr<PotionDef>, int32_t>> BlueprintRequirementList::GetRequiredCrystalList() const {
  std::vector<std::pair<std::shared_ptr<PotionDef>, int32_t>> out;
  const BlueprintRequirement* item = GetItemRequirement();
  if (!item) return out;
  const std::vector<std::string>& ids = *item->requiredDefIDs;
  for (const std::string& id : ids) {
    std::shared_ptr<PotionDef> crystal = PotionChartData::GetDefWithDefID(id, true);
    if (!crystal) continue;
    // Later repeats are skipped because the first occurrence already counted the whole id list.
    const bool known = std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.first->defID == crystal->defID; });
    if (known) continue;
    // Counted before the next line moves crystal away, since the count needs its defID.
    const auto count = static_cast<int32_t>(std::count(ids.begin(), ids.end(), crystal->defID));
    out.emplace_back(std::move(crystal), count);
  }
  return out;
}

bool BlueprintRequirementList::BlueprintRequiresItem(const std::string& defID) const {
  const BlueprintRequirement* item = GetItemRequirement();
  return item && std::find(item->requiredDefIDs->begin(), item->requiredDefIDs->end(), defID) != item->requiredDefIDs->end();
}

// The cost is checked first, then one of three ways to pay in goods: listed crystals, materials,
// or a plain number of crystals. The first that applies decides and returns, so a blueprint with
// an id list is not tested for its materials. Nothing is spent here.
bool BlueprintRequirementList::CraftingCapable(int32_t quantity) const {
  if (const BlueprintRequirement* cost = GetCostRequirement()) {
    const auto& canAfford = EconomyNeighbours::Env().canAfford;
    // With a cost present, an unset hook means not affordable. A cost of 50 at quantity 3 asks for
    // 150.
    if (!canAfford || !canAfford(*cost->currencyType, quantity * cost->amount)) return false;
  }
  if (IsCrystalBlueprint()) {
    // A crystal listed twice needs 6 owned for a quantity of 3.
    for (const auto& [crystal, count] : GetRequiredCrystalList())
      if (OwnedCount(crystal.get()) < quantity * count) return false;
    return true;
  }
  const std::vector<const BlueprintRequirement*> materials = GetAllResourceRequirement(ResourceType::Material);
  if (!materials.empty()) {
    for (const BlueprintRequirement* material : materials) {
      const std::shared_ptr<PotionDef> def = PotionChartData::GetDefWithDefID(material->materialDefID, true);
      // A material whose def is not found counts as 0 owned, so any positive amount fails.
      if (OwnedCount(def.get()) < material->amount) return false;
    }
    return true;
  }
  const BlueprintRequirement* resource = GetResourceRequirement(ResourceType::Resource);
  return PotionChartData::GetTotalCrystalsInInventory() >= quantity * (resource ? resource->amount : 0);
}

// For a blueprint whose item is a potion def, GetCraftableLocalizedName is asked, which does not
// follow that item's own itemRef as an item. A blueprint that leads to another blueprint therefore
// ends after one step. No value means the class has no name of its own to offer.
std::optional<std::string> PotionDef::LocalizedNameOfClass() {
  if (resourceType == ResourceType::Resource) return CrystalName();
  if (resourceType != ResourceType::Blueprint) return std::nullopt;
  const std::shared_ptr<PurchasableDef> item = CraftableItem();
  if (!item) return std::nullopt;
  if (const auto* potion = dynamic_cast<const PotionDef*>(item.get())) return potion->GetCraftableLocalizedName();
  return item->GetLocalizedName();
}
