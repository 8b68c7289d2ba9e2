// Movement costs: the per-frame node walk of 40 remote avatars with four queued nodes each,
// against a bare loop moving 40 points toward their targets ("x_baseline") and against a tighter
// loop doing the walk's work on plain records: the step, the smoothed turn toward the node
// through quaternions and Euler angles, the reached test and the next node ("x_same_work"); the
// "au" fan-out of 20 avatars of 5 nodes each to their tagged listeners, against splitting the
// same reply at '%'.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "content/cache/CacheManager.h"
#include "shared/CoreStatics.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"
#include "support/MovementController.h"
#include "support/Ratio.h"

namespace {

constexpr int kWalkers = 40;
constexpr int kNodesEach = 4;

struct Room {
  Room() {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-actors";
    rt = std::make_unique<Engine::Runtime>(o);
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    bus = Engine::GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus->InitInternal();
    bus->Init();
    rooms = Engine::GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms->InitInternal();
    avatars = Engine::GameObject::Create("AvatarManager")->AddComponent<AvatarManager>();
    avatars->InitInternal();
    avatars->MStart();
  }
  ~Room() {
    avatars->MOnDestroy();
    bus->DeinitInternal();
    ResetCoreStatics();
  }
  std::unique_ptr<Engine::Runtime> rt;
  MessageManager* bus = nullptr;
  RoomManager* rooms = nullptr;
  AvatarManager* avatars = nullptr;
};

// Remote avatars with built bodies (a cached model), each at x = its index.
std::vector<Actor_Mover_World*> MakeWalkers(Room& room) {
  CacheManager* cache = Engine::GameObject::Create("CacheManager")->AddComponent<CacheManager>();
  cache->InitInternal();
  cache->Init();
  auto def = std::make_shared<AvatarDef>();
  def->defID = "101";
  def->bundleID = "wolf";
  def->fullBundleID = "/avatars/wolf/";
  const auto controller = BenchSupport::MovementController();
  std::vector<Actor_Mover_World*> movers;
  for (int i = 0; i < kWalkers; ++i) {
    Engine::GameObject* model = Engine::GameObject::Create("WolfModel");
    model->AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(controller);
    cache->SetInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh", model, false);
    Engine::GameObject* go = Engine::GameObject::Create("(Avatar_Network) " + std::to_string(i));
    go->transform()->SetPosition({static_cast<float>(i), 0, 0});
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    auto* actor = go->AddComponent<Avatar_Network>();
    actor->SetQualities(AssetQualityLevel::High);
    actor->navType = ActorMoverNavType::NetworkQueue;
    mesh->SetAvatarDef(def);
    const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
    for (int f = 0; f < 50 && !build.IsFinished(); ++f) room.rt->RunFrames(1);
    movers.push_back(actor->Mover());
  }
  return movers;
}

void Refill(Actor_Mover_World* mover, float x) {
  for (int n = 1; n <= kNodesEach; ++n) {
    AvatarUpdateNode node;
    node.updateType = AvatarUpdateType::Move;
    node.pos = {x, 0, static_cast<float>(n) * 2};
    mover->AddAvatarUpdateNode(node);
  }
}

// The bare loop's step: each point steps toward its target by a sixtieth of the distance.
struct BarePoints {
  std::vector<Engine::Vector3> points = std::vector<Engine::Vector3>(kWalkers);
  std::vector<Engine::Vector3> targets = std::vector<Engine::Vector3>(kWalkers);
  BarePoints() {
    for (int i = 0; i < kWalkers; ++i) targets[static_cast<size_t>(i)] = {static_cast<float>(i), 0, 8};
  }
  void Step() {
    for (size_t i = 0; i < points.size(); ++i) {
      const Engine::Vector3 toward = targets[i] - points[i];
      const float distance = toward.magnitude();
      points[i] = distance <= 1e-5f ? targets[i] : points[i] + toward * (1.0f / distance) * (distance / 60.0f);
      if (distance < 0.01f) points[i] = {};
    }
    benchmark::DoNotOptimize(points.data());
  }
};

// The walk's own work on plain records: per walker a position, a rotation (a quaternion, read back
// as Euler angles as a transform's is), a turn velocity and four nodes of 2 units; a frame steps
// toward the node at four times its length per second, turns toward it smoothly (0.25 s) and
// takes the next node once it is reached, refilling after the fourth.
struct SameWorkWalkers {
  struct Walker {
    Engine::Vector3 position;
    Engine::Quaternion rotation = Engine::Quaternion::identity();
    float turnVelocity = 0;
    float segmentTravelled = 0;
    int node = 1;
  };
  std::vector<Walker> walkers = std::vector<Walker>(kWalkers);
  SameWorkWalkers() {
    for (int i = 0; i < kWalkers; ++i) walkers[static_cast<size_t>(i)].position = {static_cast<float>(i), 0, 0};
  }
  void Step() {
    constexpr float dt = 1.0f / 60.0f;
    for (size_t i = 0; i < walkers.size(); ++i) {
      Walker& w = walkers[i];
      const Engine::Vector3 target{static_cast<float>(i), 0, static_cast<float>(w.node) * 2};
      const float length = 2;
      const Engine::Vector3 toNode = target - w.position;
      const float distance = toNode.magnitude();
      const Engine::Vector3 direction = distance <= 1e-5f ? Engine::Vector3::zero() : toNode * (1.0f / distance);
      const float step = dt * 4 * length;
      const Engine::Vector3 stepVector = direction * step;
      w.position = w.position + stepVector;
      w.segmentTravelled += step;
      const Engine::Vector3 euler = w.rotation.eulerAngles();
      const float heading = std::atan2(direction.x, direction.z) * Engine::Mathf::Rad2Deg;
      float diff = std::fmod(heading - euler.y, 360.0f);
      if (diff < 0) diff += 360;
      if (diff > 180) diff -= 360;
      const float yaw = Engine::Mathf::SmoothDamp(euler.y, euler.y + diff, w.turnVelocity, 0.25f, INFINITY, dt);
      w.rotation = Engine::Quaternion::Euler(euler.x, yaw, euler.z);
      const bool reached = step >= distance || w.segmentTravelled >= length ||
                           Engine::Vector3::Dot(target - w.position, stepVector) < 0;
      if (!reached) continue;
      w.segmentTravelled = 0;
      if (++w.node > kNodesEach) {
        w.node = 1;
        w.position = {static_cast<float>(i), 0, 0};
      }
    }
    benchmark::DoNotOptimize(walkers.data());
  }
};

// One frame of the node walk of every walker; the queues are refilled when they run out. The
// refill (a place and four nodes, once per walk of some 60 frames) stays in the timed loop: pausing
// the timer around it cost two reads of the thread clock, more than the refill itself.
void BM_NodeWalk40Avatars(benchmark::State& state) {
  Room room;
  std::vector<Actor_Mover_World*> movers = MakeWalkers(room);
  room.rt->RunFrames(1);
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    for (size_t i = 0; i < movers.size(); ++i) {
      if (!movers[i]->HasUpdateNodeQueue()) {
        movers[i]->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Refill(movers[i], static_cast<float>(i));
      }
      movers[i]->MUpdate();
    }
  }
  clock.Stop();
  state.SetItemsProcessed(state.iterations() * kWalkers);
  BarePoints bare;
  BenchSupport::ReportRatio(state, clock, kWalkers, [&bare] { bare.Step(); }, kWalkers);
  SameWorkWalkers same;
  BenchSupport::ReportRatio(state, clock, kWalkers, [&same] { same.Step(); }, kWalkers, "x_same_work");
}
BENCHMARK(BM_NodeWalk40Avatars);

// The bare loop alone: 40 points each stepping toward its target.
void BM_BareMoveToward40Points(benchmark::State& state) {
  BarePoints bare;
  for (auto _ : state) bare.Step();
  state.SetItemsProcessed(state.iterations() * kWalkers);
}
BENCHMARK(BM_BareMoveToward40Points);

// The same-work loop alone.
void BM_SameWorkWalk40Points(benchmark::State& state) {
  SameWorkWalkers same;
  for (auto _ : state) same.Step();
  state.SetItemsProcessed(state.iterations() * kWalkers);
}
BENCHMARK(BM_SameWorkWalk40Points);

// The "au" reply of 20 avatars of 5 Move nodes, and its split at '%' into fields.
struct AuReplyText {
  std::string reply = "au%-1%20";
  std::vector<std::string> fields;
  AuReplyText() {
    for (int a = 0; a < 20; ++a) {
      reply += "%" + std::to_string(a + 1) + "%5";
      for (int n = 0; n < 5; ++n) reply += "%1%1%0%" + std::to_string(n) + "%0";
    }
  }
  void Split() {
    fields.clear();
    size_t start = 0;
    for (size_t at = reply.find('%'); at != std::string::npos; at = reply.find('%', start)) {
      fields.emplace_back(reply, start, at - start);
      start = at + 1;
    }
    fields.emplace_back(reply, start);
    benchmark::DoNotOptimize(fields.data());
  }
};

struct NodeCounter {
  int64_t nodes = 0;
  void OnNode(AvatarUpdateNodeMessage& node) { nodes += static_cast<int64_t>(node.UpdateType); }
};

// 20 avatars of 5 Move nodes each fanned out to 20 tagged listeners, against the split of the
// same reply ("x_baseline").
void BM_FanOut20AvatarsOf5Nodes(benchmark::State& state) {
  Room room;
  std::vector<NodeCounter> counters(20);
  std::vector<std::string> tags;
  AvatarUpdateMessage update;
  for (int a = 0; a < 20; ++a) tags.push_back(std::to_string(a + 1));
  for (int a = 0; a < 20; ++a) {
    CoreMessageManager::AddListener(NetworkEventID::OnAvatarUpdateNode, &counters[static_cast<size_t>(a)],
                                    &NodeCounter::OnNode, tags[static_cast<size_t>(a)]);
    AvatarUpdateMessage::Avatar avatar;
    avatar.IssUserIdString = tags[static_cast<size_t>(a)];
    for (int n = 0; n < 5; ++n) {
      AvatarUpdateNodeMessage node;
      node.IssUserIdString = avatar.IssUserIdString;
      node.UpdateType = AvatarUpdateType::Move;
      node.Pos = {1, 0, static_cast<float>(n)};
      avatar.Nodes.push_back(node);
    }
    update.Avatars.push_back(avatar);
  }
  room.rt->RunFrames(1);
  BenchSupport::LoopClock clock;
  for (auto _ : state) room.avatars->OnAvatarUpdate(update);
  clock.Stop();
  state.SetItemsProcessed(state.iterations() * 100);
  benchmark::DoNotOptimize(counters[19].nodes);
  AuReplyText text;
  BenchSupport::ReportRatio(state, clock, 100, [&text] { text.Split(); }, 100);
}
BENCHMARK(BM_FanOut20AvatarsOf5Nodes);

// The same reply's text split at '%' into its fields, alone.
void BM_SplitAuReply(benchmark::State& state) {
  AuReplyText text;
  for (auto _ : state) text.Split();
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SplitAuReply);

}  // namespace

BENCHMARK_MAIN();
