// The collectable room item on its own: it pops in after its spawn delay, its countdown fill
// runs against the item lifetime less the gift delay, a non-member's tap on a member-only item
// changes nothing, a member's tap sends "riu" (signed) after the gift delay, a reversed clip
// starts at its end and the shrink waits for it, and the expiry shrinks the item over 1 s and
// destroys it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/GlobalDef.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"
#include "world/Touchable.h"
#include "world/level/RoomItemSpawn.h"

namespace {

using Engine::GameObject;

// Two clocks matter here: the frames drive delays, clips and shrinking, while the replaced world
// clock drives expiry. A test can move them together or apart.
class RoomItemSpawnTest : public ::testing::Test {
 protected:
  RoomItemSpawnTest() : net_(true, 0.1) {
    OV::Waiters::WaitController::Init();
    now_ = DateTime(2026, 12, 30, 12, 0, 0);
    // The clock reads the member on each call, so assigning a new time takes effect at once. It
    // also captures this fixture, which is why the destructor has to remove it.
    CoreDateUtils::SetWorldClock([this] { return now_; });
    me_ = UserInfo::Create("Player", UserNameStatus::Unknown, 7);
    me_->accountType = AccountType::NonMember;
    UserInfo::Me::SetUser(me_);
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    auto lifetime = std::make_shared<GlobalDef>();
    lifetime->defID = "63752";
    // This is the 600 s lifetime that the countdown fill divides by.
    lifetime->intValue = 600;
    globals_->CacheDef(lifetime);
  }
  ~RoomItemSpawnTest() override {
    // Left in place, the callback would read a destroyed fixture in whatever test asks for the
    // time next.
    CoreDateUtils::SetWorldClock({});
    UserInfo::Me::SetUser(nullptr);
  }

  // The raw item pointer is valid only until the item is destroyed; tests that go that far hold a
  // reference too.
  struct Placed {
    RoomItemSpawn* item = nullptr;
    Touchable* target = nullptr;
    GameObject* idle = nullptr;
    GameObject* touched = nullptr;
    Engine::UITexture* fill = nullptr;
  };
  Placed Place(bool memberOnly, std::optional<DateTime> expiry, float spawnDelay = 0) {
    Placed p;
    GameObject* root = GameObject::Create("Chest");
    // A scale of 2 tells the item's own size apart from a default of 1 when it pops in.
    root->transform()->SetLocalScale({2, 2, 2});
    GameObject* lid = GameObject::Create("Lid");
    lid->transform()->SetParent(root->transform(), false);
    p.target = lid->AddComponent<Touchable>();
    p.idle = GameObject::Create("idle");
    p.touched = GameObject::Create("touched");
    p.touched->SetActive(false);
    p.fill = GameObject::Create("fill")->AddComponent<Engine::UITexture>();
    p.item = root->AddComponent<RoomItemSpawn>();
    p.item->groupFX = p.idle;
    p.item->groupFXOnTouch = p.touched;
    p.item->textureExpiration = p.fill;
    // The delay and the display fields are set before MStart, so the item starts with them in
    // place.
    p.item->spawnDelay = spawnDelay;
    p.item->Setup("", "uuid-1", nullptr, expiry, memberOnly, 1.5f);
    p.item->MStart();
    return p;
  }
  // Frames of 0.1 s on the world clock too; the item's update runs while it exists.
  void Seconds(float seconds, RoomItemSpawn* tracked = nullptr) {
    // Once the item is destroyed the reference turns false and its update is skipped, so a wait
    // may run past the end of the item's life.
    const Engine::Ref<RoomItemSpawn> item(tracked);
    for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) {
      // The world clock moves first, so the update in this step already sees the new time.
      now_ = now_.AddSeconds(0.1);
      net_.t().Frames(1);
      if (item) item->MUpdate();
    }
  }
  std::vector<std::vector<std::string>> Uses() {
    std::vector<std::vector<std::string>> uses;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "riu") uses.push_back(r.parameters);
    return uses;
  }

  TestSupport::NetHarness net_;
  DateTime now_;
  std::shared_ptr<UserInfo> me_;
  GlobalChartData* globals_ = nullptr;
};

TEST_F(RoomItemSpawnTest, ItPopsInAfterItsDelayAndItsFillLeavesOutTheGiftDelay) {
  Placed p = Place(false, now_.AddSeconds(301.5), 0.5f);
  // One update by hand fills the countdown before any time passes, which keeps the expected value
  // exact: 300 / 600 = 0.5.
  p.item->MUpdate();
  EXPECT_NEAR(p.fill->fillAmount, 0.5f, 1e-5) << "(301.5 - 1.5) / 600";
  EXPECT_FLOAT_EQ(p.item->transform()->localScale().x, 0) << "invisible until the spawn delay passed";
  // Three frames, 0.3 s, fall short of the 0.5 s delay. Three more make 0.6 s, and the scale must
  // be whole by then, with no growth in between.
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(p.item->transform()->localScale().x, 0);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(p.item->transform()->localScale().x, 2) << "its own scale at once";
}

TEST_F(RoomItemSpawnTest, OnlyAMembersTapOnAMemberOnlyItemSendsItsUseAfterTheGiftDelay) {
  Placed p = Place(true, std::nullopt);
  const Engine::Ref<RoomItemSpawn> item(p.item);
  p.target->TouchTap();
  EXPECT_TRUE(p.target->enabled()) << "a non-member's tap leaves it tappable";
  EXPECT_FALSE(p.item->shrinking());
  // Two seconds exceeds the gift delay, so a use wrongly started by the refused tap would have
  // shown up.
  Seconds(2);
  EXPECT_TRUE(Uses().empty());

  // The same user object is changed in place, so the item must read the account type at the tap
  // and not keep it from its start.
  me_->accountType = AccountType::PremiumMember;
  p.target->TouchTap();
  EXPECT_FALSE(p.target->enabled()) << "a second tap is not delivered";
  EXPECT_TRUE(p.touched->activeSelf());
  // Fourteen frames end at 1.4 s and two more at 1.6 s, which brackets the 1.5 s delay.
  Seconds(1.4f);
  EXPECT_TRUE(Uses().empty()) << "not before 1.5 s";
  Seconds(0.2f);
  ASSERT_EQ(Uses().size(), 1u);
  EXPECT_EQ(Uses()[0].front(), "uuid-1");
  EXPECT_EQ(Uses()[0].size(), 2u) << "the UUID and the signature";
}

TEST_F(RoomItemSpawnTest, AReversedClipStartsAtItsEndAndTheShrinkWaitsForIt) {
  me_->accountType = AccountType::PremiumMember;
  Placed p = Place(false, std::nullopt);
  Seconds(0.1f);  // popped in
  // The animation and the clip are set after the item has started, so they must be picked up at
  // the tap.
  Engine::Animation* animation = p.target->gameObject()->AddComponent<Engine::Animation>();
  auto clip = std::make_shared<Engine::AnimationClip>("open");
  clip->SetLength(2);
  p.item->clipToPlay = clip;
  p.item->playReversed = true;
  p.target->TouchTap();
  Engine::AnimationState* state = animation->GetState("open");
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->enabled);
  EXPECT_FLOAT_EQ(state->speed, -1);
  // The tolerance is just over one 0.1 s frame, which allows for a step already taken backwards
  // from the end at 2.
  EXPECT_NEAR(state->time, 2, 0.11) << "from its end";
  // At 1.8 s the reversed clip still has 0.2 s to go. The next wait reaches 2.4 s, leaving 0.4 s
  // of shrinking, so the item is smaller but not yet gone.
  Seconds(1.8f);
  EXPECT_FLOAT_EQ(p.item->transform()->localScale().x, 2) << "no shrink while the clip plays";
  EXPECT_FALSE(p.idle->activeSelf());
  Seconds(0.6f);
  EXPECT_LT(p.item->transform()->localScale().x, 2);
  EXPECT_TRUE(p.idle->activeSelf()) << "the idle group shows again as it shrinks";
}

TEST_F(RoomItemSpawnTest, TheExpiryShrinksTheItemOverASecondAndDestroysIt) {
  Placed p = Place(false, now_.AddSeconds(2));
  const Engine::Ref<RoomItemSpawn> item(p.item);
  Seconds(1, p.item);
  // With a 1.5 s gift delay the fill is already empty at this point, since 2 - 1.5 = 0.5 s. The
  // expiry itself still waits for the full 2 s.
  EXPECT_FALSE(p.item->shrinking());
  // The world clock jumps without any frame, to exactly 2 s. The next step adds 0.1 s and puts the
  // expiry in the past.
  now_ = now_.AddSeconds(1);
  Seconds(0.1f, p.item);
  EXPECT_TRUE(p.item->shrinking());
  EXPECT_FALSE(p.target->gameObject()->activeSelf()) << "its touch targets are switched off";
  Seconds(0.5f, p.item);
  const float half = p.item->transform()->localScale().x;
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 2);
  // Together with the earlier steps this makes 1.3 s since the expiry was noticed, more than the
  // shrink needs.
  Seconds(0.7f, item.get());
  EXPECT_FALSE(item) << "destroyed after the 1-s shrink";
  // An expired item is simply removed: no "riu" goes out for it.
  EXPECT_TRUE(Uses().empty());
}

}  // namespace
