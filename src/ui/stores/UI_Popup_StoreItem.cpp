/*
 * Shows one purchasable or owned item in a popup, with its model, texts, badges and currency skin.
 * The static openers load the window and then set the item; UpdateWindowPropertiesFromShop starts
 * the routine SpawnAccessory, which builds the display over several frames, while SetStoreItemInfo
 * fills fields and texts at once and spawns nothing. `displayPass_` ties a routine to the latest
 * request, so an older one stops at its next check. `_invItemInfo` marks an owned record, which
 * rules out colour swaps and the custom-text panel. Closing the popup clears the model, texts and
 * badges and also shuts the currency window.
 */
#include "ui/stores/UI_Popup_StoreItem.h"

#include <utility>

#include "actors/AvatarAccessoryCustom.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "data/catalogue/CurrencyDef.h"
#include "data/features/SocialEventDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LevelDef.h"
#include "data/defs/PurchasableDef.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/WidgetKit.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/behaviours/DenAccessoryBehaviour.h"
#include "engine/Animation.h"
#include "model/DenAccessoryInfo.h"
#include "model/InventoryItemInfo.h"
#include "model/PurchasedItemInfo.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "ui/dens/UI_DenCustomize.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/customize/UI_CustomAccessoryWindow.h"
#include "ui/inventory/TileCompanions.h"
#include "ui/inventory/UI_Btn_WishlistItem.h"
#include "ui/stores/UI_Btn_LootBoxNotify.h"
#include "ui/stores/UI_Btn_MasterblockCreator.h"
#include "ui/stores/UI_Window_Currency.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "ui/framework/SkinManager.h"
#include "util/SharedUtils.h"
#include "world/Interactable.h"
#include "world/RoomManager.h"

namespace {

void PopupShow(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Loads the popup's window on the shared routine runner and hands the popup to `setup`. Without a
// runner nothing opens and `setup` is dropped.
void PopupOpenThen(std::function<void(UI_Popup_StoreItem*)> setup) {
  GCR* gcr = GCR::instance();
  if (!gcr) return;
  gcr->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      UI_Popup_StoreItem::_windowId,
      [setup = std::move(setup)](KVRTWindow*) {
        // The window is looked up again by its type, so `setup` runs with a real popup or not at
        // all.
        if (auto* popup = KVRTWindowManager::GetWindow<UI_Popup_StoreItem>(UI_Popup_StoreItem::_windowId)) setup(popup);
      },
      &KVRTWindowManager::FindWindowOf<UI_Popup_StoreItem>));
}

// An owned record as the popup's item: the record, its kind, its currency and price.
std::shared_ptr<IPurchasable> PopupEntryOf(const std::shared_ptr<PurchasedItemInfo>& record);

constexpr const char* kPopupInteractiveIcon = "33924";

// Goes through the shared def, and gives an empty string when there is no item or no shared def.
// The potion layout uses that to tell whether a description needs room.
std::string PopupAdditionalInfo(const UI_Popup_StoreItem* popup) {
  const auto item = popup->purchasableDef();
  const PurchasableDef* shared = item ? item->sharedPurchasableDef() : nullptr;
  return shared ? shared->AdditionalInfoString() : std::string();
}

// Runs `step` on the popup a number of frames later, unless the popup is gone by then.
void PopupAfterFrames(UI_Popup_StoreItem* popup, int32_t frames, std::function<void(UI_Popup_StoreItem&)> step) {
  const Engine::Ref<UI_Popup_StoreItem> self(popup);
  OV::Waiters::WaitController::DoAfterFrames(frames, [self, step = std::move(step)] {
    if (UI_Popup_StoreItem* p = self.get()) step(*p);
  });
}

}  // namespace

Engine::MemberTable UI_Popup_StoreItem::PurchaseObjects::MakeMemberTable() {
  using P = PurchaseObjects;
  return Engine::MemberTableBuilder<P>("UI_Popup_StoreItem.PurchaseObjects")
      .Field("transformBottomLeft", &P::transformBottomLeft)
      .Field("transformBottonRight", &P::transformBottonRight)
      .Field("transformCenter", &P::transformCenter)
      .Field("bgScale", &P::bgScale)
      .Field("spriteScrim", &P::spriteScrim)
      .Field("groupTrailFX", &P::groupTrailFX)
      .Build();
}

Engine::MemberTable UI_Popup_StoreItem::MakeMemberTable() {
  using P = UI_Popup_StoreItem;
  return Engine::MemberTableBuilder<P>("UI_Popup_StoreItem")
      .Base<KVRTWindow>()
      .Field("purchase", &P::purchase)
      .Field("labelItemName", &P::labelItemName)
      .Field("labelItemPrice", &P::labelItemPrice)
      .Field("labelItemPrice2", &P::labelItemPrice2)
      .Field("labelQuantityOwned", &P::labelQuantityOwned)
      .Field("labelDuration", &P::labelDuration)
      .Field("groupPriceTag", &P::groupPriceTag)
      .Field("groupSapphires", &P::groupSapphires)
      .Field("groupOwned", &P::groupOwned)
      .Field("spritePriceTag", &P::spritePriceTag)
      .Field("iconCurrency", &P::iconCurrency)
      .Field("iconItem", &P::iconItem)
      .Field("spawnedItemParent", &P::spawnedItemParent)
      .Field("buttonBuy", &P::buttonBuy)
      .Field("buttonTryOn", &P::buttonTryOn)
      .Field("buttonSwapColor", &P::buttonSwapColor)
      .Field("inputBlocker", &P::inputBlocker)
      .Field("groupProcessing", &P::groupProcessing)
      .Field("groupLoading", &P::groupLoading)
      .Field("groupFinishedLoading", &P::groupFinishedLoading)
      .Field("groupPurchased", &P::groupPurchased)
      .Field("groupIsInteractive", &P::groupIsInteractive)
      .Field("groupIsSet", &P::groupIsSet)
      .Field("groupIsWallpaper", &P::groupIsWallpaper)
      .Field("groupisFlooring", &P::groupisFlooring)
      .Field("groupIsPetClothing", &P::groupIsPetClothing)
      .Field("groupIsPotion", &P::groupIsPotion)
      .Field("groupPotionDuration", &P::groupPotionDuration)
      .Field("groupOnOff", &P::groupOnOff)
      .Field("groupMembersOnly", &P::groupMembersOnly)
      .Field("customAccessoryWindow", &P::customAccessoryWindow)
      .Field("groupIsLootBoxToken", &P::groupIsLootBoxToken)
      .Field("buttonWishlist", &P::buttonWishlist)
      .Field("mbCreator", &P::mbCreator)
      .Field("msCreator", &P::msCreator)
      .Field("purchaseSuccessSound", &P::purchaseSuccessSound)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Popup_StoreItem);
KVRT_REGISTER_TYPE(UI_Popup_StoreItem);

UI_Popup_StoreItem::UI_Popup_StoreItem() = default;
UI_Popup_StoreItem::UI_Popup_StoreItem(const UI_Popup_StoreItem& other) = default;
UI_Popup_StoreItem::~UI_Popup_StoreItem() {
  // Cleared just when it still points here, so destroying an old popup does not lose a newer one
  // that took the slot in MAwake.
  if (_instance.get() == this) _instance = nullptr;
}

// --- openers ---

void UI_Popup_StoreItem::PreviewItem(std::shared_ptr<PurchasableDef> def, const std::string& storeDefID,
                                     bool allowColorSwitch, bool allowPurchase) {
  PreviewItem(std::vector<std::shared_ptr<PurchasableDef>>{std::move(def)}, storeDefID, allowColorSwitch, allowPurchase);
}

// The store id decides purchase permission at first, then the caller's argument replaces it.
void UI_Popup_StoreItem::PreviewItem(const std::vector<std::shared_ptr<PurchasableDef>>& defs,
                                     const std::string& storeDefID, bool allowColorSwitch, bool allowPurchase) {
  PopupOpenThen([defs, storeDefID, allowColorSwitch, allowPurchase](UI_Popup_StoreItem* popup) {
    popup->UpdateWindowPropertiesFromShop(storeDefID, defs, !storeDefID.empty());
    popup->forceNoChangeColor = !allowColorSwitch;
    // This may come after the display routine has started, because the routine waits a frame
    // before it acts on the permission. With an empty store id and `allowPurchase` true, the flag
    // goes from false to true before the price tag and the currency window are decided.
    popup->_allowPurchase = allowPurchase;
  });
}

void UI_Popup_StoreItem::OpenWithItemInfo(std::shared_ptr<PurchasedItemInfo> info) {
  PopupOpenThen([info = std::move(info)](UI_Popup_StoreItem* popup) {
    // The record must be in place before the display starts: the routine reads it to turn colour
    // swaps off and to ask for the model by record instead of by def.
    popup->_invItemInfo = info;
    const auto entry = PopupEntryOf(info);
    popup->UpdateWindowPropertiesFromShop("", entry, false);
    // Fills the typed views and texts at once and reports the viewing, while the routine started
    // above is still waiting to spawn the model.
    popup->SetStoreItemInfo("", entry, false);
  });
}

void UI_Popup_StoreItem::OpenAsYesNoDialogWithItemInfo(std::shared_ptr<PurchasedItemInfo> info, std::string yesText,
                                                       std::string noText, ResponseCallback onResponse) {
  PopupOpenThen([info = std::move(info), yesText = std::move(yesText), noText = std::move(noText),
                 onResponse = std::move(onResponse)](UI_Popup_StoreItem* popup) {
    popup->_invItemInfo = info;
    popup->UpdateWindowPropertiesFromShop("", PopupEntryOf(info), false);
    PopupShow(popup->groupYesNoDialog, true);
    // Stored for the Yes and No buttons, which pass their answer through it.
    popup->onResponse = onResponse;
    (void)yesText;
    (void)noText;
  });
}

void UI_Popup_StoreItem::OpenAsYesNoSelectionDialogWithItemInfo(std::shared_ptr<PurchasedItemInfo> info,
                                                                std::function<void()> onNextSelection,
                                                                std::string yesText, std::string noText,
                                                                ResponseCallback onResponse) {
  PopupOpenThen([info = std::move(info), onNextSelection = std::move(onNextSelection),
                 onResponse = std::move(onResponse)](UI_Popup_StoreItem* popup) {
    popup->_invItemInfo = info;
    popup->UpdateWindowPropertiesFromShop("", PopupEntryOf(info), false);
    PopupShow(popup->groupYesNoWithSelectionDialog, true);
    popup->onNextSelection = onNextSelection;
    popup->onResponse = onResponse;
  });
  (void)yesText;
  (void)noText;
}

// Yes hands back the record on show, or null if it is not a PurchasedItemInfo; No passes null.
// Neither handler closes the popup itself, so that is left to the callback.
void UI_Popup_StoreItem::BtnClicked_DialogYes() {
  if (onResponse) onResponse(true, std::dynamic_pointer_cast<PurchasedItemInfo>(_invItemInfo));
}

void UI_Popup_StoreItem::BtnClicked_DialogNo() {
  if (onResponse) onResponse(false, nullptr);
}

void UI_Popup_StoreItem::BtnClicked_DialogSelection() {
  if (onNextSelection) onNextSelection();
}

// --- item display ---

void UI_Popup_StoreItem::UpdateWindowPropertiesFromShop(const std::string& storeDefID,
                                                        std::shared_ptr<IPurchasable> item, bool allowPurchase) {
  _allowPurchase = allowPurchase;
  _purchasableDef = std::move(item);
  _storeDefID = storeDefID;
  SetCurrencyIcons();
  // A higher number ends a routine that is still under way. If pass 4 is waiting for its model
  // when another item is set, it wakes, finds 5 and returns, so two items are not built under one
  // parent.
  ++displayPass_;
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(SpawnAccessory(this, displayPass_));
}

// Keeps the whole list but displays its first entry. An empty list passes null, on which the
// display routine returns before it changes anything.
void UI_Popup_StoreItem::UpdateWindowPropertiesFromShop(const std::string& storeDefID,
                                                        const std::vector<std::shared_ptr<PurchasableDef>>& items,
                                                        bool allowPurchase) {
  _purchasableDefs.assign(items.begin(), items.end());
  _purchasableDefIndex = 0;
  UpdateWindowPropertiesFromShop(storeDefID, _purchasableDefs.empty() ? nullptr : _purchasableDefs.front(),
                                 allowPurchase);
}

// Wraps the item in a list of one. A null item still makes one entry, so the list is not empty but
// its front is null, which the steps below allow for.
void UI_Popup_StoreItem::SetStoreItemInfo(const std::string& storeDefID, std::shared_ptr<IPurchasable> item,
                                          bool allowPurchase) {
  SetStoreItemInfo(storeDefID, std::vector<std::shared_ptr<IPurchasable>>{std::move(item)}, allowPurchase);
}

// The immediate half of showing an item: it stores the request, casts the item to its kind, sets
// scales and texts and reports the viewing. The order matters, as the icons need the item and the
// scaling needs the typed views. It starts no model, so a caller that wants one also has to start
// a display pass.
void UI_Popup_StoreItem::SetStoreItemInfo(const std::string& storeDefID,
                                          const std::vector<std::shared_ptr<IPurchasable>>& items, bool allowPurchase) {
  // 1.
  _purchasableDef = items.empty() ? nullptr : items.front();
  _storeDefID = storeDefID;
  _purchasableDefs = items;
  _allowPurchase = allowPurchase;
  // 2.
  if (!allowPurchase) PopupShow(groupIsSet, false);
  // 3.
  SetCurrencyIcons();
  // 4.
  TakeTypedViews();
  // 5.
  if (const auto def = std::dynamic_pointer_cast<PurchasableDef>(_purchasableDef))
    _allowChangeColor = SharedUtils::AllowSwapColor(def.get());
  // 6.
  if (!denAccDef && !avatarAccDef) {
    // An avatar's parent is shrunk to 70%, while a potion, shown through its icon, is enlarged
    // three times instead. The icon is looked up again inside the delayed step, since it may be
    // gone three frames later.
    if (avDef && spawnedItemParent) spawnedItemParent->transform()->SetLocalScale(Engine::Vector3(0.7f, 0.7f, 0.7f));
    else if (potionDef)
      PopupAfterFrames(this, 3, [](UI_Popup_StoreItem& popup) {
        if (Engine::UITexture* icon = popup.iconItem.get()) {
          icon->keepAspectRatio = Engine::AspectRatioSource::Free;
          icon->transform()->SetLocalScale(Engine::Vector3(3.0f, 3.0f, 1.0f));
        }
      });
  }
  // 7.
  ResetDisplayPriceAndNames();
  // The labels were emptied first because SetData writes no name or price for a null item, and the
  // previous item's texts would otherwise stay.
  SetData();
  // 8.
  AnalyticsManager* analytics = AnalyticsManager::instance();
  const PurchasableDef* shared = _purchasableDef ? _purchasableDef->sharedPurchasableDef() : nullptr;
  // Reported under the shared def's name and the current level's name; an unknown level is sent as
  // an empty string.
  if (analytics && shared) {
    const auto event = AnalyticsChartData::GetDefWithDefID("17467", false);
    const auto level = LevelChartData::GetDefWithDefID(RoomManager::currentLevelID.value_or(""), false);
    analytics->KVEvent(event.get(), shared->defName, level ? level->defName : std::string());
  }
}

// Starts a new pass for the item already set, for use after SetStoreItemInfo. The routine is
// started on the popup itself, not on the GCR runner that UpdateWindowPropertiesFromShop uses.
void UI_Popup_StoreItem::SpawnUIItem() {
  ++displayPass_;
  StartCoroutine(SpawnAccessory(this, displayPass_));
}

void UI_Popup_StoreItem::SetCurrencyIcons() {
  // Without an item there is no currency to show, so the icons stay as they are.
  if (!_purchasableDef) return;
  for (const auto& widget : {iconCurrency, iconCurrency2})
    SharedUtils::SetCurrencyIcon(_purchasableDef->CurrencyType(), widget.get(), 0);
}

// Casts the item's def to each kind the popup treats specially. A failed cast gives null, which
// also clears the kind left from the previous item, so later code can test these pointers to
// choose a layout.
void UI_Popup_StoreItem::TakeTypedViews() {
  std::shared_ptr<BaseDef> def = std::dynamic_pointer_cast<BaseDef>(_purchasableDef);
  // The record's def steps in when the item is null or is not itself a def.
  if (!def && _invItemInfo) def = _invItemInfo->def;
  avatarAccDef = std::dynamic_pointer_cast<AvatarAccessoryDef>(def);
  denAccDef = std::dynamic_pointer_cast<DenAccessoryDef>(def);
  denDef = std::dynamic_pointer_cast<DenDef>(def);
  potionDef = std::dynamic_pointer_cast<PotionDef>(def);
  packStatusDef = std::dynamic_pointer_cast<PackStatusDef>(def);
  avDef = std::dynamic_pointer_cast<AvatarDef>(def);
  denAudioDef = std::dynamic_pointer_cast<DenAudioDef>(def);
  currencyExchangeDef = std::dynamic_pointer_cast<CurrencyExchangeDef>(def);
}

bool UI_Popup_StoreItem::IsOwnedRecord() const { return _invItemInfo != nullptr; }

// Builds the display in steps spread over frames: skin, currency window, badges, model,
// behaviours, texts. The popup can be destroyed or given another item during any wait, so each
// `co_yield` is followed by a `stale()` check before the popup is touched. A new wait needs the
// same check.
Engine::Routine UI_Popup_StoreItem::SpawnAccessory(Engine::Ref<UI_Popup_StoreItem> popup, int32_t pass) {
  UI_Popup_StoreItem* p = popup.get();
  // Refreshes `p` as well as testing it, so skipping the call after a wait would leave a pointer
  // that may dangle.
  auto stale = [&popup, pass, &p] {
    p = popup.get();
    return !p || p->displayPass_ != pass;
  };
  // A null item leaves before Loading(true), so the buttons are not disabled by a pass that would
  // not enable them again.
  if (stale() || !p->_purchasableDef) co_return;
  // 1. Skin of the item's currency.
  p->Loading(true);
  const CurrencyType currency = p->_purchasableDef->CurrencyType();
  co_yield nullptr;  // the opener's purchase argument is read after this wait
  if (stale()) co_return;
  // Waited for, because it sets `_currencyType`, which the currency window below is opened with.
  co_yield SetSkin(popup, currency);
  if (stale()) co_return;
  // 2. The currency window beside the popup.
  if (p->_allowPurchase)
    UI_Window_Currency::Open(p->_currencyType, true, -1, UI_Window_Currency::CurrencyWindowFormat::Default,
                             p->_purchasableDef);
  co_yield nullptr;
  if (stale()) co_return;
  // 3. Reset.
  p->_isInteractive = false;
  // Starts as false, since just the den and avatar accessory branches below can turn it on.
  p->_allowChangeColor = false;
  // Openers that go through UpdateWindowPropertiesFromShop alone have not cast the item yet, and
  // the badge tests below depend on the result.
  p->TakeTypedViews();
  if (p->iconItem) p->iconItem->transform()->SetLocalPosition(Engine::Vector3::zero());
  // Being a PotionDef is not enough for the badge; its resource type must be Potion too.
  PopupShow(p->groupIsPotion, p->potionDef && p->potionDef->resourceType == ResourceType::Potion);
  PopupShow(p->groupSeePrizes, false);
  PopupShow(p->groupIsWallpaper, p->denAccDef && p->denAccDef->itemType == DenAccessoryDef::EItemType::WALLPAPER);
  PopupShow(p->groupisFlooring, p->denAccDef && p->denAccDef->itemType == DenAccessoryDef::EItemType::FLOORING);
  PopupShow(p->groupPotionDuration, p->potionDef && p->potionDef->duration > 0);
  PopupShow(p->groupIsPetClothing, p->avatarAccDef && p->avatarAccDef->isPetAccessory());
  // Emptied and hidden for each new item; step 12 brings it back if the new model needs it.
  if (UI_CustomAccessoryWindow* custom = p->customAccessoryWindow.get()) {
    custom->Clear();
    custom->gameObject()->SetActive(false);
  }
  // 4. By kind.
  Engine::Ref<DenAccessoryDataObject> dataObject;
  // `dataObject` stays null for other kinds and when none is delivered, which skips the
  // interactive badge, the behaviours and the animation switch further down.
  if (p->denAccDef) {
    // A local copy keeps the def alive through the wait, even if the popup moves on to another
    // item.
    const std::shared_ptr<DenAccessoryDef> def = p->denAccDef;
    co_yield Interactable::GetDenAccessoryDataObject(def, p->gameObject(),
                                                     [&dataObject](DenAccessoryDataObject* d) { dataObject = d; });
    if (stale()) co_return;
    if (const DenAccessoryDataObject* data = dataObject.get()) {
      // A pet item counts as a toy unless its behaviour type is DNA, and a toy counts as
      // interactive even with empty social info. A pet item with another behaviour and no social
      // info therefore sets both flags and gets the pet icon; a non-pet item with social info gets
      // the general icon.
      p->_isPetToy = def->IsPetItem() && def->behaviorType != DenAccessoryDef::BehaviorType::DNA;
      p->_isInteractive = !data->socialInfo.empty() || p->_isPetToy;
      if (p->_isPetToy)
        SharedUtils::SetPetTypeIcon(def->allowedPetIDs, def->allowAllPets, p->textureIsInteractive.get());
      else if (p->_isInteractive)
        SharedUtils::SetIconUsingImageDefID(kPopupInteractiveIcon, p->textureIsInteractive.get(),
                                            SharedUtils::EImageQuality::DeviceHigh, nullptr, true, true, true);
    }
    // Swapping needs a second colour set: three sets allow it, one does not.
    p->_allowChangeColor = def->colorDefIDs.size() > 1;
  } else if (p->avatarAccDef) {
    p->_allowChangeColor = p->avatarAccDef->colorDefIDs.size() > 1;
  } else if (p->potionDef) {
    if (p->labelDuration) p->labelDuration->text = SharedUtils::FormatTimer(p->potionDef->duration);
    // Worked out now and captured for the delayed step. A description lifts the icon by 90 units
    // to make room, which has to come after the reset to zero in step 3.
    const bool described = !PopupAdditionalInfo(p).empty();
    PopupAfterFrames(p, 3, [described](UI_Popup_StoreItem& shown) {
      if (Engine::UITexture* icon = shown.iconItem.get()) {
        icon->keepAspectRatio = Engine::AspectRatioSource::Free;
        if (described) icon->transform()->SetLocalPosition(Engine::Vector3(0, 90, 0));
        icon->MakePixelPerfect();
      }
    });
  }
  // 5.
  if (auto* spin = p->GetComponentInChildren<UI_SpinWithMouse>(true)) {
    const PurchasableDef* shared = p->_purchasableDef->sharedPurchasableDef();
    spin->SetEnabled(shared && SharedUtils::IsSpinnable(shared));
  }
  // Must follow the branches by kind, because it overrides them: a den item with three colour sets
  // ends up with no swap when it is shown from an owned record.
  if (p->IsOwnedRecord()) p->_allowChangeColor = false;
  p->_colorIndex = 0;
  // Drops the rotation left by spinning the previous item.
  if (p->spawnedItemParent) p->spawnedItemParent->transform()->SetLocalRotation(Engine::Quaternion::identity());
  p->DestroySpawnedItem();
  co_yield nullptr;
  if (stale()) co_return;
  // 6. The model.
  if (CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance(); cache && p->spawnedItemParent)
    cache->ClearCachedObject(p->spawnedItemParent.get());
  if (p->spawnedItemParent) {
    SharedUtils::ModelFlags flags;
    flags.useUIRotation = true;
    flags.useIconShader = true;
    // With an owned record GetModel is given the record itself; otherwise it gets the item on
    // show. Both calls target the same parent and icon.
    const auto record = std::dynamic_pointer_cast<PurchasedItemInfo>(p->_invItemInfo);
    if (record)
      co_yield SharedUtils::GetModel(p->spawnedItemParent, p->iconItem, record, flags, nullptr, false);
    else
      co_yield SharedUtils::GetModel(p->spawnedItemParent, p->iconItem, p->_purchasableDef, flags, nullptr, false);
  }
  if (stale()) co_return;
  // 7. One model under the parent.
  if (Engine::GameObject* parent = p->spawnedItemParent.get()) {
    Engine::Transform* t = parent->transform();
    // The first child is taken as the model; no child, as when the item has just an icon, leaves
    // it null.
    p->_spawnedItem = t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
    // Runs backwards and stops at 1, because DestroyImmediate shifts the later children down at
    // once. With three children it removes index 2, then 1, and keeps 0.
    for (int i = t->childCount() - 1; i >= 1; --i) Engine::Object::DestroyImmediate(t->GetChild(i)->gameObject());
  }
  // 8. The den item's behaviours that are wanted on previews, three frames later.
  if (const DenAccessoryDataObject* data = dataObject.get(); data && !data->behaviourData.empty()) {
    std::shared_ptr<DenAccessoryInfo> record = std::dynamic_pointer_cast<DenAccessoryInfo>(p->_invItemInfo);
    // The behaviours are set up from a record, so an item that is not owned gets a temporary one
    // made from its def, in the def's first colour set.
    if (!p->IsOwnedRecord()) {
      record = DenAccessoryInfo::Create(std::static_pointer_cast<BaseDef>(p->denAccDef));
      const auto& colors = p->denAccDef->colorDefIDs;
      // Four colours are read, so a shorter set is passed over and the record keeps the colours it
      // was created with.
      if (record && !colors.empty() && colors.front().size() > 3) {
        const auto& first = colors.front();
        record->SetColors(first[0], first[1], first[2], first[3]);
      }
    }
    // Captures the Ref and the shared record, not the raw `data` pointer, so both can be checked
    // or kept alive when the step runs.
    PopupAfterFrames(p, 3, [dataObject, record](UI_Popup_StoreItem& shown) {
      if (!dataObject || !shown.spawnedItemParent) return;
      DenAccessoryBehaviours::SetupOn(dataObject.get(), shown.spawnedItemParent.get(), record, true, true, true);
    });
  }
  // 9. No mesh collider on the preview.
  if (p->spawnedItemParent)
    for (Engine::MeshCollider* collider : p->spawnedItemParent->GetComponentsInChildren<Engine::MeshCollider>(true))
      Engine::Object::Destroy(collider);
  // 10. Texts.
  p->SetData();
  // 11.
  PopupShow(p->groupIsInteractive, p->_isInteractive);
  if (p->buttonEcoItem) p->buttonEcoItem->Setup(p->_purchasableDef->sharedPurchasableDef());
  if (const DenAccessoryDataObject* data = dataObject.get(); data && data->dontAnimateInUI && p->spawnedItemParent)
    for (Engine::Animation* animation : p->spawnedItemParent->GetComponentsInChildren<Engine::Animation>(true))
      animation->SetEnabled(false);
  // 12. The custom-text panel of a customisable accessory for sale.
  if (UI_CustomAccessoryWindow* custom = p->customAccessoryWindow.get();
      custom && !p->IsOwnedRecord() && p->_allowPurchase && p->spawnedItemParent) {
    // Whether the item takes custom text is known from the spawned model alone, so this has to
    // come after step 6.
    if (auto* component = p->spawnedItemParent->GetComponentInChildren<AvatarAccessoryCustom>(true)) {
      custom->gameObject()->SetActive(true);
      custom->Setup(component, p->_purchasableDef->sharedPurchasableDef());
    }
  }
  // 13.
  co_yield nullptr;
  if (stale()) co_return;
  // Set last, so a pass that was cut short does not let SetSkin take its early exit.
  p->_initialSetupComplete = true;
  p->Loading(false);
}

// Loads the skin for a currency and shows it once ready. It returns early when that currency's
// skin is already known and a full display pass has finished. It checks just that the popup still
// exists after the download; the pass check is left to the caller.
Engine::Routine UI_Popup_StoreItem::SetSkin(Engine::Ref<UI_Popup_StoreItem> popup, CurrencyType currency) {
  UI_Popup_StoreItem* p = popup.get();
  if (!p) co_return;
  // 1.
  if (p->skinKnown_ && p->_currencyType == currency && p->_initialSetupComplete) co_return;
  // 2.
  p->LoadingSkin(true);
  // 3.
  SkinManager* skins = SkinManager::instance();
  std::string skin;
  // Gems and EcoCredits share one skin. Another currency, or a missing manager, leaves the name
  // empty: nothing is downloaded, but the steps after it still run and record the currency.
  if (skins) {
    if (currency == CurrencyType::Gems || currency == CurrencyType::EcoCredits) skin = skins->skinGems;
    else if (currency == CurrencyType::Sapphires) skin = skins->skinSapphires;
    else if (currency == CurrencyType::Tickets) skin = skins->skinTickets;
  }
  if (!skin.empty()) co_yield KVRTWindow::DownloadAndSetSkin(skin, p->gameObject());
  // Fetched again because the popup may have been destroyed during the download.
  p = popup.get();
  if (!p) co_return;
  // 4.
  if (UI_Window_Currency* window = UI_Window_Currency::instance())
    if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(UI_Window_Currency::SetSkin(window, currency));
  // 5.
  PopupShow(p->groupSapphires, currency == CurrencyType::Sapphires);
  p->LoadingSkin(false);
  // Recorded after the skin is in place, since these two fields feed the early exit above.
  p->_currencyType = currency;
  p->skinKnown_ = true;
}

void UI_Popup_StoreItem::SetData() {
  // The texts of the item (name and price); its information badges are not shown yet.
  const PurchasableDef* shared = _purchasableDef ? _purchasableDef->sharedPurchasableDef() : nullptr;
  // The name comes from the shared def, while the price and the members-only mark come from the
  // item itself. GetLocalizedName cannot be called on a const def, hence the cast.
  if (labelItemName && shared) labelItemName->text = const_cast<PurchasableDef*>(shared)->GetLocalizedName();
  if (labelItemPrice && _purchasableDef) labelItemPrice->text = SharedUtils::FormatNumber(_purchasableDef->GetCost());
  PopupShow(groupPriceTag, _allowPurchase);
  const bool memberOnly = _purchasableDef && _purchasableDef->isMemberOnly();
  for (const auto& group : groupMembersOnly) PopupShow(group, memberOnly);
  SetupIsOwned();
}

// Counts the player's copies of the item. With none, or with no item, the group is hidden and the
// label still reads 0.
void UI_Popup_StoreItem::SetupIsOwned() {
  _numOwned = _purchasableDef ? static_cast<int32_t>(SharedUtils::GetOwnedItemList(_purchasableDef.get()).size()) : 0;
  PopupShow(groupOwned, _numOwned > 0);
  if (labelQuantityOwned) labelQuantityOwned->text = std::to_string(_numOwned);
}

// --- small state operations ---

void UI_Popup_StoreItem::Loading(bool inLoading) {
  if (buttonBuy) {
    buttonBuy->isEnabled = !inLoading;
    buttonBuy->gameObject()->SetActive(_allowPurchase);
  }
  if (buttonSwapColor) buttonSwapColor->isEnabled = !inLoading;
  if (buttonTryOn) {
    buttonTryOn->isEnabled = !inLoading;
    buttonTryOn->gameObject()->SetActive(_allowPurchase);
  }
}

// The model is hidden while a purchase is being processed, so it does not show along with the
// processing group.
void UI_Popup_StoreItem::Processing(bool inProcessing) {
  if (_spawnedItem) _spawnedItem->SetActive(!inProcessing);
  PopupShow(groupProcessing, inProcessing);
}

// The two groups are opposites, so exactly one of those present is switched on.
void UI_Popup_StoreItem::LoadingSkin(bool inLoading) {
  PopupShow(groupLoading, inLoading);
  PopupShow(groupFinishedLoading, !inLoading);
}

// Clears the children of the model's parent, then a model that is no longer under that parent,
// then the icon's texture. It does nothing harmful when there is no model, so it can run both
// before a spawn and on closing.
void UI_Popup_StoreItem::DestroySpawnedItem() {
  if (Engine::GameObject* parent = spawnedItemParent.get()) {
    Engine::Transform* t = parent->transform();
    // Backwards for the same reason as in the display routine, but down to 0, as no child is kept.
    for (int i = t->childCount() - 1; i >= 0; --i) Engine::Object::DestroyImmediate(t->GetChild(i)->gameObject());
  }
  if (_spawnedItem) Engine::Object::DestroyImmediate(_spawnedItem.get());
  _spawnedItem = nullptr;
  if (iconItem) iconItem->SetMainTexture(nullptr);
}

void UI_Popup_StoreItem::ResetDisplayPriceAndNames() {
  for (const auto& label : {labelItemName, labelItemPrice, labelItemPrice2})
    if (label) label->text.clear();
}

// With `localize` the text is a localization id; without it the text is shown as given. The second
// price label is refreshed too, if an item is set.
void UI_Popup_StoreItem::SetItemName(const std::string& text, bool localize) {
  if (labelItemName) labelItemName->text = localize ? LocalizationChartData::Get(text) : text;
  if (labelItemPrice2 && _purchasableDef) labelItemPrice2->text = SharedUtils::FormatNumber(_purchasableDef->GetCost());
}

// Brings the popup back on the item it last showed. Closing cleared both texts and model, so it
// needs both halves: SetStoreItemInfo for the fields and SpawnUIItem for the model. Purchase is
// allowed whatever it was before, and the item list shrinks to this one entry.
void UI_Popup_StoreItem::RecycleHandler(KVRTWindow* /*window*/) {
  if (GCR* gcr = GCR::instance())
    gcr->StartCoroutine(KVRTWindowManager::OpenBundledWindow(_windowId, nullptr, &KVRTWindowManager::FindWindowOf<UI_Popup_StoreItem>));
  SetStoreItemInfo(_storeDefID, _purchasableDef, true);
  SpawnUIItem();
}

// --- life cycle ---

void UI_Popup_StoreItem::MAwake() {
  KVRTWindow::MAwake();
  _instance = this;
  numOfItems = 1;
  BindButtons();
  // Disabled until a display pass ends with Loading(false), so they cannot be pressed before there
  // is an item.
  for (const auto& button : {buttonBuy, buttonSwapColor, buttonTryOn})
    if (button) button->isEnabled = false;
}

// Resets what the last showing may have left behind, such as the processing state, the background
// scale and the scrim.
void UI_Popup_StoreItem::MOnEnable() {
  KVRTWindow::MOnEnable();
  Processing(false);
  if (purchase.bgScale) purchase.bgScale->SetLocalScale(Engine::Vector3::one());
  // Black at 136/255, about 53% opacity.
  if (purchase.spriteScrim) purchase.spriteScrim->color = Engine::Color(0, 0, 0, 136.0f / 255.0f);
  PopupShow(inputBlocker, true);
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(false);
  // Paired with the removal in MOnDisable, so a closed popup does not react to replies.
  RegisterReplyListeners(true);
}

// Writes visibility from the flags each frame, so code that changes a flag needs no refresh of its
// own.
void UI_Popup_StoreItem::MUpdate() {
  KVRTWindow::MUpdate();
  PopupShow(groupOnOff, isVisible);
  // Both flags must agree: an item with several colours still hides the button if the opener
  // passed `allowColorSwitch` as false.
  if (buttonSwapColor) buttonSwapColor->gameObject()->SetActive(_allowChangeColor && !forceNoChangeColor);
  // Repeated each frame, so a potion icon keeps its triple size when layout or a new texture
  // changes the scale.
  if (potionDef && iconItem) iconItem->transform()->SetLocalScale(Engine::Vector3(3.0f, 3.0f, 1.0f));
}

// Returns the popup to a neutral state for its next opening and closes the windows that go with
// it. The item itself stays set, which RecycleHandler relies on.
void UI_Popup_StoreItem::MOnDisable() {
  KVRTWindow::MOnDisable();
  if (const PurchasableDef* shown = _purchasableDef ? _purchasableDef->sharedPurchasableDef() : nullptr)
    Dbg::Log("#Store# Popup closed on " + shown->defName);
  if (textureSet) textureSet->SetMainTexture(nullptr);
  const UI_DenCustomize* denCustomize = UI_DenCustomize::instance();
  // The HUD returns just when den customizing is not open.
  if (UI_HUD* hud = UI_HUD::instance(); hud && !(denCustomize && denCustomize->IsOpen())) hud->TweenIn();
  PopupShow(groupPurchased, false);
  DestroySpawnedItem();
  ResetDisplayPriceAndNames();
  // Enables the buttons again in case the popup closed in the middle of a display pass.
  Loading(false);
  RegisterReplyListeners(false);
  // The display routine opened this window beside the popup, so it has to close with it.
  KVRTWindowManager::CloseWindow(UI_Window_Currency::_windowId, true, false);
  for (const auto& group : {groupisFlooring, groupIsInteractive, groupIsPetClothing, groupIsPotion, groupIsBlueprint,
                            groupIsSet, groupOwned, groupSeePrizes, status.groupStatus})
    PopupShow(group, false);
  if (buttonEcoItem) buttonEcoItem->gameObject()->SetActive(false);
  if (groupIsLootBoxToken) groupIsLootBoxToken->gameObject()->SetActive(false);
  // Checked first, so that a close request goes out just for a fitting room that is open.
  if (const KVRTWindow* fitting = KVRTWindowManager::GetWindow("UI_Window_FittingRoom"); fitting && fitting->IsOpen())
    KVRTWindowManager::CloseWindow("UI_Window_FittingRoom", true, false);
  _allowChangeColor = false;
}

void UI_Popup_StoreItem::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  // May repeat the removal made in MOnDisable, so RegisterReplyListeners(false) has to tolerate a
  // second call.
  RegisterReplyListeners(false);
  if (_instance.get() == this) _instance = nullptr;
}

namespace {

// Gives null for a null record and also for a def that is not an IPurchasable; the display routine
// then returns at its first check.
std::shared_ptr<IPurchasable> PopupEntryOf(const std::shared_ptr<PurchasedItemInfo>& record) {
  // Shown through the record's def; its price is the record's.
  return record ? std::dynamic_pointer_cast<IPurchasable>(record->def) : nullptr;
}

}  // namespace
