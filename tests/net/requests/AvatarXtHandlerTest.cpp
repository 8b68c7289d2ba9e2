// The local avatar's movement batching on a simulated clock, and the avatar request senders as the
// server manager receives them.
#include "net/requests/AvatarXtHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "engine/GameObject.h"
#include "model/AccountRecords.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/HMACUtils.h"
#include "net/replies/clothing/AvatarCustomizeRequestMessage.h"
#include "support/client/NetHarness.h"
#include "model/BuddyCardData.h"
#include "model/NameBadgeData.h"

namespace {

using Strings = std::vector<std::string>;
using Engine::Vector3;

// Frames of 0.1 s; a loading manager that is not loading.
class AvatarXtHandlerTest : public ::testing::Test {
 protected:
  // The handler and UserInfo are used through static calls, so their state outlives a fixture and
  // has to be cleared before each test. The signature is fixed to "SIG" so that signed requests
  // have a predictable last parameter.
  AvatarXtHandlerTest() : net_(true, 0.1) {
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    AvatarXtHandler::ResetForTesting();
    HMACUtils::SetSignatureForTesting("SIG");
    UserInfo::Clear();
  }
  // The body runs before net_ is destroyed, so the loading manager is shut down and its object
  // destroyed while the harness still exists. The handler is reset again so that no queued or held
  // node reaches the next test.
  ~AvatarXtHandlerTest() override {
    AvatarXtHandler::ResetForTesting();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    UserInfo::Clear();
  }

  // The parameter lists of the "au" requests sent so far, then forgotten.
  std::vector<Strings> TakeNodes() {
    // Every request in the list is expected to be an "au", so a test that also sends other
    // commands must clear those first.
    std::vector<Strings> nodes;
    for (const SentRequest& r : net_.Sent()) {
      EXPECT_EQ(r.command, "au");
      EXPECT_TRUE(r.toWorldExtension);
      EXPECT_FALSE(r.toSubRoom);
      EXPECT_TRUE(r.restartKeepAlive);
      nodes.push_back(r.parameters);
    }
    // Clearing here means that an empty result from the next call proves nothing was sent since
    // this one.
    net_.Sent().clear();
    return nodes;
  }
  // Frames, each ending with the flush the network manager's update runs.
  void Frames(int n) {
    // The clock advances before the flush, so a node queued just before Frames(1) meets an Update
    // that runs 0.1 s later.
    for (int i = 0; i < n; ++i) {
      net_.t().Frames(1);
      AvatarXtHandler::Update();
    }
  }
  // The reference points into the harness's list and is no longer valid after Sent() is cleared.
  const SentRequest& Only() {
    EXPECT_EQ(net_.Sent().size(), 1u);
    return net_.Sent().back();
  }

  // Constructed before the constructor body creates engine objects, and destroyed after the
  // destructor body removes them.
  TestSupport::NetHarness net_;
  // A plain pointer to a component; the destructor ends its life by destroying the game object
  // that carries it.
  LoadingManager* loading_ = nullptr;
};

// A node replaces the last queued one only if both are moves or both are rotations. In the first
// case the move to (2, 0, 2) with heading 11 overwrites the move with heading 10, and the rotation
// with heading 12 stays separate. In the second case the rotation stands between the two moves, so
// all three are sent and their order is kept.
TEST_F(AvatarXtHandlerTest, MovesAndRotationsMergeOnlyWithTheirOwnKindRightBefore) {
  struct Case {
    const char* name;
    std::vector<std::pair<AvatarUpdateType, Vector3>> queued;
    std::vector<Strings> sent;
  };
  const Case cases[] = {
      {"move, move, rotate",
       {{AvatarUpdateType::Move, {1, 0, 1}}, {AvatarUpdateType::Move, {2, 0, 2}}, {AvatarUpdateType::Rotate, {2, 0, 2}}},
       {{"1", "2", "0", "2", "11"}, {"2", "2", "0", "2", "12"}}},
      {"move, rotate, move",
       {{AvatarUpdateType::Move, {1, 0, 1}}, {AvatarUpdateType::Rotate, {1, 0, 1}}, {AvatarUpdateType::Move, {3, 0, 3}}},
       {{"1", "1", "0", "1", "10"}, {"2", "1", "0", "1", "11"}, {"1", "3", "0", "3", "12"}}},
      {"rotate, rotate",
       {{AvatarUpdateType::Rotate, {0, 0, 0}}, {AvatarUpdateType::Rotate, {0, 0, 0}}},
       {{"2", "0", "0", "0", "11"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the previous case's flush time as well as its queue; otherwise the next flush, only
    // 0.1 s later, would be held back by the interval.
    AvatarXtHandler::ResetForTesting();
    // Each queued node gets its own heading, so the heading that is sent shows which node survived
    // a merge.
    int32_t heading = 10;
    for (const auto& [type, where] : c.queued) {
      if (type == AvatarUpdateType::Move) AvatarXtHandler::QueueMoveUpdateNode(where, heading++, 3.0f);
      else AvatarXtHandler::QueueRotateUpdateNode(where, heading++);
    }
    Frames(1);
    EXPECT_EQ(TakeNodes(), c.sent) << "all in the first flush, which is never delayed";
    EXPECT_TRUE(AvatarXtHandler::QueuedNodes().empty());
  }
}

TEST_F(AvatarXtHandlerTest, FlushesAtMostEveryQuarterSecondAndAnEmptyQueueKeepsTheFlushTime) {
  AvatarXtHandler::QueueTeleportUpdateNode({1, 2, 3}, 0);
  Frames(1);
  ASSERT_EQ(TakeNodes().size(), 1u);
  const float flushed = AvatarXtHandler::LastSentUpdateTime();
  AvatarXtHandler::QueueMoveUpdateNode({4, 0, 0}, 0, 1.0f);
  Frames(2);
  EXPECT_TRUE(TakeNodes().empty()) << "0.2 s after the flush";
  Frames(1);
  EXPECT_EQ(TakeNodes(), (std::vector<Strings>{{"1", "4", "0", "0", "0"}}));
  const float second = AvatarXtHandler::LastSentUpdateTime();
  EXPECT_GT(second, flushed);
  // If flushing an empty queue also updated the time, the move queued after these ten frames could
  // be held back instead of leaving on the next frame.
  Frames(10);
  EXPECT_EQ(AvatarXtHandler::LastSentUpdateTime(), second) << "nothing to send, time kept";
  AvatarXtHandler::QueueMoveUpdateNode({5, 0, 0}, 0, 1.0f);
  Frames(1);
  EXPECT_EQ(TakeNodes().size(), 1u) << "long past the interval: the next frame sends";
}

// While loading, Update leaves the queue alone. Afterwards all the nodes go out in one flush, in
// the order they were queued.
TEST_F(AvatarXtHandlerTest, NodesWaitForTheLoadAndLeaveTogetherAfterIt) {
  loading_->SetLoadingForTesting(true);
  AvatarXtHandler::QueueTeleportUpdateNode({0, 0, 0}, 0);
  AvatarXtHandler::QueueMoveUpdateNode({1, 0, 0}, 5, 1.0f);
  // Unlike QueueActionUpdateNode, this puts its node straight into the queue, with zeros for
  // position and heading.
  AvatarXtHandler::QueueSlideActionUpdateNode("99");
  Frames(5);
  EXPECT_TRUE(TakeNodes().empty());
  loading_->SetLoadingForTesting(false);
  Frames(1);
  EXPECT_EQ(TakeNodes(), (std::vector<Strings>{
                             {"0", "0", "0", "0", "0"}, {"1", "1", "0", "0", "5"}, {"6", "0", "0", "0", "0", "99"}}));
}

TEST_F(AvatarXtHandlerTest, OfflineNodesWaitButNotLoggedInTheyAreRefusedAndDropped) {
  net_.SetOnline(false, false);
  AvatarXtHandler::QueueMoveUpdateNode({1, 0, 0}, 0, 1.0f);
  Frames(3);
  EXPECT_EQ(AvatarXtHandler::QueuedNodes().size(), 1u) << "disconnected: kept";
  net_.SetOnline(true, false);
  // A rotation does not merge with the waiting move, so two nodes are refused and the message is
  // logged twice.
  AvatarXtHandler::QueueRotateUpdateNode({1, 0, 0}, 90);
  // Drops earlier lines, so the count covers only the frame that follows.
  net_.t().log().Clear();
  Frames(1);
  EXPECT_TRUE(TakeNodes().empty());
  EXPECT_EQ(net_.t().log().Count("Tried to send message when not logged in to the server! Cmd: au"), 2u);
  EXPECT_TRUE(AvatarXtHandler::QueuedNodes().empty());
}

// Only one action is held at a time: 501 replaces 500. On arrival the node takes the position
// passed to ProcessCachedActionNode but keeps the heading given when it was queued, here 30.
TEST_F(AvatarXtHandlerTest, AHeldActionLeavesAtTheArrivalWithItsOwnHeading) {
  AvatarXtHandler::QueueActionUpdateNode({1, 0, 1}, 45, "500");
  Frames(3);
  EXPECT_TRUE(TakeNodes().empty()) << "held, not queued";
  AvatarXtHandler::QueueActionUpdateNode({2, 0, 2}, 30, "501");
  AvatarXtHandler::ProcessCachedActionNode({7.25f, 0, -3});
  // Processing empties the hold, so a second arrival would have nothing left to queue.
  EXPECT_FALSE(AvatarXtHandler::CachedActionNode().has_value());
  Frames(1);
  EXPECT_EQ(TakeNodes(), (std::vector<Strings>{{"5", "7.25", "0", "-3", "30", "501"}}));

  AvatarXtHandler::QueueActionUpdateNode({2, 0, 2}, 30, "502");
  AvatarXtHandler::ClearCachedAction();
  AvatarXtHandler::ProcessCachedActionNode({9, 0, 9});
  // Five frames last 0.5 s, longer than the flush interval, so the empty result cannot be a mere
  // delay.
  Frames(5);
  EXPECT_TRUE(TakeNodes().empty()) << "a new navigation dropped it";

  AvatarXtHandler::QueueActionUpdateNode({2, 0, 2}, 30, "503");
  // Fills the queue as well as the hold, so that one clear has to empty both.
  AvatarXtHandler::QueueMoveUpdateNode({3, 0, 3}, 1, 1.0f);
  AvatarXtHandler::ClearAvatarUpdateQueue();
  AvatarXtHandler::ProcessCachedActionNode({9, 0, 9});
  Frames(5);
  EXPECT_TRUE(TakeNodes().empty()) << "leaving the world drops queue and hold";
}

// Every kind starts with type, x, y, z and heading. Coordinates are rounded to two decimals
// without trailing zeros: 12.346 becomes "12.35", 0.125 becomes "0.13", and -0.004 becomes "0"
// rather than "-0". Slides and teleporters add the destination, its heading and their own id;
// actions add only the action id.
TEST_F(AvatarXtHandlerTest, NodeParametersByKind) {
  struct Case {
    const char* name;
    AvatarUpdateNode node;
    Strings params;
  };
  // Fills every optional field whatever the kind, so a field written for the wrong kind would show
  // up in the parameters. rotateForward and calcDist appear in none of the expected lists.
  auto make = [](AvatarUpdateType type, Vector3 pos, int32_t rot) {
    AvatarUpdateNode node;
    node.updateType = type;
    node.pos = pos;
    node.rot = rot;
    node.destPos = {1.5f, 2.0f, 3.14159f};
    node.destRot = 270;
    node.actionDefID = "act";
    node.slideID = "slide";
    node.teleporterID = "tele";
    node.rotateForward = true;
    node.calcDist = 4.0f;
    return node;
  };
  const Case cases[] = {
      {"move", make(AvatarUpdateType::Move, {12.346f, 0, -7.5f}, 90), {"1", "12.35", "0", "-7.5", "90"}},
      {"tiny and whole", make(AvatarUpdateType::InitPosition, {0.004f, 10, -0.004f}, 0), {"0", "0", "10", "0", "0"}},
      {"rotate", make(AvatarUpdateType::Rotate, {1, 1, 1}, 359), {"2", "1", "1", "1", "359"}},
      {"action", make(AvatarUpdateType::Action, {0, 0, 0}, 1), {"5", "0", "0", "0", "1", "act"}},
      {"slide action", make(AvatarUpdateType::SlideAction, {0, 0, 0}, 0), {"6", "0", "0", "0", "0", "act"}},
      {"slide",
       make(AvatarUpdateType::Slide, {-1, 0, 0}, 2),
       {"3", "-1", "0", "0", "2", "1.5", "2", "3.14", "270", "slide"}},
      {"teleporter",
       make(AvatarUpdateType::Teleporter, {0, 0, 0.125f}, 3),
       {"4", "0", "0", "0.13", "3", "1.5", "2", "3.14", "270", "tele"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same node is asked twice because a second call must rebuild the list, not append to the
    // first result.
    AvatarUpdateNode node = c.node;
    EXPECT_EQ(node.MessageParams(), c.params);
    EXPECT_EQ(node.MessageParams(), c.params) << "rebuilt alike";
  }
  // A default node has type 0 and zeros elsewhere. ToString puts a space after every parameter,
  // including the last.
  AvatarUpdateNode fresh;
  EXPECT_EQ(fresh.ToString(), "0 0 0 0 0 ");
}

TEST_F(AvatarXtHandlerTest, QueuedKindsCarryTheirFields) {
  AvatarXtHandler::QueueSlideUpdateNode({1, 2, 3}, 10, {4, 5, 6}, 20, "s1");
  AvatarXtHandler::QueueTeleporterUpdateNode({1, 2, 3}, 10, {4, 5, 6}, 20, "t1");
  AvatarXtHandler::QueueSlideActionUpdateNode("77");
  Frames(1);
  EXPECT_EQ(TakeNodes(), (std::vector<Strings>{{"3", "1", "2", "3", "10", "4", "5", "6", "20", "s1"},
                                               {"4", "1", "2", "3", "10", "4", "5", "6", "20", "t1"},
                                               {"6", "0", "0", "0", "0", "77"}}));
}

TEST_F(AvatarXtHandlerTest, AnEmptyAvatarNameIsReportedWithTheStackAndNotSent) {
  AvatarXtHandler::RequestAvatarGet("", true);
  EXPECT_TRUE(net_.Sent().empty());
  bool reported = false;
  for (const auto& line : net_.t().log().Lines()) {
    const std::string prefix = "RequestAvatarGet username was empty stackTrace=";
    // The line must be longer than the prefix, which shows that some stack text follows it.
    if (line.message.rfind(prefix, 0) == 0) reported = line.message.size() > prefix.size();
  }
  EXPECT_TRUE(reported) << net_.t().log().Dump();
  AvatarXtHandler::RequestAvatarGet("Ann", false);
  EXPECT_EQ(Only().command, "ag");
  EXPECT_EQ(Only().parameters, (Strings{"Ann", "0"}));
}

// The senders' codes, parameters and signatures (a signed request ends with "SIG").
TEST_F(AvatarXtHandlerTest, SendersWriteTheirParametersInOrder) {
  auto me = UserInfo::Create("Me", UserNameStatus::Moderated, 7);
  // RequestPaint takes no arguments; its values come from this user's CurrentAvInfo, so both must
  // be set before the cases run.
  UserInfo::Me::SetUser(me);
  auto avatar = AvatarInfo::CreateAvatar(me, 31);
  avatar->setColorBody1DefID("b1");
  avatar->setColorBody2DefID("b2");
  avatar->setColorPatternDefID("pc");
  avatar->setColorEyeDefID("ec");
  avatar->setPatternDefID("pt");
  avatar->setEyeDefID("ey");
  avatar->setHasEyelashes(true);
  avatar->setExtraAvatarOptions(6);
  me->CurrentAvInfo = avatar;
  auto item = std::make_shared<ClothingInfo>();
  item->invId = 11;
  auto pet = std::make_shared<PetInfo>();
  pet->invId = 12;
  NameBadgeData badge;
  // Slots are sent in the order left, bar, right, each as type number, id and value. The bar's
  // type is written as 4 and the badge's as 3.
  badge.slotLeft = {NameBadgeData::SlotType::Level, std::string("L"), 1};
  badge.slotBar = {NameBadgeData::SlotType::Bar, std::string("B"), 0};
  badge.slotRight = {NameBadgeData::SlotType::Badge, std::string("R"), 2};
  BuddyCardData card;
  // Only the background is set; the card's four other ids go out as "-1".
  card.backgroundDefId = "c1";
  AvatarCustomizeRequestMessage customize;
  customize.newAvatarInvId = 7;
  customize.newPetInvIdPrimary = 12;
  // A list is written as its length followed by its items, so {40} becomes "1", "40".
  customize.AddAvatar(7, std::nullopt, std::vector<int32_t>{40}, std::nullopt);
  // Choices left unset go out as "-1", which keeps every later value at its fixed position.
  CreateAccountInfo choices;
  choices.avDefID = "av";
  choices.avHasEyelashes = true;
  choices.denThemeSelection = 4;

  struct Case {
    const char* name;
    // The call is stored, not made, so each request is sent after the loop has cleared the list.
    // Most lambdas capture by reference and need the objects above to stay alive.
    std::function<void()> send;
    std::string cmd;
    Strings params;
  };
  // The order on the wire can differ from the argument order: "add" receives "d" first but sends
  // it after the three names. Recycle sends a count and then the ids joined by "%". Compose sends
  // the pet's id and type, the item count, then three values per item: 11, k1, -1 for the first,
  // and -1, k2, -1 for the null one, whose key is still sent.
  const Case cases[] = {
      {"name bar", [&] { AvatarXtHandler::RequestAvatarSetNameBar(badge); }, "asn",
       {"1", "L", "1", "4", "B", "0", "3", "R", "2", "SIG"}},
      {"buddy card", [&] { AvatarXtHandler::RequestAvatarSetBuddyCard(card); }, "asb",
       {"c1", "-1", "-1", "-1", "-1", "SIG"}},
      {"data", [&] { AvatarXtHandler::RequestAvatarData(*avatar, AvatarDataItemListRequest::PartialItemList); }, "ad",
       {"Me", "31", "2"}},
      {"switch", [] { AvatarXtHandler::RequestSwitchAvatar(44); }, "as", {"44"}},
      {"paint", [] { AvatarXtHandler::RequestPaint(); }, "ap", {"b1", "b2", "pc", "ec", "pt", "ey", "1", "0", "6"}},
      {"customise", [&] { AvatarXtHandler::RequestCustomize(customize); }, "az", {"7", "12", "0", "1", "7", "0", "1", "40", "0", "0"}},
      {"add", [] { AvatarXtHandler::RequestAvatarAdd("d", "n1", "n2", "n3", true, 9); }, "ab",
       {"n1", "n2", "n3", "d", "1", "9", "SIG"}},
      {"rename", [] { AvatarXtHandler::RequestAvatarRename(8, "n1", "n2", "n3"); }, "arn", {"8", "n1", "n2", "n3"}},
      {"recycle", [] { AvatarXtHandler::RequestAvatarRecycle({5, 6}); }, "ak", {"2", "5%6"}},
      {"fast pass", [&] { AvatarXtHandler::RequestAvatarFastPass(choices); }, "afp",
       {"av", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1",
        "-1", "4"}},
      {"flight", [] { AvatarXtHandler::RequestAvatarFlight(true); }, "afl", {"1"}},
      {"use pet", [&] { AvatarXtHandler::RequestUseItem(*pet); }, "aiu", {"12", "1", "SIG"}},
      {"compose",
       [&] { AvatarXtHandler::RequestComposeItemMetaData({item.get(), nullptr}, *pet, {"k1", "k2"}, true); }, "aicm",
       {"12", "1", "2", "11", "k1", "-1", "-1", "k2", "-1", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.Sent().clear();
    c.send();
    // A fatal check, so Only() is never reached with an empty list.
    ASSERT_EQ(net_.Sent().size(), 1u) << net_.t().log().Dump();
    EXPECT_EQ(Only().command, c.cmd);
    EXPECT_EQ(Only().parameters, c.params);
    EXPECT_TRUE(Only().toWorldExtension);
    EXPECT_FALSE(Only().toSubRoom);
    EXPECT_TRUE(Only().restartKeepAlive);
  }
}

// The pet shows the new value although no server reply is simulated, so callers can read it back
// at once. The final false is sent as "0".
TEST_F(AvatarXtHandlerTest, MetadataIsStoredLocallyBeforeTheRequest) {
  auto pet = std::make_shared<PetInfo>();
  pet->invId = 12;
  AvatarXtHandler::RequestSetItemMetaData(*pet, "fav", "1", false);
  EXPECT_EQ(pet->GetMetaDataString("fav"), "1");
  EXPECT_EQ(Only().command, "aim");
  EXPECT_EQ(Only().parameters, (Strings{"12", "1", "fav", "1", "0"}));
}

}  // namespace
