// Small world-object components: the texture switcher and the scrolling texture with their
// material slots, the slip trap's turn and its one shared sound, the authoring-to-play switch,
// the rotation set at creation and the removals on weak devices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/CorePlatformManager.h"
#include "core/DeviceQualityLevel.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Terrain.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "util/GetLayer.h"
#include "world/fx/TriggerEnterSlip.h"
#include "engine/ParticleCollision.h"
#include "engine/ParticleSystem.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "world/level/OnParticleEventSFX.h"
#include "world/level/Object_Animate.h"
#include "util/scene/BezierSplineWalker.h"
#include "world/level/SmallWorldBehaviours.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Slip statics, the sound watcher and the local avatar are process-wide, so SetUp and TearDown
// bring them back to a known state. Otherwise a slip still marked as sounding in one test could
// silence the next.
class SmallWorldBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override { TriggerEnterSlip::ResetStatics(); }
  void TearDown() override {
    TriggerEnterSlip::ResetStatics();
    // Tests install a lambda that holds a reference to a vector local to the test body. The vector
    // is gone by the time TearDown runs, so the watcher has to be dropped before anything else
    // plays a sound.
    CoreAudioManager::playWatcher = nullptr;
    Avatar_Local::SetInstance(nullptr);
  }
  // A renderer with two material slots.
  Engine::MeshRenderer* TwoSlots(const std::string& name) {
    Engine::Shader* shader = Engine::Shader::Find("Standard");
    auto* renderer = GameObject::Create(name)->AddComponent<Engine::MeshRenderer>();
    // Each slot gets a material of its own. With one shared material, a write to slot 1 would also
    // show on slot 0 and the tests could not tell the slots apart.
    renderer->SetSharedMaterials({Engine::Asset::Make<Engine::Material>(shader), Engine::Asset::Make<Engine::Material>(shader)});
    return renderer;
  }
  // The step is 0.1 s a frame, so ten frames make a second. The frame counts and the scroll
  // offsets below are worked out from it.
  TestRuntime t_{0.1};
};

TEST_F(SmallWorldBehavioursTest, TheTextureSwitcherPutsTheTextureOfAnIdOnItsSlot) {
  Engine::MeshRenderer* renderer = TwoSlots("pet bowl");
  auto* assigner = renderer->gameObject()->AddComponent<TextureAssigner>();
  auto* red = Engine::Asset::Make<Engine::Texture2D>(2, 2);
  auto* blue = Engine::Asset::Make<Engine::Texture2D>(2, 2);
  assigner->meshRenderer = renderer;
  assigner->materialIndex = 1;
  // The id "blue" appears twice on purpose. A search from the front gives the blue texture, while
  // one that kept the last match would give red.
  assigner->textureAssignments = {{red, "red"}, {blue, "blue"}, {red, "blue"}};
  assigner->Assign("blue");
  EXPECT_EQ(renderer->materialAt(1)->mainTexture(), blue) << "the first assignment of the id";
  // The neighbouring slot never had a texture, so null here shows that materialIndex picks a
  // single slot.
  EXPECT_EQ(renderer->materialAt(0)->mainTexture(), nullptr);

  // The miss is reported in the log and the slot keeps what it had. It is not cleared.
  assigner->Assign("green");
  EXPECT_TRUE(t_.log().Contains("no texture assignment with this id found"));
  EXPECT_EQ(renderer->materialAt(1)->mainTexture(), blue) << "an unknown id changes nothing";

  // The valid slots are 0 and 1, so 2 is the first index out of range. The id "red" does exist,
  // which leaves the index as the only reason for nothing to change.
  assigner->materialIndex = 2;
  assigner->Assign("red");
  EXPECT_EQ(renderer->materialAt(1)->mainTexture(), blue) << "a slot past the last changes nothing";
}

TEST_F(SmallWorldBehavioursTest, TheScrollOffsetsItsSlotOnlyWhileShownAndResetsAlways) {
  Engine::MeshRenderer* renderer = TwoSlots("river");
  auto* scroll = renderer->gameObject()->AddComponent<UVScroll>();
  scroll->materialIndex = 1;
  // The rates are per second. Two updates of 0.1 s add 2 * 0.1 * 0.5 = 0.1 to x and 2 * 0.1 * -1 =
  // -0.2 to y, and the opposite signs show that the axes are handled separately.
  scroll->uvAnimationRate = {0.5f, -1};
  t_.Frames(1);
  scroll->MUpdate();
  scroll->MUpdate();
  EXPECT_EQ(renderer->materialAt(1)->GetTextureOffset("_MainTex"), Engine::Vector2(0.1f, -0.2f));
  // A hidden renderer freezes the offset at its last value, so scrolling would go on from there
  // once it is shown again.
  renderer->SetEnabled(false);
  scroll->MUpdate();
  EXPECT_EQ(renderer->materialAt(1)->GetTextureOffset("_MainTex"), Engine::Vector2(0.1f, -0.2f));
  // The reset does not look at the enabled flag as the update does. It must work while hidden, or
  // a river switched off in mid-scroll would keep its old offset.
  scroll->reset();
  EXPECT_EQ(renderer->materialAt(1)->GetTextureOffset("_MainTex"), Engine::Vector2(0, 0)) << "even while hidden";

  renderer->SetEnabled(true);
  // The offset is zero from the reset, so any scroll that leaked into slot 1 through the
  // out-of-range index would show up as a nonzero value.
  scroll->materialIndex = 2;
  scroll->MUpdate();
  EXPECT_EQ(renderer->materialAt(1)->GetTextureOffset("_MainTex"), Engine::Vector2(0, 0))
      << "an index equal to the slot count scrolls nothing";
}

TEST_F(SmallWorldBehavioursTest, TwoSlipsEnteredAtOnceSpinTheAvatarWholeTurnsWithOneSound) {
  auto* avatar = GameObject::Create("LocalAvatar")->AddComponent<Avatar_Local>();
  // The slip tells the local player from others through this instance, and the sound depends on
  // it: the collider of another avatar at the end of the test plays none.
  Avatar_Local::SetInstance(avatar);
  auto* own = avatar->gameObject()->AddComponent<Engine::SphereCollider>();
  // All three angles start away from zero so that each result means something: the tilts 10 and 5
  // have to end at 0, while the heading 30 has to survive the spin.
  avatar->transform()->SetEulerAngles({10, 30, 5});
  std::vector<std::string> played;
  CoreAudioManager::playWatcher = [&played](const std::string& name) { played.push_back(name); };
  std::vector<TriggerEnterSlip*> slips;
  for (const char* name : {"peel 1", "peel 2"}) {
    auto* slip = GameObject::Create(name)->AddComponent<TriggerEnterSlip>();
    slip->slipSound = GameObject::Create(std::string(name) + " sound")->AddComponent<CoreAudioSource>();
    // A turn of 1 s takes ten frames, so the 12 frames run below let it finish with two to spare.
    slip->rotDuration = 1;
    slips.push_back(slip);
  }
  slips[0]->OnTriggerEnter(own);
  // The second trap is entered before a frame has passed, so both turns start together on the same
  // transform. Each one writing its own angle must still leave the avatar at its first heading,
  // not at a sum of partial turns.
  slips[1]->OnTriggerEnter(own);
  // The guard is shared by all traps and not kept per trap, since the two slips here are separate
  // objects with separate sound sources.
  EXPECT_EQ(played.size(), 1u) << "one slip sound at a time";

  auto* rock = GameObject::Create("rock")->AddComponent<Engine::SphereCollider>();
  rock->transform()->SetEulerAngles({0, 45, 0});
  // The rock has neither the avatar nor the player layer. It enters a trap that has just accepted
  // a collider, so it is the collider that is turned away and not the trap that is spent.
  slips[0]->OnTriggerEnter(rock);
  t_.Frames(12);
  EXPECT_NEAR(rock->transform()->eulerAngles().y, 45, 1e-3) << "only avatars slip";

  const Vector3 end = avatar->transform()->eulerAngles();
  EXPECT_NEAR(end.x, 0, 1e-3);
  EXPECT_NEAR(end.z, 0, 1e-3);
  // Whole turns bring the heading back: 30 + 360 and 30 + 720 both read as 30. The tolerance is
  // ten times that of the tilts because the heading is the angle that travels through full turns.
  EXPECT_NEAR(end.y, 30, 1e-2) << "whole turns of 360 degrees";
  // The multiplier is checked as a range, 1 to 4 with both ends allowed, and not as one value. At
  // 0 there would be no turn at all.
  EXPECT_GE(slips[1]->rotationMult, 1);
  EXPECT_LE(slips[1]->rotationMult, 4);

  auto* other = GameObject::Create("another avatar")->AddComponent<Engine::SphereCollider>();
  // This object has no avatar component. Its layer alone makes the trap accept it, which is what
  // sets it apart from the rock above.
  other->gameObject()->SetLayer(GetLayer::Player());
  slips[1]->usePlayerMovement = true;
  // The object stands unrotated at the origin, so its forward is +z and a slide of 4 ends at z =
  // 4. A trap set to slide moves the collider's own object.
  slips[1]->playerMov = 4;
  slips[1]->OnTriggerEnter(other);
  t_.Frames(12);
  EXPECT_NEAR(other->transform()->position().z, 4, 1e-3) << "slid forward along its own heading";
  EXPECT_EQ(played.size(), 1u) << "another player's slip plays no sound here";
}

TEST_F(SmallWorldBehavioursTest, ThePlayLookReplacesTheAuthoringLook) {
  GameObject* authoring = GameObject::Create("helper");
  GameObject* scaled = GameObject::Create("scaled");
  GameObject* placed = GameObject::Create("placed");
  Engine::MeshRenderer* renderer = TwoSlots("ground");
  auto* play = Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard"));
  auto* land = GameObject::Create("land")->AddComponent<Engine::Terrain>();
  auto* caster = GameObject::Create("caster")->AddComponent<ShadowCaster>();
  // The lists hold null entries, and objectMaterial is one longer than playMaterial. The start has
  // to pass over such gaps, because an authored scene may leave them.
  caster->shadowCaster = {authoring, nullptr};
  caster->scaledObject = {scaled};
  caster->positionObject = {placed};
  caster->objectMaterial = {renderer, nullptr};
  caster->playMaterial = {play};
  // The whole switch happens inside this one call. No frame is run before the checks.
  caster->MStart();
  EXPECT_FALSE(authoring->activeSelf());
  EXPECT_EQ(scaled->transform()->localScale(), Vector3(1, 1, 1));
  // A new object sits at (0, 0, 0), so (1, 1, 1) can only come from the component. The test sets
  // no target position and gets the component's default.
  EXPECT_EQ(placed->transform()->localPosition(), Vector3(1, 1, 1));
  EXPECT_EQ(placed->transform()->localEulerAngles(), Vector3(0, 0, 0)) << "without objectRotation: editorRotation";
  // The terrain is in none of the caster's lists, so the start looks it up by itself.
  EXPECT_FALSE(land->castShadows());
  // Materials are paired with renderers by index, and the play material lands in slot 0 of the
  // renderer at the same index.
  EXPECT_EQ(renderer->sharedMaterials()[0], play);
}

TEST_F(SmallWorldBehavioursTest, APlatformObjectShowsOnlyOnItsListedPlatforms) {
  auto* settings = GameObject::Create("settings")->AddComponent<CoreGlobalSettingsManager>();
  // The manager is started and stopped by hand here, and the platform is set after the start so
  // that it is the value the components read.
  settings->InitInternal();
  settings->bundlePlatform = SimplePlatform::Android;
  struct Case {
    const char* name;
    std::vector<SimplePlatform> platforms;
    // In each row the starting state is the opposite of the expected one. A component that did
    // nothing would fail all the rows.
    bool startsShown;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"listed", {SimplePlatform::iOS, SimplePlatform::Android}, false, true},
      {"not listed", {SimplePlatform::iOS}, true, false},
      {"no platforms", {}, true, false},
  };
  for (const Case& c : cases) {
    GameObject* target = GameObject::Create(c.name);
    target->SetActive(c.startsShown);
    // The component lives on an object of its own, because the target may start inactive and has
    // to be switched on from outside.
    auto* object = GameObject::Create("switch")->AddComponent<PlatformDependantObject>();
    object->enabledPlatforms = c.platforms;
    object->targetObject = target->transform();
    // The current platform is Android. The first row lists it second, after iOS, so the whole list
    // must be searched; an empty list matches nothing and hides the target.
    object->MStart();
    EXPECT_EQ(target->activeSelf(), c.shown) << c.name;
  }
  settings->DeinitInternal();
}

TEST_F(SmallWorldBehavioursTest, CreationSetsTheRotationAndWeakDevicesDropTheirObjects) {
  GameObject* sign = GameObject::Create("sign");
  // The object is inactive while the component is added, which holds back its awake step. This
  // leaves time to fill in rotateTo; on an active object the rotation would be applied before the
  // value was set.
  sign->SetActive(false);
  sign->AddComponent<RotateOnAwake>()->rotateTo = {0, 90, 0};
  sign->SetActive(true);
  EXPECT_NEAR(sign->transform()->eulerAngles().y, 90, 1e-3);

  auto* settings = GameObject::Create("settings")->AddComponent<CoreGlobalSettingsManager>();
  settings->InitInternal();
  struct Case {
    DeviceQualityLevel quality;
    bool kept;
  };
  for (const Case& c : {Case{DeviceQualityLevel::Lowest, false}, Case{DeviceQualityLevel::Low, false},
                        Case{DeviceQualityLevel::Medium, true}}) {
    CorePlatformManager::SetDeviceQualityValue(c.quality);
    // The settings manager stores the quality, so without one the set value would be lost and the
    // rows would all test the same level. The assertion stops the test in that case.
    ASSERT_EQ(CorePlatformManager::DeviceQuality(), c.quality) << "the settings manager holds the quality";
    auto* destroyed = GameObject::Create("bush")->AddComponent<LowQualityDestroy>();
    auto* disabled = GameObject::Create("grass")->AddComponent<LowQualityDisable>();
    // A Ref turns false once its object is destroyed. A raw pointer to the bush would dangle after
    // the frame below and could not be asked.
    Engine::Ref<GameObject> bush(destroyed->gameObject());
    destroyed->MStart();
    disabled->MStart();
    // Destruction takes effect with the frame and not within the start call, so one frame has to
    // pass before the reference is read.
    t_.Frames(1);
    EXPECT_EQ(static_cast<bool>(bush), c.kept) << static_cast<int>(c.quality);
    // Disabling only deactivates the object, so the component pointer is still valid here, unlike
    // the one of the destroyed bush.
    EXPECT_EQ(disabled->gameObject()->activeSelf(), c.kept) << static_cast<int>(c.quality);
  }
  // The quality is put back while the manager that holds it is still up, hence before the shutdown
  // below.
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::High);
  settings->DeinitInternal();
}

}  // namespace

namespace {

TEST(OnParticleEventSFXTest, MoreParticlesPlayTheBirthSoundFewerTheDeathSoundAndAHitItsOwn) {
  TestRuntime t(0.1);
  std::vector<std::string> played;
  CoreAudioManager::playWatcher = [&played](const std::string& name) { played.push_back(name); };
  GameObject* go = GameObject::Create("geyser");
  auto* system = go->AddComponent<Engine::ParticleSystem>();
  // The system is stopped and emptied so that its count moves only through the calls of the test.
  // Particles it emitted by itself would add births.
  system->Stop();
  system->Clear();
  auto* sfx = go->AddComponent<OnParticleEventSFX>();
  sfx->particleBirthSFX = GameObject::Create("birth")->AddComponent<CoreAudioSource>();
  sfx->particleDeathSFX = GameObject::Create("death")->AddComponent<CoreAudioSource>();
  sfx->particleCollisionSFX = GameObject::Create("splash")->AddComponent<CoreAudioSource>();
  // Enabling comes before the first update, so the count of 0 is what that update compares with.
  sfx->MOnEnable();
  sfx->MUpdate();
  EXPECT_TRUE(played.empty()) << "an unchanged count plays nothing";
  system->Emit(3);
  // The count goes from 0 to 3 and gives one birth sound, not three. Clearing then takes it from 3
  // to 0 and gives one death sound. The update looks at the direction of the change, not its size.
  sfx->MUpdate();
  system->Clear();
  sfx->MUpdate();
  system->collision().enabled = true;
  // The hit is reported directly to the object. No update follows, so the splash comes from the
  // collision callback itself.
  Engine::ParticleCollisions::Report(*system, go);
  EXPECT_EQ(played, (std::vector<std::string>{"PlaySound birth", "PlaySound death", "PlaySound splash"}));
  // There is no fixture here to clear the watcher, and it refers to the local vector, so the test
  // drops it before that vector goes away.
  CoreAudioManager::playWatcher = nullptr;
}

}  // namespace

namespace {

TEST(Object_AnimateTest, AKnownClipPlaysAfterItsDelayAndAgainAfterItsLength) {
  TestRuntime t(0.1);
  std::vector<std::string> played;
  CoreAudioManager::playWatcher = [&played](const std::string& name) { played.push_back(name); };
  GameObject* go = GameObject::Create("windmill");
  auto* animation = go->AddComponent<Engine::Animation>();
  // With automatic play off, the clip can only be started by the component under test.
  animation->playAutomatically = false;
  auto spin = std::make_shared<Engine::AnimationClip>("spin");
  // The curve runs from time 0 to 2, which makes the clip 2 s long. The wait between two plays is
  // built on that length.
  spin->SetCurve("", "Transform", "m_LocalPosition.x", Engine::AnimationCurve::Linear(0, 0, 2, 2));
  animation->AddClip(spin);
  auto* animate = go->AddComponent<Object_Animate>();
  animate->objectAnim = animation;
  // Equal limits take the chance out of the delay, so the play times can be worked out: the first
  // falls at about 1 s.
  animate->animDelayMin = animate->animDelayMax = 1;
  animate->animations = {{spin, GameObject::Create("creak")->AddComponent<CoreAudioSource>()}};
  animate->MStart();
  // Five frames are 0.5 s, half the delay. The seven after them reach 1.2 s, just past the first
  // play.
  t.Frames(5);
  EXPECT_EQ(animate->plays, 0) << "waits its delay first";
  t.Frames(7);
  EXPECT_EQ(animate->plays, 1);
  EXPECT_EQ(played, (std::vector<std::string>{"PlaySound creak"}));
  // The time is now 3.2 s. The clip ended near 3 s but its next delay lasts until about 4.1 s; the
  // 15 frames that follow reach 4.7 s and so take in the second play alone.
  t.Frames(20);
  EXPECT_EQ(animate->plays, 1) << "the clip's 2 s, a frame and the next delay";
  t.Frames(15);
  EXPECT_EQ(animate->plays, 2);

  auto* unknown = GameObject::Create("gate")->AddComponent<Object_Animate>();
  // This animation is left without clips, while the list still names one. The component has to ask
  // the animation whether it holds the clip before it plays or counts it.
  unknown->objectAnim = unknown->gameObject()->AddComponent<Engine::Animation>();
  unknown->animations = {{spin, nullptr}};
  unknown->MStart();
  t.Frames(30);
  EXPECT_EQ(unknown->plays, 0) << "a clip its animation does not hold is never played";
  CoreAudioManager::playWatcher = nullptr;
}

TEST(SplineWalkerBlockerTest, ABlockerRestartsTheSplineWalkerOfAColliderThatEnters) {
  TestRuntime t;
  auto* blocker = Engine::GameObject::Create("blocker")->AddComponent<SplineWalkerBlocker>();
  Engine::GameObject* boat = Engine::GameObject::Create("boat");
  auto* hull = boat->AddComponent<Engine::BoxCollider>();
  // The walker sits on the same object as the collider that enters, which is where the blocker
  // finds it.
  auto* walker = boat->AddComponent<BezierSplineWalker>();
  walker->targetDistance = 7.5f;
  blocker->OnTriggerEnter(hull);
  EXPECT_FLOAT_EQ(walker->targetDistance, 0);
  walker->targetDistance = 3;
  // The boat's walker is set to 3 first, so this also shows that the blocker keeps no hold on a
  // walker it restarted earlier.
  blocker->OnTriggerEnter(Engine::GameObject::Create("rock")->AddComponent<Engine::BoxCollider>());
  EXPECT_FLOAT_EQ(walker->targetDistance, 3) << "a collider without a walker changes nothing";
  // A null collider must be ignored. Nothing is expected afterwards, as getting past the call is
  // the test.
  blocker->OnTriggerEnter(nullptr);
}

}  // namespace
