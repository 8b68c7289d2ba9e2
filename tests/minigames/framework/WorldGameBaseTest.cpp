// The world-game layer in a room: the spawn point chosen once and scattered on every set-up, the
// local avatar made by the game's kind, teleported and given the game's camera, and the camera's
// values given back on exit and on destruction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "actors/MoverRig.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/framework/WorldGameBase.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "world/LevelBase.h"
#include "world/PlayerCamera.h"

namespace MiniGames {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// The probe data adds nothing of its own. WorldGameBase takes a game type and a data type, so the
// probe game needs some data class to name, and an empty one keeps the tests on the base's
// behaviour.
struct WorldProbeData : MiniGameDataOf<WorldProbeData> {
  KVRT_MEMBERS(WorldProbeData)
};
Engine::MemberTable WorldProbeData::MakeMemberTable() {
  return Engine::MemberTableBuilder<WorldProbeData>("WorldProbeData").Build();
}

class WorldProbeGame : public WorldGameBase<WorldProbeGame, WorldProbeData> {
  KVRT_TYPE(WorldProbeGame, ::MiniGameBase, "minigametest.WorldProbeGame")

 public:
  WorldProbeGame() = default;
  // Only the base part is copied. The kind is not in the initializer list, so a copy starts as
  // Other again even when its source was, say, MazeRun.
  WorldProbeGame(const WorldProbeGame& other) : WorldGameBase(other) {}
  // Picked per test through MakeGame; Kind() hands it to the base, which chooses the avatar
  // template by it.
  WorldGameKind kind = WorldGameKind::Other;
  WorldGameKind Kind() const override { return kind; }
};

GameObject* WorldLocalTemplate(const std::string& id) {
  GameObject* go = GameObject::Create(id);
  go->AddComponent<ActorMesh>();
  go->AddComponent<Avatar_Local>();
  // A template must not count as the player's avatar: a test below expects
  // Avatar_Local::instance() to be null although three templates already exist.
  go->SetActive(false);
  return go;
}

// Every game made here shares the one spawn transform, and a set-up moves that transform, so a
// test has to compare with the last position read and not with the starting numbers.
class WorldGameBaseTest : public ActorTests::MoverRig {
 protected:
  WorldGameBaseTest() {
    // One template for each id that a game kind can ask for; the name given here lets a test tell
    // from the avatar which template it came from.
    for (const char* id : {"22086", "76522", "48330"}) AvatarManager::SetActorTemplate(id, WorldLocalTemplate(id));
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    rooms_->IsLevelFinishedLoading = true;
    level_ = GameObject::Create("level")->AddComponent<LevelBase>();
    spawn_ = GameObject::Create("spawn")->transform();
    spawn_->SetPosition({4, 0, 6});
    spawn_->SetRotation(Engine::Quaternion::Euler({0, 30, 0}));
  }
  // The avatar and the user are reached through static accessors, so they would outlive the
  // fixture and be found by the next test if they were not dropped here.
  ~WorldGameBaseTest() override {
    Avatar_Local::DestroyInstance();
    UserInfo::Me::SetUser(nullptr);
  }
  WorldProbeGame* MakeGame(WorldGameKind kind = WorldGameKind::Other) {
    GameObject* go = GameObject::Create("worldgame");
    // The id, kind and spawn point are filled in while the object is inactive, so both the
    // activation and MStart find them in place.
    go->SetActive(false);
    auto* game = go->AddComponent<WorldProbeGame>();
    game->miniGameID = "900";
    game->kind = kind;
    game->_defaultSpawnPoint = spawn_;
    go->SetActive(true);
    game->MStart();
    return game;
  }
  // Runs the set-up routine, marking a made avatar as built, until it calls back.
  bool SetUpAvatar(WorldProbeGame* game) {
    bool done = false;
    game->StartCoroutine(game->InitializePlayerAvatar([&done] { done = true; }));
    // The limit turns a routine that never calls back into a false result instead of an endless
    // loop; 60 frames is also how long the failing case takes. The avatar can appear in the middle
    // of the routine, so it is looked up again before each frame and its mesh marked as soon as
    // there is one.
    for (int i = 0; i < 60 && !done; ++i) {
      if (Avatar_Local* local = Avatar_Local::instance())
        if (ActorMesh* mesh = local->Mesh()) mesh->finishedBuildingAccessories = true;
      net_.t().Frames(1);
    }
    return done;
  }

  LevelBase* level_ = nullptr;
  Engine::Transform* spawn_ = nullptr;
};

TEST_F(WorldGameBaseTest, TheSpawnPointIsChosenOnceAndEachSetUpScattersItFromTheLastPlace) {
  WorldProbeGame* game = MakeGame();
  GameObject* other = GameObject::Create("other");
  // Asking for the spawn point is what fixes it: this first call settles on the default, and the
  // valid list set afterwards no longer matters.
  game->randomSpawnPoints = {Engine::Ref<Engine::Transform>()};  // an empty entry falls back to the default
  EXPECT_EQ(game->spawnPoint(), spawn_);
  game->randomSpawnPoints = {other->transform()};
  EXPECT_EQ(game->spawnPoint(), spawn_) << "kept once chosen";

  Vector3 last = spawn_->position();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(SetUpAvatar(game));
    const Vector3 now = spawn_->position();
    // The limits are per round and along the world axes, counted from the previous place and not
    // from the start. From x = 4 the first round may land in 2 to 6 and the second in 0 to 8, so
    // the spawn can wander over repeated set-ups.
    EXPECT_LE(std::fabs(now.x - last.x), 2.0f);
    EXPECT_LE(std::fabs(now.z - last.z), 1.0f);
    EXPECT_FLOAT_EQ(now.y, last.y);
    ASSERT_NE(Avatar_Local::instance(), nullptr);
    EXPECT_EQ(Avatar_Local::instance()->transform()->position(), now) << "teleported to the spawn";
    last = now;
  }
}

TEST_F(WorldGameBaseTest, OnTheNavigationMeshTheSpawnLandsOnItAndFarFromItTheScatteredPointStays) {
  WorldProbeGame* game = MakeGame();
  game->_miniGameWorldUsesNavMesh = true;
  // Starting 3 units above the mesh makes the drop visible: scattering alone leaves y as it was,
  // so a y near 0 can only come from the placement on the mesh.
  spawn_->SetPosition({4, 3, 6});
  ASSERT_TRUE(SetUpAvatar(game));
  EXPECT_NEAR(spawn_->position().y, 0.0f, 0.2f) << "put on the flat mesh";

  WorldProbeGame* far = MakeGame();
  far->_miniGameWorldUsesNavMesh = true;
  Engine::Transform* away = GameObject::Create("away")->transform();
  // Far beyond the 50 units searched for a mesh point, so the set-up has to go on with the
  // scattered point, height 40 included, and log the failed search.
  away->SetPosition({500, 40, 500});
  // Replacing the default after MStart still works because the spawn point is chosen when it is
  // first asked for.
  far->_defaultSpawnPoint = away;
  ASSERT_TRUE(SetUpAvatar(far));
  EXPECT_FLOAT_EQ(away->position().y, 40.0f);
  EXPECT_LE(std::fabs(away->position().x - 500.0f), 2.0f);
  EXPECT_TRUE(net_.t().log().Contains("No navigation point within 50 units")) << net_.t().log().Dump();
}

TEST_F(WorldGameBaseTest, AMissingAvatarIsMadeFromTheTemplateOfTheGamesKind) {
  struct Case {
    WorldGameKind kind;
    const char* prefix;
  } cases[] = {{WorldGameKind::Other, "(22086)"},
               {WorldGameKind::IceCavern, "(76522)"},
               {WorldGameKind::CoopTowerDefense, "(76522)"},
               {WorldGameKind::MazeRun, "(48330)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    // An avatar left from the previous case would hide which template this kind uses, so it is
    // removed and a frame is run before the next game is made.
    Avatar_Local::DestroyInstance();
    net_.t().Frames(1);
    WorldProbeGame* game = MakeGame(c.kind);
    ASSERT_TRUE(SetUpAvatar(game));
    ASSERT_NE(Avatar_Local::instance(), nullptr);
    // A search with rfind from position 0 can match only at the very start, so 0 means the name
    // begins with the template's id in brackets.
    EXPECT_EQ(Avatar_Local::instance()->gameObject()->name().rfind(c.prefix, 0), 0u)
        << Avatar_Local::instance()->gameObject()->name();
    Engine::Object::Destroy(game->gameObject());
    net_.t().Frames(1);
  }
}

TEST_F(WorldGameBaseTest, WithoutAnySpawnPointTheSetUpLogsAndNeverCallsBack) {
  WorldProbeGame* game = MakeGame();
  // MStart has already run, so the missing point has to be noticed by the set-up routine itself.
  game->_defaultSpawnPoint = nullptr;
  EXPECT_FALSE(SetUpAvatar(game));
  // The routine gives up before it makes an avatar, not after.
  EXPECT_EQ(Avatar_Local::instance(), nullptr);
  EXPECT_TRUE(net_.t().log().Contains("has no spawn point")) << net_.t().log().Dump();
}

TEST_F(WorldGameBaseTest, TheGameCameraIsTakenOverAndItsValuesGoBackOnExitAndOnDestruction) {
  // These three values differ from the scene camera's 1, 200 and 35, so each check below shows
  // whether the player's camera holds its own values or the borrowed ones.
  camera_->nearClipPlane = 0.3f;
  camera_->farClipPlane = 1000;
  camera_->fieldOfView = 60;
  // The takeover depends on the level's mode as well as on the game having a camera; the last part
  // of the test keeps the camera and changes only this.
  level_->defaultPlayerCameraMode = PlayerCameraMode::GameControlled;
  GameObject* lens = GameObject::Create("gameCamera");
  lens->transform()->SetLocalPosition({1, 2, 3});
  Engine::Camera* scene = lens->AddComponent<Engine::Camera>();
  scene->nearClipPlane = 1;
  scene->farClipPlane = 200;
  scene->fieldOfView = 35;

  for (bool byExit : {true, false}) {
    SCOPED_TRACE(byExit ? "ExitGame" : "destroyed");
    // The takeover switches the scene camera off, so the second round has to switch it on again to
    // start like the first.
    scene->SetEnabled(true);
    WorldProbeGame* game = MakeGame();
    game->_gameCamera = scene;
    ASSERT_TRUE(SetUpAvatar(game));
    EXPECT_EQ(PlayerCamera::instance()->Mode(), PlayerCameraMode::GameControlled);
    EXPECT_EQ(PlayerCamera::instance()->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(camera_->nearClipPlane, 1);
    EXPECT_FLOAT_EQ(camera_->farClipPlane, 200);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 35);
    EXPECT_FALSE(scene->enabled());
    EXPECT_TRUE(game->ResetCamera());
    if (byExit) {
      game->ExitGame();
    } else {
      // The hook is called directly and the values are read before the object is really destroyed,
      // so the result belongs to this call alone.
      game->MOnDestroy();
    }
    // Getting 0.3, 1000 and 60 back in the second round too shows that the first round left
    // nothing behind for the second to save by mistake.
    EXPECT_FLOAT_EQ(camera_->nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(camera_->farClipPlane, 1000);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 60);
    Engine::Object::Destroy(game->gameObject());
    net_.t().Frames(1);
  }

  level_->defaultPlayerCameraMode = PlayerCameraMode::TargetLocalPlayer;
  camera_->fieldOfView = 60;
  WorldProbeGame* plain = MakeGame();
  plain->_gameCamera = scene;
  ASSERT_TRUE(SetUpAvatar(plain));
  EXPECT_FALSE(plain->ResetCamera()) << "the level does not ask for the game's camera";
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 60);
}

}  // namespace
}  // namespace MiniGames
