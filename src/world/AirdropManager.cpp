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
  const std::vector<std::string> refs = ItemDefs::ListRefs(listId);
  if (refs.empty()) {
    Dbg::LogError(std::string("AirdropData: list ") + listId + " is empty");
    return 0;
  }
  return ToDefId(JavaUtilsExtensions::GetRandom(refs, random));
}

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
  const int32_t index = colorIndex < 0 ? random.NextInt(sets) : colorIndex;
  const std::vector<std::string> set = ItemDefs::ColorVariant(def.get(), index);
  int32_t* colors[] = {&color1Def, &color2Def, &color3Def, &color4Def};
  for (size_t i = 0; i < set.size() && i < 4; ++i) *colors[i] = ToDefId(set[i]);
}

void AirdropManager::Init() {
  SingletonManagerBase::Init();
  if (listening_) return;
  listening_ = true;
  CoreMessageManager::AddListener(this, &AirdropManager::OnCurrentAirdrops);
  CoreMessageManager::AddListener(CoreEventID::LevelLoaded, this, &AirdropManager::OnLevelLoaded);
  CoreMessageManager::AddListener(NetworkEventID::OnAirdropRedeemSuccess, this, &AirdropManager::OnRedeemed);
}

void AirdropManager::Deinit() {
  if (listening_) {
    CoreMessageManager::RemoveListener(this, &AirdropManager::OnCurrentAirdrops);
    CoreMessageManager::RemoveListener(CoreEventID::LevelLoaded, this, &AirdropManager::OnLevelLoaded);
    CoreMessageManager::RemoveListener(NetworkEventID::OnAirdropRedeemSuccess, this, &AirdropManager::OnRedeemed);
    listening_ = false;
  }
  SingletonManagerBase::Deinit();
}

bool AirdropManager::IsAvailable(const AirdropData& data) {
  const DateTime start = DateTime(1970, 1, 1).AddMilliseconds(static_cast<double>(data.dropTimestamp));
  const DateTime end = start.AddMinutes(GlobalChartData::GetIntWithDefID(kWindowMinutesGlobal, 0));
  const DateTime now = CoreDateUtils::Now();
  return now >= start && now < end;
}

bool AirdropManager::InDropRoom() const {
  if (!currentDrop_ || !RoomManager::currentLevelID) return false;
  int32_t room = 0;
  return Invariant::TryParseInt32(*RoomManager::currentLevelID, room) && currentDrop_->IsInRoom(room);
}

void AirdropManager::SetCurrentDrop(std::optional<AirdropData> drop) {
  const bool replaced = currentDrop_ && (!drop || currentDrop_->dropId != drop->dropId);
  if (replaced) CoreMessageManager::SendMessage("airdropClear");
  if (drop && currentDrop_ && currentDrop_->dropId == drop->dropId) drop->isLocallyRedeemed = currentDrop_->isLocallyRedeemed;
  const bool learned = drop && (!currentDrop_ || replaced);
  currentDrop_ = std::move(drop);
  if (!learned) return;
  Dbg::Log("#Airdrop# drop " + Invariant::ToString(currentDrop_->dropId) + " of item " +
           Invariant::ToString(currentDrop_->itemDefId) + " in room " + Invariant::ToString(currentDrop_->roomDefId));
  AirdropHappeningSoonMessage soon(true);
  CoreMessageManager::SendMessage(soon);
  if (InDropRoom() && IsAvailable(*currentDrop_) && !currentDrop_->isLocallyRedeemed) {
    TriggerAirdropMessage trigger(*currentDrop_, true);
    CoreMessageManager::SendMessage(trigger);
  }
}

void AirdropManager::OnCurrentAirdrops(GetCurrentAirdropsMessage& message) { SetCurrentDrop(message.currentDrop); }

void AirdropManager::OnLevelLoaded(Message&) {
  const LevelDef* level = RoomManager::instance() ? RoomManager::instance()->CurrentLevelDef() : nullptr;
  if (!asked_ && level && level->levelType == ELevelType::WORLD) {
    asked_ = true;
    AirdropXtHandler::RequestCurrentAirdrops();
    return;
  }
  if (!currentDrop_) return;
  AirdropHappeningSoonMessage soon(false);
  CoreMessageManager::SendMessage(soon);
  if (InDropRoom() && IsAvailable(*currentDrop_) && !currentDrop_->isLocallyRedeemed) {
    TriggerAirdropMessage trigger(*currentDrop_, false);
    CoreMessageManager::SendMessage(trigger);
  }
}

void AirdropManager::OnRedeemed(Message&) {
  if (!currentDrop_) return;
  currentDrop_->isLocallyRedeemed = true;
  Dbg::Log("#Airdrop# drop " + Invariant::ToString(currentDrop_->dropId) + " redeemed");
}

void AirdropManager::RedeemAirdrop(const AirdropData& data) {
  if (!currentDrop_ || currentDrop_->dropId != data.dropId || !RoomManager::currentLevelID) {
    Dbg::Log("#Airdrop# drop " + Invariant::ToString(data.dropId) + " is not the current drop; not redeemed");
    return;
  }
  int32_t room = 0;
  if (!Invariant::TryParseInt32(*RoomManager::currentLevelID, room)) return;
  AirdropXtHandler::RedeemAirdropItem(data.dropId, room);
}
