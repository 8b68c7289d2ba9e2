// Room airdrops: the spot every client picks for a drop id (the runtime's own draws), the
// handler placing, skipping and clearing crates and calling its resident owl home, the crate's
// owl delivery (closed during the descent, tappable once landed), the item viewer for a
// non-member without the member-gifts switch, and the opened crate's prize and delayed claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/catalogue/WorldFeatureDefs.h"
#include "data/defs/GlobalDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/icecavern/IceCavernCollectableSimpleAnimate.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/ads/AirdropMessages.h"
#include "support/client/NetHarness.h"
#include "ui/inventory/UI_Popup_ItemViewer.h"
#include "world/AirdropManager.h"
#include "world/NPC.h"
#include "world/RoomManager.h"
#include "world/Touchable.h"
#include "world/TravelingSalesman.h"
#include "world/level/RoomAirdropHandler.h"
#include "world/level/RoomAirdropItem.h"

namespace {

using Engine::GameObject;

// First draws below n of the runtime's generator, from the first Next() of each seed in
// tests/vectors/seeded_random_vectors.txt (the runtime's own output).
TEST(AirdropSpotTest, TheSpotIsTheRuntimesFirstDrawBelowTheSpotCount) {
  // The indexes for one id fit a single fraction scaled by the number of spots: for 42, index 2 of
  // 4 and 6 of 10 both come from a fraction between 0.6 and 0.7. The ids include both ends of the
  // 32-bit range; the lowest has no positive counterpart in 32 bits, so simply dropping its sign
  // would overflow.
  struct Case {
    int32_t dropId, spots, index;
  } cases[] = {
      {0, 1, 0},          {0, 3, 2},          {0, 10, 7},          {1, 7, 1},
      {1, 10, 2},         {42, 4, 2},         {42, 10, 6},         {-7, 3, 1},
      {-7, 10, 3},        {123456789, 7, 3},  {123456789, 10, 5},  {2147483647, 7, 5},
      {2147483647, 2, 1}, {-2147483648, 3, 2}, {-2147483648, 10, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoomAirdropHandler::SpotIndex(c.dropId, c.spots), c.index) << c.dropId << " of " << c.spots;
  // With no spots the answer is still 0, which is no valid index into an empty list, so a caller
  // has to check for spots itself.
  EXPECT_EQ(RoomAirdropHandler::SpotIndex(42, 0), 0) << "no spots";
}

// Gives each test a non-member as the user, a current level, a chart of globals and a listening
// airdrop manager. The helpers build a handler with its crate template and play the server's
// messages.
class RoomAirdropTest : public ::testing::Test {
 protected:
  RoomAirdropTest() : net_(true, 0.1) {
    OV::Waiters::WaitController::Init();
    UI_Popup_ItemViewer::ResetStatics();
    NPC::ResetStatics();
    // The same level number goes into the drops made by Drop, so they belong to the room the
    // player is in.
    RoomManager::currentLevelID = "1466";
    me_ = UserInfo::Create("Player", UserNameStatus::Unknown, 7);
    me_->accountType = AccountType::NonMember;
    UserInfo::Me::SetUser(me_);
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    // The reset comes before Listen, so the manager starts listening with nothing left from an
    // earlier test.
    AirdropManager::ResetStatics();
    AirdropManager::Listen(true);
  }
  // The statics are cleared in the destructor's body, which runs before the members are destroyed,
  // so the harness is still there while they are reset.
  ~RoomAirdropTest() override {
    AirdropManager::ResetStatics();
    RoomManager::currentLevelID.reset();
    UserInfo::Me::SetUser(nullptr);
    UI_Popup_ItemViewer::ResetStatics();
  }

  // A global's value; a def already cached is changed in place.
  void Global(const std::string& id, int32_t value) {
    std::shared_ptr<GlobalDef> def = GlobalChartData::GetDefWithDefID(id, false);
    if (!def) {
      def = std::make_shared<GlobalDef>();
      def->defID = id;
      globals_->CacheDef(def);
    }
    // One number fills both fields, so the global reads the same as a count or as a switch: 0 is
    // off, anything else is on.
    def->intValue = value;
    def->boolValue = value != 0;
  }
  // A crate template: the crate box with its touch target, the owl holder, shadow and prize holder.
  RoomAirdropItem* CrateTemplate() {
    GameObject* root = GameObject::CreateTemplate("Crate");
    auto child = [root](const char* name) {
      GameObject* o = GameObject::Create(name);
      o->transform()->SetParent(root->transform(), false);
      return o;
    };
    GameObject* box = child("CrateBox");
    GameObject* owlHolder = child("OwlHolder");
    GameObject* shadow = child("Shadow");
    GameObject* prizes = child("PrizeHolder");
    RoomAirdropItem* item = root->AddComponent<RoomAirdropItem>();
    item->crate = box->transform();
    // The touch target sits on the box and not on the item, so it goes along when the box is hung
    // on the owl.
    item->touchable = box->AddComponent<Touchable>();
    item->npcParent = owlHolder->transform();
    item->crateShadow = shadow->transform();
    item->transformItemParent = prizes->transform();
    return item;
  }
  // Builds a handler with the given number of spots and the crate template. The spots are added in
  // order, so the name Spot2 matches index 2. MStart is left to the test, which may have to set a
  // flag first.
  RoomAirdropHandler* Handler(int spots) {
    GameObject* root = GameObject::Create("Airdrops");
    RoomAirdropHandler* handler = root->AddComponent<RoomAirdropHandler>();
    for (int i = 0; i < spots; ++i) {
      GameObject* spot = GameObject::Create("Spot" + std::to_string(i));
      spot->transform()->SetParent(root->transform(), false);
      handler->airdropLocations.emplace_back(spot->transform());
    }
    handler->airdropItemTemplate = CrateTemplate()->gameObject();
    return handler;
  }
  AirdropManager::AirdropData Drop(int32_t dropId) { return AirdropManager::AirdropData(dropId, 0, 703, 0, 1466, false); }
  // Sends the message that a drop has come. With animate the owl brings the crate; without it the
  // crate lies at its spot at once.
  void Trigger(const AirdropManager::AirdropData& drop, bool animate) {
    TriggerAirdropMessage message(drop, animate);
    CoreMessageManager::SendMessage(message);
  }
  // Turns seconds into frames of 0.1 s, rounding to the nearest, so 14.8 s is 148 frames even if
  // the division comes out slightly low.
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds / 0.1f + 0.5f)); }
  // Collects the parameters of the "ari" requests sent so far. The list grows over a test, so a
  // test that checks several cases has to empty the harness's record between them.
  std::vector<std::vector<std::string>> Claims() {
    std::vector<std::vector<std::string>> claims;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "ari") claims.push_back(r.parameters);
    return claims;
  }

  TestSupport::NetHarness net_;
  std::shared_ptr<UserInfo> me_;
  GlobalChartData* globals_ = nullptr;
};

TEST_F(RoomAirdropTest, ATriggerPlacesTheCrateAtTheDropsSpotUnlessRedeemedAndTheRedeemClearsIt) {
  RoomAirdropHandler* handler = Handler(3);
  handler->MStart();
  // This copy differs from the drop sent next only in its redeemed flag, so the flag alone decides
  // whether a crate appears.
  AirdropManager::AirdropData redeemed = Drop(42);
  redeemed.isLocallyRedeemed = true;
  Trigger(redeemed, false);
  EXPECT_EQ(handler->spawnedAirdropItem(), nullptr) << "a drop redeemed here is not placed again";

  Trigger(Drop(42), false);
  RoomAirdropItem* crate = handler->spawnedAirdropItem();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->transform()->parent(), handler->airdropLocations[2].get()) << "42 of 3 spots: index 2";
  EXPECT_TRUE(crate->readyForTap()) << "without the flight the crate has landed";
  EXPECT_TRUE(NPC::created.empty());

  // The reference is taken while the crate exists and turns false once it is destroyed. The frame
  // after the message gives the removal time to happen, and the plain crate pointer is not used
  // again.
  const Engine::Ref<RoomAirdropItem> placed(crate);
  CoreMessageManager::SendMessage("airdropRedeem");
  net_.t().Frames(1);
  EXPECT_FALSE(placed) << "the redeem reply removes the crate";
  EXPECT_EQ(handler->spawnedAirdropItem(), nullptr);
}

TEST_F(RoomAirdropTest, TheResidentOwlLeavesWhileADropIsPendingAndComesBackOnTheClear) {
  GameObject* owl = GameObject::Create("Hootmar");
  TravelingSalesman* salesman = owl->AddComponent<TravelingSalesman>();
  salesman->travelingSalesmanDef = std::make_shared<TravelingSalesmanDef>();
  // The owl carries the same NPC id that a delivery creates, as the delivery test below shows.
  salesman->travelingSalesmanDef->npcRef = "78019";
  RoomAirdropHandler* handler = Handler(1);
  // The flag is set before MStart. The two frames after it give the handler time to find the owl.
  handler->handleHootmarLeaving = true;
  handler->MStart();
  Seconds(0.2f);
  ASSERT_EQ(handler->hootmar(), salesman);

  AirdropHappeningSoonMessage soon(false);
  CoreMessageManager::SendMessage(soon);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(owl->transform()->localPosition().y, 20) << "without the animation the owl is away at once";

  CoreMessageManager::SendMessage("airdropRedeem");
  // The flight home takes 5 s. At 2.5 s the height is only checked to lie between 0 and 20, so the
  // test does not depend on the shape of the movement. The next 3 s bring the total to 5.5 s, past
  // the end.
  Seconds(2.5f);
  const float halfway = owl->transform()->localPosition().y;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 20);
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(owl->transform()->localPosition().y, 0) << "home after 5 s";
}

TEST_F(RoomAirdropTest, ADeliveredCrateOpensOnlyAfterItsLanding) {
  // A member's tap opens the crate directly, so the only thing that can hold it back here is the
  // flight.
  me_->accountType = AccountType::PremiumMember;
  RoomAirdropHandler* handler = Handler(1);
  handler->MStart();
  Trigger(Drop(7), true);
  RoomAirdropItem* crate = handler->spawnedAirdropItem();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(NPC::created, std::vector<std::string>{"78019"});
  ASSERT_NE(crate->Hootmar(), nullptr);
  EXPECT_EQ(crate->crate->parent()->gameObject()->name(), "Pelvis") << "carried at the owl's pelvis";
  EXPECT_FLOAT_EQ(crate->npcParent->localPosition().y, 10);

  // The tap comes 14.8 s into the delivery and must have no effect, not even a delayed one: the
  // crate still has to open on the later tap.
  Seconds(14.8f);
  crate->touchable->TouchTap();
  EXPECT_FALSE(crate->readyForTap());
  EXPECT_FALSE(crate->exploded()) << "a tap during the descent does nothing";

  // This brings the total to 15.3 s. With 0.25 s for the landing, the descent must be over by
  // 15.05 s.
  Seconds(0.5f);  // the descent's end and the 0.25-s landing
  EXPECT_TRUE(crate->readyForTap());
  EXPECT_EQ(crate->crate->parent(), crate->transform()) << "the crate sits in its item again";
  EXPECT_NEAR(crate->crate->localPosition().y, 0, 1e-4);
  crate->touchable->TouchTap();
  EXPECT_TRUE(crate->exploded());
  Seconds(7.5f);
  EXPECT_EQ(crate->Hootmar(), nullptr) << "the owl flies off and is gone";
}

TEST_F(RoomAirdropTest, ANonMemberWithoutTheSwitchSeesTheViewerAndAMemberOpensTheCrate) {
  struct Case {
    bool member;
    // The crate opens if the user is a member or the switch is on. The fourth combination, a
    // member with the switch on, is not listed.
    int32_t memberGiftsForAll;
    bool opens;
  } cases[] = {{false, 0, false}, {false, 1, true}, {true, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member ? "member" : "non-member") + ", 78072 = " + std::to_string(c.memberGiftsForAll));
    UI_Popup_ItemViewer::ResetStatics();
    // The cases share one harness, so the record is emptied here; otherwise Claims would still
    // hold the request of the case before.
    net_.Sent().clear();
    me_->accountType = c.member ? AccountType::PremiumMember : AccountType::NonMember;
    Global("78072", c.memberGiftsForAll);
    // The cases use the same drop id, so the current drop is taken away first and then set anew,
    // and the state of the last case does not carry over.
    AirdropManager::SetCurrentDrop(std::nullopt);
    AirdropManager::SetCurrentDrop(Drop(4242));
    RoomAirdropHandler* handler = Handler(1);
    handler->MStart();
    Trigger(Drop(4242), false);
    RoomAirdropItem* crate = handler->spawnedAirdropItem();
    ASSERT_NE(crate, nullptr);
    // The second tap follows at once, without a frame between. For a crate that opens it must
    // change nothing, which the single claim below confirms.
    crate->touchable->TouchTap();
    crate->touchable->TouchTap();
    EXPECT_EQ(crate->exploded(), c.opens);
    if (!c.opens) {
      ASSERT_EQ(UI_Popup_ItemViewer::airdropOpenings.size(), 2u) << "the viewer opens on every tap";
      EXPECT_EQ(UI_Popup_ItemViewer::airdropOpenings[0].itemDefId, 703);
      EXPECT_EQ(UI_Popup_ItemViewer::customButtonLabel, "-1") << "text \"20359\", which no chart holds here";
      // This waits longer than the one second after which an opened crate sends its claim, so an
      // empty list means that none is coming.
      Seconds(1.5f);
      EXPECT_TRUE(Claims().empty());
    } else {
      EXPECT_TRUE(UI_Popup_ItemViewer::airdropOpenings.empty());
      GameObject* prize = crate->SpawnedPrize();
      ASSERT_NE(prize, nullptr);
      EXPECT_EQ(prize->name(), "spawned airdrop gift");
      EXPECT_TRUE(prize->activeSelf());
      auto* bob = prize->GetComponent<MiniGames::IceCavern::IceCavernCollectableSimpleAnimate>();
      ASSERT_NE(bob, nullptr) << "the prize bobs";
      EXPECT_FLOAT_EQ(bob->rotationSpeed, 100);
      EXPECT_FLOAT_EQ(bob->bobHeight, 0.25f);
      EXPECT_FLOAT_EQ(bob->initialHeight, 0);
      // The claim is due after 1 s. The checks at 0.8 s and 1.2 s lie on either side of it, clear
      // of rounding in the frame times.
      Seconds(0.8f);
      EXPECT_EQ(crate->crate.get(), nullptr) << "the crate model is gone";
      EXPECT_TRUE(Claims().empty()) << "not before a second";
      Seconds(0.4f);
      EXPECT_EQ(Claims(), (std::vector<std::vector<std::string>>{{"4242", "1466"}})) << "the drop id first, once";
    }
    // The crate is cleared and the handler destroyed before the next case. A handler left alive
    // could answer the next trigger too and place a crate of its own.
    CoreMessageManager::SendMessage("airdropClear");
    Engine::Object::Destroy(handler->gameObject());
    net_.t().Frames(1);
  }
}

TEST_F(RoomAirdropTest, OnlyTheCurrentDropIsClaimed) {
  // No handler or crate is involved: the manager alone compares the drop it is given with the
  // current one. Id 6 sends nothing, while id 5 sends the drop id and the level.
  AirdropManager::SetCurrentDrop(Drop(5));
  AirdropManager::RedeemAirdrop(Drop(6));
  EXPECT_TRUE(Claims().empty());
  AirdropManager::RedeemAirdrop(Drop(5));
  EXPECT_EQ(Claims(), (std::vector<std::vector<std::string>>{{"5", "1466"}}));
  CoreMessageManager::SendMessage("airdropRedeem");
  // The redeem reply keeps the current drop and only marks it, the same mark that stops a handler
  // from placing the crate again. The ASSERT guards the access to the optional below.
  ASSERT_TRUE(AirdropManager::currentDrop());
  EXPECT_TRUE(AirdropManager::currentDrop()->isLocallyRedeemed);
}

}  // namespace
