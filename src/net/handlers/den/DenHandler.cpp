/*
 * Applies den replies to the local player's inventory and the HUD's visitor set, then tells the
 * rest of the game through the message manager. Complete lists of den items, den rooms and hot
 * spot items replace what the player holds, while purchases and recycling change single entries.
 * Handlers that change the inventory and also post an event do so in that order, so listeners find
 * the new contents. Layout, privacy, epic den, assigned pet and colour cloud replies are passed on
 * unchanged.
 */
#include "net/handlers/den/DenHandler.h"

#include <string_view>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemRecords.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/CurrencyUpdate.h"
#include "core/messaging/EventID.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "net/replies/den/DenReplyMessages.h"
#include "ui/hud/UI_HUD.h"
#include "world/RoomManager.h"

// Lets the message parse its list with the same routine that DenHandler exposes, so the wire
// format is kept in one place.
DenItemStateList DenStateMessage::ReadStates(XtReader& reader) { return Xt::DenHandler::GetDenItemStatesFromData(reader); }

namespace Xt {

// Reads the count and then that many entries, consuming the fields strictly in order. The result
// can be shorter than the count: with three entries, a placed item with a known def, one with an
// unknown def and an unused item, two states come back. Callers must therefore not match results
// to wire positions by index.
std::vector<std::shared_ptr<DenItemState>> DenHandler::GetDenItemStatesFromData(XtReader& reader) {
  const int32_t count = reader.ReadInt();
  std::vector<std::shared_ptr<DenItemState>> states;
  // The count comes from the reply, so the up-front allocation is capped: a count of 10000
  // reserves 4096 slots and the vector grows from there if the entries really arrive. The test for
  // a positive count also matters, because a negative one would turn into a huge size_t; the loop
  // below then runs zero times.
  if (count > 0) states.reserve(static_cast<size_t>(count < 4096 ? count : 4096));
  for (int32_t i = 0; i < count; ++i) {
    // The flag must be read first, since it decides how the fields after it are to be read.
    if (reader.ReadBool()) {
      // A def the chart lacks gives no state; its fields are skipped.
      if (auto state = DenItemState::FromDenStateResponse(reader)) states.push_back(std::move(state));
    } else {
      states.push_back(std::make_shared<DenItemState>(reader.ReadInt()));
    }
  }
  return states;
}

// The reply holds the full list, so the old items are cleared before the new ones are added;
// without that, items no longer owned would remain. An empty list leaves the player with no den
// items. No event is posted.
void DenHandler::HandleDenItemList(const std::shared_ptr<DenItemListMessage>& message) {
  const auto me = UserInfo::Me::User();
  if (!me) {
    Dbg::LogError("DenItemList: no local player; list dropped");
    return;
  }
  me->ClearDenAccessories();
  for (const auto& record : message->DenAccessories) me->AddDenAccessory(record);
}

// On success the item is added before the event goes out, so a listener can find it in the
// inventory. A failed purchase changes nothing but is still posted.
void DenHandler::HandleDenItemBuy(const std::shared_ptr<DenItemBuyMessage>& message) {
  if (message->Success()) {
    // A missing player or item record skips only the adding; the balance and the event are still
    // sent.
    if (const auto me = UserInfo::Me::User(); me && message->DenItemInfo) me->AddDenAccessory(message->DenItemInfo);
    SendCurrencyUpdate(*message);
  }
  CoreMessageManager::SendMessage(NetworkEventID::OnDenAccessoryBuy, *message);
}

void DenHandler::HandleDenItemRecycle(const std::shared_ptr<DenItemRecycleMessage>& message) {
  // Each id goes to the den item manager as well as out of the inventory, and both happen before
  // the event. With an empty id list only the event and the balance remain.
  for (const int32_t invId : message->RecycledInvIds) {
    DenItemManager::RecycleDenAccessory(invId);
    UserInfo::Me::RemoveDenAccessoryFromInventory(invId);
  }
  CoreMessageManager::SendMessage(NetworkEventID::OnDenAccessoryRecycle, *message);
  SendCurrencyUpdate(*message);
}

void DenHandler::HandleDenItemRecycleAll(const std::shared_ptr<DenItemRecycleAllMessage>& message) {
  if (message->Success()) SendCurrencyUpdate(*message);
}

void DenHandler::HandleDenItemUse(const std::shared_ptr<DenItemUseMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
}

// Replaces the room inventory in the same way as the den item list: without a local player it logs
// and stops, otherwise it clears and refills.
void DenHandler::HandleDenRoomList(const std::shared_ptr<DenRoomListMessage>& message) {
  const auto me = UserInfo::Me::User();
  if (!me) {
    Dbg::LogError("DenRoomList: no local player; list dropped");
    return;
  }
  me->ClearDenRooms();
  for (const auto& room : message->DenRooms) me->AddItemToInventory(room, InventoryType::DenRoom);
}

// The bought room is not added to the inventory here; the handler only posts the result and, on
// success, the balance.
void DenHandler::HandleDenRoomBuy(const std::shared_ptr<DenRoomBuyMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnDenRoomBuy, *message);
  if (message->Success()) SendCurrencyUpdate(*message);
}

void DenHandler::HandleDenRoomRecycle(const std::shared_ptr<DenRoomRecycleMessage>& message) {
  for (const int32_t invId : message->RecycledInvIds) UserInfo::Me::RemoveDenRoomFromInventory(invId);
  CoreMessageManager::SendMessage(NetworkEventID::OnDenRoomRecycle, *message);
  SendCurrencyUpdate(*message);
}

void DenHandler::HandleDenState(const std::shared_ptr<DenStateMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnDenState, *message);
}

void DenHandler::HandleDenStatusEffect(const std::shared_ptr<DenStatusEffectMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnDenStatusEffect, *message);
}

void DenHandler::HandleDenStateError(const std::shared_ptr<DenStateErrorMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnDenStateError, *message);
}

void DenHandler::HandleDenLockGet(const std::shared_ptr<DenPrivacyMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnDenLockGet, *message);
}

void DenHandler::HandleDenPrivacyKick(const std::shared_ptr<DenPrivacyKickMessage>&) {}

// Tracks who is in the den and posts only on a real change. If the same name enters twice, the
// first insert reports true and posts, the second reports false and stays silent; likewise,
// erasing a name that is not in the set removes 0 entries and posts nothing.
void DenHandler::HandleDenRoomCount(const std::shared_ptr<DenRoomCountMessage>& message) {
  // The local player is never counted as a visitor, whether entering or leaving.
  if (message->UserName == UserInfo::Me::UserName()) return;
  // Bound by reference, so the HUD's own set is changed rather than a copy.
  auto& visitors = UI_HUD::denVisitors;
  const bool changed = message->EnteringDen ? visitors.insert(message->UserName).second
                                            : visitors.erase(message->UserName) != 0;
  if (changed) CoreMessageManager::SendMessageOld(EventID::OnInventoryUpdated, {EventParams::Message, "visitor"});
}

void DenHandler::HandleDenSwitch(const std::shared_ptr<DenSwitchMessage>& message) {
  // Visiting someone else's den must not overwrite which of the player's own rooms is active.
  if (DenManager::MyDen()) UserInfo::Me::ActiveDenRoomInvId = message->InventoryID;
  // Posted before the def check and the level switch, so listeners hear of the change even when no
  // level can be loaded.
  CoreMessageManager::SendMessage(NetworkEventID::OnDenChanged, *message);
  if (!message->DenDef) {
    Dbg::LogError("DenSwitch: den def " + message->DenDefId + " not in DenChartData; staying in the level");
    return;
  }
  RoomManager::SwitchCurrentLevel(message->DenDef->levelRef);
}

void DenHandler::HandleEpicDenList(const std::shared_ptr<EpicDenListMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnEpicDenList, *message);
}

// Entry i is spread over parallel arrays: inventory id, def, custom id, custom name and creator.
// The id array sets the loop length, so the others must have at least as many elements. Records
// are added to the music already held; nothing is cleared first.
void DenHandler::HandleDenAudioList(const std::shared_ptr<DenAudioListMessage>& message) {
  for (size_t i = 0; i < message->DenAudioInvIds.size(); ++i) {
    // A song without a def is skipped, but the index still advances, so later songs keep their own
    // ids and names.
    if (!message->DenAudioDefs[i]) continue;
    auto record = std::make_shared<DenAudioItemInfo>(message->DenAudioDefs[i]);
    record->invId = message->DenAudioInvIds[i];
    record->CustomUUID = message->CustomUUIDs[i];
    record->CustomName = message->CustomNames[i];
    record->CreatorUserName = message->CreatorUsernames[i];
    UserInfo::Me::AddItemToInventory(InventoryType::DenAudio, record);
  }
  CoreMessageManager::SendMessage(NetworkEventID::OnDenAudioList, *message);
}

void DenHandler::HandleDenAudioBuy(const std::shared_ptr<DenAudioBuyMessage>& message) {
  if (message->Success()) {
    // Both the record and its def are required before the song enters the inventory. If either is
    // missing, the balance is still announced.
    if (message->audioItemInfo && message->Def)
      UserInfo::Me::AddItemToInventory(InventoryType::DenAudio, message->audioItemInfo);
    SendCurrencyUpdate(*message);
  }
  CoreMessageManager::SendMessage(NetworkEventID::OnDenAudioBuy, *message);
}

void DenHandler::HandleDenAudioRecycle(const std::shared_ptr<DenAudioRecycleMessage>& message) {
  for (const int32_t invId : message->RecycledInvIds) UserInfo::Me::RemoveDenAudioFromInventory(invId);
  CoreMessageManager::SendMessage(NetworkEventID::OnDenAudioRecycle, *message);
  SendCurrencyUpdate(*message);
}

void DenHandler::HandleDenAudioSwitch(const std::shared_ptr<DenAudioSwitchMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnDenAudioSwitch, *message);
}

// Follows the same clear and refill pattern as den items and rooms, and posts no event.
void DenHandler::HandleHotspotItemList(const std::shared_ptr<DenHotspotItemListMessage>& message) {
  const auto me = UserInfo::Me::User();
  if (!me) {
    Dbg::LogError("HotspotItemList: no local player; list dropped");
    return;
  }
  me->ClearHotspotItems();
  for (const auto& item : message->Items) me->AddItemToInventory(item, InventoryType::Hotspot);
}

void DenHandler::HandleHotspotStates(const std::shared_ptr<DenHotspotStateMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnHotspotState, *message);
}

void DenHandler::HandleHotspotItemBuy(const std::shared_ptr<DenHotspotItemBuyMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnHotspotItemBuy, *message);
  if (message->Success()) SendCurrencyUpdate(*message);
}

void DenHandler::HandleHotspotItemRecycle(const std::shared_ptr<DenHotspotItemRecycleMessage>& message) {
  // Only the removal needs a local player; the event and balance below go out either way.
  if (const auto me = UserInfo::Me::User())
    for (const int32_t invId : message->RecycledInvIds) me->RemoveHotspotItemByInvId(invId);
  CoreMessageManager::SendMessage(NetworkEventID::OnHotspotItemRecycle, *message);
  SendCurrencyUpdate(*message);
}

void DenHandler::HandleDenPetPerchState(const std::shared_ptr<DenPetPerchStatesMessage>& message) {
  // Sends one tagged message per perch instead of one for the whole reply, so an empty list sends
  // nothing. Each entry is dereferenced and must not be null.
  for (const auto& perch : message->PerchInfos) CoreMessageManager::SendTaggedMessage(NetworkEventID::OnDenPetPerch, *perch);
}

void DenHandler::HandleDenAssignedPets(const std::shared_ptr<DenAssignedPetsMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnDenAssignedPets, *message);
}

void DenHandler::HandleColorCloudUse(const std::shared_ptr<ColorCloudUseMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnColorCloudUse, *message);
}

void DenHandler::HandleColorCloudPaint(const std::shared_ptr<ColorCloudPaintMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnColorCloudPaint, *message);
}

}  // namespace Xt
