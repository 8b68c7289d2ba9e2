// The offline fake server's paint-seed trees: "rpta" and "rptu".
#include <algorithm>
#include <string>

#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {
// Answers whether a level's paint-seed tree can still be harvested, and carries out the harvest.
// Both methods search harvestedPaintTrees_: the query just reads it, and a successful harvest adds
// the level, so a second harvest in that level is refused.
constexpr const char* kHarvestAmountId = "52754";
}  // namespace

void FakeServerManager::PaintTreeAvailable(const std::string& levelDefId) {
  const bool harvested =
      std::find(harvestedPaintTrees_.begin(), harvestedPaintTrees_.end(), levelDefId) != harvestedPaintTrees_.end();
  Dbg::Log("Fake server: paint-seed tree of " + levelDefId + (harvested ? " already harvested" : " is ripe"));
  Reply({"rpta", "-1", harvested ? "0" : "1"});
}

void FakeServerManager::PaintTreeUse(const std::string& levelDefId) {
  // A refusal is logged and gets no reply.
  if (levelDefId.empty() ||
      std::find(harvestedPaintTrees_.begin(), harvestedPaintTrees_.end(), levelDefId) != harvestedPaintTrees_.end()) {
    Dbg::LogWarning("Fake server: paint-seed tree of " + levelDefId + " refused: not ripe");
    return;
  }
  harvestedPaintTrees_.push_back(levelDefId);
  const int32_t amount = std::max(0, GlobalChartData::GetIntWithDefID(kHarvestAmountId));
  // The reply carries the new total, not the gain: 5 seeds held and an amount of 10 send 15. A
  // negative amount counts as 0.
  const int32_t balance = UserInfo::Me::PaintSeeds + amount;
  Dbg::Log("Fake server: paint-seed tree of " + levelDefId + " harvested, " + Invariant::ToString(amount) +
           " paint seeds");
  Reply({"cu", "-1", Invariant::ToString(static_cast<int32_t>(CurrencyType::PaintSeeds)), Invariant::ToString(balance)});
}
