// Show-and-hide and timed activation behaviours: context by the parent's layer, keywords,
// timers, spawned copies and bar decorations.
#include "WidgetTestHost.h"
#include "actors/ActorMesh.h"
#include "engine/Asset.h"
#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/WidgetKitInput.h"
#include "ui/widgets/UI_ContextToggles.h"
#include "ui/widgets/UI_Disable.h"
#include "ui/hud/UI_DisableSceneObject.h"
#include "ui/widgets/UI_SliderWidgets.h"
#include "ui/widgets/UI_TimedActivation.h"

namespace {

using namespace widgettest;

// The holder starts inactive so that a test can add behaviours and fill in their fields before
// activation sets them going. The tests then switch it on and step frames, sixty to the second, so
// a wait of 0.5 s is about 30 frames. The layer is put on the parent because the behaviours judge
// their context from there.
class ShowHideBehavioursTest : public WidgetTest {
 protected:
  // A parent on the "UI" layer (or the default one) with an inactive holder below it.
  Engine::GameObject* Holder(bool inUi) {
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    if (inUi) parent->SetLayer(Engine::LayerMask::NameToLayer("UI"));
    Engine::GameObject* holder = ChildObject("Holder", parent);
    holder->SetActive(false);
    return holder;
  }
};

TEST_F(ShowHideBehavioursTest, SceneObjectStateFollowsTheContext) {
  struct Case {
    const char* name;
    bool inUi, underBody, expected;
  } cases[] = {
      {"window", true, false, true},
      {"window, inside an actor's body", true, true, false},
      {"world", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* holder = Holder(c.inUi);
    // This puts the body between the parent and the holder. The UI layer moves from the old parent
    // to the body, so the holder's direct parent is still on that layer and the different result
    // can come only from the ActorMesh.
    if (c.underBody) {
      Engine::GameObject* body = ChildObject("Body", holder->transform()->parent()->gameObject());
      holder->transform()->SetParent(body->transform(), false);
      body->AddComponent<ActorMesh>();
      body->transform()->parent()->gameObject()->SetLayer(0);
      body->SetLayer(Engine::LayerMask::NameToLayer("UI"));
    }
    auto* b = holder->AddComponent<UI_DisableSceneObject>();
    Engine::GameObject* target = ChildObject("Target", nullptr);
    // The target starts in the opposite state, so a behaviour that does nothing fails in each
    // case.
    target->SetActive(!c.expected);
    b->targets = {target};
    b->stateIsUI = true;
    b->stateIsNotUI = false;
    holder->SetActive(true);
    t.Frames(2);
    EXPECT_EQ(target->activeSelf(), c.expected);
  }
}

TEST_F(ShowHideBehavioursTest, AlphaKeywordGoesOffOnlyInTheUserInterface) {
  for (bool inUi : {true, false}) {
    SCOPED_TRACE(inUi);
    Engine::GameObject* holder = Holder(inUi);
    auto* renderer = ChildWith<Engine::MeshRenderer>("Mesh", holder);
    Engine::Material* m = Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard"));
    m->EnableKeyword("ALPHA_ON");
    // The second keyword is there to show that switching off the alpha keyword leaves the
    // material's others alone.
    m->EnableKeyword("RIMLIGHT_ON");
    renderer->SetSharedMaterial(m);
    holder->AddComponent<UI_DisableAlpha>();
    holder->SetActive(true);
    t.Frames(2);
    EXPECT_EQ(renderer->materials()[0]->IsKeywordEnabled("ALPHA_ON"), !inUi);
    EXPECT_TRUE(renderer->materials()[0]->IsKeywordEnabled("RIMLIGHT_ON"));
  }
}

TEST_F(ShowHideBehavioursTest, LayerToggleDestroysOnceByContext) {
  Engine::GameObject* holder = Holder(true);
  auto* toggle = holder->AddComponent<UI_LayerObjectToggle>();
  toggle->groupDestoryIfUI = ChildObject("IfUI", holder);
  toggle->groupDestoryIfNotUI = ChildObject("IfNotUI", holder);
  holder->SetActive(true);
  t.Frames(2);
  // A reference to a destroyed object tests as false, which is how the checks tell the destroyed
  // group from the surviving one.
  EXPECT_FALSE(toggle->groupDestoryIfUI);
  ASSERT_TRUE(toggle->groupDestoryIfNotUI);
  // The context now says "not UI" and the holder is enabled again. If the choice were made on each
  // enable, the second group would be destroyed too; it has to survive because the toggle has
  // already acted.
  holder->transform()->parent()->gameObject()->SetLayer(0);
  holder->SetActive(false);
  holder->SetActive(true);
  t.Frames(2);
  EXPECT_TRUE(toggle->groupDestoryIfNotUI);
}

TEST_F(ShowHideBehavioursTest, SpawnAndDestroyWithDefaults) {
  Engine::GameObject* holder = Holder(false);
  // A layer other than the default, so the check on the copy proves that it takes the holder's
  // layer.
  holder->SetLayer(7);
  auto* spawner = holder->AddComponent<UI_SpawnAndDestroyItem>();
  Engine::GameObject* item = Engine::GameObject::CreateTemplate("Sparkle");
  spawner->groupItemToSpawn = item;
  holder->SetActive(true);
  t.Frames(2);
  ASSERT_EQ(holder->transform()->childCount(), 1);  // spawned on the first update
  // Held as a Ref because the copy is destroyed during the test; the Ref then turns false, where a
  // raw pointer would dangle.
  Engine::Ref<Engine::GameObject> first = spawner->spawnedObject();
  EXPECT_EQ(first->layer(), 7);
  t.Frames(66);  // 1.1 s: the copy is gone, none new yet
  EXPECT_FALSE(first);
  EXPECT_EQ(holder->transform()->childCount(), 0);
  // Both times are left at their defaults. By now 2 + 66 + 240 = 308 frames have passed, about 5.1
  // s, so a second copy has appeared, and the count of 1 shows that copies do not pile up.
  t.Frames(240);  // 5.1 s from the first
  EXPECT_EQ(holder->transform()->childCount(), 1);
  EXPECT_NE(spawner->spawnedObject(), nullptr);
}

TEST_F(ShowHideBehavioursTest, EnableAndDisableWithoutADisableTimeStaysShown) {
  Engine::GameObject* holder = Holder(false);
  auto* item = holder->AddComponent<UI_EnableAndDisableItem>();
  // Shown after 0.5 s, or 30 frames: after 20 frames the flash is still hidden, after 35 it is on.
  // A disable time of 0 means no hiding at all, so it is still on after 155 frames.
  item->activateFrequency = 0.5f;
  item->timeTillDisable = 0;
  item->objectToActivate = ChildObject("Flash", holder);
  holder->SetActive(true);
  t.Frames(20);
  EXPECT_FALSE(item->objectToActivate->activeSelf());
  t.Frames(15);
  EXPECT_TRUE(item->objectToActivate->activeSelf());
  t.Frames(120);
  EXPECT_TRUE(item->objectToActivate->activeSelf());

  // With a disable time it blinks: shown for 0.25 s, hidden for 0.5 s.
  Engine::GameObject* other = Holder(false);
  auto* blink = other->AddComponent<UI_EnableAndDisableItem>();
  blink->activateFrequency = 0.5f;
  blink->timeTillDisable = 0.25f;
  blink->objectToActivate = ChildObject("Blink", other);
  other->SetActive(true);
  // 35 frames are 0.58 s, inside the shown span from 0.5 to 0.75 s. The 18 further frames reach
  // 0.88 s, inside the hidden span that lasts until 1.25 s.
  t.Frames(35);
  EXPECT_TRUE(blink->objectToActivate->activeSelf());
  t.Frames(18);
  EXPECT_FALSE(blink->objectToActivate->activeSelf());
}

TEST_F(ShowHideBehavioursTest, ColliderComesOnAfterItsTime) {
  Engine::GameObject* holder = Holder(false);
  auto* box = ChildWith<Engine::BoxCollider>("Box", holder);
  holder->AddComponent<UI_EnableColliderOverTime>();
  holder->SetActive(true);
  // The collider is switched off at the start and comes back by itself: after 64 frames, just over
  // a second, the default time has run out.
  t.Frames(2);
  EXPECT_FALSE(box->enabled());
  t.Frames(62);
  EXPECT_TRUE(box->enabled());

  // With no collider to find, the behaviour reports it once instead of failing.
  Engine::GameObject* bare = Holder(false);
  bare->AddComponent<UI_EnableColliderOverTime>();
  bare->SetActive(true);
  t.Frames(2);
  EXPECT_EQ(t.log().Count("Cannot find UIButton"), 1u);
}

TEST_F(ShowHideBehavioursTest, BarDecorationsByValue) {
  Engine::GameObject* holder = Holder(false);
  auto* rounded = holder->AddComponent<UI_RoundedSlider>();
  rounded->slider = holder->AddComponent<Engine::UISlider>();
  rounded->spriteSliderFull = ChildObject("Full", holder);
  rounded->spriteSliderFill = ChildObject("Fill", holder);
  // The end cap is given no slider of its own here; it sits on the same object as the slider and
  // follows that one's value.
  auto* cap = holder->AddComponent<UI_ProgressBarEndCap>();
  cap->groupEndCap = ChildObject("Cap", holder);
  holder->SetActive(true);
  t.Frames(2);
  // Near the top there is a gap where neither sprite shows: 0.957 is too much for the fill and too
  // little for the full sprite, which is on at 0.99. The end cap waits for exactly 1. Going from 1
  // back to 0.2 checks that the decorations are also taken away again, and 0 shows nothing.
  struct Case {
    float value;
    bool full, fill, endCap;
  } cases[] = {{0.5f, false, true, false}, {0.957f, false, false, false}, {0.99f, true, false, false},
               {1, true, false, true},      {0.2f, false, true, false},    {0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    rounded->slider->SetValue(c.value);
    // Setting the value does not update the decorations by itself in this test; the frame gives
    // both behaviours their turn first.
    t.Frames(1);
    EXPECT_EQ(rounded->spriteSliderFull->activeSelf(), c.full);
    EXPECT_EQ(rounded->spriteSliderFill->activeSelf(), c.fill);
    EXPECT_EQ(cap->groupEndCap->activeSelf(), c.endCap);
  }
}

TEST_F(ShowHideBehavioursTest, OverTimeDisableAndEnableOnEnable) {
  Engine::GameObject* holder = Holder(false);
  auto* group = holder->AddComponent<UI_EnableOnEnable>();
  // The group is not a child of the holder, so its state changes only through the behaviour and
  // not through the hierarchy.
  group->enableThisGroup = ChildObject("Group", nullptr);
  group->enableThisGroup->SetActive(false);
  holder->AddComponent<UI_DisableSceneObjectOverTime>()->timeTillDisable = 0.5f;
  holder->SetActive(true);
  t.Frames(2);
  EXPECT_TRUE(group->enableThisGroup->activeSelf());
  // 37 frames, about 0.62 s, are past the 0.5 s limit. The holder has switched itself off, and
  // that in turn makes the other behaviour hide its group.
  t.Frames(35);
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_FALSE(group->enableThisGroup->activeSelf());
}

}  // namespace
