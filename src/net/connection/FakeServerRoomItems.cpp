// The offline fake server's room items: the room chest of the build setting
// "fakeServerRoomChest" and the answer to its use ("riu"); the pot of gold of "fakeServerRoomPot"; the
// bomb, flowers and banana peel of "fakeServerRoomSpawns"; the airdrop of "fakeServerAirdrop" ("aca")
// and its claim ("ari").
#include <algorithm>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "engine/BuildSettings.h"
#include "engine/Time.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/NetworkManager.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"

namespace {

// Spawns things in the player's room from build settings and answers what the player then does
// with them. The push methods compare the level in their setting with lastLevelDefId_ and, for
// chest and pot, leave state for the later request: roomChestUuid_ and roomChestGift_ for
// UseRoomItem, roomPotOut_ for CollectRoomPot. The airdrop is described on request by
// CurrentAirdrop, and RedeemAirdrop checks the claim against the same setting. Times are taken
// from the network manager's clock and sent as Unix milliseconds.
constexpr int32_t kFirstChestGiftInvId = 8501;
constexpr double kChestLifetimeMinutes = 10;

}  // namespace

void FakeServerManager::PushRoomChest() {
  const std::string setting = Engine::BuildSettings::GetString(RoomChestSetting, "");
  const size_t colon = setting.find(':');
  const size_t levelColon = colon == std::string::npos ? colon : setting.find(':', colon + 1);
  // Rejects a missing or empty chest, accessory or level part. Without a second colon levelColon
  // is npos, and npos + 1 wraps to 0, which cannot equal the size of a setting that holds a colon.
  if (colon == std::string::npos || colon == 0 || colon + 1 == setting.size() || levelColon == colon + 1 ||
      levelColon + 1 == setting.size()) {
    Dbg::LogError("Fake server: the room chest setting \"" + setting +
                  "\" is not <chest def id>:<accessory def id>[:<level def id>]");
    return;
  }
  // The level part is optional; without it the chest spawns in whichever level the player is in.
  if (levelColon != std::string::npos && setting.substr(levelColon + 1) != lastLevelDefId_) return;
  const NetworkManager* network = NetworkManager::instance();
  if (!network) return;
  const DateTime expires = network->GetCurrentVelmoraTime().AddMinutes(kChestLifetimeMinutes);
  const int64_t expiresMs = static_cast<int64_t>((expires - DateTime(1970, 1, 1)).TotalMilliseconds());
  ++roomChests_;
  // A new chest replaces the remembered uuid, so a use of the previous chest is refused from here
  // on.
  roomChestUuid_ = "chest-" + Invariant::ToString(roomChests_);
  // For "123:456:789" the colons are at 3 and 7, so this takes 3 characters from 4: "456".
  roomChestGift_ = setting.substr(colon + 1, levelColon == std::string::npos ? std::string::npos : levelColon - colon - 1);
  Dbg::Log("Fake server: room chest " + roomChestUuid_ + " of " + setting.substr(0, colon) + " spawned");
  Reply({"ric", "-1", roomChestUuid_, setting.substr(0, colon), "0", Invariant::ToString(expiresMs), "0"});
}

void FakeServerManager::PushRoomPot() {
  const std::string level = Engine::BuildSettings::GetString(RoomPotSetting, "");
  const NetworkManager* network = NetworkManager::instance();
  if (level != lastLevelDefId_ || !network) return;
  const DateTime expires = network->GetCurrentVelmoraTime().AddMinutes(kChestLifetimeMinutes);
  const int64_t expiresMs = static_cast<int64_t>((expires - DateTime(1970, 1, 1)).TotalMilliseconds());
  // Allows one collection; CollectRoomPot clears it again.
  roomPotOut_ = true;
  Dbg::Log("Fake server: pot of gold spawned in " + level);
  Reply({"re", "-1", "80044", "Server", "0", Invariant::ToString(expiresMs)});
}

void FakeServerManager::PushRoomSpawns() {
  const std::string setting = Engine::BuildSettings::GetString(RoomSpawnsSetting, "");
  std::vector<std::string> parts, at;
  // Splits at each colon and keeps empty parts, so the checks below can see them. "12:34:1,2,3"
  // gives "12", "34" and "1,2,3"; the last part ends the loop. After a trailing colon, from equals
  // the size, which substr accepts and answers with an empty part.
  for (size_t from = 0, colon;; from = colon + 1) {
    colon = setting.find(':', from);
    parts.push_back(setting.substr(from, colon == std::string::npos ? colon : colon - from));
    if (colon == std::string::npos) break;
  }
  if (parts.size() >= 3)
    for (size_t from = 0, comma;; from = comma + 1) {
      comma = parts[2].find(',', from);
      at.push_back(parts[2].substr(from, comma == std::string::npos ? comma : comma - from));
      if (comma == std::string::npos) break;
    }
  double number = 0, fromSeconds = 0;
  // The coordinates are parsed just to validate them, with number as scratch; the reply sends
  // their original text. The fourth part is kept in fromSeconds, which stays 0 when the part is
  // absent.
  if ((parts.size() != 3 && parts.size() != 4) || parts[0].empty() || parts[1].empty() || at.size() != 3 ||
      !std::all_of(at.begin(), at.end(), [&number](const std::string& v) { return Invariant::TryParseDouble(v, number); }) ||
      (parts.size() == 4 && !Invariant::TryParseDouble(parts[3], fromSeconds))) {
    Dbg::LogError("Fake server: the room spawns setting \"" + setting +
                  "\" is not <level def id>:<potion def id>:<x>,<y>,<z>[:<from seconds>]");
    return;
  }
  const NetworkManager* network = NetworkManager::instance();
  // A well-formed setting for another level, or one whose engine time has not come yet, is skipped
  // without a log.
  if (parts[0] != lastLevelDefId_ || Engine::Time::time() < fromSeconds || !network) return;
  const DateTime now = network->GetCurrentVelmoraTime();
  const auto ms = [](const DateTime& t) {
    return Invariant::ToString(static_cast<int64_t>((t - DateTime(1970, 1, 1)).TotalMilliseconds()));
  };
  // Counted after the checks, so a skipped push uses up no uuid.
  const std::string bomb = "bomb-" + Invariant::ToString(++roomBombs_);
  Dbg::Log("Fake server: room bomb " + bomb + ", flowers and a banana peel in " + lastLevelDefId_);
  // Same command as the chest's, but with the player's name in the field where the chest has "0",
  // "0" in place of the expiry time, and the potion def id at the end.
  Reply({"ric", "-1", bomb, "63788", UserInfo::Me::UserName(), "0", parts[1]});
  Reply({"re", "-1", "94034", "Server", "0", ms(now), ms(now.AddMinutes(kChestLifetimeMinutes))});
  Reply({"re", "-1", "86569", "Server", "1", at[0], at[1], at[2]});
}

bool FakeServerManager::CollectRoomPot() {
  // Returns false without a reply when no pot is out, so the caller learns of the refusal from the
  // result alone.
  if (!roomPotOut_) {
    Dbg::Log("Fake server: pot of gold collection refused");
    return false;
  }
  roomPotOut_ = false;
  Dbg::Log("Fake server: pot of gold collected in " + lastLevelDefId_);
  Reply({"re", "-1", "80045", "Server"});
  return true;
}

void FakeServerManager::UseRoomItem(const std::string& uuid) {
  // Night animals get the first look at the uuid; when UseNightAnimal returns true, the request is
  // finished.
  if (UseNightAnimal(uuid)) return;
  // The empty test matters because roomChestUuid_ is empty once a chest has been used, and an
  // empty uuid would then match it.
  if (uuid.empty() || uuid != roomChestUuid_) {
    Dbg::Log("Fake server: room item " + uuid + " refused");
    Reply({"riu", "-1", uuid, "0"});
    return;
  }
  // Cleared before the reply, so the same chest cannot be used twice.
  roomChestUuid_.clear();
  // Gives each counted chest its own gift id: chest-1 has 8502, chest-2 has 8503.
  const int32_t giftInvId = kFirstChestGiftInvId + roomChests_;
  const int32_t itemInvId = NextInventoryId(InventoryType::AvatarAccessory);
  std::vector<std::string> reply = {"riu", "-1", uuid, "1"};
  const std::vector<std::string> record = AccessoryGiftRecord(roomChestGift_, giftInvId, itemInvId);
  reply.insert(reply.end(), record.begin(), record.end());
  Dbg::Log("Fake server: room item " + uuid + " used, gift " + Invariant::ToString(giftInvId));
  Reply(std::move(reply));
}

void FakeServerManager::CurrentAirdrop() {
  const std::string setting = Engine::BuildSettings::GetString(AirdropSetting, "");
  const size_t colon = setting.find(':');
  int32_t room = 0, item = 0;
  if (setting.empty()) return Reply({"aca", "-1", "0"});
  // The colon test must come first: with npos, colon + 1 wraps to 0 and the whole setting would be
  // read as the item.
  if (colon == std::string::npos || !Invariant::TryParseInt32(setting.substr(0, colon), room) ||
      !Invariant::TryParseInt32(setting.substr(colon + 1), item)) {
    Dbg::LogError("Fake server: the airdrop setting \"" + setting + "\" is not <room def id>:<item def id>");
    return Reply({"aca", "-1", "0"});
  }
  const NetworkManager* network = NetworkManager::instance();
  if (!network) return;
  // Dated one minute back, so the drop already lies in the past when the client hears of it. It is
  // worked out anew on each request.
  const DateTime dropped = network->GetCurrentVelmoraTime().AddMinutes(-1);
  const int64_t droppedMs = static_cast<int64_t>((dropped - DateTime(1970, 1, 1)).TotalMilliseconds());
  Dbg::Log("Fake server: airdrop " + Invariant::ToString(AirdropDropId) + " of " + Invariant::ToString(item) + " in room " +
           Invariant::ToString(room));
  // The item goes ahead of the room, the reverse of their order in the setting.
  Reply({"aca", "-1", "1", Invariant::ToString(AirdropDropId), Invariant::ToString(droppedMs), Invariant::ToString(item), "0",
         Invariant::ToString(room), "0"});
}

void FakeServerManager::RedeemAirdrop(const std::vector<std::string>& params) {
  const std::string setting = Engine::BuildSettings::GetString(AirdropSetting, "");
  const std::string drop = params.empty() ? "" : params[0];
  const std::string room = params.size() > 1 ? params[1] : "";
  // The ids are compared as text: with the setting "12:34" the claim must name room "12" exactly.
  // A refused claim gets no reply.
  if (airdropRedeemed_ || drop != Invariant::ToString(AirdropDropId) || setting.substr(0, setting.find(':')) != room) {
    Dbg::Log("Fake server: airdrop claim " + drop + " in room " + room + " refused");
    return;
  }
  airdropRedeemed_ = true;
  Dbg::Log("Fake server: airdrop " + drop + " redeemed in room " + room);
  Reply({"ari", "-1", "1"});
}
