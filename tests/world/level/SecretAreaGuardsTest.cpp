// The secret-area guards: the no-switch volume's flag on the local avatar, and the obstacles and
// hint button that close an area to every species but its own, following only the local
// player's successful switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AvatarChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "support/client/NetHarness.h"
#include "world/LevelSecretAreaManager.h"
#include "world/level/SecretAreaGuards.h"

namespace {

using Engine::GameObject;

// A look of species `defId`, one the animal chart of the fixture knows.
std::shared_ptr<AvatarInfo> Look(const std::string& defId) {
  auto look = std::make_shared<AvatarInfo>(1);
  look->setDefID(defId);
  return look;
}

// The guard depends on three things that arrive separately: the area manager, the avatar's look
// and the switch replies. The tests supply each one by hand to control the order.
class SecretAreaGuardsTest : public ::testing::Test {
 protected:
  SecretAreaGuardsTest() : net_(true, 0.1) {}
  void SetUp() override {
    auto* animals = GameObject::Create("animals")->AddComponent<AvatarChartData>();
    animals->SetInstance();
    // Three species are charted: one that owns the area and two that do not, so a switch between
    // two outsiders can be tried.
    for (const char* id : {"101", "102", "103"}) {
      auto def = std::make_shared<AvatarDef>();
      def->defID = id;
      animals->CacheDef(def);
    }
    // The id 7 makes "7" the local player in the switch messages; a different user string stands
    // for somebody else.
    UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 7));
    avatar_ = GameObject::Create("LocalAvatar")->AddComponent<Avatar_Local>();
    Avatar_Local::SetInstance(avatar_);
  }
  void TearDown() override {
    // The instance and the user are static, so they are reset to keep the next test from seeing
    // this one's avatar.
    Avatar_Local::SetInstance(nullptr);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  // A manager holding area "cave" for species "101", and a guard of `areaId` with two obstacles
  // and a button, all shown as the scene has them.
  SecretAreaNavObstacle* MakeGuard(const std::string& areaId) {
    GameObject* root = GameObject::Create("SecretAreas");
    // The manager is created but not enabled here. Each test calls its MOnEnable, which lets one
    // of them start the guard first.
    manager_ = root->AddComponent<LevelSecretAreaManager>();
    GameObject* areaObject = GameObject::Create("cave");
    // The area is a child of the manager's object and is filled in before the manager is enabled.
    areaObject->transform()->SetParent(root->transform(), false);
    auto* area = areaObject->AddComponent<LevelSecretArea>();
    area->areaID = "cave";
    area->avatarID = "101";
    auto* guard = GameObject::Create("guard")->AddComponent<SecretAreaNavObstacle>();
    guard->areaID = areaId;
    for (const char* name : {"rock", "log"}) guard->navObstacles.emplace_back(GameObject::Create(name));
    guard->buttonObject = GameObject::Create("hint");
    return guard;
  }
  // The order is rock, log, button, which the expected lists below rely on.
  std::vector<bool> Shown(SecretAreaNavObstacle* guard) {
    std::vector<bool> shown;
    for (const auto& o : guard->navObstacles) shown.push_back(o->activeSelf());
    shown.push_back(guard->buttonObject->activeSelf());
    return shown;
  }
  void Switch(const std::string& user, bool success, std::shared_ptr<AvatarInfo> look) {
    AvatarSwitchMessage message(success, user, std::move(look));
    // The message is a local passed through the message manager under the same tag as a server
    // reply, so no connection is involved.
    CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarSwitch, message);
  }

  TestSupport::NetHarness net_;
  Avatar_Local* avatar_ = nullptr;
  LevelSecretAreaManager* manager_ = nullptr;
};

TEST_F(SecretAreaGuardsTest, TheWayInClosesForOtherSpeciesAndFollowsOnlyTheLocalPlayersSwitches) {
  SecretAreaNavObstacle* guard = MakeGuard("cave");
  guard->MStart();
  // Neither the manager nor the look is ready at this point. The following updates add them one at
  // a time, and guarding must start only when both are there.
  guard->MUpdate();
  EXPECT_FALSE(guard->Guarding()) << "waits for the manager and the avatar's look";
  manager_->MOnEnable();
  guard->MUpdate();
  EXPECT_FALSE(guard->Guarding());
  avatar_->setInfo(Look("101"));
  guard->MUpdate();
  ASSERT_TRUE(guard->Guarding());
  EXPECT_EQ(Shown(guard), (std::vector<bool>{false, false, false})) << "the area's own species walks in";

  struct Step {
    const char* what;
    std::string user;
    bool success;
    std::shared_ptr<AvatarInfo> look;
    std::vector<bool> shown;
  };
  // Closed means that the obstacles and the button are shown, open that they are hidden.
  const std::vector<bool> open{false, false, false}, closed{true, true, true};
  // The steps share one guard and their order matters. After the first closes the way, the next
  // three must leave it closed; two of them name species "101" and would open it if they were
  // followed.
  const std::vector<Step> steps = {
      {"to another species", "7", true, Look("102"), closed},
      {"another player's switch back", "8", true, Look("101"), closed},
      {"a refusal without a look", "7", false, nullptr, closed},
      {"a refusal naming the species", "7", false, Look("101"), closed},
      {"back to the area's species", "7", true, Look("101"), open},
  };
  // Each step is checked before the next is sent, so a wrong reaction cannot be hidden by a later
  // one.
  for (const Step& s : steps) {
    Switch(s.user, s.success, s.look);
    EXPECT_EQ(Shown(guard), s.shown) << s.what;
  }
  // The guard's first look, then the local player's two successful switches only.
  EXPECT_EQ(net_.t().log().Count("OnAvatarSwitch to 101"), 2u) << net_.t().log().Dump();
  EXPECT_EQ(net_.t().log().Count("OnAvatarSwitch to 102"), 1u) << net_.t().log().Dump();
  // The shared prefix matches both species, so 2 + 1 = 3 also shows that the three ignored replies
  // logged no switch.
  EXPECT_EQ(net_.t().log().Count("OnAvatarSwitch to "), 3u);
}

TEST_F(SecretAreaGuardsTest, AGuardOfAnUnknownAreaLeavesTheSceneAsItIs) {
  SecretAreaNavObstacle* guard = MakeGuard("nowhere");
  // The manager and the look are both ready before the guard starts, so the unknown area id is the
  // remaining reason for it not to guard.
  manager_->MOnEnable();
  avatar_->setInfo(Look("102"));
  guard->MStart();
  EXPECT_FALSE(guard->Guarding());
  Switch("7", true, Look("102"));
  EXPECT_EQ(Shown(guard), (std::vector<bool>{true, true, true}));
  // Three visible objects is also what a closed area looks like, so one is hidden by hand. A guard
  // that followed the next switch, to an outsider, would show it again.
  guard->navObstacles[0]->SetActive(false);
  Switch("7", true, Look("103"));
  EXPECT_FALSE(guard->navObstacles[0]->activeSelf()) << "no reply is followed";
}

TEST_F(SecretAreaGuardsTest, TheNoSwitchVolumeMarksTheAvatarOncePerStepAndAnyLeaverClearsIt) {
  auto* volume = GameObject::Create("volume")->AddComponent<SecretAreaForceNoSwitch>();
  // This collider is on the avatar's own object, while the pet's is on a separate one. The volume
  // has to tell them apart on a stay.
  auto* own = avatar_->gameObject()->AddComponent<Engine::SphereCollider>();
  auto* pet = GameObject::Create("pet")->AddComponent<Engine::SphereCollider>();
  net_.t().Frames(1);
  volume->OnTriggerStay(pet);
  EXPECT_FALSE(avatar_->isInNoSwitchTrigger) << "another collider's stay marks nothing";
  // No frame has passed since the pet's stay, which already used up this time step, so even the
  // avatar's own collider is ignored.
  volume->OnTriggerStay(own);
  EXPECT_FALSE(avatar_->isInNoSwitchTrigger) << "one stay handled per time step";
  // A new frame opens the next time step and lets one more stay be handled.
  net_.t().Frames(1);
  volume->OnTriggerStay(own);
  EXPECT_TRUE(avatar_->isInNoSwitchTrigger);
  volume->OnTriggerExit(pet);
  EXPECT_FALSE(avatar_->isInNoSwitchTrigger) << "a pet leaving clears it too";
  // The last handled stay was in the previous step, so without this frame the avatar's stay would
  // be dropped and the flag would remain clear.
  net_.t().Frames(1);
  volume->OnTriggerStay(own);
  EXPECT_TRUE(avatar_->isInNoSwitchTrigger) << "the avatar's next stay sets it again";
}

}  // namespace
