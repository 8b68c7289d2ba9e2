// A full room's frame: 50 other players' avatars (managed behaviours, one running routine each,
// the movement relay of all 50 on the bus every frame: parsed, sent, re-posted per node to each
// avatar's tagged listener), 500 world objects with box colliders of which 50 are resting
// physics bodies on a floor, and the HUD open. One iteration is one frame; its CPU time is set
// beside the sum of its parts' bare baselines run in the same program right after the loop.
//   BM_RoomFrame     the frame (counters: ns per frame, the baselines' sum, the ratio)
//   Baseline_Parts   the sum of the bare parts alone: a virtual call per avatar, a coroutine
//                    resume per routine, the relay line split at '%' with std::from_chars of its
//                    numbers, a std::function call per delivered message, and the physics
//                    library stepping the same bodies and colliders at the same fixed step
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "core/Core.h"
#include "shared/CoreStatics.h"
#include "core/ManagerBase.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/QRoutineGroup.h"
#include "core/routines/QRoutineMaster.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "net/wire/XtReader.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "support/Baselines.h"
#include "support/NetworkAvatarTemplate.h"
#include "support/Ratio.h"
#include "ui/hud/UI_HUD.h"
#include "actors/AvatarManager.h"

namespace {

using Engine::GameObject;

constexpr int kAvatars = 50;
constexpr int kObjects = 500;
constexpr int kBodies = 50;  // of the objects, those with a physics body
constexpr int kSettleFrames = 120;
constexpr float kFrameSeconds = 1.0f / 60.0f;  // the runtime's simulated frame
constexpr float kFixedStep = 0.02f;
constexpr const char* kNetworkTemplate = "22088";

class RoomPlatformManager : public ManagerBase {
  KVRT_TYPE(RoomPlatformManager, ManagerBase, "PlatformManager")

 public:
  RoomPlatformManager() = default;
  RoomPlatformManager(const RoomPlatformManager& other) = default;
};


// The "au" relay of every avatar: a move node each, positions moving a little every frame.
std::string RelayLine(int frame) {
  std::string line = "au%-1%" + std::to_string(kAvatars);
  for (int a = 0; a < kAvatars; ++a) {
    line += "%" + std::to_string(100 + a) + "%1";
    line += "%1%" + std::to_string(a % 10) + "." + std::to_string(frame % 100) + "%0%" + std::to_string(a / 10) + ".5%90";
  }
  return line;
}

// Object i: a grid on the floor, one in ten a resting body.
Engine::Vector3 ObjectPlace(int i) {
  return {static_cast<float>(i % 25) * 2.0f, 0.5f, static_cast<float>(i / 25) * 2.0f};
}
bool HasBody(int i) { return i % (kObjects / kBodies) == 0; }

// Stands for each avatar's mover: takes the nodes tagged with its user id.
struct MoverListener {
  std::string userId;
  int64_t nodes = 0;
  void OnNode(AvatarUpdateNodeMessage& node) { nodes += node.Rot; }
};

// Stands for the room's avatar manager: re-posts each node of the relay, tagged.
void RepostNodes(AvatarUpdateMessage& relay) {
  for (AvatarUpdateMessage::Avatar& avatar : relay.Avatars)
    for (AvatarUpdateNodeMessage& node : avatar.Nodes)
      CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarUpdateNode, node);
}

Engine::Routine Moving() {
  while (true) co_yield nullptr;
}

struct Room {
  Engine::Runtime rt{[] {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-room";
    o.fixedDeltaTime = kFixedStep;
    return o;
  }()};
  MessageManager* bus = nullptr;
  std::vector<std::shared_ptr<AvatarInfo>> records;
  std::vector<std::unique_ptr<MoverListener>> movers;
  int frame = 0;

  Room() {
    ResetCoreStatics();
    QRoutineMaster::ResetStatics();
    CoreMessageManager::FastPlayModeReset();
    GameObject* coreObject = GameObject::Create("Core");
    coreObject->SetActive(false);
    Core* core = coreObject->AddComponent<Core>();
    core->platformManager = GameObject::CreateTemplate("tpl")->AddComponent<RoomPlatformManager>();
    coreObject->SetActive(true);
    bus = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus->InitInternal();
    bus->Init();
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    GameObject::Create("AvatarManager")->AddComponent<AvatarManager>()->InitInternal();
    AvatarManager::SetActorTemplate(kNetworkTemplate, BenchSupport::NetworkAvatarTemplate());
    GCR::instance();
    auto group = QRoutineGroup::Create("room");
    QRoutineMaster::MasterGroup()->AddSubGroup(group);
    CoreMessageManager::AddListener<AvatarUpdateMessage>(NetworkEventID::OnAvatarUpdate, &RepostNodes);
    for (int i = 0; i < kAvatars; ++i) {
      const std::string name = "player" + std::to_string(i);
      auto record = std::make_shared<AvatarInfo>(100 + i);
      record->setUserInfo(UserInfo::Create(name, UserNameStatus::Unknown, 1000 + i));
      record->SetLocalizedName(name);
      records.push_back(record);
      const float x = static_cast<float>(i % 10) * 3.0f, z = static_cast<float>(i / 10) * 3.0f;
      if (!AvatarManager::CreateNetworked(record, {x, 0, z}, Engine::Quaternion::identity())) std::abort();
      group->StartQRoutine(Moving());
      auto mover = std::make_unique<MoverListener>();
      mover->userId = std::to_string(100 + i);
      CoreMessageManager::AddListener(NetworkEventID::OnAvatarUpdateNode, mover.get(), &MoverListener::OnNode,
                                      mover->userId);
      movers.push_back(std::move(mover));
    }
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({25, -0.5f, 10});
    floor->AddComponent<Engine::BoxCollider>()->SetSize({60, 1, 30});
    for (int i = 0; i < kObjects; ++i) {
      GameObject* go = GameObject::Create("object");
      go->transform()->SetPosition(ObjectPlace(i));
      go->AddComponent<Engine::BoxCollider>();
      if (HasBody(i)) go->AddComponent<Engine::Rigidbody>();
    }
    GameObject::Create("UI_HUD")->AddComponent<UI_HUD>();
    for (int i = 0; i < kSettleFrames; ++i) Frame();
  }
  ~Room() {
    records.clear();
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    bus->DeinitInternal();
    CoreMessageManager::FastPlayModeReset();
    QRoutineMaster::ResetStatics();
    ResetCoreStatics();
  }
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  // The relay as the reply router hands it over, then the engine's frame.
  void Frame() {
    AvatarUpdateMessage relay(XtReader::Split(RelayLine(frame++)));
    CoreMessageManager::SendMessage(NetworkEventID::OnAvatarUpdate, relay);
    rt.Frame();
  }
};

// The physics library alone on the same floor, colliders and bodies, stepped at the same fixed
// step as the frames advance (the engine's world settings: 6 solver iterations, sleep below 0.1).
class BarePhysics {
 public:
  BarePhysics() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity({0, -9.81f, 0});
    world_.getSolverInfo().m_numIterations = 6;
    Add(&floorShape_, 0, {25, -0.5f, 10});
    for (int i = 0; i < kObjects; ++i) Add(&boxShape_, HasBody(i) ? 1.0f : 0.0f, ObjectPlace(i));
    for (int i = 0; i < kSettleFrames; ++i) Frame();
  }
  ~BarePhysics() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }
  BarePhysics(const BarePhysics&) = delete;
  BarePhysics& operator=(const BarePhysics&) = delete;
  void Frame() { world_.stepSimulation(kFrameSeconds, 10, kFixedStep); }

 private:
  void Add(btCollisionShape* shape, float mass, Engine::Vector3 p) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin({p.x, p.y, p.z});
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    bodies_.back()->setSleepingThresholds(0.1f, 0.1f);
    world_.addRigidBody(bodies_.back().get());
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btBoxShape floorShape_{{30, 0.5f, 15}};
  btBoxShape boxShape_{{0.5f, 0.5f, 0.5f}};
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// The relay line split at '%' and each number read with std::from_chars.
class BareRelayParse {
 public:
  void Run() {
    const std::string line = RelayLine(frame_++);
    fields_.clear();
    const char* p = line.data();
    const char* end = p + line.size();
    while (p <= end) {
      const char* cut = static_cast<const char*>(std::memchr(p, '%', static_cast<size_t>(end - p)));
      if (!cut) cut = end;
      fields_.emplace_back(p, cut);
      double v = 0;
      std::from_chars(p, cut, v);
      sum_ += v;
      p = cut + 1;
    }
    benchmark::DoNotOptimize(sum_);
  }

 private:
  int frame_ = 0;
  double sum_ = 0;
  std::vector<std::string> fields_;
};

// Every bare part of a frame.
class BareParts {
 public:
  BareParts() : behaviours_(kAvatars), routines_(kAvatars), deliveries_(1 + kAvatars) {}
  void Run() {
    behaviours_.Run();
    routines_.Run();
    parse_.Run();
    deliveries_.Run();
    physics_.Frame();
  }

 private:
  BenchSupport::VirtualCalls behaviours_;
  BenchSupport::CoroutineResumes routines_;
  BareRelayParse parse_;
  BenchSupport::FunctionVector deliveries_;  // the relay and one node per avatar
  BarePhysics physics_;
};

void BM_RoomFrame(benchmark::State& state) {
  int64_t nodes = 0;
  {
    Room room;
    BenchSupport::LoopClock clock;
    for (auto _ : state) room.Frame();
    clock.Stop();
    const double perFrame = clock.NsPerIteration(state);
    for (const auto& mover : room.movers) nodes += mover->nodes;
    if (nodes == 0) state.SkipWithError("no movement reached the avatars");
    BareParts bare;
    BenchSupport::ReportRatio(state, clock, 1, [&] { bare.Run(); }, 1);
    state.counters["ns_per_frame"] = perFrame;
  }
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);

void BM_BareParts(benchmark::State& state) {
  BareParts bare;
  for (auto _ : state) bare.Run();
}
BENCHMARK(BM_BareParts)->Name("Baseline_Parts")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
