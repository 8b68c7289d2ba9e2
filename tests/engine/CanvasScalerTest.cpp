/*
 * Checks the scale a CanvasScaler gives its canvas: from the screen size, from the screen's dpi,
 * and for a canvas nested under another. Each test starts a runtime, sets the screen or device,
 * builds a canvas with its scaler, sets the scaler's fields and runs one frame before reading the
 * canvas. The order matters, because the expected values are read only after that frame.
 */
#include "engine/CanvasScaler.h"

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

using Engine::CanvasScaler;

struct ScaledCanvas {
  Engine::Canvas* canvas;
  CanvasScaler* scaler;
};

ScaledCanvas MakeScaledCanvas(Engine::GameObject* parent = nullptr) {
  Engine::GameObject* go = Engine::GameObject::Create("Canvas");
  if (parent) go->transform()->SetParent(parent->transform(), false);
  auto* canvas = go->AddComponent<Engine::Canvas>();
  return {canvas, go->AddComponent<CanvasScaler>()};
}

// The reference size is never set here, so the cases rest on the scaler's default. At 1600 × 600
// the ratios are 1600 / 800 = 2 and 600 / 600 = 1; a match of 0.5 gives 2^0.5 × 1^0.5 =
// 1.41421356, where a plain average would give 1.5. At 1600 × 900 Expand and Shrink choose between
// 2 and 1.5.
TEST(CanvasScalerTest, ScreenSizeRulesAgainstTheReferenceResolution) {
  TestRuntime t;
  struct Case {
    const char* name;
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float want;
  };
  using M = CanvasScaler::ScreenMatchMode;
  // Reference 800 × 600.
  const Case cases[] = {
      {"width", 1600, 600, M::MatchWidthOrHeight, 0, 2},
      {"height", 1600, 600, M::MatchWidthOrHeight, 1, 1},
      {"half way in log space", 1600, 600, M::MatchWidthOrHeight, 0.5f, 1.41421356f},
      {"match above 1 counts as 1", 1600, 600, M::MatchWidthOrHeight, 3, 1},
      {"expand takes the smaller", 1600, 900, M::Expand, 0, 1.5f},
      {"shrink takes the larger", 1600, 900, M::Shrink, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Screen::SetSize(c.width, c.height);
    ScaledCanvas s = MakeScaledCanvas();
    s.scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.scaler->screenMatchMode = c.mode;
    s.scaler->matchWidthOrHeight = c.match;
    t.Frames(1);
    EXPECT_NEAR(s.canvas->scaleFactor(), c.want, 1e-5);
  }
}

// The scale is the dpi divided by the units in an inch (420 / 72 for points), and the pixels per
// unit are 100 × units per inch / 96, so points give 100 × 72 / 96 = 75.
TEST(CanvasScalerTest, PhysicalSizeUsesTheScreenDpiOrTheFallback) {
  TestRuntime t;
  struct Case {
    float dpi;
    CanvasScaler::Unit unit;
    float scale, pixelsPerUnit;
  };
  using U = CanvasScaler::Unit;
  const Case cases[] = {
      {420, U::Points, 420.0f / 72, 75},
      {0, U::Points, 96.0f / 72, 75},  // fallback 96
      {254, U::Centimeters, 100, 100 * 2.54f / 96},
      {300, U::Inches, 300, 100.0f / 96},
      {300, static_cast<U>(9), 300, 100.0f / 96},  // unknown unit: 1 dot a unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    t.rt().device().screenDpi = c.dpi;
    ScaledCanvas s = MakeScaledCanvas();
    s.scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPhysicalSize;
    s.scaler->physicalUnit = c.unit;
    t.Frames(1);
    EXPECT_FLOAT_EQ(s.canvas->scaleFactor(), c.scale);
    EXPECT_FLOAT_EQ(s.canvas->referencePixelsPerUnit(), c.pixelsPerUnit);
  }
}

TEST(CanvasScalerTest, OnlyARootCanvasIsScaled) {
  TestRuntime t;
  ScaledCanvas root = MakeScaledCanvas();
  root.scaler->scaleFactor = 2;
  ScaledCanvas nested = MakeScaledCanvas(root.canvas->gameObject());
  // A value other than the root's 2, so that the last check can tell an inherited scale from the
  // nested scaler's own.
  nested.scaler->scaleFactor = 5;
  t.Frames(1);
  EXPECT_FLOAT_EQ(root.canvas->scaleFactor(), 2);
  EXPECT_FLOAT_EQ(nested.canvas->scaleFactor(), 2) << "a nested canvas takes its root's";
}

}  // namespace
