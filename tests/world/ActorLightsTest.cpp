// The room's actor lights: the global light's pushes of the shader globals, the local lights'
// overrides, the shadow light's rotation and the fake point lights that tint actors.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CorePlatformManager.h"
#include "core/GlobalSettingsManager.h"
#include "data/defs/LevelDef.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/RoomManager.h"
#include "world/lights/Actor_FakeLight.h"
#include "world/lights/Actor_Global_Light.h"
#include "world/lights/Actor_Global_ShadowLight.h"
#include "world/lights/Actor_Local_Light.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Shader;
using Engine::Vector3;
using Engine::Vector4;

void ExpectLight(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4) << what << " red";
  EXPECT_NEAR(actual.g, expected.g, 1e-4) << what << " green";
  EXPECT_NEAR(actual.b, expected.b, 1e-4) << what << " blue";
  EXPECT_NEAR(actual.a, expected.a, 1e-4) << what << " alpha";
}

const Vector4 kDefaultLightPos{-5572.5f, 2.2537f, 4147.9f, 0};

// Each test starts at High quality, since fake lights do not register at quality 10 or below, and
// ends by resetting the lights' statics and the current level, which would otherwise outlive it.
class ActorLightsTest : public ::testing::Test {
 protected:
  ActorLightsTest() {
    settings_ = GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
    settings_->InitInternal();
    CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::High);
  }
  ~ActorLightsTest() override {
    // The destructor body runs before t_ is destroyed, so the settings object still exists here.
    settings_->DeinitInternal();
    RoomManager::currentLevelDef = nullptr;
    Actor_Global_Light::ResetStatics();
    Actor_Global_ShadowLight::ResetStatics();
    Actor_FakeLight::ResetStatics();
  }
  // A component added to an inactive object, so that its fields are set before it is enabled.
  template <class T>
  static T* Inactive(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    return object->AddComponent<T>();
  }
  // The scale is the radius, and a ring as wide as the falloff lies outside it: radius 2 with
  // falloff 0.5 tints fully up to 2 and fades out by 2.5. Activation comes last, because that
  // registers the light.
  static Actor_FakeLight* FakeLight(Color color, float radius, float falloff, Vector3 at = {}) {
    auto* light = Inactive<Actor_FakeLight>("FakeLight");
    light->color = color;
    light->falloff = falloff;
    light->transform()->SetLocalScale({radius, radius, radius});
    light->transform()->SetPosition(at);
    light->gameObject()->SetActive(true);
    return light;
  }
  static Actor_FakeLight::Sample At(float x) { return Actor_FakeLight::GetColorsForPosition({x, 0, 0}); }

  TestRuntime t_;
  GlobalSettingsManager* settings_ = nullptr;
};

TEST_F(ActorLightsTest, TheGlobalsAreWrittenOnTheFirstFrameAndThenOnlyOnChange) {
  auto* light = Inactive<Actor_Global_Light>("GlobalLight");
  auto* brdf = Engine::Asset::Make<Engine::Texture2D>(4, 4);
  auto* eyeBrdf = Engine::Asset::Make<Engine::Texture2D>(4, 4);
  light->brdfTexture = brdf;
  light->eyeBrdfTexture = eyeBrdf;
  light->gameObject()->SetActive(true);
  EXPECT_EQ(Actor_Global_Light::instance(), light);
  const int before = Shader::GlobalWriteCount();
  t_.Frames(1);
  // Five writes: two textures, the light position, the light colour and the shadow colour.
  EXPECT_EQ(Shader::GlobalWriteCount() - before, 5);
  EXPECT_EQ(Shader::GetGlobalTexture("_KV_Global_BRDF"), brdf);
  EXPECT_EQ(Shader::GetGlobalTexture("_KV_Global_Eye_BRDF"), eyeBrdf);
  EXPECT_EQ(Shader::GetGlobalVector("_KV_Global_Light_Pos"), kDefaultLightPos);
  ExpectLight(Shader::GetGlobalColor("_KV_Global_Light_Color"), {1, 1, 1, 1}, "light");
  ExpectLight(Shader::GetGlobalColor("_KV_Global_Shadow_Color"), {0.25f, 0, 0.25f, 0.5f}, "shadow");
  t_.Frames(4);
  EXPECT_EQ(Shader::GlobalWriteCount() - before, 5) << "nothing changed";
  // A changed colour writes the three light values again, not the textures.
  light->defaultLightColor = Color{0.2f, 0.2f, 0.4f, 1};
  // Two frames but one push, 5 + 3 = 8: the second frame compares against the new colour and
  // writes nothing.
  t_.Frames(2);
  EXPECT_EQ(Shader::GlobalWriteCount() - before, 8);
  ExpectLight(Shader::GetGlobalColor("_KV_Global_Light_Color"), {0.2f, 0.2f, 0.4f, 1}, "changed light");
  // A change below the threshold writes nothing.
  light->defaultLightColor = Color{0.2f, 0.2f, 0.40000001f, 1};
  t_.Frames(1);
  EXPECT_EQ(Shader::GlobalWriteCount() - before, 8);
  // Disabled: no instance; the globals keep what was last written.
  light->gameObject()->SetActive(false);
  EXPECT_EQ(Actor_Global_Light::instance(), nullptr);
  t_.Frames(1);
  ExpectLight(Shader::GetGlobalColor("_KV_Global_Light_Color"), {0.2f, 0.2f, 0.4f, 1}, "kept");
}

TEST_F(ActorLightsTest, OnlyTheLastEnabledLocalLightOverrides) {
  GameObject::Create("GlobalLight")->AddComponent<Actor_Global_Light>();
  auto* a = Inactive<Actor_Local_Light>("A");
  a->overrideDefaultLightPosition = true;
  a->lightPosition = {1, 2, 3};
  a->overrideDefaultLightColor = true;
  a->lightColor = Color{1, 0, 0, 1};
  auto* b = Inactive<Actor_Local_Light>("B");
  b->overrideDefaultShadowLightColor = true;
  b->shadowLightColor = Color{0, 0, 1, 1};
  // The order of enabling decides the order of the list, so B ends up last.
  a->gameObject()->SetActive(true);
  b->gameObject()->SetActive(true);
  // Moving A to the end here would make it the light that overrides.
  Actor_Global_Light::RegisterLocalLight(a);  // already listed: stays where it is
  EXPECT_EQ(Actor_Global_Light::LocalLights(), (std::vector<Actor_Local_Light*>{a, b}));
  t_.Frames(1);
  // B is last and overrides neither position nor colour: A is not consulted.
  EXPECT_EQ(Shader::GetGlobalVector("_KV_Global_Light_Pos"), kDefaultLightPos);
  // A value B does not override falls back to the global light's default, not to A's red.
  ExpectLight(Shader::GetGlobalColor("_KV_Global_Light_Color"), {1, 1, 1, 1}, "B last: light");
  ExpectLight(Shader::GetGlobalColor("_KV_Global_Shadow_Color"), {0, 0, 1, 1}, "B last: shadow");
  b->gameObject()->SetActive(false);
  // The list changes at once, but the shader globals follow when the global light next runs, so a
  // frame is needed.
  t_.Frames(1);
  EXPECT_EQ(Shader::GetGlobalVector("_KV_Global_Light_Pos"), (Vector4{1, 2, 3, 0}));
  ExpectLight(Shader::GetGlobalColor("_KV_Global_Light_Color"), {1, 0, 0, 1}, "A last: light");
  ExpectLight(Shader::GetGlobalColor("_KV_Global_Shadow_Color"), {0.25f, 0, 0.25f, 0.5f}, "A last: shadow");
  // A destroyed local light leaves the list.
  Engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_TRUE(Actor_Global_Light::LocalLights().empty());
  t_.Frames(1);
  EXPECT_EQ(Shader::GetGlobalVector("_KV_Global_Light_Pos"), kDefaultLightPos);
}

TEST_F(ActorLightsTest, TheShadowLightTakesTheGlobalRotationOrTheLevels) {
  auto* light = GameObject::Create("GlobalLight")->AddComponent<Actor_Global_Light>();
  // Had the rotation been remembered as pushed, the shadow light made next would look up to date
  // and keep its own rotation.
  t_.Frames(1);  // no shadow light: the rotation is not remembered
  auto* shadow = GameObject::Create("ShadowLight")->AddComponent<Actor_Global_ShadowLight>();
  EXPECT_EQ(Actor_Global_ShadowLight::instance(), shadow);
  t_.Frames(1);
  EXPECT_EQ(shadow->transform()->rotation(), Engine::Quaternion::Euler({49, 36, -36}));
  light->defaultShadowLightRotation = {10, 0, 0};
  t_.Frames(1);
  EXPECT_EQ(shadow->transform()->rotation(), Engine::Quaternion::Euler({10, 0, 0}));
  shadow->gameObject()->SetActive(false);
  EXPECT_EQ(Actor_Global_ShadowLight::instance(), nullptr);

  // One that respects the level takes the level def's rotation and the global light leaves it.
  auto level = std::make_shared<LevelDef>();
  level->shadowLightRotation = {30, 60, 0};
  RoomManager::currentLevelDef = level;
  auto* levelShadow = Inactive<Actor_Global_ShadowLight>("LevelShadowLight");
  levelShadow->respectLevelChartLightRot = true;
  levelShadow->gameObject()->SetActive(true);
  // A changed default is otherwise pushed on the next frame, as with {10, 0, 0} above; here the
  // level's rotation must survive it.
  light->defaultShadowLightRotation = {0, 90, 0};
  t_.Frames(2);
  EXPECT_EQ(levelShadow->transform()->localRotation(), Engine::Quaternion::Euler({30, 60, 0}));
}

TEST_F(ActorLightsTest, AFakeLightTintsInsideItsRadiusAndFadesAcrossItsRing) {
  FakeLight({0.2f, 0.6f, 1, 1}, 2, 0.5f);
  // Across the ring the colour is blended towards white by (distance - radius) / falloff. At 2.25
  // that is 0.25 / 0.5, one half: red 0.2 + 0.8 × 0.5 = 0.6, green 0.6 + 0.4 × 0.5 = 0.8. The case
  // -3 lies on the other side of the light, 3 away and so outside.
  struct Case {
    float distance;
    Color expected;
  } cases[] = {
      {0, {0.2f, 0.6f, 1, 1}},   {1, {0.2f, 0.6f, 1, 1}},   {2, {0.2f, 0.6f, 1, 1}},
      {2.25f, {0.6f, 0.8f, 1, 1}}, {2.5f, {1, 1, 1, 1}},     {-3, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const Actor_FakeLight::Sample sample = At(c.distance);
    ExpectLight(sample.color, c.expected, ("distance " + std::to_string(c.distance)).c_str());
    EXPECT_FALSE(sample.animated);
  }
  // A second light over the first multiplies, alpha included.
  Actor_FakeLight* second = FakeLight({0.5f, 0.5f, 0.5f, 0.5f}, 1, 0.5f);
  ExpectLight(At(1).color, {0.1f, 0.3f, 0.5f, 0.5f}, "overlap");
  // At 1.25 the second light is halfway to white, 0.75 in each channel, while the first is still
  // at full strength: red is 0.2 × 0.75 = 0.15.
  ExpectLight(At(1.25f).color, {0.15f, 0.45f, 0.75f, 0.75f}, "overlap in the second's ring");
  // A destroyed light leaves the list.
  Engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Actor_FakeLight::ActiveInScene().size(), 1u);
  ExpectLight(At(1).color, {0.2f, 0.6f, 1, 1}, "after destroying the second");
}

// Each change between two samples is seen by the second; the light sits under a parent, radius
// 1, falloff 0.5, sampled at 1.25 (half way across its ring).
TEST_F(ActorLightsTest, AFakeLightChangedBetweenTwoSamplesIsSeenByTheSecond) {
  // The lambdas capture nothing, so they convert to plain function pointers. The expected colours
  // hold at 1.25: a falloff of 1 puts that a quarter of the way across, 0.5 + 0.5 × 0.25 = 0.625,
  // and a radius of 2 brings it inside for the full 0.5. The added second light covers it too and
  // multiplies 0.75 by 0.5, giving 0.375.
  struct Case {
    const char* what;
    void (*change)(Actor_FakeLight* light, GameObject* parent);
    Color expected;
  } cases[] = {
      {"moved", [](Actor_FakeLight* l, GameObject*) { l->transform()->SetPosition({10, 0, 0}); }, {1, 1, 1, 1}},
      {"parent moved", [](Actor_FakeLight*, GameObject* p) { p->transform()->SetPosition({0, 0, 10}); }, {1, 1, 1, 1}},
      {"rescaled", [](Actor_FakeLight* l, GameObject*) { l->transform()->SetLocalScale({0.5f, 0.5f, 0.5f}); },
       {1, 1, 1, 1}},
      {"grown", [](Actor_FakeLight* l, GameObject*) { l->transform()->SetLocalScale({2, 2, 2}); },
       {0.5f, 0.5f, 0.5f, 1}},
      {"recoloured", [](Actor_FakeLight* l, GameObject*) { l->color = Color{0, 0.5f, 1, 1}; },
       {0.5f, 0.75f, 1, 1}},
      {"falloff widened", [](Actor_FakeLight* l, GameObject*) { l->falloff = 1; }, {0.625f, 0.625f, 0.625f, 1}},
      {"falloff removed", [](Actor_FakeLight* l, GameObject*) { l->falloff = 0; }, {1, 1, 1, 1}},
      {"disabled", [](Actor_FakeLight* l, GameObject*) { l->SetEnabled(false); }, {1, 1, 1, 1}},
      {"deactivated", [](Actor_FakeLight* l, GameObject*) { l->gameObject()->SetActive(false); }, {1, 1, 1, 1}},
      {"destroyed", [](Actor_FakeLight* l, GameObject*) { Engine::Object::DestroyImmediate(l->gameObject()); },
       {1, 1, 1, 1}},
      {"parent destroyed", [](Actor_FakeLight*, GameObject* p) { Engine::Object::DestroyImmediate(p); }, {1, 1, 1, 1}},
      {"second light", [](Actor_FakeLight*, GameObject*) { FakeLight({0.5f, 0.5f, 0.5f, 1}, 2, 0.5f); },
       {0.375f, 0.375f, 0.375f, 1}},
  };
  for (const Case& c : cases) {
    GameObject* parent = GameObject::Create("Lamp");
    // One case destroys the parent; the Ref then reads as empty, while the raw pointer dangles.
    const Engine::Ref<GameObject> lamp(parent);
    Actor_FakeLight* light = FakeLight({0.5f, 0.5f, 0.5f, 1}, 1, 0.5f);
    light->transform()->SetParent(parent->transform(), false);
    ExpectLight(At(1.25f).color, {0.75f, 0.75f, 0.75f, 1}, c.what);
    // Sampling twice gives a remembered result the chance to be reused; if it were still used
    // after the change, 0.75 would show up again.
    ExpectLight(At(1.25f).color, {0.75f, 0.75f, 0.75f, 1}, c.what);  // nothing changed
    c.change(light, parent);
    ExpectLight(At(1.25f).color, c.expected, c.what);
    Engine::Object::DestroyImmediate(lamp.get());
    // The light added by the last case is not a child of the lamp and outlives its round; clearing
    // the list keeps it out of later samples.
    Actor_FakeLight::ResetStatics();
  }
}

TEST_F(ActorLightsTest, AFakeLightWithoutFalloffHasAnEmptyRing) {
  FakeLight({0.5f, 0.5f, 0.5f, 1}, 2, 0);
  // The radius itself counts as inside. With a falloff of 0 the blend (distance - radius) /
  // falloff would be 0 / 0 here.
  ExpectLight(At(2).color, {0.5f, 0.5f, 0.5f, 1}, "at the radius");
  ExpectLight(At(1.5f).color, {0.5f, 0.5f, 0.5f, 1}, "inside");
  ExpectLight(At(2.01f).color, {1, 1, 1, 1}, "outside");
}

TEST_F(ActorLightsTest, LowQualityDevicesRegisterNoFakeLights) {
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::Lowest);
  auto* light = Inactive<Actor_FakeLight>("FakeLight");
  light->color = Color{0.5f, 0.5f, 0.5f, 1};
  light->animated = true;
  light->gameObject()->SetActive(true);
  EXPECT_TRUE(Actor_FakeLight::ActiveInScene().empty());
  EXPECT_FALSE(light->FlickerRunning());
  ExpectLight(At(0).color, {1, 1, 1, 1}, "quality 5");
  // Quality 10 too; 11 is the first that registers.
  light->gameObject()->SetActive(false);
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::Low);
  // The quality is looked at when a light is enabled, which is why the light is switched off and
  // on again around each change.
  light->gameObject()->SetActive(true);
  EXPECT_TRUE(Actor_FakeLight::ActiveInScene().empty());
  light->gameObject()->SetActive(false);
  // The cast reaches the value next to Low, which pins the limit between 10 and 11.
  CorePlatformManager::SetDeviceQualityValue(static_cast<DeviceQualityLevel>(11));
  light->gameObject()->SetActive(true);
  EXPECT_EQ(Actor_FakeLight::ActiveInScene().size(), 1u);
  EXPECT_TRUE(light->FlickerRunning());
}

TEST_F(ActorLightsTest, AnAnimatedLightFlickersWithinItsRanges) {
  Engine::Random::InitState(7);
  auto* light = Inactive<Actor_FakeLight>("FakeLight");
  // Black and white make the red, green and blue channels equal to the blend factor, which the
  // colour checks below rely on.
  light->color = Color{0, 0, 0, 1};
  light->color2 = Color{1, 1, 1, 1};
  light->animated = true;
  light->randomSpeed = 2;
  light->lowerRandomRange = 0.3f;
  light->upperRandomRange = 0.2f;
  light->gameObject()->SetActive(true);
  ASSERT_TRUE(light->FlickerRunning());
  EXPECT_TRUE(At(0).animated);
  t_.Frames(1);
  EXPECT_FLOAT_EQ(light->randomSpeed, 0.9f) << "clamped when the flicker starts";
  int downs = 0, ups = 0;
  for (int frame = 0; frame < 600; ++frame) {
    t_.Frames(1);
    const float speed = light->animatedIncrement;
    if (speed < 0) ++downs;
    if (speed > 0) ++ups;
    // Speeds lie within 1 ± randomSpeed in either direction, so 0.9 gives 0.1 to 1.9. Unclamped, 2
    // would allow 1 - 2 = -1 and turn the direction round. The slack of 1e-6 covers float
    // rounding.
    EXPECT_GE(std::abs(speed), 0.1f - 1e-6f);
    EXPECT_LE(std::abs(speed), 1.9f + 1e-6f);
    // The ranges eat into 0..1 from both ends: the lower cap falls in 0..0.3 and the upper in
    // 0.8..1, since 1 - 0.2 = 0.8, so the two cannot cross.
    EXPECT_GE(light->animatedLowerCap, 0.0f);
    EXPECT_LE(light->animatedLowerCap, 0.3f);
    EXPECT_GE(light->animatedUpperCap, 0.8f);
    EXPECT_LE(light->animatedUpperCap, 1.0f);
    const Color shown = light->GetFinalColor();
    EXPECT_GE(shown.r, 0.0f);
    EXPECT_LE(shown.r, 1.0f);
    // Stops at the first bad frame instead of repeating the same failure up to 600 times.
    if (HasFailure()) break;
  }
  // A light that moved one way for good could satisfy the range checks above, so both directions
  // must have been seen.
  EXPECT_GT(downs, 0);
  EXPECT_GT(ups, 0);
  // The blend between the colours, clamped.
  light->animatedLerp = 0.25f;
  ExpectLight(light->GetFinalColor(), {0.25f, 0.25f, 0.25f, 1}, "lerp 0.25");
  // With a factor past 1 the colour stays at color2 instead of extrapolating beyond it.
  light->animatedLerp = 1.5f;
  ExpectLight(light->GetFinalColor(), {1, 1, 1, 1}, "lerp past 1");
  light->gameObject()->SetActive(false);
  EXPECT_FALSE(light->FlickerRunning());
  EXPECT_TRUE(Actor_FakeLight::ActiveInScene().empty());
}

}  // namespace
