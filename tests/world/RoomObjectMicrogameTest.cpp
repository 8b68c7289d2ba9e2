// The room object of a microgame: a tap switches its touch targets off, swaps its effect groups,
// sends the use event with its id and shrinks it away; a second tap sends nothing more; the
// despawn key of its id (and only its id) and its expiry shrink it without a use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/WaitController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "net/connection/NetworkManager.h"
#include "support/client/NetHarness.h"
#include "util/DateTime.h"
#include "world/Touchable.h"
#include "world/levels/spawns/RoomObject_Microgame.h"

namespace {

using Engine::GameObject;

// Runs microgame room objects over simulated frames of 0.1 s and checks what they send and how
// they vanish. Place builds an object and starts it by hand, Seconds moves time on, and Uses reads
// back the use events from the harness. The shrink advances with the frames alone, while expiry is
// noticed only for objects handed to Seconds, which calls their MUpdate.
class RoomObjectMicrogameTest : public ::testing::Test {
 protected:
  RoomObjectMicrogameTest() : net_(true, 0.1) { OV::Waiters::WaitController::Init(); }

  struct Placed {
    RoomObject_Microgame* object = nullptr;
    Touchable* target = nullptr;
    GameObject* idle = nullptr;
    GameObject* touched = nullptr;
  };
  // An object with its touch target on an inactive child and both effect groups.
  Placed Place(const std::string& id) {
    Placed p;
    GameObject* root = GameObject::Create("Microgame_" + id);
    GameObject* child = GameObject::Create("target");
    child->transform()->SetParent(root->transform(), false);
    p.target = child->AddComponent<Touchable>();
    // The object is never given this target, so its start has to find it among the children,
    // inactive ones included.
    child->SetActive(false);
    p.idle = GameObject::Create("idle");
    p.touched = GameObject::Create("touched");
    p.touched->SetActive(false);
    p.object = root->AddComponent<RoomObject_Microgame>();
    p.object->roomObjectDefid = id;
    p.object->groupFX = p.idle;
    p.object->groupFXOnTouch = p.touched;
    // Called last, so that the start already sees the id and both effect groups.
    p.object->MStart();
    return p;
  }
  void Seconds(float seconds, std::initializer_list<RoomObject_Microgame*> objects = {}) {
    // Adding a half rounds to the nearest frame: 0.2 s gives 2.5, cut to 2 frames. Without it, a
    // quotient just under a whole number would lose a frame.
    for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) {
      net_.t().Frames(1);
      // These are raw pointers, so pass only objects that survive the whole span.
      for (RoomObject_Microgame* o : objects) o->MUpdate();
    }
  }
  std::vector<std::vector<std::string>> Uses() {
    std::vector<std::vector<std::string>> uses;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "re") uses.emplace_back(r.parameters.begin(), r.parameters.end() - 1);  // less the signature
    return uses;
  }

  TestSupport::NetHarness net_;
};

TEST_F(RoomObjectMicrogameTest, ATapUsesItOnceAndShrinksItAway) {
  Placed p = Place("97685");
  // The Ref turns false once the object is destroyed, whereas the plain pointer in p would dangle.
  const Engine::Ref<RoomObject_Microgame> object(p.object);
  p.target->TouchTap();
  EXPECT_FALSE(p.target->enabled());
  EXPECT_FALSE(p.idle->activeSelf());
  EXPECT_TRUE(p.touched->activeSelf());
  p.target->TouchTap();
  Seconds(0.2f);
  EXPECT_EQ(Uses(), (std::vector<std::vector<std::string>>{{"97714", "97685"}}));
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1) << "the shrink waits 0.3 s";
  // This makes 0.8 s since the tap: past the 0.3 s wait, but before the scale reaches zero.
  Seconds(0.6f);
  ASSERT_TRUE(object);
  EXPECT_TRUE(p.idle->activeSelf()) << "the idle effects show again as it shrinks";
  EXPECT_GT(object->transform()->localScale().x, 0.0f);
  EXPECT_LT(object->transform()->localScale().x, 1.0f);
  Seconds(1);
  EXPECT_FALSE(object) << "destroyed once the scale reached zero";
  EXPECT_EQ(Uses().size(), 1u);
  EXPECT_TRUE(net_.t().log().Contains("#RoomObject# 97685 used"));
}

TEST_F(RoomObjectMicrogameTest, ItsDespawnKeyAndItsExpiryShrinkItWithoutAUse) {
  Placed a = Place("97685");
  Placed b = Place("97700");
  const Engine::Ref<RoomObject_Microgame> first(a.object), second(b.object);
  CoreMessageManager::SendMessage("97685");
  Seconds(1.5f);
  EXPECT_FALSE(first) << "the despawn of its id";
  ASSERT_TRUE(second) << "another id stays";
  EXPECT_FALSE(second->Shrinking());

  // Place left the target inactive, so it is switched on here to give the later inactive check a
  // meaning.
  b.target->gameObject()->SetActive(true);
  const DateTime now = NetworkManager::instance()->GetCurrentVelmoraTime();
  second->expiration = now.Add(TimeSpan::FromSeconds(3600));
  Seconds(0.2f, {second.get()});
  EXPECT_FALSE(second->Shrinking()) << "an hour left";
  second->expiration = now.Add(TimeSpan::FromSeconds(-1));
  Seconds(0.2f, {second.get()});
  EXPECT_TRUE(second->Shrinking());
  EXPECT_FALSE(b.target->gameObject()->activeSelf()) << "the expired object's touch targets go inactive";
  // The object dies within this span, so it is not passed for updates.
  Seconds(1.2f, {});
  EXPECT_FALSE(second);
  EXPECT_TRUE(Uses().empty());
}

}  // namespace
