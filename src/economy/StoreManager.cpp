/*
 * Works out what a store offers, prepares the display data of its items and starts purchases. A
 * listing goes from the store def to its shelves and from there to item ids, which
 * GetPurchasableDef turns into defs. A purchase first checks what the player can afford, then
 * shows a popup or hands the request on. The shopping cart is a separate list whose lines are
 * found by a running index that MStart restarts. From MStart until MOnDestroy the manager also
 * listens for "NewDay", which can reset the game when the clock difference is large.
 */
#include "economy/StoreManager.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/catalogue/StoreDefs.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/CurrencyExchangeChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/defs/DenDefs.h"
#include "data/charts/DenAudioChartData.h"
#include "data/charts/DenChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/PackStatusChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/charts/StoreAccessoriesChartData.h"
#include "data/charts/StoreChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/PurchasableDef.h"
#include "engine/Tween.h"
#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/requests/DenStoreXtHandler.h"
#include "net/requests/ShopXtHandler.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"
// Upward: the price tag's tween group and the pet shop's loading indicator.
#include "ui/framework/UIUtils.h"
#include "ui/framework/FeatureWindows.h"

namespace {

// Def id of the global flag that OnNewDay reads before it looks at the clock difference.
constexpr std::string_view kCheckTimeTravelDays = "29290";

// The cast passes a null on and also turns a def that is not a PurchasableDef into null, so
// callers need a single test.
template <class Chart>
std::shared_ptr<PurchasableDef> StoreFindIn(const std::string& defID) {
  return std::dynamic_pointer_cast<PurchasableDef>(Chart::GetDefWithDefID(defID, false));
}

// Maps a store type to the one chart its items come from. A type not listed gives null, which
// sends GetPurchasableDef on to its search through the other charts.
std::shared_ptr<PurchasableDef> StoreOwnChart(const std::string& defID, EStoreType type) {
  switch (type) {
    case EStoreType::DENACCESSORY: return StoreFindIn<DenAccessoryChartData>(defID);
    case EStoreType::AVATARACCESSORY: return StoreFindIn<AvatarAccessoryChartData>(defID);
    case EStoreType::DEN: return StoreFindIn<DenChartData>(defID);
    case EStoreType::PET: return StoreFindIn<PetChartData>(defID);
    case EStoreType::AVATAR: return StoreFindIn<AvatarChartData>(defID);
    case EStoreType::CURRENCYEXCHANGE: return StoreFindIn<CurrencyExchangeChartData>(defID);
    case EStoreType::DENMUSIC: return StoreFindIn<DenAudioChartData>(defID);
    case EStoreType::PETACCESSORY: return StoreFindIn<PetAccessoryChartData>(defID);
    case EStoreType::PACKSTATUS: return StoreFindIn<PackStatusChartData>(defID);
    case EStoreType::POTIONS: return StoreFindIn<PotionChartData>(defID);
    default: return nullptr;
  }
}

// A def marked for iOS or Android passes on that platform alone, so it is also left out on
// desktop. Any other value sets no limit.
bool StoreOsAllows(SpecificOS os) {
  const Engine::RuntimePlatform platform = Engine::Application::platform();
  switch (os) {
    case SpecificOS::iOS: return platform == Engine::RuntimePlatform::IPhonePlayer;
    case SpecificOS::Android: return platform == Engine::RuntimePlatform::Android;
    default: return true;
  }
}

std::shared_ptr<StoreDef> StoreFind(const std::string& storeDefID) {
  return StoreChartData::GetDefWithDefID(storeDefID, false);
}

Engine::Color StoreRgb(int r, int g, int b) {
  return Engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                       1.0f);
}

}  // namespace

StoreManager::~StoreManager() {
  if (listening_) CoreMessageManager::RemoveListener("NewDay", this, &StoreManager::OnNewDay);
}

// The store type is a hint, not a filter: an id missing from that type's chart can still be found
// in another one.
std::shared_ptr<PurchasableDef> StoreManager::GetPurchasableDef(const std::string& defID, EStoreType storeType) {
  if (!BaseDef::isValidDefID(defID)) return nullptr;
  if (auto own = StoreOwnChart(defID, storeType)) return own;
  using Finder = std::shared_ptr<PurchasableDef> (*)(const std::string&);
  // The order decides which def wins when several charts hold the same id: avatar accessories come
  // first, prizes last. The store type's own chart has already been tried by then, so its second
  // turn here finds nothing new.
  static constexpr Finder kOrder[] = {
      &StoreFindIn<AvatarAccessoryChartData>, &StoreFindIn<DenAccessoryChartData>, &StoreFindIn<PetAccessoryChartData>,
      &StoreFindIn<AvatarChartData>,          &StoreFindIn<PetChartData>,          &StoreFindIn<DenChartData>,
      &StoreFindIn<PackStatusChartData>,      &StoreFindIn<PotionChartData>,       &StoreFindIn<DenAudioChartData>,
      &StoreFindIn<CurrencyExchangeChartData>, &StoreFindIn<PrizeChartData>};
  for (Finder find : kOrder)
    if (auto def = find(defID)) return def;
  return nullptr;
}

std::string StoreManager::GetStoreImage(const std::string& storeDefID) {
  const auto store = StoreFind(storeDefID);
  if (!store) {
    Dbg::LogError("cStoreDef is NULL: " + storeDefID);
    return "";
  }
  return store->imageRef;
}

EStoreType StoreManager::GetStoreType(const std::string& storeDefID) {
  const auto store = StoreFind(storeDefID);
  if (!store) {
    Dbg::LogError("cStoreDef is NULL: " + storeDefID);
    return EStoreType::NONE;
  }
  return store->storeType;
}

// Judges the whole store by one item, the first on its first shelf. A price in sapphires gives the
// sapphire skin; any other currency, or a missing store, shelf or item, gives the gem skin.
StoreManager::EStoreSkin StoreManager::GetStoreSkin(const std::string& storeDefID, EStoreType storeType) {
  const auto store = StoreFind(storeDefID);
  if (!store || !store->storeAccessoryRef || store->storeAccessoryRef->empty()) return EStoreSkin::GEM;
  const auto shelf = StoreAccessoriesChartData::GetDefWithDefID(store->storeAccessoryRef->front(), false);
  // Items start at entry 1, as in GetStoreAccessories, so a shelf needs at least two entries to
  // have a first item.
  if (!shelf || shelf->accessories.size() < 2) return EStoreSkin::GEM;
  const auto first = GetPurchasableDef(shelf->accessories[1], storeType);
  return first && first->CurrencyType() == CurrencyType::Sapphires ? EStoreSkin::SAPPHIRE : EStoreSkin::GEM;
}

// An unknown store gives nullopt, while a known store with nothing to show gives an empty list, so
// a caller can tell the two apart.
std::optional<std::vector<std::string>> StoreManager::GetAccessories(const std::string& storeDefID,
                                                                     EStoreType storeType, bool forceShow) {
  const auto store = StoreFind(storeDefID);
  if (!store) {
    Dbg::LogError("************** Unable to find store in StoreChart with ID: " + storeDefID + " **************");
    return std::nullopt;
  }
  std::vector<std::string> ids;
  if (!store->storeAccessoryRef) return ids;
  for (const std::string& shelfId : *store->storeAccessoryRef) {
    const auto shelf = StoreAccessoriesChartData::GetDefWithDefID(shelfId, false);
    if (!shelf) continue;
    const auto calendar = CalendarChartData::GetDefWithDefID(shelf->calendarRef, false);
    // A shelf whose calendar is missing counts as closed. forceShow opens it regardless and is
    // passed on, so that the items' own availability is ignored too.
    if (!forceShow && !(calendar && calendar->IsAvailable())) continue;
    // Ids are appended in shelf order without removing duplicates: an item on two open shelves is
    // listed twice.
    if (auto some = GetStoreAccessories(shelfId, storeType, forceShow)) ids.insert(ids.end(), some->begin(), some->end());
  }
  return ids;
}

std::optional<std::vector<std::string>> StoreManager::GetStoreAccessories(const std::string& storeAccessoriesDefID,
                                                                          EStoreType storeType, bool forceShow) {
  const auto shelf = StoreAccessoriesChartData::GetDefWithDefID(storeAccessoriesDefID, false);
  if (!shelf) return std::nullopt;
  std::vector<std::string> ids;
  for (size_t i = 1; i < shelf->accessories.size(); ++i) {
    const std::string& id = shelf->accessories[i];
    const auto def = GetPurchasableDef(id, storeType);
    // The platform limit holds even under forceShow. An id without a def gets past this line, but
    // the next one keeps it only when forceShow is set.
    if (def && !StoreOsAllows(def->specificOS)) continue;
    if (forceShow || (def && def->IsAvailableToBuy())) ids.push_back(id);
  }
  return ids;
}

std::shared_ptr<ClothingInfo> StoreManager::GetAvatarAccessoryInfo(const std::shared_ptr<BaseDef>& accessoryDef) {
  return ClothingInfo::FromAccessoryDef(accessoryDef);
}

namespace {

// Common start of both den item lookups: a record with the def's price and an invId of -1 in place
// of a real inventory id. It is null when the id does not lead to a den accessory def.
std::shared_ptr<DenAccessoryInfo> UnownedDenAccessoryInfo(const std::string& defID) {
  const auto def = std::dynamic_pointer_cast<DenAccessoryDef>(ItemDefs::GetDef(InventoryType::DenAccessory, defID));
  if (!def) return nullptr;
  auto record = DenAccessoryInfo::Create(std::static_pointer_cast<BaseDef>(def));
  if (!record) return nullptr;
  record->invId = -1;
  record->cost = def->GetCost();
  return record;
}

}  // namespace

std::shared_ptr<DenAccessoryInfo> StoreManager::GetDenAccessoryInfo(const std::string& defID, int32_t colorIndex) {
  auto record = UnownedDenAccessoryInfo(defID);
  if (!record) return nullptr;
  // The static cast relies on the record holding the DenAccessoryDef that UnownedDenAccessoryInfo
  // created it from.
  const auto* def = static_cast<const DenAccessoryDef*>(record->def.get());
  // A colour index outside the def's list is not an error: the record keeps the colours it was
  // created with.
  if (colorIndex >= 0 && static_cast<size_t>(colorIndex) < def->colorDefIDs.size()) {
    std::vector<std::string> ids = def->colorDefIDs[static_cast<size_t>(colorIndex)];
    // Four ids are read below, whatever the def holds. A set of two gets two empty strings added,
    // and a set of five loses its last; the resize works on a copy, so the shared def is
    // unchanged.
    ids.resize(4);
    record->SetColors(ids[0], ids[1], ids[2], ids[3]);
  }
  return record;
}

std::shared_ptr<DenAccessoryInfo> StoreManager::GetDenAccessoryInfoWithOverrideColors(const std::string& defID) {
  auto record = UnownedDenAccessoryInfo(defID);
  if (record) record->SetColors("-1", "-1", "-1", "-1");
  return record;
}

// Chooses the text and background colour for an item's store status. The first match wins: rare
// beats new, new beats the last day, and the def's own store status counts only when none of the
// earlier tests apply. With no match at all no text is picked, and SetStoreDaysRemaining hides the
// group when the text id is empty.
StoreManager::StoreStatus StoreManager::GetStoreDaysRemaining(const PurchasableDef& def) {
  StoreStatus status;
  const auto pick = [&status](std::string id, int r, int g, int b) {
    status.textDefId = std::move(id);
    status.r = static_cast<uint8_t>(r);
    status.g = static_cast<uint8_t>(g);
    status.b = static_cast<uint8_t>(b);
  };
  const int32_t days = def.DaysUntilLeavesStore();
  if (def.isRare()) pick("34960", 150, 9, 255);
  else if (def.IsNew()) pick("17599", 150, 9, 255);
  else if (days == 0) pick("25836", 0, 86, 255);
  else if (def.IsLeavingSoon()) {
    // Zero days was handled above. With 5 days left "25835" is picked, with 1 day "33976".
    pick(days > 1 ? "25835" : "33976", 255, 132, 0);
    status.days = days;
  } else {
    switch (def.GetStoreStatus()) {
      case PurchasableDefStatus::New: pick("17599", 150, 9, 255); break;
      case PurchasableDefStatus::Clearance: pick("17600", 150, 9, 255); break;
      case PurchasableDefStatus::Dev: pick("21576", 150, 9, 255); break;
      case PurchasableDefStatus::Endangered: pick("21575", 150, 9, 255); break;
      default: return status;
    }
  }
  // Only the leaving-soon branch sets days, so only its text is formatted with a number; 5 days
  // passes "5" to the format.
  status.text = status.days != 0 ? ItemDefs::LocalizedFormat(status.textDefId, {Invariant::ToString(status.days)})
                                  : ItemDefs::LocalizedString(status.textDefId);
  return status;
}

void StoreManager::SetStoreStatus(const PurchasableDef& def, Engine::GameObject* groupStatus, Engine::UILabel* label,
                                  Engine::UISprite* background) {
  // This must come before SetStoreDaysRemaining, which may hide the group again. The other way
  // round, an available item without a status would end up with its group visible.
  if (groupStatus) groupStatus->SetActive(def.IsAvailableToBuy());
  SetStoreDaysRemaining(def, groupStatus, label, background);
}

// Called on its own, this can hide the group but does not show it again. A caller that reuses the
// widgets for another item has to activate the group first, as SetStoreStatus does.
void StoreManager::SetStoreDaysRemaining(const PurchasableDef& def, Engine::GameObject* groupStatus,
                                         Engine::UILabel* label, Engine::UISprite* background) {
  const StoreStatus status = GetStoreDaysRemaining(def);
  if (status.textDefId.empty()) {
    if (groupStatus) groupStatus->SetActive(false);
    return;
  }
  if (background) background->color = StoreRgb(status.r, status.g, status.b);
  if (label) {
    label->color.a = 1.0f;
    label->text = status.text;
  }
}

// Sprite and label are each optional. Both take green shades when the player can afford the item
// and red ones when not, and the price tag tween is played only when there is a sprite.
void StoreManager::UpdatePriceTagColor(const IPurchasable& item, Engine::UISprite* sprite, Engine::UILabel* label,
                                       Engine::GameObject* /*tweenRoot*/) {
  const bool affordable = UserInfo::Me::CanAfford(&item);
  if (sprite) sprite->color = affordable ? StoreRgb(159, 255, 103) : StoreRgb(221, 96, 71);
  if (label) label->color = affordable ? StoreRgb(35, 116, 46) : StoreRgb(116, 44, 29);
  if (sprite) UIUtils::PlayTweenGroup(Engine::TweenId("PriceTag"), true, true);
}

// Once there is an item, onComplete runs on every path, after a refusal as well as after a
// request. It tells the caller that the attempt is over, not that the item was bought.
void StoreManager::PurchaseItem(const std::shared_ptr<PurchasableDef>& item, const std::string& storeDefID,
                                int32_t colorIndex, const std::function<void()>& onComplete, EStoreType storeType,
                                const PetInfo* pet, const std::string& nameDefID1, const std::string& nameDefID2,
                                int32_t petCount, const ItemCustomData* customData) {
  if (!item) return Dbg::LogError("StoreManager: nothing to buy");
  const bool affordable = UserInfo::Me::CanAfford(item.get());
  int32_t cost = item->GetCost();
  bool mayGoOn = affordable;
  // For several pets the balance must cover the total: three at 200 need 600, even though a
  // balance of 200 passes the single-item check. Exchange prices are not compared with a balance
  // here and rest on CanAfford alone. The total also becomes the cost shown in the popup.
  if (petCount > 1 && !UserInfo::Me::AdvancedShoppingOff()) {
    cost = item->GetCost() * petCount;
    const CurrencyType currency = item->CurrencyType();
    mayGoOn = affordable && (currency == CurrencyType::Exchange || UserInfo::Me::GetBalance(currency) >= cost);
  }
  if (!mayGoOn) {
    const PurchasableDef* shared = item->sharedPurchasableDef();
    SharedUtils::ShowCantAffordPopup(cost, item->CurrencyType(), shared ? shared->localizedNameID : std::string(),
                                     storeType == EStoreType::CURRENCYEXCHANGE);
    // The attempt ends here, so an open pet shop must not go on showing that it is loading.
    if (FeatureWindows::PetShopIsOpen()) FeatureWindows::PetShopLoading(false);
    if (onComplete) onComplete();
    return;
  }
  if (storeType == EStoreType::CURRENCYEXCHANGE) {
    const PurchasableDef* shared = item->sharedPurchasableDef();
    int32_t id = 0;
    // The exchange request takes a number, so the def id has to parse as one. If it does not, the
    // error is logged and no exchange is requested.
    if (shared && Invariant::TryParseInt32(shared->defID, id)) ShopXtHandler::RequestCurrencyExchange(id);
    else Dbg::LogError("StoreManager: an exchange without a numeric def id");
  } else {
    SharedUtils::GiveItem(item, storeDefID, colorIndex, pet, nameDefID1, nameDefID2, petCount, customData);
  }
  if (onComplete) onComplete();
}

// The den store version takes price and currency from the entry itself. The shared def supplies
// only the name for the popup and the inventory check.
void StoreManager::PurchaseItem(const DenStoreItemEntry& item, const std::function<void()>& onComplete) {
  const bool affordable = UserInfo::Me::CanAfford(item.CurrencyType, item.GetCost());
  if (!affordable) {
    const auto shared = item.sharedPurchasableDef();
    SharedUtils::ShowCantAffordPopup(item.GetCost(), item.CurrencyType, shared ? shared->localizedNameID : std::string(),
                                     false);
    if (FeatureWindows::PetShopIsOpen()) FeatureWindows::PetShopLoading(false);
    if (onComplete) onComplete();
    return;
  }
  const auto shared = item.sharedPurchasableDef();
  // Room is checked after the price, so a player short of both sees only the popup about the
  // price. An entry without a shared def skips this check.
  if (shared && !UserInfo::Me::CanFitInInventory(shared.get())) {
    SharedUtils::ShowInventoryFullPopup(SharedUtils::GetInventoryItemType(shared.get()), nullptr);
    return;
  }
  DenStoreXtHandler::MakeDenStorePurchase(item);
  if (onComplete) onComplete();
}

void StoreManager::AddToShoppingCart(std::shared_ptr<IPurchasable> item, const std::string& storeDefID,
                                     int32_t colorIndex, int32_t amount, const std::function<void()>& onComplete,
                                     std::optional<ItemCustomData> customData) {
  // The line takes the index before it is raised: after MStart the first line gets 0 and the next
  // 1. Adding the same item twice makes two lines, and a removed line's index is not given out
  // again until the next start.
  shoppingCart.push_back({std::move(item), storeDefID, colorIndex, amount, shoppingCartIndex, std::move(customData)});
  ++shoppingCartIndex;
  if (onComplete) onComplete();
}

void StoreManager::RemoveItemFromShoppingCart(int32_t index) {
  for (auto it = shoppingCart.begin(); it != shoppingCart.end(); ++it)
    if (it->index == index) {
      // Erasing invalidates the iterator, so the loop has to end here.
      shoppingCart.erase(it);
      return;
    }
}

int32_t StoreManager::GetItemCountFromShoppingCartIndex(int32_t index) {
  for (const auto& line : shoppingCart)
    if (line.index == index) return line.itemCount;
  // -1 means there is no such line, which differs from 0, an amount that ChangeAmountBasedOnIndex
  // can set.
  return -1;
}

// Replaces the amount instead of adding to it. An amount of 0 leaves the line in the cart; taking
// it out needs RemoveItemFromShoppingCart.
void StoreManager::ChangeAmountBasedOnIndex(int32_t index, int32_t amount) {
  for (auto& line : shoppingCart)
    if (line.index == index) line.itemCount = amount;
}

void StoreManager::MStart() {
  SingletonManagerBase::MStart();
  // Placed before the listening_ test, so a repeated start also empties the cart and restarts the
  // index, while the listener is added just once.
  shoppingCart.clear();
  shoppingCartIndex = 0;
  if (listening_) return;
  listening_ = true;
  CoreMessageManager::AddListener("NewDay", this, &StoreManager::OnNewDay);
}

// The cart is left as it is; the next MStart clears it.
void StoreManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener("NewDay", this, &StoreManager::OnNewDay);
}

void StoreManager::OnNewDay(Message&) {
  if (!isStore() || !GlobalChartData::GetBoolWithDefID(kCheckTimeTravelDays, false)) return;
  const double total = SharedUtils::diffTime.TotalDays();
  // Converting NaN or infinity to an integer is undefined, so such a value must stop here, before
  // the cast.
  if (!std::isfinite(total)) return;
  // Dropping the fraction and the sign treats a clock that is ahead like one that is behind. Both
  // 2.9 and -2.9 give 2 and are ignored, while -3.2 gives 3 and leads to the reset.
  const int64_t days = std::llabs(static_cast<int64_t>(std::trunc(total)));
  if (days < 3) return;
  Dbg::Report("Store update day change: " + std::to_string(days));
  CoreSharedUtils::CoreReset(SplashError::NONE);
}
