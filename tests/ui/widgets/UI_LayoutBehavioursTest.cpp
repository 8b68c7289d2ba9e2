// Layout, scale and tween helpers: grid entries relaying out their containers, the phone scale,
// the rotation lock, tween delays and replays.
#include "ui/widgets/UI_LayoutBehaviours.h"

#include "WidgetTestHost.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/WidgetKitLayout.h"
#include "ui/widgets/UI_TweenRandomize.h"
#include "util/DateTime.h"

namespace {

using namespace widgettest;

// Checks small layout and tween helpers by their effect on grids, tables, rotations and tweens.
// The clock override is static, so the destructor removes it even when a test stops early.
class UI_LayoutBehavioursTest : public WidgetTest {
 protected:
  ~UI_LayoutBehavioursTest() override { DateTime::SetUtcClockForTesting(nullptr); }
};

// Disabling an entry makes the enclosing table and grid lay out again. A grid with a scroll view
// is left alone, while the table around it still repositions.
TEST_F(UI_LayoutBehavioursTest, GridEntryRelaysOutItsContainersUnlessTheGridScrolls) {
  for (bool scrolls : {false, true}) {
    SCOPED_TRACE(scrolls);
    Engine::GameObject* table = Engine::GameObject::Create("Table");
    auto* kitTable = table->AddComponent<Engine::UITable>();
    auto* grid = ChildWith<Engine::UIGrid>("Grid", table);
    if (scrolls) grid->gameObject()->AddComponent<Engine::UIScrollView>();
    Engine::GameObject* entry = ChildObject("Entry", grid->gameObject());
    entry->AddComponent<UI_GridTableItem>();
    t.Frames(2);
    // Taken after two settling frames, so repositions from the set-up are not counted.
    const int tableBefore = kitTable->repositionCount, gridBefore = grid->repositionCount;
    entry->SetActive(false);
    t.Frames(1);
    EXPECT_EQ(kitTable->repositionCount, tableBefore + 1);
    EXPECT_EQ(grid->repositionCount, gridBefore + (scrolls ? 0 : 1));
  }
}

TEST_F(UI_LayoutBehavioursTest, RotationLockHoldsTheStartRotation) {
  Engine::GameObject* parent = Engine::GameObject::Create("Turning");
  auto* lock = ChildWith<UI_RotationLock>("Locked", parent);
  t.Frames(1);
  // The lock has already run a frame with no rotation. Turning the parent would carry the child to
  // 90 degrees unless the lock writes its world rotation back.
  parent->transform()->SetEulerAngles({0, 90, 0});
  t.Frames(1);
  EXPECT_EQ(lock->transform()->rotation(), Engine::Quaternion::identity());
}

TEST_F(UI_LayoutBehavioursTest, TweenersOfTheGroupsGetDelaysFromTheReseededGenerator) {
  // The clock stands still at 640 ms. That part seeds the generator, so the test can draw the same
  // delay by seeding with 640 itself.
  DateTime::SetUtcClockForTesting([] { return DateTime(2026, 3, 1, 12, 0, 0, 640).Ticks(); });
  Engine::GameObject* go = Engine::GameObject::Create("Items");
  go->SetActive(false);
  auto* r = go->AddComponent<UI_TweenRandomize>();
  r->inTweenGroup = 3;
  r->outTweenGroup = 4;
  r->delayMin = 0.1f;
  r->delayMax = 0.9f;
  auto* in = ChildWith<Engine::UITweener>("In", go);
  in->tweenGroup = 3;
  auto* any = ChildWith<Engine::UITweener>("Any", go);
  // Group −1 matches any group, so this tweener lands in both lists. Group 9 matches neither,
  // which leaves its delay and scale untouched.
  any->tweenGroup = -1;
  auto* other = ChildWith<Engine::UITweener>("Other", go);
  other->tweenGroup = 9;
  go->SetActive(true);
  t.Frames(2);
  Engine::Random::InitState(640);
  const float expected = Engine::Random::Range(0.1f, 0.9f);
  EXPECT_FLOAT_EQ(in->delay, expected);
  EXPECT_FLOAT_EQ(any->delay, expected);  // same millisecond, same delay
  EXPECT_FLOAT_EQ(other->delay, 0);
  EXPECT_EQ(in->transform()->localScale(), Engine::Vector3::zero());
  EXPECT_EQ(other->transform()->localScale(), Engine::Vector3::one());
  EXPECT_EQ(r->tweensIn.size(), 2u);
  EXPECT_EQ(r->tweensOut.size(), 1u);  // group −1 serves both
}

TEST_F(UI_LayoutBehavioursTest, TweenIdRandomizeReplaysItsTweensAtTheirNewSpeed) {
  float value = 0;
  Engine::TweenPtr tween = Engine::Tween::To([&] { return Engine::TweenValue{{value, 0, 0, 0}}; },
                                             [&](const Engine::TweenValue& v) { value = v.v[0]; },
                                             Engine::TweenValue{{1, 0, 0, 0}}, 1, 1.0f);
  // Without auto-kill off, the finished tween would be gone before the component could find it by
  // id and replay it.
  tween->SetId(Engine::TweenId("sparkle")).SetEase(Engine::Ease::Linear).SetAutoKill(false);
  // 70 frames are about 1.17 s, past the tween's 1 s, so the value rests at 1 before any replay.
  t.Frames(70);
  ASSERT_FLOAT_EQ(value, 1);
  // Both ids stand for no tween, so the value has to stay at its end.
  for (const char* ids : {"", "0"}) {
    SCOPED_TRACE(ids);
    Engine::GameObject* none = Engine::GameObject::Create("None");
    none->SetActive(false);
    auto* skip = none->AddComponent<UI_TweenIdRandomize>();
    skip->inTweenID = ids;
    skip->outTweenID = ids;
    none->SetActive(true);
    t.Frames(2);
    EXPECT_FLOAT_EQ(value, 1);  // nothing replayed
  }
  Engine::GameObject* go = Engine::GameObject::Create("Replay");
  go->SetActive(false);
  auto* r = go->AddComponent<UI_TweenIdRandomize>();
  r->inTweenID = "sparkle";
  // With no delay and equal speed limits nothing random is left, which makes the timing below
  // predictable.
  r->randomizeDelay = false;
  r->randomizeTimeScale = true;
  r->timeScaleMin = 2;
  r->timeScaleMax = 2;
  go->SetActive(true);
  // 16 frames are about 0.27 s, or 0.53 of the tween at double speed. At normal speed the value
  // would be near 0.27, outside the tolerance.
  t.Frames(16);  // about a quarter of a second at double speed
  EXPECT_NEAR(value, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(tween->timeScale, 2);
}

}  // namespace
