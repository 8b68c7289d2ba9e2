#include "net/connection/FakeServerManager.h"

#include <ctime>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/Time.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "util/InvariantNumber.h"

namespace {

constexpr size_t kAvatarReplyFields = 14;

int32_t LocalSfsUserId() {
  const auto user = UserInfo::Me::User();
  return user ? user->sfsUserId() : -1;
}

// Whole seconds from 1 January 2015 00:00 local time to now.
int64_t VelmoraSecondsNow() {
  std::tm start{};
  start.tm_year = 115;
  start.tm_mday = 1;
  start.tm_isdst = -1;
  return static_cast<int64_t>(std::difftime(std::time(nullptr), std::mktime(&start)));
}

std::string Id(int32_t value) { return Invariant::ToString(value); }

}  // namespace

bool FakeServerManager::OnProduction() const {
  const NetworkManager* network = NetworkManager::instance();
  return network && network->IsProd();
}

void FakeServerManager::Connect() {
  if (OnProduction()) return;
  isConnected = true;
  announceConnected_ = true;
}

void FakeServerManager::MUpdate() {
  SingletonManagerBase<FakeServerManager>::MUpdate();
  if (OnProduction()) return;
  if (announceConnected_) {
    announceConnected_ = false;
    CoreMessageManager::SendMessageOld(NetworkEventID::OnSfsConnected, {"success", true});
  }
  // One entry per update, never in the frame it came in.
  if (queue_.empty() || queue_.front().frame >= Engine::Time::frameCount()) return;
  QueuedMessage message = std::move(queue_.front());
  queue_.pop_front();
  try {
    HandleRequest(message);
  } catch (const std::exception& e) {
    Dbg::LogError("Fake server request " + message.cmd + " failed: " + e.what());
  }
}

void FakeServerManager::MakeRequest(std::string cmd, std::vector<std::string> params, bool isWorld, bool, bool) {
  queue_.push_back({std::move(cmd), std::move(params), isWorld, 1, Engine::Time::time(), Engine::Time::frameCount()});
}

void FakeServerManager::SendMessage(std::string text, int32_t roomId, int32_t userId) {
  queue_.push_back(
      {ChatCommand, {std::move(text), Id(roomId), Id(userId)}, true, 1, Engine::Time::time(), Engine::Time::frameCount()});
}

std::string FakeServerManager::LoginAnswer(std::string_view userName, int32_t userId, int64_t velmoraTime,
                                           int32_t petInvId) {
  nlohmann::ordered_json p;
  p["chatType"] = 2;
  p["chatTypeNonDegraded"] = 2;
  p["userNameStatus"] = 2;
  p["hasOnlineBuddies"] = false;
  p["dbUserId"] = 300026;
  p["newspaperTimestamp"] = 1415054044;
  p["isMyDenPrivate"] = false;
  p["accountTypeChanged"] = false;
  p["activePetInvId"] = 0;
  p["activeDenRoomId"] = 0;
  p["dailyGiftIndex"] = 337;
  p["ticketCount"] = 0;
  p["userId"] = userId;
  p["uuid"] = "0123456789";
  p["userName"] = std::string(userName);
  p["velmoraTime"] = velmoraTime;
  p["avName"] = "15188|15229|15377";
  p["sgChatTypeNonDegraded"] = 2;
  p["numDaysLeftOnSubscription"] = 0;
  p["interactions"] = 1023;
  p["activeDenRoomInvId"] = 0;
  p["numUnreadQuibs"] = 0;
  p["sapphires"] = 10000;
  p["isGuide"] = false;
  p["orbCount"] = 0;
  p["recyclePercentage"] = 0.300000011920929;
  p["gems"] = 100000;
  p["tickets"] = 100000;
  p["phantomCoins"] = 100000;
  p["avInvId"] = 1;
  p["petInvId"] = petInvId;
  p["numLogins"] = 1;
  p["isModerator"] = false;
  p["lastBroadcastMessage"] = "broadcastMessage!";
  p["sessionId"] = 69;
  p["accountType"] = 1;
  p["pendingFlags"] = 0;
  p["maxDenItems"] = 100;
  p["maxDenRooms"] = 24;
  p["maxGifts"] = 999;
  p["maxTradeItems"] = 12;
  p["maxClothingItems"] = 100;
  p["maxAvatars"] = 25;
  p["maxPets"] = 999;
  p["maxDenAudio"] = 999;
  p["maxPetClothingItems"] = 999;
  p["unlockedAvatars"] = "19752|25852|2|16954|2032|2035|2033|2034";
  p["unlockedDenRooms"] = "1847";
  nlohmann::ordered_json answer;
  answer["statusId"] = 1;
  answer["status"] = 1;
  answer["params"] = std::move(p);
  answer["_cmd"] = "login";
  return answer.dump();
}

void FakeServerManager::Login(std::string_view userName, std::string_view) {
  if (OnProduction()) return;
  isLoggedIn = true;
  // The pet list is not kept by this client yet: no pets, so the last index is -1.
  NetworkManager::OnJsonMsgReceived(LoginAnswer(userName, LocalSfsUserId(), VelmoraSecondsNow(), -1));
}

void FakeServerManager::Reply(std::vector<std::string> fields) {
  NetworkManager::OnStrMessageReceived(std::make_shared<const std::vector<std::string>>(std::move(fields)));
}

void FakeServerManager::RoomJoinReply(const std::string& roomPath, const std::string& levelDefId,
                                      const std::string& localizedNameId, const std::string& displayName) {
  Reply({"rj", "0", "1", roomPath, levelDefId, "1", displayName, localizedNameId, Id(UserInfo::Me::AvatarInvId), "0"});
  if (clearAvatars) clearAvatars();
}

void FakeServerManager::HandleRequest(const QueuedMessage& message) {
  const std::string& cmd = message.cmd;
  const std::vector<std::string>& data = message.data;
  auto param = [&data](size_t i) { return i < data.size() ? data[i] : std::string(); };
  if (cmd == ChatCommand) {
    const std::string& text = param(0);
    const size_t cut = text.find('%');
    Reply({"uc", "1", Id(LocalSfsUserId()), text.substr(0, cut),
           cut == std::string::npos ? std::string() : text.substr(cut + 1), "0"});
    return;
  }
  if (cmd == "rj") {
    std::string path = param(0).substr(0, param(0).find('#'));
    for (char& c : path)
      if (c == '.') c = '/';
    const auto level = levelByName ? levelByName(path) : LevelChartData::GetDefWithDefName(path, false);
    if (!level) {
      Dbg::LogError("Fake server: no level named " + path);
      return;
    }
    RoomJoinReply(param(0), level->defID, level->localizedNameID, UserInfo::Me::UserName() + "'s Den");
    return;
  }
  if (cmd == "dj") {
    const auto level = LevelChartData::GetDefWithDefID("1440", false);
    RoomJoinReply(param(0), "1440", level ? level->localizedNameID : std::string(),
                  UserInfo::Me::UserName() + "'s Den");
    return;
  }
  if (cmd == "ap" || cmd == "au") {
    std::vector<std::string> fields = {cmd, "1"};
    if (cmd == "ap") {
      fields.emplace_back("1");
    } else {
      fields.push_back(Id(LocalSfsUserId()));
      for (const std::string& p : data)
        if (fields.size() < kAvatarReplyFields) fields.push_back(p);
    }
    fields.resize(kAvatarReplyFields);
    Reply(std::move(fields));
    return;
  }
  // "as", "ps", the buys, recycles and uses need the player's inventory lists: dropped until the
  // inventory model keeps them; "mj" and "al" need the mini-game chart and the avatar list message.
}
