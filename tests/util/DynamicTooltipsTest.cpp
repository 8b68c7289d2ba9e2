// Conditional-event tips attached to interface elements once they exist and are shown, taps that
// complete the event, and where on the screen a tip's target lies.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/routines/GCR.h"
#include "data/features/SocialEventDefs.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/UIEventTrigger.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"
#include "shared/SharedUtilsTooltips.h"
#include "util/TargetMode.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

// Empty on purpose: AddDynamicTooltip is given this type as its template argument and finds the
// tiles by it.
class TooltipTile : public Engine::Behaviour {
  KVRT_TYPE(TooltipTile, Engine::Behaviour, "Tests.TooltipTile")
};

// One call of the addConditionalEventItemTip hook as it was received. The pointers are kept only
// for comparison and own nothing.
struct TipRecord {
  GameObject* item;
  std::string defID;
  Transform* target;
  bool scrim;
  TargetMode mode;
};

// Replaces the hooks in TipEnv with ones that record their calls in the fixture's lists, and steps
// the routine frame by frame through t_. Completion loops back: a sent message puts the id in
// completed_, which isCompleted then reads.
class DynamicTooltipsTest : public ::testing::Test {
 protected:
  // Also called by hand between the cases of one test, so it has to renew the def and the hooks,
  // but it leaves the recorded lists alone.
  void SetUp() override {
    def_ = std::make_shared<ConditionalEventDef>();
    def_->defID = "7001";
    auto& env = SharedUtils::TipEnv();
    env.conditionalEventManagerExists = [] { return true; };
    env.isCompleted = [this](const ConditionalEventDef& d) { return completed_.count(d.defID) > 0; };
    env.sendConditionalCompleteMessage = [this](const ConditionalEventDef& d) {
      completeMessages_.push_back(d.defID);
      // Marks the event as done at once, so a second tap finds it completed and sends no second
      // message.
      completed_.insert(d.defID);
    };
    env.checkConditionals = [this](bool flag) { checks_.push_back(flag); };
    env.closeTipWindow = [this] { ++tipCloses_; };
    env.addConditionalEventItemTip = [this](GameObject* item, const ConditionalEventDef& d, Transform* target, bool scrim,
                                            TargetMode mode) { tips_.push_back({item, d.defID, target, scrim, mode}); };
  }
  // The hooks capture this, so they must be gone before the fixture is destroyed.
  void TearDown() override { SharedUtils::TipEnv() = {}; }
  // Only starts the routine; waiting and attaching happen as the test steps frames.
  void Run(Transform* list, bool children, float delay) {
    GCR::instance()->StartCoroutine(
        SharedUtils::AddDynamicTooltip<TooltipTile>(def_, list, children, delay, true, TargetMode::Parent));
  }
  static GameObject* Tile(Transform* list, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(list, false);
    go->AddComponent<TooltipTile>();
    // The button is what receives the tap handler, so the tests can count the handlers on each
    // tile.
    go->AddComponent<Engine::UIButton>();
    return go;
  }

  // Each frame lasts 0.25 s, so four frames make one second.
  TestRuntime t_{0.25};
  std::shared_ptr<ConditionalEventDef> def_;
  std::set<std::string> completed_;
  std::vector<std::string> completeMessages_;
  std::vector<bool> checks_;
  std::vector<TipRecord> tips_;
  int tipCloses_ = 0;
};

TEST_F(DynamicTooltipsTest, TipGoesOnTheFirstTileOnceItExistsAfterTheDelay) {
  Transform* list = GameObject::Create("list")->transform();
  // Started while the list is still empty, so the routine has to wait for a tile to appear before
  // it can attach anything.
  Run(list, true, 2);
  t_.Frames(2);
  GameObject* first = Tile(list, "first");
  GameObject* second = Tile(list, "second");
  second->SetActive(false);
  t_.Frames(4);  // 1.5 s
  EXPECT_TRUE(tips_.empty()) << "still waiting the delay";
  // Ten frames since the start make 2.5 s, past the delay of 2 s.
  t_.Frames(4);
  ASSERT_EQ(tips_.size(), 1u);
  EXPECT_EQ(tips_[0].item, first);
  EXPECT_EQ(tips_[0].defID, "7001");
  EXPECT_EQ(tips_[0].target, first->transform());
  EXPECT_TRUE(tips_[0].scrim);
  EXPECT_EQ(tips_[0].mode, TargetMode::Parent);
  EXPECT_EQ(checks_, std::vector<bool>{false}) << "conditionals checked at the end of the frame";
  EXPECT_EQ(second->GetComponent<Engine::UIButton>()->onClick.Count(), 1u) << "inactive tiles get the handler too";
}

TEST_F(DynamicTooltipsTest, ChecksThatEndTheRoutineQuietly) {
  struct Case {
    const char* label;
    std::function<void()> prepare;
  };
  const std::vector<Case> cases{
      {"completed", [this] { completed_.insert("7001"); }},
      {"no manager", [] { SharedUtils::TipEnv().conditionalEventManagerExists = nullptr; }},
      {"no def", [this] { def_.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Undoes the previous case: completed_ is emptied here, and SetUp restores the def and the
    // manager hook that the other cases remove. The tips and checks are not cleared, so they must
    // stay empty through all the cases.
    completed_.clear();
    SetUp();
    Transform* list = GameObject::Create("list")->transform();
    GameObject* tile = Tile(list, "tile");
    c.prepare();
    Run(list, true, 2);
    t_.Frames(3);
    EXPECT_TRUE(tips_.empty());
    EXPECT_EQ(tile->GetComponent<Engine::UIButton>()->onClick.Count(), 0u);
    EXPECT_TRUE(checks_.empty());
  }
}

TEST_F(DynamicTooltipsTest, HiddenPagesGetNoTipAndIconsAreAwaited) {
  Transform* hidden = GameObject::Create("page")->transform();
  GameObject* tile = Tile(hidden, "tile");
  tile->AddComponent<Engine::MeshRenderer>();  // no camera sees it
  Run(hidden, false, 0);
  t_.Frames(3);
  EXPECT_TRUE(tips_.empty());

  bool iconArrived = false;
  // Reads the flag by reference, so setting iconArrived below changes the answer of the hook
  // already installed.
  SharedUtils::TipEnv().iconPending = [&](const Engine::Component&) { return !iconArrived; };
  Transform* games = GameObject::Create("games")->transform();
  Tile(games, "game");
  Run(games, false, 0);
  t_.Frames(3);
  EXPECT_TRUE(tips_.empty()) << "waits for the button's icon";
  iconArrived = true;
  t_.Frames(1);
  // The count covers both lists, so a single tip also shows that the hidden page still has none.
  EXPECT_EQ(tips_.size(), 1u);
}

TEST_F(DynamicTooltipsTest, TapsCompleteOnceCloseTheTipAndCallBackEveryTime) {
  GameObject* panel = GameObject::Create("panel");
  GameObject* a = Tile(panel->transform(), "a");
  GameObject* b = Tile(panel->transform(), "b");
  auto* trigger = b->AddComponent<Engine::UIEventTrigger>();
  // Hidden before the handlers are attached, to show that inactive children are reached as well.
  b->SetActive(false);
  int callbacks = 0;
  SharedUtils::AddDynamicConditionalDelegate(def_, panel, [&] { ++callbacks; });
  SharedUtils::AddDynamicConditionalDelegate(nullptr, panel, [&] { ++callbacks; });  // no def: nothing
  // A count of one on each also proves that the call without a def attached nothing.
  EXPECT_EQ(b->GetComponent<Engine::UIButton>()->onClick.Count(), 1u);
  EXPECT_EQ(trigger->onClick.Count(), 1u);
  a->GetComponent<Engine::UIButton>()->Click();
  b->SetActive(true);
  trigger->Click();
  // The first tap sends the message and marks the event completed, so the second sends none, yet
  // both taps close the tip and run the callback.
  EXPECT_EQ(completeMessages_, std::vector<std::string>{"7001"});
  EXPECT_EQ(tipCloses_, 2);
  EXPECT_EQ(callbacks, 2);
}

TEST(DynamicTooltipsScreenTest, QuadrantsAsPivots) {
  using Pivot = Engine::UIWidget::Pivot;
  struct Case {
    Vector3 p;
    Pivot expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Exactly 0.5 counts as left and as bottom, so the centre of the screen gives BottomLeft. NaN
  // belongs to no side and gives Center.
  const std::vector<Case> cases{
      {Vector3(0.5f, 0.5f, 0), Pivot::BottomLeft}, {Vector3(0.2f, 0.8f, 0), Pivot::TopLeft},
      {Vector3(0.8f, 0.2f, 0), Pivot::BottomRight}, {Vector3(0.5f, 0.9f, 0), Pivot::TopLeft},
      {Vector3(0.9f, 0.5f, 0), Pivot::BottomRight}, {Vector3(0.9f, 0.9f, 0), Pivot::TopRight},
      {Vector3(nan, 0.2f, 0), Pivot::Center},
  };
  for (const Case& c : cases) {
    // Packs the point into one number for the failure text: (0.2, 0.8) shows as about 2.8.
    SCOPED_TRACE(c.p.x * 10 + c.p.y);
    EXPECT_EQ(SharedUtils::GetTargetScreenLocation(c.p), static_cast<int32_t>(c.expected));
  }
  // Plain numbers pin the values themselves; the casts above would follow the enum if its order
  // changed.
  EXPECT_EQ(SharedUtils::GetTargetScreenLocation(Vector3(0.5f, 0.5f, 0)), 6);
  EXPECT_EQ(SharedUtils::GetTargetScreenLocation(Vector3(0.2f, 0.8f, 0)), 0);
  EXPECT_EQ(SharedUtils::GetTargetScreenLocation(Vector3(0.9f, 0.5f, 0)), 8);
}

TEST(DynamicTooltipsScreenTest, ViewportPointFromTheCameraThatDrawsTheTarget) {
  TestRuntime t;
  // A 2:1 screen makes the orthographic view twice as wide as it is high, which the expected x
  // values below rely on.
  Engine::Screen::SetSize(200, 100);
  auto camera = [](const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* c = go->AddComponent<Engine::Camera>();
    c->orthographic = true;
    return c;
  };
  Engine::Camera* player = camera("player", Vector3(0, 0, -10));
  Transform* target = GameObject::Create("target")->transform();
  target->SetPosition(Vector3(5, 0, 0));
  // This test has no fixture to reset TipEnv, so it clears the hooks itself on its last line.
  SharedUtils::TipEnv().playerCamera = [player] { return player; };
  Vector3 p = SharedUtils::GetTargetViewportPoint(*target);
  // The target lies 5 units right of the camera in a view 20 units wide: 0.5 + 5/20 = 0.75.
  EXPECT_NEAR(p.x, 0.75f, 1e-5) << "no main camera: the player camera";
  Engine::Camera* main = camera("main", Vector3(5, 0, -10));
  // The tag makes this the main camera, which now wins over the player camera. It stands at the
  // target's x, hence 0.5, and 10 units in front of it, hence the depth.
  main->gameObject()->SetTag("MainCamera");
  p = SharedUtils::GetTargetViewportPoint(*target);
  EXPECT_NEAR(p.x, 0.5f, 1e-5);
  EXPECT_NEAR(p.z, 10, 1e-4) << "the depth";

  Engine::Camera* ui = camera("ui", Vector3(-5, 0, -10));
  GameObject* root = GameObject::Create("UI Root");
  root->AddComponent<Engine::UIRoot>();
  // Being under a UIRoot is what switches the target to the widget camera, even though a main
  // camera exists.
  target->SetParent(root->transform(), true);
  SharedUtils::TipEnv().widgetKitCamera = [ui] { return ui; };
  p = SharedUtils::GetTargetViewportPoint(*target);
  // The target is 10 units right of this camera, half the view's width, so it lies on the right
  // edge: 0.5 + 10/20 = 1.
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_EQ(p.z, 0) << "through a screen point";
  SharedUtils::TipEnv() = {};
}

}  // namespace
