/*
 * Routes decoded pack answers and the level update to the message bus, keeping no state of its
 * own. Most go through Post under a key of their own; three use the tagged send, and the role
 * change goes out without a key. The gem tree answer alone triggers a second step, a currency
 * update. Messages are dereferenced unchecked, so callers must pass non-null pointers.
 */
#include "net/handlers/PackHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/CurrencyUpdate.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/ads/LevelUpdateMessage.h"
#include "net/replies/social/PackMessages.h"

namespace Xt {

namespace {

// M is deduced from the pointer, so the bus receives the payload under its declared type and one
// helper serves them all.
template <class M>
void Post(std::string_view key, const std::shared_ptr<M>& message) {
  CoreMessageManager::SendMessage(key, *message);
}

}  // namespace

// Uses the tagged send, as HandlePackGet and HandlePackMembers do. Post calls a different bus
// function, so the two are not interchangeable.
void PackHandler::HandleLevelUpdate(const std::shared_ptr<LevelUpdateMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnLevelUpdate, *message);
}

void PackHandler::HandlePackCreate(const std::shared_ptr<PackCreateMessage>& m) { Post(NetworkEventID::OnPackCreate, m); }

void PackHandler::HandlePackCrestChange(const std::shared_ptr<PackCrestChangeMessage>& m) {
  Post(NetworkEventID::OnPackCrestChange, m);
}

void PackHandler::HandlePackNameCheck(const std::shared_ptr<PackNameCheckMessage>& m) {
  Post(NetworkEventID::OnPackNameCheck, m);
}

void PackHandler::HandlePackCrestCheck(const std::shared_ptr<PackCrestCheckMessage>& m) {
  Post(NetworkEventID::OnPackCrestCheck, m);
}

void PackHandler::HandlePackGet(const std::shared_ptr<PackGetMessage>& m) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnPackGet, *m);
}

void PackHandler::HandlePackJoin(const std::shared_ptr<PackJoinMessage>& m) { Post(NetworkEventID::OnPackJoin, m); }

void PackHandler::HandlePackLootAvailable(const std::shared_ptr<PackLootAvailableMessage>& m) {
  Post(NetworkEventID::OnPackLootAvailable, m);
}

// Tagged, whereas HandlePackMemberStatus just below is an ordinary keyed post.
void PackHandler::HandlePackMembers(const std::shared_ptr<PackMembersMessage>& m) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnPackMembers, *m);
}

void PackHandler::HandlePackMemberStatus(const std::shared_ptr<PackMemberStatusMessage>& m) {
  Post(NetworkEventID::OnPackMemberStatus, m);
}

void PackHandler::HandlePackPointUpdate(const std::shared_ptr<PackPointUpdateMessage>& m) {
  Post(NetworkEventID::OnPackPointUpdate, m);
}

void PackHandler::HandlePackSearch(const std::shared_ptr<PackSearchMessage>& m) { Post(NetworkEventID::OnPackSearch, m); }

void PackHandler::HandlePackFeedList(const std::shared_ptr<PackFeedListMessage>& m) {
  Post(NetworkEventID::OnPackFeedList, m);
}

void PackHandler::HandlePackFeedInfo(const std::shared_ptr<PackFeedInfoMessage>& m) {
  Post(NetworkEventID::OnPackFeedInfo, m);
}

void PackHandler::HandleInviteList(const std::shared_ptr<PackInviteListMessage>& m) {
  Post(NetworkEventID::OnPackInviteList, m);
}

// This handler and the accept and reject handlers below share one payload type, so the key is all
// that tells listeners which of the three arrived.
void PackHandler::HandleInviteInfo(const std::shared_ptr<PackInviteInfoMessage>& m) {
  Post(NetworkEventID::OnPackInviteInfo, m);
}

void PackHandler::HandleInviteAccept(const std::shared_ptr<PackInviteInfoMessage>& m) {
  Post(NetworkEventID::OnPackInviteAccept, m);
}

void PackHandler::HandleInviteReject(const std::shared_ptr<PackInviteInfoMessage>& m) {
  Post(NetworkEventID::OnPackInviteReject, m);
}

// Payload and key are both those of a failed rename, although the method's name does not say so.
void PackHandler::HandlePackRename(const std::shared_ptr<PackRenameFailMessage>& m) {
  Post(NetworkEventID::OnPackRenameFail, m);
}

void PackHandler::HandlePackStatusBuy(const std::shared_ptr<PackStatusBuyMessage>& m) {
  Post(NetworkEventID::OnPackStatusBuy, m);
}

void PackHandler::HandlePackGemTree(const std::shared_ptr<PackGemTreeMessage>& m) {
  // The currency update goes out before the gem tree post, so listeners of the latter are notified
  // second. It is given NewTotal as it came, with no arithmetic done here.
  SendCurrencyUpdate(m->NewTotal, m->Currency);
  Post(NetworkEventID::OnPackGemTree, m);
}

// Sent by payload class alone, so there is no NetworkEventID key to listen under, unlike the other
// pack answers.
void PackHandler::HandleRoleChange(const std::shared_ptr<PackRoleChangeMessage>& m) {
  CoreMessageManager::SendMessage(*m);
}

// The key ends in "Set", unlike the method's name; search for that form to find the listeners.
void PackHandler::HandlePackAnnouncement(const std::shared_ptr<PackAnnouncementMessage>& m) {
  Post(NetworkEventID::OnPackAnnouncementSet, m);
}

}  // namespace Xt
