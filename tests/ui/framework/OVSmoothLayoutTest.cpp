/*
 * Drives the smooth layout, its size helpers and a small test controller in a simulated runtime
 * that the tests step frame by frame. A child handed to the layout is reparented under the target,
 * while a proxy named after it takes over its layout element and joins the source rectangle's
 * vertical group. That group arranges the proxies, and a frame later a layout pass brings the
 * children to the same places, first by snapping and later by tweening. The tests therefore change
 * something, run a set number of frames and then read the pass counter, the proxies or the
 * children. The frame counts matter: a check made one frame early still sees the old state.
 */
#include <gtest/gtest.h>

#include "CanvasTestRects.h"

#include <string>
#include <vector>

#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "support/TestRuntime.h"
#include "ui/framework/OVSmoothLayout.h"
#include "ui/framework/OVSmoothLayoutChangeDetector.h"
#include "ui/framework/OVSmoothLayoutContentSizeReporter.h"
#include "ui/framework/OVSmoothLayoutSizeApplier.h"
#include "ui/framework/SmoothLayoutTestController.h"
#include "ui/framework/SmoothLayoutTestElement.h"

namespace {

// A layout over a vertical group 200 × 1000 (children not expanded) and a scroll view of 300
// over a content rectangle.
struct SmoothScene {
  SmoothScene() {
    Engine::RectTransform* root = Rect("root", nullptr, {200, 1000});
    src = Rect("src", root->transform(), {200, 1000});
    auto* group = src->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    // Rows keep their preferred heights and stack from the top, so the expected centres follow
    // from the heights alone.
    group->childForceExpandHeight = false;
    target = Rect("target", root->transform(), {200, 1000});
    Engine::RectTransform* view = Rect("view", nullptr, {200, 300});
    scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    // The content belongs to the view while the rows go under the target, so scrolling moves the
    // content without shifting any row.
    scroll->content = Rect("content", view->transform(), {200, 1000});
    Engine::GameObject* go = Engine::GameObject::Create("layout");
    // The object stays inactive until its source, target and scroll view are assigned, so the
    // component starts with its references in place.
    go->SetActive(false);
    go->AddComponent<Engine::RectTransform>();
    layout = go->AddComponent<OVSmoothLayout>();
    layout->_srcParent = src;
    layout->_targetParent = target;
    layout->_scrollRect = scroll;
    go->SetActive(true);
  }
  static Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    return uitest::CanvasTestRect(name, parent, size);
  }
  // Makes a row with no parent whose preferred height equals its real height. AddChild later gives
  // it a parent and moves the layout element to the proxy, so from then on a test has to change
  // the height through the proxy.
  Engine::RectTransform* Child(const std::string& name, float height) {
    Engine::RectTransform* r = Rect(name, nullptr, {200, height});
    r->gameObject()->AddComponent<Engine::LayoutElement>()->preferredHeight = height;
    return r;
  }
  // Reads the proxies in sibling order, which is the order the vertical group stacks them in, so a
  // reordering shows here before any frame has run.
  std::vector<std::string> ProxyNames() const {
    std::vector<std::string> out;
    for (int i = 0; i < src->transform()->childCount(); ++i) out.push_back(src->transform()->GetChild(i)->gameObject()->name());
    return out;
  }
  // A frame lasts 0.05 s, so a tween of 0.25 s spans five frames. The runtime is built before the
  // constructor body starts creating objects.
  TestRuntime t{0.05};
  Engine::RectTransform* src = nullptr;
  Engine::RectTransform* target = nullptr;
  Engine::ScrollRect* scroll = nullptr;
  OVSmoothLayout* layout = nullptr;
};

TEST(OVSmoothLayoutTest, ChildrenAddedInOneFrameGetOneSnappingPassAFrameLater) {
  SmoothScene s;
  // Lets the layout's own first frame go by, so that the frames counted below start from the
  // AddChild calls.
  s.t.Frames(1);
  std::vector<Engine::RectTransform*> kids = {s.Child("a", 40), s.Child("b", 50), s.Child("c", 60)};
  for (auto* k : kids) s.layout->AddChild(k);
  EXPECT_EQ(s.ProxyNames(), (std::vector<std::string>{"smoothLayoutSrc(a)", "smoothLayoutSrc(b)", "smoothLayoutSrc(c)"}));
  EXPECT_EQ(kids[0]->transform()->parent(), s.target->transform());
  EXPECT_EQ(kids[0]->GetComponent<Engine::LayoutElement>(), nullptr);  // moved onto the proxy
  std::vector<int32_t> passes;
  // The counter is sampled after each frame: the three additions merge into one pass, which falls
  // in the second frame, and the third frame adds none.
  for (int i = 0; i < 3; ++i) {
    s.t.Frames(1);
    passes.push_back(s.layout->layoutPasses());
  }
  EXPECT_EQ(passes, (std::vector<int32_t>{0, 1, 1}));
  const float tops[] = {-20, -65, -120};  // centres of 40, 50 and 60 high rows below the top edge
  for (size_t i = 0; i < kids.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(kids[i]->anchoredPosition().y, tops[i]);
    // Nothing may be running under the pair's id, which shows that the child was put in place
    // directly and not by a very short tween.
    EXPECT_TRUE(Engine::TweenLibrary::TweensById(s.layout->PairId(*s.layout->GetRectPair(kids[i]))).empty());
  }
}

TEST(OVSmoothLayoutTest, ProxyLayoutPassesDriveTheLayoutAndThenRest) {
  SmoothScene s;
  Engine::RectTransform* a = s.Child("a", 40);
  Engine::RectTransform* b = s.Child("b", 50);
  s.layout->AddChild(a);
  s.layout->AddChild(b);
  // The scene adds no detector. The layout has to put one on the source rectangle itself and link
  // it back.
  const auto* detector = s.src->GetComponent<OVSmoothLayoutChangeDetector>();
  ASSERT_NE(detector, nullptr);
  EXPECT_EQ(detector->smoothLayout(), s.layout);
  s.t.Frames(10);
  EXPECT_EQ(s.layout->layoutPasses(), 1);  // the pass itself marks nothing: the layout rests
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, -65);
  // Anything that lays the proxies out again (here a grown proxy) gives one pass a frame later.
  Engine::RectTransform* proxyA = s.layout->GetRectPair(a)->SrcRect.get();
  // With a grown from 40 to 80, the centre of b moves from 40 + 25 = 65 to 80 + 25 = 105 below the
  // top edge.
  proxyA->GetComponent<Engine::LayoutElement>()->preferredHeight = 80;
  Engine::LayoutRebuilder::MarkLayoutForRebuild(proxyA);
  s.t.Frames(1);
  EXPECT_EQ(s.layout->layoutPasses(), 1);
  s.t.Frames(1);
  EXPECT_EQ(s.layout->layoutPasses(), 2);
  s.t.Frames(10);
  EXPECT_EQ(s.layout->layoutPasses(), 2);
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, -105);
}

TEST(OVSmoothLayoutTest, SiblingIndexIsClampedAndTheCurrentOneMarksNothing) {
  SmoothScene s;
  std::vector<Engine::RectTransform*> kids = {s.Child("a", 40), s.Child("b", 50), s.Child("c", 60)};
  for (auto* k : kids) s.layout->AddChild(k);
  s.t.Frames(3);
  const int32_t passes = s.layout->layoutPasses();
  // b already has index 1, so the call must not cost a pass. The counter is compared with a saved
  // value because adding the rows has already used it.
  s.layout->SetSiblingIndex(kids[1], 1);
  s.t.Frames(3);
  EXPECT_EQ(s.layout->layoutPasses(), passes);
  // -5 is clamped to 0, which puts c first, and 1 << 30 below is clamped to 2, the last index. The
  // proxies move at once, so the names are read without running a frame.
  s.layout->SetSiblingIndex(kids[2], -5);
  EXPECT_EQ(s.ProxyNames(), (std::vector<std::string>{"smoothLayoutSrc(c)", "smoothLayoutSrc(a)", "smoothLayoutSrc(b)"}));
  s.layout->SetSiblingIndex(kids[2], 1 << 30);
  EXPECT_EQ(s.ProxyNames(), (std::vector<std::string>{"smoothLayoutSrc(a)", "smoothLayoutSrc(b)", "smoothLayoutSrc(c)"}));
  EXPECT_EQ(s.layout->GetRectPair(2)->TargetRect.get(), kids[2]);
  // Lookup does not clamp as SetSiblingIndex does: an index equal to the number of pairs gives
  // null.
  EXPECT_EQ(s.layout->GetRectPair(3), nullptr);
  // The child's own index under the target has to follow that of its proxy.
  EXPECT_EQ(kids[2]->transform()->GetSiblingIndex(), 2);
}

TEST(OVSmoothLayoutTest, QuickTimeHalvesTweensForHalfASecond) {
  SmoothScene s;
  std::vector<Engine::RectTransform*> kids = {s.Child("a", 40), s.Child("b", 50)};
  for (auto* k : kids) s.layout->AddChild(k);
  s.t.Frames(6);  // past both snapping passes
  s.layout->MarkAsDirty();
  s.t.Frames(3);
  s.layout->RequestQuickTime();
  EXPECT_FLOAT_EQ(s.layout->AnimationDuration(), 0.125f);
  s.layout->SetAsLastSibling(kids[0]);
  // One frame passes before the layout pass and the second runs it, starting the tweens. They must
  // be read now, because 0.125 s is less than three frames.
  s.t.Frames(2);
  const auto tweens = Engine::TweenLibrary::TweensById(s.layout->PairId(*s.layout->GetRectPair(kids[0])));
  ASSERT_FALSE(tweens.empty());
  EXPECT_FLOAT_EQ(tweens.front()->Duration(false), 0.125f);
  s.t.Frames(9);  // 0.55 s after the request
  EXPECT_FALSE(s.layout->DoQuickMove());
  EXPECT_FLOAT_EQ(s.layout->AnimationDuration(), 0.25f);
  s.t.Frames(10);
  // The order is now b, a, so the centre of a lies 50 + 40 / 2 = 70 below the top.
  EXPECT_FLOAT_EQ(kids[0]->anchoredPosition().y, -70);  // tweened to its new place, below b
}

TEST(OVSmoothLayoutTest, ScrollToItemIncludesTheNestedOffsetAndStaysInRange) {
  struct Case {
    const char* what;
    int row;
    bool nested;
    float contentHeight;
    // The expected y of the content, which grows as the view moves down to later rows.
    float y;
  };
  // The nested item sits 50 below its row's centre, so its case differs from the plain one by
  // exactly that: 97.5 + 50 = 147.5. In the last case the content is 400 high in a view of 300, so
  // the scroll stops at 400 - 300 = 100.
  const Case cases[] = {
      {"first row", 0, false, 1000, 0},
      {"fourth row", 3, false, 1000, 97.5f},
      {"inside the fourth row", 3, true, 1000, 147.5f},
      {"past the end", 4, false, 400, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmoothScene s;
    // The content's own height sets the scroll range. The rows add up to 1000 in every case but
    // lie under the target, so they do not change it.
    s.scroll->content->SetSizeDelta({200, c.contentHeight});
    std::vector<Engine::RectTransform*> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(s.Child("row" + std::to_string(i), 200));
    for (auto* r : rows) s.layout->AddChild(r);
    s.t.Frames(3);
    Engine::RectTransform* item = rows[static_cast<size_t>(c.row)];
    if (c.nested) {
      item = SmoothScene::Rect("inner", item->transform(), {20, 20});
      item->SetAnchoredPosition({0, -50});
    }
    s.layout->ScrollToItem(item);
    // Twelve frames, or 0.6 s, let the scroll finish before the position is read.
    s.t.Frames(12);
    EXPECT_FLOAT_EQ(s.scroll->content->anchoredPosition().y, c.y);
  }
}

TEST(OVSmoothLayoutTest, UnexpectedHierarchyIsLogged) {
  TestRuntime t;
  Engine::RectTransform* src = SmoothScene::Rect("src", nullptr, {100, 100});
  SmoothScene::Rect("existing", src->transform(), {10, 10});
  Engine::GameObject* go = Engine::GameObject::Create("layout");
  go->SetActive(false);
  auto* layout = go->AddComponent<OVSmoothLayout>();
  layout->_srcParent = src;
  layout->_targetParent = SmoothScene::Rect("target", nullptr, {100, 100});
  // The source already holds a child when the object is activated, while this flag says that none
  // is expected. The layout has to report that once and make no pair for the child.
  layout->_initFromExistingHeirarchy = false;
  go->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(t.log().Count("Smooth Layout Error: src parent has children but component is not expecting an existing heirarchy!!!"), 1u);
  EXPECT_EQ(layout->pairCount(), 0u);
}

TEST(OVSmoothLayoutContentSizeReporterTest, ReportsToTheProxyAndAnOverrideWins) {
  struct Case {
    // A negative value means no override, so -1 falls back to the measured text. Zero is a real
    // override and collapses the row.
    float heightOverride;
    float reported;
  };
  const Case cases[] = {{-1, 20}, {0, 0}, {33, 33}};  // a 20-point line measures 20 high
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heightOverride);
    SmoothScene s;
    // The starting height of 90 equals none of the expected heights, so a child that is never
    // resized fails the last check.
    Engine::RectTransform* child = SmoothScene::Rect("label", nullptr, {200, 90});
    child->gameObject()->AddComponent<Engine::Text>()->SetText("hello");
    auto* reporter = child->gameObject()->AddComponent<OVSmoothLayoutContentSizeReporter>();
    reporter->verticalFit = Engine::FitMode::PreferredSize;
    reporter->m_PreferredHeightOverride = c.heightOverride;
    s.layout->AddChild(child);
    s.t.Frames(3);
    const int32_t passes = s.layout->layoutPasses();
    // Rebuilding the child makes the reporter write its height to the proxy's layout element at
    // once. The proxy's rectangle follows in the next frames, at the cost of exactly one more
    // pass.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(child);
    OVSmoothLayout::RectPair* pair = s.layout->GetRectPair(child);
    ASSERT_NE(pair, nullptr);
    EXPECT_FALSE(pair->_snapHeight);
    EXPECT_FLOAT_EQ(pair->SrcRect->GetComponent<Engine::LayoutElement>()->preferredHeight, c.reported);
    s.t.Frames(3);
    EXPECT_EQ(s.layout->layoutPasses(), passes + 1);
    EXPECT_FLOAT_EQ(pair->SrcRect->sizeDelta().y, c.reported);
    s.t.Frames(10);  // the child follows its proxy
    EXPECT_FLOAT_EQ(child->sizeDelta().y, c.reported);
  }
}

TEST(OVSmoothLayoutSizeApplierTest, ProxyFollowsTheSourceElementOrTheChildsOwnSize) {
  SmoothScene s;
  Engine::RectTransform* sized = SmoothScene::Rect("sized", nullptr, {200, 70});
  // With no source object set, the applier passes on the child's own height of 70. The other child
  // has one, so the source's 45 wins over its own 10.
  sized->gameObject()->AddComponent<OVSmoothLayoutSizeApplier>();
  Engine::RectTransform* driven = SmoothScene::Rect("driven", nullptr, {200, 10});
  auto* source = SmoothScene::Rect("source", nullptr, {5, 5})->gameObject()->AddComponent<Engine::LayoutElement>();
  source->preferredHeight = 45;
  auto* fromSource = driven->gameObject()->AddComponent<OVSmoothLayoutSizeApplier>();
  fromSource->_srcLayoutElementObject = source->gameObject();
  s.layout->AddChild(sized);
  s.layout->AddChild(driven);
  s.t.Frames(4);
  // Reads the preferred height on the proxy, which is the input to the layout and not the child's
  // animated size.
  auto proxyHeight = [&](Engine::RectTransform* child) {
    return s.layout->GetRectPair(child)->SrcRect->GetComponent<Engine::LayoutElement>()->preferredHeight;
  };
  EXPECT_FLOAT_EQ(proxyHeight(sized), 70);
  EXPECT_FLOAT_EQ(proxyHeight(driven), 45);
  // No mark or call follows this write, so the applier has to pick up the new height by itself
  // within one frame.
  source->preferredHeight = 60;
  s.t.Frames(1);
  EXPECT_FLOAT_EQ(proxyHeight(driven), 60);
}

TEST(SmoothLayoutTestControllerTest, SpawnedElementsMoveAndLeaveThroughTheLayout) {
  SmoothScene s;
  Engine::GameObject* tpl = Engine::GameObject::CreateTemplate("elementA");
  Engine::EnsureRectTransform(tpl)->SetSizeDelta({200, 30});
  auto* controller = Engine::GameObject::Create("controller")->AddComponent<SmoothLayoutTestController>();
  controller->_smoothLayout = s.layout;
  controller->_testElementA = tpl->AddComponent<SmoothLayoutTestElement>();
  // This test runs no frames after the scene is built: spawning, moving and destroying must each
  // change the list of pairs at once.
  controller->SpawnElementA();
  controller->SpawnElementA();
  ASSERT_EQ(s.layout->pairCount(), 2u);
  // Looks the element up by its current index, so the same index can give a different element
  // after a move.
  auto element = [&](int32_t i) {
    return s.layout->GetRectPair(i)->TargetRect->GetComponent<SmoothLayoutTestElement>();
  };
  SmoothLayoutTestElement* second = element(1);
  second->MoveUp();
  EXPECT_EQ(element(0), second);
  second->MoveUp();  // already first
  EXPECT_EQ(element(0), second);
  second->DestroyElement();
  EXPECT_EQ(s.layout->pairCount(), 1u);
}

}  // namespace
