/*
 * Keeps the one airdrop the client knows of and tells the message bus about it. A level load
 * triggers the request, the reply reaches `SetCurrentDrop`, and later level loads announce the
 * stored drop again. Redeeming is split in two: `RedeemAirdrop` sends the request, and the success
 * event sets the mark that stops further triggers. The handlers share the static state below,
 * which stays empty until `Listen(true)` has run or `SetCurrentDrop` is called directly.
 */
#include "world/AirdropManager.h"

#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/LevelDef.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/ads/AirdropMessages.h"
#include "net/replies/ads/GetCurrentAirdropsMessage.h"
#include "net/requests/AirdropXtHandler.h"
#include "util/core/CoreDateUtils.h"
#include "world/RoomManager.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "util/InvariantNumber.h"
#include "util/misc/JavaUtilsExtensions.h"

namespace {

using JavaUtils::JavaRandom;
using JavaUtils::JavaUtilsExtensions;

constexpr const char* kAnimalColorList = "69236";
constexpr const char* kAnimalEyeList = "30249";

int32_t ToDefId(const std::string& text) {
  int32_t id = 0;
  if (!Invariant::TryParseInt32(text, id)) Dbg::LogError("AirdropData: colour def id is no integer: " + text);
  return id;
}

// One pick from a list def; 0 (logged) for an empty list.
int32_t PickFromList(const char* listId, JavaRandom& random) {
  // An empty list returns before `random` is used, so it takes no number from the sequence that
  // later picks share.
  const std::vector<std::string> refs = ItemDefs::ListRefs(listId);
  if (refs.empty()) {
    Dbg::LogError(std::string("AirdropData: list ") + listId + " is empty");
    return 0;
  }
  return ToDefId(JavaUtilsExtensions::GetRandom(refs, random));
}

// Counts up to the first empty set, so sets must be numbered from 0 without gaps: with 0, 1 and 2
// filled and 3 empty the count is 3, even if a set 4 exists.
int32_t CountColorSets(const BaseDef* def) {
  int32_t count = 0;
  while (!ItemDefs::ColorVariant(def, count).empty()) ++count;
  return count;
}

}  // namespace

AirdropManager::AirdropData::AirdropData(int32_t inDropId, int64_t inDropTimestamp, int32_t inItemDefId,
                                         int32_t colorIndex, int32_t inRoomDefId, bool inMemberOnly)
    : dropId(inDropId),
      dropTimestamp(inDropTimestamp),
      itemDefId(inItemDefId),
      roomDefId(inRoomDefId),
      memberOnly(inMemberOnly) {
  DrawColors(colorIndex);
}

bool AirdropManager::AirdropData::CompareDrop(const AirdropData* other) const {
  if (!other) {
    Dbg::LogError("Airdrop Data is Null");
    return false;
  }
  return itemDefId == other->itemDefId && roomDefId == other->roomDefId && dropTimestamp == other->dropTimestamp;
}

// The generator is made anew from the seed, so the same drop and user name give the same colours
// each time a record is built. Adding, dropping or reordering draws changes the results that
// follow. The early returns leave the colour fields at 0.
void AirdropManager::AirdropData::DrawColors(int32_t colorIndex) {
  JavaRandom random(JavaUtilsExtensions::JavaHashCode(Invariant::ToString(dropTimestamp) + UserInfo::Me::UserName()));
  const auto def = ItemDefs::GetDef(InventoryType::Unknown, Invariant::ToString(itemDefId));
  if (!def) return;
  const InventoryType kind = ItemDefs::InventoryItemType(def.get());
  if (kind == InventoryType::Avatar || kind == InventoryType::Pet) {
    for (int32_t* color : {&color1Def, &color2Def, &color3Def, &color4Def}) *color = PickFromList(kAnimalColorList, random);
    petEyesDefId = PickFromList(kAnimalEyeList, random);
    return;
  }
  const int32_t sets = CountColorSets(def.get());
  if (sets == 0) return;
  // A random index lies in 0 to sets - 1. A given index is used as it is and draws nothing.
  const int32_t index = colorIndex < 0 ? random.NextInt(sets) : colorIndex;
  const std::vector<std::string> set = ItemDefs::ColorVariant(def.get(), index);
  int32_t* colors[] = {&color1Def, &color2Def, &color3Def, &color4Def};
  // A set of two ids fills `color1Def` and `color2Def` and leaves the others 0; ids past the
  // fourth are ignored.
  for (size_t i = 0; i < set.size() && i < 4; ++i) *colors[i] = ToDefId(set[i]);
}

namespace {

std::optional<AirdropManager::AirdropData> airdropCurrent_;
// Set once the request is sent and cleared by `ResetStatics`, so later level loads do not ask
// again.
bool airdropAsked_ = false;
bool airdropListening_ = false;

// The level id is text; one that does not parse as an integer counts as not being in the drop's
// room.
bool AirdropInDropRoom() {
  if (!airdropCurrent_ || !RoomManager::currentLevelID) return false;
  int32_t room = 0;
  return Invariant::TryParseInt32(*RoomManager::currentLevelID, room) && airdropCurrent_->IsInRoom(room);
}

void OnCurrentAirdrops(GetCurrentAirdropsMessage& message) { AirdropManager::SetCurrentDrop(message.currentDrop); }

void OnAirdropLevelLoaded(Message&) {
  const LevelDef* level = RoomManager::instance() ? RoomManager::instance()->CurrentLevelDef() : nullptr;
  // Levels of other types do not use up the single request. After asking, the handler returns,
  // because the reply makes its own announcement through `SetCurrentDrop`.
  if (!airdropAsked_ && level && level->levelType == ELevelType::WORLD) {
    airdropAsked_ = true;
    AirdropXtHandler::RequestCurrentAirdrops();
    return;
  }
  if (!airdropCurrent_) return;
  AirdropHappeningSoonMessage soon(false);
  CoreMessageManager::SendMessage(soon);
  if (AirdropInDropRoom() && AirdropManager::IsAvailable(*airdropCurrent_) && !airdropCurrent_->isLocallyRedeemed) {
    TriggerAirdropMessage trigger(*airdropCurrent_, false);
    CoreMessageManager::SendMessage(trigger);
  }
}

// Marks whichever drop is current, as the message itself is not read. Both places that send
// `TriggerAirdropMessage` test this mark.
void OnAirdropRedeemed(Message&) {
  if (!airdropCurrent_) return;
  airdropCurrent_->isLocallyRedeemed = true;
  Dbg::Log("#Airdrop# drop " + Invariant::ToString(airdropCurrent_->dropId) + " redeemed");
}

}  // namespace

void AirdropManager::Listen(bool on) {
  // A repeated call with the same value does nothing, so no handler is registered twice.
  if (on == airdropListening_) return;
  airdropListening_ = on;
  if (on) {
    CoreMessageManager::AddListener<GetCurrentAirdropsMessage>(&OnCurrentAirdrops);
    CoreMessageManager::AddListener(CoreEventID::LevelLoaded, &OnAirdropLevelLoaded);
    CoreMessageManager::AddListener(NetworkEventID::OnAirdropRedeemSuccess, &OnAirdropRedeemed);
  } else {
    CoreMessageManager::RemoveListener<GetCurrentAirdropsMessage>(&OnCurrentAirdrops);
    CoreMessageManager::RemoveListener(CoreEventID::LevelLoaded, &OnAirdropLevelLoaded);
    CoreMessageManager::RemoveListener(NetworkEventID::OnAirdropRedeemSuccess, &OnAirdropRedeemed);
  }
}

// The bus goes with the core's statics; its listeners with it.
void AirdropManager::ResetStatics() {
  // Cleared without removing the listeners, so that the next `Listen(true)` registers them again.
  airdropListening_ = false;
  airdropCurrent_.reset();
  airdropAsked_ = false;
}

const std::optional<AirdropManager::AirdropData>& AirdropManager::currentDrop() { return airdropCurrent_; }

bool AirdropManager::IsAvailable(const AirdropData& data) {
  const DateTime start = DateTime(1970, 1, 1).AddMilliseconds(static_cast<double>(data.dropTimestamp));
  const DateTime end = start.AddMinutes(GlobalChartData::GetIntWithDefID(kWindowMinutesGlobal, 0));
  const DateTime now = CoreDateUtils::Now();
  // The start belongs to the window and the end does not: with 5 minutes, a drop is available from
  // 0:00 until just before 5:00. With 0 minutes it is not available at all.
  return now >= start && now < end;
}

void AirdropManager::SetCurrentDrop(std::optional<AirdropData> drop) {
  // With drop 5 known, a reply of none or of drop 7 replaces it, while drop 5 again does not. The
  // clear message goes out before the assignment below, so its listeners still see the old drop in
  // `currentDrop()`.
  const bool replaced = airdropCurrent_ && (!drop || airdropCurrent_->dropId != drop->dropId);
  if (replaced) CoreMessageManager::SendMessage("airdropClear");
  // A freshly built record starts as not redeemed; without this copy, a repeated reply would make
  // a redeemed drop triggerable again.
  if (drop && airdropCurrent_ && airdropCurrent_->dropId == drop->dropId) drop->isLocallyRedeemed = airdropCurrent_->isLocallyRedeemed;
  // Worked out before `drop` is moved from. The same id again updates the stored record but
  // announces nothing.
  const bool learned = drop && (!airdropCurrent_ || replaced);
  airdropCurrent_ = std::move(drop);
  if (!learned) return;
  Dbg::Log("#Airdrop# drop " + Invariant::ToString(airdropCurrent_->dropId) + " of item " +
           Invariant::ToString(airdropCurrent_->itemDefId) + " in room " + Invariant::ToString(airdropCurrent_->roomDefId));
  AirdropHappeningSoonMessage soon(true);
  CoreMessageManager::SendMessage(soon);
  if (AirdropInDropRoom() && IsAvailable(*airdropCurrent_) && !airdropCurrent_->isLocallyRedeemed) {
    TriggerAirdropMessage trigger(*airdropCurrent_, true);
    CoreMessageManager::SendMessage(trigger);
  }
}

// Does not set `isLocallyRedeemed`; that waits for the success event handled by
// `OnAirdropRedeemed`.
void AirdropManager::RedeemAirdrop(const AirdropData& data) {
  if (!airdropCurrent_ || airdropCurrent_->dropId != data.dropId || !RoomManager::currentLevelID) {
    Dbg::Log("#Airdrop# drop " + Invariant::ToString(data.dropId) + " is not the current drop; not redeemed");
    return;
  }
  int32_t room = 0;
  if (!Invariant::TryParseInt32(*RoomManager::currentLevelID, room)) return;
  AirdropXtHandler::RedeemAirdropItem(data.dropId, room);
}
