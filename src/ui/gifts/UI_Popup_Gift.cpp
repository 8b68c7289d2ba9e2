/*
 * Shows queued gifts one after another and sends the player's answer to the server.
 * NextGiftOrClose takes a gift from the class-wide queue and hands it to Setup, which resets the
 * widgets and starts the SpawnItem coroutine. SpawnItem builds a picture or model by inventory
 * type; FinishSpawn then themes the window, slides it in and sets ItemSpawned, which the OK button
 * requires. Accepting or declining moves on without waiting for a reply, so coroutines and
 * callbacks can outlast their gift and recheck the popup, and often the gift, before touching
 * widgets. Closing with nothing left to show switches to the last animal and pet.
 */
#include "ui/gifts/UI_Popup_Gift.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/CoreSceneBehaviourExtensions.h"
#include "core/routines/GCR.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/charts/BadgeChartData.h"
#include "data/charts/BuddyCardItemsChartData.h"
#include "data/charts/BundlePackChartData.h"
#include "data/charts/NameBadgeChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/BuddyCardItemsDef.h"
#include "data/defs/ColorDef.h"
#include "data/features/BookDefs.h"
#include "data/features/InterfaceDefs.h"
#include "actors/ActorBase.h"
#include "economy/ExpeditionManager.h"
#include "engine/Transform.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/pet/PetMessages.h"
#include "ui/customize/UI_Btn_ExpeditionItem.h"
#include "ui/gifts/UI_Btn_GiftRedeem.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "ui/inventory/UI_AlphaItemSideBar.h"
#include "ui/inventory/UI_BlueprintInfo.h"
#include "ui/inventory/UI_CraftingInfoButton.h"
#include "ui/inventory/UI_Window_ChooseItem.h"
#include "ui/inventory/UI_Window_PrizeList.h"
#include "ui/pets/UI_Window_PetShop.h"
#include "ui/stores/UI_Window_IncentivizedAdUpsell.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/core/CoreSharedUtils.h"
#include "data/charts/CurrencyChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/PurchasableDef.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/GiftInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/gift/GiftHandler.h"
#include "net/replies/gift/GiftMessages.h"
#include "net/requests/GiftXtHandler.h"
#include "net/requests/PetXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/input/KeyboardManager.h"
#include "ui/inventory/UI_Window_RecycleItem.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"
#include "util/InvariantNumber.h"
#include "engine/MemberTableBuilder.h"
#include "engine/BundleTypes.h"
#include "actors/AvatarManager.h"

namespace {

constexpr const char* kMonthlyRewardsWindow = "UI_Window_MonthlyRewards";
constexpr const char* kRegisterWindow = "UI_Window_Account_Register";
constexpr float kGiftSlideSeconds = 0.7f;
// Local height at which the window waits while the item loads; the slide in FinishSpawn brings it
// from here to 0.
constexpr float kGiftOutOfViewY = 2000.0f;
constexpr const char* kExpeditionPetActor = "22087";
// MUpdate applies this while an expedition gift shows and puts the reroll button back to zero for
// other gifts.
constexpr float kRerollOffsetYExpeditions = -87.0f;
constexpr int32_t kBuddyCardIconSize = 200;
// Used for customizable gifts and bundle choices; Setup restores the template's own scale recorded
// in MAwake.
constexpr float kNameGroupScaleCustom = 0.8f;

// A missing widget is ignored, so callers pass template parts without checking them, and an object
// already in the wanted state gets no second SetActive call.
void ShowGiftObject(const Engine::Ref<Engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

void SetGiftLabel(const Engine::Ref<Engine::UILabel>& label, std::string text) {
  if (label) label->text = std::move(text);
}

// Types that show without an item def.
bool ShowsWithoutDef(InventoryType type) {
  // Setup passes over a gift whose def is not a PurchasableDef unless its type is listed here or
  // it is an e-book, so a type that draws its name and picture from its own chart has to be in
  // this list.
  switch (type) {
    case InventoryType::Currency:
    case InventoryType::Badge:
    case InventoryType::NameBar:
    case InventoryType::BuddyCard:
    case InventoryType::Membership:
    case InventoryType::UserVar:
      return true;
    default:
      return false;
  }
}

void DestroyChildrenOf(const Engine::Ref<Engine::Transform>& anchor) {
  if (anchor) SharedUtils::DestroyChildren(anchor.get());
}

// The image def's picture in the gift's texture, in high quality from the cache; none without a texture.
void SetGiftIcon(const std::string& imageDefID, const Engine::Ref<Engine::UITexture>& texture,
                 std::function<void(Engine::Texture*)> loaded) {
  if (texture)
    SharedUtils::SetIconUsingImageDefID(imageDefID, texture.get(), SharedUtils::EImageQuality::High, std::move(loaded),
                                        false, true, true);
}

// The localised name of a pet record ("" without one).
std::string PetName(const PetInfo& pet) { return pet.LocalizedName().value_or(std::string()); }

// An id that the prize chart does not know counts as no prize at all, the same as an empty id.
// CollectSamePotions uses this to choose how it groups gifts.
bool HasValidPrizeDef(const GiftInfo& gift) {
  return !gift.giftFromPrizeDefId.empty() && PrizeChartData::GetDefWithDefID(gift.giftFromPrizeDefId, false) != nullptr;
}

}  // namespace

// A null gift counts as not a member gift. The answer decides which label carries a currency text
// in SpawnItem and which membership groups SetThemeFromGift turns on.
bool UI_Popup_Gift::IsMemberGift(const GiftInfo* gift) {
  if (!gift) return false;
  const GiftFromType t = gift->fromType;
  return t == GiftFromType::MemberDailyGIft || t == GiftFromType::MemberWeeklyGift ||
         t == GiftFromType::MemberActivationGift;
}

// Every test must pass: the global switch is on, the gift was not rerolled before, and the prize
// it came from exists and allows rerolls. A purchasable def can veto the reroll; a def of another
// kind, or none, is not asked and does not block it.
bool UI_Popup_Gift::CanReroll(const GiftInfo& gift) {
  if (!GlobalChartData::GetBoolWithDefID("82831", false) || gift.rerolled) return false;
  const auto* def = dynamic_cast<const PurchasableDef*>(gift.itemDef.get());
  if (def && !def->IsReRollEligible()) return false;
  const auto prize = gift.giftFromPrizeDefId.empty() ? nullptr
                                                    : PrizeChartData::GetDefWithDefID(gift.giftFromPrizeDefId, false);
  return prize && prize->IsReRollEligible();
}

// Chooses between the 2D and 3D groups in SetThemeFromGift. Some types depend on the gift itself:
// den accessories are flat only as wallpaper or flooring, and a potion only when it has a def.
bool UI_Popup_Gift::IsShownFlat(const GiftInfo& gift) {
  switch (gift.itemInvType) {
    case InventoryType::DenRoom:
    case InventoryType::DenAudio:
    case InventoryType::Badge:
    case InventoryType::NameBar:
    case InventoryType::BuddyCard:
    case InventoryType::UserVar:
      return true;
    case InventoryType::Currency: {
      const auto* currency = dynamic_cast<const CurrencyGiftInfo*>(&gift);
      // A currency gift that is not a CurrencyGiftInfo gets type 0 and so counts as 3D.
      const int32_t type = currency ? currency->GetCurrencyType() : 0;
      return type == 3 || type == 4;  // phantom coins, paint seeds
    }
    case InventoryType::Potion:
      return gift.itemDef != nullptr;
    case InventoryType::DenAccessory: {
      const auto* den = dynamic_cast<const DenAccessoryDef*>(gift.itemDef.get());
      return den && den->IsWallaperOrFlooring();
    }
    default:
      return false;
  }
}

// --- the class-wide queue ---

int64_t UI_Popup_Gift::NowMs() { return CoreDateUtils::ToUnixTimestamp(CoreDateUtils::Now()); }

// A delay that has not passed holds back every gift, whatever its origin: with a delay until 5000
// a gift is held at 5000 and free at 5001, while 0 or a negative value means no delay. As long as
// the monthly rewards window exists, only daily spin and monthly reward gifts may show.
bool UI_Popup_Gift::GiftDetails::canPopup() const {
  if (DelayGiftPopupsUntilTs > 0 && DelayGiftPopupsUntilTs >= NowMs()) return false;
  if (!KVRTWindowManager::GetWindow(kMonthlyRewardsWindow)) return true;
  return giftInfo && (giftInfo->fromType == GiftFromType::DailySpin || giftInfo->fromType == GiftFromType::MonthlyReward);
}

// NextGiftOrClose reads the queue from its end, so the place of insertion sets the order of
// showing. Unredeemed gifts go to the front and are shown oldest first; redeemed ones go to the
// end and jump ahead of them. Adding unredeemed A, unredeemed B and then redeemed R gives [B, A,
// R], shown as R, A, B. A gift with a negative invId skips the duplicate test.
void UI_Popup_Gift::Enqueue(std::shared_ptr<GiftInfo> inGiftInfo, std::string inGifter) {
  GiftDetails details{std::move(inGiftInfo), std::move(inGifter)};
  // A server gift queued twice (pushed while the first popups of the session queue every held
  // gift) would be shown and answered twice: one queued or shown is not queued again.
  if (details.giftInfo && details.giftInfo->invId >= 0 && IsInQueue(details.giftInfo->invId)) return;
  if (details.giftInfo && details.giftInfo->isRedeemed()) {
    _giftQueue.push_back(std::move(details));
    return;
  }
  _giftQueue.insert(_giftQueue.begin(), std::move(details));
}

bool UI_Popup_Gift::IsInQueue(int32_t giftInvId) {
  // The gift on screen has already been taken out of the queue by NextGiftOrClose, so it has to be
  // looked at separately.
  if (instance_ && instance_->_gift && instance_->_gift->invId == giftInvId) return true;
  return std::any_of(_giftQueue.begin(), _giftQueue.end(),
                     [giftInvId](const GiftDetails& d) { return d.giftInfo && d.giftInfo->invId == giftInvId; });
}

void UI_Popup_Gift::Open(std::shared_ptr<GiftInfo> inGift, std::string inGifter) {
  Enqueue(std::move(inGift), std::move(inGifter));
  Open();
}

// An id that is not among the player's held gifts does nothing, and no popup is requested.
void UI_Popup_Gift::Open(int32_t inGiftId) {
  const auto it = UserInfo::Me::gifts.find(inGiftId);
  if (it != UserInfo::Me::gifts.end()) Open(it->second);
}

// No gift is passed along: the popup picks one from the queue once it opens, so a gift has to be
// enqueued before this call.
void UI_Popup_Gift::Open() { KVRTWindowManager::QueuePopup(_windowId, "", "", nullptr, {}); }

// inFrom is cast without a range check, so callers must pass the number of a real GiftFromType.
void UI_Popup_Gift::GiveGems(int32_t inAmount, int32_t inFrom) {
  Open(CurrencyGiftInfo::CreateLocal(inAmount, static_cast<GiftFromType>(inFrom)));
}

// Counts what may show at this moment rather than what is queued: with three gifts waiting and a
// delay still running the result is 0, and OnClose then treats the run of gifts as finished.
int32_t UI_Popup_Gift::AvailableGiftCount() {
  return static_cast<int32_t>(
      std::count_if(_giftQueue.begin(), _giftQueue.end(), [](const GiftDetails& d) { return d.canPopup(); }));
}

// Removes the first match only, which is enough because Enqueue refuses a second entry with the
// same non-negative id. An unknown id changes nothing.
void UI_Popup_Gift::RemoveGiftFromQueue(int32_t giftInvId) {
  const auto it = std::find_if(_giftQueue.begin(), _giftQueue.end(),
                               [giftInvId](const GiftDetails& d) { return d.giftInfo && d.giftInfo->invId == giftInvId; });
  if (it != _giftQueue.end()) _giftQueue.erase(it);
}

void UI_Popup_Gift::ResetStaticsForTesting() {
  _giftQueue.clear();
  _samePotionGiftQueue.clear();
  _lastAvatarInfo.reset();
  _lastPetInfo.reset();
  DelayGiftPopupsUntilTs = 0;
  ItemSpawned = false;
  AllPopupGiftsClosed.Clear();
  instance_ = nullptr;
}

// --- opening, showing, closing ---

void UI_Popup_Gift::OnOpen() {
  UIPopup::OnOpen();
  instance_ = this;
  KVRTWindow* registration = KVRTWindowManager::GetWindow(kRegisterWindow);
  // While the player is registering, the popup closes itself at once. The flag stays false for
  // this popup, which stops MOnDestroy from clearing the queue, so the gifts are still there for a
  // later opening.
  _allowClearingQueue = !registration || !registration->IsOpenOrOpening();
  if (!_allowClearingQueue) {
    Close();
    return;
  }
  ShowGiftObject(groupLoading, true);
  // When a gift was found, SpawnItem controls the loading sign and the window's position from here
  // on. The lines below run only when the popup is closing without a gift, and put both back to
  // rest.
  if (NextGiftOrClose()) return;
  if (tweenObject) tweenObject->transform()->SetLocalPosition(Engine::Vector3{});
  ShowGiftObject(groupLoading, false);
}

// Searches from the end of the queue and steps over entries that may not show yet, leaving them in
// place. A redeemed gift that was on screen is dropped from the player's held gifts first. True
// means that a gift was handed to Setup, not that it is visible: Setup may reject it and call this
// method again.
bool UI_Popup_Gift::NextGiftOrClose() {
  if (_gift && _gift->isRedeemed()) UserInfo::Me::gifts.erase(_gift->invId);
  for (size_t i = _giftQueue.size(); i-- > 0;) {
    if (!_giftQueue[i].giftInfo || !_giftQueue[i].canPopup()) continue;
    // The entry is moved out and erased before Setup runs, because Setup can call back into this
    // method for a gift it cannot show and would otherwise find the same entry again.
    GiftDetails next = std::move(_giftQueue[i]);
    _giftQueue.erase(_giftQueue.begin() + static_cast<std::ptrdiff_t>(i));
    Setup(std::move(next));
    return true;
  }
  Close();
  return false;
}

// Clears whatever the previous gift left on the widgets, then records the new gift and starts
// building it. The window is reused from gift to gift, so a widget that one gift type changes
// needs its reset here or in the steps that follow.
void UI_Popup_Gift::Setup(GiftDetails details) {
  DestroyAll();
  // The player may have turned the last item, and SpawnItem can make this anchor itself the thing
  // that spins, so its rotation goes back to the one recorded in MAwake.
  if (itemParent) itemParent->SetLocalRotation(_initialRotation);
  _giftDetails = details;
  _gift = details.giftInfo;
  // Null for gifts whose def is missing or not purchasable, such as e-books, so every use of
  // _giftDef is guarded.
  _giftDef = _gift ? std::dynamic_pointer_cast<PurchasableDef>(_gift->itemDef) : nullptr;
  _giftFromType = _gift ? _gift->fromType : GiftFromType{};
  _giftGifter = details.gifter;
  _selectedDef = nullptr;
  _samePotionGiftQueue.clear();
  if (_giftDef && spin) spin->SetEnabled(SharedUtils::IsSpinnable(_giftDef.get()));
  SetGiftLabel(labelFrom, LocalizationChartData::GetString("20361"));
  UpdateRedeemButtons();
  ShowGiftObject(groupRare, _giftDef && _giftDef->isRare());
  // Hidden for every gift to begin with; the reroll test below, SetupPotion, SetItemDescription
  // and the colour set-up show the ones this gift needs.
  for (const auto& group : {groupPotion, groupBlueprint, groupDescription, groupReroll, groupColorPicker})
    ShowGiftObject(group, false);
  // What a bundle or customizable gift changed goes back to the template's own for the next gift.
  ShowGiftObject(groupBundleSelection, false);
  ShowGiftObject(groupPotionDuration, false);
  if (labelOK) labelOK->text = _initialOkText;
  if (groupItemName) groupItemName->transform()->SetLocalScale(_initialNameScale);
  if (craftingInfoButton) ShowGiftObject(Engine::Ref<Engine::GameObject>(craftingInfoButton->gameObject()), false);
  _colorlist.clear();
  // Kept even when the gift itself cannot be rerolled, because the prize list button reads it and
  // has its own condition for being shown.
  _rerollPrizeDef = _gift && !_gift->giftFromPrizeDefId.empty()
                        ? PrizeChartData::GetDefWithDefID(_gift->giftFromPrizeDefId, false)
                        : nullptr;
  ShowGiftObject(groupReroll, _gift && CanReroll(*_gift));
  const NetworkManager* network = NetworkManager::instance();
  ShowGiftObject(groupRerollPrizeList,
                 (network && network->IsDev()) || GlobalChartData::GetBoolWithDefID("82837", false));
  const bool collectible = _giftDef && _giftDef->isAlpha();
  ShowGiftObject(groupCollectible, collectible);
  if (collectible && alphaItemSideBar) alphaItemSideBar->SetWithGiftInfo(_gift);
  // An e-book's def is a book rather than a purchasable: it counts as the def it needs.
  const bool eBook = _gift && _gift->itemInvType == InventoryType::EBook &&
                     dynamic_cast<const EBookDef*>(_gift->itemDef.get()) != nullptr;
  // A gift with nothing to draw is passed over without an answer to the server, and the next one
  // is tried. The return is needed because the nested call may already have set up another gift,
  // whose widgets the code below would disturb.
  if (!_gift || (!_giftDef && !eBook && !ShowsWithoutDef(_gift->itemInvType))) {
    NextGiftOrClose();
    return;
  }
  // The coroutine gets the gift as well as the popup, so that after each wait it can compare its
  // own gift with _gift and notice that the popup has moved on.
  StartCoroutine(SpawnItem(Engine::Ref<UI_Popup_Gift>(this), _gift));
  SetTitleLabel();
  for (const auto& o : pendingMembershipObjects) ShowGiftObject(o, _gift->pendingMembership);
  for (const auto& o : nonPendingMembershipObjects) ShowGiftObject(o, !_gift->pendingMembership);
}

// The yes/no pair appears only for an unredeemed gift that can be recycled and does not fit in the
// inventory. A gift that does not fit but cannot be recycled still gets the OK button. Called
// again when the recycle window closes, since room may have been made by then.
void UI_Popup_Gift::UpdateRedeemButtons() {
  const bool full = _gift && !_gift->isRedeemed() && _giftDef && _giftDef->canRecycle() &&
                    !UserInfo::Me::CanFitInInventory(*_gift);
  ShowGiftObject(groupYesNo, full);
  ShowGiftObject(groupOK, !full);
}

void UI_Popup_Gift::ToggleVisible(bool visible) { ShowGiftObject(groupWindowVisible, visible); }

// A null gift shares its title with minigame and treasure hunt gifts, and origins that are not
// listed get the general title at the end.
std::string UI_Popup_Gift::TitleTextFor(const GiftInfo* gift) {
  if (!gift) return LocalizationChartData::GetString("34618");
  switch (gift->fromType) {
    case GiftFromType::Bundle:
    case GiftFromType::MemberActivationGift:
      return LocalizationChartData::GetString("34617");
    case GiftFromType::Minigame:
    case GiftFromType::TreasureHunt:
      return LocalizationChartData::GetString("34618");
    case GiftFromType::MemberDailyGIft:
      return LocalizationChartData::GetString("38542");
    case GiftFromType::MemberWeeklyGift:
      return LocalizationChartData::GetString("38544");
    case GiftFromType::PackAlphaReward:
      return LocalizationChartData::GetString("75490");
    case GiftFromType::LevelUp:
      return LocalizationChartData::GetString("46931");
    case GiftFromType::Pet:
      return LocalizationChartData::GetString("58253");
    case GiftFromType::PetExpedition:
      return LocalizationChartData::GetString("58592");
    default:
      return LocalizationChartData::GetString("20360");
  }
}

std::string UI_Popup_Gift::TitleText() const { return TitleTextFor(_gift.get()); }

void UI_Popup_Gift::SetTitleLabel() {
  const std::string title = TitleText();
  SetGiftLabel(labelTitle, title);
  SetGiftLabel(labelMembershipTitle, title);
  // The pet groups belong to the gifts of a pet; a gift shown after one must not keep them.
  ShowGiftObject(groupFromPet, false);
  ShowGiftObject(groupExpedition, false);
  if (!_gift) return;
  if (_gift->fromType == GiftFromType::Pet) {
    // A gift of this origin is credited to the player's current primary pet; without one the pet
    // group stays hidden.
    const auto me = UserInfo::Me::User();
    const auto pet = me ? me->CurrentPetInfoPrimary() : nullptr;
    ShowGiftObject(groupFromPet, pet != nullptr);
    if (!pet) return;
    SetGiftLabel(labelFromPet, LocalizationChartData::Format("53976", {PetName(*pet)}));
    SharedUtils::SetPetLevelUI(pet, groupPetLevel.get());
  } else if (_gift->fromType == GiftFromType::PetExpedition) {
    ShowGiftObject(groupFromPet, true);
    ShowGiftObject(groupExpedition, true);
    // fromId holds the inventory id of the pet that made the expedition. The record is kept
    // because CheckAndRefreshExpeditions matches completion messages against its invId.
    _petThatCompletedExpedition = PetChartData::GetPetWithInvID(_gift->fromId);
    if (!_petThatCompletedExpedition) return;
    const std::string name = PetName(*_petThatCompletedExpedition);
    SetGiftLabel(labelFromPet, LocalizationChartData::Format("53976", {name}));
    SetGiftLabel(labelExpedition, LocalizationChartData::Format("58596", {name}));
    SharedUtils::SetPetLevelUI(_petThatCompletedExpedition, groupPetLevel.get());
    Engine::Ref<UI_Popup_Gift> self(this);
    // The gift is captured next to the popup, so that a pet finished late can be told apart from
    // one built for the gift now on screen.
    const std::shared_ptr<GiftInfo> shown = _gift;
    AvatarManager::CreateAvatarNow(kExpeditionPetActor, _petThatCompletedExpedition, Engine::Vector3{},
                                   Engine::Quaternion::identity(),
                                   [self, shown](ActorBase* actor) {
                                     // A pet built after its gift was left is not this gift's.
                                     if (self && self->_gift == shown) self->OnExpeditionPetBuilt(actor);
                                     else if (actor) Engine::Object::Destroy(actor->gameObject());
                                   },
                                   nullptr);
  }
}

// Hangs the pet at the origin of petParent and gives it that anchor's layer all the way down, so
// its parts share the popup's layer. As a child of petParent it is removed by DestroyAll when the
// next gift is set up.
void UI_Popup_Gift::OnExpeditionPetBuilt(ActorBase* actor) {
  if (!actor) return;
  _spawnedPet = actor;
  if (!petParent) return;
  Engine::Transform* t = actor->transform();
  t->SetParent(petParent.get(), false);
  t->SetLocalPositionAndRotation(Engine::Vector3{}, Engine::Quaternion::identity());
  t->SetLocalScale(Engine::Vector3{1, 1, 1});
  CoreSceneObjectExtensions::SetLayerRecursively(actor->gameObject(), petParent->gameObject()->layer());
}

// The def's string is a localisation id, not the text itself. When it is empty the description
// group keeps the hidden state that Setup gave it.
void UI_Popup_Gift::SetItemDescription() {
  const std::string info = _giftDef ? _giftDef->AdditionalInfoString() : std::string();
  if (info.empty()) return;
  ShowGiftObject(groupDescription, true);
  SetGiftLabel(labelDescription, LocalizationChartData::GetString(info));
}

// Empties the item anchors and the item picture so that two gifts are never drawn together. The
// bundle anchor is not in the list; SpawnModel empties that one before each build. ClearAssets is
// called last, once the texture widget has let go of its picture and material.
void UI_Popup_Gift::DestroyAll() {
  for (const auto& anchor : {itemParent, itemParentAvatar, itemParentPet, itemParentEBook, petParent})
    DestroyChildrenOf(anchor);
  if (textureItem) {
    textureItem->mainTexture.clear();
    textureItem->texture = nullptr;
    textureItem->material = nullptr;
    SharedUtils::DestroyChildren(textureItem->transform());
  }
  CoreSharedUtils::ClearAssets();
}

// The model takes the layer of its anchor, children included. A null target is logged and leaves
// the previous spin target as it was.
void UI_Popup_Gift::SetSpinTarget(Engine::Transform* target, const Engine::Transform* anchor) {
  if (!target) return Dbg::LogError("#Gift# The gift's model is missing after loading");
  if (anchor) CoreSceneObjectExtensions::SetLayerRecursively(target->gameObject(), anchor->gameObject()->layer());
  if (spin) spin->target = target;
}

void UI_Popup_Gift::SetThemeFromGift() {
  if (!_gift) return;
  const GiftFromType from = _gift->fromType;
  const bool member = IsMemberGift(_gift.get());
  const bool currency = _gift->itemInvType == InventoryType::Currency;
  // Member gifts and masterpiece refunds share this label, with one text for currency and another
  // for items, but the refund group around line end is shown for refunds alone.
  if (member || from == GiftFromType::MasterpieceRefund)
    SetGiftLabel(labelRefund, LocalizationChartData::GetString(currency ? "54120" : "53584"));
  ShowGiftObject(groupRefund, from == GiftFromType::MasterpieceRefund);
  // Despite its name this is true for InitSapphires gifts and false for MemberDailyGIft ones.
  const bool memberDaily = from == GiftFromType::InitSapphires;
  ShowGiftObject(groupThemeMemberDailyReward, memberDaily);
  ShowGiftObject(groupThemeNormal, !memberDaily && _gift->itemInvType != InventoryType::Redeemable);
  if (memberDaily && itemParent) itemParent->SetLocalPosition(Engine::Vector3(0, -66, -350));
  // Flat and member are independent choices: a member's badge turns on both 2D groups and neither
  // 3D group, while an ordinary model turns on group3D alone.
  const bool flat = IsShownFlat(*_gift);
  ShowGiftObject(group2D, flat);
  ShowGiftObject(group2DMembership, flat && member);
  ShowGiftObject(group3D, !flat);
  ShowGiftObject(group3DMembership, !flat && member);
  ShowGiftObject(groupMembershipThankYou, member);
  ShowGiftObject(groupMembershipCurrency, currency && member);
  ShowGiftObject(groupItemName, !(currency && member));
  const bool levelUp = from == GiftFromType::LevelUp;
  ShowGiftObject(groupLevelUp, levelUp);
  if (levelUp) {
    const auto me = UserInfo::Me::User();
    SetGiftLabel(labelLevelUp, LocalizationChartData::Format("27082", {me ? me->level : 0}));
  }
  // Member gifts carry the item name above the centre, at 376, and the others below it, at -338.
  // It is written for every gift, so the place never carries over from the last one.
  if (groupItemName)
    groupItemName->transform()->SetLocalPosition(member ? Engine::Vector3(0, 376, 0) : Engine::Vector3(0, -338, 0));
}

// Gathers the queued gifts that one press of OK will redeem together with the shown one. They must
// have the same item def. If the shown gift came from a known prize, the others must share its
// giftGroupId; if not, they must have no known prize either. The entries are copied and stay in
// _giftQueue until BtnClicked_OK removes them. Needs _gift set and the list emptied by Setup.
void UI_Popup_Gift::CollectSamePotions() {
  const bool prized = HasValidPrizeDef(*_gift);
  for (const GiftDetails& d : _giftQueue) {
    if (!d.giftInfo || d.giftInfo->itemDefId != _gift->itemDefId) continue;
    if (prized ? d.giftInfo->giftGroupId == _gift->giftGroupId : !HasValidPrizeDef(*d.giftInfo))
      _samePotionGiftQueue.push_back(d);
  }
}

// A static coroutine whose parameters are taken by value, so the popup reference and the gift live
// in its own frame across every wait. While it is suspended the popup may be destroyed or move to
// another gift; an early return in that case skips FinishSpawn, which would otherwise present the
// wrong gift.
Engine::Routine UI_Popup_Gift::SpawnItem(Engine::Ref<UI_Popup_Gift> self, std::shared_ptr<GiftInfo> gift) {
  // Locks BtnClicked_OK until FinishSpawn sets it again.
  ItemSpawned = false;
  if (self->tweenObject) self->tweenObject->transform()->SetLocalPosition(Engine::Vector3(0, kGiftOutOfViewY, 0));
  ShowGiftObject(self->groupLoading, true);
  // Undoes the crystal tint that SetupPotion may have left on the shared picture.
  if (self->textureItem) self->textureItem->color = Engine::Color::white();
  if (self->_giftDef) SetGiftLabel(self->labelItemName, self->_giftDef->GetLocalizedName());
  const auto me = UserInfo::Me::User();
  bool buildModel = false;
  switch (gift->itemInvType) {
    case InventoryType::Currency: {
      auto* currency = dynamic_cast<CurrencyGiftInfo*>(gift.get());
      if (currency)
        SetGiftLabel(UI_Popup_Gift::IsMemberGift(gift.get()) ? self->labelMembershipCurrency : self->labelItemName,
                     currency->GetCurrencyLocalizationString());
      // The picture depends on both currency type and amount, so the pile is looked up by the
      // pair; without a match only the label is filled.
      const auto pile = currency ? CurrencyChartData::GetCurrencyDefByTypeAndAmount(
                                       static_cast<CurrencyType>(currency->GetCurrencyType()), currency->amount)
                                 : nullptr;
      if (pile && self->itemParent) {
        // Named first: a routine built inside the yield's operand from braced temporaries frees
        // them twice with this compiler.
        Engine::Routine model = SharedUtils::GetModel(self->itemParent->gameObject(), self->textureItem, pile, {}, {},
                                                      nullptr, nullptr, false, nullptr);
        co_yield std::move(model);
      }
      if (self && self->spin) self->spin->SetEnabled(false);
      break;
    }
    case InventoryType::Pet: {
      // A pet already redeemed is shown from the player's own record, found by the inventory id it
      // was given. In all other cases a default pet of the def stands in for the display. Avatars
      // below follow the same pattern.
      std::shared_ptr<PetInfo> pet =
          gift->isRedeemed() && me ? me->GetPetWithInvId(gift->redeemedItemInvId, false) : nullptr;
      if (!pet) pet = PetInfo::CreateDefault(gift->itemDefId);
      if (pet && self->itemParentPet) co_yield SharedUtils::SpawnPet(pet, self->itemParentPet, false, false, nullptr);
      if (!self) co_return;
      if (self->itemParentPet && self->itemParentPet->childCount() > 0 && self->spin)
        self->spin->target = self->itemParentPet->GetChild(0);
      const auto* petDef = pet ? dynamic_cast<const AvatarDef*>(pet->def.get()) : nullptr;
      if (petDef && petDef->showColorName()) SetGiftLabel(self->labelItemName, pet->LocalizedNameWithColor());
      // Remembered for OnClose, which switches to this pet if its invId is above zero. A later pet
      // gift in the same run replaces it, so the last one shown wins.
      self->_lastPetInfo = pet;
      break;
    }
    case InventoryType::Avatar: {
      std::shared_ptr<AvatarInfo> animal = gift->isRedeemed() && me ? me->GetAvatarByInvId(gift->redeemedItemInvId) : nullptr;
      if (!animal) animal = AvatarInfo::CreateDefault(gift->itemDefId);
      if (animal && self->itemParentAvatar)
        co_yield SharedUtils::SpawnAvatar(animal, self->itemParentAvatar, false, false, nullptr);
      if (!self) co_return;
      if (self->itemParentAvatar && self->itemParentAvatar->childCount() > 0 && self->spin)
        self->spin->target = self->itemParentAvatar->GetChild(0);
      // Remembered for OnClose in the same way as the pet.
      self->_lastAvatarInfo = animal;
      break;
    }
    case InventoryType::EBook: {
      const auto book = std::dynamic_pointer_cast<EBookDef>(gift->itemDef);
      CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
      if (!book || !cache || !self->itemParentEBook) break;
      // The asset is handed over through a shared holder, so the load callback still has a valid
      // place to write to if this coroutine has ended before the load does.
      auto loaded = std::make_shared<Engine::Ref<Engine::GameObject>>();
      co_yield cache->GetCachedObject<Engine::GameObject>(
          book->bundleID, self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::UI,
          [loaded](Engine::GameObject* asset) { *loaded = asset; });
      if (!self || self->_gift != gift) co_return;
      if (!*loaded || !self->itemParentEBook) {
        Dbg::LogError("#Gift# The e-book's model is missing after loading: " + book->bundleID);
        break;
      }
      // The loaded asset belongs to the cache, so a copy is placed in the popup and DestroyAll can
      // remove it without touching the original.
      Engine::GameObject* copy = Engine::GameObject::Instantiate(*loaded->get(), self->itemParentEBook.get());
      copy->transform()->SetLocalPositionAndRotation(Engine::Vector3{}, Engine::Quaternion::identity());
      copy->transform()->SetLocalScale(Engine::Vector3{1, 1, 1});
      CoreSceneObjectExtensions::SetLayerRecursively(copy, self->gameObject()->layer());
      break;
    }
    case InventoryType::Badge: {
      const auto badge = BadgeChartData::GetDefWithDefID(gift->itemDefId, false);
      if (!badge) {
        Dbg::LogError("#Gift# No badge def " + gift->itemDefId);
        break;
      }
      SetGiftIcon(badge->ImageDefID, self->textureItem, nullptr);
      SetGiftLabel(self->labelItemName,
                   LocalizationChartData::Format("78705", {LocalizationChartData::GetString(badge->TitleDefID)}));
      break;
    }
    case InventoryType::NameBar: {
      const auto bar = NameBadgeChartData::GetDefWithDefID(gift->itemDefId, false);
      if (bar)
        SetGiftIcon(bar->iconDefID, self->textureItem, nullptr);
      else
        Dbg::LogError("#Gift# No name bar def " + gift->itemDefId);
      SetGiftLabel(self->labelItemName, LocalizationChartData::GetString("78704"));
      break;
    }
    case InventoryType::BuddyCard: {
      const auto card = BuddyCardItemsChartData::GetDefWithDefID(gift->itemDefId, false);
      if (!card) {
        Dbg::LogError("#Gift# No buddy card item def " + gift->itemDefId);
        break;
      }
      Engine::Ref<Engine::UITexture> texture = self->textureItem;
      // The callback holds the texture widget rather than the popup, and checks it again, since
      // the picture may arrive after the widget is gone. The fixed size is applied there, once the
      // picture has loaded.
      SetGiftIcon(card->DisplayIconDefId(), texture, [texture](Engine::Texture*) {
        if (!texture) return;
        texture->width = kBuddyCardIconSize;
        texture->height = kBuddyCardIconSize;
      });
      switch (card->CustomizationType()) {
        case BuddyCardCustomizationType::Background:
          SetGiftLabel(self->labelItemName, LocalizationChartData::GetString("98380"));
          break;
        case BuddyCardCustomizationType::Frame:
          SetGiftLabel(self->labelItemName, LocalizationChartData::GetString("98379"));
          break;
        case BuddyCardCustomizationType::Style:
          SetGiftLabel(self->labelItemName, LocalizationChartData::GetString("98378"));
          break;
        case BuddyCardCustomizationType::Buttons:
        case BuddyCardCustomizationType::Font:
          Dbg::LogError("Tried to give a buddy card item type that is not implemented yet!");
          break;
      }
      break;
    }
    case InventoryType::Redeemable: {
      // Replaces the choice made by UpdateRedeemButtons: a bundle is accepted with OK, which sends
      // the piece the player picked.
      ShowGiftObject(self->groupBundleSelection, true);
      ShowGiftObject(self->groupThemeNormal, true);
      ShowGiftObject(self->groupYesNo, false);
      ShowGiftObject(self->groupOK, true);
      const auto bundle = BundlePackChartData::GetDefWithDefID(gift->itemDefId, false);
      if (bundle) self->SetupBundleSelection(bundle);
      else Dbg::LogError("#Gift# No bundle pack def " + gift->itemDefId);
      break;
    }
    case InventoryType::UserVar: {
      SetGiftIcon(SharedUtils::GetUserVarCurrencyIconFromDefId(gift->itemDefId), self->textureItem, nullptr);
      const auto* var = dynamic_cast<const UserVarDef*>(gift->itemDef.get());
      // The def's own name id is used unless it is empty or the literal "Missing"; then the id is
      // looked up from the item def id. An amount of 25 is shown as the name followed by " (25)".
      const std::string nameId = var && var->LocalizationDefID() != "Missing" && !var->LocalizationDefID().empty()
                                     ? var->LocalizationDefID()
                                     : SharedUtils::GetLocalizedUserVarCurrencyDefId(gift->itemDefId);
      const auto* amount = dynamic_cast<const UserVarGiftInfo*>(gift.get());
      SetGiftLabel(self->labelItemName, LocalizationChartData::GetString(nameId) + " (" +
                                            (amount ? Invariant::ToString(amount->amount) : std::string()) + ")");
      break;
    }
    default:
      buildModel = self->_giftDef != nullptr;
      break;
  }
  // Several branches above wait for something to load, so the popup and gift are checked once more
  // before any shared widget is written.
  if (!self || self->_gift != gift) co_return;
  if (buildModel) {
    // Kinds shown as a model or picture of their def, with the gift's colours and record.
    const InventoryType kind = gift->itemInvType;
    SharedUtils::ModelColors colors;
    std::shared_ptr<PurchasedItemInfo> record;
    // Only a FourColorGiftInfo carries colours; for other gifts the set keeps its defaults.
    const auto* four = dynamic_cast<const FourColorGiftInfo*>(gift.get());
    if (four) colors = {four->color1DefId, four->color2DefId, four->color3DefId, four->color4DefId};
    if ((kind == InventoryType::DenAccessory || kind == InventoryType::Hotspot) &&
        std::dynamic_pointer_cast<DenAccessoryDef>(self->_giftDef)) {
      // The record exists only to tell GetModel about the gift's colours and flavour data; it is
      // not added to the player's inventory here.
      auto item = std::make_shared<DenAccessoryInfo>(self->_giftDef, colors.c1, colors.c2, colors.c3, colors.c4);
      Xt::GiftHandler::SetGummyFlavorMetaData(*gift, *item);
      Xt::GiftHandler::SetSweetHeartFlavorMetaData(*gift, *item);
      record = item;
    } else if (kind == InventoryType::AvatarAccessory && std::dynamic_pointer_cast<AvatarAccessoryDef>(self->_giftDef)) {
      auto item = std::make_shared<ClothingInfo>(self->_giftDef, colors.c1, colors.c2, colors.c3, colors.c4);
      if (const auto* clothing = dynamic_cast<const AvatarClothingGiftInfo*>(gift.get()))
        for (const std::string& upgrade : clothing->giftUpgrades) item->addUpgrade(upgrade);
      Xt::GiftHandler::SetCustomMetaData(*gift, *item);
      Xt::GiftHandler::SetGummyFlavorMetaData(*gift, *item);
      Xt::GiftHandler::SetSweetHeartFlavorMetaData(*gift, *item);
      record = item;
    } else if (!(kind == InventoryType::PetAccessory && std::dynamic_pointer_cast<AvatarAccessoryDef>(self->_giftDef))) {
      // Kinds other than den items, hotspots, clothing and pet accessories are built without the
      // gift's colours, even if it carries some. A pet accessory keeps its colours but gets no
      // record.
      colors = {};
    }
    if (const auto potion = std::dynamic_pointer_cast<PotionDef>(self->_giftDef); kind == InventoryType::Potion && potion)
      self->SetupPotion(potion);
    if (self->itemParent) {
      Engine::Routine model = SharedUtils::GetModel(self->itemParent->gameObject(), self->textureItem, self->_giftDef,
                                                    colors, {}, nullptr, record, false, nullptr);
      co_yield std::move(model);  // named first, as above
      // Building the model can take several frames; if the gift has changed meanwhile, the new
      // gift's own coroutine finishes the window.
      if (!self || self->_gift != gift) co_return;
    }
    if (!self->itemParent) {
      Dbg::LogError("#Gift# The item anchor went while the gift's model was built");
    } else {
      Engine::Transform* anchor = self->itemParent.get();
      // With two or more children under the anchor the first one is spun; with one or none the
      // anchor itself turns, which is why Setup restores its rotation.
      self->SetSpinTarget(anchor->childCount() >= 2 ? anchor->GetChild(0) : anchor, anchor);
    }
  }
  if (!self || self->_gift != gift) co_return;
  self->FinishSpawn();
}

// Fills the part of the window that depends on the potion's resource type. It must run after the
// item name is set, because the count is appended to that text.
void UI_Popup_Gift::SetupPotion(const std::shared_ptr<PotionDef>& potion) {
  ShowGiftObject(groupPotion, true);
  ShowGiftObject(groupPotionDuration, potion->resourceType == ResourceType::Potion && potion->duration > 0);
  // Done here so that both the count below and the joint request in BtnClicked_OK use the same
  // list.
  CollectSamePotions();
  switch (potion->resourceType) {
    case ResourceType::Potion:
      SetGiftLabel(labelPotionDuration, SharedUtils::FormatTimer(potion->duration));
      // A potion with a description, which SetItemDescription shows later, has its picture moved
      // to height 30; x and z stay as they are.
      if (!potion->AdditionalInfoString().empty() && textureItem) {
        Engine::Vector3 p = textureItem->transform()->localPosition();
        p.y = 30;
        textureItem->transform()->SetLocalPosition(p);
      }
      break;
    case ResourceType::Resource:
      if (const auto crystal = potion->CrystalColor(); crystal && textureItem) textureItem->color = crystal->primaryColor();
      if (craftingInfoButton) {
        craftingInfoButton->type = 1;
        craftingInfoButton->gameObject()->SetActive(true);
      }
      break;
    case ResourceType::Blueprint:
      if (blueprintInfo) blueprintInfo->Setup(potion, false);
      ShowGiftObject(groupBlueprint, true);
      break;
    default:
      break;
  }
  // The list leaves out the gift on screen, hence the one added: two more of the same potion in
  // the queue give " x3".
  if (!_samePotionGiftQueue.empty() && labelItemName)
    labelItemName->text += " x" + Invariant::ToString(static_cast<int32_t>(_samePotionGiftQueue.size()) + 1);
}

// Runs once the item is built. The gifter's line quotes the item label, so it can only be filled
// after SpawnItem has written the name and SetupPotion has added its count. ItemSpawned is set
// before the slide begins, so the gift can be accepted while the window is still moving.
void UI_Popup_Gift::FinishSpawn() {
  ShowGiftObject(groupGifter, !_giftGifter.empty());
  if (!_giftGifter.empty())
    SetGiftLabel(labelGifter, LocalizationChartData::Format(
                                  "53804", {_giftGifter, labelItemName ? labelItemName->text : std::string()}));
  if (groupOK && groupOK->activeSelf() && buttonOK) buttonOK->isEnabled = true;
  ItemSpawned = true;
  DBG_LOG("#Gift# The gift popup shows " + (labelItemName ? labelItemName->text : std::string("a gift")));
  ShowGiftObject(groupLoading, false);
  SetThemeFromGift();
  SetItemDescription();
  if (_gift && _gift->clientCanCustomize && _giftDef) {
    SetGiftLabel(labelOK, LocalizationChartData::GetString("20359"));
    if (groupItemName)
      groupItemName->transform()->SetLocalScale(
          Engine::Vector3{kNameGroupScaleCustom, kNameGroupScaleCustom, kNameGroupScaleCustom});
    // Colours are offered when the def or the prize allows them, but not for animals, which
    // BtnClicked_OK sends to the pet shop window, and not when there is exactly one colour set and
    // so nothing to choose.
    if ((_giftDef->CanCustomizeGiftColors() || _gift->CanPrizeCustomizeGiftColors()) &&
        !dynamic_cast<const AvatarDef*>(_giftDef.get()) &&
        SharedUtils::GetPurchasableAccessoryColorIDList(_giftDef.get()).size() != 1)
      SetupRedemption_ColorSelection();
  }
  if (!tweenObject) return;
  // The tween can outlast the popup, so it holds a reference to the transform and checks it on
  // each step. Only the height is animated; x and z are read back and kept.
  Engine::Ref<Engine::Transform> root = tweenObject->transform();
  Engine::Tween::To(
      [root] { return Engine::TweenValue{{root ? root->localPosition().y : 0.0f, 0, 0, 0}}; },
      [root](const Engine::TweenValue& v) {
        if (!root) return;
        Engine::Vector3 p = root->localPosition();
        p.y = v.v[0];
        root->SetLocalPosition(p);
      },
      Engine::TweenValue{{0, 0, 0, 0}}, 1, kGiftSlideSeconds)
      ->SetEase(Engine::Ease::InOutCubic)
      .SetUpdate(true);
}

// --- buttons ---

void UI_Popup_Gift::OnConfirmButton(const std::string& button) {
  // A button name that is not in this chain is ignored.
  if (button == "btn_ok") BtnClicked_OK();
  else if (button == "btn_yes") OnRedeemButton();
  else if (button == "btn_no") OnCancelButton();
  else if (button == "btn_recycle") BtnClicked_Recycle();
  else if (button == "btn_reroll") BtnClicked_ReRoll();
  else if (button == "btn_prizelist") BtnClicked_ShowPrizeList();
  else if (button == "btn_colorswap") BtnClicked_RedeemableItemColorSwap();
}

// Chooses the request by the kind of gift. A customizable gift goes to the recycle offer if it
// does not fit, is sent with the chosen colour index if it has colours, or is passed to the pet
// shop window if it is an animal or has eye choices. One with none of these falls through to the
// ordinary requests below. There a bundle sends its chosen piece, and a gift with a negative invId
// sends nothing and is simply left behind.
void UI_Popup_Gift::BtnClicked_OK() {
  if (!ItemSpawned) return Dbg::LogError("Attempted to accept gift before item has spawned!");
  if (!_gift) {
    Dbg::LogError("_gift is NULL!");
    NextGiftOrClose();
    return;
  }
  if (_gift->clientCanCustomize) {
    if (!UserInfo::Me::CanFitInInventory(*_gift)) return OnRedeemButton();
    const bool animal = dynamic_cast<const AvatarDef*>(_giftDef.get()) != nullptr;
    if ((_giftDef && _giftDef->CanCustomizeGiftColors()) || (!animal && _gift->CanPrizeCustomizeGiftColors())) {
      // Only the colour index is a real choice here; the five pet fields are filled with "-1".
      RedeemCustomizableGift(_selectedColorIndex, "-1", "-1", "-1", "-1", "-1");
      return;
    }
    if ((_giftDef && (_giftDef->CanCustomizeGiftPetEyEColor() || _giftDef->CanCustomizeGiftPetEyes())) ||
        (animal && _gift->CanPrizeCustomizeGiftColors())) {
      KVRTWindowManager::CloseAll(true, nullptr);
      UI_Window_PetShop::Open(_gift);
      return;
    }
  }
  if (_gift->itemInvType == InventoryType::Redeemable) {
    GiftXtHandler::RedeemChoosableGift(_gift->invId, _selectedDef ? _selectedDef->defID : std::string());
  } else if (_gift->invId >= 0) {
    if (_gift->itemInvType == InventoryType::Potion) {
      // Equal potions are redeemed in one request. With gift 10 on screen and 11 and 12 collected,
      // the ids become 10, 11, 12, and both others leave the queue so that they are not shown
      // after being redeemed. An id already in the list is not added twice.
      std::vector<int32_t> ids{_gift->invId};
      for (const GiftDetails& d : _samePotionGiftQueue) {
        RemoveGiftFromQueue(d.giftInfo->invId);
        if (std::find(ids.begin(), ids.end(), d.giftInfo->invId) == ids.end()) ids.push_back(d.giftInfo->invId);
      }
      _samePotionGiftQueue.clear();
      GiftXtHandler::RedeemGift(ids, true);
    } else {
      GiftXtHandler::RedeemGift(_gift->invId, true);
    }
  }
  NextGiftOrClose();
}

// Accepts the gift if it fits in the inventory. If not, it asks whether to recycle something and
// stays on the same gift, since nothing has been sent yet; OnRecycleWindowClosed then picks the
// matter up again.
void UI_Popup_Gift::OnRedeemButton() {
  if (!_gift) return;
  if (UserInfo::Me::CanFitInInventory(*_gift)) {
    if (_gift->clientCanCustomize)
      GiftXtHandler::RedeemChoosableGift(_gift->invId, _selectedDef ? _selectedDef->defID : std::string());
    else
      GiftXtHandler::RedeemGift(_gift->invId, true);
    NextGiftOrClose();
  } else {
    Engine::Ref<UI_Popup_Gift> self(this);
    KVRTWindowManager::ShowPopupNowYesNo(
        LocalizationChartData::Format("18773", {_giftDef ? _giftDef->GetLocalizedName() : std::string()}),
        LocalizationChartData::GetString("18774"),
        [self](const std::string& answer) {
          if (answer != "btn_yes" || !self) return;
          // The routine runs on GCR rather than on the popup, so it can go on after the popup is
          // gone and has to check self after its wait.
          if (GCR* runner = GCR::instance()) runner->StartCoroutine(OpenRecycleWindow(self));
        },
        LocalizationChartData::GetString("17539"), LocalizationChartData::GetString("2561"));
  }
  KeyboardManager::ForceChatInputFocusIfActive();
}

// Copes with three states of the recycle window: not there, so it is opened and waited for; there
// but closed, so it is opened again; or already open. Only then is the popup hidden and its close
// listener added. If the window never arrives, the popup stays visible and nothing changes.
Engine::Routine UI_Popup_Gift::OpenRecycleWindow(Engine::Ref<UI_Popup_Gift> self) {
  auto window = std::make_shared<Engine::Ref<UI_Window_RecycleItem>>(
      KVRTWindowManager::GetWindow<UI_Window_RecycleItem>(UI_Window_RecycleItem::_windowId));
  if (!*window) {
    // Both holders are shared with the callback, which may fire after the wait below has given up
    // and this coroutine has ended.
    auto done = std::make_shared<bool>(false);
    KVRTWindowManager::OpenWindow<UI_Window_RecycleItem>(UI_Window_RecycleItem::_windowId,
                                                         [window, done](UI_Window_RecycleItem* w) {
                                                           *window = w;
                                                           *done = true;
                                                         });
    // Waits at most 600 frames, about ten seconds at 60 frames a second, so a window that fails to
    // load cannot keep the routine alive for good.
    for (int frames = 0; !*done && frames < 600; ++frames) co_yield nullptr;
  } else if (!(*window)->IsOpenOrOpening()) {
    (*window)->Open(false);
  }
  if (!*window || !self || !self->_gift) co_return;
  self->ToggleVisible(false);
  (*window)->Setup(self->_gift->itemInvType);
  self->recycleWindow_ = window->get();
  (*window)->OnCloseEvent.Add(self.get(), &UI_Popup_Gift::OnRecycleWindowClosed);
}

// The listener is removed each time because OpenRecycleWindow adds it again on every use. An
// ordinary gift is then tried again at once, and the player is asked once more if it still does
// not fit. A customizable gift only has its buttons refreshed, so the player can still make a
// choice before accepting.
void UI_Popup_Gift::OnRecycleWindowClosed(KVRTWindow* window) {
  ToggleVisible(true);
  if (window) window->OnCloseEvent.Remove(this, &UI_Popup_Gift::OnRecycleWindowClosed);
  recycleWindow_ = nullptr;
  if (_gift && _gift->clientCanCustomize) UpdateRedeemButtons();
  else OnRedeemButton();
}

// Sends the same request as accepting, with false in place of true. BtnClicked_Recycle ends here
// too, so recycling a gift means declining it.
void UI_Popup_Gift::OnCancelButton() {
  if (_gift) GiftXtHandler::RedeemGift(_gift->invId, false);
  NextGiftOrClose();
}

// Asks first, naming the item and its recycle value. The currency word follows the amount: 5 uses
// text "20462", while 1 and 0 use "20464".
void UI_Popup_Gift::BtnClicked_Recycle() {
  if (!_giftDef) return;
  const int32_t value = _giftDef->RecycleValue();
  Engine::Ref<UI_Popup_Gift> self(this);
  KVRTWindowManager::ShowPopupNowYesNo(
      LocalizationChartData::Format("2695", {_giftDef->GetLocalizedName(), Invariant::ToString(value),
                                             LocalizationChartData::GetString(value > 1 ? "20462" : "20464")}),
      LocalizationChartData::GetString("17539"), [self](const std::string& answer) {
        if (answer == "btn_yes" && self) self->OnCancelButton();
      });
}

// The button is hidden before anything else, so one gift cannot be rerolled by a second press.
// Members reroll at once, others after a completed ad. Nothing on screen changes until the
// GiftRerollMessage reaches OnGiftRerolled.
void UI_Popup_Gift::BtnClicked_ReRoll() {
  ShowGiftObject(groupReroll, false);
  if (!_gift) return;
  const auto me = UserInfo::Me::User();
  if (me && me->isMember()) return SendReroll();
  Engine::Ref<UI_Popup_Gift> self(this);
  const int32_t giftInvId = _gift->invId;
  UI_Window_IncentivizedAdUpsell::OpenWindow(AdPlacementType::ReRollPrize,
                                             [self, giftInvId](bool success, AdPlacementType) {
                                               // A watched ad rerolls the gift it was offered for.
                                               if (success && self && self->_gift && self->_gift->invId == giftInvId)
                                                 self->SendReroll();
                                             });
}

// Needs _gift; both callers check it first.
void UI_Popup_Gift::SendReroll() { GiftXtHandler::RerollGift(_gift->invId); }

void UI_Popup_Gift::BtnClicked_ShowPrizeList() {
  UI_Window_PrizeList::OpenWindow(PrizeChartData::GetPrizeList(_rerollPrizeDef.get(), false), "", false);
}

// --- bundle choice ---

void UI_Popup_Gift::SetupBundleSelection(const std::shared_ptr<BundlePackDef>& bundle) {
  // The buttons of an earlier bundle are removed together with the list that refers to them, so a
  // selection cannot reach a button that is gone.
  if (gridBundle) SharedUtils::DestroyChildren(gridBundle->transform());
  _spawnedGifts.clear();
  ShowGiftObject(groupStarBurst, false);
  if (bundle->denAccessories && gridBundle && bundleButtonTemplate) {
    for (const std::string& id : *bundle->denAccessories) {
      Engine::GameObject* go = Engine::GameObject::Instantiate(*bundleButtonTemplate.get(), gridBundle->transform());
      go->SetActive(true);
      go->transform()->SetLocalPosition(Engine::Vector3{});
      go->transform()->SetLocalScale(Engine::Vector3{1, 1, 1});
      auto* button = go->GetComponent<UI_Btn_GiftRedeem>();
      // A copy without the button component stays in the grid but is not tracked, and so cannot be
      // selected from here.
      if (!button) continue;
      _spawnedGifts.emplace_back(button);
      button->Setup(this, SharedUtils::GetPurchasableDefFromDefID(id));
    }
  }
  Engine::Ref<UI_Popup_Gift> self(this);
  // Three frames later the first button is pressed in code, so a piece is chosen even if the
  // player goes straight to OK. The popup and the list are checked again because either may have
  // changed by then.
  CoreSceneBehaviourExtensions::DoAfterThreeFrames(this, [self] {
    if (self && !self->_spawnedGifts.empty() && self->_spawnedGifts.front()) self->_spawnedGifts.front()->BtnCLicked();
  });
  SetGiftLabel(labelItemName, bundle->GetLocalizedName());
  SetGiftLabel(labelOK, LocalizationChartData::GetString("20359"));
  if (gridBundle) gridBundle->Reposition();
  if (groupItemName)
    groupItemName->transform()->SetLocalScale(
        Engine::Vector3{kNameGroupScaleCustom, kNameGroupScaleCustom, kNameGroupScaleCustom});
}

// The def stored here is what BtnClicked_OK sends. All buttons are deselected first and the
// pressed one selected last, so exactly one of them stays lit.
void UI_Popup_Gift::OnBundleItemSelect(UI_Btn_GiftRedeem* inButton) {
  if (!inButton) return;
  _selectedDef = inButton->Def();
  SpawnBundleItem(_selectedDef);
  for (const auto& button : _spawnedGifts)
    if (button) button->Selected(false);
  inButton->Selected(true);
}

void UI_Popup_Gift::SpawnBundleItem(const std::shared_ptr<PurchasableDef>& inDef) {
  SpawnModel(itemParentBundleSelection.get(), inDef);
}

void UI_Popup_Gift::SpawnModel(Engine::Transform* inParent, const std::shared_ptr<PurchasableDef>& inDef) {
  if (!inParent) return;
  // The anchor is emptied before the new model is built, because WaitForBundleModel takes its
  // first child to be that model.
  SharedUtils::DestroyChildren(inParent);
  if (inDef)
    if (GCR* runner = GCR::instance())
      runner->StartCoroutine(
          SharedUtils::GetModel(inParent->gameObject(), nullptr, inDef, {}, {}, nullptr, nullptr, false, nullptr));
  // Only the bundle anchor needs the wait, since its model has to become the new spin target.
  if (inParent == itemParentBundleSelection.get()) StartCoroutine(WaitForBundleModel(Engine::Ref<UI_Popup_Gift>(this)));
}

// Looks once a frame for a child under the bundle anchor, and ends quietly if the popup or the
// anchor goes away first.
Engine::Routine UI_Popup_Gift::WaitForBundleModel(Engine::Ref<UI_Popup_Gift> self) {
  while (self && self->itemParentBundleSelection && self->itemParentBundleSelection->childCount() == 0) co_yield nullptr;
  if (self && self->itemParentBundleSelection)
    self->OnModelSpawned(self->itemParentBundleSelection->GetChild(0)->gameObject());
}

// The parent check keeps a model that is not directly under the bundle anchor from becoming the
// spin target.
void UI_Popup_Gift::OnModelSpawned(Engine::GameObject* model) {
  if (model && itemParentBundleSelection && model->transform()->parent() == itemParentBundleSelection.get() && spin)
    spin->target = model->transform();
}

// --- colour picker ---

void UI_Popup_Gift::SetupRedemption_ColorSelection() {
  ShowGiftObject(groupColorPicker, true);
  // Each entry is a set of colour ids. The index left from before is applied to the new list, and
  // SetColorIndex turns it into 0 if the list is too short.
  _colorlist = SharedUtils::GetPurchasableAccessoryColorIDList(_giftDef.get());
  SetColorIndex(_selectedColorIndex);
}

// An index outside the list becomes 0. The index is stored even when there are no colours or no
// model to paint, because it is the value sent when the gift is redeemed.
void UI_Popup_Gift::SetColorIndex(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_colorlist.size())) index = 0;
  _selectedColorIndex = index;
  if (_colorlist.empty() || !itemParent) return;
  std::vector<std::string> set = _colorlist[static_cast<size_t>(index)];
  // ChangeColor takes four ids, so a shorter set is padded: {"12", "34"} becomes "12", "34", "-1",
  // "-1".
  set.resize(4, "-1");
  Engine::Transform* anchor = itemParent.get();
  Engine::GameObject* object = anchor->childCount() > 0 ? anchor->GetChild(0)->gameObject() : anchor->gameObject();
  SharedUtils::ChangeColor(object, set[0], set[1], set[2], set[3]);
}

// Steps through the colour sets in a circle: with three sets, index 2 is followed by 0. An empty
// list always gives 0.
void UI_Popup_Gift::BtnClicked_RedeemableItemColorSwap() {
  const int32_t next = _selectedColorIndex + 1;
  SetColorIndex(next >= static_cast<int32_t>(_colorlist.size()) ? 0 : next);
}

// --- every frame ---

void UI_Popup_Gift::MAwake() {
  UIPopup::MAwake();
  // The template's own values are recorded here, before a gift has changed them, so that Setup can
  // restore them for each gift.
  if (itemParent) _initialRotation = itemParent->localRotation();
  if (labelOK) _initialOkText = labelOK->text;
  if (groupItemName) _initialNameScale = groupItemName->transform()->localScale();
}

void UI_Popup_Gift::MUpdate() {
  UIPopup::MUpdate();
  const bool expedition = _gift && _gift->fromType == GiftFromType::PetExpedition;
  if (expedition) {
    // Written every frame while an expedition gift shows, so its resting place is height 45 rather
    // than the 0 on which the slide in FinishSpawn ends.
    if (tweenObject) tweenObject->transform()->SetLocalPosition(Engine::Vector3{0, 45, 0});
    if (rerollTransform) rerollTransform->SetLocalPosition(Engine::Vector3{0, kRerollOffsetYExpeditions, 0});
    CheckAndRefreshExpeditions();
  } else if (rerollTransform) {
    rerollTransform->SetLocalPosition(Engine::Vector3{});
  }
  // The pet shop window counts as covering only for a customizable gift with a def, the kind of
  // gift that BtnClicked_OK opens it for.
  const bool covered = UI_Window_ItemHighlight::hasInstance || UI_Window_ChooseItem::hasInstance ||
                       UI_Window_IncentivizedAdUpsell::hasInstance || UI_Window_PrizeList::hasInstance ||
                       (UI_Window_PetShop::instance() && _gift && _gift->clientCanCustomize && _giftDef);
  // A depth root on the popup itself would stop this very update: only a child is hidden.
  Engine::Transform* depth = _depthTransform.get();
  // The child's active state must be the opposite of covered, so the two being equal means it has
  // to be switched: shown while covered, or hidden while not. In other frames nothing is called.
  if (depth && depth != transform() && depth->gameObject()->activeSelf() == covered) depth->gameObject()->SetActive(!covered);
}

// Looks for the completion message of the pet that brought this gift and uses up at most one per
// call. The message is taken off the shared list even when it has no expedition or there is no
// widget to show it in.
void UI_Popup_Gift::CheckAndRefreshExpeditions() {
  if (!_petThatCompletedExpedition) return Dbg::LogError("no pet set for completed expedition background refresh");
  auto& messages = ExpeditionManager::petExpeditionCompleteMessages;
  // The loop runs over a copy because the live list is changed inside it. The copy also keeps the
  // message alive for the lines after the erase.
  const auto copy = messages;
  for (const auto& message : copy) {
    if (!message || !message->Pet || message->Pet->invId != _petThatCompletedExpedition->invId) continue;
    messages.erase(std::find(messages.begin(), messages.end(), message));
    if (message->Expedition && expeditionItem) expeditionItem->Setup(message->Expedition, false);
    break;
  }
}

// Gifts the reroll took away leave the queue, so they are not offered any more. The popup itself
// moves on only if the rerolled gift is the one on screen.
void UI_Popup_Gift::OnGiftRerolled(GiftRerollMessage& message) {
  for (const int32_t id : message.RemovedGiftInvIds)
    if (id != message.RerolledGiftInvId) RemoveGiftFromQueue(id);
  if (!_gift || _gift->invId != message.RerolledGiftInvId) return;
  Engine::Ref<UI_Popup_Gift> self(this);
  // The popup is passed as a parameter rather than captured: a coroutine copies its parameters
  // into its frame, while the captures would belong to the temporary lambda, which is gone by the
  // time the three frames have passed.
  StartCoroutine([](Engine::Ref<UI_Popup_Gift> popup) -> Engine::Routine {
    for (int i = 0; i < 3; ++i) co_yield nullptr;
    if (popup) popup->NextGiftOrClose();
  }(self));
}

// Passes the choices on as given and moves to the next gift straight away, also when there is no
// gift to send.
void UI_Popup_Gift::RedeemCustomizableGift(int32_t inColorIndex, const std::string& inPetEyeDefID,
                                           const std::string& inEyeColorDefID, const std::string& inPetBodyColor1DefID,
                                           const std::string& inPetBodyColor2DefID,
                                           const std::string& inPetBodyColor3DefID) {
  if (_gift)
    GiftXtHandler::RedeemCustomizableGift(_gift->invId, true, inColorIndex, inPetEyeDefID, inEyeColorDefID,
                                          inPetBodyColor1DefID, inPetBodyColor2DefID, inPetBodyColor3DefID);
  NextGiftOrClose();
}

void UI_Popup_Gift::OnClose() {
  UIPopup::OnClose();
  // Runs only after the last gift that may show now, so the player's animal and pet are switched
  // once at the end and not between gifts. Each is forgotten after its switch, which keeps a later
  // closing from repeating it.
  if (AvailableGiftCount() == 0) {
    if (_lastAvatarInfo && _lastAvatarInfo->invId > 0) {
      AvatarManager::AvatarSwitch(_lastAvatarInfo);
      _lastAvatarInfo.reset();
    }
    if (_lastPetInfo && _lastPetInfo->invId > 0) {
      PetXtHandler::SwitchPet(_lastPetInfo->invId, false);
      _lastPetInfo.reset();
    }
    // The delegate is copied first, so a handler that adds or removes listeners does not alter the
    // list being called.
    const Engine::Delegate<void()> handlers = AllPopupGiftsClosed;
    handlers.Invoke();
  }
  KVRTWindowManager::CloseWindow("UI_Window_CodeRedemption", true, false);
  KVRTWindowManager::CloseWindow("UI_Window_Settings", true, false);
  // Another popup may have become the current one by now; only this popup's own entry is cleared.
  if (instance_.get() == this) instance_ = nullptr;
}

// --- bus listeners and destruction ---

void UI_Popup_Gift::MOnEnable() {
  UIPopup::MOnEnable();
  // Guards against registering twice if enabling is signalled again without a disable, which would
  // handle each message twice.
  if (listening_) return;
  listening_ = true;
  CoreMessageManager::AddListener("Network.gr", this, &UI_Popup_Gift::OnRedeemReply);
  CoreMessageManager::AddListener("Network.grm", this, &UI_Popup_Gift::OnRedeemMultiReply);
  CoreMessageManager::AddListener(this, &UI_Popup_Gift::OnGiftRerolled);
}

// Must remove exactly what MOnEnable adds, with the same names and methods.
void UI_Popup_Gift::MOnDisable() {
  UIPopup::MOnDisable();
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener("Network.gr", this, &UI_Popup_Gift::OnRedeemReply);
  CoreMessageManager::RemoveListener("Network.grm", this, &UI_Popup_Gift::OnRedeemMultiReply);
  CoreMessageManager::RemoveListener(this, &UI_Popup_Gift::OnGiftRerolled);
}

void UI_Popup_Gift::MOnDestroy() {
  UIPopup::MOnDestroy();
  // Covers a popup destroyed without being disabled first: the message bus must not keep a pointer
  // to an object that no longer exists.
  if (listening_) MOnDisable();
  // Gifts left over are dropped with the popup, with two exceptions: registration forced it to
  // close, or a delay is still running and the gifts are being held for later. With a delay of 0
  // the queue is cleared.
  if (_allowClearingQueue && (DelayGiftPopupsUntilTs < 0 || DelayGiftPopupsUntilTs < NowMs())) ClearGiftQueue();
  if (instance_.get() == this) instance_ = nullptr;
}

// Lists the template widgets by name, on top of those of UIPopup. State that belongs to a gift or
// to the queue is left out, so a new widget needs an entry here while a new state field does not.
Engine::MemberTable UI_Popup_Gift::MakeMemberTable() {
  using P = UI_Popup_Gift;
  return Engine::MemberTableBuilder<P>("UI_Popup_Gift")
      .Base<UIPopup>()
      .Field("groupWindowVisible", &P::groupWindowVisible)
      .Field("tweenObject", &P::tweenObject)
      .Field("groupYesNo", &P::groupYesNo)
      .Field("groupOK", &P::groupOK)
      .Field("groupRare", &P::groupRare)
      .Field("groupLoading", &P::groupLoading)
      .Field("groupReroll", &P::groupReroll)
      .Field("groupGifter", &P::groupGifter)
      .Field("groupPotion", &P::groupPotion)
      .Field("groupMembershipCurrency", &P::groupMembershipCurrency)
      .Field("groupItemName", &P::groupItemName)
      .Field("labelTitle", &P::labelTitle)
      .Field("labelMembershipTitle", &P::labelMembershipTitle)
      .Field("labelFrom", &P::labelFrom)
      .Field("labelItemName", &P::labelItemName)
      .Field("labelGifter", &P::labelGifter)
      .Field("labelOK", &P::labelOK)
      .Field("labelMembershipCurrency", &P::labelMembershipCurrency)
      .Field("groupThemeNormal", &P::groupThemeNormal)
      .Field("groupThemeMemberDailyReward", &P::groupThemeMemberDailyReward)
      .Field("group2D", &P::group2D)
      .Field("group2DMembership", &P::group2DMembership)
      .Field("group3D", &P::group3D)
      .Field("group3DMembership", &P::group3DMembership)
      .Field("groupMembershipThankYou", &P::groupMembershipThankYou)
      .Field("groupLevelUp", &P::groupLevelUp)
      .Field("groupRefund", &P::groupRefund)
      .Field("labelLevelUp", &P::labelLevelUp)
      .Field("labelRefund", &P::labelRefund)
      .Field("buttonOK", &P::buttonOK)
      .Field("itemParent", &P::itemParent)
      .Field("itemParentAvatar", &P::itemParentAvatar)
      .Field("itemParentPet", &P::itemParentPet)
      .Field("itemParentEBook", &P::itemParentEBook)
      .Field("itemParentBundleSelection", &P::itemParentBundleSelection)
      .Field("petParent", &P::petParent)
      .Field("rerollTransform", &P::rerollTransform)
      .Field("spin", &P::spin)
      .Field("gridBundle", &P::gridBundle)
      .Field("bundleButtonTemplate", &P::bundleButtonTemplate)
      .Field("alphaItemSideBar", &P::alphaItemSideBar)
      .Field("blueprintInfo", &P::blueprintInfo)
      .Field("craftingInfoButton", &P::craftingInfoButton)
      .Field("expeditionItem", &P::expeditionItem)
      .Field("groupBundleSelection", &P::groupBundleSelection)
      .Field("groupStarBurst", &P::groupStarBurst)
      .Field("groupFromPet", &P::groupFromPet)
      .Field("groupPetLevel", &P::groupPetLevel)
      .Field("groupExpedition", &P::groupExpedition)
      .Field("groupCollectible", &P::groupCollectible)
      .Field("groupBlueprint", &P::groupBlueprint)
      .Field("groupDescription", &P::groupDescription)
      .Field("groupRerollPrizeList", &P::groupRerollPrizeList)
      .Field("groupColorPicker", &P::groupColorPicker)
      .Field("groupPotionDuration", &P::groupPotionDuration)
      .Field("labelFromPet", &P::labelFromPet)
      .Field("labelExpedition", &P::labelExpedition)
      .Field("labelDescription", &P::labelDescription)
      .Field("labelPotionDuration", &P::labelPotionDuration)
      .Field("textureItem", &P::textureItem)
      .Field("pendingMembershipObjects", &P::pendingMembershipObjects)
      .Field("nonPendingMembershipObjects", &P::nonPendingMembershipObjects)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Popup_Gift);
