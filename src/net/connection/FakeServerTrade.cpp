// The offline fake server's live trades: the clone accepts every trade it is asked for, readies
// when the local player does and completes the trade on the confirmation, giving nothing back.
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

std::string TradeText(int32_t value) { return Invariant::ToString(value); }

// The clone's game-server id: the one after the local player's.
std::string CloneSfsUserId() {
  const auto me = UserInfo::Me::User();
  return TradeText(me ? me->sfsUserId() + 1 : 0);
}

constexpr const char* kUserNotAvailable = "6";
constexpr const char* kModeratedName = "2";

}  // namespace

void FakeServerManager::TradeRequest(const std::vector<std::string>& params) {
  const std::string partner = params.empty() ? std::string() : params[0];
  if (partner != CloneUserName) {
    Dbg::LogError("Fake server: no player \"" + partner + "\" to trade with");
    return Reply({"tif", "-1", kUserNotAvailable, partner});
  }
  trading_ = true;
  tradeOffer_.clear();
  Dbg::Log("Fake server: the clone accepts the trade");
  Reply({"tia", "-1", CloneUserName, kModeratedName, CloneSfsUserId()});
}

void FakeServerManager::TradeUpdate(const std::vector<std::string>& params) {
  if (!trading_ || params.size() < 3) {
    Dbg::LogError("Fake server: a trade change outside a trade, or without its item");
    return;
  }
  // Inventory id, trade item type, "1" to add.
  const TradeOffer item{params[1], params[0]};
  const bool added = params[2] == "1";
  std::erase_if(tradeOffer_, [&item](const TradeOffer& o) { return o.type == item.type && o.invId == item.invId; });
  if (added) tradeOffer_.push_back(item);
  Reply({"tu", "-1", "1", UserInfo::Me::UserName(), added ? "1" : "0"});
}

void FakeServerManager::TradeReady(const std::vector<std::string>& params) {
  if (!trading_) {
    Dbg::LogError("Fake server: a ready outside a trade");
    return;
  }
  const bool ready = !params.empty() && params[0] == "1";
  Reply({"tr", "-1", "1", ready ? "1" : "0", UserInfo::Me::UserName()});
  if (ready) Reply({"tr", "-1", "1", "1", CloneUserName});
}

void FakeServerManager::TradeConfirm() {
  if (!trading_) {
    Dbg::LogError("Fake server: a confirmation outside a trade");
    return;
  }
  trading_ = false;
  // Removed, added, then each removal as type and inventory id.
  std::vector<std::string> reply = {"tc", "-1", TradeText(static_cast<int32_t>(tradeOffer_.size())), "0"};
  for (const TradeOffer& item : tradeOffer_) reply.insert(reply.end(), {item.type, item.invId});
  Dbg::Log("Fake server: the trade with the clone is complete, " + TradeText(static_cast<int32_t>(tradeOffer_.size())) +
           " items given");
  tradeOffer_.clear();
  Reply(std::move(reply));
}

void FakeServerManager::TradeLeave(const std::string& code) {
  if (trading_) Dbg::Log("Fake server: the trade with the clone ends (" + code + ")");
  trading_ = false;
  tradeOffer_.clear();
}
