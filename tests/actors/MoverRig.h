/*
 * Builds a running scene in the fixture's constructor, lends derived tests factories for avatars
 * and their bodies, and takes the managers down again in the destructor. Time passes in frames:
 * Build spends them until a body is ready, while Step runs a frame, updates the movers and then
 * flushes their moves to the harness, where TakeMoves collects them. Several classes used here
 * keep static state that outlives a test, so it is reset both before and after. The fixture holds
 * plain pointers to its managers and deletes none of them.
 */
#pragma once
// A room for the actor tests: the recording network manager on a test runtime of 1/60 s frames
// with the touch and world-collision layers, a loading manager that is not loading, the room and
// avatar managers, a 40 by 40 walkable navigation mesh around the origin and the player camera
// looking down on it from (0, 10, -10); local and remote avatars with bodies built from a cached
// model, and frames that update the given movers and flush the movement batch.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "content/cache/CacheManager.h"
#include "core/LoadingManager.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "net/requests/AvatarXtHandler.h"
#include "support/client/NetHarness.h"
#include "util/GetLayer.h"
#include "actors/AvatarManager.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"

namespace ActorTests {

using Engine::GameObject;
using Engine::Vector3;
using Strings = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

// These names reach the runtime through net_'s constructor, so the layers exist before the first
// object is created.
inline Engine::RuntimeOptions MoverLayers() {
  Engine::RuntimeOptions options;
  options.settings["layer.10"] = "TouchCollision";
  options.settings["layer.11"] = "TouchCollisionLocal";
  options.settings["layer.12"] = "InteractableCollision";
  options.settings["layer.31"] = "WorldCollision";
  return options;
}

// A 40 by 40 walkable square around the origin.
inline void LoadFlatMesh() {
  Engine::NavMeshSourceData source;
  source.name = "flat";
  source.vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
  // Two triangles share the diagonal from corner 0 to corner 2. Taking the cross product of the
  // edges in index order gives an upward normal for both; swapping two indices would turn a
  // triangle over.
  source.triangles = {0, 2, 1, 0, 3, 2};
  // A failed ASSERT returns from this function only, so the rig's constructor still runs on. It
  // needs a void function, which is why the loading is not written inside the constructor.
  ASSERT_TRUE(Engine::NavMesh::Load(source));
}

class MoverRig : public ::testing::Test {
 protected:
  explicit MoverRig(bool connectedAndLoggedIn = true,
                    TestSupport::NetHarness::Server server = TestSupport::NetHarness::Server::Recording)
      : net_(connectedAndLoggedIn, kFrame, server, MoverLayers()) {
    // The previous test in the same process may have left values in these statics, so they are
    // emptied before the first manager is created.
    GetLayer::ResetCache();
    CacheManager::ResetStatics();
    AvatarManager::ResetStatics();
    AvatarXtHandler::ResetForTesting();
    UserInfo::Clear();
    loading_ = GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    cache_ = GameObject::Create("CacheManager")->AddComponent<CacheManager>();
    cache_->InitInternal();
    cache_->Init();
    rooms_ = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms_->InitInternal();
    def_->defID = "101";
    def_->defName = "Avatar_Wolf";
    def_->bundleID = "wolf";
    def_->fullBundleID = "/avatars/wolf/";
    LoadFlatMesh();
    GameObject* lens = GameObject::Create("Camera");
    camera_ = lens->AddComponent<Engine::Camera>();
    // The direction (0, -1, 1) points 45 degrees down: going 10 down and 10 forward from (0, 10,
    // -10) puts the origin in the middle of the view.
    lens->transform()->SetPositionAndRotation({0, 10, -10}, Engine::Quaternion::LookRotation({0, -1, 1}));
    PlayerCamera* rig = GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>();
    rig->cachedCamera = camera_;
    avatars_ = GameObject::Create("AvatarManager")->AddComponent<AvatarManager>();
    avatars_->InitInternal();
    avatars_->MStart();
  }
  // Runs after the destructor of a derived fixture and before net_ is destroyed, so the managers
  // can still use the runtime while they shut down. The statics are reset last, once the shutdown
  // calls are through.
  ~MoverRig() override {
    AvatarXtHandler::ResetForTesting();
    avatars_->MOnDestroy();
    Engine::NavMesh::RemoveAllNavMeshData();
    rooms_->DeinitInternal();
    loading_->DeinitInternal();
    AvatarManager::ResetStatics();
    CacheManager::ResetStatics();
    UserInfo::Clear();
    GetLayer::ResetCache();
  }

  // A body built from a cached model (the actor-mesh cache holds one model per build).
  bool Build(ActorMesh* mesh) {
    GameObject* model = GameObject::Create("WolfModel");
    model->AddComponent<Engine::Animator>();
    GameObject* skin = GameObject::Create("WolfBody");
    skin->AddComponent<Engine::SkinnedMeshRenderer>();
    skin->transform()->SetParent(model->transform(), false);
    // The key joins the bundleID of def_ with the High quality requested below. A change to either
    // has to be made here too.
    cache_->SetInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh", model, false);
    mesh->SetAvatarDef(def_);
    const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
    // The build advances only with frames. The limit of 200, about 3.3 s, turns a stuck build into
    // a false result instead of an endless loop.
    for (int i = 0; i < 200 && !build.IsFinished(); ++i) net_.t().Frames(1);
    return mesh->finishedBuilding();
  }
  Avatar_Local* MakeLocal(bool built) {
    GameObject* go = GameObject::Create("(Avatar_Local) me");
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    auto* local = go->AddComponent<Avatar_Local>();
    local->SetQualities(AssetQualityLevel::High);
    if (built) {
      EXPECT_TRUE(Build(mesh));
    }
    local->Mover()->MStart();
    return local;
  }
  // One number gives both identities: serverId 11 makes a record numbered 110 whose user is
  // "user11" with id 11, so messages about that player must carry 11.
  Avatar_Network* MakeRemote(int32_t serverId, Vector3 at) {
    GameObject* go = GameObject::Create("(Avatar_Network) " + std::to_string(serverId));
    go->transform()->SetPosition(at);
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    auto* remote = go->AddComponent<Avatar_Network>();
    remote->SetQualities(AssetQualityLevel::High);
    remote->navType = ActorMoverNavType::NetworkQueue;
    EXPECT_TRUE(Build(mesh));
    auto record = std::make_shared<AvatarInfo>(serverId * 10);
    record->setUserInfo(UserInfo::Create("user" + std::to_string(serverId), UserNameStatus::Unknown, serverId));
    remote->InitFromCreate(record);
    remote->Mover();
    return remote;
  }
  // Frames: the clock, the update of every mover still alive, then the network manager's flush.
  void Step(std::initializer_list<Actor_Mover_World*> movers, int frames = 1) {
    // Ref tests false once its object is destroyed, so a mover that disappears during the frames
    // is skipped; a raw pointer would dangle.
    std::vector<Engine::Ref<Actor_Mover_World>> alive(movers.begin(), movers.end());
    for (int i = 0; i < frames; ++i) {
      net_.t().Frames(1);
      for (const auto& mover : alive)
        if (mover) mover->MUpdate();
      AvatarXtHandler::Update();
    }
  }
  Engine::Vector2 ScreenOf(Vector3 world) {
    const Vector3 s = camera_->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static AvatarUpdateNodeMessage Node(const std::string& user, AvatarUpdateType type, Vector3 at, int32_t yaw = 0) {
    AvatarUpdateNodeMessage node;
    node.IssUserIdString = user;
    node.UpdateType = type;
    node.Pos = at;
    node.Rot = yaw;
    return node;
  }
  // Empties the whole list of sent requests, not just the "au" ones, so look at other commands
  // before calling this. A second call returns only what was sent in between.
  std::vector<Strings> TakeMoves() {
    std::vector<Strings> out;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "au") out.push_back(r.parameters);
    net_.Sent().clear();
    return out;
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  CacheManager* cache_ = nullptr;
  RoomManager* rooms_ = nullptr;
  AvatarManager* avatars_ = nullptr;
  Engine::Camera* camera_ = nullptr;
  std::shared_ptr<AvatarDef> def_ = std::make_shared<AvatarDef>();
};

}  // namespace ActorTests
