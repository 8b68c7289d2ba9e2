/*
 * Applies treasure-hunt replies to the local player's data, then tells listeners through
 * CoreMessageManager. A list reply rebuilds the shared set of hunt ids, and a successful cancel or
 * finish removes one id through EndHunt before PostEnded announces it. Listeners therefore see the
 * updated set and avatars when the message reaches them.
 */
#include "net/handlers/event/TreasureHuntHandler.h"

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/TreasureHuntChartData.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/MinigameXtHandler.h"
#include "util/InvariantNumber.h"

namespace Xt {

namespace {

constexpr const char* kTreasureHuntMinigame = "20979";

// The id is erased before the user lookup, so the set is updated even when there is no local user.
// Erasing an absent id changes nothing.
void EndHunt(const std::string& huntDefId) {
  UserInfo::Me::treasureHuntDefIdsCompletedToday.erase(huntDefId);
  const auto me = UserInfo::Me::User();
  if (!me) return;
  // Only avatars on this very hunt are reset; one on another hunt keeps its id, and null entries
  // are skipped.
  for (const auto& avatar : me->AvatarList())
    if (avatar && avatar->TreasureHuntID == huntDefId) avatar->TreasureHuntID.reset();
}

void PostEnded(std::string_view key, const std::string& huntDefId) {
  CoreMessageManager::SendMessageOld(key, {"success", true, "defID", huntDefId});
}

}  // namespace

void TreasureHuntHandler::HandleList(const Fields& data) {
  auto& hunts = UserInfo::Me::treasureHuntDefIdsCompletedToday;
  hunts.clear();
  // Ids start at index 2, so a reply of five elements offers indices 2, 3 and 4. With two or fewer
  // elements the loop does not run and the set stays empty.
  for (size_t i = 2; i < data->size(); ++i) {
    const std::string& id = (*data)[i];
    if (TreasureHuntChartData::GetDefWithDefID(id, false)) hunts.insert(id);
    else Dbg::LogError("Received invalid treasureHuntDefID in Treasure Hunt list from server! huntDefID=" + id);
  }
  CoreMessageManager::SendMessage(NetworkEventID::OnTreasureHuntList);
}

void TreasureHuntHandler::HandleStart(const Fields&) {
  CoreMessageManager::SendMessage(NetworkEventID::OnTreasureHuntStart);
  MinigameXtHandler::Join(kTreasureHuntMinigame, {"0", "0"});
}

void TreasureHuntHandler::HandleCancel(const Fields& data) {
  const XtReader reader(data);
  // A failed cancel is silent: it posts nothing, unlike a failed finish.
  if (reader.At(2) == "0") return;
  const std::string huntDefId = reader.At(3);
  EndHunt(huntDefId);
  PostEnded(NetworkEventID::OnTreasureHuntCancel, huntDefId);
}

void TreasureHuntHandler::HandleFinish(const Fields& data) {
  const XtReader reader(data);
  if (reader.At(2) == "0") {
    CoreMessageManager::SendMessageOld(NetworkEventID::OnTreasureHuntFinish, {"success", false});
    return;
  }
  const std::string huntDefId = reader.At(3);
  // The prize values are read only for their checks and the results are dropped. Doing this ahead
  // of EndHunt means a malformed prize throws while the hunt is still in place.
  if (reader.At(4) != "0") {
    Invariant::ParseInt32(reader.At(5));
    Invariant::ParseInt32(reader.At(6));
    reader.At(7);
  }
  EndHunt(huntDefId);
  PostEnded(NetworkEventID::OnTreasureHuntFinish, huntDefId);
}

void TreasureHuntHandler::HandleError(const Fields& data) {
  CoreMessageManager::SendMessageOld(NetworkEventID::OnTreasureHuntError, {"error", XtReader(data).At(2)});
}

}  // namespace Xt
