// The room event objects: the family's use events and timings per member, one use for two taps,
// the pot of gold's growth, a despawn during the touched clip, the microgame's own despawn key and
// the expiry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/WaitController.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "net/connection/NetworkManager.h"
#include "support/client/NetHarness.h"
#include "util/DateTime.h"
#include "world/Touchable.h"
#include "world/level/RoomEventObjects.h"

namespace {

using Engine::GameObject;
using Uses = std::vector<std::vector<std::string>>;

// Each frame of the harness lasts 0.1 s, and the tests turn seconds into frame counts on that
// basis. Changing the step in the constructor would shift the expected timings below.
class RoomEventObjectsTest : public ::testing::Test {
 protected:
  RoomEventObjectsTest() : net_(true, 0.1) { OV::Waiters::WaitController::Init(); }

  struct Placed {
    RoomEventObject* object = nullptr;
    Touchable* target = nullptr;
    GameObject* idle = nullptr;
    GameObject* touched = nullptr;
  };
  // An object with its touch target on an inactive child and both effect groups.
  template <class T>
  Placed Place(const std::string& name, const std::function<void(T&)>& set = {}) {
    // Fields are filled in step by step because the component is added after its child exists,
    // while the test needs handles to both.
    Placed p;
    GameObject* root = GameObject::Create(name);
    GameObject* child = GameObject::Create("target");
    child->transform()->SetParent(root->transform(), false);
    p.target = child->AddComponent<Touchable>();
    // The target starts inactive, so a component that looks for its touch targets must find them
    // on inactive children as well. The taps below go to it directly.
    child->SetActive(false);
    p.idle = GameObject::Create("idle");
    p.touched = GameObject::Create("touched");
    p.touched->SetActive(false);
    T* object = root->AddComponent<T>();
    // The setter runs before MStart, so a value such as the microgame's id is already in place
    // when the object starts.
    if (set) set(*object);
    object->groupFX = p.idle;
    object->groupFXOnTouch = p.touched;
    object->MStart();
    p.object = object;
    return p;
  }
  Placed Microgame(const std::string& id) {
    // The id is captured by value, so the setter does not depend on the caller's string.
    return Place<RoomObject_Microgame>("Microgame_" + id, [id](RoomObject_Microgame& m) { m.roomObjectDefid = id; });
  }
  // MUpdate is called here for the listed objects alone. It carries the expiry check, so tests of
  // a tap or a despawn list none. The pointers are raw: a listed object must outlive the whole
  // call.
  void Seconds(float seconds, std::initializer_list<RoomEventObject*> objects = {}) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
    // number loses no frame: 1.1 s gives 11 frames.
    for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) {
      net_.t().Frames(1);
      for (RoomEventObject* o : objects) o->MUpdate();
    }
  }
  Uses Sent() {
    Uses uses;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "re") uses.emplace_back(r.parameters.begin(), r.parameters.end() - 1);  // less the signature
    return uses;
  }

  TestSupport::NetHarness net_;
};

// Each row is placed, tapped twice in the same frame and followed to its destruction, with the
// requests and the scale checked on the way.
TEST_F(RoomEventObjectsTest, EachMemberSendsItsUseEventAndShrinksOnItsOwnTiming) {
  struct Case {
    std::function<Placed()> place;
    std::vector<std::string> use;
    // Zero means the scale drops from the tap on, as for the pot. A positive value is a hold
    // before the shrink.
    float unshrunkUntil;  // seconds after the tap the scale stays whole (-1: destroyed at once)
  };
  // The microgame is the one row with a second parameter that is not empty: it sends its own id
  // there.
  const std::vector<Case> cases = {
      {[&] { return Place<RoomObject_BlossomingFlower>("Flower"); }, {"94033", ""}, 0.3f},
      {[&] { return Place<RoomObject_ViewingBinoculars>("Binoculars"); }, {"91818", ""}, 0.3f},
      {[&] { return Place<RoomObject_PotsOGold>("Pot"); }, {"80046", ""}, 0},
      {[&] { return Microgame("97685"); }, {"97714", "97685"}, 0.3f},
      {[&] { return Place<RoomObject_Shovel>("Shovel"); }, {"73427", ""}, -1},
  };
  for (const Case& c : cases) {
    // Emptying the list lets the size check at the end of the loop count this row's uses alone.
    net_.Sent().clear();
    Placed p = c.place();
    // The reference turns false once the object is destroyed, whereas the raw pointer in the
    // placed record would dangle.
    const Engine::Ref<RoomEventObject> object(p.object);
    Seconds(1.1f);  // past the pot's growth
    // The scale is read after the pot has grown. Read at once it would be 0, and no later scale
    // could be smaller.
    const Engine::Vector3 whole = object->transform()->localScale();
    p.target->TouchTap();
    // No frame runs between the two taps, so the first must disable the target immediately for the
    // second to be dropped.
    p.target->TouchTap();
    EXPECT_FALSE(p.target->enabled()) << c.use[0];
    // Right after the tap the idle group is visible for the pot alone, which shrinks without a
    // hold. The 0.3 and -1 rows have it hidden.
    EXPECT_EQ(p.idle->activeSelf(), c.unshrunkUntil == 0) << c.use[0] << ": the idle effects show as it shrinks";
    EXPECT_TRUE(p.touched->activeSelf()) << c.use[0];
    if (c.unshrunkUntil < 0) {
      EXPECT_TRUE(object->Shrinking());
      net_.t().Frames(1);
      EXPECT_TRUE(Sent().empty()) << "the dig event waits a frame";
      // The second frame both sends the event and ends the object, so the two checks that follow
      // belong together.
      net_.t().Frames(1);
      EXPECT_FALSE(object) << "the shovel goes at once, without shrinking";
      EXPECT_EQ(Sent(), Uses{c.use});
      // The remaining checks read the object's transform, which no longer exists for this row.
      continue;
    }
    EXPECT_TRUE(Sent().empty()) << "the use goes out on the next frame";
    // Two frames are enough for the send on the next frame, yet 0.2 s is still inside the 0.3 s
    // hold, so both timings are tested at one point.
    Seconds(0.2f);
    EXPECT_EQ(Sent(), Uses{c.use});
    if (c.unshrunkUntil > 0) EXPECT_FLOAT_EQ(object->transform()->localScale().x, whole.x) << c.use[0];
    else EXPECT_LT(object->transform()->localScale().x, whole.x) << c.use[0];
    // This brings the time since the tap to 1.6 s, which leaves 1.3 s for the shrink after a 0.3 s
    // hold.
    Seconds(1.4f);
    EXPECT_FALSE(object) << c.use[0] << " destroyed once shrunk";
    EXPECT_EQ(Sent().size(), 1u) << "two taps, one use of " << c.use[0];
  }
}

TEST_F(RoomEventObjectsTest, APotOfGoldGrowsInOverASecond) {
  Placed p = Place<RoomObject_PotsOGold>("Pot");
  EXPECT_FLOAT_EQ(p.object->transform()->localScale().x, 0);
  // Five frames stop partway through the growth, and the six after them make 1.1 s, so the full
  // scale is due.
  Seconds(0.5f);
  EXPECT_GT(p.object->transform()->localScale().x, 0);
  EXPECT_LT(p.object->transform()->localScale().x, 1);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(p.object->transform()->localScale().x, 1);
}

TEST_F(RoomEventObjectsTest, ADespawnDuringTheTouchedClipShrinksAtOnceAndTheUseIsStillSent) {
  Placed p = Place<RoomObject_ViewingBinoculars>("Binoculars");
  const Engine::Ref<RoomEventObject> object(p.object);
  // The animation is added after MStart, so the object must look it up when it is tapped.
  Engine::Animation* animation = p.target->gameObject()->AddComponent<Engine::Animation>();
  auto clip = std::make_shared<Engine::AnimationClip>("look");
  // Two seconds leaves room for the object to shrink and vanish before the clip would have ended.
  clip->SetLength(2);
  animation->clip = clip;  // the default clip, for want of `clipToPlay`
  animation->AddClip(clip);
  p.target->TouchTap();
  ASSERT_NE(animation->GetState("look"), nullptr);
  EXPECT_TRUE(animation->GetState("look")->enabled);
  Seconds(0.5f);
  EXPECT_TRUE(Sent().empty()) << "the use waits for the clip";
  CoreMessageManager::SendMessage("BinocularsDespawn");
  // At 0.8 s after the tap the clip still has 1.2 s to run, so a smaller scale now can come only
  // from the despawn message.
  Seconds(0.3f);
  ASSERT_TRUE(object);
  EXPECT_LT(object->transform()->localScale().x, 1) << "shrinking at once";
  // The object is gone by 1.8 s, before the clip's 2 s are over. The last wait reaches 2.3 s, so
  // the pending use must not depend on the object being alive.
  Seconds(1);
  EXPECT_FALSE(object);
  Seconds(0.5f);
  EXPECT_EQ(Sent(), (Uses{{"91818", ""}})) << "sent after the clip's 2 s although the object is gone";
}

TEST_F(RoomEventObjectsTest, AMicrogameDespawnRemovesOnlyItsIdAndTheExpiryShrinksWithoutAUse) {
  Placed a = Microgame("97685");
  Placed b = Microgame("97700");
  const Engine::Ref<RoomEventObject> first(a.object), second(b.object);
  // A microgame listens on its bare id as the message key, where the binoculars above use a fixed
  // name.
  CoreMessageManager::SendMessage("97685");
  Seconds(1.5f);
  EXPECT_FALSE(first) << "the despawn of its id";
  ASSERT_TRUE(second) << "another id stays";
  EXPECT_FALSE(second->Shrinking());

  // The helper leaves the target inactive. Without switching it on here, the later check that
  // expiry switches it off would hold whatever the expiry did.
  b.target->gameObject()->SetActive(true);
  // One reading serves both expiries, so 3600 and -1 are offsets from the same moment.
  const DateTime now = NetworkManager::instance()->GetCurrentVelmoraTime();
  second->expiration = now.Add(TimeSpan::FromSeconds(3600));
  Seconds(0.2f, {second.get()});
  EXPECT_FALSE(second->Shrinking()) << "an hour left";
  second->expiration = now.Add(TimeSpan::FromSeconds(-1));
  // The object is listed for two frames only, since it must stay alive while its raw pointer is in
  // use.
  Seconds(0.2f, {second.get()});
  EXPECT_TRUE(second->Shrinking());
  EXPECT_FALSE(b.target->gameObject()->activeSelf()) << "the expired object's touch targets go inactive";
  EXPECT_TRUE(b.idle->activeSelf());
  // The list is empty because the object is destroyed during these frames, and a listed pointer
  // would then be stale.
  Seconds(1.2f, {});
  EXPECT_FALSE(second);
  // This covers both endings: neither the despawned microgame nor the expired one sent a use.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RoomEventObjectsTest, AnObjectWithoutTouchTargetsStillExpires) {
  // There is no child, no target and neither effect group here, so the start and the shrink must
  // cope with all of them unset.
  GameObject* root = GameObject::Create("BareFlower");
  auto* flower = root->AddComponent<RoomObject_BlossomingFlower>();
  flower->MStart();
  const Engine::Ref<RoomEventObject> object(flower);
  flower->expiration = NetworkManager::instance()->GetCurrentVelmoraTime().Add(TimeSpan::FromSeconds(-1));
  // One frame with one MUpdate suffices, as the expiry is already a second in the past.
  Seconds(0.1f, {flower});
  EXPECT_TRUE(object->Shrinking());
  Seconds(1.2f);
  EXPECT_FALSE(object);
}

}  // namespace
