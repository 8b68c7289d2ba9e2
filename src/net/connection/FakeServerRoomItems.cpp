// The offline fake server's room items: the room chest of the build setting
// "fakeServerRoomChest" and the answer to its use ("riu").
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "engine/BuildSettings.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/NetworkManager.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"

namespace {

constexpr int32_t kFirstChestGiftInvId = 8501;
constexpr double kChestLifetimeMinutes = 10;

}  // namespace

void FakeServerManager::PushRoomChest() {
  const std::string setting = Engine::BuildSettings::GetString(RoomChestSetting, "");
  const size_t colon = setting.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == setting.size()) {
    Dbg::LogError("Fake server: the room chest setting \"" + setting + "\" is not <chest def id>:<accessory def id>");
    return;
  }
  const NetworkManager* network = NetworkManager::instance();
  if (!network) return;
  const DateTime expires = network->GetCurrentVelmoraTime().AddMinutes(kChestLifetimeMinutes);
  const int64_t expiresMs = static_cast<int64_t>((expires - DateTime(1970, 1, 1)).TotalMilliseconds());
  ++roomChests_;
  roomChestUuid_ = "chest-" + Invariant::ToString(roomChests_);
  roomChestGift_ = setting.substr(colon + 1);
  Dbg::Log("Fake server: room chest " + roomChestUuid_ + " of " + setting.substr(0, colon) + " spawned");
  Reply({"ric", "-1", roomChestUuid_, setting.substr(0, colon), "0", Invariant::ToString(expiresMs), "0"});
}

void FakeServerManager::UseRoomItem(const std::string& uuid) {
  if (uuid.empty() || uuid != roomChestUuid_) {
    Dbg::Log("Fake server: room item " + uuid + " refused");
    Reply({"riu", "-1", uuid, "0"});
    return;
  }
  roomChestUuid_.clear();
  const int32_t giftInvId = kFirstChestGiftInvId + roomChests_;
  const int32_t itemInvId = NextInventoryId(InventoryType::AvatarAccessory);
  std::vector<std::string> reply = {"riu", "-1", uuid, "1"};
  const std::vector<std::string> record = AccessoryGiftRecord(roomChestGift_, giftInvId, itemInvId);
  reply.insert(reply.end(), record.begin(), record.end());
  Dbg::Log("Fake server: room item " + uuid + " used, gift " + Invariant::ToString(giftInvId));
  Reply(std::move(reply));
}
