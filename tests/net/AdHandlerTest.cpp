// Ad, airdrop, inventory-size and level replies routed as lines through the router, and the
// airdrop record's prize colours (expected values from tests/vectors/AirdropColorVectors.java).
#include "net/handlers/ads/AdHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "net/replies/XtRouter.h"
#include "net/replies/ads/AdMessages.h"
#include "net/replies/ads/AirdropMessages.h"
#include "net/replies/ads/GetCurrentAirdropsMessage.h"
#include "net/replies/ads/InventorySizeMessage.h"
#include "net/replies/ads/LevelUpdateMessage.h"
#include "support/client/NetHarness.h"
#include "util/InvariantNumber.h"
#include "world/AirdropManager.h"

namespace {

using Strings = std::vector<std::string>;

// The prize: four colours and the eyes.
std::vector<int32_t> Prize(const AirdropManager::AirdropData& drop) {
  // The tests compare this vector by position, so the eye def id has to stay last. A 0 means that
  // the drop set nothing in that slot.
  return {drop.color1Def, drop.color2Def, drop.color3Def, drop.color4Def, drop.petEyesDefId};
}

class AdHandlerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Replies are held while no loading manager says the world is ready.
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // A pet prize takes its four colours from the first list and its eyes from the second. The
    // lists share no value, so a draw from the wrong list shows up in the expected numbers.
    lists_["69236"] = {"305", "101", "220", "150", "999"};
    lists_["30249"] = {"40", "12", "7"};
    AddDef("9000", {.kind = InventoryType::Pet});
    // Three colour sets make 0 to 2 the valid indexes for 5501. 6601 has one set and 7701 none,
    // which gives the tests a single-set and an empty case.
    AddDef("5501", {.kind = InventoryType::AvatarAccessory, .colorSets = {{"1", "2", "3", "4"}, {"11", "12", "13", "14"}, {"21", "22", "23", "24"}}});
    AddDef("6601", {.kind = InventoryType::DenAccessory, .colorSets = {{"31", "32", "33", "34"}}});
    AddDef("7701", {.kind = InventoryType::AvatarAccessory});
    AddDef("8801", {.kind = InventoryType::Potion});
    // The default hooks find any kind in the chart holding the id; so does this fixture.
    ItemDefs::Hooks().getDef = [this](InventoryType, std::string_view id) -> std::shared_ptr<BaseDef> {
      const auto it = defs_.find(std::string(id));
      return it == defs_.end() ? nullptr : it->second;
    };
  }
  void TearDown() override {
    // The manager is shut down while its game object still exists, and the base fixture goes last
    // because its SetUp ran first.
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // Routing happens within the call, so a test can check results right after it without running
  // frames. The first field is the command, the second is -1 in these tests, and the payload's own
  // fields follow.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
};

TEST_F(AdHandlerTest, AdAnswersPostTheirFlagAndLogIt) {
  std::vector<std::string> seen;
  for (const char* key : {"Network.ads", "Network.admb"})
    CoreMessageManager::AddListener<XtMessage>(key, MessageCallback<XtMessage>([&](XtMessage& m) {
      // Both payloads arrive through their shared base, and this reference cast throws
      // std::bad_cast if one of them does not implement ISuccessMessage.
      seen.push_back(m.EventId() + " " + Invariant::ToString(dynamic_cast<ISuccessMessage&>(m).Success()));
    }));
  // Success needs the exact text 1; the word true counts as a failure just as 0 does.
  for (const char* line : {"ads%-1%1", "ads%-1%true", "admb%-1%1", "admb%-1%0"}) Arrive(line);
  EXPECT_EQ(seen, (Strings{"Network.ads True", "Network.ads False", "Network.admb True", "Network.admb False"}));
  EXPECT_EQ(log_.Count("AdPendingMessage! Success? True"), 1u) << log_.Dump();
  EXPECT_EQ(log_.Count("AdPendingMessage! Success? False"), 1u) << log_.Dump();
  EXPECT_EQ(log_.Count("AdMysteryBoxRedeemMessage! Success? False"), 1u) << log_.Dump();
}

TEST_F(AdHandlerTest, CurrentAirdropIsPostedByClassWithOrWithoutADrop) {
  // The login has to come before the airdrop lines, because the colours expected below are the
  // ones drawn for this player.
  LogInAs("me");
  std::vector<std::optional<AirdropManager::AirdropData>> drops;
  CoreMessageManager::AddListener<GetCurrentAirdropsMessage>(
      MessageCallback<GetCurrentAirdropsMessage>([&](GetCurrentAirdropsMessage& m) { drops.push_back(m.currentDrop); }));
  Arrive("aca%-1%0%not%numbers");
  // After the set flag come drop id 12, the time, item 9000, colour index -1, room 1446 and the
  // member flag.
  Arrive("aca%-1%1%12%1700000000000%9000%-1%1446%1");
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_FALSE(drops[0].has_value()) << "a clear flag reads nothing more";
  ASSERT_TRUE(drops[1].has_value());
  const auto& drop = *drops[1];
  EXPECT_EQ(drop.dropId, 12);
  EXPECT_EQ(drop.dropTimestamp, 1700000000000);
  EXPECT_EQ(drop.itemDefId, 9000);
  EXPECT_EQ(drop.roomDefId, 1446);
  EXPECT_TRUE(drop.memberOnly);
  EXPECT_FALSE(drop.isLocallyRedeemed);
  // A colour can be drawn more than once for the same prize: 101 fills three of the four slots
  // here.
  EXPECT_EQ(Prize(drop), (std::vector<int32_t>{150, 101, 101, 101, 7}));
}

TEST_F(AdHandlerTest, PrizeColoursFollowTheSeededDraw) {
  struct Case {
    const char* name;
    const char* user;  // none: no local player
    int64_t time;
    // For accessories an index of 0 or more names a set directly and a negative one asks for a
    // draw. Index 1 of 5501 gives its second set, 11 to 14, while index 3 lies past the three sets
    // and leaves zeros instead of wrapping round.
    int32_t item, colorIndex;
    std::vector<int32_t> prize;
  } cases[] = {
      {"animal, no local player", nullptr, 1700000000000, 9000, 3, {305, 150, 101, 999, 12}},
      {"animal of another player's seed", "bob", 1700000123456, 9000, 0, {999, 101, 999, 101, 40}},
      {"accessory at its index", "me", 1700000000000, 5501, 1, {11, 12, 13, 14, 0}},
      {"accessory at a drawn index", "me", 1700000000000, 5501, -1, {11, 12, 13, 14, 0}},
      {"accessory drawn, other seed", nullptr, 1700000000000, 5501, -4, {21, 22, 23, 24, 0}},
      {"accessory index past its sets", "me", 1700000000000, 5501, 3, {0, 0, 0, 0, 0}},
      {"den item", "me", 1, 6601, 0, {31, 32, 33, 34, 0}},
      {"accessory without colour sets", "me", 1, 7701, -1, {0, 0, 0, 0, 0}},
      {"other kind", "me", 1, 8801, 0, {0, 0, 0, 0, 0}},
      {"missing def", "me", 1, 4242, 0, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing first keeps the previous case's player from seeding a case that wants no local
    // player.
    UserInfo::Clear();
    if (c.user) LogInAs(c.user);
    // The constructor settles the colours, so the login and the defs must be in place before this
    // line.
    const AirdropManager::AirdropData drop(1, c.time, c.item, c.colorIndex, 1446, false);
    EXPECT_EQ(Prize(drop), c.prize);
  }
}

TEST_F(AdHandlerTest, DropsCompareByItemRoomAndTime) {
  const AirdropManager::AirdropData drop(1, 50, 7701, 0, 1446, false);
  EXPECT_TRUE(drop.CompareDrop(&drop));
  EXPECT_TRUE(drop.CompareDrop(std::make_unique<AirdropManager::AirdropData>(2, 50, 7701, 0, 1446, true).get()))
      << "another drop id is the same drop";
  // Each mismatch changes one field of the base drop, first the time from 50 to 51, then the room
  // from 1446 to 1447, so each field is shown to matter by itself.
  EXPECT_FALSE(drop.CompareDrop(std::make_unique<AirdropManager::AirdropData>(1, 51, 7701, 0, 1446, false).get()));
  EXPECT_FALSE(drop.CompareDrop(std::make_unique<AirdropManager::AirdropData>(1, 50, 7701, 0, 1447, false).get()));
  // A null drop is answered with false and one log line instead of being dereferenced.
  EXPECT_FALSE(drop.CompareDrop(nullptr));
  EXPECT_EQ(log_.Count("Airdrop Data is Null"), 1u);
}

TEST_F(AdHandlerTest, AnyRedeemAnswerPostsOneMessage) {
  int posts = 0;
  // This key has no "Network." prefix, and the listener takes the base Message because no field of
  // the answer is looked at. Missing or non-numeric fields therefore still give one post per line.
  CoreMessageManager::AddListener("airdropRedeem", MessageCallback<Message>([&](Message&) { ++posts; }));
  for (const char* line : {"ari%-1", "ari%-1%1", "ari%-1%x%y%z"}) Arrive(line);
  EXPECT_EQ(posts, 3);
}

TEST_F(AdHandlerTest, InventorySizeAndLevelAnswers) {
  std::vector<std::string> seen;
  CoreMessageManager::AddListener<InventorySizeMessage>(
      "Network.$is", MessageCallback<InventorySizeMessage>([&](InventorySizeMessage& m) {
        seen.push_back("$is " + Invariant::ToString(static_cast<int32_t>(m.InventoryType)) + " " +
                       Invariant::ToString(m.NewInventorySize));
      }));
  // The last argument restricts this listener to posts tagged bob. The text it records has bob
  // written in, so the proof of the filter is that cy's level 3 never appears.
  CoreMessageManager::AddListener<LevelUpdateMessage>(
      "Network.#lu", MessageCallback<LevelUpdateMessage>([&](LevelUpdateMessage& m) {
        seen.push_back("#lu bob " + Invariant::ToString(m.Level));
      }),
      "bob");
  Arrive("$is%-1%2%150");
  Arrive("#lu%-1%bob%12");
  Arrive("#lu%-1%cy%3");
  EXPECT_EQ(seen, (Strings{"$is 2 150", "#lu bob 12"})) << "the level is tagged with the user name";
}

TEST(AirdropMessagesTest, TravelUnderTheirClassNames) {
  TestSupport::NetHarness net;
  std::vector<std::string> seen;
  CoreMessageManager::AddListener<TriggerAirdropMessage>(
      "TriggerAirdropMessage", MessageCallback<TriggerAirdropMessage>([&](TriggerAirdropMessage& m) {
        seen.push_back("trigger " + Invariant::ToString(m.dropData.dropId) + " " + Invariant::ToString(m.playDropAnimation));
      }));
  CoreMessageManager::AddListener<AirdropHappeningSoonMessage>(
      "AirdropHappeningSoonMessage", MessageCallback<AirdropHappeningSoonMessage>([&](AirdropHappeningSoonMessage& m) {
        seen.push_back(std::string("soon ") + Invariant::ToString(m.playAnimation));
      }));
  TriggerAirdropMessage trigger(AirdropManager::AirdropData(3, 10, 0, 0, 1446, false), true);
  AirdropHappeningSoonMessage soon(false);
  // Sent without a key, each message travels under its class name. The listeners above spell that
  // name out, so renaming either class cuts them off without a compile error.
  CoreMessageManager::SendMessage(trigger);
  CoreMessageManager::SendMessage(soon);
  EXPECT_EQ(seen, (Strings{"trigger 3 True", "soon False"}));
}

}  // namespace
