/*
 * Keeps the static buddy, block and favourite maps in step with the server's replies, and answers
 * many of them with further bus messages, popups or a room join. MStart registers the handlers,
 * and RemoveListeners undoes that from MOnDestroy or the destructor. Handlers change the maps
 * before they announce, so a listener that queries back sees the new state. A favourite added
 * while it is a buddy shares that buddy's record, so a change made through one map shows in the
 * other.
 */
#include "social/BuddyManager.h"

#include <utility>

#include "core/CoreLoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "engine/Log.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/BuddyMessages.h"
#include "net/requests/RoomXtHandler.h"
#include "social/BuddyInfo.h"
#include "util/CoreStringExtensions.h"
#include "util/SharedUtils.h"
// Upward: the window manager's popup queue and the confirmation popup are what the buddy replies
// open.
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/FeatureWindows.h"

namespace {

// Each access to buddies_ by name goes through this key, so "BobCat" and "BOBCAT" both meet at
// "bobcat".
std::string BuddyKey(std::string_view userName) { return CoreStringExtensions::ToLowerInvariant(userName); }

// Expects the key as stored: callers fold the case for buddies_ and pass the name untouched for
// favorites_. The map's std::less<> lets find take a string_view without building a string.
std::shared_ptr<BuddyInfo> BuddyFindIn(const BuddyManager::BuddyMap& map, std::string_view key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

// Waits until the player can see requests, then hands the request to the confirmation popup.
Engine::Routine HoldBuddyRequest(std::string userName, UserNameStatus status) {
  while (!SharedUtils::CanReceiveRequests()) co_yield nullptr;
  // Both values are by-value parameters, so they live in the coroutine frame and stay valid
  // however long the wait lasts after the handler has returned.
  FeatureWindows::QueueConfirmBuddyRequest(userName, status);
}

}  // namespace

// Covers a manager destroyed without MOnDestroy, which would otherwise leave handlers registered
// for a dead object.
BuddyManager::~BuddyManager() { RemoveListeners(); }

bool BuddyManager::IsBuddy(std::string_view userName) { return buddies_.count(BuddyKey(userName)) != 0; }

std::shared_ptr<BuddyInfo> BuddyManager::GetBuddyByUserName(std::string_view userName) {
  return BuddyFindIn(buddies_, BuddyKey(userName));
}

// No case folding here: an entry stored as "BobCat" is not found under "bobcat".
bool BuddyManager::IsBlocked(std::string_view userName) { return blocked_.find(userName) != blocked_.end(); }

bool BuddyManager::IsFavorite(std::string_view userName) { return favorites_.find(userName) != favorites_.end(); }

std::shared_ptr<BuddyInfo> BuddyManager::GetFavoriteByUserName(std::string_view userName) {
  return BuddyFindIn(favorites_, userName);
}

// Records hold the id as text, so the number is printed in decimal and compared in a linear walk
// in key order. A record with an empty id, such as one made by OnBuddyStatus, cannot match.
std::string BuddyManager::GetNameByDbUserId(int32_t dbUserId) {
  const std::string wanted = std::to_string(dbUserId);
  for (const auto& [key, buddy] : buddies_)
    if (buddy->dbUserId == wanted) return buddy->userName;
  return "";
}

void BuddyManager::AddFavorite(const std::string& userName, UserNameStatus status) {
  if (IsFavorite(userName)) return;
  // The buddy is found without regard to case, but favorites_ is keyed by the name exactly as
  // passed.
  auto record = GetBuddyByUserName(userName);
  if (!record) record = std::make_shared<BuddyInfo>(UserInfo::Create(userName, status, -1), OnlineStatus::OFFLINE_UNKNOWN);
  // Overwrites any answer isFavorite has cached; an earlier false would otherwise stick.
  record->SetFavorite(true);
  favorites_[userName] = std::move(record);
}

// Drops only the maps' shares of the records: one still held elsewhere lives on with its favourite
// mark. Listeners stay registered and nothing is announced.
void BuddyManager::Clear() {
  buddies_.clear();
  blocked_.clear();
  favorites_.clear();
}

void BuddyManager::AddBuddy(const std::shared_ptr<BuddyInfo>& buddy) {
  // Null is refused, which lets GetNameByDbUserId dereference every entry unchecked. A record
  // already under the key is replaced, not merged.
  if (buddy) buddies_[BuddyKey(buddy->userName)] = buddy;
}

void BuddyManager::MStart() {
  SingletonManagerBase::MStart();
  // Keeps a repeated MStart from registering the handlers twice.
  if (listening_) return;
  listening_ = true;
  using M = CoreMessageManager;
  // Each registration below has its twin in RemoveListeners. A handler added to one list must be
  // added to the other, or the bus is left with a pointer to a destroyed manager.
  M::AddListener(NetworkEventID::OnBuddyList, this, &BuddyManager::OnBuddyList);
  M::AddListener(NetworkEventID::OnBlockList, this, &BuddyManager::OnBlockList);
  M::AddListener(NetworkEventID::OnBuddyAdd, this, &BuddyManager::OnBuddyAdd);
  M::AddListener(NetworkEventID::OnBuddyAddRequest, this, &BuddyManager::OnBuddyAddRequest);
  M::AddListener(NetworkEventID::OnBuddyAddConfirm, this, &BuddyManager::OnBuddyAddConfirm);
  M::AddListener(NetworkEventID::OnBuddyStatus, this, &BuddyManager::OnBuddyStatus);
  M::AddListener(NetworkEventID::OnBuddyRemove, this, &BuddyManager::OnBuddyRemove);
  M::AddListener(NetworkEventID::OnBuddyRoom, this, &BuddyManager::OnBuddyRoom);
  M::AddListener(NetworkEventID::OnBuddyRoomJoin, this, &BuddyManager::OnBuddyRoomJoin);
  M::AddListener(NetworkEventID::OnUserBlock, this, &BuddyManager::OnUserBlock);
  M::AddListener(NetworkEventID::OnUserUnblock, this, &BuddyManager::OnUserUnblock);
  M::AddListener(this, &BuddyManager::OnFavoriteListMessage);
  M::AddListener(this, &BuddyManager::OnFavoriteAddMessage);
  M::AddListener(this, &BuddyManager::OnFavoriteRemoveMessage);
}

void BuddyManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  RemoveListeners();
}

void BuddyManager::RemoveListeners() {
  if (!listening_) return;
  // Makes a second removal, such as the destructor's after MOnDestroy, return at once, and lets a
  // later MStart register afresh.
  listening_ = false;
  using M = CoreMessageManager;
  M::RemoveListener(NetworkEventID::OnBuddyList, this, &BuddyManager::OnBuddyList);
  M::RemoveListener(NetworkEventID::OnBlockList, this, &BuddyManager::OnBlockList);
  M::RemoveListener(NetworkEventID::OnBuddyAdd, this, &BuddyManager::OnBuddyAdd);
  M::RemoveListener(NetworkEventID::OnBuddyAddRequest, this, &BuddyManager::OnBuddyAddRequest);
  M::RemoveListener(NetworkEventID::OnBuddyAddConfirm, this, &BuddyManager::OnBuddyAddConfirm);
  M::RemoveListener(NetworkEventID::OnBuddyStatus, this, &BuddyManager::OnBuddyStatus);
  M::RemoveListener(NetworkEventID::OnBuddyRemove, this, &BuddyManager::OnBuddyRemove);
  M::RemoveListener(NetworkEventID::OnBuddyRoom, this, &BuddyManager::OnBuddyRoom);
  M::RemoveListener(NetworkEventID::OnBuddyRoomJoin, this, &BuddyManager::OnBuddyRoomJoin);
  M::RemoveListener(NetworkEventID::OnUserBlock, this, &BuddyManager::OnUserBlock);
  M::RemoveListener(NetworkEventID::OnUserUnblock, this, &BuddyManager::OnUserUnblock);
  M::RemoveListener(this, &BuddyManager::OnFavoriteListMessage);
  M::RemoveListener(this, &BuddyManager::OnFavoriteAddMessage);
  M::RemoveListener(this, &BuddyManager::OnFavoriteRemoveMessage);
}

void BuddyManager::OnBuddyList(BuddyListMessage& message) {
  // favorites_ keeps its earlier records, so a favourite buddy may have two separate ones from
  // here on. A new record whose mark is unset finds it by asking IsFavorite.
  buddies_.clear();
  for (const auto& buddy : message.OnlineBuddies) AddBuddy(buddy);
  // Added second, so for a name in both groups the offline record wins.
  for (const auto& buddy : message.OfflineBuddies) AddBuddy(buddy);
  CoreMessageManager::SendMessage("OnBuddyListReceived");
}

void BuddyManager::OnBlockList(BlockListMessage& message) {
  blocked_.clear();
  for (const UsernameInfo& entry : message.BlockedUsers)
    blocked_[entry.userName] =
        std::make_shared<BuddyInfo>(UserInfo::Create(entry.userName, entry.status, -1), OnlineStatus::OFFLINE_UNKNOWN);
  // The payload is the address of the static map, not a copy, so a listener that keeps it sees
  // later changes.
  CoreMessageManager::SendMessageOld("OnBlockListReceived", {"blockList", &blocked_});
}

void BuddyManager::OnBuddyAdd(BuddyAddMessage& message) {
  const std::string name = SharedUtils::GetDisplayUserName(message.Username, message.UserNameStatus);
  std::string text;
  // Both FAILED_FULL flags share one text. A flag without a case returns before the popup, so no
  // empty popup is queued.
  switch (message.Flag) {
    case BuddyAddFlag::SEND_FAILED: text = ItemDefs::LocalizedString("2672"); break;
    case BuddyAddFlag::FAILED_FULL:
    case BuddyAddFlag::FAILED_FULL_ON_CONFIRM: text = ItemDefs::LocalizedFormat("2533", {name}); break;
    case BuddyAddFlag::FAILED_DISABLED: text = ItemDefs::LocalizedFormat("2530", {name}); break;
    default: return;
  }
  KVRTWindowManager::QueuePopupOK(std::move(text), "");
}

void BuddyManager::OnBuddyAddRequest(BuddyAddRequestMessage& message) {
  // Each request gets its own coroutine, so several can wait at once. Without a runner the request
  // is dropped.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(HoldBuddyRequest(message.Username, message.UserNameStatus));
}

void BuddyManager::OnBuddyAddConfirm(BuddyAddConfirmMessage& message) {
  auto buddy = std::make_shared<BuddyInfo>(UserInfo::Create(message.Username, message.UserNameStatus, -1),
                                           message.IsOnline ? OnlineStatus::ONLINE : OnlineStatus::OFFLINE_ACTIVE);
  // The constructor takes no database id, and GetNameByDbUserId finds the buddy only once this is
  // set.
  buddy->dbUserId = message.DbUserId;
  AddBuddy(buddy);
  // Unlike an incoming request, this popup is not held for later: if the player cannot see it now
  // it is skipped, while the buddy is still stored and announced.
  if (SharedUtils::CanReceiveRequests())
    KVRTWindowManager::QueuePopupAcceptedBuddyRequest(ItemDefs::LocalizedFormat("2547", {buddy->moderatedUserName}), "",
                                                      nullptr);
  CoreMessageManager::SendMessageOld("OnBuddyAdded", {"buddyInfo", buddy});
}

void BuddyManager::OnBuddyStatus(BuddyStatusMessage& message) {
  switch (message.Flag) {
    case BuddyStatusFlag::LOGIN: {
      if (const auto buddy = GetBuddyByUserName(message.Username)) {
        // Writes only when the buddy crosses between online and offline. An OFFLINE_ARCHIVED buddy
        // thus stays archived on another offline reply, where SetOnlineStatus(false) would turn it
        // into OFFLINE_ACTIVE.
        if (buddy->IsOnline() && !message.IsOnline) buddy->onlineStatus = OnlineStatus::OFFLINE_ACTIVE;
        else if (!buddy->IsOnline() && message.IsOnline) buddy->onlineStatus = OnlineStatus::ONLINE;
        if (buddy->user) buddy->user->userNameStatus = message.UserNameStatus;
        CoreMessageManager::SendMessageOld("OnBuddyStatusChanged", {"buddyInfo", buddy});
        return;
      }
      // A name not yet in the map becomes a buddy here, without a database id and without an
      // announcement.
      AddBuddy(std::make_shared<BuddyInfo>(UserInfo::Create(message.Username, message.UserNameStatus, -1),
                                              message.IsOnline ? OnlineStatus::ONLINE : OnlineStatus::OFFLINE_ACTIVE));
      return;
    }
    case BuddyStatusFlag::USERNAME_CHANGE: {
      const std::string oldName = message.Username;
      const std::string newName = message.NewUsername;
      // Must come before the BuddyInfo::Rename calls below, which take the moderated name from the
      // user record only if that already bears the new name.
      if (const auto user = UserInfo::GetByUserName(oldName)) {
        user->Rename(newName);
        user->userNameStatus = message.UserNameStatus;
      }
      // A map key cannot be changed in place, so the node is lifted out and its record stored
      // again under the new name. A match here ends the case; buddies_ is searched only when there
      // is none.
      if (auto node = blocked_.extract(oldName); !node.empty()) {
        node.mapped()->Rename(newName);
        blocked_.insert_or_assign(newName, std::move(node.mapped()));
        CoreMessageManager::SendMessageOld("OnBlockedUserRenamed", {"userName", oldName, "newUserName", newName});
        return;
      }
      auto node = buddies_.extract(BuddyKey(oldName));
      if (node.empty()) return;
      auto buddy = std::move(node.mapped());
      buddy->Rename(newName);
      // Replaces any entry already under the new key. A change of case alone, "Bob" to "BOB",
      // returns to the same key "bob". The pointer is copied because the message below still needs
      // it.
      buddies_.insert_or_assign(BuddyKey(newName), buddy);
      CoreMessageManager::SendMessageOld("OnBuddyRenamed",
                                         {"userName", oldName, "newUserName", newName, "buddyInfo", buddy});
      return;
    }
  }
  // Both cases return on every path, so only flags without a case get here.
  Engine::Debug::Log("BuddyManager: buddy status flag " + std::to_string(static_cast<int32_t>(message.Flag)) +
                     " ignored");
}

void BuddyManager::OnBuddyRemove(BuddyRemoveMessage& message) {
  // The extracted node keeps the record alive for the announcement after the map has let go of it.
  // An unknown name announces nothing.
  auto node = buddies_.extract(BuddyKey(message.Username));
  if (node.empty()) return;
  CoreMessageManager::SendMessageOld("OnBuddyRemoved", {"buddyInfo", node.mapped()});
}

void BuddyManager::OnBuddyRoom(BuddyRoomMessage&) {}

void BuddyManager::OnBuddyRoomJoin(BuddyRoomJoinMessage& message) {
  // Success with a room name starts the join without hiding the progress screen here. The other
  // outcomes hide it: an empty room name silently, a refusal with a popup.
  if (message.Status && !message.RoomName.empty()) return RoomXtHandler::RequestJoinRoom(message.RoomName, true, true);
  CoreLoadingManager::HideProgressScreen();
  if (!message.Status) KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString("17102"), "");
}

void BuddyManager::OnUserBlock(UserBlockMessage& message) {
  if (!message.Status) return;
  // Keyed by the name as sent, as IsBlocked expects; blocking again replaces the record.
  blocked_[message.Username] =
      std::make_shared<BuddyInfo>(UserInfo::Create(message.Username, message.UserNameStatus, -1), OnlineStatus::OFFLINE_UNKNOWN);
  CoreMessageManager::SendMessageOld("OnUserBlocked", {"userName", message.Username});
}

void BuddyManager::OnUserUnblock(UserUnblockMessage& message) {
  if (!message.Status) return;
  // Erasing a name that is not there does nothing, yet the message still goes out.
  blocked_.erase(message.Username);
  CoreMessageManager::SendMessageOld("OnUserUnblocked", {"userName", message.Username});
}

void BuddyManager::OnFavoriteListMessage(FavoriteListMessage& message) {
  // Adds to the favourites already held, while OnBuddyList and OnBlockList start from an empty
  // map.
  for (const UsernameInfo& entry : message.Users) AddFavorite(entry.userName, entry.status);
}

void BuddyManager::OnFavoriteAddMessage(FavoriteAddMessage& message) {
  if (message.Success) AddFavorite(message.Username, message.UserNameStatus);
}

void BuddyManager::OnFavoriteRemoveMessage(FavoriteRemoveMessage& message) {
  if (!message.Success) return;
  auto node = favorites_.extract(message.Username);
  // The record may live on in buddies_, where its cached true would outlast the favourites entry.
  if (!node.empty()) node.mapped()->SetFavorite(false);
}
