#include "net/connection/FakeServerManager.h"
#include "net/connection/FakeServerDenChanges.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/BaseDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LevelDef.h"
#include "engine/BuildSettings.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/AvatarListMessage.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/ChatType.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"

namespace {

constexpr size_t kAvatarReplyFields = 14;
constexpr int32_t kFirstGivenInvId = 9999;
// Pets given at log-in take ids from 9999 down to above this floor; later pets count up from 1.
constexpr int32_t kGivenPetInvIdFloor = 9000;
// The share of an item's cost a recycle gives back (the log-in answer's "recyclePercentage").
constexpr double kRecycleShare = 0.3;

int32_t LocalSfsUserId() {
  const auto user = UserInfo::Me::User();
  return user ? user->sfsUserId() : -1;
}

// The offline clone's own player record, so that its overlay shows a name bar: the name below
// and the game-server id after the local player's.
constexpr const char* kCloneUserName = FakeServerManager::CloneUserName;

// Whole seconds from 1 January 2015 00:00 local time to now.
int64_t VelmoraSecondsNow() {
  std::tm start{};
  start.tm_year = 115;
  start.tm_mday = 1;
  start.tm_isdst = -1;
  return static_cast<int64_t>(std::difftime(std::time(nullptr), std::mktime(&start)));
}

std::string Id(int32_t value) { return Invariant::ToString(value); }

// "pb" (store, pet def, count, two name words, pattern, three body colours, eye colour, eyes,
// extra options): a pet of the pet chart the balance covers is answered with one new record under
// the next pet inventory id, carrying the request's look and its name words as "word1|word2"; any
// other is answered as a failed buy.
std::vector<std::string> FakeServerPetBuy(const std::vector<std::string>& params, const std::shared_ptr<BaseDef>& def,
                                          int32_t invId) {
  constexpr size_t kPetBuyParams = 12;
  const auto me = UserInfo::Me::User();
  const auto* pet = dynamic_cast<const IPurchasable*>(def.get());
  if (!me || !pet || params.size() < kPetBuyParams || !UserInfo::Me::CanPurchase(pet)) {
    Dbg::LogError("*** Failed pet purchase... client should have caught it before now: " +
                  (params.size() > 1 ? params[1] : std::string("no pet def")));
    return {"pb", "1", "0"};
  }
  int32_t extra = 0;
  if (!Invariant::TryParseInt32(params[11], extra)) extra = 0;
  // The record as the pet replies read it: item fields, name, date, colours, eyes, pattern, the
  // three traits, toy and food, level 0 (no further stats), expedition, token and tier flags,
  // extra options, no attributes.
  return {"pb", "1", "1", Id(UserInfo::Me::GetBalanceIfPurchase(pet)), Id(static_cast<int32_t>(pet->CurrencyType())),
          "1", def->defID, Id(invId), "0", "", "", params[3] + "|" + params[4], "0", params[6], params[7], params[8],
          params[9], params[10], params[5], "-1", "-1", "-1", "-1", "-1", "0", "-1", "0", "0", "0", "0", Id(extra), "0"};
}

// The inventory id of the player's avatar in the log-in answer ("avInvId").
constexpr int32_t kLoginAvatarInvId = 1;

// The server id the log-in answer gives a player who has none yet (-1): replies that name the
// player by its server id ("as", "ps", "uc") find no user under -1.
constexpr int32_t kLoginSfsUserId = 1;

// One avatar record as the replies carry it: def id, inventory id, the item fields, the look
// and the attributes.
std::vector<std::string> FakeServerAvatarFields(const AvatarInfo& record, int32_t invId) {
  std::vector<std::string> fields = {record.defID(),
                                     Id(invId),
                                     "0",
                                     "",
                                     "",
                                     record.LocalizedNameText(),
                                     record.colorBody1DefID(),
                                     record.colorBody2DefID(),
                                     record.colorPatternDefID(),
                                     record.colorEyeDefID(),
                                     record.storedColorEye2DefID(),
                                     record.patternDefID(),
                                     record.eyeDefID(),
                                     record.hasEyelashes() ? "1" : "0",
                                     Id(record.PetToAvatarLevel),
                                     record.ShowingTierEffects() ? "1" : "0",
                                     Id(record.ExtraAvatarOptions()),
                                     Id(static_cast<int32_t>(record.Attributes.size()))};
  for (const auto& [attribute, trait] : record.Attributes) {
    fields.push_back(attribute);
    fields.push_back(trait);
  }
  return fields;
}

// The avatar list request of the accepted log-in: the user name, then one full record of the
// animal of the build setting "fakeServerAnimal" (a def id), else of the first animal of the
// account-creation list, in its default look, under the log-in answer's avatar inventory id;
// with no such animal an empty list. A guest account made here lists the animal it was made
// with, under the name it was given.
std::vector<std::string> LoginAvatarList(const std::string& userName, const FakeServerManager::GuestAccount* guest) {
  AvatarChartData* chart = AvatarChartData::instance();
  std::shared_ptr<AvatarDef> animal;
  if (guest) {
    animal = AvatarChartData::GetDefWithDefID(guest->avDefID, false);
    if (!animal) Dbg::LogError("Fake server: no animal " + guest->avDefID + " for the guest " + userName);
  }
  const std::string id = Engine::BuildSettings::GetString(FakeServerManager::AnimalSetting, "");
  if (!animal && !id.empty()) {
    animal = AvatarChartData::GetDefWithDefID(id, false);
    if (!animal) Dbg::LogError("Fake server: no animal " + id + " to list; the first account-creation animal instead");
  }
  if (!animal && chart && !chart->AvatarAccountCreationList().empty()) animal = chart->AvatarAccountCreationList().front();
  const auto record = animal ? AvatarInfo::CreateDefault(animal) : nullptr;
  if (record && guest) record->SetLocalizedName(guest->avatarName);
  if (!record) {
    Dbg::LogError("Fake server: no account-creation animal to list for " + userName);
    return {userName, "0"};
  }
  std::vector<std::string> fields = {userName, "1"};
  const std::vector<std::string> look = FakeServerAvatarFields(*record, kLoginAvatarInvId);
  fields.insert(fields.end(), look.begin(), look.end());
  return fields;
}

}  // namespace

std::vector<std::string> FakeServerManager::AvatarRecordFields(const AvatarInfo& record, int32_t invId) {
  return FakeServerAvatarFields(record, invId);
}

std::vector<std::string> FakeServerManager::SettingDefIds(const std::string& joined) {
  std::vector<std::string> ids;
  for (size_t start = 0; start <= joined.size();) {
    const size_t end = std::min(joined.find('&', start), joined.size());
    if (end > start) ids.push_back(joined.substr(start, end - start));
    start = end + 1;
  }
  return ids;
}

std::vector<std::string> FakeServerManager::SettingFields(const std::string& setting) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t colon = setting.find(':', start);
    parts.push_back(setting.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) return parts;
    start = colon + 1;
  }
}

std::string FakeServerManager::OwnedAccessoryInvId(const std::string& defId) {
  const auto me = UserInfo::Me::User();
  if (!me) return {};
  const auto& owned = me->avatarAccessories();
  const auto item = std::find_if(owned.begin(), owned.end(), [&defId](const std::shared_ptr<ClothingInfo>& i) {
    return i && i->def && i->def->defID == defId;
  });
  return item == owned.end() ? std::string() : Invariant::ToString((*item)->invId);
}

bool FakeServerManager::OnProduction() const {
  const NetworkManager* network = NetworkManager::instance();
  return network && network->IsProd();
}

void FakeServerManager::Init() {
  SingletonManagerBase<FakeServerManager>::Init();
  if (OnProduction() || listening_) return;
  listening_ = true;
  CoreMessageManager::AddListener(CoreEventID::LevelLoaded, this, &FakeServerManager::OnLevelLoaded);
}

void FakeServerManager::MOnDestroy() {
  if (listening_) CoreMessageManager::RemoveListener(CoreEventID::LevelLoaded, this, &FakeServerManager::OnLevelLoaded);
  listening_ = false;
  // The chosen world clock goes with this server: the network manager's clock again, or none.
  if (worldClockSet_ || iceBreakClock_) {
    worldClockSet_ = iceBreakClock_ = false;
    RestoreWorldClock();
  }
  SingletonManagerBase<FakeServerManager>::MOnDestroy();
}

void FakeServerManager::OnLevelLoaded(Message&) {
  if (std::exchange(denPerchPending_, false) && NetworkManager::IsFakeServerMode() &&
      !Engine::BuildSettings::GetString(PetPerchSetting, "").empty())
    StartCoroutine(SendDenPetPerchLater(Engine::Ref<FakeServerManager>(this)));
  if (!joinedWorldLevel_ || !NetworkManager::IsFakeServerMode()) return;
  GiveLateEggs();
  if (!Engine::BuildSettings::GetString(CloneSetting, "").empty()) SpawnFakeClone();
  if (!Engine::BuildSettings::GetString(VisitorSetting, "").empty()) AnnounceVisitor();
  if (!Engine::BuildSettings::GetString(RoomChestSetting, "").empty()) PushRoomChest();
  if (!Engine::BuildSettings::GetString(NightAnimalSetting, "").empty()) PushNightAnimal();
  if (!Engine::BuildSettings::GetString(RoomPotSetting, "").empty()) PushRoomPot();
  if (!Engine::BuildSettings::GetString(RoomSpawnsSetting, "").empty()) PushRoomSpawns();
  const std::string lightDarkLevel = Engine::BuildSettings::GetString(LightDarkSetting, "");
  if (!lightDarkLevel.empty() && lightDarkLevel == lastLevelDefId_) PushLightDarkEvent();
  if (!Engine::BuildSettings::GetString(RoomHatchSetting, "").empty()) PushRoomHatch();
  if (!Engine::BuildSettings::GetString(RoomAdoptionSetting, "").empty()) PushRoomAdoption();
  if (!giftsPushed_ && GiftsAfterSeconds() < 0 && !Engine::BuildSettings::GetString(GiftsSetting, "").empty()) {
    giftsPushed_ = true;
    PushGifts();
  }
}

double FakeServerManager::GiftsAfterSeconds() {
  double seconds = -1;
  const std::string text = Engine::BuildSettings::GetString(GiftsAfterSetting, "");
  if (text.empty() || !Invariant::TryParseDouble(text, seconds) || seconds < 0) return -1;
  return seconds;
}

bool FakeServerManager::AnnounceVisitor() {
  // A positive server id: negative ids are the debug dummies of another actor template.
  constexpr int32_t kVisitorUserId = 900;
  constexpr int32_t kVisitorInvId = -100;
  constexpr float kVisitorOffsetX = 3;
  const std::string setting = Engine::BuildSettings::GetString(VisitorSetting, "");
  if (setting.empty()) return false;
  std::vector<std::string> parts = SettingFields(setting);
  parts.resize(3);
  const auto record = AvatarInfo::CreateDefault(parts[0]);
  if (!record) {
    Dbg::LogError("Fake server: the visitor's animal " + parts[0] + " is in no chart");
    return false;
  }
  const std::vector<float> at = localAvatarPlace ? localAvatarPlace() : std::vector<float>{};
  if (at.size() != 3) {
    Dbg::LogWarning("Fake server: no local avatar for the visitor to stand beside");
    return false;
  }
  const std::vector<std::string> colors = SettingDefIds(parts[1]);
  auto color = [&colors](size_t slot, const std::string& fallback) { return slot < colors.size() ? colors[slot] : fallback; };
  record->setColorBody1DefID(color(0, record->colorBody1DefID()));
  record->setColorBody2DefID(color(1, record->colorBody2DefID()));
  record->setColorPatternDefID(color(2, record->colorPatternDefID()));
  record->setColorEyeDefID(color(3, record->colorEyeDefID()));
  std::vector<std::string> create = {"ac",
                                     Id(RealServerManager::RoomId),
                                     Id(kVisitorUserId),
                                     VisitorName,
                                     "2",
                                     "1",
                                     Invariant::ToString(at[0] + kVisitorOffsetX),
                                     Invariant::ToString(at[1]),
                                     Invariant::ToString(at[2]),
                                     "0",
                                     "0",
                                     "0",
                                     ""};
  const std::vector<std::string> look = FakeServerAvatarFields(*record, kVisitorInvId);
  create.insert(create.end(), look.begin(), look.end());
  create.push_back("0");
  Reply(std::move(create));
  // What it wears, each accessory in its first colour set under its own negative inventory id.
  std::vector<std::string> items;
  int32_t itemInvId = kVisitorInvId;
  for (const std::string& defId : SettingDefIds(parts[2])) {
    const std::shared_ptr<BaseDef> def = ItemDef(InventoryType::AvatarAccessory, defId);
    if (!def) {
      Dbg::LogError("Fake server: the visitor's outfit names accessory " + defId + ", which no chart holds");
      continue;
    }
    const std::vector<std::string> c = ColorSet(*def, 0);
    items.insert(items.end(), {defId, Id(--itemInvId), "0", "", "", c[0], c[1], c[2], c[3]});
  }
  std::vector<std::string> worn = {"ilu", "1", VisitorName, Id(kVisitorInvId), Id(kVisitorInvId - itemInvId)};
  worn.insert(worn.end(), items.begin(), items.end());
  worn.push_back("0");
  Reply(std::move(worn));
  return true;
}

bool FakeServerManager::SpawnFakeClone() {
  if (!spawnFakeClone) return false;
  // A random animal in its default look.
  AvatarChartData* chart = AvatarChartData::instance();
  const auto animal = chart ? chart->GetRandomAvailableAvatarDef() : nullptr;
  const auto record = animal ? AvatarInfo::CreateDefault(animal) : nullptr;
  if (!record) {
    Dbg::LogError("Fake server: no avatar to clone");
    return false;
  }
  const auto clone = UserInfo::Create(kCloneUserName, UserNameStatus::Moderated, LocalSfsUserId() + 1);
  // As a joining player's record does: the user's current animal is this one.
  clone->CurrentAvInfo = record;
  record->setUserInfo(clone);
  // Each accessory in its first colour set, under its own negative inventory id.
  int32_t invId = 0;
  for (const std::string& defId : SettingDefIds(Engine::BuildSettings::GetString(CloneSetting, ""))) {
    const std::shared_ptr<BaseDef> def = ItemDef(InventoryType::AvatarAccessory, defId);
    if (!def) {
      Dbg::LogError("Fake server: the clone's outfit names accessory " + defId + ", which no chart holds");
      continue;
    }
    const std::vector<std::string> c = ColorSet(*def, 0);
    auto item = std::make_shared<ClothingInfo>(def, c[0], c[1], c[2], c[3]);
    item->invId = --invId;
    record->SetEquipped(item, true);
  }
  return spawnFakeClone(record);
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
  AnnounceAccountSteps();
  if (!giftsPushed_ && !lastJoinedPath_.empty()) {
    // The settings are read once, after the first join; then each frame only compares the time.
    if (!giftsAfterRead_) {
      giftsAfterRead_ = true;
      giftsAfter_ = Engine::BuildSettings::GetString(GiftsSetting, "").empty() ? -1 : GiftsAfterSeconds();
    }
    if (giftsAfter_ >= 0 && Engine::Time::realtimeSinceStartupAsDouble() >= giftsAfter_) {
      giftsPushed_ = true;
      PushGifts();
    }
  }
  if (!fantasyAnimalGiven_ && !lastJoinedPath_.empty()) {
    if (!fantasyAnimalRead_) {
      fantasyAnimalRead_ = true;
      fantasyAnimalGiven_ = Engine::BuildSettings::GetString(FantasyAnimalSetting, "").empty();
      fantasyAnimalFrom_ = FantasyAnimalFromSeconds();
    }
    if (!fantasyAnimalGiven_ && Engine::Time::realtimeSinceStartupAsDouble() >= fantasyAnimalFrom_) {
      fantasyAnimalGiven_ = true;
      GiveFantasyAnimal();
    }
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

bool FakeServerManager::MakeRequest(std::string cmd, std::vector<std::string> params, bool isWorld, bool, bool) {
  queue_.push_back({std::move(cmd), std::move(params), isWorld, 1, Engine::Time::time(), Engine::Time::frameCount()});
  return true;
}

void FakeServerManager::SendMessage(std::string text, int32_t roomId, int32_t userId) {
  queue_.push_back(
      {ChatCommand, {std::move(text), Id(roomId), Id(userId)}, true, 1, Engine::Time::time(), Engine::Time::frameCount()});
}

std::string FakeServerManager::LoginAnswer(std::string_view userName, int32_t userId, int64_t velmoraTime,
                                           int32_t petInvId, const GuestAccount* guest) {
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
  p["avName"] = guest ? guest->avatarName : std::string("15188|15229|15377");
  p["sgChatTypeNonDegraded"] = 2;
  p["numDaysLeftOnSubscription"] = 0;
  p["interactions"] = 1023;
  p["activeDenRoomInvId"] = LoginDenRoomInvId();
  // The notes of the mail list all start unread.
  int32_t unread = 0;
  for (const std::string& note : SettingDefIds(Engine::BuildSettings::GetString(MailSetting, ""))) {
    const size_t colon = note.find(':');
    if (colon != std::string::npos && colon > 0) ++unread;
  }
  p["numUnreadQuibs"] = unread;
  p["sapphires"] = 10000;
  p["isGuide"] = false;
  p["orbCount"] = 0;
  p["recyclePercentage"] = 0.300000011920929;
  p["gems"] = 100000;
  p["tickets"] = 100000;
  p["phantomCoins"] = 100000;
  // The account model requires it; without it no offline log-in could succeed.
  p["paintSeeds"] = 0;
  p["avInvId"] = kLoginAvatarInvId;
  p["petInvId"] = petInvId;
  p["numLogins"] = 1;
  p["isModerator"] = false;
  p["lastBroadcastMessage"] = "broadcastMessage!";
  p["sessionId"] = 69;
  p["accountType"] = 1;
  // A returning, registered player: the tutorial is done (pending flag bit 0), so the log-in road
  // goes on to the world and not into the tutorial a new account would start; the account is
  // registered (bit 1: it logs in with a name and password), which typed chat needs.
  // A fast-pass account (the setting above) also waits for its first animal (bit 4).
  // A guest account made here is not registered.
  p["pendingFlags"] = guest                                                                   ? 1
                      : Engine::BuildSettings::GetString(FakeServerManager::FastPassSetting, "") == "1" ? 3 | 16
                                                                                                    : 3;
  p["maxDenItems"] = 100;
  p["maxDenRooms"] = 24;
  p["maxGifts"] = 999;
  p["maxTradeItems"] = 12;
  p["maxClothingItems"] = 100;
  p["maxAvatars"] = 25;
  p["maxPets"] = 999;
  p["maxDenAudio"] = 999;
  p["maxPetClothingItems"] = 999;
  // Required by the account model as well.
  p["maxPotions"] = 100;
  p["petTreasureDailyCount"] = 0;
  p["adsAvailability"] = 0;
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
  const auto me = UserInfo::Me::User();
  const int32_t pets = me ? static_cast<int32_t>(me->Pets().size()) : 0;
  // A player without pets gets 0, the id of no active pet, not -1: a pet looked up by -1 is
  // logged as missing each time the saved account's look is written.
  const int32_t userId = LocalSfsUserId() >= 0 ? LocalSfsUserId() : kLoginSfsUserId;
  int64_t worldSeconds = VelmoraSecondsNow();
  const std::string clock = Engine::BuildSettings::GetString(ClockSetting, "");
  std::optional<int64_t> chosen;
  if (int64_t parsed = 0; !clock.empty() && Invariant::TryParseInt64(clock, parsed)) chosen = parsed;
  if (!clock.empty() && !chosen) Dbg::LogError("Fake server: " + std::string(ClockSetting) + " is no whole number: " + clock);
  if (chosen) worldSeconds = *chosen;
  const GuestAccount* guest = FindGuest(userName);
  if (guest) Dbg::Log("Fake server: guest " + guest->userName + " logs in");
  NetworkManager::OnJsonMsgReceived(LoginAnswer(userName, userId, worldSeconds, pets > 0 ? pets - 1 : 0, guest));
  if (chosen) {
    if (const NetworkManager* network = NetworkManager::instance()) {
      loginClockTicks_ = network->GetVelmoraTime(worldSeconds).Ticks();
      loginClockSince_ = Engine::Time::realtimeSinceStartupAsDouble();
      worldClockSet_ = true;
      RestoreWorldClock();
      Dbg::Log("Fake server: world clock at " + clock + " s");
    }
  }
  // A game server follows an accepted log-in with the player's own avatar list, which the
  // after-log-in road waits for: one default-look animal, answered in a later update like every
  // request.
  const std::string accepted = UserInfo::Me::UserName();
  if (!accepted.empty() && accepted == userName) MakeRequest("al", LoginAvatarList(accepted, guest), true, false, false);
  if (!accepted.empty() && accepted == userName && !Engine::BuildSettings::GetString(BuddiesSetting, "").empty())
    MakeRequest("bul", {}, true, false, false);
  if (!accepted.empty() && accepted == userName) ScheduleMailPush();
  const GivenCounts counts{NUM_AVT_ACC, MAX_COLORS_PER_AVT_ACC, NUM_PET_ACC,
                           MAX_COLORS_PER_PET_ACC, NUM_DEN_ACC, MAX_COLORS_PER_DEN_ACC};
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(GiveItems(counts));
}

void FakeServerManager::SetAccountUserVars() {
  // The social contract is accepted ("86089" = 1), as a typed-chat account's server holds it.
  UserInfo::Me::SetUserVar(SocialContractVar, 1, true, true);
}

void FakeServerManager::SetUserVarBit(const std::vector<std::string>& params) {
  int32_t bit = -1;
  if (params.size() < 3 || !Invariant::TryParseInt32(params[1], bit) || bit < 0 || bit > 31) {
    Dbg::LogError("Fake server: malformed zs");
    return;
  }
  const int32_t stored = std::max(UserInfo::Me::GetUserVar(params[0]), 0);
  const uint32_t mask = 1u << static_cast<uint32_t>(bit);
  const uint32_t value = params[2] == "1" ? (static_cast<uint32_t>(stored) | mask) : (static_cast<uint32_t>(stored) & ~mask);
  Dbg::Log("Fake server: user variable " + params[0] + " = " + std::to_string(value));
  Reply({"zs", "-1", params[0], std::to_string(static_cast<int32_t>(value))});
}

void FakeServerManager::AchievementProgress(const std::string& cmd, const std::vector<std::string>& params) {
  // The tag count, the tags, the progress, the def id (and the serial).
  int32_t count = -1;
  if (params.empty() || !Invariant::TryParseInt32(params[0], count) || count < 0 ||
      params.size() < static_cast<size_t>(count) + 3) {
    Dbg::LogError("Fake server: malformed " + cmd);
    return;
  }
  std::string tags;
  for (int32_t i = 1; i <= count; ++i) tags += (i > 1 ? "&" : "") + params[static_cast<size_t>(i)];
  const std::string& progress = params[static_cast<size_t>(count) + 1];
  const std::string& defId = params[static_cast<size_t>(count) + 2];
  Dbg::Log("Fake server: achievement progress of " + tags + (cmd == "qpr" ? " raised by " : " set to ") + progress +
           " for " + defId);
}

void FakeServerManager::Reply(std::vector<std::string> fields) {
  NetworkManager::OnStrMessageReceived(std::make_shared<const std::vector<std::string>>(std::move(fields)));
}

void FakeServerManager::RoomJoinReply(const std::string& roomPath, const std::string& levelDefId,
                                      const std::string& localizedNameId, const std::string& displayName,
                                      bool worldLevel) {
  joinedWorldLevel_ = worldLevel;
  lastLevelDefId_ = levelDefId;
  lastJoinedPath_ = roomPath;
  denPerchPending_ = false;
  if (!Engine::BuildSettings::GetString(IceBreakSetting, "").empty()) MoveClockForIceBreak();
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
    const std::string type = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    Reply({"uc", "1", Id(LocalSfsUserId()), text.substr(0, cut), type, "0"});
    if (type == Id(static_cast<int32_t>(ChatType::HostPVP))) HostDuel(text.substr(0, cut));
    return;
  }
  // Whole codes: a code that only starts like one of these ("apa") is not answered as it.
  if (cmd.size() < 2) return;
  switch (cmd[0]) {
    case 'a':
      if (cmd == "ab") return AddAvatar(data);
      if (cmd == "apa") return ConvertPet(param(0), param(1));
      if (cmd == "aca") return CurrentAirdrop();
      if (cmd == "ari") return RedeemAirdrop(data);
      if (cmd == "afl") return AvatarFlight(data);
      if (cmd == "afp") return Reply({"afp", "1", "1"});
      if (cmd == "aiu") return UsePrizePal(param(0));
      if (cmd == "ag") return AvatarGet(param(0));
      if (cmd == "al") return AvatarList(data);
      if (cmd == "as") return SwitchAvatar(param(0));
      if (cmd == "ap") return AvatarReply({"ap", "1", "1"});
      if (cmd == "au") return AvatarUpdate(data);
      if (cmd == "az") return Customize(data);
      return;
    case 'b':
      if (cmd == "bul") return BuddyList();
      return;
    case 'd':
      if (cmd == "dj") return JoinDen(param(0));
      if (cmd == "dib") return Buy(InventoryType::DenAccessory, param(1));
      if (cmd == "dir") return Recycle(InventoryType::DenAccessory, data);
      if (cmd == "ds") return ChangeDenState(data);
      if (cmd == "dda") return AssignDenPets(data);
      if (cmd == "dc") return SwitchDen(param(0));
      if (cmd == "dos") return ChangeHotSpot(data);
      if (cmd == "dccu" || cmd == "dccp") return UseColorCloud(cmd);
      return;
    case 'e':
      if (cmd == "el") return MailList();
      if (cmd == "er") return MailRead(param(0));
      return;
    case 'f':
      if (cmd == "fsb") return Dbg::Log("Fake server: busy status " + param(0));
      return;
    case 'g':
      if (cmd == "gr") return RedeemPushedGift(data);
      if (cmd == "gd") return RedeemDailyGift(param(0));
      return;
    case 'i':
      if (cmd == "ib") return Buy(InventoryType::AvatarAccessory, param(1));
      if (cmd == "ir") return Recycle(InventoryType::AvatarAccessory, data);
      if (cmd == "iu") return UseClothing(data);
      return;
    case 'l':
      if (cmd == "lcg") return CreateGuestAccount(data);
      return;
    case 'm':
      if (cmd == "mj") return JoinMiniGame(param(0));
      if (cmd == "mm") return MiniGameMessage(data);
      return;
    case 'p':
      if (cmd == "pb")
        return Reply(FakeServerPetBuy(data, ItemDef(InventoryType::Pet, param(1)), NextInventoryId(InventoryType::Pet)));
      if (cmd == "ps") return SwitchPet(param(0), param(1));
      if (cmd == "peh") return HatchEgg(param(0), param(1));
      if (cmd == "patr") return RedeemAdoptionToken(param(0));
      return;
    case 'q':
      if (cmd == "qpr" || cmd == "qpsp") return AchievementProgress(cmd, data);
      return;
    case 's':
      if (cmd == "spr") return RedeemScarePackage(param(0));
      return;
    case 't':
      if (cmd == "ti") return TradeRequest(data);
      if (cmd == "tu") return TradeUpdate(data);
      if (cmd == "tr") return TradeReady(data);
      if (cmd == "tra") return TradeConfirm();
      if (cmd == "tx" || cmd == "tic" || cmd == "tir") return TradeLeave(cmd);
      return;
    case 'r':
      if (cmd == "rj") return JoinRoom(param(0));
      if (cmd == "rjp") return JoinPreviousRoom();
      if (cmd == "re") return RoomEvent(data);
      if (cmd == "riu") return UseRoomItem(param(0));
      if (cmd == "rpta") return PaintTreeAvailable(param(0));
      if (cmd == "rptu") return PaintTreeUse(param(0));
      return;
    case 'w':
      if (cmd == "wp") return WishingWellProgress();
      return;
    case 'z':
      if (cmd == "zs") return SetUserVarBit(data);
      return;
    default:
      return;
  }
}

// --- rooms ---

void FakeServerManager::JoinRoom(const std::string& roomPath) {
  LeaveDuel();
  std::string path = roomPath.substr(0, roomPath.find('#'));
  for (char& c : path)
    if (c == '.') c = '/';
  const auto level = levelByName ? levelByName(path) : LevelChartData::GetDefWithDefName(path, false);
  if (!level) {
    Dbg::LogError("Fake server: no level named " + path);
    return;
  }
  lastRoomPath_ = roomPath;
  RoomJoinReply(roomPath, level->defID, level->localizedNameID, UserInfo::Me::UserName() + "'s Den",
                level->levelType == ELevelType::WORLD);
}

void FakeServerManager::JoinPreviousRoom() {
  LeaveDuel();
  if (lastRoomPath_.empty()) {
    Dbg::LogError("Fake server: no room to go back to");
    return;
  }
  if (lastRoomPath_.starts_with("den")) return JoinDen(lastRoomPath_);
  JoinRoom(lastRoomPath_);
}

void FakeServerManager::JoinMiniGame(const std::string& miniGameDefId) {
  std::shared_ptr<LevelDef> level;
  if (miniGameLevel) {
    level = miniGameLevel(miniGameDefId);
  } else if (const auto game = MiniGameChartData::GetDefWithDefID(miniGameDefId, false)) {
    level = LevelChartData::GetDefWithDefID(game->levelRef, false);
  }
  if (!level) {
    Dbg::LogError("Fake server: no level for the mini-game " + miniGameDefId);
    return;
  }
  std::string path = level->defName;
  for (char& c : path)
    if (c == '/') c = '.';
  RoomJoinReply(path, level->defID, level->localizedNameID, "", false);
  if (miniGameDefId == PhantomAdventureDefId) PhantomStart();
}

// --- avatars and pets ---

void FakeServerManager::AvatarReply(std::vector<std::string> fields) {
  fields.resize(kAvatarReplyFields);
  Reply(std::move(fields));
}

void FakeServerManager::AvatarList(const std::vector<std::string>& params) {
  // Built from the request's own parameters, posted without the router.
  auto fields = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"al", "1"});
  fields->insert(fields->end(), params.begin(), params.end());
  AvatarListMessage list(std::move(fields));
  DBG_LOG("Fake server: avatar list of " + list.Username);
  CoreMessageManager::SendMessage(NetworkEventID::OnAvatarList, list);
}

void FakeServerManager::SwitchAvatar(const std::string& invIdText) {
  const auto me = UserInfo::Me::User();
  int32_t invId = 0;
  if (!me || !Invariant::TryParseInt32(invIdText, invId) || !me->GetAvatarByInvId(invId)) {
    Dbg::LogError("**** Error with FakeServer avatarswitch... invalid avatarInvId=" + invIdText);
    return;
  }
  DBG_LOG("Fake server: animal " + Id(invId) + " switched to");
  AvatarReply({"as", "1", "1", Id(LocalSfsUserId()), Id(invId)});
}

void FakeServerManager::AddAvatar(const std::vector<std::string>& params) {
  // Name words 1 to 3, the def id, the token flag, the token's inventory id.
  const std::string defId = params.size() > 3 ? params[3] : std::string();
  if (params.size() < 4 || !AvatarChartData::GetDefWithDefID(defId, false)) {
    Dbg::LogError("Fake server: no animal " + defId + " to add");
    return Reply({"ab", "1", "0"});
  }
  const std::string name = params[0] + "|" + params[1] + "|" + params[2];
  Reply({"ab", "1", "1", Id(NextInventoryId(InventoryType::Avatar)), defId, name});
}

void FakeServerManager::AvatarUpdate(const std::vector<std::string>& node) {
  // Relayed form: one avatar with one node, the destination left out (type, x, y, z, heading,
  // then the action id for actions, the slide or teleporter id for those).
  constexpr size_t kPlace = 5;
  constexpr size_t kDestinationId = 9;
  std::vector<std::string> fields = {"au", "1", "1", Id(LocalSfsUserId()), "1"};
  for (size_t i = 0; i < kPlace; ++i) fields.push_back(i < node.size() ? node[i] : std::string());
  int32_t type = -1;
  if (!node.empty()) Invariant::TryParseInt32(node[0], type);
  if (type == static_cast<int32_t>(AvatarUpdateType::Action) || type == static_cast<int32_t>(AvatarUpdateType::SlideAction))
    fields.push_back(kPlace < node.size() ? node[kPlace] : std::string());
  else if (type == static_cast<int32_t>(AvatarUpdateType::Slide) ||
           type == static_cast<int32_t>(AvatarUpdateType::Teleporter))
    fields.push_back(kDestinationId < node.size() ? node[kDestinationId] : std::string());
  Reply(std::move(fields));
}

void FakeServerManager::SwitchPet(const std::string& invIdText, const std::string& secondarySlot) {
  const auto me = UserInfo::Me::User();
  int32_t invId = 0;
  // Pet 0 empties the slot (the player puts the pet away).
  if (!me || !Invariant::TryParseInt32(invIdText, invId) || (invId != 0 && !me->GetPetWithInvId(invId))) {
    Dbg::LogError("**** Error with FakeServer petswitch... invalid petInvId=" + invIdText);
    return;
  }
  DBG_LOG("Fake server: pet " + Id(invId) + " in the " + (secondarySlot == "1" ? "secondary" : "primary") + " slot");
  Reply({"ps", "1", "1", Id(LocalSfsUserId()), secondarySlot == "1" ? "1" : "0", Id(invId)});
}

void FakeServerManager::Customize(const std::vector<std::string>& params) {
  const auto me = UserInfo::Me::User();
  if (!me || params.size() < 3) {
    Dbg::LogError("Fake server: a customise request without its avatar and pet ids");
    return;
  }
  int32_t avatar = 0;
  if (!Invariant::TryParseInt32(params[0], avatar) || !me->CurrentAvInfo || avatar != me->CurrentAvInfo->invId)
    SwitchAvatar(params[0]);
  const int32_t current[] = {UserInfo::Me::PetInvIdPrimary, UserInfo::Me::PetInvIdSecondary};
  for (size_t slot = 0; slot < 2; ++slot) {
    int32_t pet = 0;
    if (!Invariant::TryParseInt32(params[1 + slot], pet) || pet != current[slot])
      SwitchPet(params[1 + slot], slot == 1 ? "1" : "0");
  }
}

// --- items ---

std::shared_ptr<BaseDef> FakeServerManager::ItemDef(InventoryType kind, const std::string& defId) {
  if (itemDef) return itemDef(kind, defId);
  if (kind == InventoryType::AvatarAccessory) return AvatarAccessoryChartData::GetDefWithDefID(defId, false);
  if (kind == InventoryType::PetAccessory) return PetAccessoryChartData::GetDefWithDefID(defId, false);
  if (kind == InventoryType::DenAccessory) return DenAccessoryChartData::GetDefWithDefID(defId, false);
  if (kind == InventoryType::Pet) return PetChartData::GetDefWithDefID(defId, false);
  return nullptr;
}

void FakeServerManager::Buy(InventoryType kind, const std::string& defId) {
  const bool clothing = kind == InventoryType::AvatarAccessory;
  const std::shared_ptr<BaseDef> def = ItemDef(kind, defId);
  const auto* item = dynamic_cast<const IPurchasable*>(def.get());
  if (!item || !UserInfo::Me::CanPurchase(item)) {
    Dbg::LogError(std::string(clothing ? "*** Failed clothing item purchase" : "*** Failed den item purchase") +
                  "... client should have caught it before now... AKA it should never have made it to server.");
    return;
  }
  const std::string balance = Id(UserInfo::Me::GetBalanceIfPurchase(item));
  const std::string currency = Id(static_cast<int32_t>(item->CurrencyType()));
  const std::string invId = Id(NextInventoryId(kind));
  if (clothing) return Reply({"ib", "1", "1", balance, currency, invId});
  // The den item record as its reply reads it: ids, metadata, upgrades, colours, placed flag.
  const std::vector<std::string> colors = ColorSet(*def, 0);
  Reply({"dib", "1", "1", balance, currency, defId, invId, "0", "", "", colors[0], colors[1], colors[2], colors[3], "0"});
}

int32_t FakeServerManager::NextInventoryId(InventoryType kind) {
  const auto me = UserInfo::Me::User();
  if (!me) return 1;
  // One above the highest id held below `ceiling`: the items given at log-in are numbered down
  // from 9999; a prize pal given at log-in keeps its own id above the pets the player gets.
  auto next = [](const auto& items, int32_t ceiling) {
    int32_t highest = 0;
    for (const auto& item : items)
      if (item && item->invId > highest && item->invId < ceiling) highest = item->invId;
    return highest + 1;
  };
  constexpr int32_t kNoCeiling = std::numeric_limits<int32_t>::max();
  if (kind == InventoryType::AvatarAccessory) return next(me->avatarAccessories(), kNoCeiling);
  if (kind == InventoryType::DenAccessory) return next(me->denAccessories(), kNoCeiling);
  if (kind == InventoryType::Avatar) return next(me->AvatarList(), kNoCeiling);
  // The pets given at log-in (numbered down from 9999, the prize pal among them) are left out.
  static_assert(PrizePalPetInvId >= kGivenPetInvIdFloor);
  if (kind == InventoryType::Pet) return next(me->Pets(), kGivenPetInvIdFloor);
  return 0;
}

void FakeServerManager::Recycle(InventoryType kind, const std::vector<std::string>& params) {
  // Parameter 0 is the count, the inventory ids follow.
  const auto me = UserInfo::Me::User();
  const bool clothing = kind == InventoryType::AvatarAccessory;
  int32_t count = 0;
  if (!me || params.empty() || !Invariant::TryParseInt32(params[0], count) || count < 0) {
    Dbg::LogError(std::string("Fake server: recycle request without a count: ") + (clothing ? "ir" : "dir"));
    return;
  }
  double value = 0;
  std::vector<std::string> fields = {clothing ? "ir" : "dir", "1", ""};
  for (size_t i = 1; i <= static_cast<size_t>(count) && i < params.size(); ++i) {
    int32_t invId = 0;
    std::shared_ptr<InventoryItemInfo> owned;
    if (Invariant::TryParseInt32(params[i], invId))
      owned = clothing ? std::static_pointer_cast<InventoryItemInfo>(me->GetAvatarAccessoryByInvId(invId))
                       : std::static_pointer_cast<InventoryItemInfo>(me->GetDenAccessoryByInvId(invId));
    const auto* def = owned ? dynamic_cast<const IPurchasable*>(owned->def.get()) : nullptr;
    if (!def) {
      Dbg::LogError("Fake server: recycling an item the player does not own, invId=" + params[i]);
      continue;
    }
    value += def->GetCost() * kRecycleShare;
    fields.push_back(Id(invId));
  }
  if (fields.size() == 3) return;
  fields[2] = Id(static_cast<int32_t>(value + UserInfo::Me::Gems));
  Reply(std::move(fields));
}

void FakeServerManager::UseClothing(const std::vector<std::string>& params) {
  Reply({"iu", "1", "1"});
  int32_t on = 0;
  int32_t off = 0;
  if (params.size() < 2 || !Invariant::TryParseInt32(params[0], on) || !Invariant::TryParseInt32(params[1], off) ||
      on < 0 || off < 0 || params.size() < 2 + static_cast<size_t>(on) + static_cast<size_t>(off)) {
    Dbg::LogError("Fake server: clothing use request with bad counts");
    return;
  }
  std::vector<std::string> fields = {"ilc", "1", Id(UserInfo::Me::AvatarInvId), UserInfo::Me::UserName(), params[0],
                                     params[1]};
  fields.insert(fields.end(), params.begin() + 2, params.begin() + 2 + on + off);
  Reply(std::move(fields));
}

// --- the items given at log-in ---

std::vector<std::string> FakeServerManager::ColorSet(const BaseDef& def, size_t index) {
  const std::vector<std::vector<std::string>>* sets = nullptr;
  if (const auto* accessory = dynamic_cast<const AvatarAccessoryDef*>(&def)) sets = &accessory->colorDefIDs;
  else if (const auto* denItem = dynamic_cast<const DenAccessoryDef*>(&def)) sets = &denItem->colorDefIDs;
  std::vector<std::string> colors = sets && index < sets->size() ? (*sets)[index] : std::vector<std::string>{};
  colors.resize(4);
  return colors;
}

size_t FakeServerManager::ColorSetCount(const BaseDef& def) {
  if (const auto* accessory = dynamic_cast<const AvatarAccessoryDef*>(&def)) return accessory->colorDefIDs.size();
  if (const auto* denItem = dynamic_cast<const DenAccessoryDef*>(&def)) return denItem->colorDefIDs.size();
  return 0;
}

std::vector<std::shared_ptr<BaseDef>> FakeServerManager::CatalogueDefs(InventoryType kind) {
  if (catalogue) return catalogue(kind);
  std::vector<std::string> ids;
  if (kind == InventoryType::AvatarAccessory) ids = AvatarAccessoryChartData::GetDefIDs();
  else if (kind == InventoryType::PetAccessory) ids = PetAccessoryChartData::GetDefIDs();
  else if (kind == InventoryType::DenAccessory) ids = DenAccessoryChartData::GetDefIDs();
  std::vector<std::shared_ptr<BaseDef>> defs;
  defs.reserve(ids.size());
  for (const std::string& id : ids) defs.push_back(ItemDef(kind, id));
  return defs;
}

bool FakeServerManager::CataloguesLoaded() {
  if (catalogue) return true;
  return DenAccessoryChartData::HasInstance() && AvatarAccessoryChartData::HasInstance();
}

void FakeServerManager::GiveKind(InventoryType kind, int32_t count, int32_t maxColors, int32_t& nextInvId) {
  const auto me = UserInfo::Me::User();
  if (!me) return;
  const std::vector<std::shared_ptr<BaseDef>> defs = CatalogueDefs(kind);
  const size_t take = count < 0 ? defs.size() : std::min(defs.size(), static_cast<size_t>(count));
  const size_t perDef = static_cast<size_t>(std::max(maxColors, 0));
  for (size_t d = take; d-- > 0;) {
    const std::shared_ptr<BaseDef>& def = defs[d];
    if (!def || (kind == InventoryType::DenAccessory && IsScarePackageDef(def->defID))) continue;
    const size_t sets = ColorSetCount(*def);
    const size_t variants = count < 0 ? std::min(sets, perDef) : perDef;
    for (size_t v = 0; v < variants; ++v) {
      // Every def: its colour sets in order; a count of defs: a random set each time.
      const int32_t randomTop = static_cast<int32_t>(std::max<size_t>(sets, 1));
      const size_t index = count < 0 ? v : static_cast<size_t>(Engine::Random::Range(0, randomTop));
      if (index >= sets) continue;
      const std::vector<std::string> c = ColorSet(*def, index);
      if (kind == InventoryType::DenAccessory) {
        auto item = std::make_shared<DenAccessoryInfo>(def, c[0], c[1], c[2], c[3]);
        item->invId = nextInvId--;
        me->AddDenAccessory(item);
      } else {
        auto item = std::make_shared<ClothingInfo>(def, c[0], c[1], c[2], c[3]);
        item->invId = nextInvId--;
        if (kind == InventoryType::PetAccessory) me->AddPetAccessory(item);
        else me->AddAvatarAccessory(item);
      }
    }
  }
}

Engine::Routine FakeServerManager::GiveItems(GivenCounts counts) {
  while (!CataloguesLoaded()) co_yield nullptr;
  const auto me = UserInfo::Me::User();
  if (!me) co_return;
  UserInfo::Me::Gems = 10000;
  me->ClearAvatarAccessories();
  me->ClearDenAccessories();
  int32_t clothingId = kFirstGivenInvId;
  GiveKind(InventoryType::AvatarAccessory, counts.avatar, counts.avatarColors, clothingId);
  GiveKind(InventoryType::PetAccessory, counts.pet, counts.petColors, clothingId);
  int32_t denId = kFirstGivenInvId;
  GiveKind(InventoryType::DenAccessory, counts.den, counts.denColors, denId);
  WearOutfit();
  GiveEggs();
  GiveScarePackage();
  GivePrizePal();
  if (FakeServerManager* server = instance()) server->GiveDenRooms();
}

void FakeServerManager::WearOutfit() {
  const std::string outfit = Engine::BuildSettings::GetString(OutfitSetting, "");
  FakeServerManager* self = instance();
  const auto me = UserInfo::Me::User();
  if (outfit.empty() || !self || !me) return;
  std::vector<std::string> ids;
  for (const std::string& defId : SettingDefIds(outfit)) {
    std::string invId = OwnedAccessoryInvId(defId);
    if (invId.empty()) {
      Dbg::LogError("Fake server: the outfit names accessory " + defId + ", which the player was not given");
      continue;
    }
    ids.push_back(std::move(invId));
  }
  if (ids.empty()) return;
  std::vector<std::string> params = {Id(static_cast<int32_t>(ids.size())), "0"};
  params.insert(params.end(), ids.begin(), ids.end());
  self->MakeRequest("iu", std::move(params), true, false, false);
}

// --- the own den ---

namespace {

constexpr const char* kFakeDenLevel = "1440";
// The starting row: hundredths of a unit, item i at x = -400 + 400 i, z = 500.
constexpr int32_t kFakeDenFirstX = -400;
constexpr int32_t kFakeDenStepX = 400;
constexpr int32_t kFakeDenRowZ = 500;
// Fields of a placement in a "ds" request after the inventory id and the in-use flag.
constexpr size_t kFakeDenPlacementFields = 8;

std::string FakeDenNumber(int32_t value) { return Invariant::ToString(value); }

}  // namespace

std::string FakeServerManager::FakeDenLevel() { return kFakeDenLevel; }

void FakeServerManager::JoinDen(const std::string& roomPath) {
  lastRoomPath_ = roomPath;
  const bool own = roomPath == "den" + UserInfo::Me::UserName();
  const std::string levelDefId = own ? ActiveDenLevel() : std::string(kFakeDenLevel);
  const auto level = LevelChartData::GetDefWithDefID(levelDefId, false);
  RoomJoinReply(roomPath, levelDefId, level ? level->localizedNameID : std::string(),
                UserInfo::Me::UserName() + "'s Den", false);
  if (!own) return;
  SeedDen();
  ReplyDenState();
  if (!InHotSpotDen()) ReplyDenPets();
  denPerchPending_ = true;
}

Engine::Routine FakeServerManager::SendDenPetPerchLater(Engine::Ref<FakeServerManager> self) {
  constexpr float kPetPerchDelay = 2;
  co_yield Engine::WaitForSeconds{kPetPerchDelay};
  if (self) self->SendDenPetPerch();
}

void FakeServerManager::SendDenPetPerch() {
  const std::string setting = Engine::BuildSettings::GetString(PetPerchSetting, "");
  if (setting.empty()) return;
  const size_t colon = setting.find(':');
  const std::string defId = setting.substr(0, colon);
  int32_t perchIndex = 0;
  if (defId.empty() ||
      (colon != std::string::npos && (!Invariant::TryParseInt32(setting.substr(colon + 1), perchIndex) || perchIndex < 0))) {
    Dbg::LogError("Fake server: the pet perch setting \"" + setting + "\" is not <den item def id>[:<perch index>]");
    return;
  }
  const auto me = UserInfo::Me::User();
  const auto pet = me ? me->CurrentPetInfoPrimary() : nullptr;
  // Left the den meanwhile, or no pet to send.
  if (lastJoinedPath_ != "den" + UserInfo::Me::UserName() || !pet) return;
  for (const DenEntry& entry : den_) {
    const auto record = me->GetDenAccessoryByInvId(entry.invId);
    if (!record || !record->def || record->def->defID != defId) continue;
    Dbg::Log("Fake server: pet " + FakeDenNumber(pet->invId) + " perches on den item " + FakeDenNumber(entry.invId));
    Reply({"ddp", "-1", "0", FakeDenNumber(entry.invId), "1", FakeDenNumber(perchIndex),
           FakeDenNumber(LocalSfsUserId()), FakeDenNumber(pet->invId)});
    return;
  }
}

void FakeServerManager::SeedDen() {
  if (denSeeded_) return;
  const auto me = UserInfo::Me::User();
  if (!me) return;
  denSeeded_ = true;
  int32_t x = kFakeDenFirstX;
  for (const std::string& defId : SettingDefIds(Engine::BuildSettings::GetString(DenSetting, ""))) {
    const auto& owned = me->denAccessories();
    const auto item = std::find_if(owned.begin(), owned.end(), [&](const std::shared_ptr<DenAccessoryInfo>& i) {
      return i && i->def && i->def->defID == defId && std::none_of(den_.begin(), den_.end(), [&](const DenEntry& e) {
               return e.invId == i->invId;
             });
    });
    if (item == owned.end()) {
      Dbg::LogError("Fake server: the den names item " + defId + ", which the player was not given");
      continue;
    }
    den_.push_back({(*item)->invId,
                    {FakeDenNumber(x), "0", FakeDenNumber(kFakeDenRowZ), "0", "-1", "-1", "0", "0"}});
    x += kFakeDenStepX;
  }
}

std::vector<std::string> FakeServerManager::DenReplyEntry(const DenEntry& entry, bool inUse) {
  if (!inUse) return {"0", FakeDenNumber(entry.invId)};
  const auto me = UserInfo::Me::User();
  const auto record = me ? me->GetDenAccessoryByInvId(entry.invId) : nullptr;
  if (!record || !record->def) return {};
  std::vector<std::string> fields = {"1", record->def->defID, FakeDenNumber(entry.invId)};
  fields.insert(fields.end(), entry.placement.begin(), entry.placement.end() - 1);
  for (std::string colour :
       {record->color1DefID(), record->color2DefID(), record->color3DefID(), record->color4DefID()})
    fields.push_back(std::move(colour));
  fields.push_back(entry.placement.back());
  fields.insert(fields.end(), {"", "", ""});
  return fields;
}

void FakeServerManager::ChangeDenState(const std::vector<std::string>& params) {
  if (InHotSpotDen()) {
    Dbg::LogError("Fake server: den state change in the hot-spot den, which holds no den items");
    return;
  }
  // Read whole before anything changes: a malformed request changes nothing.
  int32_t count = 0;
  if (params.empty() || !Invariant::TryParseInt32(params[0], count) || count < 0) {
    Dbg::LogError("Fake server: den state change without a count");
    return;
  }
  struct Change {
    DenEntry entry;
    bool inUse;
  };
  std::vector<Change> changes;
  size_t at = 1;
  for (int32_t i = 0; i < count; ++i) {
    FakeDenChange read;
    if (!ReadFakeDenChange(params, at, kFakeDenPlacementFields, read)) {
      Dbg::LogError("Fake server: den state change " + FakeDenNumber(i) + " is malformed");
      return;
    }
    Change change{};
    change.entry.invId = read.invId;
    change.entry.placement = std::move(read.placement);
    change.inUse = read.inUse;
    changes.push_back(std::move(change));
  }
  std::vector<std::string> fields = {"ds", "-1", ""};
  int32_t replied = 0;
  for (Change& change : changes) {
    std::erase_if(den_, [&](const DenEntry& e) { return e.invId == change.entry.invId; });
    std::vector<std::string> item = DenReplyEntry(change.entry, change.inUse);
    if (item.empty()) {
      Dbg::LogError("Fake server: den state change of item " + FakeDenNumber(change.entry.invId) +
                    ", which the player does not have");
      continue;
    }
    if (change.inUse) den_.push_back(change.entry);
    fields.insert(fields.end(), item.begin(), item.end());
    ++replied;
  }
  fields[2] = FakeDenNumber(replied);
  DBG_LOG("Fake server: den state of " + FakeDenNumber(replied) + " items changed");
  Reply(std::move(fields));
}

// --- den rooms and the hot-spot den ---

// The offline fake server's den rooms and hot-spot den. The build setting "fakeServerHotSpotDen"
// ("<den def id>:<location def id>=<den item def id>&...") gives the player two den rooms at
// log-in: the own den's (the den def of the fake den level, active) and the hot-spot den of that
// def, and one hot-spot item of each named def, each standing at its location. "dc" switches the
// active den room: the answer names the room's den def and inventory id, and the den's state
// follows ("ds" of the room's items, none in the hot-spot den, and there "dos" of its locations).
// A later "dj" of the own den joins the active room's level. "dos" requests fill or empty one
// location and are answered with that location's state.

namespace {

constexpr const char* kHotSpotDenSetting = "fakeServerHotSpotDen";
constexpr int32_t kOwnDenRoomInvId = 8001;
constexpr int32_t kHotSpotDenRoomInvId = 8002;
constexpr int32_t kFirstHotSpotItemInvId = 8101;

}  // namespace

bool FakeServerManager::ReadHotSpotDenSetting(std::string& denDefId, std::vector<HotSpotEntry>& spots) {
  const std::string value = Engine::BuildSettings::GetString(kHotSpotDenSetting, "");
  if (value.empty()) return false;
  const size_t colon = value.find(':');
  denDefId = value.substr(0, colon);
  spots.clear();
  if (colon == std::string::npos) return !denDefId.empty();
  for (const std::string& entry : SettingDefIds(value.substr(colon + 1))) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == entry.size()) {
      Dbg::LogError("Fake server: hot-spot den entry '" + entry + "' is not <location>=<den item>");
      continue;
    }
    spots.push_back({entry.substr(0, equals), entry.substr(equals + 1), 0});
  }
  return !denDefId.empty();
}

int32_t FakeServerManager::LoginDenRoomInvId() {
  std::string denDefId;
  std::vector<HotSpotEntry> spots;
  return ReadHotSpotDenSetting(denDefId, spots) ? kOwnDenRoomInvId : 0;
}

void FakeServerManager::GiveDenRooms() {
  std::string denDefId;
  if (!ReadHotSpotDenSetting(denDefId, hotSpots_)) return;
  const auto me = UserInfo::Me::User();
  if (!me) return;
  me->ClearDenRooms();
  me->ClearHotspotItems();
  std::shared_ptr<DenDef> ownDef;
  if (DenChartData* chart = DenChartData::instance())
    for (const auto& def : chart->defList())
      if (def && def->levelRef == FakeDenLevel()) {
        ownDef = def;
        break;
      }
  const auto hotSpotDef = DenChartData::GetDefWithDefID(denDefId, false);
  if (!ownDef || !hotSpotDef) {
    Dbg::LogError("Fake server: no den room for " + std::string(ownDef ? "den def " + denDefId : "the own den's level"));
    hotSpots_.clear();
    return;
  }
  for (const auto& [def, invId] : {std::pair{ownDef, kOwnDenRoomInvId}, std::pair{hotSpotDef, kHotSpotDenRoomInvId}}) {
    auto room = std::make_shared<DenRoomItemInfo>(def);
    room->invId = invId;
    me->AddItemToInventory(room, InventoryType::DenRoom);
  }
  activeDenRoomInvId_ = kOwnDenRoomInvId;
  UserInfo::Me::ActiveDenRoomInvId = kOwnDenRoomInvId;
  int32_t invId = kFirstHotSpotItemInvId;
  for (HotSpotEntry& spot : hotSpots_) {
    const auto def = DenAccessoryChartData::GetDefWithDefID(spot.itemDefId, false);
    if (!def) {
      Dbg::LogError("Fake server: the hot-spot den names den item " + spot.itemDefId + ", which the den item chart lacks");
      continue;
    }
    auto item = std::make_shared<HotspotItemInfo>(def);
    if (ColorSetCount(*def) > 0) {
      const std::vector<std::string> c = ColorSet(*def, 0);
      item->SetColors(c[0], c[1], c[2], c[3]);
    } else {
      item->SetColors("-1", "-1", "-1", "-1");
    }
    item->invId = invId++;
    spot.invId = item->invId;
    me->AddItemToInventory(item, InventoryType::Hotspot);
  }
}

std::string FakeServerManager::ActiveDenLevel() const {
  const auto me = UserInfo::Me::User();
  const auto room = me && activeDenRoomInvId_ != 0 ? me->GetDenRoomByInvId(activeDenRoomInvId_) : nullptr;
  const auto* def = room ? dynamic_cast<const DenDef*>(room->def.get()) : nullptr;
  return def ? def->levelRef : FakeDenLevel();
}

bool FakeServerManager::InHotSpotDen() const { return activeDenRoomInvId_ == kHotSpotDenRoomInvId; }

std::vector<std::string> FakeServerManager::HotSpotReplyEntry(const HotSpotEntry& spot) {
  const auto me = UserInfo::Me::User();
  const auto item = me && spot.invId != 0 ? me->GetHotspotItemByInvId(spot.invId) : nullptr;
  if (!item || !item->def) return {spot.locationDefId, "0"};
  return {spot.locationDefId, FakeDenNumber(item->invId), item->def->defID, item->color1DefID(),
          item->color2DefID(),  item->color3DefID(),          item->color4DefID()};
}

void FakeServerManager::ReplyHotSpotState() {
  std::vector<std::string> fields = {"dos", "-1", FakeDenNumber(static_cast<int32_t>(hotSpots_.size()))};
  for (const HotSpotEntry& spot : hotSpots_) {
    std::vector<std::string> entry = HotSpotReplyEntry(spot);
    fields.insert(fields.end(), entry.begin(), entry.end());
  }
  Reply(std::move(fields));
}

void FakeServerManager::SwitchDen(const std::string& invIdText) {
  int32_t invId = 0;
  const auto me = UserInfo::Me::User();
  const auto room = me && Invariant::TryParseInt32(invIdText, invId) ? me->GetDenRoomByInvId(invId) : nullptr;
  if (!room || !room->def) {
    Dbg::LogError("Fake server: den room switch to " + invIdText + ", which the player does not have");
    return;
  }
  activeDenRoomInvId_ = invId;
  DBG_LOG("Fake server: den room " + room->def->defID + " (" + invIdText + ") active");
  Reply({"dc", "-1", room->def->defID, invIdText});
  ReplyDenState();
}

void FakeServerManager::ReplyDenState() {
  std::vector<std::string> fields = {"ds", "-1", ""};
  int32_t count = 0;
  if (!InHotSpotDen())
    for (const DenEntry& entry : den_) {
      std::vector<std::string> item = DenReplyEntry(entry, true);
      if (item.empty()) continue;
      fields.insert(fields.end(), item.begin(), item.end());
      ++count;
    }
  fields[2] = FakeDenNumber(count);
  Reply(std::move(fields));
  if (InHotSpotDen()) ReplyHotSpotState();
}

void FakeServerManager::ChangeHotSpot(const std::vector<std::string>& params) {
  // "1", the location def id, the item's inventory id (0 empties it).
  int32_t invId = 0;
  if (params.size() < 3 || params[0] != "1" || !Invariant::TryParseInt32(params[2], invId)) {
    Dbg::LogError("Fake server: hot-spot change is malformed");
    return;
  }
  const auto spot = std::find_if(hotSpots_.begin(), hotSpots_.end(),
                                 [&](const HotSpotEntry& s) { return s.locationDefId == params[1]; });
  const auto me = UserInfo::Me::User();
  if (spot == hotSpots_.end() || (invId != 0 && (!me || !me->GetHotspotItemByInvId(invId)))) {
    Dbg::LogError("Fake server: hot-spot change of location " + params[1] + " to item " + params[2] +
                  ", which the den or the player lacks");
    return;
  }
  spot->invId = invId;
  std::vector<std::string> fields = {"dos", "-1", "1"};
  std::vector<std::string> entry = HotSpotReplyEntry(*spot);
  fields.insert(fields.end(), entry.begin(), entry.end());
  Reply(std::move(fields));
}
