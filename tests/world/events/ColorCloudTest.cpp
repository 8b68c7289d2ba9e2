// The pack hideout's colour cloud: it removes itself outside a hideout; a player standing under it
// at load must step out once before a use; a use sends "dccu" and, after the paint delay, "dccp";
// the use push drops the cloud, lights the palette and rises it again after the sequence length,
// turning the local user forward and freeing it; the paint push shows the local player's colours
// at once and another's after the delay; a lost use push frees the avatar; a dinosaur or fantasy
// animal is refused and sends nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LevelDef.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "net/wire/XtReader.h"
#include "support/client/NetHarness.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"
#include "world/events/ColorCloud.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Drives one cloud through its whole cycle with hand-made frames and hand-made server pushes. The
// fixture sets up the chart values, a hideout room and the local avatar; MakeCloud then builds the
// object tree and starts the cloud. Tests move the avatar with StandAt, let time pass with
// Seconds, answer with Use or Paint, and read the result from Sent(), the cloud's flags and the
// scene objects. The chart values must be cached before MakeCloud, since the cloud takes them over
// when it starts. Distances are along z, with the cloud at z 6 and a reach of 1.5.
constexpr int32_t kMe = 7;
constexpr int32_t kOther = 8;

class ColorCloudTest : public ::testing::Test {
 protected:
  ColorCloudTest() {
    OV::Waiters::WaitController::Init();
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    // The test's timing rests on these four: a reach of 1.5, a sequence of 4 s, a paint delay of 1
    // s and a delay of 2 s for another player's colours.
    Global(ColorCloud::kActivationDistanceGlobal, 1.5f);
    Global(ColorCloud::kSequenceTimeGlobal, 4);
    Global(ColorCloud::kPaintDelayGlobal, 1);
    Global(ColorCloud::kOthersColorDelayGlobal, 2);
    rooms_ = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms_->InitInternal();
    // Without this the cloud would remove itself on starting, and only the first test wants that.
    rooms_->IsPackHideout = true;
    me_ = UserInfo::Create("Player", UserNameStatus::Unknown, kMe);
    UserInfo::Me::SetUser(me_);
    avatar_ = GameObject::Create("me")->AddComponent<Avatar_Local>();
    avatar_->userInfo = me_;
    myLook_ = std::make_shared<AvatarInfo>(1);
    avatar_->setInfo(myLook_);
    Avatar_Local::SetInstance(avatar_);
    me_->CurrentAvatar = avatar_;
  }
  ~ColorCloudTest() override {
    // Runs while the room manager and the avatar are still set. Tests that disable the cloud
    // themselves set cloud_ to null, so it is not disabled twice.
    if (cloud_) cloud_->MOnDisable();
    UserInfo::Me::SetUser(nullptr);
    Avatar_Local::SetInstance(nullptr);
    AvatarManager::ClearRegistry();
    rooms_->DeinitInternal();
  }

  void Global(const char* id, float value) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->floatValue = value;
    globals_->CacheDef(def);
  }
  // Builds the smallest tree the cloud works on: the group raised to local height 6 with the rain
  // under it, the palette and the glow ray. The references are filled in before MOnEnable and
  // MStart, which are called by hand in that order.
  ColorCloud* MakeCloud() {
    GameObject* root = GameObject::Create("ColorCloud");
    root->transform()->SetPosition({0, 0, 6});
    cloud_ = root->AddComponent<ColorCloud>();
    GameObject* group = GameObject::Create("Cloud");
    group->transform()->SetParent(root->transform(), false);
    group->transform()->SetLocalPosition({0, 6, 0});
    rain_ = GameObject::Create("Rain")->AddComponent<Engine::ParticleSystem>();
    rain_->transform()->SetParent(group->transform(), false);
    cloud_->groupCloud = group;
    GameObject* palette = GameObject::Create("Palette");
    palette->transform()->SetParent(root->transform(), false);
    auto* renderer = palette->AddComponent<Engine::MeshRenderer>();
    material_ = Engine::Asset::Make<Engine::Material>(nullptr);
    // Starts black, so the 205/255 checked later must have been written by the cloud and cannot be
    // left over from the setup.
    material_->SetColor(Engine::Color{0, 0, 0, 1});
    renderer->SetSharedMaterial(material_);
    cloud_->rendererPallete = renderer;
    GameObject* ray = GameObject::Create("GlowRay");
    ray->transform()->SetParent(root->transform(), false);
    // A y scale of 0 is the ray's unlit state; it grows to 1 while the cloud is in use.
    ray->transform()->SetLocalScale({1, 0, 1});
    cloud_->transformColorGlowRay = ray->transform();
    cloud_->MOnEnable();
    cloud_->MStart();
    return cloud_;
  }
  void StandAt(Vector3 p) { avatar_->transform()->SetPosition(p); }
  // Frames of 0.1 s, the cloud's update in each.
  void Seconds(float seconds) {
    // The added 0.5 rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.1 gives 1 frame and 3.8 gives 38.
    for (int i = static_cast<int>(seconds * 10 + 0.5f); i > 0; --i) {
      net_.t().Frames(1);
      if (cloud_) cloud_->MUpdate();
    }
  }
  // Keeps just the cloud's own commands, since the harness records whatever the client sends. The
  // list grows over the whole test, so later checks include the earlier commands.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& line : net_.SentLines())
      if (line.starts_with("dcc")) out.push_back(line);
    return out;
  }
  // Splits a line such as "dccu%-1%7" as the wire would and hands it straight to the cloud,
  // without the message bus. The last field is the user the push is about.
  void Use(int32_t user) {
    ColorCloudUseMessage message(XtReader::Split("dccu%-1%" + std::to_string(user)));
    cloud_->OnUse(message);
  }
  void Paint(int32_t user, const char* c1, const char* c2) {
    ColorCloudPaintMessage message(XtReader::Split("dccp%-1%" + std::to_string(user) + "%" + c1 + "%" + c2));
    cloud_->OnPaint(message);
  }
  // Local height under the root: 6 is raised, 0 is down.
  float CloudHeight() const { return cloud_->groupCloud->transform()->localPosition().y; }

  // Declared first, so the runtime is there before the constructor body creates objects and goes
  // away after the other members.
  TestSupport::NetHarness net_{true, 0.1};
  GlobalChartData* globals_ = nullptr;
  RoomManager* rooms_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  Avatar_Local* avatar_ = nullptr;
  std::shared_ptr<AvatarInfo> myLook_;
  ColorCloud* cloud_ = nullptr;
  Engine::ParticleSystem* rain_ = nullptr;
  Engine::Material* material_ = nullptr;
};

TEST_F(ColorCloudTest, OutsideAPackHideoutTheCloudRemovesItself) {
  rooms_->IsPackHideout = false;
  MakeCloud();
  // A tracking reference that turns false once the object is destroyed, where a plain pointer
  // would dangle.
  Engine::Ref<GameObject> kept(cloud_->gameObject());
  cloud_->MOnDisable();
  // Cleared before the frame in which the object goes, so the destructor does not touch it
  // afterwards.
  cloud_ = nullptr;
  net_.t().Frames(1);
  EXPECT_FALSE(kept);
}

TEST_F(ColorCloudTest, StartLoadsTheChartValuesRaisesTheCloudAndDarkensThePalette) {
  MakeCloud();
  EXPECT_FLOAT_EQ(cloud_->_activationDistance, 1.5f);
  EXPECT_FLOAT_EQ(cloud_->_sequenceTime, 4);
  Seconds(1);
  EXPECT_FLOAT_EQ(CloudHeight(), 6);
  // Once up, the group is switched off altogether, so height and active state have to be checked
  // separately.
  EXPECT_FALSE(cloud_->groupCloud->activeSelf());
  EXPECT_FALSE(rain_->emission().enabled);
  const Engine::Color dark = material_->color();
  EXPECT_NEAR(dark.r, 205 / 255.0f, 1e-4);
  EXPECT_NEAR(dark.b, 205 / 255.0f, 1e-4);
  EXPECT_FLOAT_EQ(dark.a, 1);
}

TEST_F(ColorCloudTest, APlayerUnderTheCloudAtLoadMustStepOutBeforeAUse) {
  // Only 0.5 from the cloud and so inside the reach of 1.5, yet a full second there must not count
  // as a use.
  StandAt({0, 0, 6.5f});
  MakeCloud();
  Seconds(1);
  EXPECT_TRUE(Sent().empty()) << "not re-armed yet";
  EXPECT_FALSE(cloud_->IsMe);
  // 3 away, out of reach; one update out here is enough to arm the cloud. Coming back to z 5,
  // which is 1 away, then triggers it.
  StandAt({0, 0, 3});
  Seconds(0.1f);
  StandAt({0, 0, 5});
  Seconds(0.1f);
  EXPECT_EQ(Sent(), std::vector<std::string>({"dccu"}));
  EXPECT_TRUE(cloud_->IsMe);
  EXPECT_TRUE(cloud_->_posLock);
  EXPECT_FLOAT_EQ(avatar_->transform()->position().z, 6) << "held at the cloud";
  // 0.8 s after the use is still short of the 1 s paint delay, and the next 0.3 s brings it to 1.1
  // s. Staying off the exact second keeps the check free of rounding in the summed frames.
  Seconds(0.8f);
  EXPECT_EQ(Sent(), std::vector<std::string>({"dccu"}));
  Seconds(0.3f);
  EXPECT_EQ(Sent(), std::vector<std::string>({"dccu", "dccp"})) << "after the paint delay";
}

TEST_F(ColorCloudTest, AUsePushDropsTheCloudForTheSequenceAndFreesTheLocalUser) {
  StandAt({0, 0, 0});
  MakeCloud();
  // One update at 6 away arms the cloud before the avatar steps under it.
  Seconds(0.1f);
  StandAt({0, 0, 6});
  Seconds(0.1f);
  ASSERT_TRUE(cloud_->IsMe);
  // Plays the server's answer to the "dccu" just sent. It ends the wait for a lost push and starts
  // the drop and the sequence timer.
  Use(kMe);
  EXPECT_TRUE(cloud_->_activated);
  EXPECT_FALSE(cloud_->_reset);
  EXPECT_FLOAT_EQ(cloud_->UseWaitLeft(), 0) << "the use came";
  Seconds(0.5f);
  EXPECT_TRUE(cloud_->groupCloud->activeSelf());
  EXPECT_FLOAT_EQ(CloudHeight(), 0);
  EXPECT_TRUE(rain_->emission().enabled) << "rains once down";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(material_->color().r, 1) << "bright";
  EXPECT_FLOAT_EQ(cloud_->transformColorGlowRay->localScale().y, 1);

  Use(kOther);  // a later use restarts the timer
  // 4.5 s after the first push but 3.5 s after the second. Without the restart the 4 s sequence
  // would already be over here. The next 0.6 s passes the new end.
  Seconds(3.5f);
  EXPECT_TRUE(cloud_->_activated);
  // Another user's push must not take the local user's turn away.
  EXPECT_TRUE(cloud_->IsMe);
  Seconds(0.6f);
  EXPECT_FALSE(cloud_->_activated);
  EXPECT_FALSE(cloud_->IsMe);
  EXPECT_FALSE(cloud_->_posLock);
  EXPECT_EQ(avatar_->Mover()->State(), ActorMoverState::MoveInWorld);
  Seconds(1);
  EXPECT_FLOAT_EQ(CloudHeight(), 6);
  EXPECT_FALSE(cloud_->groupCloud->activeSelf());
  EXPECT_FALSE(rain_->emission().enabled);
  EXPECT_FLOAT_EQ(cloud_->transformColorGlowRay->localScale().y, 0);
  // The avatar was held at z 6 and is now 0.2 away, so it has not been out of reach since its use;
  // a second "dccu" here would mean an endless loop of uses.
  StandAt({0, 0, 6.2f});
  Seconds(0.5f);
  EXPECT_EQ(Sent(), std::vector<std::string>({"dccu", "dccp"})) << "not re-armed until out of range";
}

TEST_F(ColorCloudTest, ALostUsePushFreesTheAvatarAfterTheSequenceLength) {
  StandAt({0, 0, 0});
  MakeCloud();
  Seconds(0.1f);
  StandAt({0, 0, 6});
  Seconds(0.1f);
  ASSERT_TRUE(cloud_->_posLock);
  // No push is delivered in this test, so the release can only come from the cloud's own wait:
  // still held at 3.8 s, free at 4 s.
  Seconds(3.8f);
  EXPECT_TRUE(cloud_->_posLock);
  Seconds(0.2f);
  EXPECT_FALSE(cloud_->_posLock);
  EXPECT_FALSE(cloud_->IsMe);
  StandAt({0, 0, 3});
  Seconds(0.1f);
  // While the lock is on, an update puts the avatar back at z 6, so keeping z 3 shows that the
  // lock is really gone.
  EXPECT_FLOAT_EQ(avatar_->transform()->position().z, 3) << "walks freely";
}

TEST_F(ColorCloudTest, PaintShowsTheLocalColoursAtOnceAndAnothersAfterTheDelay) {
  auto* other = GameObject::Create("other")->AddComponent<Avatar_Local>();
  auto otherUser = UserInfo::Create("Friend", UserNameStatus::Unknown, kOther);
  other->userInfo = otherUser;
  auto otherLook = std::make_shared<AvatarInfo>(2);
  other->setInfo(otherLook);
  // The paint push carries just a user ID, so the other avatar has to be registered for the cloud
  // to find it.
  AvatarManager::Register(other);
  MakeCloud();
  // Stands in for a use in progress, so the paint push has a lock to release without running the
  // sequence.
  cloud_->_posLock = true;
  cloud_->IsMe = true;

  Paint(kMe, "2966", "2965");
  EXPECT_EQ(myLook_->colorBody1DefID(), "2966");
  EXPECT_EQ(myLook_->colorBody2DefID(), "2965");
  EXPECT_FALSE(myLook_->IsDirty(ActorDirtyType::BodyColor)) << "pushed to the actors at once";
  EXPECT_FALSE(cloud_->_posLock) << "released";

  Paint(kOther, "2968", "2967");
  EXPECT_EQ(otherLook->colorBody1DefID(), "2968");
  EXPECT_EQ(otherLook->colorBody2DefID(), "2967");
  // The new colours are in the data at once, while the dirty mark shows that the actors have not
  // been refreshed yet. That step waits for the 2 s delay, checked at 1.9 s and 2.1 s.
  EXPECT_TRUE(otherLook->IsDirty(ActorDirtyType::BodyColor));
  Seconds(1.9f);
  EXPECT_TRUE(otherLook->IsDirty(ActorDirtyType::BodyColor));
  Seconds(0.2f);
  EXPECT_FALSE(otherLook->IsDirty(ActorDirtyType::BodyColor)) << "after the other player's delay";

  Paint(99, "1", "2");  // not in the room: nothing to paint
  Use(99);
  EXPECT_TRUE(cloud_->_activated) << "the cloud still drops for a user it cannot see";
}

TEST_F(ColorCloudTest, DinosaursAndFantasyAnimalsAreRefusedAndSendNothing) {
  struct Case {
    bool dino, fantasy;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.dino ? "dinosaur" : "fantasy");
    auto def = std::make_shared<AvatarDef>();
    def->isDino_ = c.dino;
    def->isFantasy = c.fantasy;
    myLook_->def = def;
    StandAt({0, 0, 0});
    MakeCloud();
    Seconds(0.1f);
    StandAt({0, 0, 6});
    // Longer than the 1 s paint delay, so a "dccp" sent without its "dccu" would be noticed too.
    Seconds(1.5f);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(cloud_->IsMe);
    EXPECT_FALSE(cloud_->_posLock);
    // Each row makes its own cloud, and the destructor sees only the one in cloud_, so this one is
    // shut down here.
    cloud_->MOnDisable();
    cloud_ = nullptr;
  }
}

}  // namespace
