// The paint-seed launcher on the avatar and the launcher accessory that throws: the meter's
// strength, the flight's switched-off colliders, the detonation's room event, and the throws of
// the local player (announced) and of other players (replayed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/messaging/CoreMessageManager.h"
#include "dens/PaintSeed.h"
#include "engine/Asset.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/NavMeshAgent.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "model/UserInfoMe.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "support/client/NetHarness.h"
#include "ui/framework/TweenAnimator.h"
#include "actors/InteractiveAccessoryLauncher.h"
#include "world/RiftOrigin.h"
#include "world/level/InteractiveObjectLauncher.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using State = InteractiveObjectLauncher::LauncherState;
using Uses = std::vector<std::vector<std::string>>;

// Shared ground for the launcher tests: a network harness that steps time and records the requests
// sent, with helpers to build a launcher and to read its room events back. AccessoryLauncherTest
// builds on it for the accessory that throws.
class ObjectLauncherTest : public ::testing::Test {
 protected:
  // The second argument is the length of a frame in seconds, so Frames(4) moves the clock by 0.4
  // s. The waits in the tests are counted on that.
  ObjectLauncherTest() : net_(true, 0.1) {}
  // The local avatar is a static that outlives a test. Left set, it would still point at the
  // avatar of an earlier test, and a test that counts on having none would no longer run without
  // one.
  void TearDown() override { Avatar_Local::SetInstance(nullptr); }

  // A launcher whose arrow's material has its main texture offset at `offsetY`.
  InteractiveObjectLauncher* MakeLauncher(float offsetY) {
    GameObject* arrow = GameObject::Create("Arrow");
    auto* renderer = arrow->AddComponent<Engine::MeshRenderer>();
    // Each launcher gets a material of its own, so the offset set below does not reach another
    // launcher's arrow.
    renderer->SetSharedMaterial(Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard")));
    renderer->material()->SetMainTextureOffset({0, offsetY});
    GameObject* root = GameObject::Create("Launcher");
    arrow->transform()->SetParent(root->transform(), false);
    auto* launcher = root->AddComponent<InteractiveObjectLauncher>();
    launcher->animator = arrow->AddComponent<TweenAnimator>();
    // MStart is called by hand, once the arrow is parented, its offset set and the animator
    // assigned, so the launcher starts fully wired.
    launcher->MStart();
    return launcher;
  }
  // Returns the parameters of the recorded "re" requests whose first parameter is the event id,
  // without their last one. A request with 63797, an empty text and a signature comes back as
  // {"63797", ""}.
  Uses Sent(const std::string& eventId) {
    Uses uses;
    // The check for empty parameters has to come before the look at parameters[0]. It also makes
    // end() - 1 a valid end for the copy.
    for (const SentRequest& r : net_.Sent())
      if (r.command == "re" && !r.parameters.empty() && r.parameters[0] == eventId)
        uses.emplace_back(r.parameters.begin(), r.parameters.end() - 1);  // less the signature
    return uses;
  }

  TestSupport::NetHarness net_;
};

TEST_F(ObjectLauncherTest, TheMeterReadsTheArrowOffsetAndTheStrengthNeverFallsBelowItsMinimum) {
  struct Case {
    float offsetY, meter, strength;
  };
  // The expected numbers follow from meter = (offset - 0.5) / 0.5 and strength = max(meter, 0.2).
  // Offset 0.55 gives a meter of 0.1, which the minimum lifts to 0.2, while 0.75 gives 0.5 for
  // both.
  for (const Case& c : {Case{0.5f, 0.0f, 0.2f}, Case{0.55f, 0.1f, 0.2f}, Case{0.75f, 0.5f, 0.5f}, Case{1.0f, 1.0f, 1.0f}}) {
    InteractiveObjectLauncher* launcher = MakeLauncher(c.offsetY);
    EXPECT_NEAR(launcher->NormalizedOffset(), c.meter, 1e-5f) << c.offsetY;
    EXPECT_NEAR(launcher->Strength(), c.strength, 1e-5f) << c.offsetY;
  }
  // This launcher has neither an arrow nor a call to MStart, so both getters must cope with fields
  // still at their defaults.
  GameObject* bare = GameObject::Create("NoArrow");
  auto* unarmed = bare->AddComponent<InteractiveObjectLauncher>();
  EXPECT_EQ(unarmed->NormalizedOffset(), 0.0f) << "no arrow: no meter, no crash";
  EXPECT_EQ(unarmed->Strength(), 0.2f);
}

TEST_F(ObjectLauncherTest, SetUpOnAnActorItHidesOnItAndALaunchSwitchesTheObstaclesOffForOneSecond) {
  // The wall stands in the scene before the launcher starts and is set up, so it can be collected
  // as an obstacle. It has both a collider and a NavMeshObstacle, and its collider must be the
  // only entry in the list.
  GameObject* wall = GameObject::Create("Wall");
  auto* wallCollider = wall->AddComponent<Engine::BoxCollider>();
  wall->AddComponent<Engine::NavMeshObstacle>();
  InteractiveObjectLauncher* launcher = MakeLauncher(0.75f);
  launcher->Setup(nullptr);
  EXPECT_TRUE(launcher->setup);
  EXPECT_EQ(launcher->State(), State::Off);
  ASSERT_EQ(launcher->ObstacleColliders().size(), 1u);
  EXPECT_EQ(launcher->ObstacleColliders()[0].get(), wallCollider);
  EXPECT_EQ(launcher->transform()->localScale(), Vector3(0, 0, 0)) << "hidden until aimed";

  launcher->SetState(State::Aim);
  EXPECT_TRUE(launcher->MeterRunning());
  EXPECT_FALSE(launcher->arrowMeterActive) << "only Power runs the arrow's meter flag";
  net_.t().Frames(4);
  EXPECT_NEAR(launcher->transform()->localScale().x, 2.0f, 1e-4f) << "shown at scale 2 after 0.3 s";

  // No local avatar: nothing stops the launch, which only has no accessory to throw with.
  launcher->Launch();
  EXPECT_EQ(launcher->State(), State::Launch);
  EXPECT_FALSE(launcher->MeterRunning()) << "the meter freezes at its value";
  EXPECT_FALSE(wallCollider->enabled()) << "obstacles are off during the flight";
  // Nine frames reach 0.9 s and two more 1.1 s, so the checks lie on either side of the 1 s mark
  // and do not hang on the rounding of summed 0.1 s steps.
  net_.t().Frames(9);
  EXPECT_FALSE(wallCollider->enabled()) << "still in flight after 0.9 s";
  net_.t().Frames(2);
  EXPECT_EQ(launcher->State(), State::Off);
  EXPECT_TRUE(wallCollider->enabled()) << "back on after 1 s";
  net_.t().Frames(4);
  EXPECT_NEAR(launcher->transform()->localScale().x, 0.0f, 1e-4f);
}

TEST_F(ObjectLauncherTest, AnAvatarWithoutALauncherPackCannotLaunch) {
  GameObject* body = GameObject::Create("Avatar");
  auto* avatar = body->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar);
  // The seed count is a static whose value this test does not set, so it is compared with a
  // snapshot and not with a fixed number.
  const int32_t seedsBefore = UserInfo::Me::PaintSeeds;
  InteractiveObjectLauncher* launcher = MakeLauncher(0.75f);
  launcher->Setup(avatar);
  EXPECT_EQ(launcher->transform()->parent(), body->transform());
  launcher->SetState(State::Aim);
  // With no local avatar at all the launch goes ahead, as the test above shows. Here there is an
  // avatar but no launcher worn on it, and the call must leave the state at Aim and spend no seed.
  launcher->Launch();
  EXPECT_EQ(launcher->State(), State::Aim) << "no worn launcher: the launch does nothing";
  EXPECT_EQ(UserInfo::Me::PaintSeeds, seedsBefore);
  EXPECT_TRUE(launcher->LocalActorColliders().empty());
}

TEST_F(ObjectLauncherTest, DetonateSendsTheRoomEventOnlyWithSeedsInFlight) {
  GameObject* riftObject = GameObject::Create("Rift");
  auto* rift = riftObject->AddComponent<RiftOrigin>();
  InteractiveObjectLauncher* launcher = MakeLauncher(0.5f);
  launcher->Setup(nullptr);
  launcher->Detonate();
  EXPECT_TRUE(Sent("63797").empty()) << "no seeds in flight: nothing sent";
  EXPECT_EQ(rift->detonations, 0);

  // The seeds go straight into the launcher's list, so no throw is needed. Two of them must still
  // yield a single room event, with an empty payload.
  for (const char* name : {"SeedA", "SeedB"})
    launcher->LaunchedSeeds().emplace_back(GameObject::Create(name)->AddComponent<PaintSeed>());
  EXPECT_EQ(launcher->LaunchedSeedCount(), 2);
  launcher->Detonate();
  EXPECT_EQ(Sent("63797"), (Uses{{"63797", ""}}));
  EXPECT_EQ(launcher->LaunchedSeedCount(), 0);
  EXPECT_EQ(rift->detonations, 1) << "the rift bursts the seeds stuck in it";
  launcher->Detonate();
  EXPECT_EQ(Sent("63797").size(), 1u) << "the list was emptied";
}

// Adds an accessory with a seed template to throw, and a way to play the server's side of a throw.
class AccessoryLauncherTest : public ObjectLauncherTest {
 protected:
  InteractiveAccessoryLauncher* MakeAccessory() {
    GameObject* seed = GameObject::CreateTemplate("Seed");
    seed->AddComponent<PaintSeed>();
    seed->AddComponent<Engine::Rigidbody>();
    seed->AddComponent<Engine::SphereCollider>();
    GameObject* pack = GameObject::Create("Pack");
    pack->transform()->SetPosition({1, 2, 3});
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->transform()->SetParent(pack->transform(), false);
    // With the pack at (1, 2, 3), this offset puts the spawn point at (1, 3, 3) in the world, the
    // position expected for the waiting seed, for its origin and in the announcement.
    spawn->transform()->SetLocalPosition({0, 1, 0});
    auto* launcher = pack->AddComponent<InteractiveAccessoryLauncher>();
    launcher->launchObject = seed;
    launcher->spawnPoint = spawn->transform();
    launcher->useSeedPositionAsLaunchPosition = true;
    launcher->releaseTime = 0.5f;
    launcher->MStart();
    return launcher;
  }
  void Throw(const std::string& user) {
    RoomEventMessage message;
    message.DefID = InteractiveAccessoryLauncher::kThrowEvent;
    // The name is set in the message and again in its payload, so the thrower is the same
    // whichever of the two a listener reads.
    message.Username = user;
    auto data = std::make_shared<RoomEventData_PhantomRift_ThrowSeed>();
    data->username = user;
    data->startPosition = {5, 1, 5};
    data->angle = {0, 90, 0};
    data->strength = 0.5f;
    data->colorRGB = {0.25f, 0.5f, 0.75f};
    message.EventData = data;
    CoreMessageManager::SendTaggedMessage(message);
  }
};

TEST_F(AccessoryLauncherTest, AnOwnThrowWaitsAtTheSpawnPointThenFliesAndIsAnnounced) {
  InteractiveAccessoryLauncher* launcher = MakeAccessory();
  GameObject* projectile = nullptr;
  launcher->Launch(0.5f, projectile);
  ASSERT_NE(projectile, nullptr);
  EXPECT_EQ(launcher->launchAnimations, 1);
  EXPECT_EQ(projectile->transform()->parent(), launcher->spawnPoint.get());
  EXPECT_EQ(projectile->transform()->position(), Vector3(1, 3, 3));
  auto* seed = projectile->GetComponent<PaintSeed>();
  ASSERT_NE(seed, nullptr);
  EXPECT_EQ(seed->ownerName, UserInfo::Me::UserName());
  EXPECT_TRUE(seed->autoDetonates);
  EXPECT_EQ(seed->autoDetonateSeconds, 10.0f);
  EXPECT_TRUE(projectile->GetComponent<Engine::Rigidbody>()->isKinematic()) << "held during the wind-up";
  // The release time is 0.5 s: four frames stop short of it at 0.4 s, and the next four pass it at
  // 0.8 s.
  net_.t().Frames(4);
  EXPECT_TRUE(Sent("63738").empty()) << "still winding up after 0.4 s";
  net_.t().Frames(4);
  EXPECT_EQ(projectile->transform()->parent(), nullptr) << "released by 0.8 s";
  EXPECT_FALSE(projectile->GetComponent<Engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(seed->origin, Vector3(1, 3, 3));
  const Uses sent = Sent("63738");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 2u);
  // The payload is one text joined by percent signs: the user name, the start position 1, 3, 3,
  // three zeros and the strength 0.5. Only this prefix is compared, so whatever follows it is left
  // open.
  const std::string prefix = UserInfo::Me::UserName() + "%1%3%3%0%0%0%0.5%";
  EXPECT_EQ(sent[0][1].substr(0, prefix.size()), prefix) << sent[0][1];
}

TEST_F(AccessoryLauncherTest, OtherPlayersThrowsAreReplayedAndTheOwnEchoIsIgnored) {
  InteractiveAccessoryLauncher* launcher = MakeAccessory();
  Throw(UserInfo::Me::UserName());
  EXPECT_EQ(launcher->launchAnimations, 0) << "the own throw's echo";
  Throw("Juniper");
  ASSERT_EQ(launcher->launchAnimations, 1);
  // The seeds are picked by owner name, so a seed that belongs to nobody in this test, such as the
  // template's, cannot spoil the count.
  std::vector<PaintSeed*> thrown;
  for (PaintSeed* s : Engine::FindObjectsOfType<PaintSeed>())
    if (s->ownerName == "Juniper") thrown.push_back(s);
  ASSERT_EQ(thrown.size(), 1u);
  // The position is the one in the message, (5, 1, 5), and not the accessory's own spawn point at
  // (1, 3, 3).
  EXPECT_EQ(thrown[0]->transform()->position(), Vector3(5, 1, 5));
  EXPECT_EQ(thrown[0]->Color(), Engine::Color(0.25f, 0.5f, 0.75f, 1));
  EXPECT_FALSE(thrown[0]->GetComponent<Engine::Rigidbody>()->isKinematic()) << "released at once";
  EXPECT_TRUE(Sent("63738").empty()) << "a replay is not announced again";
}

}  // namespace
