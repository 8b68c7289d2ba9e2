// The offline fake server's answers to the claw machine's in-game messages.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/defs/BaseDef.h"
#include "engine/BuildSettings.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

// The claw machine's price table: mini-game def id to the balance def of its price.
const char* ClawPriceDefId(const std::string& miniGameDefId) {
  // Ids not listed here fall through to the last return, so an unknown machine is still priced, by
  // def 27778.
  if (miniGameDefId == "27649") return "27781";
  if (miniGameDefId == "27763") return "27782";
  if (miniGameDefId == "27764") return "27775";
  return "27778";
}

}  // namespace

// The claw codes are tested before the game id, because they belong to several machines; a "cp" or
// "cw" therefore never reaches the handlers below. A message that matches nothing gets no answer.
void FakeServerManager::MiniGameMessage(const std::vector<std::string>& params) {
  if (params.size() < 2) return;
  if (params[1] == "cp") return ClawPlay(params[0]);
  if (params[1] == "cw") return ClawClaim();
  if (params[0] == "87259") return DungeonMessage(params[1]);
  if (params[0] == PhantomAdventureDefId) return PhantomMessage(params);
  if (params[0] == TreasureGridGameId) return TreasureGridMessage(params);
  if (params[0] == CheckersGameId || params[0] == BalloonPopGameId) return DuelMessage(params);
}

void FakeServerManager::ClawPlay(const std::string& miniGameDefId) {
  const auto cost = MiniGameBalanceChartData::HasInstance()
                        ? MiniGameBalanceChartData::GetDefWithDefID(ClawPriceDefId(miniGameDefId), false)
                        : nullptr;
  // The sign of the chart's value does not matter: -5 and 5 both cost 5. Without the chart or the
  // def the play is free.
  const int32_t price = cost ? std::abs(cost->Int) : 0;
  // Too few gems: nothing is charged, and a prize won earlier stays claimable.
  if (UserInfo::Me::Gems < price) return Reply({"mm", "-1", "cp", "-1"});
  // Charged before the prize is looked up, so a play that wins nothing still costs its price.
  UserInfo::Me::Gems -= price;
  const std::string prizeId = Engine::BuildSettings::GetString(ClawPrizeSetting, "");
  const auto prize = prizeId.empty() ? nullptr : ItemDef(InventoryType::DenAccessory, prizeId);
  if (!prize) {
    // An empty setting is an ordinary loss; just an id without a def is logged.
    if (!prizeId.empty()) Dbg::LogError("Fake server: no den item " + prizeId + " for the claw prize");
    clawPrizeDefId_.clear();
    return Reply({"mm", "-1", "cp", "0"});
  }
  // Kept for the "cw" message that follows, since ClawClaim gets no arguments. A new win replaces
  // an unclaimed one.
  clawPrizeDefId_ = prizeId;
  Reply({"mm", "-1", "cp", "1", "2", prizeId});
}

void FakeServerManager::ClawClaim() {
  if (clawPrizeDefId_.empty()) return Reply({"mm", "-1", "cw", "0"});
  Reply({"mm", "-1", "cw", "1"});
  const auto def = ItemDef(InventoryType::DenAccessory, clawPrizeDefId_);
  // The record below reads four colours by index, so a missing def still needs four entries.
  const std::vector<std::string> colors = def ? ColorSet(*def, 0) : std::vector<std::string>(4, "-1");
  const std::string itemId = Invariant::ToString(NextInventoryId(InventoryType::DenAccessory));
  // One den item gift, already redeemed into the item: the gift reply's record layout.
  Reply({"gp", "-1", "1", "0", clawPrizeDefId_, itemId, "1", "0", itemId, "", "0", "0", "0", "x", "0", "0", "-1", "0",
         "", "0", "", "", colors[0], colors[1], colors[2], colors[3]});
  // Cleared last because the gift record reads it; a second claim then gets "0".
  clawPrizeDefId_.clear();
}
