// The relay server's dragon-dungeon table: scripted steps answered in order, and the standard run.
#include <utility>

#include "support/ScriptedRelayServer.h"

void ScriptedRelayServer::SetDungeonScript(std::vector<DungeonStep> steps) {
  std::lock_guard lock(mutex_);
  dungeonScript_ = std::move(steps);
  dungeonStep_ = 0;
}

size_t ScriptedRelayServer::DungeonStepsLeft() const {
  std::lock_guard lock(mutex_);
  return dungeonScript_.size() - dungeonStep_;
}

void ScriptedRelayServer::OnDragonDungeon(int slot, const Fields& request) {
  if (dungeonStep_ >= dungeonScript_.size() || dungeonScript_[dungeonStep_].request != request[0]) return;
  for (const Fields& reply : dungeonScript_[dungeonStep_].replies) {
    Fields line{"mm", "-1"};
    line.insert(line.end(), reply.begin(), reply.end());
    Queue(slot, line);
  }
  ++dungeonStep_;
}

std::vector<ScriptedRelayServer::DungeonStep> ScriptedRelayServer::DungeonRun(const Player& local) {
  const std::string me = std::to_string(local.userId);
  // Floor: (0,0) a battle leading to column 0, (0,1) a room of no state leading to 1, (1,0) the
  // final boss.
  const Fields ready{"dr", "3", me, "0", local.userName, "40", "21", "1", "cy", "35", "22", "2", "dee", "30",
                     "2",  "2", "3", "0", "0",  "0",  "1",  "0",  "0", "1",  "3",  "1",   "1", "1",  "0",  "4", "0"};
  // One report per party member: two slashes of the phantom and a heal of cy; then a status pair.
  const Fields playerTurn{"tr", "1", "3", "0", "0", "0", "-20", "0", "0", "0", "0",  "1", "0", "0", "-20", "0", "0",
                          "0",  "0", "2", "1", "1", "5",   "0", "0", "0", "0", "1", "0", "-2"};
  const Fields enemyTurn{"tr", "0", "1", "0", "1", "0", "-8", "0", "0", "0", "0", "0"};
  const Fields finalBlow{"tr", "1", "1", "0", "0", "0", "-40", "0", "0", "0", "0", "0"};
  return {
      {"dr", {ready, {"ts", "30"}}},
      {"sc", {{"sc", "0", "50", "1"}, {"sc", "1", "45", "0"}, {"sc", "2", "40", "1"}, {"ts", "20"}}},
      {"sn",
       {{"sn", "0", "0"}, {"sn", "1", "0"}, {"sn", "2", "1"}, {"en", "0", "0"}, {"ts", "10"},
        {"ne", "1", "0", "60", "0", "0", "-1"}}},
      {"skc", {{"tst", "2", "0", "0", "1", "2"}, {"ts", "15"}}},
      {"sa", {{"sa", "0", "0", "0"}, {"sa", "1", "0", "0"}, {"sa", "2", "1", "1"}, playerTurn, {"ts", "5"}}},
      {"skc", {enemyTurn, {"ts", "5"}}},
      {"skc", {{"ts", "15"}, finalBlow, {"ge", "1"}, {"ts", "5"}}},
  };
}
