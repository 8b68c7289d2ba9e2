// The mover on a flat navigation mesh under a real camera: taps through the tap plane, the states
// that refuse them, the frozen state, the local walk as "au" requests on a simulated clock, and
// the node walk of other players' avatars fed through the bus (start delay, quarter-second
// nodes, near nodes, the last yaw, the destroy node).
#include <gtest/gtest.h>

#include "actors/MoverRig.h"

#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "content/cache/CacheManager.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/XtRouter.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "net/requests/AvatarXtHandler.h"
#include "support/client/NetHarness.h"
#include "util/GetLayer.h"
#include "actors/AvatarManager.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"

namespace {

using namespace ActorTests;

// The frame counts in these tests fit sixty frames to a second: 15 frames for a quarter-second
// node and 30 for the half-second start delay, often with a few frames to spare.
class ActorMoverWorldTest : public MoverRig {};

// The table keeps two results apart: whether the tap is accepted and whether it queues a path.
// They differ for a body still building, where the tap is taken but nobody walks.
TEST_F(ActorMoverWorldTest, TapsWalkThroughTheTapPlaneOnlyInWalkingStatesWithABuiltBody) {
  struct Case {
    const char* name;
    ActorMoverState state;
    bool built;
    bool taken;
    bool walks;
  };
  const Case cases[] = {
      {"walking", ActorMoverState::MoveInWorld, true, true, true},
      {"tap only", ActorMoverState::TapOnly, true, true, true},
      {"body still building", ActorMoverState::MoveInWorld, false, true, false},
      {"sliding", ActorMoverState::Slide, true, false, false},
      {"flying", ActorMoverState::Flight, true, false, false},
      {"leaving", ActorMoverState::WorldExitTransition, true, false, false},
      {"third person", ActorMoverState::ThirdPersonController, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Avatar_Local* local = MakeLocal(c.built);
    Actor_Mover_World* mover = local->Mover();
    mover->SetState(c.state);
    // No collider of the room lies under the point: only the avatar's own tap plane is hit.
    const Engine::Vector2 tap = ScreenOf({0, 0, 6});
    EXPECT_EQ(local->NavigatePlayerOnWorldTap(tap.x, tap.y), c.taken);
    EXPECT_EQ(mover->HasUpdateNodeQueue(), c.walks);
    if (c.walks) {
      // 120 frames are enough for the six units to the tapped point; on arrival the queue must be
      // empty again.
      Step({mover}, 120);
      const Vector3 at = local->transform()->position();
      EXPECT_NEAR(at.x, 0, 0.1f);
      EXPECT_NEAR(at.z, 6, 0.1f);
      EXPECT_FALSE(mover->HasUpdateNodeQueue());
    }
    // Destroyed at once, because this avatar's tap plane could otherwise be hit by the next case's
    // tap.
    Engine::Object::DestroyImmediate(local->gameObject());
  }
}

TEST_F(ActorMoverWorldTest, FrozenEmptiesTheQueueAndHoldsThePlace) {
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  mover->NavigateToPos({5, 0, 5});
  ASSERT_TRUE(mover->HasUpdateNodeQueue());
  // A few frames of walking first, so the freeze has to stop an avatar that is under way.
  Step({mover}, 3);
  const Vector3 held = local->transform()->position();
  mover->SetState(ActorMoverState::Frozen);
  EXPECT_FALSE(mover->HasUpdateNodeQueue());
  mover->QueuedNavigateToPos({{1, 0, 1}}, std::nullopt, true);
  EXPECT_FALSE(mover->HasUpdateNodeQueue()) << "a frozen actor takes no path";
  Step({mover}, 30);
  // Compared exactly, as a frozen avatar must not drift at all.
  EXPECT_EQ(local->transform()->position(), held);
}

TEST_F(ActorMoverWorldTest, ALocalWalkReachesTheServerAsOneMovePerQuarterSecond) {
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  mover->NavigateToPos({0, 0, 15});
  std::vector<double> sentAt;
  // Stepping one frame at a time and emptying the sent moves after each one gives every move the
  // time of its frame.
  for (int frame = 1; frame <= 60; ++frame) {
    Step({mover});
    for (const Strings& p : TakeMoves()) {
      sentAt.push_back(frame * kFrame);
      ASSERT_EQ(p.size(), 5u);
      EXPECT_EQ(p[0], "1");
      // An optional minus and at most two decimals, for the three coordinates. The yaw below must
      // be whole digits without a sign.
      const std::regex decimal("-?[0-9]+(\\.[0-9]{1,2})?");
      for (size_t i = 1; i <= 3; ++i) EXPECT_TRUE(std::regex_match(p[i], decimal)) << p[i];
      EXPECT_TRUE(std::regex_match(p[4], std::regex("[0-9]+"))) << p[4];
    }
  }
  // One second of walking with at least a quarter second between moves leaves room for four or
  // five of them.
  ASSERT_GE(sentAt.size(), 4u);
  EXPECT_LE(sentAt.size(), 5u);
  // The small allowance covers rounding in the frame times.
  for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_GE(sentAt[i] - sentAt[i - 1], 0.25 - 1e-6);

  // A placement node lands at (3.456, 0, 2): the move sent writes at most two decimals.
  AvatarUpdateNode place;
  place.updateType = AvatarUpdateType::InitPosition;
  place.pos = {3.456f, 0, 2};
  // The walk is cleared and 20 frames pass, longer than one quarter-second interval, so its last
  // move goes out. The next call takes that move away, leaving only the placement to be compared.
  mover->ClearNavigationQueue();
  Step({mover}, 20);
  TakeMoves();
  mover->AddAvatarUpdateNode(place);
  local->transform()->SetRotation(Engine::Quaternion::Euler(0, 90.7f, 0));
  Step({mover}, 20);
  // The position is rounded, 3.456 to "3.46", while the yaw loses its fraction: 90.7 is sent as
  // "90", not "91".
  EXPECT_EQ(TakeMoves(), (std::vector<Strings>{{"1", "3.46", "0", "2", "90"}}));

  // Loading holds the batch back; it goes out after the load.
  loading_->SetLoadingForTesting(true);
  mover->NavigateToPos({3, 0, 6});
  // Half a second covers two sending intervals, so an empty result means the moves are being held.
  Step({mover}, 30);
  EXPECT_TRUE(TakeMoves().empty());
  loading_->SetLoadingForTesting(false);
  Step({mover}, 1);
  // The held steps go out as one move in the first frame after loading, not as one for each
  // interval missed.
  EXPECT_EQ(TakeMoves().size(), 1u);
}

TEST_F(ActorMoverWorldTest, RelayedNodesReachTheirAvatarInOrderAndOnlyIt) {
  Avatar_Network* ann = MakeRemote(12, {0, 0, 0});
  Avatar_Network* bob = MakeRemote(13, {5, 0, 5});
  AvatarUpdateMessage update;
  AvatarUpdateMessage::Avatar record;
  record.IssUserIdString = "12";
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) record.Nodes.push_back(Node("12", AvatarUpdateType::Move, {x, 0, 0}));
  update.Avatars.push_back(record);
  CoreMessageManager::SendMessage(NetworkEventID::OnAvatarUpdate, update);
  // The message is delivered during SendMessage, so the queue is already filled before any frame
  // runs.
  const auto& queue = ann->Mover()->UpdateNodeQueue();
  ASSERT_EQ(queue.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(queue[i].pos.x, static_cast<float>(i + 1));
  EXPECT_FALSE(bob->Mover()->HasUpdateNodeQueue());
  // Four queued nodes start at once, each walked in a quarter second.
  Step({ann->Mover()}, 15);
  EXPECT_NEAR(ann->transform()->position().x, 1, 0.01f);
  // 61 frames in total: four nodes of 15 frames each, and one to spare.
  Step({ann->Mover()}, 46);
  EXPECT_NEAR(ann->transform()->position().x, 4, 0.01f);
}

TEST_F(ActorMoverWorldTest, AnIdleRemoteAvatarWaitsHalfASecondThenWalksTheNodeInAQuarter) {
  Avatar_Network* ann = MakeRemote(12, {0, 0, 0});
  Actor_Mover_World* mover = ann->Mover();
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarUpdateNode, Node("12", AvatarUpdateType::Move, {2, 0, 0}, 90));
  // Exactly the half-second delay, so the avatar must still stand at its start.
  Step({mover}, 30);
  EXPECT_EQ(ann->transform()->position().x, 0.0f) << "still waiting";
  // 47 frames in total: 30 of waiting, 15 of walking and two to spare.
  Step({mover}, 17);
  EXPECT_NEAR(ann->transform()->position().x, 2, 0.01f);
  // The last Move turns the avatar to the sent yaw.
  Step({mover}, 60);
  EXPECT_NEAR(ann->transform()->eulerAngles().y, 90, 0.6f);
  EXPECT_FALSE(mover->HasUpdateNodeQueue());

  // A node within 0.1 is consumed without moving or turning.
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarUpdateNode,
                                  Node("12", AvatarUpdateType::Move, {2.05f, 0, 0}, 270));
  // The node is 0.05 away, so it leaves the queue but its yaw of 270 is not applied.
  Step({mover}, 40);
  EXPECT_FALSE(mover->HasUpdateNodeQueue());
  EXPECT_NEAR(ann->transform()->position().x, 2, 1e-4f);
  EXPECT_NEAR(ann->transform()->eulerAngles().y, 90, 0.6f);

  // A node type outside the known ones is walked as a move.
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarUpdateNode,
                                  Node("12", static_cast<AvatarUpdateType>(9), {2, 0, 3}));
  // Again the delay and one node, 45 frames, fit well within these 60.
  Step({mover}, 60);
  EXPECT_NEAR(ann->transform()->position().z, 3, 0.01f);
}

TEST_F(ActorMoverWorldTest, ARemovedAvatarIsAnnouncedAtOnceAndLeavesWhenItsWalkReachesTheEnd) {
  Avatar_Network* ann = MakeRemote(12, {0, 0, 0});
  // The reference turns false once the object is destroyed, so it can be tested after the raw
  // pointer has become invalid.
  Engine::Ref<Avatar_Network> alive(ann);
  Actor_Mover_World* mover = ann->Mover();
  std::vector<ActorBase*> announced;
  CoreMessageManager::AddListener("AvatarDestroyed", MessageCallback<Message>([&](const Message& m) {
                                    announced.push_back(m.GetParam<ActorBase*>("avatar"));
                                  }));
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarUpdateNode, Node("12", AvatarUpdateType::Move, {3, 0, 0}));
  AvatarRemoveMessage removed;
  removed.IssUserIdString = "12";
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarRemove, removed);
  // Checked before any frame runs: listeners hear of the removal while the avatar still exists and
  // has its walk ahead.
  EXPECT_EQ(announced, std::vector<ActorBase*>{ann});
  // Half a second of start delay, a quarter second to the Move node, then the destroy node.
  Step({mover}, 44);
  // 44 frames are one short of the 45 needed for the delay and the Move node, so the avatar is
  // almost at x = 3 and still alive. The six frames after that take it past the destroy node.
  ASSERT_TRUE(alive) << "the walk has not reached the destroy node";
  EXPECT_GT(ann->transform()->position().x, 2.5f);
  Step({mover}, 6);
  EXPECT_FALSE(alive);
}

TEST_F(ActorMoverWorldTest, RoutedMovementOfAUserWithoutAvatarIsDropped) {
  Avatar_Network* ann = MakeRemote(12, {0, 0, 0});
  // The message carries two records of seven fields each, first for user 77, who has no avatar
  // here, then for user 12. Dropping the first must not lose or shift the second, whose node has
  // to arrive at (1, 0, 1).
  Xt::XtRouter::OnStringMessage(std::make_shared<const Strings>(
      Strings{"au", "-1", "2", "77", "1", "1", "4", "0", "4", "0", "12", "1", "1", "1", "0", "1", "0"}));
  ASSERT_EQ(ann->Mover()->UpdateNodeQueue().size(), 1u);
  EXPECT_EQ(ann->Mover()->UpdateNodeQueue().front().pos, (Vector3{1, 0, 1}));
  // The unknown user is passed over silently, without a log entry naming the id.
  EXPECT_EQ(net_.t().log().Count("77"), 0u) << net_.t().log().Dump();
}

}  // namespace
