// The ice cavern's table of the scripted relay server (ScriptedRelayServer.h describes it).
#include <algorithm>
#include <string>

#include "support/ScriptedRelayServer.h"

namespace {

std::string IceRelayNumber(int64_t value) { return std::to_string(value); }

// The entry of `name`, made with `start` when missing.
int32_t& IceRelayEntry(std::vector<std::pair<std::string, int32_t>>& list, const std::string& name, int32_t start) {
  for (auto& [key, value] : list)
    if (key == name) return value;
  // Growing the vector can move its entries, so a returned reference holds only until the next new
  // name is added.
  list.emplace_back(name, start);
  return list.back().second;
}

}  // namespace

void ScriptedRelayServer::SetIceCandyTotal(int64_t total) {
  std::lock_guard lock(mutex_);
  ice_.candyTotal = total;
}

void ScriptedRelayServer::SetIceHitDamage(int32_t damage) {
  std::lock_guard lock(mutex_);
  // Read at each "hit": with damage 4, a gate that starts at 10 goes to 6, 2 and then 0.
  ice_.hitDamage = damage;
}

void ScriptedRelayServer::SetIceBlockHp(int32_t hp) {
  std::lock_guard lock(mutex_);
  // Applies from the next "freeze" on; blocks already standing keep their count.
  ice_.blockHp = hp;
}

void ScriptedRelayServer::SendIceWaveStart(const std::vector<int32_t>& parts, int32_t candyBag, int64_t milliseconds) {
  std::lock_guard lock(mutex_);
  // Forgotten gates start at 10 again when they are first hit in the new wave.
  ice_.gates.clear();
  ice_.blocks.clear();
  // The part count precedes the ids: parts {4, 7}, bag 2 and 30000 ms give "iws", 2, 4, 7, 2,
  // 30000.
  Fields wave{"mm", "-1", "iws", IceRelayNumber(static_cast<int64_t>(parts.size()))};
  for (const int32_t id : parts) wave.push_back(IceRelayNumber(id));
  wave.push_back(IceRelayNumber(candyBag));
  wave.push_back(IceRelayNumber(milliseconds));
  ToBoth(wave);
}

void ScriptedRelayServer::SendIceWaveEnd(int32_t waves) {
  std::lock_guard lock(mutex_);
  ice_.blocks.clear();
  ToBoth({"mm", "-1", "iwe", IceRelayNumber(waves)});
}

void ScriptedRelayServer::SendIceGameEnd(int64_t candy, int32_t waves) {
  std::lock_guard lock(mutex_);
  ToBoth({"mm", "-1", "ie", IceRelayNumber(candy), IceRelayNumber(waves)});
}

void ScriptedRelayServer::SendInGameToBoth(const Fields& fields) {
  std::lock_guard lock(mutex_);
  Fields message{"mm", "-1"};
  message.insert(message.end(), fields.begin(), fields.end());
  ToBoth(message);
}

// Runs with mutex_ held, so it queues directly and must not call the public setters or senders.
// Requests that are unknown or too short get no reply.
void ScriptedRelayServer::OnIceCavern(int slot, const Fields& request) {
  const std::string& sub = request[0];
  const std::string slotText = IceRelayNumber(slot);
  if (sub == "ir") {
    ice_.ready[slot] = true;
    // Waits only for connected players, so a lone client's "ir" is answered at once.
    for (int s = 0; s < 2; ++s)
      if (slots_[s].fd >= 0 && !ice_.ready[s]) return;
    // Cleared so that the next round needs fresh messages.
    ice_.ready[0] = ice_.ready[1] = false;
    ToBoth({"mm", "-1", "ir"});
  } else if (sub == "ic" && request.size() >= 3) {
    Fields echo{"mm", slotText, "ic", IceRelayNumber(players_[slot].userId), request[1], request[2]};
    if (request[1] == "3") echo.push_back(IceRelayNumber(ice_.candyTotal));
    ToBoth(echo);
  } else if (sub == "fire") {
    Fields echo{"mm", slotText};
    echo.insert(echo.end(), request.begin(), request.end());
    ToBoth(echo);
  } else if (sub == "hit" && request.size() >= 2) {
    int32_t& hp = IceRelayEntry(ice_.gates, request[1], 10);
    // Clamped at 0, so damage above what is left still triggers the two messages below.
    hp = std::max(0, hp - ice_.hitDamage);
    ToBoth({"mm", "-1", "hit", request[1], IceRelayNumber(hp), "10"});
    if (hp == 0) {
      ToBoth({"mm", "-1", "coin", request[1], "10"});
      ToBoth({"mm", "-1", "pes", request[1], "-1"});
    }
  } else if (sub == "freeze") {
    // Replaces any earlier count, so freezing again refills the block.
    IceRelayEntry(ice_.blocks, players_[slot].userName, 0) = ice_.blockHp;
    ToBoth({"mm", "-1", "frozen", players_[slot].userName, IceRelayNumber(ice_.blockHp)});
  } else if (sub == "frozen" && request.size() >= 2) {
    // A name with no block starts at 1, so its first "frozen" already brings it to 0.
    int32_t& hp = IceRelayEntry(ice_.blocks, request[1], 1);
    hp = std::max(0, hp - 1);
    ToBoth({"mm", "-1", "frozen", request[1], IceRelayNumber(hp)});
  }
}
