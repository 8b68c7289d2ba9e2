// Buying and giving items: the buy request of each kind, the inventory-full and can't-afford
// roads, and the def look-ups they need.
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/catalogue/ExchangeShopDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenAudioChartData.h"
#include "data/charts/DenChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/PurchasableDef.h"
#include "data/features/SocialEventDefs.h"
#include "model/InventoryItemInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/ClothingXtHandler.h"
#include "net/requests/DenItemXtHandler.h"
#include "net/requests/PackXtHandler.h"
#include "net/requests/PetXtHandler.h"
#include "net/requests/PotionXtHandler.h"
#include "net/requests/ShopXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

using Me = UserInfo::Me;

// Turns a purchase into the network request that fits the item, and handles the two ways it can
// stop: no inventory space or too little currency. GiveItem checks space first, then sends an
// exchange or a request chosen by the def's class, and ends with the den set-up hook. On a full
// inventory it parks the def in _recycleDef, from where InventoryFullCallback hands it to the
// InventoryFull routine. The can't-afford popup is a separate entry that sends no request.
std::string Loc(std::string_view id) { return LocalizationChartData::GetString(id); }

// Expects a def that is not null and already stored in _recycleDef. Den and avatar accessories go
// to the hook's window instead of the yes/no popup. Its Recycle choice is translated to "btn_yes",
// so both roads end in InventoryFullCallback.
void AskInventoryFull(const std::shared_ptr<PurchasableDef>& def) {
  const InventoryType type = SharedUtils::GetInventoryItemType(def.get());
  if (type == InventoryType::DenAccessory || type == InventoryType::AvatarAccessory) {
    if (const auto& open = SharedUtils::GameEnv().openInventoryFull)
      open(type, [](SharedUtils::InventoryFullChoice choice) {
        if (choice == SharedUtils::InventoryFullChoice::Recycle) SharedUtils::InventoryFullCallback("btn_yes");
      });
    return;
  }
  KVRTWindowManager::QueuePopupYesNo(LocalizationChartData::Format("18773", {def->GetLocalizedName()}), Loc("18774"),
                                     &SharedUtils::InventoryFullCallback, Loc("17539"), Loc("2561"));
}

// The caller must have made sure that the shared def exists and is exchangeable, as GiveItem does,
// because it is dereferenced at once. The shop and def ids come from the shared def, but the
// resources to hand over come from the def's own ExchangeInfo; null resources are skipped, and
// without that info the list stays empty.
void BuyExchangeItem(const PurchasableDef& def, const std::string& colorIndex, const ItemCustomData* customData) {
  const PurchasableDef& shared = *def.sharedPurchasableDef();
  std::vector<int32_t> invIds;
  if (def.ExchangeInfo)
    for (const auto& resource : def.ExchangeInfo->ResourcesToExchange)
      if (resource) invIds.push_back(resource->invId);
  ShopXtHandler::RequestExchangeShopBuy(shared.ExchangeInfo->LocalShopDefID, shared.ExchangeInfo->defID, colorIndex,
                                        &invIds, customData);
}

void BuyPet(const AvatarDef& def, const std::string& storeDefID, const PetInfo* pet, const std::string& name1,
            const std::string& name2, int32_t petCount) {
  if (name1.empty() || name2.empty()) Dbg::LogError("Bad name IDs!");
  // An egg is bought with the store and def ids alone, so the names, look and count passed in have
  // no effect for a hatchable pet.
  if (PetChartData::IsHatchable(&def)) {
    PetXtHandler::BuyEggPet(storeDefID, def.defID);
    return;
  }
  // A pet that does not hatch needs its look; without a record its fields go empty.
  const std::string none;
  PetXtHandler::BuyPet(storeDefID, def.defID, name1, name2, pet ? pet->patternDefID() : none,
                       pet ? pet->colorBody1DefID() : none, pet ? pet->colorBody2DefID() : none,
                       pet ? pet->colorPatternDefID() : none, pet ? pet->colorEyeDefID() : none,
                       pet ? pet->eyeDefID() : none, pet ? Invariant::ToString(pet->ExtraAvatarOptions()) : none,
                       petCount);
}

// The request of the def's class; false when the purchase stops without the den step.
bool SendBuyRequest(const PurchasableDef& def, const std::string& storeDefID, int32_t colorIndex, const PetInfo* pet,
                    const std::string& name1, const std::string& name2, int32_t petCount,
                    const ItemCustomData* customData) {
  const std::string color = Invariant::ToString(colorIndex);
  // The first cast that succeeds decides the request. A new def class derived from one of those
  // tested here must therefore be tested before its base, or it would be bought as the base kind.
  if (const auto* accessory = dynamic_cast<const AvatarAccessoryDef*>(&def)) {
    // Pet accessories are tested first, so customData is not sent for them. For other clothing an
    // empty customData counts the same as null and takes the plain request.
    if (accessory->isPetAccessory())
      ClothingXtHandler::RequestPetClothingBuy(storeDefID, def.defID, colorIndex);
    else if (customData && !customData->empty())
      ClothingXtHandler::RequestCustomClothingBuy(storeDefID, def.defID, colorIndex, *customData);
    else
      ClothingXtHandler::RequestClothingBuy(storeDefID, def.defID, colorIndex);
  } else if (const auto* denItem = dynamic_cast<const DenAccessoryDef*>(&def)) {
    // The hotspot request carries no store id, unlike the ordinary den item request.
    if (denItem->hotSpotItem)
      DenItemXtHandler::BuyHotspotItem(def.defID, colorIndex, false);
    else
      DenItemXtHandler::BuyDenAccessory(storeDefID, def.defID, colorIndex);
  } else if (dynamic_cast<const DenDef*>(&def)) {
    DenItemXtHandler::BuyDenRoom(storeDefID, def.defID);
  } else if (dynamic_cast<const PackStatusDef*>(&def)) {
    // The one case that returns false: a membership purchase already sent this session gets a
    // popup instead of a second request. The branches that merely log an error still return true,
    // so GiveItem goes on to its den step after them.
    if (Me::HasSentPurchaseMembershipEventThisSession) {
      SharedUtils::QueuePopup(Loc("97976"), Loc("45620"));
      return false;
    }
    PackXtHandler::RequestPackStatusBuy(def.defID);
  } else if (const auto* avatar = dynamic_cast<const AvatarDef*>(&def)) {
    if (avatar->isPet())
      BuyPet(*avatar, storeDefID, pet, name1, name2, petCount);
    else
      Dbg::LogError("GiveItem...   defName=" + def.defName + " defID=" + def.defID + " ---> FAILED. It is not a pet.");
  } else if (dynamic_cast<const DenAudioDef*>(&def)) {
    DenItemXtHandler::BuyDenAudio(storeDefID, def.defID);
  } else if (dynamic_cast<const PotionDef*>(&def)) {
    PotionXtHandler::BuyPotion(storeDefID, def.defID);
  } else {
    Dbg::LogError("Tried to give item type that isn't hooked up...   defName=" + def.defName + " defID=" + def.defID);
  }
  return true;
}

// The set-up hook runs before onOpen, so onOpen sees a window already prepared for the type.
// onOpen is also called when the window is null and has to cope with that.
void OpenRecycleWindow(InventoryType type, std::function<void(KVRTWindow*)> onOpen) {
  KVRTWindowManager::OpenWindow(UIWindowId::Recycle, [type, onOpen = std::move(onOpen)](KVRTWindow* window) {
    if (window)
      if (const auto& setup = SharedUtils::GameEnv().setupRecycleWindow) setup(window, type);
    if (onOpen) onOpen(window);
  });
}

}  // namespace

// Being a function-local static, the hook set is built on first use and so is ready for code that
// runs while other statics are still being built.
SharedUtils::GameEnvironment& SharedUtils::GameEnv() {
  static GameEnvironment env;
  return env;
}

void SharedUtils::GiveItem(const std::shared_ptr<PurchasableDef>& def, const std::string& storeDefID,
                           int32_t colorIndex, const PetInfo* pet, const std::string& nameDefID1,
                           const std::string& nameDefID2, int32_t petCount, const ItemCustomData* customData) {
  if (!def) {
    Dbg::LogError("GiveItem: no def");
    return;
  }
  // The def is stored before the question is asked, because the answer arrives later through a
  // callback that receives only a button name.
  if (!Me::CanFitInInventory(def.get())) {
    _recycleDef = def;
    AskInventoryFull(def);
    return;
  }
  const PurchasableDef* shared = def->sharedPurchasableDef();
  // The exchange test comes before the class test, so an exchangeable den item is sent as an
  // exchange and not as a den purchase. Both roads then reach the den set-up hook below.
  if (shared && shared->IsExchangableItem()) {
    BuyExchangeItem(*def, Invariant::ToString(colorIndex), customData);
  } else if (!SendBuyRequest(*def, storeDefID, colorIndex, pet, nameDefID1, nameDefID2, petCount, customData)) {
    return;
  }
  if (const auto& setup = GameEnv().denItemSetupUISelections) setup();
}

// Any button other than "btn_yes" just clears the stored def. On yes, the routine takes its own
// shared_ptr copy, so the reset at the end does not pull the def away from it.
void SharedUtils::InventoryFullCallback(const std::string& buttonName) {
  if (!_recycleDef) Dbg::LogError("_recycleDef is NULL");
  if (buttonName == "btn_yes")
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(InventoryFull(_recycleDef));
  _recycleDef.reset();
}

// The def is taken by value because the routine outlives the call that starts it; a reference to
// _recycleDef would find it cleared after the first wait.
Engine::Routine SharedUtils::InventoryFull(std::shared_ptr<PurchasableDef> def) {
  KVRTWindowManager::OpenWindow(UIWindowId::Recycle, nullptr);
  if (!def) {
    Dbg::LogError("InventoryFull inDef is NULL");
    co_return;
  }
  // Opening may take several frames, so the routine polls and yields between tries until GetWindow
  // finds the window; only then can the hook set it up for the def's type.
  KVRTWindow* window = nullptr;
  while (!(window = KVRTWindowManager::GetWindow(UIWindowId::Recycle))) co_yield nullptr;
  if (const auto& setup = GameEnv().setupRecycleWindow) setup(window, GetInventoryItemType(def.get()));
}

// Starts from a type rather than a def, so it neither reads nor changes _recycleDef and the popup
// text gets no item name. onOpen is passed on only if the player chooses to recycle; after a
// refusal it is not called.
void SharedUtils::ShowInventoryFullPopup(InventoryType type, std::function<void(KVRTWindow*)> onOpen) {
  if (type == InventoryType::DenAccessory || type == InventoryType::AvatarAccessory) {
    if (const auto& open = GameEnv().openInventoryFull)
      open(type, [type, onOpen = std::move(onOpen)](InventoryFullChoice choice) {
        if (choice == InventoryFullChoice::Recycle) OpenRecycleWindow(type, onOpen);
      });
    return;
  }
  KVRTWindowManager::QueuePopupYesNo(
      Loc("18773"), Loc("18774"),
      [type, onOpen = std::move(onOpen)](const std::string& button) {
        if (button == "btn_yes") OpenRecycleWindow(type, onOpen);
      },
      Loc("17539"), Loc("2561"));
}

namespace {

// The missing amount and the word of the currency; 9999999 and no word for currencies without
// a balance here.
struct Shortfall {
  int32_t amount = 9999999;
  std::string word;
};

// The amount is cost minus balance: a cost of 500 with 480 gems gives 20 and the word 20462, while
// 499 gems gives 1 and the word 20464. Nothing is clamped, so a balance above the cost would give
// a negative amount; call it only for a real shortfall.
Shortfall ShortfallOf(int32_t cost, CurrencyType currency) {
  // Chooses the second id from 2 upwards, the same boundary as the `< 2` test used for gems.
  const auto plural = [](int32_t missing, const char* one, const char* many) { return Loc(missing > 1 ? many : one); };
  Shortfall out;
  switch (currency) {
    case CurrencyType::Gems:
      out.amount = cost - Me::Gems;
      out.word = Loc(out.amount < 2 ? "20464" : "20462");
      break;
    case CurrencyType::Sapphires:
      out.amount = cost - Me::Sapphires;
      out.word = plural(out.amount, "20463", "20461");
      break;
    case CurrencyType::Tickets:
      out.amount = cost - Me::Tickets;
      out.word = plural(out.amount, "38740", "38739");
      break;
    case CurrencyType::PhantomCoins:
      out.amount = cost - Me::PhantomCoins;
      // Phantom coins and eco credits have one word each, whatever the amount.
      out.word = Loc("52701");
      break;
    case CurrencyType::EcoCredits:
      out.amount = cost - Me::EcoCredits;
      out.word = Loc("62394");
      break;
    default: break;
  }
  return out;
}

}  // namespace

void SharedUtils::ShowCantAffordPopup(int32_t cost, CurrencyType currency, const std::string& itemNameTextID,
                                      bool isCurrencyExchange) {
  const Shortfall missing = ShortfallOf(cost, currency);
  // A guest short of gems gets the upsell window in place of any message; guests short of another
  // currency go on to the popups below.
  if (currency == CurrencyType::Gems && Me::IsGuest()) {
    KVRTWindowManager::OpenWindow(UIWindowId::Upsell, &OnGemUpsellWindowDownloaded);
    return;
  }
  const std::string amount = FormatNumber(missing.amount);
  // The exchange text takes just the amount and the currency word, so itemNameTextID matters only
  // to the other text, where the item's name comes first.
  const std::string message =
      isCurrencyExchange ? LocalizationChartData::Format("29590", {amount, missing.word})
                         : LocalizationChartData::Format("17393", {Loc(itemNameTextID), amount, missing.word});
  switch (currency) {
    case CurrencyType::Sapphires: KVRTWindowManager::QueuePopupNeedSapphires(message, Loc("28960")); return;
    case CurrencyType::Tickets: KVRTWindowManager::QueuePopupNeedTickets(message, Loc("38741")); return;
    case CurrencyType::PhantomCoins: KVRTWindowManager::QueuePopupOK(message, ""); return;
    // This case leaves the message built above unused and shows the fixed text 62399 instead. The
    // item text 62238 gets a plain popup; other items go to the highlight hook, and nothing is
    // shown if that is unset.
    case CurrencyType::EcoCredits:
      if (itemNameTextID == "62238")
        KVRTWindowManager::QueuePopupOK(Loc("62399"), Loc("62394"));
      else if (const auto& highlight = GameEnv().openItemHighlight)
        highlight("62237", Loc("62399"));
      return;
    // Takes gems and also the currencies ShortfallOf has no balance for, whose message then
    // carries the placeholder amount and an empty word.
    default: KVRTWindowManager::QueuePopupNeedGems(message, Loc("26500")); return;
  }
}

void SharedUtils::OnGemUpsellWindowDownloaded(KVRTWindow* window) {
  if (!window) return;
  if (const auto& setup = GameEnv().setupGemUpsell) setup(window);
}

// The type selects the chart, so an id is looked up only among defs of that type. A type without a
// case here gives nullptr, which callers have to expect.
std::shared_ptr<PurchasableDef> SharedUtils::GetPurchasableDef(const std::string& defID, InventoryType type) {
  switch (type) {
    case InventoryType::DenAccessory: return DenAccessoryChartData::GetDefWithDefID(defID, true);
    case InventoryType::Pet: return PetChartData::GetDefWithDefID(defID, true);
    case InventoryType::AvatarAccessory: return AvatarAccessoryChartData::GetDefWithDefID(defID, true);
    case InventoryType::DenRoom: return DenChartData::GetDefWithDefID(defID, true);
    case InventoryType::Avatar: return AvatarChartData::GetDefWithDefID(defID, true);
    case InventoryType::DenAudio: return DenAudioChartData::GetDefWithDefID(defID, true);
    case InventoryType::PetAccessory: return PetAccessoryChartData::GetDefWithDefID(defID, true);
    case InventoryType::Potion: return PotionChartData::GetDefWithDefID(defID, true);
    default: return nullptr;
  }
}

// The tier's number is the index into the row: 1 gives 66019 for avatar accessories and 66016 for
// any other type. Both rows are looked up in the potion chart.
std::shared_ptr<PurchasableDef> SharedUtils::GetInventoryPurchaseableByTier(InventoryType type, InventoryTier tier) {
  static constexpr const char* kAvatarAccessory[] = {"66018", "66019", "66020"};
  static constexpr const char* kOther[] = {"66007", "66016", "66017"};
  const auto index = static_cast<int32_t>(tier);
  // Rejected while still signed, because -1 cast to size_t would become a huge index beyond the
  // three entries.
  if (index < 0 || index > 2) return nullptr;
  const auto slot = static_cast<size_t>(index);
  return PotionChartData::GetDefWithDefID(type == InventoryType::AvatarAccessory ? kAvatarAccessory[slot] : kOther[slot],
                                          true);
}

// A null def counts as not purchased. The user variable is consulted only when the item is not
// owned, so either one is enough.
bool SharedUtils::HasPurchasedItem(const PurchasableDef* def) {
  return def && (Me::DoesOwn(def) || def->GetUserVarUsed());
}
