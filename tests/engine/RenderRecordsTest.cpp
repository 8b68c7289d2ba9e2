/*
 * Checks rendering state by reading back what was set and not by looking at pixels: compute
 * dispatch counts, buffer contents, scene look settings and effect component fields. Each test
 * makes its own TestRuntime first, whose log also receives the errors.
 */
#include <gtest/gtest.h>

#include "engine/ComputeShader.h"
#include "engine/GameObject.h"
#include "engine/ImageEffects.h"
#include "engine/Light.h"
#include "engine/SpringBone.h"
#include "support/TestRuntime.h"

using namespace Engine;

TEST(ComputeShaderTest, DispatchesAreCountedAndUnknownKernelsLogged) {
  TestRuntime t;
  ComputeShader cs("ripples", {"CSMain", "CSClear"});
  EXPECT_EQ(cs.FindKernel("CSClear"), 1);
  EXPECT_EQ(cs.FindKernel("Missing"), -1);
  EXPECT_EQ(t.log().Count("Compute program 'ripples' has no kernel 'Missing'", LogLevel::Error), 1u);
  cs.SetFloat("_Time", 2.5f);
  EXPECT_EQ(cs.GetFloat("_Time"), 2.5f);
  cs.Dispatch(0, 8, 8, 1);
  cs.Dispatch(1, 1, 1, 1);
  // Kernels are numbered by their place in the name list, here 0 and 1. Index 5 names none, so
  // three calls leave a count of two.
  cs.Dispatch(5, 1, 1, 1);
  EXPECT_EQ(cs.dispatchCount(), 2);

  // Three elements of four bytes each, the size of a float.
  ComputeBuffer buffer(3, 4);
  const std::vector<float> in = {1, 2, 3};
  buffer.SetData(std::span<const float>(in));
  std::vector<float> out(3);
  buffer.GetData(std::span<float>(out));
  EXPECT_EQ(out, in);
  buffer.Release();
  EXPECT_FALSE(buffer.IsValid());
}

TEST(RenderSettingsTest, LookSettingsAreKeptAndReset) {
  TestRuntime t;
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color(0.1f, 0.2f, 0.3f, 1));
  // Setting the ambient light is read back through the sky colour.
  RenderSettings::SetAmbientLight(Color(1, 0, 0, 1));
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::ambientSkyColor(), Color(1, 0, 0, 1));
  RenderSettings::Reset();
  EXPECT_FALSE(RenderSettings::fog());

  auto* cam = GameObject::Create("camera");
  auto* grading = cam->AddComponent<ColorGradingEffect>();
  grading->blend = 0.5f;
  auto* bloom = cam->AddComponent<BloomEffect>();
  EXPECT_EQ(bloom->intensity, 3.0f);
  // Instantiate must carry over the changed 0.5, not the component's default.
  auto* copy = GameObject::Instantiate(*cam);
  EXPECT_EQ(copy->GetComponent<ColorGradingEffect>()->blend, 0.5f);
  auto* spring = cam->AddComponent<SpringBone>();
  spring->root = cam->transform();
  EXPECT_EQ(spring->root.get(), cam->transform());
}
