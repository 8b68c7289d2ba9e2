// The offline fake server's co-op games and microgames: the microgame of a used room object and
// the dragon dungeon for one player (FakeServerManager.h describes both).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/Dbg.h"
#include "engine/Routine.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

using CoopFields = std::vector<std::string>;

constexpr const char* kCoopUseMicrogameObject = "97714";
constexpr const char* kCoopEmberMeltObject = "97685";
constexpr float kCoopMicrogameStep = 2.0f;
// The paint-seed launcher's throw and detonation: logged with their value counts, not answered.
constexpr const char* kCoopSeedThrowEvent = "63738";
constexpr const char* kCoopSeedDetonateEvent = "63797";

// Ember melt on a 2 × 2 grid: the ember at cell 0, the exit at 3, the item at 1, a target of 2
// moves, progress 0, 30 s, thresholds 0.3, 0.6 and 1, every tile ice. The state moves the ember.
const CoopFields kCoopEmberStart{"2", "2", "0", "3", "1", "2", "0", "30", "0.3", "0.6", "1", "1", "1", "1", "1"};
const CoopFields kCoopEmberState{"r", "1", "2", "2", "1", "3", "1", "2", "0.5", "0.3", "0.6", "1", "0", "1", "1", "1"};

CoopFields CoopReply(std::initializer_list<std::string> head, const CoopFields& tail = {}) {
  CoopFields fields(head);
  fields.insert(fields.end(), tail.begin(), tail.end());
  return fields;
}

CoopFields CoopDungeon(CoopFields payload) {
  CoopFields fields{"mm", "-1"};
  fields.insert(fields.end(), payload.begin(), payload.end());
  return fields;
}

// One step of the dungeon's server: after the client's n-th "skc" (0: none needed) and the
// seconds of the phase's countdown, these in-game replies.
struct CoopDungeonStep {
  int32_t afterSkips;
  float seconds;
  std::vector<CoopFields> replies;
};

std::vector<CoopDungeonStep> CoopDungeonSteps() {
  // A report: source slot, target slot, action id, hit points, then the statuses. The player's
  // slash takes 20 of the phantom's 60, the phantom's bite 8 of the player's 40, the second slash
  // the last 40.
  const CoopFields slash{"tr", "1", "1", "0", "0", "0", "-20", "0", "0", "0", "0", "0"};
  const CoopFields bite{"tr", "0", "1", "0", "0", "0", "-8", "0", "0", "0", "0", "0"};
  const CoopFields finalBlow{"tr", "1", "1", "0", "0", "0", "-40", "0", "0", "0", "0", "0"};
  return {
      {0, 2, {{"sc", "0", "50", "0"}, {"ts", "3"}}},
      {0, 2, {{"sn", "0", "0"}, {"en", "0", "0"}, {"ts", "3"}, {"ne", "1", "0", "60", "0", "0", "-1"}}},
      {1, 0, {{"tst", "2", "0", "0", "1", "2"}, {"ts", "3"}}},
      {1, 2, {{"sa", "0", "0", "0"}, slash, {"ts", "3"}}},
      {2, 0, {bite, {"ts", "3"}}},
      {3, 0, {{"ts", "3"}, finalBlow, {"ge", "1"}, {"ts", "3"}}},
  };
}

}  // namespace

void FakeServerManager::RoomEvent(const std::vector<std::string>& params) {
  if (!params.empty() && (params[0] == kCoopSeedThrowEvent || params[0] == kCoopSeedDetonateEvent)) {
    const std::string& data = params.size() > 1 ? params[1] : std::string();
    const size_t values = data.empty() ? 0 : static_cast<size_t>(std::count(data.begin(), data.end(), '%')) + 1;
    Dbg::Log(std::string("Fake server: ") + (params[0] == kCoopSeedThrowEvent ? "paint seed thrown" : "paint seeds detonated") +
             ", room event " + params[0] + " with " + std::to_string(values) + " values");
    return;
  }
  if (!params.empty() && params[0] == "80046" && CollectRoomPot()) return;
  // The den's day switch: the room hears it from its sender, as the server answers everyone (the
  // record's leading def id, which the reader skips, is the event's own).
  if (params.size() >= 2 && params[0] == "87847") {
    Reply({"re", "-1", params[0], UserInfo::Me::UserName(), params[0], params[1]});
    return;
  }
  if (params.size() < 2 || params[0] != kCoopUseMicrogameObject) return;
  if (params[1] != kCoopEmberMeltObject) {
    Dbg::LogError("Fake server: no microgame behind room object " + params[1]);
    return;
  }
  StartCoroutine(RunMicrogame(this, params[1]));
}

Engine::Routine FakeServerManager::RunMicrogame(Engine::Ref<FakeServerManager> self, std::string objectId) {
  Dbg::Log("Fake server: microgame " + objectId + " started");
  self->Reply(CoopReply({"mgs", "-1", objectId}, kCoopEmberStart));
  co_yield Engine::WaitForSeconds{kCoopMicrogameStep};
  if (!self) co_return;
  self->Reply(CoopReply({"mgst", "-1"}, kCoopEmberState));
  co_yield Engine::WaitForSeconds{kCoopMicrogameStep};
  if (!self) co_return;
  Dbg::Log("Fake server: microgame " + objectId + " ended");
  self->Reply({"mge", "-1"});
}

void FakeServerManager::DungeonMessage(const std::string& code) {
  if (code == "skc") {
    ++dungeonSkips_;
    return;
  }
  if (code != "dr") return;
  const auto me = UserInfo::Me::User();
  const std::string name = UserInfo::Me::UserName();
  dungeonSkips_ = 0;
  // The party of one, then a 2 × 2 floor: (0,0) a battle leading to column 0, (0,1) a room of no
  // kind leading to 1, (1,0) the final boss.
  Reply(CoopDungeon({"dr", "1", Invariant::ToString(me ? me->sfsUserId() : -1), "0", name, "40", "2", "2", "3", "0", "0",
                     "0", "1", "0", "0", "1", "3", "1", "1", "1", "0", "4", "0"}));
  Reply(CoopDungeon({"ts", "3"}));
  Dbg::Log("Fake server: dungeon run for " + name);
  StartCoroutine(RunDungeon(this, ++dungeonRun_));
}

Engine::Routine FakeServerManager::RunDungeon(Engine::Ref<FakeServerManager> self, int32_t run) {
  const std::vector<CoopDungeonStep> steps = CoopDungeonSteps();
  for (const CoopDungeonStep& step : steps) {
    while (self && self->dungeonRun_ == run && self->dungeonSkips_ < step.afterSkips) co_yield nullptr;
    if (step.seconds > 0) co_yield Engine::WaitForSeconds{step.seconds};
    if (!self || self->dungeonRun_ != run) co_return;
    for (const CoopFields& reply : step.replies) self->Reply(CoopDungeon(reply));
  }
  Dbg::Log("Fake server: dungeon run ended in victory");
}
