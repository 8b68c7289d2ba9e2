// The store item popup's buying half: the buy rules, the purchase and the purchase replies.
#include <utility>

#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/IMessage.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/CurrencyDef.h"
#include "data/catalogue/ExchangeShopDefs.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LevelDef.h"
#include "data/defs/PurchasableDef.h"
#include "dens/DenAccessoryBehaviour_MyShop.h"
#include "dens/DenItemManager.h"
#include "data/features/MissionDefs.h"
#include "data/features/SocialEventDefs.h"
#include "economy/StoreManager.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MessageHandlers.h"
#include "engine/WidgetKit.h"
#include "model/ActorInfo.h"
#include "model/ClothingInfo.h"
#include "model/InventoryItemInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/replies/IPurchasedItemMessage.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/achievement/AchievementMessages.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/replies/pet/PetMessages.h"
#include "net/replies/social/PackMessages.h"
#include "net/replies/store/StoreMessages.h"
#include "net/requests/ClothingXtHandler.h"
#include "net/requests/MissionXtHandler.h"
#include "net/requests/PetXtHandler.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_CustomAccessoryWindow.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIUtils.h"
#include "ui/hud/UI_HUD.h"
#include "ui/stores/UI_Popup_StoreItem.h"
#include "ui/stores/UI_Shop.h"
#include "ui/stores/UI_Window_Currency.h"
#include "ui/stores/UI_Window_Upsell.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"
#include "world/machines/DinoEggExcavator.h"

namespace {

constexpr const char* kBuyMissionCheck = "81151";
// Amount added to an inventory limit by a potion from either list below. It is read with a default
// of 0, so a missing global leaves the limits as they are.
constexpr const char* kBuyInventorySlots = "29300";
constexpr const char* kBuyMiniGameLevel = "52025";
// Both delays are in seconds. With a shop open only the close delay runs; without one they add up,
// so the popup closes 0.5 + 0.6 = 1.1 seconds after the spin event.
constexpr float kBuyCloseDelay = 0.6f;
constexpr float kBuyTrailDelay = 0.5f;

// The inventory-size potions: clothing and den items.
constexpr const char* kBuyClothingSlotPotions[] = {"66018", "66019", "66020"};
constexpr const char* kBuyDenSlotPotions[] = {"66007", "66016", "66017"};

// The replies that end in the generic handler.
constexpr std::string_view kBuyGenericReplies[] = {
    NetworkEventID::OnHotspotItemBuy, NetworkEventID::OnDenRoomBuy,       NetworkEventID::OnClothingBuy,
    NetworkEventID::OnClothingCustomBuy, NetworkEventID::OnPetClothingBuy, NetworkEventID::OnDenAccessoryBuy,
    NetworkEventID::OnDenAudioBuy,    NetworkEventID::OnPotionBuy};

// Takes an unset reference without complaint, so callers can name optional template objects
// directly.
void BuyShow(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A window that is still opening counts as open here, unlike the plain IsOpen test in
// PlayPurchaseFX.
bool BuyWindowOpen(const char* id) {
  const KVRTWindow* window = KVRTWindowManager::GetWindow(id);
  return window && window->IsOpenOrOpening();
}

// Comparing a std::string with a const char* compares the text, not the pointer, so only an exact
// id matches.
bool BuyOneOf(const std::string& id, const auto& list) {
  for (const char* entry : list)
    if (id == entry) return true;
  return false;
}

// The purchase animation's events in the window template call these by name.
const bool gPurchaseAnimationHandlers = [] {
  using Engine::MessageHandlers;
  // The lambda runs while this source's globals are initialised, and the bool exists only to give
  // it a place to run. The event strings are plain text, so a renamed method still needs its old
  // string for the template to reach it.
  MessageHandlers::Register<UI_Popup_StoreItem>(
      "TweenInHUDAfterPurchaseSpin", [](UI_Popup_StoreItem& p, const auto&) { p.TweenInHUDAfterPurchaseSpin(); });
  MessageHandlers::Register<UI_Popup_StoreItem>("DisableButtons",
                                                [](UI_Popup_StoreItem& p, const auto&) { p.DisableButtons(); });
  MessageHandlers::Register<UI_Popup_StoreItem>("EnableButtons",
                                                [](UI_Popup_StoreItem& p, const auto&) { p.EnableButtons(); });
  return true;
}();

}  // namespace

// The flag makes a second call do nothing. Without it each call would add another handler and one
// click would run the purchase twice.
void UI_Popup_StoreItem::BindButtons() {
  if (buttonsBound_) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_Popup_StoreItem> self(this);
  if (buttonBuy)
    buttonBuy->onClick.Add([self] {
      if (UI_Popup_StoreItem* p = self.get()) p->BtnClicked_Buy();
    });
  // The close button has no member of its own and is found by object name, so every child button
  // called btn_Close gets the handler.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    if (button->gameObject()->name() == "btn_Close")
      button->onClick.Add([self] {
        if (UI_Popup_StoreItem* p = self.get()) p->Close(false, true);
      });
}

// --- listeners ---

void UI_Popup_StoreItem::RegisterReplyListeners(bool on) {
  // Repeated calls with the same value must not add the shared listeners twice. The my-shop
  // listener keeps its own flag, so a call with false still drops it when the others are already
  // off.
  if (on == listening_) {
    if (!on && listeningMyShop_) {
      CoreMessageManager::RemoveListener(this, &UI_Popup_StoreItem::OnMyShopBuy);
      listeningMyShop_ = false;
    }
    return;
  }
  listening_ = on;
  if (on) {
    // One handler serves all eight reply ids; it tells the replies apart by the interfaces they
    // implement, not by id.
    for (std::string_view id : kBuyGenericReplies) CoreMessageManager::AddListener(id, this, &UI_Popup_StoreItem::OnTypedBuy);
    CoreMessageManager::AddListener(NetworkEventID::OnPetBuy, this, &UI_Popup_StoreItem::OnPetBuy);
    CoreMessageManager::AddListener(NetworkEventID::OnCurrencyExchange, this, &UI_Popup_StoreItem::OnCurrencyExchangeBuy);
    CoreMessageManager::AddListener(NetworkEventID::OnPackStatusBuy, this, &UI_Popup_StoreItem::OnPackStatusBuy);
    CoreMessageManager::AddListener(NetworkEventID::OnExchangeShopStatus, this, &UI_Popup_StoreItem::OnExchangeStatus);
    return;
  }
  // Each removal names the same id and method as its AddListener above, so a reply added there
  // needs a line here too.
  for (std::string_view id : kBuyGenericReplies) CoreMessageManager::RemoveListener(id, this, &UI_Popup_StoreItem::OnTypedBuy);
  CoreMessageManager::RemoveListener(NetworkEventID::OnPetBuy, this, &UI_Popup_StoreItem::OnPetBuy);
  CoreMessageManager::RemoveListener(NetworkEventID::OnCurrencyExchange, this, &UI_Popup_StoreItem::OnCurrencyExchangeBuy);
  CoreMessageManager::RemoveListener(NetworkEventID::OnPackStatusBuy, this, &UI_Popup_StoreItem::OnPackStatusBuy);
  CoreMessageManager::RemoveListener(NetworkEventID::OnExchangeShopStatus, this, &UI_Popup_StoreItem::OnExchangeStatus);
  // The my-shop and mission listeners are not added by this method but are dropped here by their
  // own flags, so neither stays behind once the replies are switched off.
  if (listeningMyShop_) {
    CoreMessageManager::RemoveListener(this, &UI_Popup_StoreItem::OnMyShopBuy);
    listeningMyShop_ = false;
  }
  if (listeningMission_) {
    CoreMessageManager::RemoveListener(this, &UI_Popup_StoreItem::OnMissionActive);
    listeningMission_ = false;
  }
}

// Asks the message which interfaces it has. One without a success interface counts as a failed
// purchase, and one without an inventory id is passed on as -1. The message goes along so that
// OnBuy can look up the new record.
void UI_Popup_StoreItem::OnTypedBuy(IMessage& message) {
  const auto* success = dynamic_cast<const ISuccessMessage*>(&message);
  const auto* inventory = dynamic_cast<const IInventoryIDMessage*>(&message);
  OnBuy(success && success->Success(), inventory ? inventory->InventoryID() : -1, &message);
}

// An exchange yields no inventory record, so OnBuy gets -1 and no payload, and its lookup and wear
// steps find nothing to work on.
void UI_Popup_StoreItem::OnCurrencyExchangeBuy(IMessage& message) {
  const auto* success = dynamic_cast<const ISuccessMessage*>(&message);
  OnBuy(success && success->Success(), -1, nullptr);
}

// The shop closes before the result is read, so it goes away on a failed reply as well; the popup
// then reports the outcome through OnBuy.
void UI_Popup_StoreItem::OnPackStatusBuy(IMessage& message) {
  if (UI_Shop* shop = UI_Shop::instance()) shop->Close(false, true);
  const auto* reply = dynamic_cast<const PackStatusBuyMessage*>(&message);
  OnBuy(reply && reply->Success, -1, nullptr);
}

// --- the buy rules ---

void UI_Popup_StoreItem::BtnClicked_Buy() {
  if (!_purchasableDef) return;
  // May be null when the shown item is not a PurchasableDef. Rule 10 tests for that and the
  // purchase step gives up on it, so code added between them must not assume it is set.
  const auto def = std::dynamic_pointer_cast<PurchasableDef>(_purchasableDef);
  const PurchasableDef* shared = _purchasableDef->sharedPurchasableDef();
  const bool guest = UserInfo::Me::IsGuest();
  // 1. Guest and membership days.
  if (packStatusDef && guest) {
    UI_Window_Upsell::Open(UI_Window_Upsell::ETYPE::CREATEACCOUNT, UI_Window_Upsell::ECreateAccountFocus::GENERAL);
    return;
  }
  // 2. An exchange shop the player cannot pay.
  const UI_Shop* shop = UI_Shop::instance();
  if (shop && shop->isExchangeShop() && shared && shared->IsExchangableItem() &&
      !UserInfo::Me::CanAfford(_purchasableDef.get())) {
    // ExchangeInfo is dereferenced only behind IsExchangableItem, here and in rule 4; keep that
    // test in front of any new use.
    const ExchangeShopEntryDef& entry = *shared->ExchangeInfo;
    // The popup names the shortfall, not the price: with a cost of 10 and 4 held, the first
    // argument is 6.
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format(
        "29590", {FormatArg(_purchasableDef->GetCost() - entry.InventoryCount()),
                  FormatArg(LocalizationChartData::Get(entry.LocalizedCurrencyNameID()))}));
    return;
  }
  // 3. No eggs to dig up for a hatchable pet.
  if (avDef && PetChartData::IsHatchable(avDef.get()))
    if (const DinoEggExcavator* excavator = DinoEggExcavator::instance(); excavator && !excavator->EggsAvailable()) {
      // Reached only when an excavator exists and reports no eggs. Without an excavator instance
      // the rule lets the purchase go on.
      KVRTWindowManager::QueuePopupOK("71547");
      return;
    }
  // 4. The records an exchange item is paid with: chosen when none are, kept until an exchange reply.
  if (shared && shared->IsExchangableItem() && shared->ExchangeInfo->ResourcesToExchange.empty()) {
    ExchangeShopEntryDef& entry = *shared->ExchangeInfo;
    entry.SetExchangableResources(UserInfo::Me::GetFirstInvInfosToExchange(shared, entry.preferedInvIdToConsume));
    // Items paid with records need exactly as many as they cost: a cost of 3 with 2 records found
    // stops here. Currency kept in a user variable has no records to count, so it skips the test.
    if (!entry.UsesUserVarCurrency &&
        static_cast<int32_t>(entry.ResourcesToExchange.size()) != _purchasableDef->GetCost()) {
      KVRTWindowManager::QueuePopupOK("76409");
      // The partial choice has to be emptied, because this rule chooses only when the list is
      // empty. Left in place, it would let the next press pass without the count being checked.
      entry.SetExchangableResources({});
      return;
    }
  }
  // 5. The mission warning.
  if (GlobalChartData::GetBoolWithDefID(kBuyMissionCheck, false) && !_hasSeenMissionWarning && shared) {
    const auto mission = shared->AssociatedMissionDef();
    const auto active = UserInfo::Me::ActiveMissionDef();
    // Warns only when the item belongs to a mission that is neither the active one nor completed.
    // Having no active mission counts as a different one.
    if (mission && (!active || active->defID != mission->defID) && !mission->IsCompleted()) {
      const Engine::Ref<UI_Popup_StoreItem> self(this);
      KVRTWindowManager::QueuePopupYesNo(
          LocalizationChartData::Format("80870", {FormatArg(mission->GetLocalizedName())}), "",
          [self, mission](const std::string& button) {
            if (UI_Popup_StoreItem* p = self.get()) p->OnMissionWarning(button, mission);
          },
          "78291", "2553");
      return;
    }
  }
  // 6. Membership.
  const auto me = UserInfo::Me::User();
  // Applies only to a known user who is not a member; with no user record the whole rule is passed
  // over.
  if (me && !me->isMember()) {
    // A member-only item ends the press here with no popup from this method.
    if (_purchasableDef->isMemberOnly()) return;
    const ActorBase* avatar = UserInfo::Me::CurrentAvatar();
    const ActorInfo* worn = avatar ? avatar->info().get() : nullptr;
    if (worn && worn->isWearingMemberOnlyItem() && !_hasSeenDemotionWarning && avatarAccDef) {
      for (const auto& accessory : worn->GetEquippedAccessories()) {
        const auto* accessoryDef = accessory ? dynamic_cast<const AvatarAccessoryDef*>(accessory->def.get()) : nullptr;
        // Only a worn member-only item on the same attach point matters, since
        // OnBuyAvatarAccessory would take exactly that one off to make room for the new one.
        if (accessoryDef && accessoryDef->isMemberOnly() && accessoryDef->attachPoint == avatarAccDef->attachPoint) {
          const Engine::Ref<UI_Popup_StoreItem> self(this);
          SharedUtils::ShowDemotionWarning_Accessories(
              [self] {
                if (UI_Popup_StoreItem* p = self.get()) {
                  // The flag must be set before the purchase is tried again, or the same warning
                  // would come up once more.
                  p->_hasSeenDemotionWarning = true;
                  p->BtnClicked_Buy();
                }
              },
              nullptr);
          return;
        }
      }
    }
  }
  // 7. A pet station without pets.
  const bool noPets = !me || me->Pets().empty();
  // A missing user counts as having no pets. The question uses the same "seen" flag as the
  // membership rule.
  if (denAccDef && denAccDef->behaviorType == DenAccessoryDef::BehaviorType::PetStation && noPets &&
      !_hasSeenDemotionWarning) {
    const Engine::Ref<UI_Popup_StoreItem> self(this);
    KVRTWindowManager::QueuePopupYesNo("57989", "", [self](const std::string& button) {
      UI_Popup_StoreItem* p = self.get();
      // Any button other than yes leaves the flag unset, so the next press asks again.
      if (!p || button != "btn_yes") return;
      p->_hasSeenDemotionWarning = true;
      p->BtnClicked_Buy();
    }, "2562", "2561");
    return;
  }
  // 8. The eye-swap potion without token pets.
  if (shared && shared->defID == "82383" && !shared->CheckTokenEyeSwapPotion() && !_hasSeenTokenPetWarning) {
    // Works like the pet station question but with a flag of its own, so answering one does not
    // silence the other.
    const Engine::Ref<UI_Popup_StoreItem> self(this);
    KVRTWindowManager::QueuePopupYesNo("82745", "", [self](const std::string& button) {
      UI_Popup_StoreItem* p = self.get();
      if (!p || button != "btn_yes") return;
      p->_hasSeenTokenPetWarning = true;
      p->BtnClicked_Buy();
    }, "2562", "2561");
    return;
  }
  // 9. A pet accessory without pets.
  if (avatarAccDef && avatarAccDef->isPetAccessory() && noPets) {
    // This rule has no "seen" flag, so it blocks every press until the player has a pet.
    KVRTWindowManager::QueuePopup("UI_Popup_NeedPet", "", "43897", nullptr, {});
    return;
  }
  // 10. Bought once already.
  if (def && def->purchaseOnce && SharedUtils::HasPurchasedItem(def.get())) {
    // The two texts differ only by where the player stands; either way the purchase ends here.
    // With no current level the id is taken as empty and the general text is used.
    KVRTWindowManager::QueuePopupOK(RoomManager::currentLevelID.value_or("") == kBuyMiniGameLevel ? "55842" : "55841");
    return;
  }
  // 11. A guest and a den item that is a player shop.
  if (guest && denAccDef && spawnedItemParent &&
      spawnedItemParent->GetComponentInChildren<DenAccessoryBehaviour_MyShop>(true)) {
    // Whether the item is a player shop is read from the spawned preview, not from the def, so the
    // rule needs the preview to be there.
    UI_Window_Upsell::Open(UI_Window_Upsell::ETYPE::CREATEACCOUNT, UI_Window_Upsell::ECreateAccountFocus::GENERAL);
    return;
  }
  // 12. The purchase.
  const ItemCustomData* custom = customAccessoryWindow && !customAccessoryWindow->currentCustomData.empty()
                                     ? &customAccessoryWindow->currentCustomData
                                     : nullptr;
  if (custom) {
    Dbg::LogError("CUSTOM ACCESSORY TODO: PURCHASE AND ATTACH TO ITEM METADATA");
    for (const auto& [index, text] : *custom)
      Dbg::LogError("CUSTOM ACCESSORY: index: " + std::to_string(index) + "value: " + text);
  }
  // Both indicators go up before the request and come down separately: OnPurchasedHandled ends
  // Processing, while the reply handlers deal with Loading.
  Processing(true);
  Loading(true);
  // The one place where an item that is not a PurchasableDef is turned away, so both indicators
  // just raised must be lowered again before leaving.
  if (!def) {
    Dbg::LogError("UI_Popup_StoreItem: the shown item is not sold here");
    Processing(false);
    Loading(false);
    return;
  }
  // Exchanges and pack statuses are named to the store manager by type; everything else goes as
  // NONE, and only then is the custom data passed on.
  const EStoreType type = currencyExchangeDef ? EStoreType::CURRENCYEXCHANGE
                          : packStatusDef     ? EStoreType::PACKSTATUS
                                              : EStoreType::NONE;
  const Engine::Ref<UI_Popup_StoreItem> self(this);
  StoreManager::PurchaseItem(
      def, _storeDefID, _colorIndex,
      [self] {
        if (UI_Popup_StoreItem* p = self.get()) p->OnPurchasedHandled();
      },
      type, nullptr, {}, {}, 1, type == EStoreType::NONE ? custom : nullptr);
  // When the player cannot purchase the def, the indicators are lowered here instead of being left
  // up for a reply to clear.
  if (!UserInfo::Me::CanPurchase(def.get())) {
    Processing(false);
    Loading(false);
  }
}

// Either answer marks the warning as seen, so the repeated BtnClicked_Buy does not ask again.
// Declining buys at once; agreeing asks for the mission first, and OnMissionActive carries on with
// the purchase.
void UI_Popup_StoreItem::OnMissionWarning(const std::string& button, std::shared_ptr<MissionDef> mission) {
  _hasSeenMissionWarning = true;
  if (button != "btn_yes" || !mission) {
    BtnClicked_Buy();
    return;
  }
  Loading(true);
  // The listener goes on before the request is sent, so the reply cannot be missed, and the flag
  // keeps a second answer from adding it twice.
  if (!listeningMission_) {
    CoreMessageManager::AddListener(this, &UI_Popup_StoreItem::OnMissionActive);
    listeningMission_ = true;
  }
  RemoteAnalyticsManager::LogEventWithUUID(
      "mission_start", false, {Engine::RemoteParameter{"mission_def_id", Engine::RemoteParameterValue(mission->defID)}});
  MissionXtHandler::RequestMissionActivate(mission->defID);
}

void UI_Popup_StoreItem::OnMissionActive(MissionActiveateMessage& message) {
  Loading(false);
  // Serves one reply only. It is removed before the purchase resumes, so a later mission change
  // cannot trigger a purchase by itself.
  if (listeningMission_) {
    CoreMessageManager::RemoveListener(this, &UI_Popup_StoreItem::OnMissionActive);
    listeningMission_ = false;
  }
  // An id of "0" is treated as no active mission. In that case, or on failure, nothing is bought;
  // the warning is already marked as seen, so the next press goes past it.
  if (message.Success && message.ActiveMissionDefId != "0" && BaseDef::isValidDefID(message.ActiveMissionDefId))
    BtnClicked_Buy();
}

// Ends Processing only; the loading indicator is not touched here.
void UI_Popup_StoreItem::OnPurchasedHandled() { Processing(false); }

// --- replies ---

void UI_Popup_StoreItem::OnBuy(bool success, int32_t inventoryID, const IMessage* payload) {
  // 1.
  if (!success) {
    // A failed purchase leaves before any record, clothing or limit is changed, and the popup
    // stays open for another try.
    KVRTWindowManager::QueuePopupOK("17396", "32935");
    Loading(false);
    return;
  }
  // 2.
  PurchaseSuccess();
  // 3. The record of the new item.
  const auto def = std::dynamic_pointer_cast<PurchasableDef>(_purchasableDef);
  std::shared_ptr<InventoryItemInfo> record;
  const auto me = UserInfo::Me::User();
  // Looks first for a record the inventory already holds under the replied id, so that the item is
  // not added a second time. A null payload makes the cast null, which is how the exchange and
  // pack replies skip this step.
  if (const auto* named = dynamic_cast<const IPurchasedItemMessage*>(payload); named && me)
    record = me->GetItemInfoByInvId(inventoryID, named->InventoryType());
  // Builds the record locally when none was found. Exchanges, den audio, potions and pack statuses
  // are left out, so for them the record may stay null.
  if (!record && def && !currencyExchangeDef && !denAudioDef && !potionDef && !packStatusDef) {
    // Stays empty unless the reply is the custom clothing one, whose entries are copied over key
    // by key.
    std::map<int32_t, std::string> custom;
    if (const auto* reply = dynamic_cast<const ClothingBuyCustomMessage*>(payload))
      for (const auto& [key, value] : reply->customData) custom[key] = value;
    // Worn below through "iu", so the record is not put on here.
    record = UserInfo::Me::AddItemToInventory(def, _colorIndex, inventoryID, false, custom);
  }
  // 4. Put on a bought accessory.
  if (avatarAccDef && Avatar_Local::instance() && !UI_AvatarCustomizer::IsOpenNow() && record) {
    // The outer test needs a local avatar, a closed customizer and a record; otherwise the item is
    // simply owned and not worn.
    if (avatarAccDef->isPetAccessory()) OnBuyPetAccessory(record);
    else OnBuyAvatarAccessory(record);
  }
  // 5. Inventory-size potions.
  const std::string defId = def ? def->defID : std::string();
  // Read with a default of 0. If the global were 10, buying potion 66018 would raise the clothing
  // limit by 10 and potion 66007 the den limit by 10.
  const int32_t slots = GlobalChartData::GetIntWithDefID(kBuyInventorySlots, 0);
  if (BuyOneOf(defId, kBuyClothingSlotPotions)) UserInfo::Me::MaxClothingItems += slots;
  if (BuyOneOf(defId, kBuyDenSlotPotions)) UserInfo::Me::MaxDenItems += slots;
}

// Sends the new item and the one it replaces in a single request. The old one is found by attach
// point, so items worn elsewhere on the avatar stay on.
void UI_Popup_StoreItem::OnBuyAvatarAccessory(const std::shared_ptr<InventoryItemInfo>& record) {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar || !record || !avatarAccDef) return;
  std::vector<int32_t> off;
  if (ActorMesh* mesh = avatar->Mesh()) {
    const auto attached = mesh->GetAttachedAccessoryOnAttachPoint(avatarAccDef->attachPoint);
    if (attached && attached->info) off.push_back(attached->info->invId);
  }
  Dbg::Log("#Store# Putting on " + std::to_string(record->invId) +
           (off.empty() ? std::string() : ", off " + std::to_string(off.front())));
  // If record 501 is new and 320 sits on the same attach point, this asks for 501 on and 320 off;
  // with the point free, the second list is empty.
  ClothingXtHandler::RequestUseItems({record->invId}, off);
}

// Dresses the avatar's primary active pet. With no such pet out, the accessory just stays in the
// inventory.
void UI_Popup_StoreItem::OnBuyPetAccessory(const std::shared_ptr<InventoryItemInfo>& record) {
  Avatar_Local* avatar = Avatar_Local::instance();
  Actor_Pet* pet = avatar ? avatar->ActivePetPrimary.get() : nullptr;
  if (!pet || !record || !avatarAccDef) return;
  const auto petInfo = pet->info();
  // Prize pals are not dressed: the method leaves before any request is made.
  if (petInfo && PetChartData::IsPrizePal(dynamic_cast<const AvatarDef*>(petInfo->def.get()))) return;
  std::vector<int32_t> off;
  if (ActorMesh* mesh = pet->Mesh()) {
    const auto attached = mesh->GetAttachedAccessoryOnAttachPoint(avatarAccDef->attachPoint);
    if (attached && attached->info) off.push_back(attached->info->invId);
  }
  ClothingXtHandler::RequestPetClothingUse({record->invId}, off, false);
}

// Pets bypass OnBuy, so no inventory record is built here. The switch to the new pet is requested
// only if the reply carries its info, but the success steps run either way.
void UI_Popup_StoreItem::OnPetBuy(PetBuyMessage& message) {
  if (message.Success()) {
    if (message.PetInfo) PetXtHandler::SwitchPet(message.PetInfo->invId, false);
    PurchaseSuccess();
    return;
  }
  KVRTWindowManager::QueuePopupOK("17396", "32935");
  Loading(false);
}

void UI_Popup_StoreItem::OnExchangeStatus(ExchangeShopStatusMessage& message) {
  const PurchasableDef* shared = _purchasableDef ? _purchasableDef->sharedPurchasableDef() : nullptr;
  ExchangeShopEntryDef* entry = shared ? shared->ExchangeInfo.get() : nullptr;
  // On failure nothing leaves the inventory; the choice is dropped so that rule 4 of
  // BtnClicked_Buy picks records afresh.
  if (!message.Success()) {
    KVRTWindowManager::QueuePopupOK("17396", "32935");
    // The chosen records stay owned; the next press chooses again.
    if (entry) entry->SetExchangableResources({});
    Loading(false);
    return;
  }
  if (entry) {
    // The records chosen before the purchase are removed only now that the exchange is confirmed.
    // Each is first recycled from the den when a den item manager exists, then taken out of the
    // inventory under its item type.
    for (const auto& record : entry->ResourcesToExchange) {
      if (!record) continue;
      if (DenItemManager::instance()) DenItemManager::RecycleDenAccessory(record->invId);
      const auto* recordDef = dynamic_cast<const PurchasableDef*>(record->def.get());
      UserInfo::Me::RemoveItemFromInventory(SharedUtils::GetInventoryItemType(recordDef), record);
    }
    // Cleared after the loop, because the loop walks this same list. A list left filled would make
    // the next purchase reuse records that are already gone.
    entry->SetExchangableResources({});
  }
  PurchaseSuccess();
}

void UI_Popup_StoreItem::OnMyShopBuy(DenStoreBuyMessage& message) {
  // Handles a single reply: the listener drops itself at once, whatever the status says.
  if (listeningMyShop_) {
    CoreMessageManager::RemoveListener(this, &UI_Popup_StoreItem::OnMyShopBuy);
    listeningMyShop_ = false;
  }
  const Engine::Ref<UI_Popup_StoreItem> self(this);
  if (message.Status == DenStoreBuyMessage::StatusResponse::Success) {
    // The success steps run three frames later, and the popup may be gone by then, so it is
    // fetched again through the reference before it is used.
    OV::Waiters::WaitController::DoAfterFrames(3, [self] {
      UI_Popup_StoreItem* p = self.get();
      if (!p) return;
      p->PurchaseSuccess();
      if (UI_Shop* shop = UI_Shop::instance()) shop->RefreshMyShopItems();
      p->Processing(false);
      p->Loading(false);
    });
    return;
  }
  // On failure the refresh and the closing wait until the player dismisses the message, so the
  // popup stays up behind it.
  KVRTWindowManager::QueuePopupOK("21550", "21549", [self](const std::string& button) {
    if (UI_Popup_StoreItem* p = self.get()) p->OnMyShopUpdateWarningClosed(button);
  });
}

// The button makes no difference. The listings are asked for again because the failed purchase
// suggests that the shown ones are out of date.
void UI_Popup_StoreItem::OnMyShopUpdateWarningClosed(const std::string& /*button*/) {
  if (UI_Shop* shop = UI_Shop::instance()) shop->RefreshMyShopItems();
  Processing(false);
  Loading(false);
  Close(false, true);
}

// --- success and the purchase animation ---

void UI_Popup_StoreItem::PurchaseSuccess() {
  // 1.
  if (purchaseSuccessSound) CoreAudioManager::PlayUISound(purchaseSuccessSound.get());
  // 2.
  const auto def = std::dynamic_pointer_cast<PurchasableDef>(_purchasableDef);
  // Done before the shop refresh below, so the refreshed entries can already see the mark.
  if (def) def->SetUserVarUsed();
  // 3.
  if (AnalyticsManager* analytics = AnalyticsManager::instance()) {
    const auto event = AnalyticsChartData::GetDefWithDefID("17466", false);
    const auto level = LevelChartData::GetDefWithDefID(RoomManager::currentLevelID.value_or(""), false);
    // A missing def or level is reported as an empty name instead of dropping the event.
    analytics->KVEvent(event.get(), def ? def->defName : std::string(), level ? level->defName : std::string());
  }
  Dbg::Log("#Store# Bought " + (def ? def->defName : std::string("(no def)")));
  // 4.
  if (UI_Shop* shop = UI_Shop::instance()) shop->Refresh();
  // 5.
  if (BuyWindowOpen("UI_Window_FittingRoom")) {
    // With the fitting room open or opening, the popup shows stars and closes at once. The
    // purchase animation and the closing of the shop for buy-once items are both skipped.
    UI_Popup_Particles::Open(UI_Popup_Particles::Style::Stars, nullptr);
    Close(false, true);
    return;
  }
  // 6.
  PlayPurchaseFX();
  // 7.
  if (def && def->purchaseOnce)
    if (UI_Shop* shop = UI_Shop::instance()) shop->Close(true, false);
}

void UI_Popup_StoreItem::PlayPurchaseFX() {
  // The preview takes the popup's layer together with all its children, so item and popup are on
  // the same layer while the animation plays.
  if (spawnedItemParent) CoreSceneObjectExtensions::SetLayerRecursively(spawnedItemParent.get(), gameObject()->layer());
  BuyShow(inputBlocker, false);
  UIUtils::PlayTweenGroup(Engine::TweenId("UI_Popup_StoreItem_PurchaseFX"), true, true);
  // The tween group towards the HUD plays only with a fully open shop; one that is still opening
  // does not count.
  const KVRTWindow* shop = KVRTWindowManager::GetWindow(UI_Shop::_windowId);
  if (shop && shop->IsOpen()) UIUtils::PlayTweenGroup(Engine::TweenId("UI_Popup_StoreItem_PurchaseFXToHUD"), true, true);
  // Switching the group off and on again makes it activate anew, even if an earlier purchase left
  // it showing.
  BuyShow(groupPurchased, false);
  BuyShow(groupPurchased, true);
  KVRTWindowManager::CloseWindow(UI_Window_Currency::_windowId, true, false);
  // The colliders stay off until the animation's event calls TweenInHUDAfterPurchaseSpin, which
  // switches them back on.
  ToggleBoxColliders(false);
  Dbg::Log("#Store# Purchase animation plays");
}

void UI_Popup_StoreItem::TweenInHUDAfterPurchaseSpin() {
  ToggleBoxColliders(true);
  if (UI_Shop::instance()) {
    StartCoroutine(AfterSeconds(this, kBuyCloseDelay, &UI_Popup_StoreItem::LocalClose));
    return;
  }
  BuyShow(purchase.groupTrailFX, true);
  StartCoroutine(AfterSeconds(this, kBuyTrailDelay, &UI_Popup_StoreItem::EnableBuyButtonAndClose));
}

void UI_Popup_StoreItem::EnableBuyButtonAndClose() {
  // The shop is looked up again because half a second has passed since the last test. Only
  // clothing and den items have a HUD animation here; other purchases go straight on to closing.
  if (!UI_Shop::instance())
    if (UI_HUD* hud = UI_HUD::instance()) {
      if (avatarAccDef) hud->PlayInventoryAddedClothing();
      else if (denAccDef || denDef) hud->PlayInventoryAddedDenItem();
    }
  ToggleBoxColliders(true);
  StartCoroutine(AfterSeconds(this, kBuyCloseDelay, &UI_Popup_StoreItem::LocalClose));
}

// Hides the trail first, so it is not still showing if the same popup is used again.
void UI_Popup_StoreItem::LocalClose() {
  BuyShow(purchase.groupTrailFX, false);
  KVRTWindowManager::CloseWindow(_windowId, true, false);
}

void UI_Popup_StoreItem::ToggleBoxColliders(bool on) {
  for (const auto& collider : disableCollidersAfterPurchase)
    if (collider) collider->SetEnabled(on);
}

// The reference is passed by value, so the coroutine keeps its own copy across the wait. If the
// popup is destroyed in the meantime, the step is dropped.
Engine::Routine UI_Popup_StoreItem::AfterSeconds(Engine::Ref<UI_Popup_StoreItem> popup, float seconds,
                                                 void (UI_Popup_StoreItem::*step)()) {
  co_yield Engine::WaitForSeconds{seconds};
  if (UI_Popup_StoreItem* p = popup.get()) (p->*step)();
}
