// The prize-pal add-on: it listens under its pet's inventory id (only with a mover), the tagged
// item-use reply starts the opening once and the listener goes; the window's confirmation asks
// the server only for a current pet; the local player's pal alone gets a tap target, which opens
// the prize-pal window and is active only while the local avatar walks in the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_PrizePal.h"
#include "actors/Avatar_Local.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/HMACUtils.h"
#include "net/connection/SentRequest.h"
#include "net/replies/avatar/ItemUseMessage.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/wire/XtReader.h"
#include "support/client/NetHarness.h"
#include "ui/hud/UI_HUD.h"
#include "ui/pets/UI_Window_PrizePal.h"
#include "util/GetLayer.h"
#include "world/Touchable.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Holds what the tests share. pet_, mesh_ and record_ belong to the pal made by the latest MakePal
// call, so a test that makes two pals must keep its own pointer to the first.
class ActorPetPrizePalTest : public ::testing::Test {
 protected:
  // The statics are reset before the HUD and the user exist, because an earlier test in the same
  // process may have left openings, requests or a local avatar behind.
  ActorPetPrizePalTest() {
    OV::Waiters::WaitController::Init();
    AvatarXtHandler::ResetForTesting();
    // Fixes the signature, so a sent item use can be compared as one whole line ending in SIG.
    HMACUtils::SetSignatureForTesting("SIG");
    net_.SetOnline(true, true);
    me_ = UserInfo::Create("Player", UserNameStatus::Unknown, 7);
    UserInfo::Me::SetUser(me_);
    hud_ = GameObject::Create("UI_HUD")->AddComponent<UI_HUD>();
    UI_Window_PrizePal::Openings().clear();
    Engine::Debug::AddSink(&log_);
  }
  // log_ is a member and dies only after this body, so the sink has to be taken off here or the
  // log would keep a pointer to a destroyed object. The user and avatar statics are emptied for
  // the same reason.
  ~ActorPetPrizePalTest() override {
    Engine::Debug::RemoveSink(&log_);
    UI_Window_PrizePal::Openings().clear();
    Avatar_Local::SetInstance(nullptr);
    UserInfo::Me::SetUser(nullptr);
    HMACUtils::ResetForTesting();
    AvatarXtHandler::ResetForTesting();
  }

  // The local avatar, walking in the world.
  Avatar_Local* MakeLocalAvatar() {
    GameObject* object = GameObject::Create("me");
    object->AddComponent<Actor_Mover_World>();
    auto* avatar = object->AddComponent<Avatar_Local>();
    Avatar_Local::SetInstance(avatar);
    return avatar;
  }
  // A pet of `user` carrying the add-on; with a mover unless told otherwise; the local avatar's
  // first pet when `local`.
  Actor_Pet_PrizePal* MakePal(const std::shared_ptr<UserInfo>& user, bool local, bool withMover = true) {
    // The order matters: the mover, the pet's record and, for a local pal, the avatar's
    // ActivePetPrimary are all in place before MOnEnable, since enabling is when the add-on
    // decides whether to listen and under which tag.
    GameObject* object = GameObject::Create("PrizePalPet");
    if (withMover) object->AddComponent<Actor_Mover_World>();
    pet_ = object->AddComponent<Actor_Pet>();
    pet_->userInfo = user;
    record_ = std::make_shared<PetInfo>(nullptr);
    record_->invId = kPetInvId;
    user->AddPet(record_);
    pet_->setInfo(record_);
    // Replaces the current Avatar_Local instance with a new one, so a test that loops has to clear
    // the instance between cases.
    if (local) MakeLocalAvatar()->ActivePetPrimary = pet_;
    mesh_ = object->AddComponent<ActorMesh>();
    auto* addOn = object->AddComponent<Actor_Pet_PrizePal>();
    addOn->Setup(nullptr, mesh_);
    addOn->MOnEnable();  // as the managed loop calls it
    return addOn;
  }
  static void Send(const std::string& owner, int32_t invId) {
    // Builds the reply from its wire form: owner Player and id 55 give "aiu%-1%Player%55%1". The
    // callers check the result right after the call, without running a frame.
    ItemUseMessage reply(XtReader::Split("aiu%-1%" + owner + "%" + std::to_string(invId) + "%1"));
    CoreMessageManager::SendTaggedMessage(reply);
  }
  // Joins the command and its parameters with spaces, so a use of item 55 reads "aiu 55 1 SIG".
  // Requests with another command are left out and cannot disturb the comparison.
  std::vector<std::string> SentUses() {
    std::vector<std::string> lines;
    for (const SentRequest& r : net_.Sent()) {
      std::string line = r.command;
      for (const std::string& p : r.parameters) line += " " + p;
      if (r.command == "aiu") lines.push_back(line);
    }
    return lines;
  }

  static constexpr int32_t kPetInvId = 55;
  // The second argument is the length of a frame in seconds, so Frames(50) passes 5 s. Being
  // declared first, the harness is built before the other members and destroyed after them.
  TestSupport::NetHarness net_{true, 0.1};
  Engine::RecordingLogSink log_;
  std::shared_ptr<UserInfo> me_;
  UI_HUD* hud_ = nullptr;
  Actor_Pet* pet_ = nullptr;
  ActorMesh* mesh_ = nullptr;
  std::shared_ptr<PetInfo> record_;
};

TEST_F(ActorPetPrizePalTest, TheReplyTaggedWithThePetStartsTheOpeningOnceForAnyOwner) {
  struct Case {
    const char* owner;
    bool local;
  };
  // The owner's name and the local flag change together: Player is me_ with a local avatar, Friend
  // has server id 8 and none. Both pals use id 55, so the tag is "55" in both passes.
  for (const Case& c : {Case{"Player", true}, Case{"Friend", false}}) {
    SCOPED_TRACE(c.owner);
    const std::shared_ptr<UserInfo> user = c.local ? me_ : UserInfo::Create(c.owner, UserNameStatus::Unknown, 8);
    Actor_Pet_PrizePal* addOn = MakePal(user, c.local);
    EXPECT_EQ(addOn->ListenerTag(), "55");
    // 56 is one off the pet's id and reaches the bus under another tag, so neither the add-on nor
    // the HUD may react.
    Send(c.owner, 56);
    EXPECT_FALSE(addOn->opening) << "another item's use";
    EXPECT_TRUE(hud_->PrizePalsBeingOpened().empty());
    Send(c.owner, kPetInvId);
    EXPECT_TRUE(addOn->opening);
    EXPECT_EQ(hud_->PrizePalsBeingOpened(), std::vector<std::string>({c.owner}));
    EXPECT_EQ(hud_->PrizePalOpeningLocal(), c.local);
    EXPECT_EQ(addOn->ListenerTag(), "") << "the listener goes with the first reply";
    // Ends the opening by hand. It has to clear both the add-on's flag and the owner's name in the
    // HUD, so that the next reply is judged from a clean start.
    addOn->HandleFinish();
    EXPECT_FALSE(addOn->opening);
    EXPECT_TRUE(hud_->PrizePalsBeingOpened().empty());
    Send(c.owner, kPetInvId);
    EXPECT_FALSE(addOn->opening) << "a second use of the same item is not heard";
    EXPECT_TRUE(hud_->PrizePalsBeingOpened().empty());
    // Without this the Friend pass would still see the avatar of the first pass as the local one.
    Avatar_Local::SetInstance(nullptr);
  }
}

TEST_F(ActorPetPrizePalTest, APalWithoutAMoverOrAfterItsDisableHearsNothing) {
  // The two false arguments leave out the local avatar and the mover. The record still has id 55,
  // so only the missing mover explains the empty tag.
  Actor_Pet_PrizePal* still = MakePal(me_, false, false);
  EXPECT_EQ(still->ListenerTag(), "");
  Send("Player", kPetInvId);
  EXPECT_FALSE(still->opening);

  auto friendUser = UserInfo::Create("Friend", UserNameStatus::Unknown, 8);
  Actor_Pet_PrizePal* disabled = MakePal(friendUser, false);
  // This pal has a mover and was enabled, so it did listen; the disable has to take the listener
  // away again.
  disabled->MOnDisable();
  EXPECT_EQ(disabled->ListenerTag(), "");
  Send("Friend", kPetInvId);
  EXPECT_FALSE(disabled->opening);
  EXPECT_TRUE(hud_->PrizePalsBeingOpened().empty());
}

TEST_F(ActorPetPrizePalTest, TheConfirmationAsksTheServerOnlyForACurrentPet) {
  enum class Slot { Primary, Secondary, None };
  struct Case {
    Slot slot;
    std::vector<std::string> sent;
    size_t errors;
  };
  for (const Case& c : {Case{Slot::Primary, {"aiu 55 1 SIG"}, 0}, Case{Slot::Secondary, {"aiu 55 1 SIG"}, 0},
                        Case{Slot::None, {}, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.slot));
    // 50 frames of 0.1 s let 5 s pass, so the same request for item 55 is not held back as a
    // repeat of the previous case.
    net_.t().Frames(50);  // past the request's repeat interval
    net_.Sent().clear();
    AvatarXtHandler::ResetForTesting();
    Actor_Pet_PrizePal* addOn = MakePal(me_, true);
    // A second pet with id 99 fills the primary slot unless the pal has it. In the Secondary case
    // the add-on must therefore look past a primary that does not match; in the None case neither
    // slot matches.
    const auto other = std::make_shared<PetInfo>(nullptr);
    other->invId = 99;
    me_->AddPet(other);
    me_->SetCurrentPetInfoPrimary(c.slot == Slot::Primary ? record_ : other);
    me_->SetCurrentPetInfoSecondary(c.slot == Slot::Secondary ? record_ : nullptr);
    // The sink keeps its lines over all passes, so each case compares the growth of the count and
    // not the total.
    const size_t before = log_.Count("Prize Pal : Neither Current pet infos match prize pal info");
    addOn->Open();
    EXPECT_EQ(SentUses(), c.sent);
    EXPECT_EQ(log_.Count("Prize Pal : Neither Current pet infos match prize pal info") - before, c.errors);
    EXPECT_TRUE(hud_->PrizePalOpeningLocal()) << "the HUD is told first";
    // No reply arrives here to end the opening, so the HUD is reset by hand; otherwise the next
    // pass would find the flag already set.
    hud_->SetPrizePalOpening(false, "Player");
    me_->SetCurrentPetInfoPrimary(nullptr);
    me_->SetCurrentPetInfoSecondary(nullptr);
    Avatar_Local::SetInstance(nullptr);
  }

  // While the opening runs the confirmation does nothing.
  net_.t().Frames(50);
  net_.Sent().clear();
  AvatarXtHandler::ResetForTesting();
  Actor_Pet_PrizePal* addOn = MakePal(me_, true);
  me_->SetCurrentPetInfoPrimary(record_);
  // Set directly, without a reply. Open must then return before it tells the HUD as well as before
  // it asks the server, which is why both are checked, although the pet is a current one.
  addOn->opening = true;
  addOn->Open();
  EXPECT_TRUE(SentUses().empty());
  EXPECT_FALSE(hud_->PrizePalOpeningLocal());
}

TEST_F(ActorPetPrizePalTest, OnlyTheLocalPalsTapTargetOpensTheWindowAndOnlyWhileTheAvatarWalks) {
  auto friendUser = UserInfo::Create("Friend", UserNameStatus::Unknown, 8);
  Actor_Pet_PrizePal* others = MakePal(friendUser, false);
  // Both pals get the same three frames, so the missing target of the other player's pal is not
  // just a target that is still to come.
  net_.t().Frames(3);
  EXPECT_EQ(others->TouchObject(), nullptr);
  // Called directly, because without a target there is nothing to tap; the handler itself must
  // also refuse a pal that is not the local player's.
  others->HandleTouch();
  EXPECT_TRUE(UI_Window_PrizePal::Openings().empty()) << "another player's pal does nothing on tap";

  Actor_Pet_PrizePal* mine = MakePal(me_, true);
  net_.t().Frames(3);
  GameObject* touch = mine->TouchObject();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->name(), "Prize Pal Touch Object");
  EXPECT_EQ(touch->transform()->parent(), mesh_->transform());
  EXPECT_EQ(touch->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(touch->layer(), GetLayer::TouchCollision());
  auto* box = touch->GetComponent<Engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), Vector3(0.5f, 0.5f, 0.5f));
  auto* target = touch->GetComponent<Touchable>();
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->isTappable);

  // Goes through the handler the add-on put on its target, so this checks the whole path from the
  // tap to the window's opening record and the HUD's loading state.
  target->TouchTap();
  ASSERT_EQ(UI_Window_PrizePal::Openings().size(), 1u);
  EXPECT_EQ(UI_Window_PrizePal::Openings()[0].pet, record_);
  EXPECT_EQ(UI_Window_PrizePal::Openings()[0].prizePal.get(), mine);
  EXPECT_TRUE(hud_->IsLoading());

  // This is the mover of the player's avatar, not the one on the pet's own object; the target
  // follows the avatar's state.
  Actor_Mover_World* mover = Avatar_Local::instance()->Mover();
  ASSERT_NE(mover, nullptr);
  struct Case {
    ActorMoverState state;
    bool active;
  };
  // MoveInWorld comes last on purpose: it shows that the target comes back after being switched
  // off, and leaves it active for the tap after the disable.
  for (const Case& c : {Case{ActorMoverState::Slide, false}, Case{ActorMoverState::Flight, false},
                        Case{ActorMoverState::ParentedToAnimatedTransform, false},
                        Case{ActorMoverState::MoveInWorld, true}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    mover->SetState(c.state);
    mine->MUpdate();
    EXPECT_EQ(touch->activeSelf(), c.active);
  }
  mine->MOnDisable();
  target->TouchTap();
  EXPECT_EQ(UI_Window_PrizePal::Openings().size(), 1u) << "no tap handler while disabled";
}

}  // namespace
