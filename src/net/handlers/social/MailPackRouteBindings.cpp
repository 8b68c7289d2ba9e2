/*
 * Compares a reply code with fixed strings and, on a match, hands the address of one handler
 * method to the binding. The entry point packs the code, handler class, queueing rule and
 * redundancy flag into one RouteBinding, which the three helpers then try in turn: mail, pack,
 * collection. A helper answers false for a code outside its own group, which passes the code on to
 * the next one. A code that none of them knows therefore gives false to the caller.
 */
#include "net/handlers/social/MailPackRouteBindings.h"

#include <memory>

#include "net/handlers/PackHandler.h"
#include "net/replies/XtRouteBindings.h"
#include "net/handlers/social/CollectionHandler.h"
#include "net/replies/social/CollectionMessages.h"
#include "net/replies/social/PackMessages.h"
#include "net/handlers/social/QuibHandler.h"
#include "net/replies/social/QuibMessages.h"

namespace Xt {

namespace {

bool BindMail(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "el") return b.Bind(&QuibHandler::HandleQuibList);
  if (c == "er") return b.Bind(&QuibHandler::HandleQuibRead);
  if (c == "ed") return b.Bind(&QuibHandler::HandleQuibDelete);
  if (c == "ep") return b.Bind(&QuibHandler::HandleQuibPush);
  if (c == "eu") return b.Bind(&QuibHandler::HandleQuibUpdate);
  return false;
}

// Matches are on the whole code, so order does not matter even where one code begins another:
// "#pcc" fails the test for "#pc" and goes on to its own line. Prefix matching would break this.
// Feed, invite and role codes belong here too, as PackHandler serves them all.
bool BindPack(const RouteBinding& b) {
  using H = PackHandler;
  const std::string_view c = b.code;
  if (c == "#pc") return b.Bind(&H::HandlePackCreate);
  if (c == "#pcc") return b.Bind(&H::HandlePackCrestChange);
  if (c == "#pcn") return b.Bind(&H::HandlePackNameCheck);
  if (c == "#pcv") return b.Bind(&H::HandlePackCrestCheck);
  if (c == "#pg") return b.Bind(&H::HandlePackGet);
  if (c == "#pj") return b.Bind(&H::HandlePackJoin);
  if (c == "#pla") return b.Bind(&H::HandlePackLootAvailable);
  if (c == "#pm") return b.Bind(&H::HandlePackMembers);
  if (c == "#pms") return b.Bind(&H::HandlePackMemberStatus);
  if (c == "#pp") return b.Bind(&H::HandlePackPointUpdate);
  if (c == "#ps") return b.Bind(&H::HandlePackSearch);
  if (c == "#fl") return b.Bind(&H::HandlePackFeedList);
  if (c == "#fi") return b.Bind(&H::HandlePackFeedInfo);
  if (c == "#il") return b.Bind(&H::HandleInviteList);
  if (c == "#ii") return b.Bind(&H::HandleInviteInfo);
  if (c == "#ia") return b.Bind(&H::HandleInviteAccept);
  if (c == "#ir") return b.Bind(&H::HandleInviteReject);
  if (c == "#pr") return b.Bind(&H::HandlePackRename);
  if (c == "#sb") return b.Bind(&H::HandlePackStatusBuy);
  if (c == "#pgt") return b.Bind(&H::HandlePackGemTree);
  if (c == "#prc") return b.Bind(&H::HandleRoleChange);
  if (c == "#pas") return b.Bind(&H::HandlePackAnnouncement);
  return false;
}

// The codes here start with "!", so they cannot collide with the "e" mail codes or the "#" pack
// codes.
bool BindCollection(const RouteBinding& b) {
  using H = CollectionHandler;
  const std::string_view c = b.code;
  if (c == "!uu") return b.Bind(&H::HandleGetCollectionUpdateForUser);
  if (c == "!gp") return b.Bind(&H::HandleGetPackCollections);
  if (c == "!pu") return b.Bind(&H::HandleGetPackUserCollections);
  if (c == "!gu") return b.Bind(&H::HandleGetUserCollections);
  if (c == "!tp") return b.Bind(&H::HandleTopPacksForCollection);
  if (c == "!tpa") return b.Bind(&H::HandleTopAllTimePacksForCollection);
  if (c == "!tu") return b.Bind(&H::HandleTopUsersForCollection);
  return false;
}

}  // namespace

bool BindMailPackAndCollectionRoute(std::string_view code, std::string_view handlerClass,
                                    XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  const RouteBinding binding{code, handlerClass, rule, allowRedundant};
  // The || stops at the first helper that returns true. For "!tp" the first two helpers return
  // false and BindCollection makes the binding.
  return BindMail(binding) || BindPack(binding) || BindCollection(binding);
}

}  // namespace Xt
