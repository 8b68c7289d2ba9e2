// Tween groups of kit tweeners (which are played, from where, in which direction, with which
// delays and durations, and which are left alone), and the display widgets: the typewriter, the
// vertical queue, the root height for tall screens, the tweener resetter and the clipped meshes.
#include "ui/framework/UIUtils.h"

#include <memory>
#include <string>

#include "../widgets/WidgetTestHost.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/Tween.h"
#include "ui/hud/UIDisplayWidgets.h"

namespace {

using namespace widgettest;
using Direction = Engine::UITweener::Direction;

// The tweeners called other and asleep are the controls: one is in the wrong group, the other in
// the right group under an inactive object. Calls on group 2 must leave both alone.
class UIUtilsTest : public WidgetTest {
 protected:
  // Root with a group-0 tweener, two group-2 tweeners (one on a child) and a group-2 tweener
  // under an inactive child; every play position 0.4, every tweener disabled.
  UIUtilsTest() {
    root = Engine::GameObject::Create("Root");
    other = Tweener(root, 0);
    first = Tweener(root, 2);
    second = Tweener(ChildObject("Child", root), 2);
    Engine::GameObject* hidden = ChildObject("Hidden", root);
    asleep = Tweener(hidden, 2);
    hidden->SetActive(false);
  }
  // The values are picked so that a change shows: 0.4 is neither end of the tween, and 0.7 and 2
  // differ from the delays and durations the tests pass in.
  Engine::UITweener* Tweener(Engine::GameObject* on, int32_t group) {
    auto* tw = on->AddComponent<Engine::UITweener>();
    tw->tweenGroup = group;
    tw->delay = 0.7f;
    tw->duration = 2;
    tw->SetTweenFactor(0.4f);
    tw->SetEnabled(false);
    return tw;
  }

  Engine::GameObject* root = nullptr;
  Engine::UITweener *other = nullptr, *first = nullptr, *second = nullptr, *asleep = nullptr;
};

TEST_F(UIUtilsTest, StartingOverPlaysOnlyTheGroupFromItsEndInTheGivenDirection) {
  struct Case {
    bool forward;
    float position;
    // Starting over in reverse begins at position 1, the far end, since playing backwards from 0
    // would have nowhere to go.
    Direction direction;
  } cases[] = {{true, 0, Direction::Forward}, {false, 1, Direction::Reverse}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forward);
    UIUtils::PlayTweenGroup(root, 2, c.forward, true);
    for (Engine::UITweener* tw : {first, second}) {
      EXPECT_FLOAT_EQ(tw->tweenFactor(), c.position);
      EXPECT_EQ(tw->direction, c.direction);
      EXPECT_TRUE(tw->enabled());
      EXPECT_FLOAT_EQ(tw->delay, 0.7f) << "delay -1 keeps the tweeners' own";
    }
    for (Engine::UITweener* tw : {other, asleep}) {
      EXPECT_FLOAT_EQ(tw->tweenFactor(), 0.4f);
      EXPECT_FALSE(tw->enabled());
    }
  }
}

TEST_F(UIUtilsTest, DelaysAndRandomDurationsApplyOnlyWhereAsked) {
  // The fourth argument is the start-over flag and the fifth the delay. Without starting over, the
  // tweener is enabled at 0.4 and 0.25 is not written.
  UIUtils::PlayTweenGroup(root, 2, true, false, 0.25f);
  EXPECT_FLOAT_EQ(first->delay, 0.7f) << "without start over the delay is ignored";
  EXPECT_FLOAT_EQ(first->tweenFactor(), 0.4f) << "it plays from where it stands";
  EXPECT_TRUE(first->enabled());

  UIUtils::PlayTweenGroup(root, 2, true, true, 0.25f);
  EXPECT_FLOAT_EQ(first->delay, 0.25f);
  EXPECT_FLOAT_EQ(second->delay, 0.25f);
  EXPECT_FLOAT_EQ(asleep->delay, 0.7f);

  // The last two arguments bound a random duration. With the lower one at -1 no duration is drawn,
  // even though the upper one is 0.5.
  UIUtils::PlayTweenGroup(root, 2, true, true, -1, false, -1, 0.5f);
  EXPECT_FLOAT_EQ(first->duration, 2) << "one bound -1: durations stay";
  // The durations are random, so the draw is repeated and only its range, 0 to 0.5, is checked.
  // The fixture's duration of 2 lies outside it, so a duration left unchanged would fail.
  for (int i = 0; i < 20; ++i) {
    UIUtils::PlayTweenGroup(root, 2, true, true, -1, false, 0, 0.5f);
    for (Engine::UITweener* tw : {first, second}) {
      EXPECT_GE(tw->duration, 0.0f);
      EXPECT_LE(tw->duration, 0.5f);
    }
  }
  EXPECT_FLOAT_EQ(other->duration, 2);
  EXPECT_FLOAT_EQ(asleep->duration, 2);
}

TEST_F(UIUtilsTest, StoppingDisablesWhereTheyStandOrAtTheirStart) {
  UIUtils::PlayTweenGroup(root, 2, true, false);
  // Puts the playing tweener part of the way along, at a place that is neither its start nor the
  // fixture's 0.4.
  first->SetTweenFactor(0.6f);
  UIUtils::StopTweenGroup(root, 2, false);
  EXPECT_FALSE(first->enabled());
  EXPECT_FLOAT_EQ(first->tweenFactor(), 0.6f);
  // The tweener is already disabled, yet stopping with the reset flag still moves it to 0, so the
  // call does not pass over stopped tweeners.
  UIUtils::StopTweenGroup(root, 2, true);
  EXPECT_FLOAT_EQ(first->tweenFactor(), 0);
  EXPECT_FLOAT_EQ(asleep->tweenFactor(), 0.4f);

  // Moved off 0 by hand, because the stop just before has already put it there.
  second->SetTweenFactor(0.9f);
  UIUtils::ResetTweenGroupToBeginning(root, 2);
  EXPECT_FLOAT_EQ(second->tweenFactor(), 0);
  EXPECT_FALSE(second->enabled()) << "a reset does not play";
}

TEST_F(UIUtilsTest, APlayedTweenerRunsItsDelayAndDurationThenStops) {
  auto* scale = root->AddComponent<Engine::UITweenScale>();
  // A group of its own keeps the fixture's tweeners out of this run.
  scale->tweenGroup = 5;
  scale->from = Engine::Vector3::zero();
  scale->to = Engine::Vector3::one();
  scale->delay = 0.5f;
  scale->duration = 1;
  UIUtils::PlayTweenGroup(root, 5, true, true);
  // The start value is applied by the play call itself, before any time passes, so the object does
  // not show its full scale during the delay.
  EXPECT_EQ(root->transform()->localScale(), Engine::Vector3::zero());
  // Uses up exactly the 0.5 delay, so the next 0.25 is a quarter of the duration of 1 and gives
  // scale 0.25. The last step goes past the end, and the scale stays at 1.
  scale->Advance(0.5f);
  EXPECT_FLOAT_EQ(root->transform()->localScale().x, 0) << "still in its delay";
  scale->Advance(0.25f);
  EXPECT_FLOAT_EQ(root->transform()->localScale().x, 0.25f);
  scale->Advance(1);
  EXPECT_FLOAT_EQ(root->transform()->localScale().x, 1);
  EXPECT_FALSE(scale->enabled());
}

TEST_F(UIUtilsTest, TheLibraryVariantRewindsAndPlaysEveryTweenOfTheId) {
  float value = 0;
  auto tween = Engine::Tween::To([&] { return Engine::TweenValue{{value, 0, 0, 0}}; },
                                 [&](Engine::TweenValue v) { value = v.v[0]; }, Engine::TweenValue{{10, 0, 0, 0}}, 1, 1);
  tween->SetId(Engine::TweenId("UI_HUD"));
  // Lets the tween get under way first, so that the rewind has something to undo.
  t.Frames(30);
  // This overload finds tweens by id instead of by object. Its rewind goes to the start value even
  // when playing backwards, whereas a kit tweener restarted in reverse goes to its far end.
  UIUtils::PlayTweenGroup(Engine::TweenId("UI_HUD"), false, true);
  EXPECT_FLOAT_EQ(value, 0) << "rewound to its start";
  EXPECT_TRUE(tween->IsBackwards());
}

TEST_F(UIUtilsTest, InputOverUIAndDepthOffsets) {
  Engine::GameObject* world = Engine::GameObject::Create("World");
  // The fall-through object stands for the scene behind the widgets: hovering it counts the same
  // as hovering nothing.
  Engine::WidgetKit::SetFallThrough(world);
  Engine::WidgetKit::SetHoveredObject(nullptr);
  EXPECT_FALSE(UIUtils::InputOverUI()) << "no widget takes the pointer";
  Engine::WidgetKit::SetHoveredObject(world);
  EXPECT_FALSE(UIUtils::InputOverUI());
  Engine::WidgetKit::SetHoveredObject(root);
  EXPECT_TRUE(UIUtils::InputOverUI());

  auto* a = root->AddComponent<Engine::UISprite>();
  // The label hangs under the inactive child, so a search through active objects only would miss
  // it.
  auto* b = ChildWith<Engine::UILabel>("Label", root->transform()->Find("Hidden")->gameObject());
  a->depth = 3;
  b->depth = -1;
  // The offset is added to each depth and does not replace it: 3 becomes 13 and -1 becomes 9, so
  // the order among the widgets stays.
  UIUtils::OffsetWidgetDepth(root, 10);
  EXPECT_EQ(a->depth, 13);
  EXPECT_EQ(b->depth, 9) << "inactive widgets too";
}

TEST_F(UIUtilsTest, TheTypewriterSkipsBracketedTagsAndEndsWithTheWholeText) {
  Engine::GameObject* go = Engine::GameObject::Create("Log");
  auto* label = go->AddComponent<Engine::UILabel>();
  // Only H, i and the dot are typed. The colour tags are left out while typing and come back with
  // the whole text at the end.
  label->text = "[ff0000]Hi[-].";
  auto* typer = go->AddComponent<UILabelTypeOverTime>();
  typer->pauseInfo.normalPause = 0.1f;
  typer->pauseInfo.dotPause = 0.2f;
  int done = 0;
  // Setup shows the first letter at once; each later one waits for the pause of the letter before
  // it.
  typer->Setup([&] { ++done; });
  EXPECT_EQ(label->text, "H");
  t.Frames(7);
  EXPECT_EQ(label->text, "Hi");
  t.Frames(6);
  EXPECT_EQ(label->text, "Hi.");
  EXPECT_EQ(done, 0);
  // The pause after the dot is 0.2 against 0.1 for a letter, hence about twice the frames. The
  // callback waits for it too, so done is still 0 when the last character appears.
  t.Frames(14);
  EXPECT_EQ(label->text, "[ff0000]Hi[-].");
  EXPECT_EQ(done, 1);
}

TEST_F(UIUtilsTest, TheQueueStacksItsChildrenFromItsOrigin) {
  struct Case {
    UIQueue::Direction direction;
    Engine::Vector2 padding;
    // Children are placed by their centres. Without padding, heights 30 and 50 give 15 and 30 + 25
    // = 55, and a width of 10 gives x 5. Padding goes on both sides of each child: 3 + 15 = 18,
    // then 36 + 3 + 25 = 64, and x is 2 + 5 = 7. Down counts y upwards from 0 and Up mirrors it.
    float y1, y2, x;
  } cases[] = {{UIQueue::Direction::Down, {0, 0}, 15, 55, 5},
               {UIQueue::Direction::Down, {2, 3}, 18, 64, 7},
               {UIQueue::Direction::Up, {0, 0}, -15, -55, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    Engine::GameObject* box = Engine::GameObject::Create("Queue");
    auto* queue = box->AddComponent<UIQueue>();
    queue->direction = c.direction;
    queue->padding = c.padding;
    std::deque<Engine::Ref<Engine::Transform>> children;
    for (int height : {30, 50}) {
      auto* w = ChildWith<Engine::UISprite>("Row" + std::to_string(height), box);
      // The sizes are set before the layout runs, as the positions are worked out from them.
      w->width = 10;
      w->height = height;
      children.emplace_back(w->transform());
    }
    queue->SetChildren(children);
    queue->Init();
    queue->Reposition();
    EXPECT_FLOAT_EQ(children[0]->localPosition().y, c.y1);
    EXPECT_FLOAT_EQ(children[1]->localPosition().y, c.y2);
    EXPECT_FLOAT_EQ(children[0]->localPosition().x, c.x);
  }
}

TEST_F(UIUtilsTest, TallScreensTakeTheirRootHeightFromTheManualWidth) {
  struct Case {
    int width, height;
    // The height is the manual width times the screen's height over its width, cut to a whole
    // number: 1024 * 2340 / 1080 = 2218.7 gives 2218, and 2400 gives 2275. The same sum for 1440 x
    // 2048 would give 1456, but that screen is not tall enough and the root stays at 720.
    int32_t manualHeight;
  } cases[] = {{1080, 2340, 2218}, {1080, 2400, 2275}, {1440, 2048, 720}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    Engine::Screen::SetSize(c.width, c.height);
    Engine::GameObject* go = Engine::GameObject::Create("UI Root");
    // Built while inactive, so that the adapter starts only once its width, the root and the
    // camera are all in place.
    go->SetActive(false);
    auto* adapter = go->AddComponent<UIRootManualWidth>();
    adapter->manualWidth = 1024;
    auto* ui = ChildWith<Engine::UIRoot>("Root", go);
    ChildWith<Engine::Camera>("Camera", go);
    go->SetActive(true);
    EXPECT_EQ(ui->manualHeight, c.manualHeight);
    EXPECT_EQ(ui->scalingStyle, Engine::UIRoot::Scaling::FixedSize);
  }
}

TEST_F(UIUtilsTest, TheResetterRestartsItsListedTweenersOnEveryEnable) {
  Engine::GameObject* go = Engine::GameObject::Create("Panel");
  go->SetActive(false);
  auto* reset = go->AddComponent<UITweenMasterReset>();
  first->SetEnabled(false);
  // The null entry stands for an empty slot in the list and must be skipped without losing the
  // entries around it.
  reset->m_posTweens = {first, nullptr};
  reset->m_alphaTweens = {second};
  // Activating the panel is what triggers the reset; the listed tweeners need not be on the panel
  // or below it.
  go->SetActive(true);
  for (Engine::UITweener* tw : {first, second}) {
    EXPECT_FLOAT_EQ(tw->tweenFactor(), 0);
    EXPECT_TRUE(tw->enabled());
    EXPECT_EQ(tw->direction, Direction::Forward);
  }
  EXPECT_FALSE(other->enabled());
}

TEST_F(UIUtilsTest, ClippedMeshesDrawAboveTheBackdropAndNeverGoBackDown) {
  Engine::GameObject* go = Engine::GameObject::Create("Model");
  auto* shader = Engine::Shader::Find("Standard");
  // An assert and not an expect, since the material below is built from this shader.
  ASSERT_NE(shader, nullptr);
  auto* renderer = go->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterial(new Engine::Material(shader));
  auto* clip = go->AddComponent<ClippedMesh>();
  auto* backdrop = root->AddComponent<Engine::UISprite>();
  // The test keeps hold of the draw call, so it can move the backdrop's queue between steps.
  auto call = std::make_shared<Engine::UIDrawCall>();
  call->finalRenderQueue = 3000;
  backdrop->drawCall.Set(call);
  clip->backdrop = backdrop;
  clip->Step();
  EXPECT_EQ(clip->queue(), 3001);
  EXPECT_EQ(renderer->material()->renderQueue(), 3001);
  // The backdrop drops to 2500, which would put the mesh at 2501. The mesh keeps 3001, and each
  // step spent like this adds one to the wait count, so two steps make 2.
  call->finalRenderQueue = 2500;
  clip->Step();
  clip->Step();
  EXPECT_EQ(renderer->material()->renderQueue(), 3001);
  EXPECT_EQ(clip->waitToChangeClip(), 2);
  // Above the old place again: the mesh follows to 3100 + 1 and the wait count goes back to 0.
  call->finalRenderQueue = 3100;
  clip->Step();
  EXPECT_EQ(renderer->material()->renderQueue(), 3101);
  EXPECT_EQ(clip->waitToChangeClip(), 0);

  clip->SetClipShaderRecursively(go->transform());
  EXPECT_EQ(renderer->material()->shader(), shader) << "no clipping shader: kept, and logged";
}

}  // namespace
