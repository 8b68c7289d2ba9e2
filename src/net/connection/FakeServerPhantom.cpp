// The offline fake server's side of the phantom adventure ("52021"): the start reply, harvests,
// the battle's spend, the paid revive and the blob's challenge check (FakeServerManager.h).
#include <algorithm>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/PurchasableEnums.h"
#include "data/features/MiniGameDefs.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

// Plays the server for the phantom adventure by answering its start and the messages sent during
// it. PhantomMessage picks a branch by sub-command, and PhantomStart reports the levels in
// phantomHarvested_, which the harvest branch fills. Balances are read from UserInfo::Me and sent
// back as new totals through PhantomBalance; nothing here writes them to the model.
constexpr const char* kPhantomReviveCost = "83961";
constexpr int32_t kPhantomDefaultSeedsPerTree = 3;

// The tuning's `seedsPerTree`, which the server shares with the client.
int32_t PhantomSeedsPerTree() {
  const auto def = MiniGameChartData::HasInstance()
                       ? MiniGameChartData::GetDefWithDefID(FakeServerManager::PhantomAdventureDefId, false)
                       : nullptr;
  const auto value = def ? def->GetLogicString("seedsPerTree") : std::nullopt;
  int32_t seeds = kPhantomDefaultSeedsPerTree;
  // Whatever a failed parse left in seeds is replaced by the default; a missing def or value
  // leaves it at 3 as well.
  if (value && !Invariant::TryParseInt32(*value, seeds)) seeds = kPhantomDefaultSeedsPerTree;
  return seeds;
}

// The in-game message's arguments: after the def id and the sub-command, before the signature.
std::vector<std::string> PhantomArguments(const std::vector<std::string>& params) {
  // With more than three entries the range below cannot run backwards: {"52021", "spend", "5",
  // "2", signature} gives {"5", "2"}.
  if (params.size() <= 3) return {};
  return {params.begin() + 2, params.end() - 1};
}

}  // namespace

void FakeServerManager::PhantomStart() {
  // The count goes ahead of the level ids: two harvested levels give "2" and then both ids.
  std::vector<std::string> reply{"ms", "-1", Invariant::ToString(static_cast<int32_t>(phantomHarvested_.size()))};
  reply.insert(reply.end(), phantomHarvested_.begin(), phantomHarvested_.end());
  Reply(std::move(reply));
  Dbg::Log("Fake server: phantom adventure started with " + Invariant::ToString(UserInfo::Me::PaintSeeds) +
           " paint seeds");
}

void FakeServerManager::PhantomBalance(CurrencyType type, int32_t balance) {
  Reply({"cu", "-1", Invariant::ToString(static_cast<int32_t>(type)), Invariant::ToString(balance)});
}

// params must hold at least the def id and the sub-command. A sub-command that matches no branch
// falls through without a reply.
void FakeServerManager::PhantomMessage(const std::vector<std::string>& params) {
  const std::string& code = params[1];
  const std::vector<std::string> args = PhantomArguments(params);
  // A missing or unreadable argument counts as 0.
  auto number = [&args](size_t i) {
    int32_t value = 0;
    return i < args.size() && Invariant::TryParseInt32(args[i], value) ? value : 0;
  };
  if (code == "harvest") {
    const std::string level = args.empty() ? std::string() : args[0];
    if (level.empty() || std::find(phantomHarvested_.begin(), phantomHarvested_.end(), level) != phantomHarvested_.end()) {
      Dbg::LogError("Fake server: no paint-seed tree to harvest in level \"" + level + "\" today");
      return;
    }
    phantomHarvested_.push_back(level);
    Reply({"mm", "-1", "harvest", level});
    PhantomBalance(CurrencyType::PaintSeeds, UserInfo::Me::PaintSeeds + PhantomSeedsPerTree());
    return;
  }
  if (code == "spend") {
    // Negative amounts count as 0 and the seeds stop at 0: 5 held and 8 spent leave 0.
    const int32_t seeds = std::max(0, UserInfo::Me::PaintSeeds - std::max(0, number(0)));
    const int32_t coins = UserInfo::Me::PhantomCoins + std::max(0, number(1));
    Dbg::Log("Fake server: phantom battle spent " + Invariant::ToString(number(0)) + " paint seeds for " +
             Invariant::ToString(number(1)) + " phantom coins");
    PhantomBalance(CurrencyType::PaintSeeds, seeds);
    PhantomBalance(CurrencyType::PhantomCoins, coins);
    return;
  }
  if (code == "spendCoins") {
    const int32_t cost = GlobalChartData::GetIntWithDefID(kPhantomReviveCost, 0);
    // Too few coins get "0" and no balance message. Past this check the subtraction below cannot
    // go under zero.
    if (UserInfo::Me::PhantomCoins < cost) return Reply({"mm", "-1", "spendCoins", "0"});
    Reply({"mm", "-1", "spendCoins", "1"});
    PhantomBalance(CurrencyType::PhantomCoins, UserInfo::Me::PhantomCoins - cost);
    return;
  }
  if (code == "reset") return Dbg::Log("Fake server: phantom adventure reset after a death");
  // No challenge stands between the blob and its meal.
  if (code == "mGameChk" || code == "mGame") return Reply({"mm", "-1", "mGame", "1", "1"});
}
