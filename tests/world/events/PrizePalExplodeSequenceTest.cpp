// The prize-pal burst: the spark's start and speed (the burst 1/speed seconds after set-up,
// whatever the pet's distance), the close-up and the hidden owner only for the local player's
// pal, the reply without a reward (the owner shown again, the pet and the sequence removed, no
// gift popup), and the finish, also mid-fuse, clearing the add-on's and the HUD's opening state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_PrizePal.h"
#include "actors/Avatar_Local.h"
#include "core/routines/WaitController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/avatar/ItemUseMessage.h"
#include "net/wire/XtReader.h"
#include "support/client/NetHarness.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/hud/UI_HUD.h"
#include "world/events/PrizePal_ExplodeSequence.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Drives a prize-pal burst frame by frame against a fixture that plays the client around it: the
// local user, the HUD and a recording log sink. A test builds an owner's pet with its add-on, then
// a sequence with camera, spark and burst group, and hands both to Setup with a parsed reply. Time
// then moves through Seconds, which also calls the sequence's update by hand. Because the sequence
// removes itself, tests that run it to its end set sequenceRef_ before advancing time and read the
// outcome from the pet, owner, user record and HUD.
class PrizePalExplodeSequenceTest : public ::testing::Test {
 protected:
  PrizePalExplodeSequenceTest() {
    OV::Waiters::WaitController::Init();
    me_ = UserInfo::Create("Player", UserNameStatus::Unknown, 7);
    UserInfo::Me::SetUser(me_);
    hud_ = GameObject::Create("UI_HUD")->AddComponent<UI_HUD>();
    Engine::Debug::AddSink(&log_);
  }
  ~PrizePalExplodeSequenceTest() override {
    // The sink is a member registered by address, so it has to leave the log before the members
    // are destroyed, which happens right after this body.
    Engine::Debug::RemoveSink(&log_);
    // The current user and the local avatar are static and would otherwise carry over into the
    // next test.
    UserInfo::Me::SetUser(nullptr);
    Avatar_Local::SetInstance(nullptr);
  }

  // A pet of `owner` at `at`, carrying the add-on, with the owner's record.
  Actor_Pet_PrizePal* MakePet(ActorBase* owner, const std::shared_ptr<UserInfo>& user, Vector3 at) {
    GameObject* object = GameObject::Create("PrizePalPet");
    object->transform()->SetPosition(at);
    pet_ = object->AddComponent<Actor_Pet>();
    pet_->userInfo = user;
    auto record = std::make_shared<PetInfo>(nullptr);
    // The reply names the pet by this same id, and the burst test looks it up in the owner's
    // record with it; a different value here would make that lookup come back empty from the
    // start.
    record->invId = kPetInvId;
    pet_->setInfo(record);
    pet_->SetOwnerActor(owner);
    owner->userInfo = user;
    auto* mesh = object->AddComponent<ActorMesh>();
    auto* addOn = object->AddComponent<Actor_Pet_PrizePal>();
    addOn->Setup(nullptr, mesh);
    // Puts the record in the user's own list, so that its absence after the burst proves a
    // removal.
    user->AddPet(record);
    return addOn;
  }
  PrizePal_ExplodeSequence* MakeSequence() {
    GameObject* root = GameObject::Create("Explode Sequence");
    sequence_ = root->AddComponent<PrizePal_ExplodeSequence>();
    sequence_->camera = GameObject::Create("CloseUp")->AddComponent<Engine::VirtualCamera>();
    sequence_->spark = GameObject::Create("Spark")->transform();
    // Spark and burst group both start switched off, so a test that finds one active knows the
    // sequence did it.
    sequence_->spark->gameObject()->SetActive(false);
    sequence_->groupExplode = GameObject::Create("Burst");
    sequence_->groupExplode->SetActive(false);
    return sequence_;
  }
  ItemUseMessage Reply(const std::string& owner) {
    // For the owner "Friend" the line is "aiu%-1%Friend%55%3", split at the percent signs as a
    // reply from the server would be.
    return ItemUseMessage(XtReader::Split("aiu%-1%" + owner + "%" + std::to_string(kPetInvId) + "%3"));
  }
  // Frames of 0.1 s, the sequence's update in each while it is there.
  void Seconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.9 gives 19 frames, and 3.3 gives 33 even if the
    // float product lands just under it.
    for (int i = static_cast<int>(seconds * 10 + 0.5f); i > 0; --i) {
      net_.t().Frames(1);
      // Without sequenceRef_ set, time passes but the sequence gets no update. The check is
      // repeated each frame because the sequence may be destroyed partway through the loop.
      if (sequenceRef_) sequenceRef_->MUpdate();
    }
  }

  static constexpr int32_t kPetInvId = 55;
  // Initialised before the constructor body runs, so the harness is up before the fixture creates
  // its first object.
  TestSupport::NetHarness net_{true, 0.1};
  Engine::RecordingLogSink log_;
  std::shared_ptr<UserInfo> me_;
  UI_HUD* hud_ = nullptr;
  Actor_Pet* pet_ = nullptr;
  PrizePal_ExplodeSequence* sequence_ = nullptr;
  // Turns false once the sequence is destroyed, whereas the raw sequence_ pointer would dangle.
  Engine::Ref<PrizePal_ExplodeSequence> sequenceRef_;
};

TEST_F(PrizePalExplodeSequenceTest, TheBurstComesOneOverSpeedSecondsAfterSetUpWhateverTheDistance) {
  struct Case {
    float speed;
    Vector3 petAt;
    float lastFrameBefore;  // the burst comes within the next 0.2 s
  };
  // At speed 0.5 the fuse lasts 1 / 0.5 = 2 s, both for a pet at the origin and for one 50 units
  // away. At 0.3 it lasts about 3.33 s, between the 3.3 s checked first and the 3.5 s checked
  // next.
  for (const Case& c : {Case{0.5f, {0, 0, 0}, 1.9f}, Case{0.5f, {30, 0, -40}, 1.9f}, Case{0.3f, {3, 0, 3}, 3.3f}}) {
    SCOPED_TRACE(c.speed);
    auto other = UserInfo::Create("Friend", UserNameStatus::Unknown, 8);
    auto* owner = GameObject::Create("friend")->AddComponent<ActorBase>();
    Actor_Pet_PrizePal* addOn = MakePet(owner, other, c.petAt);
    MakeSequence();
    sequence_->speed = c.speed;
    sequenceRef_ = sequence_;
    ItemUseMessage reply = Reply("Friend");
    sequence_->Setup(addOn, reply);
    EXPECT_EQ(sequence_->startPoint, c.petAt + Vector3(0, 0.3f, -2));
    EXPECT_TRUE(sequence_->spark->gameObject()->activeSelf());
    Seconds(c.lastFrameBefore);
    EXPECT_FALSE(sequence_->Exploded());
    EXPECT_TRUE(addOn->opening);
    // Spark and burst are held by references of their own, since the sequence may already be gone
    // when the 0.2 s are over and must not be read through then.
    Engine::Ref<Engine::Transform> spark(sequence_->spark.get());
    Engine::Ref<GameObject> burst(sequence_->groupExplode.get());
    Seconds(0.2f);
    EXPECT_FALSE(spark->gameObject()->activeSelf());
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_EQ(burst->transform()->position(), c.petAt) << "where the spark reached the pet";
    EXPECT_EQ(other->GetPetWithInvId(kPetInvId, false), nullptr) << "the pet left its owner's record";
    net_.t().Frames(1);
    EXPECT_FALSE(sequenceRef_) << "no reward: the sequence goes at once";
  }
}

TEST_F(PrizePalExplodeSequenceTest, OnlyTheLocalPlayersPalGetsTheCloseUpAndHidesTheOwner) {
  struct Case {
    bool local;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.local ? "local" : "other");
    ActorBase* owner = nullptr;
    std::shared_ptr<UserInfo> user = me_;
    if (c.local) {
      auto* avatar = GameObject::Create("me")->AddComponent<Avatar_Local>();
      Avatar_Local::SetInstance(avatar);
      owner = avatar;
    } else {
      user = UserInfo::Create("Friend", UserNameStatus::Unknown, 8);
      owner = GameObject::Create("friend")->AddComponent<ActorBase>();
    }
    Actor_Pet_PrizePal* addOn = MakePet(owner, user, {0, 0, 4});
    // The local player's pet is also held in the avatar's active-pet slot, which has to be empty
    // after the burst.
    if (c.local) static_cast<Avatar_Local*>(owner)->ActivePetPrimary = pet_;
    MakeSequence();
    sequenceRef_ = sequence_;
    ItemUseMessage reply = Reply(user->userName());
    sequence_->Setup(addOn, reply);
    EXPECT_EQ(sequence_->IsLocal(), c.local);
    EXPECT_EQ(sequence_->camera->enabled(), c.local);
    // The pet stands at (0, 0, 4), so the camera is 2 above it and 5 back along z. It is placed
    // for both owners but enabled just for the local one.
    EXPECT_EQ(sequence_->camera->transform()->position(), Vector3(0, 2, -1));
    EXPECT_EQ(sequence_->camera->lookAt.get(), pet_->transform());
    // Hiding works through a zero scale, so the owner's object itself is not what has to be
    // checked for being active.
    EXPECT_EQ(owner->transform()->localScale(), c.local ? Vector3(0, 0, 0) : Vector3(1, 1, 1));
    Engine::Ref<Actor_Pet> pet(pet_);
    // The speed keeps its default here, and these 34 frames have to cover the whole fuse.
    Seconds(3.4f);
    EXPECT_EQ(owner->transform()->localScale(), Vector3(1, 1, 1)) << "shown again after a burst without a reward";
    net_.t().Frames(1);
    EXPECT_FALSE(sequenceRef_);
    EXPECT_FALSE(pet) << "the pet actor is removed";
    if (c.local) {
      EXPECT_FALSE(static_cast<Avatar_Local*>(owner)->ActivePetPrimary) << "through the active-pet slot";
    }
    EXPECT_FALSE(UI_Popup_Gift::DelayGiftPopupsUntilTs) << "untouched";
    // The second pass is about another player's pet and must not find the avatar of the first.
    Avatar_Local::SetInstance(nullptr);
  }
}

TEST_F(PrizePalExplodeSequenceTest, DestroyingMidFuseFinishesAndClearsTheOpeningState) {
  auto other = UserInfo::Create("Friend", UserNameStatus::Unknown, 8);
  auto* owner = GameObject::Create("friend")->AddComponent<ActorBase>();
  Actor_Pet_PrizePal* addOn = MakePet(owner, other, {0, 0, 4});
  MakeSequence();
  sequenceRef_ = sequence_;
  // Two names are set so that the finish has to take out its own owner's and leave "Someone" in
  // place.
  hud_->SetPrizePalOpening(true, "Friend");
  hud_->SetPrizePalOpening(true, "Someone");
  ItemUseMessage reply = Reply("Friend");
  sequence_->Setup(addOn, reply);
  Seconds(1);
  // Guards the premise: had the burst come within the first second, the rest would not test an
  // interrupted fuse.
  ASSERT_TRUE(sequence_->Opening());
  sequence_->MOnDestroy();  // as the managed loop calls it on destruction
  Engine::Object::Destroy(sequence_->gameObject());
  net_.t().Frames(1);
  EXPECT_FALSE(sequenceRef_);
  EXPECT_FALSE(addOn->opening);
  EXPECT_EQ(hud_->PrizePalsBeingOpened(), std::vector<std::string>({"Someone"}));
  EXPECT_EQ(log_.Count("can't finish prize pal sequence"), 0u);
}

TEST_F(PrizePalExplodeSequenceTest, AFinishWithoutThePetLogsTheMissingInfo) {
  MakeSequence();
  // Setup was not called, so the sequence knows no add-on; it logs the problem and still switches
  // its object off.
  sequence_->Finish();
  EXPECT_EQ(log_.Count("can't finish prize pal sequence brecause prize pal info is missing"), 1u);
  EXPECT_FALSE(sequence_->gameObject()->activeSelf());
}

}  // namespace
