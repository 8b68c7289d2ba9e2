// The scripted relay's tower-defense table (ScriptedRelayServer.h describes it). Runs on the
// server thread under the relay's lock, like the other tables.
#include <string>
#include <utility>

#include "support/ScriptedRelayServer.h"

namespace {

std::string TdRelayNumber(int32_t value) { return std::to_string(value); }

// The code and payload follow "mm" and "-1", so "iu" with {"8"} becomes {"mm", "-1", "iu", "8"}.
ScriptedRelayServer::Fields TdRelayInGame(const std::string& code, ScriptedRelayServer::Fields payload) {
  ScriptedRelayServer::Fields fields{"mm", "-1", code};
  fields.insert(fields.end(), payload.begin(), payload.end());
  return fields;
}

}  // namespace

// Replaces the script alone: the tick position, tower tiers and carried resources keep their
// values.
void ScriptedRelayServer::SetTowerDefenseScript(TowerDefenseScript script) {
  std::lock_guard lock(mutex_);
  td_ = std::move(script);
}

void ScriptedRelayServer::StartTowerDefense(const std::string& mode) {
  std::lock_guard lock(mutex_);
  ToBoth(TdRelayInGame("ms", {mode}));
}

// The list must hold at least the code: front() and begin() + 1 are undefined on an empty one.
void ScriptedRelayServer::SendTowerDefense(const Fields& codeAndPayload) {
  std::lock_guard lock(mutex_);
  ToBoth(TdRelayInGame(codeAndPayload.front(), Fields(codeAndPayload.begin() + 1, codeAndPayload.end())));
}

size_t ScriptedRelayServer::TicksSent() const {
  std::lock_guard lock(mutex_);
  return tdTicksSent_;
}

void ScriptedRelayServer::OnTowerDefense(int slot, const Fields& request) {
  const std::string& code = request[0];
  const std::string pid = TdRelayNumber(td_.pids[static_cast<size_t>(slot)]);
  // An element the request lacks reads as an empty string.
  const auto at = [&](size_t i) { return i < request.size() ? request[i] : std::string(); };
  if (code == "pc") {
    Fields reply{TdRelayNumber(static_cast<int32_t>(td_.playerIds.size())),
                 TdRelayNumber(static_cast<int32_t>(td_.playerIds.size()))};
    for (const int32_t id : td_.playerIds) reply.push_back(TdRelayNumber(id));
    Queue(slot, TdRelayInGame("pc", reply));
  } else if (code == "l") {
    Queue(slot, TdRelayInGame("r", td_.ready));
    // One slot at a time gets ticks: an "l" from the other slot redirects the stream, which goes
    // on from tdTicksSent_ without rewinding.
    tdTickSlot_ = slot;
    tdNextTick_ = std::chrono::steady_clock::now() + Ms(td_.deltaTimeMs);
  } else if (code == "rs") {
    Queue(slot, TdRelayInGame("rs", {at(1), td_.rune}));
  } else if (code == "rc") {
    // Compared as text, so a missing index counts as wrong.
    const bool right = at(2) == TdRelayNumber(td_.rightRune);
    Queue(slot, TdRelayInGame("rc", {right ? "1" : "0", at(1)}));
    if (!right) return;
    ++tdCarried_[slot][td_.gatherType];
    ToBoth(TdRelayInGame("iu", {pid, TdRelayNumber(td_.gatherType), "1", "-1"}));
  } else if (code == "b") {
    Queue(slot, TdRelayInGame("b", {"1", "0"}));
    // Tiers are kept per tower id across both slots, the first build giving 1. Pid 8 carrying two
    // of type 3 yields id, 1, 0, 8, 1, 3, 2: the fifth element counts types, not units.
    Fields built{at(1), TdRelayNumber(++tdTiers_[at(1)]), "0", pid,
                 TdRelayNumber(static_cast<int32_t>(tdCarried_[slot].size()))};
    for (const auto& [type, count] : tdCarried_[slot]) {
      built.push_back(TdRelayNumber(type));
      built.push_back(TdRelayNumber(count));
    }
    tdCarried_[slot].clear();
    ToBoth(TdRelayInGame("tb", built));
  } else if (code == "cl" || code == "bp") {
    ToBoth(TdRelayInGame(code, {pid, at(1)}));
  } else if (code == "pg") {
    ToBoth(TdRelayInGame("pg", {pid, at(1), at(2), "1"}));
  }
}

void ScriptedRelayServer::TickTowerDefense() {
  // Quiet until an "l" picks a slot, and again once the script's ticks run out.
  if (tdTickSlot_ < 0 || tdTicksSent_ >= td_.ticks.size()) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < tdNextTick_) return;
  Queue(tdTickSlot_, TdRelayInGame("pu", td_.ticks[tdTicksSent_++]));
  // Counted from now and not from the missed due time, so a late call causes no burst of ticks.
  tdNextTick_ = now + Ms(td_.deltaTimeMs);
}
