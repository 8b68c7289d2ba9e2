/*
 * Declares the static entry points that take decoded pack payloads and pass them on to the rest of
 * the game. The class has no data members, so a call depends on nothing kept here from an earlier
 * one, and each method's address is a plain function pointer of the shape the router accepts.
 * Apart from the invite info payload, which three methods share, each method has a payload type of
 * its own.
 */
#pragma once
// Handler of the pack replies and pushes: each payload is posted under its network key, untagged
// except "#pg" and "#pm" (tagged with the pack id) and "#lu" (the user name); the role change
// "#prc" is posted by type. The gem tree "#pgt" first sends "Network.cu" with the new balance.
#include <memory>

// These classes live in the global namespace, so they are declared before Xt opens; inside it they
// would become different types, such as Xt::PackGetMessage. A forward declaration is enough for a
// reference to a shared_ptr, but code that reads a payload has to include its definition.
class LevelUpdateMessage;
class PackAnnouncementMessage;
class PackCreateMessage;
class PackCrestChangeMessage;
class PackCrestCheckMessage;
class PackFeedInfoMessage;
class PackFeedListMessage;
class PackGemTreeMessage;
class PackGetMessage;
class PackInviteInfoMessage;
class PackInviteListMessage;
class PackJoinMessage;
class PackLootAvailableMessage;
class PackMemberStatusMessage;
class PackMembersMessage;
class PackNameCheckMessage;
class PackPointUpdateMessage;
class PackRenameFailMessage;
class PackRoleChangeMessage;
class PackSearchMessage;
class PackStatusBuyMessage;

namespace Xt {

class PackHandler {
 public:
  static void HandleLevelUpdate(const std::shared_ptr<LevelUpdateMessage>& message);
  static void HandlePackCreate(const std::shared_ptr<PackCreateMessage>& message);
  static void HandlePackCrestChange(const std::shared_ptr<PackCrestChangeMessage>& message);
  static void HandlePackNameCheck(const std::shared_ptr<PackNameCheckMessage>& message);
  static void HandlePackCrestCheck(const std::shared_ptr<PackCrestCheckMessage>& message);
  static void HandlePackGet(const std::shared_ptr<PackGetMessage>& message);
  static void HandlePackJoin(const std::shared_ptr<PackJoinMessage>& message);
  static void HandlePackLootAvailable(const std::shared_ptr<PackLootAvailableMessage>& message);
  static void HandlePackMembers(const std::shared_ptr<PackMembersMessage>& message);
  static void HandlePackMemberStatus(const std::shared_ptr<PackMemberStatusMessage>& message);
  static void HandlePackPointUpdate(const std::shared_ptr<PackPointUpdateMessage>& message);
  static void HandlePackSearch(const std::shared_ptr<PackSearchMessage>& message);
  static void HandlePackFeedList(const std::shared_ptr<PackFeedListMessage>& message);
  static void HandlePackFeedInfo(const std::shared_ptr<PackFeedInfoMessage>& message);
  static void HandleInviteList(const std::shared_ptr<PackInviteListMessage>& message);
  static void HandleInviteInfo(const std::shared_ptr<PackInviteInfoMessage>& message);
  // Accept and reject arrive with the same payload type as the info reply, so the type alone can't
  // tell the three apart; the method bound to the route does.
  static void HandleInviteAccept(const std::shared_ptr<PackInviteInfoMessage>& message);
  static void HandleInviteReject(const std::shared_ptr<PackInviteInfoMessage>& message);
  static void HandlePackRename(const std::shared_ptr<PackRenameFailMessage>& message);
  static void HandlePackStatusBuy(const std::shared_ptr<PackStatusBuyMessage>& message);
  static void HandlePackGemTree(const std::shared_ptr<PackGemTreeMessage>& message);
  static void HandleRoleChange(const std::shared_ptr<PackRoleChangeMessage>& message);
  static void HandlePackAnnouncement(const std::shared_ptr<PackAnnouncementMessage>& message);
};

}  // namespace Xt
