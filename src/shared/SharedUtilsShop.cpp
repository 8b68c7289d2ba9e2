// The player shop, the trade list and the finishing touches of special accessories: the sale
// fee, the warnings before a listed or traded item is used, trade-list membership, pack
// merchandise, customizable and block-model clothing and the upgraded launcher.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/AvatarAccessoryCustom.h"
#include "actors/MasterBlockClothingItem.h"
#include "actors/PackAccessoryItem.h"
#include "content/CoreBundleManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "model/PurchasedItemInfo.h"
#include "model/UserInfoMe.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/social/UI_Btn_PackUXHelper.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

using Me = UserInfo::Me;

std::string ShopLoc(std::string_view id) { return LocalizationChartData::GetString(id); }

// A null record, a missing def and a def of another class all end as a null pointer, so each of
// them answers false.
bool IsPetRecord(const InventoryItemInfo* record) {
  const auto* def = record ? dynamic_cast<const AvatarDef*>(record->def.get()) : nullptr;
  return def && def->isPet();
}

// A null def also gives false, which lets callers use this as their null check before they touch
// the def.
bool IsMerchDef(const PurchasableDef* def) {
  return dynamic_cast<const DenAccessoryDef*>(def) || dynamic_cast<const AvatarAccessoryDef*>(def);
}

// Takes text ids, not finished texts, and looks them up here. The callback is moved into the
// popup's handler because the answer comes after this function has returned.
void AskYesNo(const std::string& textID, const std::string& yesID, std::function<void(bool yes)> answered) {
  // The reply is compared with the button's internal name, not its translated label; anything
  // other than "btn_yes" counts as no.
  KVRTWindowManager::QueuePopupYesNo(
      ShopLoc(textID), "", [answered = std::move(answered)](const std::string& button) { answered(button == "btn_yes"); },
      ShopLoc(yesID), ShopLoc("2561"));
}

// Either callback may be empty, in which case that answer does nothing.
void AskContinueOrCancel(const char* textID, std::function<void()> onContinue, std::function<void()> onCancel) {
  AskYesNo(textID, "2553", [onContinue = std::move(onContinue), onCancel = std::move(onCancel)](bool yes) {
    if (yes) {
      if (onContinue) onContinue();
    } else if (onCancel) {
      onCancel();
    }
  });
}

}  // namespace

std::vector<InventoryType> SharedUtils::MyShopExplorerSupportedTypes() {
  return {InventoryType::AvatarAccessory, InventoryType::Pet, InventoryType::PetAccessory, InventoryType::DenAccessory,
          InventoryType::Potion};
}

// The result is a fraction and not a number of percent: MyShopFee multiplies the price by it
// directly. Members pay nothing, and nobody pays while the chart's switch is off; a missing user
// is treated as a non-member.
float SharedUtils::MyShopFeePercentage() {
  const auto user = Me::User();
  if ((user && user->isMember()) || !GlobalChartData::GetBoolWithDefID("69957", false)) return 0;
  return GlobalChartData::GetFloatWithDefID("69958", 0);
}

int32_t SharedUtils::MyShopFee(int32_t price) {
  // Single precision on purpose: 0.1f × 10 is 1 here, 1.0000000149 in double.
  const float fee = MyShopFeePercentage() * static_cast<float>(price);
  // Rounding up charges a started unit in full: at a rate of 0.1 a price of 15 gives 1.5 and so a
  // fee of 2, and a price of 1 still costs 1.
  return static_cast<int32_t>(std::ceil(fee));
}

// Swaps a text id for its pet wording through a small table; an id that is not listed comes back
// unchanged, so the call is harmless for other texts. The last pair also appears in
// MyShopShowActiveTradeItemWarning, so the two must be changed together.
std::string SharedUtils::MyShopSwapItemForPetLocString(const std::string& textID) {
  static constexpr std::pair<const char*, const char*> kPetWording[] = {
      {"57562", "57563"}, {"57564", "57565"}, {"57566", "57567"}, {"57538", "57569"}};
  for (const auto& [item, pet] : kPetWording)
    if (textID == item) return pet;
  return textID;
}

// Asks first, then has the item taken out of the store through an environment hook. On a "no" the
// confirm callback is not called at all; after a "yes" it receives true or false once the removal
// has answered.
void SharedUtils::MyShopShowActiveInventoryWarning(std::string textID, std::shared_ptr<InventoryItemInfo> record,
                                                   std::function<void(bool)> confirm) {
  // Must come before the popup call, which moves the record into its handler and leaves this
  // pointer empty.
  if (IsPetRecord(record.get())) textID = MyShopSwapItemForPetLocString(textID);
  AskYesNo(textID, "2553", [record = std::move(record), confirm = std::move(confirm)](bool yes) {
    if (!yes) return;
    // An empty reply counts as failure. The caller hears the result before the failure popup is
    // queued.
    auto finished = [confirm](std::optional<bool> reply) {
      const bool success = reply.value_or(false);
      if (confirm) confirm(success);
      if (!success) KVRTWindowManager::QueuePopupOK(ShopLoc("57555"), "");
    };
    const auto& remove = ItemRulesEnv().removeDenStoreItem;
    // With no hook or no record nothing can be removed, so the shared failure path is run by hand
    // and the caller still gets its answer.
    if (!remove || !record) {
      finished(std::nullopt);
      return;
    }
    const auto* def = dynamic_cast<const PurchasableDef*>(record->def.get());
    remove(record->playerStoreInvId, Me::User(), record, GetInventoryItemType(def), std::move(finished));
  });
}

void SharedUtils::MyShopShowActiveTradeItemWarning(const TradeItem& entry, std::function<void(bool)> confirm) {
  MyShopShowActiveTradeItemWarning(entry.info.get(), std::move(confirm));
}

// The record is read just to choose the wording and is not captured by the handler, so it need not
// live until the player answers. A null record gets the non-pet text. Unlike the inventory warning
// this removes nothing itself, and the callback never receives false.
void SharedUtils::MyShopShowActiveTradeItemWarning(const InventoryItemInfo* record, std::function<void(bool)> confirm) {
  const std::string textID = IsPetRecord(record) ? "57569" : "57538";
  AskYesNo(textID, "2550", [confirm = std::move(confirm)](bool yes) {
    if (yes && confirm) confirm(true);
  });
}

void SharedUtils::ShowGenericItemInMyShopWarning() { KVRTWindowManager::QueuePopupOK(ShopLoc("93479"), ""); }

// Translates the trade type into an inventory type so that the other overload can compare like
// with like; an entry without info is searched for as id 0.
bool SharedUtils::ItemInTradeList(const TradeItem& entry) {
  return ItemInTradeList(TradeTypeToInventoryType(static_cast<int32_t>(entry.type)), entry.info ? entry.info->invId : 0);
}

// Type and id must both match, so an equal id under another type is no hit. With no user signed in
// the answer is false.
bool SharedUtils::ItemInTradeList(InventoryType type, int32_t invId) {
  const auto user = Me::User();
  if (!user) return false;
  for (const TradeItem& entry : user->tradeItems) {
    // An entry that lost its info is logged and skipped, so that one bad entry does not hide a
    // match further down the list.
    if (!entry.info) {
      Dbg::LogError("Item in Trade Item list is null");
      continue;
    }
    if (TradeTypeToInventoryType(static_cast<int32_t>(entry.type)) == type && entry.info->invId == invId) return true;
  }
  return false;
}

void SharedUtils::ShowMemberOnlyTradeWarning(std::function<void()> onContinue, std::function<void()> onCancel) {
  AskContinueOrCancel("57381", std::move(onContinue), std::move(onCancel));
}

void SharedUtils::ShowDemotionWarning_Accessories(std::function<void()> onContinue, std::function<void()> onCancel) {
  AskContinueOrCancel("57354", std::move(onContinue), std::move(onCancel));
}

// Cuts the text at its commas into nine fields, whose order must agree with the members of
// PackCrestInfo. Empty fields between commas still count, so "a,,c" has three and is refused. Text
// behind a ninth comma is dropped, because the loop stops at nine.
std::optional<PackCrestInfo> SharedUtils::ParsePackCrestMetaData(std::string_view text) {
  std::string fields[9];
  size_t count = 0, start = 0;
  while (count < 9) {
    const size_t comma = text.find(',', start);
    // With no comma left, npos as the length takes the rest of the text, and the loop ends after
    // storing it.
    fields[count++] = std::string(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Crests of other players' items: a short one would leave parts of the crest unset.
  if (count < 9) {
    Dbg::LogError("PackCrestInfoString is not valid: " + Invariant::ToString(static_cast<int32_t>(count)) +
                  " of 9 fields");
    return std::nullopt;
  }
  return PackCrestInfo{fields[0], fields[1], fields[2], fields[3], fields[4],
                       fields[5], fields[6], fields[7], fields[8]};
}

// An empty optional marks unreadable text, which keeps a failure apart from a valid alpha of 0.
std::optional<int32_t> SharedUtils::ParsePackAlphaMetaData(std::string_view text) {
  int32_t alpha = 0;
  if (Invariant::TryParseInt32(text, alpha)) return alpha;
  Dbg::LogError("Pack alpha metadata is not a number");
  return std::nullopt;
}

// Dresses the model with a crest or an alpha, depending on the def's flags; an item that carries
// both flags is treated as a crest item. Metadata stored on the item wins over the player's own
// pack, which is used only when the item has none.
void SharedUtils::HandlePackMerchItem(const InventoryItemInfo* record, Engine::GameObject* model,
                                      const PurchasableDef* def) {
  // IsMerchDef also rejects a null def, so the def can be used freely below.
  if (!model || !IsMerchDef(def) || !model->GetComponentInChildren<PackAccessoryItem>(true)) return;
  const std::shared_ptr<PackInfo> pack = PackManager::MyPack();
  if (def->GetLogicBool("packItem")) {
    if (const auto text = record ? record->GetMetaDataString("packCrest") : std::nullopt) {
      // Metadata that is present but unreadable leaves the model untouched. It does not fall back
      // to the player's pack, which would show the wrong crest on someone else's item.
      if (const auto crest = ParsePackCrestMetaData(*text)) HandlePackMerchItem(*crest, model);
    } else if (pack) {
      HandlePackMerchItem(pack->crest, model);
    }
  } else if (def->GetLogicBool("alphaItem")) {
    if (const auto text = record ? record->GetMetaDataString("alpha") : std::nullopt) {
      if (const auto alpha = ParsePackAlphaMetaData(*text)) HandlePackMerchItem(*alpha, model);
    } else if (pack) {
      HandlePackMerchItem(pack->alpha, model);
    }
  }
}

void SharedUtils::HandlePackMerchItem(const PackCrestInfo& crest, Engine::GameObject* model) {
  // The component is looked up again because this overload can also be called directly, with a
  // null model or one that has no such part.
  if (auto* item = model ? model->GetComponentInChildren<PackAccessoryItem>(true) : nullptr) item->SetTexture(crest);
}

void SharedUtils::HandlePackMerchItem(int32_t alpha, Engine::GameObject* model) {
  if (auto* item = model ? model->GetComponentInChildren<PackAccessoryItem>(true) : nullptr) item->SetTexture(alpha);
}

void SharedUtils::HandleCustomAccessoryItem(const InventoryItemInfo* record, Engine::GameObject* model,
                                            const PurchasableDef* def) {
  auto* custom = model ? model->GetComponentInChildren<AvatarAccessoryCustom>(true) : nullptr;
  if (custom && IsMerchDef(def)) custom->Setup(record, def);
}

// Narrower than the two handlers above: den accessories are left out. The cast also stops a null
// def before its flag is read.
void SharedUtils::HandleMasterblockAccessoryItem(const InventoryItemInfo* record, Engine::GameObject* model,
                                                 const PurchasableDef* def) {
  if (!model || !dynamic_cast<const AvatarAccessoryDef*>(def)) return;
  auto* block = model->GetComponentInChildren<MasterBlockClothingItem>(true);
  if (block && def->GetLogicBool("masterBlock")) block->Setup(record);
}

// The smart pointers are taken by value so that they live in the coroutine's frame during the
// load.
Engine::Routine SharedUtils::HandlePaintseedLauncherUpgradedItem(std::shared_ptr<InventoryItemInfo> record,
                                                                 Engine::Ref<Engine::GameObject> upgraded,
                                                                 std::shared_ptr<PurchasableDef> /*def*/) {
  if (!record || !record->hasUpgrade("71930")) co_return;
  const auto launcher = BundleIDChartData::GetDefWithDefID("71968", false);
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  GCR* runner = GCR::instance();
  if (!launcher || !bundles || !runner) co_return;
  // The slot is shared between this routine and the loader's callback, so the callback can still
  // write to it if the routine is gone by then. The Ref inside reads as null if the new object is
  // destroyed before it is picked up.
  auto copy = std::make_shared<Engine::Ref<Engine::GameObject>>();
  Engine::Coroutine load = runner->StartCoroutine(bundles->LoadBundledAsset<Engine::GameObject>(
      launcher->path, [copy](Engine::GameObject* made) { *copy = made; }, BundleLoadType::InstantiateAsset,
      BundleQueue::Default, AssetQualityLevel::Low, false, false));
  co_yield load;
  Engine::GameObject* made = copy->get();
  if (!made) co_return;
  // The accessory may have gone while the launcher loaded: the copy is not left in the scene.
  Engine::GameObject* host = upgraded.get();
  if (!host) {
    Engine::Object::Destroy(made);
    co_return;
  }
  Engine::Transform* t = made->transform();
  t->SetParent(host->transform());
  // The position is zeroed after the parent is set, so that the zero is measured from the host.
  t->SetLocalPosition(Engine::Vector3{});
  t->SetRotation(Engine::Quaternion::identity());
}

// Passes true to the search, so buttons that are currently hidden get the id as well and show the
// right pack once opened.
void SharedUtils::SetPackUXHelperPackID(Engine::Transform* parent, int32_t packID) {
  if (!parent) return;
  for (UI_Btn_PackUXHelper* button : parent->gameObject()->GetComponentsInChildren<UI_Btn_PackUXHelper>(true))
    button->SetPackID(packID);
}
