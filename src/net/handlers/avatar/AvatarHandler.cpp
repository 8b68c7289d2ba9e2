/*
 * Posts avatar and item payloads on the bus and owns the table that ties their route codes to the
 * handlers. Binding comes first: BindRoute looks a code up and registers the matching method with
 * the router, which can then call it with a decoded payload. The handlers keep no state and check
 * no success flag, so listeners judge the outcome from the payload. A new route needs a handler
 * method and a table entry with the same payload type.
 */
#include "net/handlers/avatar/AvatarHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "data/defs/PurchasableEnums.h"
#include "net/replies/AvatarListMessage.h"
#include "net/replies/CurrencyUpdate.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarCreateMessage.h"
#include "net/replies/avatar/AvatarGetMessage.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "net/replies/avatar/ItemMessages.h"
#include "net/replies/avatar/ItemUseMessage.h"

namespace Xt {

void AvatarHandler::HandleBuy(const std::shared_ptr<AvatarBuyMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAvatarBuy, *message);
}

void AvatarHandler::HandleCreate(const std::shared_ptr<AvatarCreateMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAvatarCreate, *message);
}

void AvatarHandler::HandleData(const std::shared_ptr<AvatarDataMessage>& message) {
  // Tagged posts let a listener wait for one particular answer among several of the same kind.
  // Changing a handler between the tagged and the untagged call also affects those who listen for
  // it.
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarData, *message);
}

void AvatarHandler::HandleFastPass(const std::shared_ptr<AvatarFastPassMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAvatarFastPass, *message);
}

void AvatarHandler::HandleGet(const std::shared_ptr<AvatarGetMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarGet, *message);
}

void AvatarHandler::HandleKill(const std::shared_ptr<AvatarKillMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAvatarKill, *message);
  // Sent after the payload, so listeners hear of the avatar's removal before the balance changes.
  SendCurrencyUpdate(*message);
}

void AvatarHandler::HandleList(const std::shared_ptr<AvatarListMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAvatarList, *message);
}

void AvatarHandler::HandleMemberPromotion(const std::shared_ptr<AvatarMemberPromotionMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnPromoteToMember, *message);
}

void AvatarHandler::HandlePaint(const std::shared_ptr<AvatarPaintMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAvatarPaint, *message);
}

void AvatarHandler::HandleRemove(const std::shared_ptr<AvatarRemoveMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarRemove, *message);
}

void AvatarHandler::HandleRename(const std::shared_ptr<AvatarRenameMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarRename, *message);
}

void AvatarHandler::HandleSwitch(const std::shared_ptr<AvatarSwitchMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarSwitch, *message);
}

void AvatarHandler::HandleUpdate(const std::shared_ptr<AvatarUpdateMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAvatarUpdate, *message);
}

void AvatarHandler::HandlePackUpdate(const std::shared_ptr<AvatarPackUpdateMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarPackUpdate, *message);
}

void AvatarHandler::HandleFlight(const std::shared_ptr<AvatarFlightMessage>& message) {
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarFlight, *message);
}

void AvatarHandler::HandleNameBadgeSwitch(const std::shared_ptr<AvatarNameBadgeSwitchMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnNameBadgeSwitch, *message);
}

// This handler and the next two pass no network key, so the payload type takes its place, together
// with the tag.
void AvatarHandler::HandleItemUse(const std::shared_ptr<ItemUseMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
}

void AvatarHandler::HandleItemMetaData(const std::shared_ptr<ItemMetaDataValueMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
}

void AvatarHandler::HandleItemInfo(const std::shared_ptr<ItemInfoMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
}

void AvatarHandler::HandlePetToAvatar(const std::shared_ptr<PetToAvatarMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnPetToAvatar, *message);
}

namespace {

// Gives each payload type the same call shape, so the table below can hold its routes side by
// side. A handler whose parameter isn't a shared_ptr to T fails to compile.
template <class T>
void Bind(std::string_view code, std::string_view handlerClass, void (*handler)(const std::shared_ptr<T>&),
          XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  XtRouter::AddRoute<T>(code, handlerClass, handler, rule, allowRedundant);
}

}  // namespace

bool AvatarHandler::BindRoute(std::string_view code, std::string_view handlerClass,
                              XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  // Pairs a code with a function that no longer shows the payload type. Without that, routes with
  // different payloads couldn't share one array.
  struct Entry {
    std::string_view code;
    void (*bind)(std::string_view, std::string_view, XtRouter::ShouldQueuePredicate, bool);
  };
// Each entry wraps its typed Bind call in a lambda without captures, since only such a lambda
// converts to the plain function pointer in Entry. The macro is undefined right after the table,
// so it doesn't leak into later code.
#define KVRT_AVATAR_ROUTE(cmd, Payload, method) \
  {cmd, [](std::string_view c, std::string_view h, XtRouter::ShouldQueuePredicate r, bool a) { \
     Bind<Payload>(c, h, &AvatarHandler::method, r, a);                                         \
   }}
  // Being static, the table is set up once and reused by later calls. The codes are string
  // literals, so the views in it stay valid for the whole run.
  static const Entry kEntries[] = {
      KVRT_AVATAR_ROUTE("ab", AvatarBuyMessage, HandleBuy),
      KVRT_AVATAR_ROUTE("ac", AvatarCreateMessage, HandleCreate),
      KVRT_AVATAR_ROUTE("ad", AvatarDataMessage, HandleData),
      KVRT_AVATAR_ROUTE("afp", AvatarFastPassMessage, HandleFastPass),
      KVRT_AVATAR_ROUTE("ag", AvatarGetMessage, HandleGet),
      KVRT_AVATAR_ROUTE("ak", AvatarKillMessage, HandleKill),
      KVRT_AVATAR_ROUTE("al", AvatarListMessage, HandleList),
      KVRT_AVATAR_ROUTE("amp", AvatarMemberPromotionMessage, HandleMemberPromotion),
      KVRT_AVATAR_ROUTE("ap", AvatarPaintMessage, HandlePaint),
      KVRT_AVATAR_ROUTE("ar", AvatarRemoveMessage, HandleRemove),
      KVRT_AVATAR_ROUTE("arn", AvatarRenameMessage, HandleRename),
      KVRT_AVATAR_ROUTE("as", AvatarSwitchMessage, HandleSwitch),
      KVRT_AVATAR_ROUTE("au", AvatarUpdateMessage, HandleUpdate),
      KVRT_AVATAR_ROUTE("a#", AvatarPackUpdateMessage, HandlePackUpdate),
      KVRT_AVATAR_ROUTE("afl", AvatarFlightMessage, HandleFlight),
      KVRT_AVATAR_ROUTE("ans", AvatarNameBadgeSwitchMessage, HandleNameBadgeSwitch),
      KVRT_AVATAR_ROUTE("aiu", ItemUseMessage, HandleItemUse),
      KVRT_AVATAR_ROUTE("aim", ItemMetaDataValueMessage, HandleItemMetaData),
      KVRT_AVATAR_ROUTE("Ii", ItemInfoMessage, HandleItemInfo),
      KVRT_AVATAR_ROUTE("apa", PetToAvatarMessage, HandlePetToAvatar),
  };
#undef KVRT_AVATAR_ROUTE
  // A linear search over twenty entries. If a code were listed twice, the earlier entry would win
  // and the later one would never be bound.
  for (const Entry& entry : kEntries) {
    // The whole code has to match, including case: "ap" doesn't catch "apa", and "Ii" isn't found
    // as "ii". For "arn" the loop passes over "ar" and stops at the rename entry.
    if (entry.code != code) continue;
    entry.bind(code, handlerClass, rule, allowRedundant);
    return true;
  }
  // Nothing has been registered at this point, so the caller is free to offer the code to other
  // binders.
  return false;
}

}  // namespace Xt
