/*
 * Applies gift replies to the local player's state and then passes most of them on over the
 * message bus. Gifts are held in the shared table UserInfo::Me::gifts, keyed by the gift's own
 * inventory id, while a redeemed item has a separate id, redeemedItemInvId. Handlers store or take
 * gifts through StoreAndRedeem and RedeemHeld, which call Redeem; that waits for the local user if
 * need be, and ActuallyRedeem picks a builder by item type. The record builders first look up the
 * redeemed id, so a gift that arrives again adds no second item.
 */
#include "net/replies/gift/GiftHandler.h"

#include <optional>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/defs/AvatarDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/GiftInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/XtRouter.h"
#include "net/replies/gift/GiftMessages.h"

namespace Xt {

namespace {

using ColorSet = std::vector<std::string>;

void PostInventoryUpdate(std::string_view word) {
  CoreMessageManager::SendMessageOld(EventID::OnInventoryUpdated, {{"message", std::string(word)}});
}

// The colour set of the item def that the gift's selection chose (the def of that kind, the
// index within its sets), or none.
std::optional<ColorSet> ChosenColorSet(const GiftInfo& gift, InventoryType kind) {
  // A set is chosen only if the gift has selections and a def, the index is not negative and the
  // def is of the kind asked for.
  if (!gift.customizableGiftSelections || !gift.itemDef) return std::nullopt;
  const int32_t index = gift.customizableGiftSelections->colorIndex;
  if (index < 0 || ItemDefs::InventoryItemType(gift.itemDef.get()) != kind) return std::nullopt;
  ColorSet set = ItemDefs::ColorVariant(gift.itemDef.get(), index);
  // ColorsOf reads positions 0 to 3 unchecked, so a shorter set counts as no choice.
  if (set.size() < 4) return std::nullopt;
  return set;
}

struct GiftColors {
  std::string c1, c2, c3, c4;
};

// Starts from the gift's own four colours, if its class has them, and lets a chosen set replace
// all four. With neither, the four ids stay empty.
GiftColors ColorsOf(const GiftInfo& gift, InventoryType kind) {
  GiftColors colors;
  if (const auto* four = dynamic_cast<const FourColorGiftInfo*>(&gift))
    colors = {four->color1DefId, four->color2DefId, four->color3DefId, four->color4DefId};
  if (const auto set = ChosenColorSet(gift, kind)) colors = {(*set)[0], (*set)[1], (*set)[2], (*set)[3]};
  return colors;
}

void SetFlavours(const GiftInfo& gift, InventoryItemInfo& record) {
  GiftHandler::SetAlphaMetaData(gift, record);
  GiftHandler::SetGummyFlavorMetaData(gift, record);
  GiftHandler::SetSweetHeartFlavorMetaData(gift, record);
}

// Gives the record the redeemed item's id and the gift's def. The builders' duplicate checks
// search by this id, so a record added without it would not be recognised when the gift comes
// again.
template <class T>
void Stamp(T& record, const GiftInfo& gift) {
  record.invId = gift.redeemedItemInvId;
  record.def = gift.itemDef;
}

void RedeemDenItem(UserInfo& user, const GiftInfo& gift) {
  // Already in the inventory, so neither a record nor an update message is made.
  if (user.GetDenAccessoryByInvId(gift.redeemedItemInvId)) return;
  auto item = DenAccessoryInfo::Create(gift.itemDef);
  if (!item) return;
  Stamp(*item, gift);
  item->cost = 0;
  const GiftColors colors = ColorsOf(gift, InventoryType::DenAccessory);
  item->SetColors(colors.c1, colors.c2, colors.c3, colors.c4);
  SetFlavours(gift, *item);
  // Added once colours and metadata are set, and announced after that, so listeners to the update
  // find a finished record.
  user.AddDenAccessory(item);
  PostInventoryUpdate("denItem");
}

// Serves both clothing inventories: the pet flag chooses the lookup, the colour set's kind, the
// list added to and the word posted.
void RedeemClothing(UserInfo& user, const GiftInfo& gift, bool pet) {
  if (pet ? user.GetPetClothingByInvId(gift.redeemedItemInvId) : user.GetAvatarAccessoryByInvId(gift.redeemedItemInvId))
    return;
  auto item = std::make_shared<ClothingInfo>();
  Stamp(*item, gift);
  item->cost = 0;
  const GiftColors colors = ColorsOf(gift, pet ? InventoryType::PetAccessory : InventoryType::AvatarAccessory);
  item->setColor1DefID(colors.c1);
  item->setColor2DefID(colors.c2);
  item->setColor3DefID(colors.c3);
  item->setColor4DefID(colors.c4);
  // Pet clothing ends here, without the upgrades and custom data that avatar clothing gets below.
  if (pet) {
    SetFlavours(gift, *item);
    user.AddPetAccessory(item);
    PostInventoryUpdate("petAccessory");
    return;
  }
  if (const auto* clothing = dynamic_cast<const AvatarClothingGiftInfo*>(&gift))
    for (const std::string& upgrade : clothing->giftUpgrades) item->addUpgrade(upgrade);
  GiftHandler::SetAlphaMetaData(gift, *item);
  GiftHandler::SetCustomMetaData(gift, *item);
  GiftHandler::SetGummyFlavorMetaData(gift, *item);
  GiftHandler::SetSweetHeartFlavorMetaData(gift, *item);
  user.AddAvatarAccessory(item);
  PostInventoryUpdate("avatarAccessory");
}

// Calls the given setter only for a valid def id, so an unset selection leaves the value from an
// earlier step.
void OverrideIfValid(const std::string& selection, void (ActorInfo::*setter)(std::string), PetInfo& pet) {
  if (BaseDef::isValidDefID(selection)) (pet.*setter)(selection);
}

// Builds the look in layers where later ones win: the def's defaults, the gift's own parts, the
// chosen colour set, then single selections. For example, a valid petBodyColorDefId1 replaces the
// first colour of the set, which had replaced color1DefId. Changing this order changes which
// choice the player sees.
void RedeemPet(UserInfo& user, const GiftInfo& gift) {
  if (user.GetPetWithInvId(gift.redeemedItemInvId, false)) return;
  auto pet = PetInfo::CreateDefault(gift.itemDefId);
  if (!pet) return;
  Stamp(*pet, gift);
  if (const auto* petGift = dynamic_cast<const PetGiftInfo*>(&gift)) {
    pet->setColorBody1DefID(petGift->color1DefId);
    pet->setColorBody2DefID(petGift->color2DefId);
    pet->setColorPatternDefID(petGift->color3DefId);
    pet->setColorEyeDefID(petGift->colorEyesDefId);
    pet->setEyeDefID(petGift->eyesDefId);
    pet->trait1DefID = petGift->trait1DefId;
    pet->trait2DefID = petGift->trait2DefId;
    pet->trait3DefID = petGift->trait3DefId;
    pet->favoriteToyDefID = petGift->favoriteToyDefId;
    pet->favoriteFoodDefID = petGift->favoriteFoodDefId;
  }
  auto petDef = std::dynamic_pointer_cast<AvatarDef>(gift.itemDef);
  // The name comes from the def and does not depend on the gift being a PetGiftInfo.
  if (petDef) pet->SetLocalizedName(petDef->redemptionNameDefId);
  if (const auto& selections = gift.customizableGiftSelections) {
    if (const auto set = ChosenColorSet(gift, InventoryType::Pet)) {
      pet->setColorBody1DefID((*set)[0]);
      pet->setColorBody2DefID((*set)[1]);
      pet->setColorPatternDefID((*set)[2]);
      pet->setColorEyeDefID((*set)[3]);
    }
    OverrideIfValid(selections->petEyeColorDefId, &ActorInfo::setColorEyeDefID, *pet);
    OverrideIfValid(selections->petEyeDefId, &ActorInfo::setEyeDefID, *pet);
    OverrideIfValid(selections->petBodyColorDefId1, &ActorInfo::setColorBody1DefID, *pet);
    OverrideIfValid(selections->petBodyColorDefId2, &ActorInfo::setColorBody2DefID, *pet);
    OverrideIfValid(selections->petBodyColorDefId3, &ActorInfo::setColorPatternDefID, *pet);
  }
  SetFlavours(gift, *pet);
  user.AddPet(pet, true);
}

// Takes the shared pointer, unlike the other builders, because CreateAvatar is given the owner in
// that form.
void RedeemAvatar(const std::shared_ptr<UserInfo>& user, const GiftInfo& gift) {
  if (user->GetAvatarByInvId(gift.redeemedItemInvId)) return;
  auto avatar = AvatarInfo::CreateAvatar(user, gift.redeemedItemInvId);
  if (!avatar) return;
  avatar->def = gift.itemDef;
  // A def of another class leaves the avatar without the default look and the localized name set
  // here.
  if (auto def = std::dynamic_pointer_cast<AvatarDef>(gift.itemDef)) {
    avatar->DefaultLook(*def);
    avatar->SetLocalizedName(def->redemptionNameDefId);
  }
}

// A plain purchased record of the kind, appended, with its bus word.
template <class T>
void RedeemPlain(UserInfo& user, const GiftInfo& gift, InventoryType kind, std::string_view word) {
  if (user.GetItemInfoByInvId(gift.redeemedItemInvId, kind)) return;
  auto item = std::make_shared<T>(gift.itemDef);
  Stamp(*item, gift);
  // Only hotspots take colours here. The kind passed is Unknown, so for a def with any other type
  // the chosen set is passed over and the gift's own four colours are used.
  if constexpr (std::is_same_v<T, HotspotItemInfo>) {
    item->cost = 0;
    const GiftColors colors = ColorsOf(gift, InventoryType::Unknown);
    item->SetColors(colors.c1, colors.c2, colors.c3, colors.c4);
  }
  if constexpr (std::is_same_v<T, DenAudioItemInfo>) user.AddDenAudio(item);
  else user.AddItemToInventory(item, kind);
  PostInventoryUpdate(word);
}

// Takes the item of a redeemed gift out of the local inventory.
void RemoveRedeemedItem(const GiftInfo& gift) {
  const int32_t id = gift.redeemedItemInvId;
  switch (gift.itemInvType) {
    case InventoryType::DenAccessory: UserInfo::Me::RemoveDenAccessoryFromInventory(id); return;
    case InventoryType::Pet:
      // Pets are removed through the user object, so without a local user there is nothing to do.
      if (auto user = UserInfo::Me::User()) user->RemovePet(id);
      return;
    case InventoryType::AvatarAccessory: UserInfo::Me::RemoveAvatarAccessoryFromInventory(id); return;
    case InventoryType::DenAudio: UserInfo::Me::RemoveDenAudioFromInventory(id); return;
    case InventoryType::PetAccessory: UserInfo::Me::RemovePetAccessoryFromInventory(id); return;
    case InventoryType::Potion: UserInfo::Me::RemovePotionFromInventory(id); return;
    default: Dbg::LogError(ItemDefs::InventoryTypeName(gift.itemInvType) + " is not supported");
  }
}

// Stores every gift, redeemed or not, replacing an entry with the same id. Unredeemed ones stay in
// the table for a later reply, since ActuallyRedeem turns them away.
void StoreAndRedeem(const std::vector<std::shared_ptr<GiftInfo>>& gifts) {
  for (const auto& gift : gifts) {
    if (!gift) continue;
    UserInfo::Me::gifts[gift->invId] = gift;
    GiftHandler::Redeem(gift);
  }
}

bool InLevelOtherThanMainMenu() {
  // With no level function set the type is -1, which counts as being in no level.
  const int32_t type = RouteSeams::currentLevelType ? RouteSeams::currentLevelType() : -1;
  return type >= 0 && type != RouteSeams::kLevelMainMenu;
}

// The gift is taken by value so that the suspended routine shares ownership of it. A reference
// could dangle, because the caller returns long before the user exists.
Engine::Routine RedeemWhenUserExists(std::shared_ptr<GiftInfo> gift) {
  while (!UserInfo::Me::User()) co_yield nullptr;
  GiftHandler::ActuallyRedeem(*gift);
}

// Redeems the table's gift with the new item id and drops it; false when the table lacks it.
bool RedeemHeld(int32_t giftInvId, int32_t newItemInvId, const std::shared_ptr<GiftInfo>& replacement) {
  auto it = UserInfo::Me::gifts.find(giftInvId);
  if (it == UserInfo::Me::gifts.end()) return false;
  // The pointer is copied out before the erase, which would otherwise drop the table's hold on the
  // gift. A gift sent with the reply is preferred to the stored one.
  auto gift = replacement ? replacement : it->second;
  UserInfo::Me::gifts.erase(it);
  if (!gift) return true;
  // Set before Redeem, because the builders search the inventory for this id and put it on the new
  // record.
  gift->redeemedItemInvId = newItemInvId;
  GiftHandler::Redeem(gift);
  return true;
}

}  // namespace

void GiftHandler::HandleList(const std::shared_ptr<GiftListMessage>& message) {
  // A list is the complete state, so gifts it does not name are dropped; a push, in contrast, adds
  // to the table.
  UserInfo::Me::gifts.clear();
  StoreAndRedeem(message->Gifts);
  CoreMessageManager::SendMessage(NetworkEventID::GiftList, *message);
}

void GiftHandler::HandlePush(const std::shared_ptr<GiftListMessage>& message) {
  StoreAndRedeem(message->Gifts);
  // The gifts are stored and redeemed in any case; only the announcement depends on being in a
  // level.
  if (InLevelOtherThanMainMenu()) CoreMessageManager::SendMessage(NetworkEventID::GiftPush, *message);
}

void GiftHandler::HandleRedeem(const std::shared_ptr<GiftRedeemMessage>& message) {
  // A reply without a gift leaves the table alone, and so does one whose id the table lacks, but
  // the message is posted either way.
  if (message->GiftInfo) RedeemHeld(message->GiftInvId, message->NewItemInvId, message->GiftInfo);
  CoreMessageManager::SendMessage(NetworkEventID::GiftRedeem, *message);
}

void GiftHandler::HandleMultiRedeem(const std::shared_ptr<GiftRedeemMultiMessage>& message) {
  // These entries carry ids only, so the gift comes from the table and ids not found there are
  // skipped.
  for (const auto& data : message->GiftDataList) RedeemHeld(data.GiftInvId, data.NewItemInvId, nullptr);
  CoreMessageManager::SendMessage(NetworkEventID::GiftRedeemMulti, *message);
}

void GiftHandler::HandleGiftReroll(const std::shared_ptr<GiftRerollMessage>& message) {
  if (message->Success) {
    for (const int32_t id : message->RemovedGiftInvIds) {
      auto it = UserInfo::Me::gifts.find(id);
      if (it == UserInfo::Me::gifts.end()) continue;
      // A redeemed gift has already put its item into the inventory, so that item is taken back as
      // well. Currency is left out because RemoveRedeemedItem has no case for it and would log an
      // error.
      if (it->second && it->second->isRedeemed() && it->second->itemInvType != InventoryType::Currency)
        RemoveRedeemedItem(*it->second);
      // Erased last, since removing the item still reads the gift through this iterator.
      UserInfo::Me::gifts.erase(it);
    }
  }
  CoreMessageManager::SendMessage(*message);
}

void GiftHandler::HandleCodeRedemption(const std::shared_ptr<GiftCodeRedemptionMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::RedeemCode, *message);
}

void GiftHandler::HandleDailyGift(const std::shared_ptr<DailyGiftMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::RedeemDailyGift, *message);
}

void GiftHandler::HandleDailySpin(const std::shared_ptr<DailySpinMessage>& message) {
  // Cleared for any spin answer, with or without a gift. A gift that came along is stored here but
  // not redeemed.
  UserInfo::Me::NeedsDailySpin = false;
  if (message->GiftInfo) UserInfo::Me::gifts[message->GiftInfo->invId] = message->GiftInfo;
  CoreMessageManager::SendMessage(*message);
}

void GiftHandler::HandleDailyLoginPrize(const std::shared_ptr<DailyLoginPrizeMessage>& message) {
  // Recorded before the message is posted, so listeners already see this day's count in the list.
  UserInfo::Me::MonthlyLoginRewardsRedeemedThisMonth.push_back(message->LoginCount);
  CoreMessageManager::SendMessage(*message);
}

void GiftHandler::HandleRequestPrizeAward_DEBUG(const std::shared_ptr<::HandleRequestPrizeAward_DEBUG>& message) {
  CoreMessageManager::SendMessage(*message);
}

void GiftHandler::HandlePendingRewardReady(const std::shared_ptr<PendingMembershipReadyMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::PendingMembershipReady, *message);
}

// Redeems at once when the local user exists; otherwise a routine retries until it does. Callers
// therefore cannot rely on the item being in the inventory on return.
void GiftHandler::Redeem(const std::shared_ptr<GiftInfo>& gift) {
  if (!gift) return;
  if (UserInfo::Me::User()) {
    ActuallyRedeem(*gift);
    return;
  }
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(RedeemWhenUserExists(gift));
  else Dbg::LogError("Redeem: no routine runner, gift " + std::to_string(gift->invId) + " waits unredeemed");
}

void GiftHandler::ActuallyRedeem(const GiftInfo& gift) {
  auto user = UserInfo::Me::User();
  // The redeemed state is tested here and not in Redeem, so after a wait it is judged as it stands
  // at that moment.
  if (!user || !gift.isRedeemed()) return;
  switch (gift.itemInvType) {
    case InventoryType::DenAccessory: RedeemDenItem(*user, gift); return;
    case InventoryType::Pet: RedeemPet(*user, gift); return;
    case InventoryType::AvatarAccessory: RedeemClothing(*user, gift, false); return;
    case InventoryType::DenRoom: RedeemPlain<DenRoomItemInfo>(*user, gift, InventoryType::DenRoom, "den"); return;
    case InventoryType::Avatar: RedeemAvatar(user, gift); return;
    case InventoryType::DenAudio: RedeemPlain<DenAudioItemInfo>(*user, gift, InventoryType::DenAudio, "denAudio"); return;
    case InventoryType::Hotspot: RedeemPlain<HotspotItemInfo>(*user, gift, InventoryType::Hotspot, "hotspotItem"); return;
    case InventoryType::PetAccessory: RedeemClothing(*user, gift, true); return;
    case InventoryType::Potion: RedeemPlain<PotionInfo>(*user, gift, InventoryType::Potion, "potion"); return;
    // Badges, name bars and buddy cards are added by def id alone, so the redeemed item id plays
    // no part.
    case InventoryType::Badge: UserInfo::Me::AddBadge(gift.itemDefId); return;
    case InventoryType::NameBar: UserInfo::Me::AddNameBar(gift.itemDefId); return;
    case InventoryType::BuddyCard: UserInfo::Me::AddBuddyCardItem(gift.itemDefId); return;
    // Types without a case, such as currency, get no record here and log nothing.
    default: return;
  }
}

// The mint id decides for the whole group: without one none of the five keys is set. The hidden
// flag is not taken from the gift but starts as true.
void GiftHandler::SetAlphaMetaData(const GiftInfo& gift, InventoryItemInfo& record) {
  if (gift.mintId.empty()) return;
  record.SetMetaData("mintId", std::string_view(gift.mintId));
  record.SetMetaData("mintSerial", gift.mintSerial);
  record.SetMetaData("mintRandomizer", gift.mintRandomizer);
  record.SetMetaData("mintDiscovered", gift.mintDiscovered);
  record.SetMetaData("mintHidden", true);
}

void GiftHandler::SetCustomMetaData(const GiftInfo& gift, InventoryItemInfo& record) {
  // customData exists only on the avatar clothing gift class, so other gifts leave the record
  // unchanged.
  if (const auto* clothing = dynamic_cast<const AvatarClothingGiftInfo*>(&gift)) record.SetCustomData(clothing->customData);
}

void GiftHandler::SetGummyFlavorMetaData(const GiftInfo& gift, InventoryItemInfo& record) {
  // An empty flavour sets no key at all, so a reader can tell a plain item by the missing key.
  if (!gift.gummyFlavorString.empty()) record.SetMetaData("gummyFlavor", std::string_view(gift.gummyFlavorString));
}

void GiftHandler::SetSweetHeartFlavorMetaData(const GiftInfo& gift, InventoryItemInfo& record) {
  if (!gift.sweetHeartFlavorString.empty())
    record.SetMetaData("sweetHeartFlavor", std::string_view(gift.sweetHeartFlavorString));
}

}  // namespace Xt
