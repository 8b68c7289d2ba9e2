// The creation of other players' avatars beside the bare copy of the same template in the same
// run. One iteration makes 20 avatars of one animal from the avatar manager's cached template and
// destroys them again after the iteration (outside the timing).
//   BM_CreateNetworked_CachedTemplate  AvatarManager::CreateNetworked: the template choice, the
//                                      copy, the controller's set-up from the record (listeners,
//                                      registration, the queued look rebuild), room id, name,
//                                      group, loading spinner, "AvatarCreated"
//   BM_InstantiateTemplate             GameObject::Instantiate of that template
//
// Third-person input costs: one frame of the touch tracker with five held touches plus one
// aim-line update of 60 points per arc among 200 colliders, against a bare loop over the same
// engine touches plus the same ray casts along the same arcs. The tracker's frame reports its
// heap allocations per iteration (none once the touches are held).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Network.h"
#include "core/CoreStatics.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "core/routines/GCR.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "support/AllocationCounter.h"
#include "world/AvatarManager.h"
#include "world/thirdperson/ThirdPersonCameraModule.h"
#include "world/thirdperson/ThirdPersonInputModule.h"
#include "world/thirdperson/ThirdPersonPaintseedModule.h"
#include "world/thirdperson/ThirdPersonSettings.h"

namespace {


using Engine::GameObject;

constexpr int kAvatars = 20;
constexpr const char* kNetworkTemplate = "22088";

// A remote avatar template as the actor bundle holds it: controller and body on the root, the
// nodes the body and the overlay hang from below it.
GameObject* NetworkTemplate() {
  GameObject* root = GameObject::Create("Avatar_Network");
  root->AddComponent<Avatar_Network>()->parentGroup = ActorParentGroup::Avatar;
  root->AddComponent<ActorMesh>();
  for (const char* name : {"OffsetBase", "PetNodes", "ChatNode", "NameNode", "FXNode"}) {
    GameObject* node = GameObject::Create(name);
    node->transform()->SetParent(root->transform(), false);
  }
  return root;
}

struct BenchWorld {
  Engine::Runtime rt{[] {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-world";
    return o;
  }()};
  MessageManager* bus = nullptr;
  GameObject* templ = nullptr;
  std::vector<std::shared_ptr<AvatarInfo>> records;

  BenchWorld() {
    CoreMessageManager::FastPlayModeReset();
    bus = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus->InitInternal();
    bus->Init();
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    GameObject::Create("AvatarManager")->AddComponent<AvatarManager>()->InitInternal();
    templ = NetworkTemplate();
    AvatarManager::SetActorTemplate(kNetworkTemplate, templ);
    GCR::instance();
    for (int i = 0; i < kAvatars; ++i) {
      const std::string name = "player" + std::to_string(i);
      auto record = std::make_shared<AvatarInfo>(100 + i);
      record->setUserInfo(UserInfo::Create(name, UserNameStatus::Unknown, 1000 + i));
      record->SetLocalizedName(name);
      records.push_back(record);
    }
  }
  ~BenchWorld() {
    records.clear();
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    bus->DeinitInternal();
    CoreMessageManager::FastPlayModeReset();
  }
};

BenchWorld& World() {
  static BenchWorld world;
  return world;
}

// Without a managed loop in this program the avatars' managed end is called here, as the loop
// calls it when an avatar is destroyed in the client.
void DestroyAll(std::vector<GameObject*>& objects, bool managedEnd) {
  for (GameObject* go : objects) {
    if (managedEnd)
      if (auto* actor = go->GetComponent<ActorBase>()) actor->MOnDestroy();
    Engine::Object::DestroyImmediate(go);
  }
  objects.clear();
}

void BM_CreateNetworked_CachedTemplate(benchmark::State& state) {
  BenchWorld& w = World();
  std::vector<GameObject*> made;
  for (auto _ : state) {
    for (const auto& record : w.records) {
      ActorBase* actor = AvatarManager::CreateNetworked(record, {0, 0, 0}, Engine::Quaternion::identity());
      if (!actor) std::abort();
      made.push_back(actor->gameObject());
    }
    state.PauseTiming();
    for (const auto& record : w.records)
      if (auto user = record->userInfo()) user->CurrentAvatar = nullptr;
    DestroyAll(made, true);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAvatars);
}
BENCHMARK(BM_CreateNetworked_CachedTemplate)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
  BenchWorld& w = World();
  std::vector<GameObject*> made;
  for (auto _ : state) {
    for (int i = 0; i < kAvatars; ++i) made.push_back(GameObject::Instantiate(*w.templ));
    state.PauseTiming();
    DestroyAll(made, false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAvatars);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// --- third-person input ---


constexpr int kTouches = 5;
constexpr int kColliders = 200;
constexpr int kArcPoints = 60;
constexpr float kTimeStep = 0.01f;
constexpr float kSpeed = 10;

// A desktop runtime (the fire button held with the mouse) with five fingers down, 200 boxes
// on a grid below the arcs, and the input and paint-seed modules around an avatar at the origin.
struct ThirdPersonScene {
  ThirdPersonScene() {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-world";
    o.device.platform = Engine::RuntimePlatform::LinuxPlayer;
    rt = std::make_unique<Engine::Runtime>(o);
    ResetCoreStatics();
    camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    for (int i = 0; i < kColliders; ++i) {
      Engine::GameObject* box = Engine::GameObject::Create("box");
      box->transform()->SetPosition({static_cast<float>(i % 20) * 3 - 30, -10, static_cast<float>(i / 20) * 3});
      box->AddComponent<Engine::BoxCollider>();
    }
    Engine::GameObject* go = Engine::GameObject::Create("ThirdPersonController");
    settings = go->AddComponent<ThirdPersonSettings>();
    settings->initialAngle = settings->maxAngle = -30;
    settings->initialSpeed = settings->maxSpeed = kSpeed;
    settings->aimLineTimeStep = kTimeStep;
    settings->maxAimLineIterations = kArcPoints;
    settings->maxFireButtonDistance = 0.3f;
    input = go->AddComponent<ThirdPersonController::ThirdPersonInputModule>();
    input->Initialize(settings, camera);
    auto* cameraModule = go->AddComponent<ThirdPersonController::ThirdPersonCameraModule>();
    mover = Engine::GameObject::Create("avatar")->AddComponent<Actor_Mover_World>();
    paintseeds = go->AddComponent<ThirdPersonController::ThirdPersonPaintseedModule>();
    paintseeds->hitIndicator = Engine::GameObject::Create("hit")->transform();
    paintseeds->aimLine = Engine::GameObject::Create("aim")->AddComponent<Engine::LineRenderer>();
    paintseeds->paintseedLaunchOffset = {0.5f, 1, 0.2f};
    paintseeds->paintseedAimingLayerMask = Engine::Physics::kDefaultRaycastLayers;
    paintseeds->Initialize(settings, input, cameraModule, mover);
    paintseeds->EnableFireButton();
    paintseeds->OnFireButtonPressed();
    for (int f = 0; f < kTouches; ++f) Engine::Input::BeginTouch(f, {100.0f + 100.0f * static_cast<float>(f), 300});
    rt->RunFrames(2);
  }
  ~ThirdPersonScene() {
    for (int f = 0; f < kTouches; ++f) Engine::Input::EndTouch(f);
    ResetCoreStatics();
  }
  std::unique_ptr<Engine::Runtime> rt;
  Engine::Camera* camera = nullptr;
  ThirdPersonSettings* settings = nullptr;
  ThirdPersonController::ThirdPersonInputModule* input = nullptr;
  ThirdPersonController::ThirdPersonPaintseedModule* paintseeds = nullptr;
  Actor_Mover_World* mover = nullptr;
};

// The tracker's frame and one aim-line update (two arcs of 60 points, a ray per segment).
void BM_TrackerFrameAndAimLine(benchmark::State& state) {
  ThirdPersonScene scene;
  ThirdPersonController::TPCTouchHandler& tracker = *scene.input->TouchHandler();
  tracker.UpdateTouches();
  scene.paintseeds->MoveAimLine();
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tracker.UpdateTouches().size());
    scene.paintseeds->MoveAimLine();
  }
  state.counters["allocs_per_iter"] = benchmark::Counter(
      static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(state.iterations()));
  state.counters["touches"] = static_cast<double>(tracker.CurrentTouches().size());
}
BENCHMARK(BM_TrackerFrameAndAimLine);

// The bare work: a pass over the engine's touches and the rays of the same two arcs.
void BM_BareTouchesAndArcRays(benchmark::State& state) {
  ThirdPersonScene scene;
  const Engine::Vector3 gravity = Engine::Physics::gravity();
  const Engine::Vector3 velocity = ThirdPersonController::ThirdPersonPaintseedModule::LaunchDirection(-30, 0) * kSpeed;
  const Engine::Vector3 starts[2] = {{0, 1, 0.2f}, {0.5f, 1, 0.2f}};
  for (auto _ : state) {
    int fingers = 0;
    for (const Engine::Input::Touch& touch : Engine::Input::touches()) fingers += touch.fingerId;
    benchmark::DoNotOptimize(fingers);
    for (const Engine::Vector3 start : starts) {
      Engine::Vector3 previous = start;
      for (int i = 1; i < kArcPoints; ++i) {
        const float t = kTimeStep * static_cast<float>(i);
        const Engine::Vector3 point = start + velocity * t + gravity * (0.5f * t * t);
        Engine::RaycastHit hit;
        benchmark::DoNotOptimize(Engine::Physics::Raycast(previous, (point - previous).normalized(), hit,
                                                          kTimeStep * kSpeed));
        previous = point;
      }
    }
  }
}
BENCHMARK(BM_BareTouchesAndArcRays);

}  // namespace

BENCHMARK_MAIN();
