/*
 * Holds the client's picture of packs: the player's own pack, a cache of packs by id, the feed and
 * the buddy pack list. Replies come in on two paths: listeners registered in MStart, and handlers
 * that PackEventManager calls for the feed, members, joins, creation and invites. Getters answer
 * from what is held when it will do, and otherwise listen once and send a request. A live feed
 * entry is stored, applied to the own pack and then announced. The pack cache and feed survive
 * MOnDestroy.
 */
#include "social/PackManager.h"

#include <utility>

#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "engine/Time.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/CollectionUtils.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/CollectionMessages.h"
#include "net/replies/social/PackMessages.h"
#include "net/requests/BuddyXtHandler.h"
#include "net/requests/PackXtHandler.h"
#include "model/PackCrestInfo.h"
#include "social/PackFeedInfo.h"
#include "model/PackInfo.h"
#include "social/PackJoinRequestInfo.h"
#include "model/PackMemberInfo.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"
// Upward: the windows and popups the pack replies open or close, and the way home from a
// hideout after leaving the pack.
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/FeatureWindows.h"
#include "world/RoomManager.h"

namespace {

constexpr std::string_view kMaxFeedEntries = "45308";
constexpr std::string_view kPacksEnabled = "41976";
constexpr std::string_view kPacksUnderConstruction = "46990";
// Stays false until MStart reads the chart value.
bool gPacksUnderConstruction = false;

// Listens once for `key` (tagged or not) and calls `then` with the first message.
template <class M>
void PackListenOnce(std::string_view key, std::string tag, std::function<void(M&)> then) {
  // The bus's one-shot listener: no callback that holds itself, so a reply that never comes
  // leaves nothing behind once the bus is gone.
  CoreMessageManager::OnMessageWithEventID<M>(key, tag, MessageCallback<M>(std::move(then)));
}

void PackJoinUserToMember(const std::shared_ptr<PackMemberInfo>& member) {
  if (!member) return;
  // A member whose user is not known locally is skipped; the pack's own member list is filled
  // separately.
  if (const auto user = UserInfo::GetByUserName(member->userName)) {
    user->SetPackMemberInfo(member);
    user->PackId = member->packId;
  }
}

}  // namespace

PackManager::~PackManager() { RemoveListeners(); }

void PackManager::SetPackCrest(const PackCrestInfo& crest, Engine::UITexture* texture, Engine::RawImage* rawImage) {
  // Records what was to be drawn, with a texture taking precedence over a raw image: icon "12"
  // with both gives "12 texture".
  crestsDrawn.push_back(crest.iconDefId + (texture ? " texture" : rawImage ? " raw image" : " none"));
}

void PackManager::AssignPack(const std::shared_ptr<PackInfo>& pack) {
  // Passing null only drops the own pack; its entry in the cache and the user's crest stay as they
  // are.
  myPack_ = pack;
  if (!pack) return;
  packs_[pack->packId] = pack;
  if (const auto me = UserInfo::Me::User()) me->CurrentPackCrestInfo = pack->crest;
}

std::shared_ptr<PackInfo> PackManager::GetPack(int32_t packId) {
  // Looking up with find keeps a miss from inserting a null entry, which operator[] would do.
  const auto it = packs_.find(packId);
  return it == packs_.end() ? nullptr : it->second;
}

// Empties the held data but leaves the listeners and the chart settings from MStart in force.
void PackManager::Clear() {
  myPack_.reset();
  packs_.clear();
  feed_.clear();
  searchedPackInfo.clear();
  _cachedBuddyPackListResponse.clear();
  hasBuddyPackList_ = false;
  _lastBuddyPackListTime = std::numeric_limits<float>::lowest();
  packLootAvailable = packGemTreeAvailable = false;
  gemTreeCountdown = 0;
}

bool PackManager::GetPackInfo(int32_t packId, std::function<void(std::shared_ptr<PackInfo>)> callback) {
  // The own pack is returned without a freshness check, unlike a cached one. True means the
  // callback has already run; false means it waits for the reply.
  if (myPack_ && myPack_->packId == packId) {
    if (callback) callback(myPack_);
    return true;
  }
  if (const auto cached = GetPack(packId); cached && !cached->NeedsUpdate()) {
    if (callback) callback(cached);
    return true;
  }
  // The listener is in place before the request goes out, and its tag is the pack id, so a reply
  // about another pack does not use it up.
  PackListenOnce<PackGetMessage>(NetworkEventID::OnPackGet, Invariant::ToString(packId),
                                 [packId, callback = std::move(callback)](PackGetMessage& reply) {
                                   // A null pack or one without members still reaches the callback
                                   // but is not cached.
                                   if (reply.Pack && reply.Pack->memberCount > 0) packs_[packId] = reply.Pack;
                                   if (callback) callback(reply.Pack);
                                 });
  PackXtHandler::RequestPackGet(packId);
  return false;
}

void PackManager::GetPackMembers(const std::shared_ptr<PackInfo>& pack,
                                 std::function<void(std::vector<std::shared_ptr<PackMemberInfo>>)> callback) {
  // With no pack the callback is not called at all, so a caller must not wait for it.
  if (!pack) return;
  // The member count comes with the pack record but the list comes with its own reply, so a fresh
  // pack can have a count and still no list.
  if (!pack->NeedsUpdate() && pack->memberCount > 0 && !pack->PackMembers().empty()) {
    if (callback) callback(pack->PackMembers());
    return;
  }
  // The request is sent even without a callback, because OnPackMembers fills the cached pack from
  // the reply.
  if (callback)
    PackListenOnce<PackMembersMessage>(NetworkEventID::OnPackMembers, Invariant::ToString(pack->packId),
                                       [callback = std::move(callback)](PackMembersMessage& reply) {
                                         callback(reply.Members);
                                       });
  PackXtHandler::RequestPackMembers(pack->packId);
}

void PackManager::GetBuddyPackList(std::function<void(const BuddyPackList&)> callback) {
  const float now = Engine::Time::realtimeSinceStartup();
  // The held list is reused only on the PROD tier and only within the cache time; other tiers ask
  // again on each call.
  if (hasBuddyPackList_ && now - _lastBuddyPackListTime < LAST_BUDDY_LIST_CACHE_TIME &&
      CoreGlobalSettingsManager::ServerTier() == ServerTier::PROD) {
    if (callback) callback(_cachedBuddyPackListResponse);
    return;
  }
  PackListenOnce<BuddyPackListMessage>(NetworkEventID::OnBuddyPackList, "",
                                       [callback = std::move(callback)](BuddyPackListMessage& reply) {
                                         _cachedBuddyPackListResponse = reply.Buddies;
                                         hasBuddyPackList_ = true;
                                         _lastBuddyPackListTime = Engine::Time::realtimeSinceStartup();
                                         // The callback receives a reference to the shared list,
                                         // which a later reply overwrites and Clear empties, so it
                                         // should copy what it needs to keep.
                                         if (callback) callback(_cachedBuddyPackListResponse);
                                       });
  BuddyXtHandler::RequestBuddyPackList();
}

namespace {

void PackLeaveQuestion(const char* titleId, const char* messageId) {
  const auto pack = PackManager::MyPack();
  const std::string name = std::string(PackManager::packNameColored) + (pack ? pack->NameForDisplay() : "") + "[-]";
  KVRTWindowManager::QueuePopupYesNo(ItemDefs::LocalizedFormat(messageId, {name}), ItemDefs::LocalizedString(titleId),
                                     [](const std::string& button) {
                                       // Only the yes button sends the request. Nothing local
                                       // changes here; the own pack is dropped when the matching
                                       // feed entry arrives.
                                       if (button == "btn_yes") PackXtHandler::RequestLeavePack();
                                     });
}

}  // namespace

// Leaving and disbanding differ only in their texts; both send the same leave request.
void PackManager::LeavePack() { PackLeaveQuestion("45866", "45867"); }
void PackManager::DisbandPack() { PackLeaveQuestion("42258", "45872"); }

void PackManager::DeleteJoinRequest(int32_t packId) {
  PackXtHandler::DeleteJoinRequest(packId);
  // The request is forgotten at once, without waiting for an answer.
  UserInfo::Me::MyPackRequests.erase(packId);
}

// True means the packs window was closed and a notice queued; false means nothing was done and the
// caller can go on.
bool PackManager::PopupPacksUnderConstruction() {
  if (!gPacksUnderConstruction) return false;
  KVRTWindowManager::CloseWindow("UI_Window_Packs", true, false);
  KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString("46993"), "");
  return true;
}

void PackManager::AppendFeed(const std::shared_ptr<PackFeedInfo>& entry) {
  if (!entry) return;
  // New entries go to the back and the oldest are dropped from the front: with a limit of 75, the
  // 76th pushes out the first. A negative limit is raised to 0 before the cast, which would
  // otherwise turn it into a huge size.
  feed_.push_back(entry);
  while (feed_.size() > static_cast<size_t>(std::max(0, MaxFeedEntries))) feed_.pop_front();
}

void PackManager::OnPackFeedList(PackFeedListMessage& message) {
  // Listed entries are only stored. They do not pass through ApplyFeedEntry, so reading the list
  // does not repeat old joins, kicks or role changes on the pack.
  for (const auto& entry : message.feed) AppendFeed(entry);
  CoreMessageManager::SendMessage("PackFeedList", message);
}

void PackManager::OnPackFeedInfo(PackFeedInfoMessage& message) {
  // ApplyFeedEntry uses the own pack without testing it, so this check has to come first.
  if (!myPack_ || !message.feed) return;
  AppendFeed(message.feed);
  // If the entry removes the player, this also clears the feed, including the entry just added,
  // and leaves no own pack by the time the message below is sent.
  ApplyFeedEntry(*message.feed);
  CoreMessageManager::SendMessage("PackFeedInfo", message);
}

void PackManager::ApplyFeedEntry(const PackFeedInfo& entry) {
  const std::string& type = entry.feedType;
  const auto me = UserInfo::Me::User();
  // With no local user this is false, so a kick or leave is then treated as another member's.
  const bool aboutMe = me && entry.username == me->GetUserName(false);
  if (type == PackFeedType::Join) {
    const auto* join = dynamic_cast<const PackFeedJoin*>(&entry);
    const auto user = UserInfo::GetByUserName(entry.username);
    // When the user is not known locally, neither the member list nor the open request is touched.
    if (!join || !user) return;
    if (user != me) FeatureWindows::OpenPackUserJoined(user);
    // The feed entry has no pack id of its own, so the new member takes that of the own pack.
    auto member = PackMemberInfo::Create(entry.username, entry.usernameStatus, join->uuid, join->dbUserId,
                                                   myPack_->packId, join->role, join->level, join->online);
    user->SetPackMemberInfo(member);
    user->PackId = member->packId;
    myPack_->SetMemberByUUID(join->uuid, member);
    // Joining settles the open request, which is kept under the user's name.
    myPack_->joinRequests.erase(entry.username);
  } else if (type == PackFeedType::Kick || type == PackFeedType::Leave) {
    if (!aboutMe) {
      myPack_->RemoveByName(entry.username);
      return;
    }
    // State is cleared before the message goes out, so its listeners already see a player without
    // a pack.
    OnRemovedFromPack();
    CoreMessageManager::SendMessage(type == PackFeedType::Kick ? NetworkEventID::OnPackKick : NetworkEventID::OnPackLeave);
  } else if (type == PackFeedType::Delete) {
    // A deleted pack ends membership whoever the entry names, and is announced as a leave.
    OnRemovedFromPack();
    CoreMessageManager::SendMessage(NetworkEventID::OnPackLeave);
  } else if (const auto* role = dynamic_cast<const PackFeedRoleChange*>(&entry)) {
    if (const auto member = myPack_->GetMemberByName(entry.username)) member->role = static_cast<int32_t>(role->newRole);
    // Ownership is recorded even when the new owner is missing from the member list.
    if (role->newRole == PackRole::OWNER) {
      myPack_->ownerUserName = entry.username;
      myPack_->ownerUserNameStatus = static_cast<int32_t>(entry.usernameStatus);
    }
  } else if (const auto* lock = dynamic_cast<const PackFeedLock*>(&entry)) {
    myPack_->locked = lock->locked;
  } else if (const auto* rename = dynamic_cast<const PackFeedRename*>(&entry)) {
    // A rename without a user name counts as already approved; one made by a member has to be
    // moderated again.
    myPack_->SetName(rename->newName,
                     entry.username.empty() ? PackNameStatus::MODERATED : PackNameStatus::NEEDS_MODERATION);
  } else if (const auto* moderate = dynamic_cast<const PackFeedModerate*>(&entry)) {
    // The name itself stays; a refusal marks the pack as needing a new one.
    myPack_->SetName(myPack_->name, moderate->Moderated ? PackNameStatus::MODERATED : PackNameStatus::NEEDS_NEW_NAME);
  } else if (const auto* invite = dynamic_cast<const PackFeedInvite*>(&entry)) {
    // An accepted invite changes nothing here, since the join entry is what adds the member and
    // removes the request.
    if (type == PackFeedType::Invite && invite->info) myPack_->joinRequests[entry.username] = invite->info;
    else if (type == PackFeedType::InviteReject || type == PackFeedType::InviteCancel)
      myPack_->joinRequests.erase(entry.username);
  }
}

void PackManager::OnRemovedFromPack() {
  KVRTWindowManager::CloseWindow("UI_Window_Packs", true, false);
  feed_.clear();
  KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString("45868"), "", [](const std::string&) {
    // Checked when the popup is answered, not when it is queued, because the player may have
    // joined another pack in between and should then stay put.
    if (inPack()) return;
    RoomManager* rooms = RoomManager::instance();
    if (rooms && (rooms->IsAlphaHideout() || rooms->IsPackHideout)) RoomManager::TeleportToLevel("1446", false);
  });
  // The own pack is null from here on, so code that runs after this call must not use it.
  AssignPack(nullptr);
  if (const auto me = UserInfo::Me::User()) {
    me->SetPackMemberInfo(nullptr);
    me->PackId = 0;
  }
}

void PackManager::OnPackMembers(PackMembersMessage& message) {
  // The own pack is found this way too, as AssignPack also puts it in the cache.
  const auto pack = GetPack(message.PackId);
  if (!pack) {
    Dbg::Log("wtf");
    return;
  }
  // The reply is the full list, so clearing first removes members who have since left.
  pack->ClearMembers();
  for (const auto& member : message.Members) {
    if (!member) continue;
    pack->SetMemberByUUID(member->uuid, member);
    PackJoinUserToMember(member);
  }
}

void PackManager::OnPackMemberStatus(PackMemberStatusMessage& message) {
  if (!myPack_) return;
  // Status is tracked for the own pack only, and an unknown UUID is ignored.
  if (const auto member = myPack_->GetMemberByUUID(message.UUID)) member->online = message.Online;
}

void PackManager::OnPackJoin(PackJoinMessage& message) {
  // A failed join leaves the windows, invites and requests as they were.
  if (!message.Success) return;
  KVRTWindowManager::CloseWindow("UI_Window_Packs", true, false);
  KVRTWindowManager::CloseWindow("UI_Window_PackSearch", true, false);
  PackJoinUserToMember(message.Member);
  const auto me = UserInfo::Me::User();
  // The reply can concern another player; only the local player's own join replaces the pack and
  // opens the certificate.
  if (message.Member && me && message.Member->userName == me->GetUserName(false)) {
    AssignPack(message.Pack);
    FeatureWindows::OpenPackCertificate(message.Pack, false);
  }
  // Comes after AssignPack so that the player's own member record lands in the newly joined pack.
  if (myPack_ && message.Member) myPack_->SetMemberByUUID(message.Member->uuid, message.Member);
  // Being in a pack settles the open invites and requests to others.
  UserInfo::Me::MyPackInvites.clear();
  UserInfo::Me::MyPackRequests.clear();
}

void PackManager::OnPackCreate(PackCreateMessage& message) {
  if (!message.Success) return;
  if (const auto me = UserInfo::Me::User(); me && message.Member) {
    me->SetPackMemberInfo(message.Member);
    me->PackId = message.Member->packId;
  }
  AssignPack(message.Pack);
  UserInfo::Me::MyPackInvites.clear();
  UserInfo::Me::MyPackRequests.clear();
}

void PackManager::OnInviteInfo(PackInviteInfoMessage& message) {
  const auto& info = message.info;
  if (!info) return;
  // A withdrawn record no longer says whether it was an invite or a request, so the pack id is
  // erased from both maps.
  if (message.IsRemove()) {
    UserInfo::Me::MyPackInvites.erase(info->packId);
    UserInfo::Me::MyPackRequests.erase(info->packId);
  } else if (info->IsInvite()) {
    UserInfo::Me::MyPackInvites[info->packId] = info;
    FeatureWindows::OpenPackInvite(info);
  } else {
    UserInfo::Me::MyPackRequests[info->packId] = info;
  }
}

void PackManager::OnPackSearch(PackSearchMessage& message) {
  // The result list keeps null entries, while the cache below skips them, so readers of the list
  // must test each one.
  searchedPackInfo = message.Packs;
  for (const auto& pack : message.Packs)
    if (pack) packs_[pack->packId] = pack;
}

void PackManager::OnPackInviteList(PackInviteListMessage& message) {
  for (const auto& entry : message.requests) {
    if (!entry) continue;
    // In a pack, entries are join requests filed by user name; without one, they are the player's
    // own invites and requests filed by pack id. Existing entries with other keys remain.
    if (myPack_) {
      if (entry->user) myPack_->joinRequests[entry->user->userName] = entry;
    } else if (entry->IsInvite()) {
      UserInfo::Me::MyPackInvites[entry->packId] = entry;
    } else {
      UserInfo::Me::MyPackRequests[entry->packId] = entry;
    }
  }
}

void PackManager::OnPackRenameFail(PackRenameFailMessage&) { Dbg::LogError("OnPackRenameFail"); }

namespace {

// Counts down in whole minutes through a shared variable, then marks the gem tree available,
// announces it and starts again at 60. The loop has no end of its own. Started with 15, it
// announces after 15 minutes and then hourly.
Engine::Routine PackGemTreeCountdown(float minutes) {
  PackManager::gemTreeCountdown = minutes;
  for (;;) {
    while (PackManager::gemTreeCountdown > 0) {
      co_yield Engine::WaitForSeconds{60.0f};
      PackManager::gemTreeCountdown -= 1;
    }
    PackManager::packGemTreeAvailable = true;
    CoreMessageManager::SendMessage("OnGemTreeAvailable");
    PackManager::gemTreeCountdown = 60;
  }
}

}  // namespace

void PackManager::OnPackLootAvailable(PackLootAvailableMessage& message) {
  packLootAvailable = message.LootAvailable;
  packGemTreeAvailable = message.GemTreeAvailable;
  // A tree that is ready now is announced at once; the countdown covers the following ones.
  if (packGemTreeAvailable) CoreMessageManager::SendMessage("OnGemTreeAvailable");
  // Counts to the next full hour: at minute 45 it starts with 60 - 45 = 15, at minute 0 with 60.
  // Without a runner no countdown starts.
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(PackGemTreeCountdown(static_cast<float>(60 - CoreDateUtils::Now().Minute())));
}

void PackManager::OnPackStatusBuy(PackStatusBuyMessage& message) {
  // A failed purchase changes nothing.
  if (message.Success) UserInfo::Me::PromoteToMember(message.DaysOnSubscription);
}

void PackManager::OnPackPointUpdate(PackPointUpdateMessage& message) {
  if (const auto me = UserInfo::Me::User()) me->level = message.Level;
  UserInfo::Me::TotalPoints = message.TotalPoints;
  UserInfo::Me::PointsTowardNext = message.PointsTowardNext;
  UserInfo::Me::PointsNeededForNext = message.PointsNeeded;
}

void PackManager::OnCollectionsForPack(CollectionsForPackMessage& message) {
  const auto pack = GetPack(message.PackId);
  if (!pack) return;
  // The reply replaces the whole set; the new shared objects do not depend on the message staying
  // alive.
  pack->collections.clear();
  for (const auto& [id, data] : message.Collections) pack->collections[id] = std::make_shared<PackCollectionData>(data);
}

// Loot is marked available locally, without asking the server.
void PackManager::OnNewDay(Message&) { packLootAvailable = true; }

void PackManager::MStart() {
  SingletonManagerBase::MStart();
  // The settings are read again on each start, ahead of the listener guard. The fallbacks are 75
  // entries, packs off and construction off.
  MaxFeedEntries = GlobalChartData::GetIntWithDefID(kMaxFeedEntries, 75);
  packsEnabled = GlobalChartData::GetBoolWithDefID(kPacksEnabled, false);
  gPacksUnderConstruction = GlobalChartData::GetBoolWithDefID(kPacksUnderConstruction, false);
  if (listening_) return;
  listening_ = true;
  using M = CoreMessageManager;
  // RemoveListeners must mirror this list; a handler added only here would leave the bus holding a
  // pointer to a destroyed manager.
  M::AddListener(NetworkEventID::OnPackPointUpdate, this, &PackManager::OnPackPointUpdate);
  M::AddListener(NetworkEventID::OnPackSearch, this, &PackManager::OnPackSearch);
  M::AddListener(NetworkEventID::OnPackInviteList, this, &PackManager::OnPackInviteList);
  M::AddListener(NetworkEventID::OnPackRenameFail, this, &PackManager::OnPackRenameFail);
  M::AddListener(NetworkEventID::OnPackLootAvailable, this, &PackManager::OnPackLootAvailable);
  M::AddListener(NetworkEventID::OnPackStatusBuy, this, &PackManager::OnPackStatusBuy);
  M::AddListener(NetworkEventID::OnGetPackCollections, this, &PackManager::OnCollectionsForPack);
  M::AddListener("NewDay", this, &PackManager::OnNewDay);
}

void PackManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  RemoveListeners();
  searchedPackInfo.clear();
  // The own pack and search results go, while the pack cache and feed stay until Clear.
  myPack_.reset();
}

void PackManager::RemoveListeners() {
  // Both MOnDestroy and the destructor come here, and the flag makes the second call do nothing.
  if (!listening_) return;
  listening_ = false;
  using M = CoreMessageManager;
  M::RemoveListener(NetworkEventID::OnPackPointUpdate, this, &PackManager::OnPackPointUpdate);
  M::RemoveListener(NetworkEventID::OnPackSearch, this, &PackManager::OnPackSearch);
  M::RemoveListener(NetworkEventID::OnPackInviteList, this, &PackManager::OnPackInviteList);
  M::RemoveListener(NetworkEventID::OnPackRenameFail, this, &PackManager::OnPackRenameFail);
  M::RemoveListener(NetworkEventID::OnPackLootAvailable, this, &PackManager::OnPackLootAvailable);
  M::RemoveListener(NetworkEventID::OnPackStatusBuy, this, &PackManager::OnPackStatusBuy);
  M::RemoveListener(NetworkEventID::OnGetPackCollections, this, &PackManager::OnCollectionsForPack);
  M::RemoveListener("NewDay", this, &PackManager::OnNewDay);
}
