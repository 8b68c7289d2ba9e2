// Movement costs: the per-frame node walk of 40 remote avatars with four queued nodes each,
// against a bare loop moving 40 points toward their targets; the "au" fan-out of 20 avatars of 5
// nodes each to their tagged listeners, against splitting the same reply at '%'.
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
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "world/AvatarManager.h"
#include "world/RoomManager.h"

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
  std::vector<Actor_Mover_World*> movers;
  for (int i = 0; i < kWalkers; ++i) {
    Engine::GameObject* model = Engine::GameObject::Create("WolfModel");
    model->AddComponent<Engine::Animator>();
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

// One frame of the node walk of every walker; the queues are refilled when they run out.
void BM_NodeWalk40Avatars(benchmark::State& state) {
  Room room;
  std::vector<Actor_Mover_World*> movers = MakeWalkers(room);
  room.rt->RunFrames(1);
  for (auto _ : state) {
    for (size_t i = 0; i < movers.size(); ++i) {
      if (!movers[i]->HasUpdateNodeQueue()) {
        state.PauseTiming();
        movers[i]->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Refill(movers[i], static_cast<float>(i));
        state.ResumeTiming();
      }
      movers[i]->MUpdate();
    }
  }
  state.SetItemsProcessed(state.iterations() * kWalkers);
}
BENCHMARK(BM_NodeWalk40Avatars);

// The bare loop: 40 points each stepping toward its target by a quarter of the distance.
void BM_BareMoveToward40Points(benchmark::State& state) {
  std::vector<Engine::Vector3> points(kWalkers), targets(kWalkers);
  for (int i = 0; i < kWalkers; ++i) targets[static_cast<size_t>(i)] = {static_cast<float>(i), 0, 8};
  for (auto _ : state) {
    for (size_t i = 0; i < points.size(); ++i) {
      const Engine::Vector3 toward = targets[i] - points[i];
      const float distance = toward.magnitude();
      points[i] = distance <= 1e-5f ? targets[i] : points[i] + toward * (1.0f / distance) * (distance / 60.0f);
      if (distance < 0.01f) points[i] = {};
    }
    benchmark::DoNotOptimize(points.data());
  }
  state.SetItemsProcessed(state.iterations() * kWalkers);
}
BENCHMARK(BM_BareMoveToward40Points);

struct NodeCounter {
  int64_t nodes = 0;
  void OnNode(AvatarUpdateNodeMessage& node) { nodes += static_cast<int64_t>(node.UpdateType); }
};

// 20 avatars of 5 Move nodes each fanned out to 20 tagged listeners.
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
  for (auto _ : state) room.avatars->OnAvatarUpdate(update);
  state.SetItemsProcessed(state.iterations() * 100);
  benchmark::DoNotOptimize(counters[19].nodes);
}
BENCHMARK(BM_FanOut20AvatarsOf5Nodes);

// The same reply's text split at '%' into its fields.
void BM_SplitAuReply(benchmark::State& state) {
  std::string reply = "au%-1%20";
  for (int a = 0; a < 20; ++a) {
    reply += "%" + std::to_string(a + 1) + "%5";
    for (int n = 0; n < 5; ++n) reply += "%1%1%0%" + std::to_string(n) + "%0";
  }
  std::vector<std::string> fields;
  for (auto _ : state) {
    fields.clear();
    size_t start = 0;
    for (size_t at = reply.find('%'); at != std::string::npos; at = reply.find('%', start)) {
      fields.emplace_back(reply, start, at - start);
      start = at + 1;
    }
    fields.emplace_back(reply, start);
    benchmark::DoNotOptimize(fields.data());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SplitAuReply);

}  // namespace

BENCHMARK_MAIN();
