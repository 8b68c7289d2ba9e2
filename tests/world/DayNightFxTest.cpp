// The day/night presentation: the level tint's colours on the scene copies of its materials, its
// renderers and particles, its fog and actor light, the repeat guard, the override and the restore
// on destruction; the dynamic tint's clamped colours and raw-blend textures and groups; the object
// groups' thresholds and the UI placement; the ambient volume by phase progress; the den switch's
// override and its room event (owner only); the ignored mesh by shader and the override volume.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/audio/CoreAudioSource.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/WaitController.h"
#include "data/defs/LevelDef.h"
#include "engine/Asset.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "support/TestRuntime.h"
#include "util/CoreParticleSystemExtensions.h"
#include "world/DayNightCycleManager.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "engine/Collider.h"
#include "world/RoomManager.h"
#include "world/fx/DayNightAudioSource.h"
#include "world/fx/DayNightDynamicObjects.h"
#include "world/fx/DayNightDynamicTint.h"
#include "world/fx/DayNightIgnoreMesh.h"
#include "world/fx/DayNightLevelTint.h"
#include "world/fx/DayNightOverride.h"
#include "world/fx/DayNightSceneMusic.h"
#include "world/fx/DayNightToggle.h"
#include "world/lights/Actor_Global_Light.h"

namespace {

using Engine::Color;
using Engine::GameObject;

// Compares channel by channel with a small tolerance, since blended colours are float sums. The
// label tells which call failed, as the reported line is in here.
void ExpectColor(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
}

// Components are driven mostly by direct calls with a chosen blend, so a test needs a cycle
// manager only when the phase itself matters.
class DayNightFxTest : public ::testing::Test {
 protected:
  DayNightFxTest() {
    auto level = std::make_shared<LevelDef>();
    // The day/night objects switch only in a qualifying place, and a top-level level is one. The
    // definition is static, so the destructor clears it for the next test.
    level->isTopLevel = true;
    RoomManager::currentLevelDef = level;
  }
  ~DayNightFxTest() override { RoomManager::currentLevelDef = nullptr; }

  Engine::Material* MaterialNamed(const char* name) {
    auto* m = Engine::Asset::Make<Engine::Material>(shader_);
    m->SetName(name);
    return m;
  }
  // The materials are set as shared ones. Tests then read materials(), the renderer's own copies,
  // because the tint must colour those and leave the assets alone.
  Engine::MeshRenderer* RendererWith(const char* object, std::vector<Engine::Material*> materials) {
    auto* r = GameObject::Create(object)->AddComponent<Engine::MeshRenderer>();
    r->SetSharedMaterials(materials);
    return r;
  }

  // Frames of 0.1 s. The runtime is declared before the shader so that it exists when the shader
  // asset is made.
  TestRuntime t_{0.1};
  Engine::Shader* shader_ = Engine::Asset::Make<Engine::Shader>("Tinted");
};

TEST_F(DayNightFxTest, TheLevelTintColoursEveryCopyOfItsMaterialsItsRenderersAndParticles) {
  // Leaf is listed as a material and sits on both trees. Bark is not listed, but it is also on the
  // sign, which is listed as a renderer, so the same material must end up tinted in one place and
  // plain in another.
  Engine::Material* leaf = MaterialNamed("Leaf");
  Engine::Material* bark = MaterialNamed("Bark");
  Engine::MeshRenderer* a = RendererWith("TreeA", {leaf, bark});
  Engine::MeshRenderer* b = RendererWith("TreeB", {leaf});
  Engine::MeshRenderer* own = RendererWith("Sign", {bark});
  auto* particles = GameObject::Create("Sparks")->AddComponent<Engine::ParticleSystem>();
  auto* tint = GameObject::Create("Tint")->AddComponent<DayNightLevelTint>();
  DayNightLevelTint::DayNightTint entry;
  entry.dayColor = {1, 0.8f, 0.6f, 1};
  entry.nightColor = {0.2f, 0.4f, 0.6f, 1};
  entry.tintMaterials = {Engine::Ref<Engine::Material>(leaf)};
  entry.tintRenderers = {Engine::Ref<Engine::Renderer>(own)};
  entry.tintParticleSystems = {Engine::Ref<Engine::ParticleSystem>(particles)};
  tint->tintList = {entry};
  Message loaded;
  // Loading the level is what collects the material copies, so it has to come before the blend and
  // after the renderers exist.
  tint->OnLevelLoaded(loaded);
  ASSERT_EQ(tint->tintList[0]._foundMaterials.size(), 2u) << "one per renderer slot of the leaf's copies";

  // Three quarters of the way to night: red is 1 * 0.25 + 0.2 * 0.75 = 0.4, green 0.2 + 0.3 = 0.5,
  // and blue is 0.6 at both ends.
  tint->DoDayNightCycleBlend(0.75f);
  const Color expected{0.4f, 0.5f, 0.6f, 1};
  ExpectColor(a->materials()[0]->GetColor("_Color"), expected, "first copy");
  ExpectColor(b->materials()[0]->GetColor("_Color"), expected, "second copy");
  EXPECT_TRUE(b->materials()[0]->IsKeywordEnabled("TINT_ON"));
  EXPECT_FALSE(a->materials()[1]->IsKeywordEnabled("TINT_ON")) << "bark is not listed";
  ExpectColor(own->materials()[0]->GetColor("_Color"), expected, "listed renderer");
  ExpectColor(CoreParticleSystemExtensions::GetStartColor(particles), expected, "particles");
  EXPECT_FLOAT_EQ(tint->Value(), 0.75f);

  // A repeat of the blend changes nothing, even where a colour was changed meanwhile.
  b->materials()[0]->SetColor("_Color", Color{0, 0, 0, 1});
  // The black set by hand survives because the blend equals the last one applied. Code that
  // changes a tinted colour cannot count on a repeated blend to put it back.
  tint->DoDayNightCycleBlend(0.75f);
  ExpectColor(b->materials()[0]->GetColor("_Color"), Color{0, 0, 0, 1}, "repeat");
}

TEST_F(DayNightFxTest, TheFogMovesItsDistancesOnlyWithBothSetAndDestroyingRestoresDayLightAndFog) {
  // These are the scene's own fog values, which must come back when the tint is destroyed.
  Engine::RenderSettings::SetFogColor(Color{1, 1, 1, 1});
  Engine::RenderSettings::SetFogStartDistance(10);
  Engine::RenderSettings::SetFogEndDistance(100);
  auto* light = GameObject::Create("Light")->AddComponent<Actor_Global_Light>();
  ASSERT_EQ(Actor_Global_Light::instance(), light);
  auto* tint = GameObject::Create("Tint")->AddComponent<DayNightLevelTint>();
  tint->overrideFog = true;
  tint->overrideFogSettings.fogColor = Color{0, 0, 0.5f, 1};
  tint->overrideFogSettings.fogStart = 20;  // the end stays -1: distances stay
  tint->nighttimeGlobalLight = Color{0.2f, 0.2f, 0.4f, 1};
  Message loaded;
  tint->OnLevelLoaded(loaded);
  // Halfway from white to (0, 0, 0.5) gives a fog of (0.5, 0.5, 0.75). The light's colour is mixed
  // the same way, but its alpha stays at the day value; mixing it with the night's 1 would give
  // about 0.56.
  tint->DoDayNightCycleBlend(0.5f);
  ExpectColor(Engine::RenderSettings::fogColor(), Color{0.5f, 0.5f, 0.75f, 1}, "fog colour");
  EXPECT_FLOAT_EQ(Engine::RenderSettings::fogStartDistance(), 10);
  ExpectColor(light->defaultLightColor, Color{0.6f, 0.6f, 0.7f, 0.1176471f}, "light keeps the day alpha");

  // With both distances set they take part in the blend, and at 1 they arrive fully at 20 and 200.
  // The blend also differs from the last one, so the repeat guard lets it through.
  tint->overrideFogSettings.fogEnd = 200;
  tint->DoDayNightCycleBlend(1);
  EXPECT_FLOAT_EQ(Engine::RenderSettings::fogStartDistance(), 20);
  EXPECT_FLOAT_EQ(Engine::RenderSettings::fogEndDistance(), 200);

  // Immediate destruction runs the restore at once, so the checks need no frame in between.
  Engine::Object::DestroyImmediate(tint->gameObject());
  ExpectColor(light->defaultLightColor, Color{1, 1, 1, 0.1176471f}, "day light");
  ExpectColor(Engine::RenderSettings::fogColor(), Color{1, 1, 1, 1}, "saved fog");
  EXPECT_FLOAT_EQ(Engine::RenderSettings::fogStartDistance(), 10);
  EXPECT_FLOAT_EQ(Engine::RenderSettings::fogEndDistance(), 100);
}

TEST_F(DayNightFxTest, TheOverrideBlendIsAppliedEveryFrameWhileSet) {
  Engine::MeshRenderer* r = RendererWith("Tree", {MaterialNamed("Leaf")});
  auto* tint = GameObject::Create("Tint")->AddComponent<DayNightLevelTint>();
  DayNightLevelTint::DayNightTint entry;
  // The entry keeps its default colours, white by day and mid grey by night, which is why a blend
  // of 0.5 below gives 0.75.
  entry.tintRenderers = {Engine::Ref<Engine::Renderer>(r)};
  tint->tintList = {entry};
  tint->overrideBlendToggle = true;
  tint->overrideBlendAmount = 1;
  // No message is posted here; the frame alone has to pick up the override.
  t_.Frames(1);
  EXPECT_FLOAT_EQ(tint->Value(), 1);
  ExpectColor(r->materials()[0]->GetColor("_Color"), Color{0.5f, 0.5f, 0.5f, 1}, "night colour");
  tint->overrideBlendAmount = 0.5f;
  t_.Frames(1);
  ExpectColor(r->materials()[0]->GetColor("_Color"), Color{0.75f, 0.75f, 0.75f, 1}, "the new override");
  // Clearing the toggle does not apply the amount of 0 or go back to day. The last blend stays
  // until another one arrives.
  tint->overrideBlendToggle = false;
  tint->overrideBlendAmount = 0;
  t_.Frames(1);
  EXPECT_FLOAT_EQ(tint->Value(), 0.5f) << "cleared: the cycle's next message applies";
}

TEST_F(DayNightFxTest, TheDynamicTintClampsColoursButSwitchesTexturesAndGroupsOnTheRawBlend) {
  Engine::MeshRenderer* r = RendererWith("Lamp", {MaterialNamed("Glass")});
  auto* dayTexture = Engine::Asset::Make<Engine::Texture2D>(2, 2);
  auto* nightTexture = Engine::Asset::Make<Engine::Texture2D>(2, 2);
  GameObject* dayGroup = GameObject::Create("Unlit");
  GameObject* nightGroup = GameObject::Create("Lit");
  // Starts switched off, so the first case, a night one, has to turn it on.
  nightGroup->SetActive(false);
  auto* camera = GameObject::Create("Sky")->AddComponent<Engine::Camera>();
  GameObject* holder = GameObject::Create("Lantern");
  // The holder is switched off before the component is added, and the blends come from the direct
  // calls below.
  holder->SetActive(false);
  auto* tint = holder->AddComponent<DayNightDynamicTint>();
  DayNightDynamicTint::DayNightTint entry;
  entry.tintRenderers = {Engine::Ref<Engine::Renderer>(r)};
  entry.tintCameraBG = camera;
  entry.textureDay = dayTexture;
  entry.textureNight = nightTexture;
  entry.groupDay = dayGroup;
  entry.groupNight = nightGroup;
  tint->tintList = {entry};

  struct Case {
    float blend;
    Color color;
    bool night;
  };
  // The cases alternate between night and day, so each one must really switch. A blend of 1.4
  // colours like 1 and -0.2 like 0. Exactly 0.5 is still day, while 0.5001 is night with a colour
  // of 1 - 0.5001 * 0.5 = 0.74995.
  for (const Case& c : {Case{1.4f, {0.5f, 0.5f, 0.5f, 1}, true}, Case{0.5f, {0.75f, 0.75f, 0.75f, 1}, false},
                        Case{0.5001f, {0.74995f, 0.74995f, 0.74995f, 1}, true}, Case{-0.2f, {1, 1, 1, 1}, false}}) {
    tint->DoDayNightCycleBlend(c.blend);
    ExpectColor(r->materials()[0]->GetColor("_Color"), c.color, "renderer");
    ExpectColor(camera->backgroundColor, c.color, "camera background");
    EXPECT_EQ(r->materials()[0]->mainTexture(), c.night ? nightTexture : dayTexture) << c.blend;
    EXPECT_EQ(nightGroup->activeSelf(), c.night) << c.blend;
    EXPECT_EQ(dayGroup->activeSelf(), !c.night) << c.blend;
  }
}

TEST_F(DayNightFxTest, AGroupSwitchesOnlyAcrossItsThresholdAndNeverUnderAnInterfaceParent) {
  auto* particles = GameObject::Create("NightSparks")->AddComponent<Engine::ParticleSystem>();
  GameObject* swarm = GameObject::Create("Swarm");
  swarm->SetActive(false);
  auto* objects = GameObject::Create("Fireflies")->AddComponent<DayNightDynamicObjects>();
  DayNightDynamicObjects::DynamicObjects group;
  group.switchTime = 0.3f;
  group.nightParticles = {Engine::Ref<Engine::ParticleSystem>(particles)};
  group.activeNight = {Engine::Ref<GameObject>(swarm)};
  Engine::MeshRenderer* lamp = RendererWith("Lamp", {MaterialNamed("LampGlass")});
  group.glowObjects = {Engine::Ref<Engine::Transform>(lamp->transform())};
  objects->dynamicObjects = {group};
  // The list holds a copy of the group, and ToggleObjects writes isDay into the entry it is given,
  // so the test must look at the entry and not at the local variable.
  DayNightDynamicObjects::DynamicObjects& g = objects->dynamicObjects[0];

  // Equal to the threshold is still day; night needs a blend above 0.3.
  objects->ToggleObjects(g, 0.3f);
  EXPECT_TRUE(g.isDay);
  EXPECT_FALSE(swarm->activeSelf());
  objects->ToggleObjects(g, 0.35f);
  EXPECT_FALSE(g.isDay);
  EXPECT_TRUE(swarm->activeSelf());
  EXPECT_FALSE(particles->isStopped());
  EXPECT_TRUE(lamp->materials()[0]->IsKeywordEnabled("GLOW_ON")) << "glow on at night";
  // Going back turns everything round: the swarm off, the particles stopped and the glow keywords
  // swapped. It also leaves the group at day, so the two refusals below can be seen.
  objects->ToggleObjects(g, 0.25f);
  EXPECT_TRUE(g.isDay);
  EXPECT_FALSE(swarm->activeSelf());
  EXPECT_TRUE(particles->isStopped());
  EXPECT_TRUE(lamp->materials()[0]->IsKeywordEnabled("GLOW_OFF"));
  EXPECT_FALSE(lamp->materials()[0]->IsKeywordEnabled("GLOW_ON"));

  const int ui3d = Engine::LayerMask::NameToLayer("UI3D");
  // Prefers the 3D interface layer and falls back to the plain one. An unknown layer name gives a
  // negative number, hence the assertion.
  const int ui = ui3d >= 0 ? ui3d : Engine::LayerMask::NameToLayer("UI");
  ASSERT_GE(ui, 0);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->SetLayer(ui);
  objects->transform()->SetParent(canvas->transform(), false);
  // A blend of 0.9 is far above the threshold, so only the interface parent can hold the group at
  // day.
  objects->ToggleObjects(g, 0.9f);
  EXPECT_TRUE(g.isDay) << "under an interface parent";

  // The level changes and the parent is removed together, so that this refusal comes from the
  // level and not from the canvas.
  RoomManager::currentLevelDef = std::make_shared<LevelDef>();  // neither top-level nor day/night
  objects->transform()->SetParent(nullptr, false);
  objects->ToggleObjects(g, 0.9f);
  EXPECT_TRUE(g.isDay) << "outside a qualifying place";
}

TEST_F(DayNightFxTest, AmbientVolumesFollowThePhaseProgress) {
  // Without a cycle manager it is day.
  auto* daySource = GameObject::Create("Birds")->AddComponent<CoreAudioSource>();
  auto* nightSource = GameObject::Create("Crickets")->AddComponent<CoreAudioSource>();
  daySource->gameObject()->AddComponent<Engine::AudioSource>();
  nightSource->gameObject()->AddComponent<Engine::AudioSource>();
  auto* day = daySource->gameObject()->AddComponent<DayNightAudioSource>();
  auto* night = nightSource->gameObject()->AddComponent<DayNightAudioSource>();
  day->audioSource = daySource;
  night->audioSource = nightSource;
  // The other source keeps its default phase, which is day.
  night->playDuring = DayNightCycle::Night;
  // By day the blend is the progress towards night. The day source gets 1 - 0.4 = 0.6 and the
  // night source 0.4, so the two fade across each other.
  day->ApplyBlend(0.4f);
  night->ApplyBlend(0.4f);
  EXPECT_NEAR(daySource->Volume(), 0.6f, 1e-5);
  EXPECT_NEAR(nightSource->Volume(), 0.4f, 1e-5);
}

TEST_F(DayNightFxTest, TheDenSwitchHoldsBothOverridesAndAppliesOnlyTheOwnersEvent) {
  auto* tint = GameObject::Create("Tint")->AddComponent<DayNightLevelTint>();
  auto* objects = GameObject::Create("Objects")->AddComponent<DayNightDynamicObjects>();
  auto* toggle = GameObject::Create("Switch")->AddComponent<DayNightToggle>();
  toggle->dayNightLevelTint = tint;
  toggle->dayNightObjects = objects;
  // Events are judged against this name, so it has to be set before any arrive.
  RoomManager::CurrentDenUserName = "owner";
  // The managed enable is called by hand. The switch takes its state from the tint, whose blend is
  // still 0.
  toggle->MOnEnable();
  EXPECT_TRUE(toggle->isDay) << "the tint stands at day";
  // Night is forced by holding both overrides at 1, so the level tint and the object groups cannot
  // drift apart.
  toggle->SetDay(false);
  EXPECT_TRUE(tint->overrideBlendToggle);
  EXPECT_FLOAT_EQ(tint->overrideBlendAmount, 1);
  EXPECT_TRUE(objects->overrideBlendToggle);
  EXPECT_FLOAT_EQ(objects->overrideBlendAmount, 1);
  EXPECT_FALSE(toggle->isDay);

  // Delivers an event straight to the switch under its own def ID. The record is a shared pointer
  // taken by value, so the same one can be sent again.
  auto send = [toggle](const char* user, std::shared_ptr<IRoomEventData> data) {
    RoomEventMessage message;
    message.DefID = DayNightToggle::kEventDef;
    message.Username = user;
    message.EventData = std::move(data);
    toggle->OnRoomEvent(message);
  };
  auto dayRecord = std::make_shared<RoomEventData_DayToggle>();
  // A state of 1 asks for day. The visitor and the owner send the very same record, so the
  // sender's name is the only difference between the refused event and the accepted one.
  dayRecord->dayState = 1;
  send("visitor", dayRecord);
  EXPECT_FALSE(toggle->isDay) << "a visitor's event";
  // The right sender without data must be ignored too, and must not be read as a state of 0 or
  // crash.
  send("owner", nullptr);
  EXPECT_FALSE(toggle->isDay) << "no day-toggle record";
  send("owner", dayRecord);
  EXPECT_TRUE(toggle->isDay);
  EXPECT_FLOAT_EQ(tint->overrideBlendAmount, 0);
  toggle->MOnDisable();
  // The owner's name is static and would otherwise reach later tests.
  RoomManager::CurrentDenUserName.clear();
}

TEST_F(DayNightFxTest, AnIgnoredMeshTakesTheUntintedLookOfItsShaderOnTheListedMaterials) {
  auto* tint = GameObject::Create("Tint")->AddComponent<DayNightLevelTint>();
  // An unusual colour, alpha included, so that the stone's result can only have come from the
  // tint's day light.
  tint->daytimeGlobalLight = Color{0.9f, 0.8f, 0.7f, 0.5f};
  struct Slot {
    const char* material;
    const char* shader;
  };
  // One slot for each shader handled in its own way, and a last one whose shader has no special
  // case.
  const std::vector<Slot> slots = {{"Leaf", "Tarrowind Mobile/Den Accessory"},
                                   {"Hat", "Tarrowind Mobile/Accessory Multi Shader"},
                                   {"Glass", "Tarrowind Mobile/Unlit Multi Shader"},
                                   {"Stone", "Tinted"}};
  struct Case {
    bool listAll;  // an empty ignore list: every material
    // After start: TINT_ON, TINT_OFF, HQ_ON, HQ_OFF per slot, and the stone's colour.
    std::vector<std::vector<bool>> keywords;
    Color stone;
  };
  // All slots start with TINT_ON and HQ_ON. The leaf swaps TINT_ON for TINT_OFF, the glass merely
  // loses TINT_ON, and the stone keeps its keywords and changes colour instead. The hat swaps
  // HQ_ON for HQ_OFF, but only when every material counts, so its entry is the one that differs
  // between the two rows.
  const Case cases[] = {
      // Listed: "Leaf", "Glass" and "Stone" (the hat keeps its look).
      {false, {{false, true, true, false}, {true, false, true, false}, {false, false, true, false}, {true, false, true, false}},
       Color{0.9f, 0.8f, 0.7f, 0.5f}},
      {true, {{false, true, true, false}, {true, false, false, true}, {false, false, true, false}, {true, false, true, false}},
       Color{0.9f, 0.8f, 0.7f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listAll ? "all" : "listed");
    std::vector<Engine::Material*> materials;
    for (const Slot& slot : slots) {
      // New shaders and materials for each case, so that no keyword set in the first case carries
      // over to the second.
      auto* m = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>(slot.shader));
      m->SetName(slot.material);
      m->EnableKeyword("TINT_ON");
      m->EnableKeyword("HQ_ON");
      m->SetColor("_Color", Color{1, 1, 1, 1});
      materials.push_back(m);
    }
    Engine::MeshRenderer* r = RendererWith("Prop", materials);
    auto* ignore = r->gameObject()->AddComponent<DayNightIgnoreMesh>();
    // The list must be filled before the first frame, when the component starts and applies the
    // look. It names the source materials, while the result shows on the renderer's copies.
    if (!c.listAll)
      ignore->ignoreMaterials = {Engine::Ref<Engine::Material>(materials[0]), Engine::Ref<Engine::Material>(materials[2]),
                                 Engine::Ref<Engine::Material>(materials[3])};
    t_.Frames(1);
    // The test never assigned a tint, so the component found the scene's one by itself.
    EXPECT_EQ(ignore->tintOverride.get(), tint);
    const std::vector<Engine::Material*> copies = r->materials();
    ASSERT_EQ(copies.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      const std::vector<bool> got = {copies[i]->IsKeywordEnabled("TINT_ON"), copies[i]->IsKeywordEnabled("TINT_OFF"),
                                     copies[i]->IsKeywordEnabled("HQ_ON"), copies[i]->IsKeywordEnabled("HQ_OFF")};
      EXPECT_EQ(got, c.keywords[i]) << slots[i].material;
    }
    ExpectColor(copies[3]->GetColor("_Color"), c.stone, "the other shader: the day light");
    ExpectColor(copies[2]->GetColor("_Color"), Color{1, 1, 1, 1}, "a named shader keeps its colour");
    // Removes the prop at once, so the next case runs with its own renderer alone.
    Engine::Object::DestroyImmediate(r->gameObject());
  }
}

TEST_F(DayNightFxTest, TheOverrideVolumeLightsOnlyTheLocalWalkingAvatar) {
  auto* light = GameObject::Create("Light")->AddComponent<Actor_Global_Light>();
  auto* tint = GameObject::Create("Tint")->AddComponent<DayNightLevelTint>();
  tint->daytimeGlobalLight = Color{1, 1, 0.9f, 0.2f};
  tint->nighttimeGlobalLight = Color{0.2f, 0.2f, 0.5f, 0.2f};
  auto* volume = GameObject::Create("Cave")->AddComponent<DayNightOverride>();
  volume->tintOverride = tint;
  GameObject* me = GameObject::Create("(Avatar_Local) Me");
  auto* local = me->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(local);
  // The collider is on the avatar's own object, which makes its contacts those of the local
  // player; the visitor's is on a separate object.
  auto* body = me->AddComponent<Engine::CapsuleCollider>();
  auto* other = GameObject::Create("Visitor")->AddComponent<Engine::CapsuleCollider>();
  // Differs from both tint colours, so a light left alone can be told from one that was set.
  const Color before{0.5f, 0.5f, 0.5f, 0.5f};
  struct Case {
    const char* what;
    ActorMoverState state;
    bool mine;
    int contact;  // 0 enter, 1 stay, 2 exit
    Color light;
  };
  // Entering and staying set the tint's day colour, and leaving sets its night colour without
  // asking which phase it is. Another player's collider, or any of the three movement states other
  // than walking, leaves the light as it was.
  const Case cases[] = {
      {"walking in", ActorMoverState::MoveInWorld, true, 0, {1, 1, 0.9f, 0.2f}},
      {"staying", ActorMoverState::MoveInWorld, true, 1, {1, 1, 0.9f, 0.2f}},
      {"leaving, even by day", ActorMoverState::MoveInWorld, true, 2, {0.2f, 0.2f, 0.5f, 0.2f}},
      {"another player", ActorMoverState::MoveInWorld, false, 0, before},
      {"sliding", ActorMoverState::Slide, true, 0, before},
      {"into a slide", ActorMoverState::SlideTransition, true, 2, before},
      {"flying", ActorMoverState::Flight, true, 1, before},
  };
  for (const Case& c : cases) {
    // Reset for every row, otherwise a refused contact would show the colour left by the row
    // before.
    light->defaultLightColor = before;
    local->Mover()->SetState(c.state);
    Engine::Collider* collider = c.mine ? static_cast<Engine::Collider*>(body) : other;
    if (c.contact == 0) volume->OnTriggerEnter(collider);
    else if (c.contact == 1) volume->OnTriggerStay(collider);
    else volume->OnTriggerExit(collider);
    ExpectColor(light->defaultLightColor, c.light, c.what);
  }
}

TEST_F(DayNightFxTest, EnteringAtNightStartsTheNightTrackHalfASecondAfterStartAndByDayNothing) {
  auto* cycle = GameObject::Create("DayNightCycleManager")->AddComponent<DayNightCycleManager>();
  cycle->InitInternal();
  // With the override on, the phase comes from overrideDayOrNight and no clock has to be set.
  cycle->overrideBlendToggle = true;
  // This fixture does not start the wait controller itself, and the track's start is delayed.
  OV::Waiters::WaitController::Init();
  struct Case {
    DayNightCycle phase;
    size_t tracks;  // night tracks started by 0.7 s
  };
  for (const Case& c : {Case{DayNightCycle::Night, 1}, Case{DayNightCycle::Day, 0}}) {
    SCOPED_TRACE(c.phase == DayNightCycle::Night ? "night" : "day");
    cycle->overrideDayOrNight = c.phase;
    // The log keeps growing over both cases. The night case leaves one line behind, so the day
    // case has to compare with the count taken here and not with zero.
    const size_t before = t_.log().Count("#DayNightFX# night track Audio/Music/DenNight started");
    auto* music = GameObject::Create("Music")->AddComponent<DayNightSceneMusic>();
    music->nighttimeAudioClipPath = "Audio/Music/DenNight";
    music->nighttimeMixerName = "AAAGlobal_Master";
    music->nighttimeMixerGroupName = "Music";
    music->MStart();  // no platform manager here: its managed start by hand
    // Four frames are 0.4 s, just short of the half second; three more make 0.7 s and pass it.
    t_.Frames(4);
    EXPECT_EQ(t_.log().Count("#DayNightFX# night track Audio/Music/DenNight started"), before) << "0.4 s";
    t_.Frames(3);
    EXPECT_EQ(t_.log().Count("#DayNightFX# night track Audio/Music/DenNight started"), before + c.tracks) << "0.7 s";
    // Like the start, the managed destroy is called by hand, and it comes before the object itself
    // goes.
    music->MOnDestroy();
    Engine::Object::DestroyImmediate(music->gameObject());
  }
  // Pairs the InitInternal above, since the ambient volume test counts on there being no cycle
  // manager.
  cycle->DeinitInternal();
}

}  // namespace
