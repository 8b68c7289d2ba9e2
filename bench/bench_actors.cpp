// The look build of one avatar, beside the bare copies of the same templates in the same run.
//   BM_LookBuild_EightAccessories  ActorBase::UpdateAvatarInfo of a record wearing eight
//                                  accessories (six attach points, two worn twice) on a fresh
//                                  actor: the model from the actor-mesh cache, the animator,
//                                  data objects and quality assets from the bundle cache on disk,
//                                  colours, the accessory pass and the placing; frames run until
//                                  the callback
//   BM_InstantiateNineTemplates    the model and the eight piece templates, each copied once
//   BM_OverlayStep40               one frame of the overlays of 40 remote avatars standing 12 to
//                                  41 units from a camera that moves a little every frame:
//                                  UI_Actor::Step of each (visibility, name bar alpha and its
//                                  easing, the bar's place on screen), against a bare loop
//                                  computing the 40 camera distances ("x_baseline")
//   BM_MoverSteps40                one frame of the speed, surface, status-effect, smooth-follow,
//                                  "MoveSpeed" blend and late steps of 40 pets following moving
//                                  targets, against a bare loop doing the same vector arithmetic
//                                  (damped follow, speed, blend, head turn) on plain records
//                                  ("x_baseline"), and against one that also turns each record
//                                  toward its step as the follow must ("x_same_work")
//   BM_LateStep40                  the late step of 40 built meshes with three options, two joint
//                                  offsets, toes, tail and ears, against a bare loop writing as
//                                  many local scales
//   BM_GroundCast40Over200         the ground cast of 40 actors over 200 touch colliders, against
//                                  40 bare downward Physics::Raycast calls at the same points
// The look build reports its ratio to the nine bare copies, timed right after its loop on the
// same CPU clock ("x_baseline"; "x_baseline_ns" is one set of nine copies).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "content/BundleManager.h"
#include "content/cache/CacheManager.h"
#include "content/cache/ObjectCacheManager.h"
#include "core/GlobalSettingsManager.h"
#include "core/LoadingManager.h"
#include "core/messaging/MessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ManifestDef.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "actors/ActorPhysics.h"
#include "actors/Actor_Mover_World.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "util/GetLayer.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/BenchChartSession.h"
#include "support/BundleBytes.h"
#include "support/MovementController.h"
#include "support/Ratio.h"
#include "ui/hud/UI_Actor.h"
#include "ui/hud/UI_NameBadge.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"

namespace {

using Engine::GameObject;
using AP = ActorMeshAccessoryAttachPoint;

constexpr int kAccessories = 8;
constexpr AP kPoints[kAccessories] = {AP::head, AP::neck, AP::back, AP::tail, AP::face, AP::feet, AP::head, AP::neck};

void Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

void Write(const std::string& manifestId, const std::vector<TestSupport::BundleRecordBytes>& records) {
  auto manifest = ManifestChartData::GetDefWithDefID(manifestId);
  if (!manifest) std::abort();
  std::ofstream(*manifest->BundleCacheFilePath(), std::ios::binary) << TestSupport::EncodeBundle(records);
}

// A body with eyes and the attach nodes of the six points.
GameObject* Model() {
  GameObject* model = GameObject::Create("BenchModel");
  model->AddComponent<Engine::Animator>();
  for (const char* part : {"Body", "Eyes"}) {
    GameObject* skinned = GameObject::Create(part);
    skinned->AddComponent<Engine::SkinnedMeshRenderer>();
    skinned->transform()->SetParent(model->transform(), false);
  }
  for (const char* node : {"Head_Accessory_Attach", "Neck_Accessory_Attach", "Back_Accessory_Attach",
                           "Tail_Accessory_Attach_Base", "Face_Accessory_Attach", "LHand_Accessory_Attach",
                           "RHand_Accessory_Attach", "LFoot_Accessory_Attach", "RFoot_Accessory_Attach"})
    GameObject::Create(node)->transform()->SetParent(model->transform(), false);
  return model;
}

struct BenchActors {
  BenchChartSession session{"actors", {{"layer.10", "TouchCollision"},
                                      {"layer.12", "InteractableCollision"},
                                      {"layer.31", "WorldCollision"}}};
  CacheManager* meshes = nullptr;
  std::shared_ptr<AvatarInfo> record;
  std::vector<GameObject*> templates;  // the model and one piece per accessory

  BenchActors() {
    sqlite3* db = nullptr;
    if (sqlite3_open(session.CachePath("charts_bundles", "plain").c_str(), &db) != SQLITE_OK) std::abort();
    Exec(db, "BEGIN");
    Exec(db, "CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)");
    Exec(db, "INSERT INTO DBSettings VALUES ('encrypted','','false')");
    Exec(db, "CREATE TABLE ManifestChart (defId TEXT, template TEXT, data TEXT)");
    Exec(db, "INSERT INTO ManifestChart VALUES ('-100','','DefID,DefName,Timestamp,Size')");
    std::vector<std::string> bundles = {"android_avatars_shared_animators_world"};
    for (int i = 0; i < kAccessories; ++i) {
      bundles.push_back("android_avataraccessories_acc" + std::to_string(i) + "_data");
      bundles.push_back("android_avataraccessories_acc" + std::to_string(i) + "_model1_dataquality");
    }
    for (const std::string& b : bundles) Exec(db, "INSERT INTO ManifestChart VALUES ('" + b + "','','" + b + "," + b + ",h1,4096')");
    Exec(db, "COMMIT");
    sqlite3_close(db);
    session.PlaceCharts();
    auto* bundleManager = GameObject::Create("BundleManager")->AddComponent<BundleManager>();
    bundleManager->InitInternal();
    GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>()->InitInternal();
    auto* objects = GameObject::Create("ObjectCacheManager")->AddComponent<ObjectCacheManager>();
    objects->InitInternal();
    objects->loaded = true;
    objects->MStart();
    meshes = GameObject::Create("CacheManager")->AddComponent<CacheManager>();
    meshes->InitInternal();
    meshes->Init();
    Engine::Runtime::Current().RunFrames(2);

    Write("android_avatars_shared_animators_world",
          {{1, "assets/bundledassets/avatars/shared/animators/world/world.prefab", "",
            R"({"name":"World","components":[{"type":"Engine.Animator","fields":{}}]})"}});
    auto animal = std::make_shared<AvatarDef>();
    animal->defID = "150";
    animal->defName = "Avatar_Bench";
    animal->bundleID = "bench";
    animal->fullBundleID = "/avatars/bench/";
    animal->fittingAvatarDefId = "-1";
    animal->petTraitRef = "-1";
    AvatarChartData::instance()->CacheDef(animal);
    templates.push_back(Model());
    meshes->SetInstanceWithHash(CacheGroup::ActorMesh, "benchHigh", Model(), false);
    record = std::make_shared<AvatarInfo>(1);
    record->setDefID("150");
    for (int i = 0; i < kAccessories; ++i) {
      const std::string name = "acc" + std::to_string(i);
      const std::string data = "assets/bundledassets/avataraccessories/" + name + "/data/";
      const std::string quality = "assets/bundledassets/avataraccessories/" + name + "/model1/dataquality/";
      const std::string piece = R"({"name":"Piece)" + std::to_string(i) + R"(","children":[{"name":"Part"}]})";
      if (kPoints[i] == AP::feet)
        Write("android_" + std::string("avataraccessories_") + name + "_data",
              {{7, data + "data.asset", R"({"type":"AvatarAccessoryFootDataObject"})", "{}"}});
      else
        Write("android_avataraccessories_" + name + "_data",
              {{7, data + "data.asset", R"({"type":"AvatarAccessoryDataObject"})", "{}"}});
      Write("android_avataraccessories_" + name + "_model1_dataquality",
            {{7, quality + "dataquality.asset", R"({"type":"DataQuality"})",
              R"({"hq":{"asset":")" + quality + R"(piece.prefab"}})"},
             {1, quality + "piece.prefab", "", piece}});
      auto def = std::make_shared<AvatarAccessoryDef>();
      def->defID = std::to_string(9000 + i);
      def->defName = name;
      def->bundleID = name;
      def->fullBundleID = "/avataraccessories/" + name + "/";
      def->attachPoint = kPoints[i];
      def->attachPoint2 = def->attachPoint3 = AP::none;
      def->belongsToSet = "-1";
      AvatarAccessoryChartData::instance()->CacheDef(def);
      record->AppendEquipped(std::make_shared<ClothingInfo>(def, "-1", "-1", "-1", "-1"));
      GameObject* templ = GameObject::Create("Piece" + std::to_string(i));
      GameObject::Create("Part")->transform()->SetParent(templ->transform(), false);
      templates.push_back(templ);
    }
  }
};

BenchActors& Actors() {
  static BenchActors actors;
  return actors;
}

// CPU ns of one set of nine bare copies: 64 sets a batch, the copies destroyed outside the
// clock, the least of three batches.
double NineCopiesNs(const BenchActors& a) {
  constexpr int kSets = 64;
  std::vector<GameObject*> copies;
  copies.reserve(kSets * a.templates.size());
  double best = -1;
  for (int round = 0; round < 3; ++round) {
    const double start = BenchSupport::ThreadCpuNs();
    for (int set = 0; set < kSets; ++set)
      for (GameObject* templ : a.templates) copies.push_back(GameObject::Instantiate(*templ));
    const double perSet = (BenchSupport::ThreadCpuNs() - start) / kSets;
    for (GameObject* copy : copies) Engine::Object::DestroyImmediate(copy);
    copies.clear();
    if (best < 0 || perSet < best) best = perSet;
  }
  return best;
}

void BM_LookBuild_EightAccessories(benchmark::State& state) {
  BenchActors& a = Actors();
  int64_t totalFrames = 0;
  double buildNs = 0;  // CPU time of the builds alone, without the clean-up
  for (auto _ : state) {
    const double start = BenchSupport::ThreadCpuNs();
    GameObject* go = GameObject::Create("(Avatar) Bench");
    auto* actor = go->AddComponent<ActorBase>();
    actor->SetQualities(AssetQualityLevel::High);
    go->AddComponent<ActorMesh>();
    bool done = false;
    actor->UpdateAvatarInfo(a.record, [&done](ActorBase*) { done = true; }, false);
    for (int frames = 0; !done; ++frames) {
      if (frames > 10000) std::abort();
      Engine::Runtime::Current().RunFrames(1);
      ++totalFrames;
    }
    buildNs += BenchSupport::ThreadCpuNs() - start;
    state.PauseTiming();
    if (actor->Mesh()->GetAllAttachedAccessories().size() != 6) std::abort();
    a.record->UnregisterActor(actor);
    Engine::Object::DestroyImmediate(go);
    Engine::Runtime::Current().RunFrames(1);
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kAvgIterations);
  const double perBuild = buildNs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const double bare = NineCopiesNs(a);
  state.counters["x_baseline"] = bare > 0 ? perBuild / bare : 0.0;
  state.counters["x_baseline_ns"] = bare;
}
BENCHMARK(BM_LookBuild_EightAccessories)->Unit(benchmark::kMillisecond);

void BM_InstantiateNineTemplates(benchmark::State& state) {
  BenchActors& a = Actors();
  std::vector<GameObject*> copies;
  for (auto _ : state) {
    for (GameObject* templ : a.templates) copies.push_back(GameObject::Instantiate(*templ));
    state.PauseTiming();
    for (GameObject* copy : copies) Engine::Object::DestroyImmediate(copy);
    copies.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateNineTemplates)->Unit(benchmark::kMillisecond);

// The frames alone: as many empty frames of the same runtime as one look build takes.
void BM_EmptyFrames(benchmark::State& state) {
  Actors();
  for (auto _ : state) Engine::Runtime::Current().RunFrames(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_EmptyFrames)->Arg(60)->Unit(benchmark::kMillisecond);

// The overlays' room, on the same runtime: the bus, the room manager, a camera on the player
// camera, the overlay canvas, the local avatar at the origin and 40 remote avatars with records,
// built from the cached model, each with an overlay of a name bar (badge, group, panel) and a
// chat bubble, as the overlay template has them.
struct BenchOverlays {
  static constexpr int kCount = 40;
  Engine::Camera* camera = nullptr;
  std::vector<UI_Actor*> overlays;
  std::vector<Engine::Vector3> points;  // the bare loop's copies of the avatars' places
  MessageManager* bus = nullptr;
  std::vector<GameObject*> made;  // the overlays, then the avatars

  explicit BenchOverlays(BenchActors& a) {
    bus = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus->InitInternal();
    bus->Init();
    GameObject::Create("RoomManager")->AddComponent<RoomManager>()->InitInternal();
    // No level is loading: without a loading manager every name bar counts as mid-load.
    GameObject::Create("LoadingManager")->AddComponent<LoadingManager>()->InitInternal();
    GameObject* lens = GameObject::Create("Camera");
    camera = lens->AddComponent<Engine::Camera>();
    lens->transform()->SetPositionAndRotation({0, 10, -10}, Engine::Quaternion::LookRotation({0, -1, 1}));
    GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>()->cachedCamera = camera;
    GameObject* canvasObject = GameObject::Create("UI_Actor_Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<UI_Actor_Canvas>();
    UserInfo::Me::SetUser(UserInfo::Create("benchlocal", UserNameStatus::Moderated, 1));
    GameObject* me = GameObject::Create("(Avatar_Local) me");
    ActorMesh* myMesh = me->AddComponent<ActorMesh>();
    auto* local = me->AddComponent<Avatar_Local>();
    local->SetQualities(AssetQualityLevel::High);
    Build(a, myMesh);
    local->userInfo = UserInfo::Me::User();
    made.push_back(me);
    for (int i = 0; i < kCount; ++i) {
      GameObject* go = GameObject::Create("(Avatar_Network) " + std::to_string(i + 2));
      // Rows of eight across, five deep: 12 to 41 units from the camera.
      const Engine::Vector3 at{static_cast<float>(i % 8) * 3 - 10.5f, 0, static_cast<float>(i / 8) * 8 - 4};
      go->transform()->SetPosition(at);
      ActorMesh* mesh = go->AddComponent<ActorMesh>();
      auto* remote = go->AddComponent<Avatar_Network>();
      remote->SetQualities(AssetQualityLevel::High);
      Build(a, mesh);
      remote->userInfo = UserInfo::Create("bench" + std::to_string(i + 2), UserNameStatus::Unknown, i + 2);
      overlays.push_back(Overlay(remote));
      made.push_back(overlays.back()->gameObject());
      made.push_back(go);
      points.push_back(mesh->OffsetBase()->position());
    }
    Engine::Runtime::Current().RunFrames(2);  // the overlays' set-up routines find the records
    for (UI_Actor* overlay : overlays)
      if (overlay->CurrentNameBarState() != UI_Actor::NameBarState::Standard) std::abort();
  }
  // Everything goes while the runtime still stands: the overlays and avatars, then the bus.
  ~BenchOverlays() {
    for (GameObject* go : made) Engine::Object::DestroyImmediate(go);
    Engine::Runtime::Current().RunFrames(1);
    bus->DeinitInternal();
    UserInfo::Clear();
  }
  static void Build(BenchActors& a, ActorMesh* mesh) {
    a.meshes->SetInstanceWithHash(CacheGroup::ActorMesh, "benchHigh", Model(), false);
    mesh->SetAvatarDef(AvatarChartData::GetDefWithDefID("150"));
    const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
    for (int f = 0; f < 200 && !build.IsFinished(); ++f) Engine::Runtime::Current().RunFrames(1);
    if (!mesh->finishedBuilding()) std::abort();
  }
  static UI_Actor* Overlay(ActorBase* actor) {
    auto child = [](const char* name, GameObject* parent) {
      GameObject* c = GameObject::Create(name);
      c->transform()->SetParent(parent->transform(), false);
      return c;
    };
    GameObject* go = GameObject::Create("UI_Actor");
    go->transform()->SetParent(UI_Actor_Canvas::instance()->transform(), false);
    auto* overlay = go->AddComponent<UI_Actor>();
    GameObject* root = child("Root", go);
    overlay->root = root;
    GameObject* panel = child("NameBarPanel", root);
    overlay->nameBarPanelTrans = panel->AddComponent<Engine::RectTransform>();
    GameObject* bar = child("NameBar", panel);
    overlay->nameBarTrans = bar->AddComponent<Engine::RectTransform>();
    overlay->nameBarCanvasGroup = bar->AddComponent<Engine::CanvasGroup>();
    overlay->nameBadge = child("Badge", bar)->AddComponent<UI_NameBadge>();
    overlay->nameBadge->slotBar.text = child("BarText", overlay->nameBadge->gameObject())->AddComponent<Engine::Text>();
    GameObject* bubble = child("Chat", root);
    overlay->chatBubbleTrans = bubble->AddComponent<Engine::RectTransform>();
    overlay->chatBubbleBG = bubble->AddComponent<Engine::Image>();
    overlay->chatBubbleChatText = child("Text", bubble)->AddComponent<Engine::Text>();
    overlay->InitWithActor(actor);
    return overlay;
  }
};

BenchOverlays& Overlays() {
  static BenchOverlays overlays(Actors());
  return overlays;
}

// The bare loop: the distance from the camera to each of 40 points.
struct BareDistances {
  std::vector<Engine::Vector3> points;
  Engine::Vector3 camera;
  std::vector<float> distances;
  void Step() {
    for (size_t i = 0; i < points.size(); ++i) distances[i] = (camera - points[i]).magnitude();
    benchmark::DoNotOptimize(distances.data());
  }
};

void BM_OverlayStep40(benchmark::State& state) {
  BenchOverlays& o = Overlays();
  Engine::Transform* lens = o.camera->transform();
  const Engine::Vector3 start = lens->position();
  int frame = 0;
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    // The camera sways by up to half a unit, as it follows a walking player.
    lens->SetPosition(start + Engine::Vector3{0, 0, static_cast<float>(frame++ % 30) / 60.0f});
    for (UI_Actor* overlay : o.overlays) overlay->Step(1.0f / 60.0f);
  }
  clock.Stop();
  state.SetItemsProcessed(state.iterations() * BenchOverlays::kCount);
  int shown = 0;
  for (UI_Actor* overlay : o.overlays) shown += overlay->nameBarShown() ? 1 : 0;
  state.counters["bars_shown"] = shown;
  BareDistances bare{o.points, start, std::vector<float>(o.points.size())};
  BenchSupport::ReportRatio(state, clock, BenchOverlays::kCount, [&bare] { bare.Step(); }, BenchOverlays::kCount);
}
BENCHMARK(BM_OverlayStep40);

// --- the mover's per-frame steps ---

struct BenchMovers {
  static constexpr int kCount = 40;
  std::vector<Actor_Mover_World*> movers;
  std::vector<GameObject*> targets;
  std::vector<GameObject*> made;

  explicit BenchMovers(BenchOverlays& o) {
    (void)o;  // its room, camera and local avatar stand
    const auto controller = BenchSupport::MovementController();
    for (int i = 0; i < kCount; ++i) {
      GameObject* go = GameObject::Create("(Avatar_Network) pet " + std::to_string(i));
      go->transform()->SetPosition({static_cast<float>(i % 8) * 2, 0, static_cast<float>(i / 8) * 2});
      ActorMesh* mesh = go->AddComponent<ActorMesh>();
      auto* remote = go->AddComponent<Avatar_Network>();
      remote->SetQualities(AssetQualityLevel::High);
      BenchOverlays::Build(Actors(), mesh);
      if (Engine::Animator* animator = mesh->MeshAnimator()) animator->SetRuntimeAnimatorController(controller);
      Actor_Mover_World* mover = remote->Mover();
      mover->MStart();
      GameObject* target = GameObject::Create("target");
      target->transform()->SetPosition(go->transform()->position() + Engine::Vector3{1, 0, 1});
      mover->followTargets = {Engine::Ref<Engine::Transform>(target->transform())};
      mover->smoothFollowIgnoreGround = true;
      movers.push_back(mover);
      targets.push_back(target);
      made.push_back(go);
      made.push_back(target);
    }
    // 200 touch colliders in a 20 by 10 grid of 1-unit cells under the actors.
    for (int i = 0; i < 200; ++i) {
      GameObject* box = GameObject::Create("Collision_" + std::to_string(i));
      box->AddComponent<Engine::BoxCollider>();
      box->SetLayer(GetLayer::TouchCollision());
      box->transform()->SetPosition({static_cast<float>(i % 20) - 2, -0.5f, static_cast<float>(i / 20) - 2});
      made.push_back(box);
    }
    Engine::Runtime::Current().RunFrames(1);
  }
  ~BenchMovers() {
    for (GameObject* go : made) Engine::Object::DestroyImmediate(go);
  }
};

BenchMovers& Movers() {
  static BenchMovers movers(Overlays());
  return movers;
}

// The bare loop: per record a damped follow toward a moving target, the speed of the step, the
// speed fraction and its blend, and the head's eased turn.
struct BareFollowers {
  struct Record {
    Engine::Vector3 position, velocity, target;
    float speed = 0, blend = 0, head = 0;
  };
  std::vector<Record> records = std::vector<Record>(BenchMovers::kCount);
  int frame = 0;
  void Step() {
    constexpr float dt = 1.0f / 60.0f;
    const float sway = static_cast<float>(frame++ % 60) / 30.0f;
    for (Record& r : records) {
      const Engine::Vector3 goal = r.target + Engine::Vector3{sway, 0, 0};
      const Engine::Vector3 next = Engine::Vector3::SmoothDamp(r.position, goal, r.velocity, 0.3f, 9, dt);
      r.speed = Engine::Vector3::Distance(next, r.position) / dt;
      r.position = next;
      const float percent = Engine::Mathf::Clamp01(r.speed / 9);
      const float b = percent >= 0.6f ? 1.0f : percent >= 0.05f ? 0.5f : 0.0f;
      r.blend = Engine::Mathf::MoveTowards(r.blend, b, 3 * dt);
      r.head += (0 - r.head) / std::max(10 / (dt * 100), 1.0f);
    }
    benchmark::DoNotOptimize(records.data());
  }
};

// The tighter loop: the bare loop's arithmetic plus what the follow must also do per record: the
// turn (the rotation's Euler angles, the heading of the step, its wrapped difference, the damped
// yaw and the rotation built again from its angles, or the eased face-front turn when close and
// slow), the turned angle of the speed fraction and the move threshold of the position write.
struct SameWorkFollowers {
  struct Record {
    Engine::Vector3 position, velocity, target;
    Engine::Quaternion rotation = Engine::Quaternion::identity(), lastRotation = Engine::Quaternion::identity();
    float speed = 0, yawVelocity = 0, blend = 0, head = 0;
  };
  std::vector<Record> records = std::vector<Record>(BenchMovers::kCount);
  int frame = 0;
  static float Between(Engine::Quaternion a, Engine::Quaternion b) {
    if (std::fabs(Engine::Quaternion::Dot(a, b)) > 0.999999f) return 0;
    return Engine::Quaternion::Angle(a, b);
  }
  void Step() {
    constexpr float dt = 1.0f / 60.0f;
    const float sway = static_cast<float>(frame++ % 60) / 30.0f;
    for (Record& r : records) {
      const Engine::Vector3 goal = r.position + Engine::Vector3{sway, 0, 1};
      const Engine::Vector3 next = Engine::Vector3::SmoothDamp(r.position, goal, r.velocity, 0.3f, 9, dt);
      const Engine::Vector3 euler = r.rotation.eulerAngles();
      if (r.speed <= 0.75f && (goal - r.position).sqrMagnitude() < 9) {
        const Engine::Quaternion facing = Engine::Quaternion::Euler(euler.x, 180, euler.z);
        if (Between(r.rotation, facing) >= 0.05f) r.rotation = Engine::Quaternion::Slerp(r.rotation, facing, dt * 5);
      } else {
        const Engine::Vector3 to = goal - r.position;
        const float heading = std::atan2(to.x, to.z) * Engine::Mathf::Rad2Deg;
        float diff = std::fmod(heading - euler.y, 360.0f);
        if (diff < 0) diff += 360;
        if (diff > 180) diff -= 360;
        const float yaw = Engine::Mathf::SmoothDamp(euler.y, euler.y + diff, r.yawVelocity, 0.25f,
                                                    Engine::Physics::kInfinity, dt);
        r.rotation = Engine::Quaternion::Euler(euler.x, yaw, euler.z);
      }
      if ((next - r.position).magnitude() > 0.01f) {
        r.speed = Engine::Vector3::Distance(next, r.position) / dt;
        r.position = next;
      }
      const float turned = Between(r.rotation, r.lastRotation);
      const float percent = Engine::Mathf::Clamp01(std::clamp(turned / 15, 0.0f, 0.1f) + r.speed / 9);
      const float b = percent >= 0.6f ? 1.0f : percent >= 0.05f ? 0.5f : 0.0f;
      r.blend = Engine::Mathf::MoveTowards(r.blend, b, 3 * dt);
      r.head += (0 - r.head) / std::max(10 / (dt * 100), 1.0f);
    }
    benchmark::DoNotOptimize(records.data());
  }
};

void BM_MoverSteps40(benchmark::State& state) {
  BenchMovers& m = Movers();
  int frame = 0;
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    const float sway = static_cast<float>(frame++ % 60) / 30.0f;
    for (size_t i = 0; i < m.movers.size(); ++i) {
      Actor_Mover_World* mover = m.movers[i];
      Engine::Transform* target = m.targets[i]->transform();
      const Engine::Vector3 home = mover->transform()->position();
      target->SetPosition({home.x + sway, 0, home.z + 1});
      mover->GroundAndAccessorySpeedStep();
      mover->StatusEffectSpeedStep();
      mover->SmoothFollowStep();
      mover->MovementAnimationStep();
      mover->LateUpdate();
    }
  }
  clock.Stop();
  state.SetItemsProcessed(state.iterations() * BenchMovers::kCount);
  BareFollowers bare;
  BenchSupport::ReportRatio(state, clock, BenchMovers::kCount, [&bare] { bare.Step(); }, BenchMovers::kCount);
  SameWorkFollowers same;
  BenchSupport::ReportRatio(state, clock, BenchMovers::kCount, [&same] { same.Step(); }, BenchMovers::kCount,
                            "x_same_work");
}
BENCHMARK(BM_MoverSteps40);

void BM_GroundCast40Over200(benchmark::State& state) {
  BenchMovers& m = Movers();
  std::vector<Engine::Vector3> points;
  for (Actor_Mover_World* mover : m.movers) points.push_back(mover->transform()->position());
  Engine::Vector3 ground, normal;
  BenchSupport::LoopClock clock;
  for (auto _ : state)
    for (Actor_Mover_World* mover : m.movers) mover->RaycastToGround(mover->transform(), {}, ground, normal);
  clock.Stop();
  benchmark::DoNotOptimize(ground);
  state.SetItemsProcessed(state.iterations() * BenchMovers::kCount);
  const int32_t mask = GetLayer::TouchCollision(true) | GetLayer::InteractableCollision(true);
  Engine::RaycastHit hit;
  BenchSupport::ReportRatio(
      state, clock, BenchMovers::kCount,
      [&] {
        for (const Engine::Vector3& p : points)
          benchmark::DoNotOptimize(Engine::Physics::Raycast(p + Engine::Vector3{0, 1, 0}, {0, -1, 0}, hit,
                                                            Engine::Physics::kInfinity, mask));
      },
      BenchMovers::kCount);
  state.counters["ground_y"] = ground.y;
}
BENCHMARK(BM_GroundCast40Over200);

}  // namespace

// The late step of 40 built meshes (three extra options, two joint offsets, the toes, tail and
// ears), against a bare loop writing as many local scales to plain transforms.
void BM_LateStep40(benchmark::State& state) {
  constexpr int kMeshes = 40;
  Actors();  // the session, the bundle and mesh caches and the animal "150"
  AvatarChartData::GetDefWithDefID("150")->jsonString = R"({"extraAvatarOptions": [
      {"index": 0, "defaultState": true, "name": "Head_Accessory_Attach"},
      {"index": 1, "name": "Neck_Accessory_Attach"},
      {"index": 2, "defaultState": true, "name": "Back_Accessory_Attach", "offsetJointsArray": [
        {"jointName": "Face_Accessory_Attach", "vector3Offset": {"x": 0, "y": 1, "z": 0}}]}],
    "offsetJointsArray": [{"jointName": "Tail_Accessory_Attach_Base", "vector3Scale": {"x": 2, "y": 2, "z": 2}}]})";
  std::vector<ActorMesh*> meshes;
  std::vector<GameObject*> actors;
  for (int i = 0; i < kMeshes; ++i) {
    GameObject* go = GameObject::Create("(Avatar) Late" + std::to_string(i));
    auto* actor = go->AddComponent<ActorBase>();
    actor->SetQualities(AssetQualityLevel::High);
    go->AddComponent<ActorMesh>();
    auto record = std::make_shared<AvatarInfo>(100 + i);
    record->setDefID("150");
    bool done = false;
    actor->UpdateAvatarInfo(record, [&done](ActorBase*) { done = true; }, false);
    for (int frames = 0; !done; ++frames) {
      if (frames > 10000) std::abort();
      Engine::Runtime::Current().RunFrames(1);
    }
    ActorMesh* mesh = actor->Mesh();
    mesh->UpdateOptionalNodes(5);
    mesh->hideTail = mesh->hideEars = true;
    mesh->shrinkBackRightToes = true;
    meshes.push_back(mesh);
    actors.push_back(go);
  }
  Engine::Runtime::Current().RunFrames(1);
  if (meshes[0]->ExtraOptionNodes().size() != 3 || meshes[0]->OffsetJointNodes().size() != 1) std::abort();
  // Scales one late step writes per mesh: the options, the joints' poses, the toes, tail, ears.
  const size_t perMesh = 3 + 2 + meshes[0]->FootNodes().size() + 2;
  BenchSupport::LoopClock clock;
  for (auto _ : state)
    for (ActorMesh* mesh : meshes) mesh->LateUpdate();
  clock.Stop();
  state.SetItemsProcessed(state.iterations() * kMeshes);
  std::vector<GameObject*> plain;
  for (size_t i = 0; i < kMeshes * perMesh; ++i) plain.push_back(GameObject::Create("Plain"));
  int flip = 0;
  BenchSupport::ReportRatio(
      state, clock, kMeshes,
      [&plain, &flip] {
        const float s = (++flip & 1) ? 1.0f : 0.001f;
        for (GameObject* object : plain) object->transform()->SetLocalScale({s, s, s});
        benchmark::DoNotOptimize(plain.data());
      },
      kMeshes);
  for (GameObject* object : plain) Engine::Object::DestroyImmediate(object);
  for (GameObject* go : actors) Engine::Object::DestroyImmediate(go);
  Engine::Runtime::Current().RunFrames(1);
}
BENCHMARK(BM_LateStep40);

BENCHMARK_MAIN();
