/*
 * Keeps the local player's account as one static state: fills it from the server's replies and
 * answers questions about chat, trading, analytics and switches from it. Load checks the log-in
 * reply key by key, creates or updates the shared user record, and passes the pack, session id and
 * A/B tests on to their own modules; ParseAPILoginData takes the parent email and two-factor state
 * from a separate reply. There is no user before the first Load or after Clear, so the methods
 * that need one test for it. A user variable changed locally goes out as a request and is stored
 * only when SetUserVar is called for a server value.
 */
#include "model/UserInfoMe.h"

#include <limits>

#include <nlohmann/json.hpp>

// The local avatar actor is read through its handle (actors sit above the model).
#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLocalSaveManager.h"
#include "core/logging/Dbg.h"
#include "data/ChartCells.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/PurchasableDef.h"
#include "model/ItemDefs.h"
#include "model/UserFitData.h"
#include "model/RecordActors.h"
#include "model/RecordRequests.h"
#include "model/RecordSession.h"
#include "model/RecordSocial.h"
#include "model/RecordWindows.h"
#include "model/PackInfo.h"
#include "model/PackMemberInfo.h"
#include "model/BuddyCardData.h"
#include "model/NameBadgeData.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Json = nlohmann::json;

// Gives a pointer into the reply itself, so it is good only while that JSON lives. A key that
// holds JSON null still counts as present, which is why the Opt readers throw on null instead of
// treating it as absent.
const Json* Find(const Json& j, const char* key) {
  const auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// nlohmann keeps large positive numbers as unsigned, and reading one above the int64 maximum as
// int64_t would wrap: 9223372036854775808 would turn negative. Such values are refused here, as
// are fractions and numbers given as text.
bool IsInt64(const Json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  return v.is_number_integer();
}

// The 64-bit test has to come first. Without it 18446744073709551615 would read as -1 and pass the
// range check below.
bool IsInt32(const Json& v) {
  if (!IsInt64(v)) return false;
  const int64_t n = v.get<int64_t>();
  return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

// A missing key and a value of the wrong type end the same way, in a LoginReplyError that carries
// the key. The other Req readers follow this rule.
int64_t ReqLong(const Json& j, const char* key) {
  const Json* v = Find(j, key);
  if (!v || !IsInt64(*v)) throw LoginReplyError(key);
  return v->get<int64_t>();
}

int32_t ReqInt(const Json& j, const char* key) {
  const Json* v = Find(j, key);
  if (!v || !IsInt32(*v)) throw LoginReplyError(key);
  return v->get<int32_t>();
}

bool ReqBool(const Json& j, const char* key) {
  const Json* v = Find(j, key);
  if (!v || !v->is_boolean()) throw LoginReplyError(key);
  return v->get<bool>();
}

// Returns a reference into the reply, not a copy, so the JSON must outlive its use.
const std::string& ReqString(const Json& j, const char* key) {
  const Json* v = Find(j, key);
  if (!v || !v->is_string()) throw LoginReplyError(key);
  return v->get_ref<const std::string&>();
}

// Present: its value, which must be of the type; absent: nothing.
std::optional<int32_t> OptInt(const Json& j, const char* key) {
  if (!Find(j, key)) return std::nullopt;
  return ReqInt(j, key);
}
std::optional<int64_t> OptLong(const Json& j, const char* key) {
  if (!Find(j, key)) return std::nullopt;
  return ReqLong(j, key);
}
std::optional<bool> OptBool(const Json& j, const char* key) {
  if (!Find(j, key)) return std::nullopt;
  return ReqBool(j, key);
}

// Null means the key is absent, and the callers then skip their loop. Any present value that is
// not an array throws.
const Json* OptArray(const Json& j, const char* key) {
  const Json* v = Find(j, key);
  if (v && !v->is_array()) throw LoginReplyError(key);
  return v;
}

// The text form of a JSON value: a string as it is, anything else as JSON.
std::string TextForm(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The object check turns a malformed entry into a LoginReplyError before FromJson sees it.
MissionProgress ReadMission(const Json& m) {
  if (!m.is_object()) throw LoginReplyError("missions");
  return MissionProgress::FromJson(m);
}

// Both maps are emptied first, so a reply without counts leaves no figures from an earlier log-in.
// The maxima are read only when the counts are there.
void ReadAdMaps(const Json& params) {
  using M = UserInfo::Me;
  M::adsViewedToday.clear();
  M::dailyAdMaxes.clear();
  const Json* counts = Find(params, "dailyAdCounts");
  if (!counts) return;
  if (!counts->is_object()) throw LoginReplyError("dailyAdCounts");
  const Json* maxes = Find(params, "dailyAdMaxes");
  if (maxes && !maxes->is_object()) throw LoginReplyError("dailyAdMaxes");
  // The keys are the placement numbers as text, "-1" to "6". Keys outside that range are ignored,
  // and a placement the reply leaves out gets no entry in the map.
  for (int32_t placement = -1; placement <= 6; ++placement) {
    const std::string key = std::to_string(placement);
    const auto type = static_cast<AdPlacementType>(placement);
    if (counts->contains(key)) M::adsViewedToday[type] = ReqInt(*counts, key.c_str());
    if (maxes && maxes->contains(key)) M::dailyAdMaxes[type] = ReqInt(*maxes, key.c_str());
  }
}

// The reply gives crest ids as numbers while the crest holds them as text, so 512 becomes "512". A
// missing id throws.
std::string CrestId(const Json& params, const char* key) { return std::to_string(ReqInt(params, key)); }

// Pack membership: every pack key is required once "packId" is there.
void ReadPack(const Json& params, UserInfo& user) {
  // Without a pack id, nothing of the user's pack state is touched.
  const auto packId = OptInt(params, "packId");
  if (!packId) return;
  auto member = std::make_shared<PackMemberInfo>();
  member->userName = user.userName();
  member->userNameStatus = user.userNameStatus;
  // These come from the account's static fields, so Load must have stored the uuid and user id
  // before it calls ReadPack.
  member->uuid = UserInfo::Me::UUID;
  member->dbUserId = std::to_string(UserInfo::Me::DbUserId);
  member->packId = *packId;
  member->role = ReqInt(params, "packRole");
  member->level = 0;
  member->online = true;
  user.SetPackMemberInfo(std::move(member));
  user.PackId = *packId;
  auto pack = std::make_shared<PackInfo>();
  pack->packId = *packId;
  pack->alpha = ReqInt(params, "packAlpha");
  pack->locked = ReqBool(params, "packLocked");
  pack->ownerUserName = ReqString(params, "packOwnerUsername");
  pack->ownerUserNameStatus = ReqInt(params, "packOwnerUsernameStatus");
  pack->language = ReqInt(params, "packLanguage");
  pack->name = ReqString(params, "packName");
  pack->announcement = ReqString(params, "announcement");
  pack->moderated = ReqBool(params, "packModerated");
  pack->needsNewName = ReqBool(params, "packNeedsNewName");
  // Moderated is tested first and wins: a pack with both flags set gets MODERATED, and
  // NEEDS_MODERATION is left for one with neither.
  pack->nameStatus = pack->moderated      ? PackNameStatus::MODERATED
                     : pack->needsNewName ? PackNameStatus::NEEDS_NEW_NAME
                                          : PackNameStatus::NEEDS_MODERATION;
  pack->memberCount = ReqInt(params, "packMemberCount");
  pack->createdTs = ReqLong(params, "createdTs");
  PackCrestInfo& crest = pack->crest;
  crest.iconDefId = CrestId(params, "crestIconDefId");
  crest.iconPatternDefId = CrestId(params, "crestIconPatternDefId");
  crest.iconPatternColor1DefId = CrestId(params, "crestIconPatternColor1DefId");
  crest.iconPatternColor2DefId = CrestId(params, "crestIconPatternColor2DefId");
  crest.shapeDefId = CrestId(params, "crestShapeDefId");
  crest.shapeColorDefId = CrestId(params, "crestShapeColorDefId");
  crest.shapePatternDefId = CrestId(params, "crestShapePatternDefId");
  crest.shapePatternColor1DefId = CrestId(params, "crestShapePatternColor1DefId");
  crest.shapePatternColor2DefId = CrestId(params, "crestShapePatternColor2DefId");
  // The pack is handed on last, once all its required keys have been read, so a missing key throws
  // before a half-filled pack gets out.
  RecordSocial::AssignPack(pack);
}

// A look text that does not read is logged and leaves the look as it was: the log-in goes on.
template <class Read>
void ReadLook(const Json& params, const char* key, Read read) {
  const Json* v = Find(params, key);
  if (!v) return;
  // This throw stands outside the try block. A look of the wrong JSON type therefore still ends
  // the log-in, while a text that its reader rejects is only logged.
  if (!v->is_string()) throw LoginReplyError(key);
  try {
    read(v->get_ref<const std::string&>());
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Log-in reply: \"") + key + "\" unreadable, the look stays: " + e.what());
  }
}

}  // namespace

// Values are stored as they are read, so a throw from a later key leaves the earlier ones
// replaced. Some steps depend on order: the user record must exist before badges, looks, fits and
// pack are read, and the chat type must be set before ParseInteractions.
void UserInfo::Me::Load(const nlohmann::json& params) {
  if (!params.is_object()) throw LoginReplyError("params");
  if (const Json* uuid = Find(params, "uuid")) {
    if (!uuid->is_string()) throw LoginReplyError("uuid");
    UUID = uuid->get<std::string>();
  }
  DbUserId = ReqInt(params, "dbUserId");
  AvatarInvId = ReqInt(params, "avInvId");
  // An absent pet id becomes 0, so a pet from an earlier log-in does not linger.
  PetInvIdPrimary = OptInt(params, "petInvId").value_or(0);
  PetInvIdSecondary = OptInt(params, "petInvId2").value_or(0);
  ActiveDenRoomInvId = ReqInt(params, "activeDenRoomInvId");
  IsGuide = ReqBool(params, "isGuide");
  IsModerator = ReqBool(params, "isModerator");
  // An explicit false does not silence; any other present value does.
  const Json* silenced = Find(params, "isSilenced");
  IsSilenced = silenced && !(silenced->is_boolean() && !silenced->get<bool>());
  NumLogins = ReqInt(params, "numLogins");
  // Unlike the pet ids, these two counters keep their previous value when the reply leaves them
  // out.
  if (const auto n = OptInt(params, "numLoginsThisMonth")) numLoginsThisMonth_ = *n;
  if (const auto n = OptInt(params, "numUniqueLoginDays")) NumUniqueDays = *n;
  // The cast keeps the bit pattern, so a negative number is fine: -1 sets all 32 flags.
  PendingFlags = static_cast<uint32_t>(ReqInt(params, "pendingFlags"));
  DaysLeftOnSubscription = ReqInt(params, "numDaysLeftOnSubscription");
  accountStatus = static_cast<::AccountStatus>(OptInt(params, "accountStatus").value_or(0));
  // A present list replaces the old one whole, an empty list included; an absent one leaves the
  // old days in place.
  if (const Json* rewards = OptArray(params, "redeemedDailyLoginRewards")) {
    MonthlyLoginRewardsRedeemedThisMonth.clear();
    for (const Json& day : *rewards) {
      if (!IsInt32(day)) throw LoginReplyError("redeemedDailyLoginRewards");
      MonthlyLoginRewardsRedeemedThisMonth.push_back(day.get<int32_t>());
    }
  }
  if (const auto v = OptInt(params, "denPrivacy")) DenPrivacy = static_cast<PrivacySetting>(*v);
  if (const auto v = OptInt(params, "tradePrivacy")) TradePrivacy = static_cast<PrivacySetting>(*v);
  ChatSettingCurrent = static_cast<AccountChatType>(ReqInt(params, "chatType"));
  ChatSettingBase = static_cast<AccountChatType>(ReqInt(params, "chatTypeNonDegraded"));
  NumUnreadQuibs = OptInt(params, "numUnreadQuibs").value_or(0);
  Gems = ReqInt(params, "gems");
  Sapphires = ReqInt(params, "sapphires");
  Tickets = ReqInt(params, "tickets");
  PhantomCoins = ReqInt(params, "phantomCoins");
  PaintSeeds = ReqInt(params, "paintSeeds");
  EcoCredits = OptInt(params, "ecoCredits").value_or(0);
  // Reset first, so an absent key means 0. The value may come as a number or as text, since
  // TextForm turns both 1.5 and "1.5" into the same characters for the parser.
  UnredeemedEcoCredits = 0;
  if (const Json* v = Find(params, "unredeemedEcoCredits"))
    if (!Invariant::TryParseDouble(TextForm(*v), UnredeemedEcoCredits)) throw LoginReplyError("unredeemedEcoCredits");
  const auto ecoTs = OptLong(params, "lastEcoCreditUpdateTs");
  LastEcoCreditUpdate = ecoTs ? CoreDateUtils::FromUnixTimestampUtc(*ecoTs) : DateTime();
  RiftDamageDealtToday = OptInt(params, "riftDamageDealt").value_or(0);
  // The missions belong to the active mission's reply: without one the map stays empty.
  const auto activeMission = OptInt(params, "activeMissionId");
  ActiveMissionDefId = activeMission ? std::to_string(*activeMission) : "-1";
  Missions.clear();
  if (const Json* missions = activeMission ? OptArray(params, "missions") : nullptr)
    for (const Json& m : *missions) {
      MissionProgress progress = ReadMission(m);
      // The key is still intact when the map looks it up, because std::move is only a cast and the
      // move itself happens in the assignment. If two missions share a def id, the later one
      // stays.
      Missions[progress.defId] = std::move(progress);
    }
  AccountCreatedTs = OptLong(params, "accountCreatedTs").value_or(0);

  const std::string& userName = ReqString(params, "userName");
  const auto nameStatus = static_cast<UserNameStatus>(ReqInt(params, "userNameStatus"));
  const int32_t userId = ReqInt(params, "userId");
  // The name is used only to create the record. A user that already exists keeps its name and
  // object, so other holders of the record see the new status and id.
  if (!user_) {
    user_ = UserInfo::Create(userName, nameStatus, userId);
  } else {
    user_->userNameStatus = nameStatus;
    user_->setSfsUserId(userId);
  }
  user_->accountType = static_cast<AccountType>(ReqInt(params, "accountType"));
  user_->isGuide = IsGuide;
  user_->accountTypeChanged = ReqBool(params, "accountTypeChanged");
  // AddBadge and its two siblings do nothing without a user, so these loops must come after the
  // record is made. They only add to the unlocked sets; repeated ids collapse into one.
  if (const Json* badges = OptArray(params, "badges"))
    for (const Json& b : *badges) AddBadge(TextForm(b));
  if (const Json* bars = OptArray(params, "nameBars"))
    for (const Json& b : *bars) AddNameBar(TextForm(b));
  if (const Json* parts = OptArray(params, "buddyCardItemInventory"))
    for (const Json& b : *parts) AddBuddyCardItem(TextForm(b));
  ReadLook(params, "nameBarSettings",
           [](const std::string& text) { user_->SetNameBadgeData(NameBadgeData::GetNameBadgeFromString(text)); });
  ReadLook(params, "buddyCardSettings",
           [](const std::string& text) { user_->SetBuddyCardData(BuddyCardData::GetBuddyCardDataFromString(text)); });
  // A new record is stored even when the reply has no fits, so an absent key empties them.
  auto fits = std::make_shared<UserFitData>();
  if (const Json* f = Find(params, "userFits")) {
    if (!f->is_object()) throw LoginReplyError("userFits");
    // FromJson is given an ordered_json, a different type from the reply's, so the object is
    // converted by way of its text.
    fits->FromJson(nlohmann::ordered_json::parse(f->dump()));
  }
  user_->userFitData = std::move(fits);
  MaxAvatars = ReqInt(params, "maxAvatars");
  MaxClothingItems = ReqInt(params, "maxClothingItems");
  MaxPetClothingItems = ReqInt(params, "maxPetClothingItems");
  MaxDenItems = ReqInt(params, "maxDenItems");
  MaxDenRooms = ReqInt(params, "maxDenRooms");
  MaxDenAudio = ReqInt(params, "maxDenAudio");
  MaxGifts = ReqInt(params, "maxGifts");
  MaxTradeItems = ReqInt(params, "maxTradeItems");
  MaxPets = ReqInt(params, "maxPets");
  MaxPotions = ReqInt(params, "maxPotions");
  PetTreasureDailyCount = ReqInt(params, "petTreasureDailyCount");
  NeedsDailySpin = OptBool(params, "dailySpin").value_or(false);
  AllowAchievements = OptBool(params, "allowAchievements").value_or(true);
  Shard = -1;
  const int32_t sessionId = ReqInt(params, "sessionId");
  RecordSession::SetSessionID(sessionId);
  // The generator is seeded from the session id, so the same id gives the same starting state.
  xorShifter = XorShifter(static_cast<uint32_t>(sessionId));
  // Must follow the chat type read above: it may lower the current chat setting to NoChat, and a
  // later assignment would undo that.
  ParseInteractions(ReqInt(params, "interactions"));
  std::vector<std::shared_ptr<BaseDef>> abTests;
  // An id for which no test definition is found is dropped without an error.
  if (const Json* ids = OptArray(params, "availableABTests"))
    for (const Json& id : *ids)
      if (auto test = ItemDefs::ABTestDef(TextForm(id))) abTests.push_back(std::move(test));
  RecordSession::SetAvailableABTests(abTests);
  IsoCountryCode = "us";
  // Keeps only the low 32 bits, going through unsigned types: 4294967297 becomes 1 and 4294967295
  // becomes -1.
  AdsAvailabilityFlags = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ReqLong(params, "adsAvailability"))));
  ReadAdMaps(params);
  ReadPack(params, *user_);
  // The pack level key decides for all four values: when present, the three point values are
  // required too; when absent, the user starts at level 1 with 0 of 1 points.
  if (const auto level = OptInt(params, "packLevel")) {
    user_->level = *level;
    TotalPoints = ReqInt(params, "packTotalPoints");
    PointsTowardNext = ReqInt(params, "packPointsTowardNext");
    PointsNeededForNext = ReqInt(params, "packPointsNeeded");
  } else {
    user_->level = 1;
    TotalPoints = 0;
    PointsTowardNext = 0;
    PointsNeededForNext = 1;
  }
  // Marks today as counted, so NumLoginsThisMonth adds nothing until the local date changes.
  LastLogin = CoreDateUtils::Now();
  HasSentAnalyticsThisSession = false;
}

// Lenient where Load is strict: values of the wrong type are passed over instead of throwing. A
// non-empty pending address wins and gives Pending. Otherwise the user's address is taken if there
// is one, and the state is Activated when the stored address has any text, else None.
void UserInfo::Me::ParseAPILoginData(const nlohmann::json& reply) {
  if (!reply.is_object()) return;
  ParentEmailState state = ParentEmailState::None;
  const Json* pending = Find(reply, "pending_email");
  if (pending && pending->is_string() && !pending->get_ref<const std::string&>().empty()) {
    ParentEmail = pending->get<std::string>();
    state = ParentEmailState::Pending;
  } else {
    const Json* user = Find(reply, "user");
    if (user && user->is_object())
      if (const Json* email = Find(*user, "email"); email && email->is_string()) ParentEmail = email->get<std::string>();
    state = HasParentEmailText() ? ParentEmailState::Activated : ParentEmailState::None;
  }
  parentEmailState = state;
  const Json* twoFa = Find(reply, "two_fa_auth");
  // Only the integer 1 turns this on; true or "1" does not.
  Is2FAEnabled = twoFa && IsInt64(*twoFa) && twoFa->get<int64_t>() == 1;
}

// Bit 1 allows trading and a clear bit 3 forces NoChat. So 10 allows trading and keeps the chat
// type, 2 allows trading but turns chat off, and 8 does the reverse. The base chat setting is not
// touched.
void UserInfo::Me::ParseInteractions(int32_t interactions) {
  const auto bits = static_cast<uint32_t>(interactions);
  CanTrade = (bits & (1u << 1)) != 0;
  if ((bits & (1u << 3)) == 0) ChatSettingCurrent = AccountChatType::NoChat;
}

// An address made only of blanks counts as none.
bool UserInfo::Me::HasParentEmailText() {
  if (!ParentEmail) return false;
  return ParentEmail->find_first_not_of(" \t\r\n\v\f") != std::string::npos;
}

bool UserInfo::Me::HasParentEmail() { return parentEmailState != ParentEmailState::None && HasParentEmailText(); }

// Reading the count also advances it: the first call on a new date adds a log-in and moves
// LastLogin, and further calls that day change nothing. A count of 4 from 3 May becomes 5 on 5
// May; after a last log-in on 30 April, 1 May starts again at 1.
int32_t UserInfo::Me::NumLoginsThisMonth() {
  const DateTime now = CoreDateUtils::Now();
  if (LastLogin.Date() != now.Date()) {
    const bool sameMonth = LastLogin.Year() == now.Year() && LastLogin.Month() == now.Month();
    numLoginsThisMonth_ = sameMonth ? numLoginsThisMonth_ + 1 : 1;
    LastLogin = now;
  }
  return numLoginsThisMonth_;
}

void UserInfo::Me::AddBadge(const std::string& defId) {
  if (user_) user_->unlockedBadges.insert(defId);
}
void UserInfo::Me::AddNameBar(const std::string& defId) {
  if (user_) user_->unlockedNamebars.insert(defId);
}
void UserInfo::Me::AddBuddyCardItem(const std::string& defId) {
  if (user_) user_->unlockedBuddyCardItems.insert(defId);
}

ActorBase* UserInfo::Me::CurrentAvatar() { return user_ ? RecordActors::Get(user_->CurrentAvatar) : nullptr; }

// Drops this account's hold on the user record, which lives on while others share it. The
// analytics sample is reset so that the next account is judged by its own id. Balances and limits
// are not reset here; the next Load overwrites them, as their keys are required.
void UserInfo::Me::Clear() {
  user_.reset();
  analyticsSample_.reset();
  Shard = -1;
  ParentEmail.reset();
  AccountExpirationDaysLeft = 0;
  PersistentEmoteTimer = 0;
  IsTradeAndGiftingSuspended = false;
  MyPackRequests.clear();
  MyPackInvites.clear();
  collectionHistory_.reset();
  collectionAlerts_.clear();
  ownedCounts_.clear();
  outfits.clear();
  gifts.clear();
  treasureHuntDefIdsCompletedToday.clear();
}

// --- user variables ---

namespace {
constexpr const char* kSettingsVar = "19938";
// A set bit means advanced shopping is on, the opposite sense of AdvancedShoppingOff.
constexpr int32_t kAdvancedShoppingBit = 12;
}  // namespace

// Gives -1 when there is no user, which GetUserVarBit reads as every bit set.
int32_t UserInfo::Me::GetUserVar(const std::string& defId) { return user_ ? user_->GetUserVarLocal(defId) : -1; }

bool UserInfo::Me::GetUserVarBit(const std::string& defId, int32_t bit) {
  // Keeps the shift within 0 to 31, as C++ leaves larger or negative shifts undefined. Bit 33
  // tests bit 1, and bit -1 tests bit 31.
  const auto shift = static_cast<uint32_t>(bit % 32) & 31u;
  return ((static_cast<uint32_t>(GetUserVar(defId)) >> shift) & 1u) != 0;
}

// A variable without a definition is ignored. A local change is only sent, so the getters show the
// old value until the server's value is stored. For a local change SetSettingsBit passes a bit
// number as the value and its new state in bitState; a server value is stored whole and bitState
// is not used.
void UserInfo::Me::SetUserVar(const std::string& defId, int32_t value, bool bitState, bool fromServer) {
  if (!ItemDefs::GetDef(InventoryType::UserVar, defId)) return;
  if (!fromServer) {
    RecordRequests::SetUserVar(defId, value, bitState);
    return;
  }
  if (user_) user_->SetUserVarLocal(defId, value);
}

// Sends nothing when the setting already has the wanted value. Inverted is for bits that store the
// opposite of the setting: wanting true then sends false.
void UserInfo::Me::SetSettingsBit(int32_t bit, bool current, bool wanted, bool inverted) {
  if (current == wanted) return;
  SetUserVar(kSettingsVar, bit, inverted ? !wanted : wanted, false);
}

// Reports off unless the user is a member, the global is on and the bit is set.
bool UserInfo::Me::AdvancedShoppingOff() {
  if (user_ && user_->isMember() && ItemDefs::GlobalBool("83782", false)) return !SettingsBit(kAdvancedShoppingBit);
  return true;
}

void UserInfo::Me::SetAdvancedShoppingOff(bool off) {
  if (user_ && user_->isMember() && ItemDefs::GlobalBool("83782", false)) {
    if (off != AdvancedShoppingOff()) SetUserVar(kSettingsVar, kAdvancedShoppingBit, !off, false);
    return;
  }
  SetUserVar(kSettingsVar, kAdvancedShoppingBit, true, false);
}

// --- pending flags ---

void UserInfo::Me::SetPendingFlagsFromServer(int32_t flag, bool state) {
  // The flag is a bit number, not a mask: flag 3 gives mask 8, and only that bit changes.
  const uint32_t mask = 1u << (static_cast<uint32_t>(flag % 32) & 31u);
  PendingFlags = state ? PendingFlags | mask : PendingFlags & ~mask;
}

bool UserInfo::Me::PendingFlag(AccountPendingFlag flag) {
  return (PendingFlags >> static_cast<uint32_t>(flag) & 1u) != 0;
}

// --- chat permissions ---

bool UserInfo::Me::SocialContractAgreed() { return user_ && GetUserVar("86089") == 0; }

// Holds back typing for accounts made after the policy start until the parent email is activated
// or the waiting days run out. With 7 days, an account created at 1700000000 is held until
// 1700604800. AccountCreatedTs is in seconds and the comparison in milliseconds, hence the factor
// 1000. An account at or before the start is exempt.
bool UserInfo::Me::TypeChatRejected_ParentEmailConfirmation() {
  if (IsGuest() || parentEmailState == ParentEmailState::Activated) return false;
  const std::optional<int64_t> policyStart = ItemDefs::CalendarRangeStart("86088");
  const int64_t policyStartMs =
      policyStart ? CoreDateUtils::ToUnixTimestamp(DateTime(*policyStart, DateTimeKind::Utc)) : 0;
  if (AccountCreatedTs * 1000 <= policyStartMs) return false;
  const int32_t days = ItemDefs::GlobalInt("86087", 0);
  // With no positive number of days there is no time limit: only activation ends the hold.
  if (days < 1) return true;
  const int64_t nowMs = CoreDateUtils::ToUnixTimestamp(CoreDateUtils::Now());
  return nowMs < (AccountCreatedTs + static_cast<int64_t>(days) * 86400) * 1000;
}

// Each check can refuse on its own. SocialContractAgreed refuses here when true, which is while
// its variable is 0. After that only the Restricted setting allows typing, so the NoChat set by
// ParseInteractions blocks it.
bool UserInfo::Me::CanTypeChat() {
  if (TypeChatRejected_ParentEmailConfirmation() || SocialContractAgreed() || IsGuest()) return false;
  return ChatSettingCurrent == AccountChatType::Restricted;
}

bool UserInfo::Me::EligibleForNewOnboarding() { return IsNewUser() && RecordWindows::NewFirstPlayerExperience(); }

void UserInfo::Me::PromoteToMember(int32_t days) {
  // The old type must be tested before the next line replaces it, so that an existing premium
  // member gets no second popup.
  if (user_ && user_->accountType != AccountType::PremiumMember) RecordWindows::QueueWindow("UI_Popup_Member_New");
  if (user_) user_->accountType = AccountType::PremiumMember;
  // -1 means the number of days is not given, and the stored one stays.
  if (days != -1) DaysLeftOnSubscription = days;
}

LanguageId UserInfo::Me::AccountLanguageId() {
  return LanguageIDUtil::SystemLanguageToLanguageId(CoreGlobalSettingsManager::language());
}

// --- analytics and ads ---

AnalyticsSamplingHooks& UserInfo::Me::AnalyticsSampling() {
  // Returned by reference, so a caller can replace a source. The default for the saved-account
  // count is no value, which makes ShouldReportAnalytics skip that check.
  static AnalyticsSamplingHooks hooks{
      [] { return std::optional<size_t>(); },
      [] { return RecordSession::ServerManagerReady(); },
      [] { return GlobalChartData::HasInstance(); },
  };
  return hooks;
}

// A known count of zero saved accounts reports at once. Otherwise the answer is false until the
// server manager and global settings are ready; that early false is not kept, so a later call can
// still decide.
bool UserInfo::Me::ShouldReportAnalytics() {
  AnalyticsSamplingHooks& sources = AnalyticsSampling();
  if (const auto saved = sources.savedAccountCount(); saved && *saved == 0) return true;
  if (!sources.serverManagerReady() || !sources.globalSettingsLoaded()) return false;
  // Decided once and kept until Clear. With a divisor of 10, user id 120 reports and 123 does not.
  if (!analyticsSample_) {
    const int32_t divisor = ItemDefs::GlobalInt("19991", 0);
    // -1 samples everybody (and keeps INT_MIN % -1 from running), 0 only the user id 0.
    analyticsSample_ = divisor == -1 ? true : divisor == 0 ? DbUserId == 0 : DbUserId % divisor == 0;
  }
  return *analyticsSample_;
}

// Without a readable cut-off date everybody is eligible; with one, only accounts created strictly
// before it.
bool UserInfo::Me::IsIncentivisedAdsEligible() {
  const std::optional<int64_t> cutOff = ChartCells::ReadDateTicks(ItemDefs::GlobalString("92638", ""));
  if (!cutOff) return true;
  return CoreDateUtils::FromUnixTimestampUtc(AccountCreatedTs * 1000).Ticks() < *cutOff;
}

bool UserInfo::Me::HasRedeemedDailyGift(const PurchasableDef& dailyGift) {
  // A gift without a user variable never counts as redeemed.
  return dailyGift.userVarRef && GetUserVarBit(*dailyGift.userVarRef, dailyGift.userVarBit);
}

// --- local switches ---

namespace {
constexpr const char* kFreeCamSave = "freeCamEnabled";
constexpr const char* kPackRunsSave = "tpsPackRuns";
}  // namespace

bool UserInfo::Me::BetaFreeCamEnabled() {
  if (GetUserVarBit("87168", 0)) return true;
  if (user_ && user_->accountType == AccountType::Internal) return true;
  // The instance is checked first, so the server tier is asked for only once the settings exist.
  return CoreGlobalSettingsManager::coreInstance() && CoreGlobalSettingsManager::ServerTier() != ::ServerTier::PROD;
}

// The saved switch counts only while the user is allowed the free camera. Losing that right hides
// the switch without erasing it, so it applies again if the right returns.
bool UserInfo::Me::FreeCamEnabled() {
  const bool internal = user_ && user_->accountType == AccountType::Internal;
  if (!BetaFreeCamEnabled() && !internal) return false;
  return CoreLocalSaveManager::instance().GetBool(kFreeCamSave, false, true);
}

// Saves the choice without checking the right to it; FreeCamEnabled does that when reading.
void UserInfo::Me::SetFreeCamEnabled(bool enabled) {
  CoreLocalSaveManager::instance().SetBool(kFreeCamSave, enabled, true, true);
}

// Unlike the free camera, this depends on the saved switch alone, with no account check.
bool UserInfo::Me::EnableNewPackRunControls() {
  return CoreLocalSaveManager::instance().GetBool(kPackRunsSave, false, true);
}

void UserInfo::Me::SetEnableNewPackRunControls(bool enabled) {
  CoreLocalSaveManager::instance().SetBool(kPackRunsSave, enabled, true, true);
}
