// The animated content-size fitter, the physical-size canvas scaler and the default controls.
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "ui/framework/OVCanvasScaler.h"
#include "ui/framework/OVControls.h"
#include "ui/framework/OVSmoothContentSizeFitter.h"
#include "ui/framework/OVUIDefaultControls.h"

namespace {

// Frames of 1/20 s: the default animation of 0.25 s takes 5 frames.
class OVSmoothContentSizeFitterTest : public ::testing::Test {
 protected:
  // Starts from 100 x 40 with a preferred size of 300 x 80, so both axes have to grow. The minimum
  // width of 10 differs from both widths, which lets a test tell minimum fitting from preferred
  // fitting.
  OVSmoothContentSizeFitterTest() : t(0.05) {
    Engine::GameObject* go = Engine::GameObject::Create("Fitted");
    rect = Engine::EnsureRectTransform(go);
    rect->SetSizeDelta({100, 40});
    element = go->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = 300;
    element->preferredHeight = 80;
    element->minWidth = 10;
    fitter = go->AddComponent<OVSmoothContentSizeFitter>();
    fitter->horizontalFit = Engine::FitMode::PreferredSize;
    fitter->verticalFit = Engine::FitMode::PreferredSize;
  }
  // Runs the layout pass immediately, so a test can read the size before any frame has advanced an
  // animation.
  void Rebuild() { Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect); }
  TestRuntime t;
  Engine::RectTransform* rect = nullptr;
  Engine::LayoutElement* element = nullptr;
  OVSmoothContentSizeFitter* fitter = nullptr;
};

TEST_F(OVSmoothContentSizeFitterTest, BothAxesAnimateToTheirTargets) {
  Rebuild();
  EXPECT_FLOAT_EQ(rect->rect().width, 100) << "the tween starts at the current size";
  // Two frames are 0.1 s of the 0.25 s animation. The checks ask for a size strictly between start
  // and target, so they hold for different easing curves.
  t.Frames(2);
  EXPECT_GT(rect->rect().width, 100);
  EXPECT_LT(rect->rect().width, 300);
  EXPECT_GT(rect->rect().height, 40);
  EXPECT_LT(rect->rect().height, 80);
  // Seven frames in all make 0.35 s, past the end, so both axes must have landed exactly on their
  // targets.
  t.Frames(5);
  EXPECT_FLOAT_EQ(rect->rect().width, 300) << "the vertical pass leaves the horizontal tween running";
  EXPECT_FLOAT_EQ(rect->rect().height, 80);
}

// The fitter compares a new measure with the target it stored, not with the current width. The
// first rebuild stores 300; after the width is forced to 50 the measure is still 300, so nothing
// starts and 50 remains.
TEST_F(OVSmoothContentSizeFitterTest, AnUnchangedMeasureStartsNoTween) {
  Rebuild();
  t.Frames(6);
  rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, 50);
  Rebuild();
  t.Frames(6);
  EXPECT_FLOAT_EQ(rect->rect().width, 50);
}

TEST_F(OVSmoothContentSizeFitterTest, LimitsModesAndInstantSizing) {
  struct Case {
    const char* name;
    Engine::FitMode mode;
    float max;
    bool animate;
    // Width read straight after the rebuild, then width after six more frames (0.3 s), when an
    // animation has finished. The two differ just for the animated row that has to move.
    float wantAtOnce, wantLater;
  };
  using F = Engine::FitMode;
  const Case cases[] = {
      {"limited", F::PreferredSize, 120, false, 120, 120},
      {"a limit of 0 counts", F::PreferredSize, 0, false, 0, 0},
      {"-1 is no limit", F::PreferredSize, -1, false, 300, 300},
      {"minimum size", F::MinSize, -1, false, 10, 10},
      {"unconstrained keeps the size", F::Unconstrained, -1, true, 100, 100},
      {"animated and limited", F::PreferredSize, 200, true, 100, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts at width 100, which the unconstrained row must keep and the animated row
    // must still show right after the rebuild.
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, 100);
    // Turning the fitter off and on keeps the rows independent: a measure equal to the target left
    // by an earlier row would otherwise start no sizing.
    fitter->SetEnabled(false);  // forgets the stored targets
    fitter->SetEnabled(true);
    fitter->horizontalFit = c.mode;
    fitter->_maxHorizontalSize = c.max;
    fitter->animationEnabled = c.animate;
    Rebuild();
    EXPECT_FLOAT_EQ(rect->rect().width, c.wantAtOnce);
    t.Frames(6);
    EXPECT_FLOAT_EQ(rect->rect().width, c.wantLater);
  }
}

// The width is noted after 0.1 s. The next six frames would carry a running animation past its
// end, so an unchanged width shows that disabling left it where it was, without a jump to 300 or
// back to 100.
TEST_F(OVSmoothContentSizeFitterTest, DisablingStopsTheAnimation) {
  Rebuild();
  t.Frames(2);
  const float midway = rect->rect().width;
  fitter->SetEnabled(false);
  t.Frames(6);
  EXPECT_FLOAT_EQ(rect->rect().width, midway);
}

TEST(OVCanvasScalerTest, DpiMultiplierScalesTheUnitAndDividesThePixelsPerUnit) {
  TestRuntime t;
  struct Case {
    float multiplier, dpi;
    float scale, pixelsPerUnit;
  };
  // Points (72 dots a unit), reference 100 pixels per unit, default sprite DPI 96.
  const Case cases[] = {
      {1, 420, 420.0f / 72, 75},
      {2, 420, 420.0f / 144, 75},
      {0.5f, 420, 420.0f / 36, 75},
      {0, 420, 420.0f / 72, 75},  // 0: no multiplier
      {2, 0, 96.0f / 144, 75},    // a screen without DPI: the fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    // The DPI is set before the canvas exists, and one frame runs before the checks, so the scaler
    // works from this row's value.
    t.rt().device().screenDpi = c.dpi;
    Engine::GameObject* go = Engine::GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<Engine::Canvas>();
    auto* scaler = go->AddComponent<OVCanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ConstantPhysicalSize;
    scaler->_targetDPIMultiplier = c.multiplier;
    t.Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_FLOAT_EQ(canvas->referencePixelsPerUnit(), c.pixelsPerUnit);
    // The test never assigns this field; the scaler finds the canvas on its own object.
    EXPECT_EQ(scaler->_localCanvas.get(), canvas);
  }
}

TEST(OVCanvasScalerTest, ScreenSizeModeDoesNothingWhileTheGameRuns) {
  TestRuntime t;
  Engine::GameObject* go = Engine::GameObject::Create("Canvas");
  auto* canvas = go->AddComponent<Engine::Canvas>();
  go->AddComponent<OVCanvasScaler>()->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // A factor set by hand serves as the marker: if this mode applied a scale of its own, the 3
  // would be overwritten within the two frames.
  canvas->SetScaleFactor(3);
  t.Frames(2);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3);
}

TEST(OVUIDefaultControlsTest, TheDefaultToggleSliderSlidesAndColoursItsParts) {
  TestRuntime t(0.05);
  Engine::GameObject* go = OVUIDefaultControls::CreateToggleSlider();
  auto* slider = go->GetComponent<OVToggleSlider>();
  ASSERT_NE(slider, nullptr);
  ASSERT_TRUE(slider->m_HandleRect && slider->m_ContentRect && slider->m_ContentGraphic);
  EXPECT_FLOAT_EQ(slider->m_HandleRect->anchorMin().x, 0) << "off at the left end";
  // A copy of the colour, taken before the switch, so the later comparison is not against the live
  // value.
  const Engine::Color off = slider->m_ContentGraphic->color;
  slider->SetInstant(true, false);
  t.Frames(6);
  // Both horizontal anchors move together from 0 to 1, so the handle's position follows the
  // track's ends whatever the track's width.
  EXPECT_FLOAT_EQ(slider->m_HandleRect->anchorMin().x, 1);
  EXPECT_FLOAT_EQ(slider->m_HandleRect->anchorMax().x, 1);
  EXPECT_NE(slider->m_ContentGraphic->color, off);

  struct Made {
    Engine::GameObject* go;
    const char* text;
    Engine::Vector2 size;
  };
  // The order matters, since the button checks after the loop use the first entry.
  const Made made[] = {
      {OVUIDefaultControls::CreateButton(), "Button", {160, 30}},
      {OVUIDefaultControls::CreateText(), "New Text", {160, 30}},
      {OVUIDefaultControls::CreateRichTextLabel(), "New Text", {200, 50}},
      {OVUIDefaultControls::CreateImage(), "", {100, 100}},
  };
  for (const Made& m : made) {
    SCOPED_TRACE(m.go->name());
    EXPECT_EQ(m.go->GetComponent<Engine::RectTransform>()->sizeDelta(), m.size);
    // Includes inactive children and also finds a label on the object itself, so one lookup serves
    // the button, whose text may sit in a child, and the plain text controls. CreateText must
    // therefore also yield an OVRichTextLabel.
    auto* label = m.go->GetComponentInChildren<OVRichTextLabel>(true);
    EXPECT_EQ(label ? label->text() : std::string(), m.text);
  }
  // The button must tint its own image, so the target graphic is compared by identity with the
  // image on the same object.
  auto* button = made[0].go->GetComponent<OVButton>();
  EXPECT_EQ(button->targetGraphic.get(), made[0].go->GetComponent<OVImage>());
}

}  // namespace
