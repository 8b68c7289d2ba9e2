// The small interactive kinds of a level: the fading object's timing, looks and camera test, the
// shop's guarded sounds, and the physics toy's impulses by layer.
#include <gtest/gtest.h>

#include <vector>

#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/routines/WaitController.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "support/client/NetHarness.h"
#include "util/GetLayer.h"
#include "world/interactive/InteractiveFadingObject.h"
#include "world/interactive/InteractivePhysicsObject.h"
#include "world/interactive/InteractiveShop.h"

namespace {

using Engine::GameObject;

// Seconds per harness frame; the shop test counts its waits in these, so 42 frames make 2.1 s.
constexpr double kFrame = 0.05;

// Gives the layer names used here their numbers. A mask sets the bit of that number, so Player at
// 8 is 256 and FadingObject at 9 is 512.
Engine::RuntimeOptions Layers() {
  Engine::RuntimeOptions options;
  options.settings["layer.8"] = "Player";
  options.settings["layer.9"] = "FadingObject";
  options.settings["layer.13"] = "InteractivePhysObject";
  return options;
}

class InteractiveKindsTest : public ::testing::Test {
 protected:
  InteractiveKindsTest() : net_(true, kFrame, TestSupport::NetHarness::Server::Recording, Layers()) {
    // Layer numbers are cached by GetLayer, so ones left by a test with another layer table would
    // be wrong here. The harness already holds the new table, being built before this body runs.
    GetLayer::ResetCache();
    OV::Waiters::WaitController::Init();
  }
  ~InteractiveKindsTest() override {
    // This body runs before net_ is destroyed, so the shared avatar pointer is dropped while the
    // harness still stands.
    Avatar_Local::SetInstance(nullptr);
    GetLayer::ResetCache();
  }

  // A renderer on its own child with one material per shader.
  static Engine::Renderer* Piece(GameObject* parent, const char* name, const std::vector<Engine::Shader*>& shaders) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    auto* renderer = child->AddComponent<Engine::MeshRenderer>();
    std::vector<Engine::Material*> materials;
    // Each shader gets a material of its own in the order given, which the check for restored
    // shaders relies on.
    for (Engine::Shader* shader : shaders) materials.push_back(Engine::Asset::Make<Engine::Material>(shader));
    renderer->SetSharedMaterials(materials);
    return renderer;
  }
  // Flattens renderer by renderer, then material by material, so one comparison shows both a lost
  // shader and a swapped one.
  static std::vector<Engine::Shader*> ShadersOf(InteractiveFadingObject& fading) {
    std::vector<Engine::Shader*> out;
    for (const auto& renderer : fading.renderers())
      for (Engine::Material* material : renderer->materials()) out.push_back(material->shader());
    return out;
  }

  TestSupport::NetHarness net_;
};

TEST_F(InteractiveKindsTest, AFadedObjectWaitsHalfASecondThenFadesBackAndEveryMaterialGetsItsShaderBack) {
  auto* a = Engine::Asset::Make<Engine::Shader>("A");
  auto* b = Engine::Asset::Make<Engine::Shader>("B");
  auto* c = Engine::Asset::Make<Engine::Shader>("C");
  auto* d = Engine::Asset::Make<Engine::Shader>("D");
  GameObject* root = GameObject::Create("Rock");
  // Two renderers with two different shaders each, so a restore that mixed up renderers or
  // material slots would show.
  Piece(root, "Top", {a, b});
  Piece(root, "Base", {c, d});
  auto* fading = root->AddComponent<InteractiveFadingObject>();
  fading->fadingShader = Engine::Asset::Make<Engine::Shader>("Fade");
  fading->MAwake();
  fading->MStart();
  EXPECT_EQ(root->layer(), GetLayer::FadingObject());
  ASSERT_EQ(fading->renderers().size(), 2u);
  // Each renderer's object got a trigger box.
  for (const auto& renderer : fading->renderers()) {
    auto* box = renderer->gameObject()->GetComponent<Engine::Collider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
  }

  fading->FadeOut();
  const float dt = 0.05f;
  // Each step moves alpha by 4 x 0.05 = 0.2, so four steps go from 1 to 0.2 and the other four
  // hold it there while the wait runs on.
  for (int i = 0; i < 8; ++i) fading->Step(dt, false);  // 0.4 s: faded to 0.2 (0.2 s at 4 per second)
  EXPECT_TRUE(fading->objectsFaded());
  EXPECT_FLOAT_EQ(fading->alpha(), 0.2f);
  // All four materials share the one fading shader while the object is faded.
  EXPECT_EQ(ShadersOf(*fading), (std::vector<Engine::Shader*>(4, fading->fadingShader.get())));
  for (const auto& renderer : fading->renderers())
    for (Engine::Material* material : renderer->materials()) {
      EXPECT_EQ(material->renderQueue(), 3010);
      EXPECT_FLOAT_EQ(material->color().a, 0.2f);
    }
  fading->Step(dt, false);  // 0.45 s
  EXPECT_FLOAT_EQ(fading->desiredAlpha(), 0.2f);
  // The wait ends and alpha moves within the same step, so 0.2 is already 0.4 when it returns.
  fading->Step(dt, false);  // 0.5 s: the target is full alpha again, 0.2 more
  EXPECT_FLOAT_EQ(fading->desiredAlpha(), 1.0f);
  EXPECT_NEAR(fading->alpha(), 0.4f, 1e-5);
  // 0.4 goes to 0.6 and 0.8, still below 0.95, so the fading shader has to stay on.
  for (int i = 0; i < 2; ++i) fading->Step(dt, false);  // 0.8
  EXPECT_TRUE(fading->objectsFaded());
  fading->Step(dt, false);  // 1.0: past 0.95, the own shaders back
  EXPECT_FALSE(fading->objectsFaded());
  EXPECT_EQ(ShadersOf(*fading), (std::vector<Engine::Shader*>{a, b, c, d}));
}

TEST_F(InteractiveKindsTest, WithoutFadingTheObjectsHideAndTheOwnObjectStaysActiveToShowThemAgain) {
  GameObject* root = GameObject::Create("Bush");
  Engine::Renderer* own = Piece(root, "Leaves", {Engine::Asset::Make<Engine::Shader>("A")});
  GameObject* extra = GameObject::Create("Flowers");
  Piece(extra, "Petals", {Engine::Asset::Make<Engine::Shader>("B")});
  auto* fading = root->AddComponent<InteractiveFadingObject>();
  fading->noFade = true;
  // The flowers are not under the root, so they hide only because they are listed here.
  fading->gameObjectsToFade = {extra};
  fading->MStart();

  fading->FadeOut();
  // One step is enough: without fading there is no alpha to walk down first.
  fading->Step(0.05f, false);
  EXPECT_TRUE(fading->objectsFaded());
  EXPECT_FALSE(extra->activeSelf());
  // The object's own pieces hide by switching off their renderers, while listed objects are
  // deactivated whole.
  EXPECT_FALSE(own->enabled());
  EXPECT_TRUE(root->activeSelf()) << "its update has to bring the objects back";
  for (int i = 0; i < 10; ++i) fading->Step(0.05f, false);  // past the 0.5 s
  EXPECT_FALSE(fading->objectsFaded());
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_TRUE(own->enabled());
}

TEST_F(InteractiveKindsTest, TheCameraOnTheColliderSurfaceFadesAndSlidingKeepsTheObjectSolid) {
  GameObject* root = GameObject::Create("Arch");
  Piece(root, "Body", {Engine::Asset::Make<Engine::Shader>("A")});
  auto* fading = root->AddComponent<InteractiveFadingObject>();
  fading->detectCameraInBound = true;
  fading->MStart();
  auto* box = fading->renderers().front()->gameObject()->GetComponent<Engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // Centred on the origin, this puts the faces at -1 and 1, so a camera at y = 1 lies exactly on
  // the top one and y = 3 is clear of it.
  box->SetSize({2, 2, 2});
  GameObject* lens = GameObject::Create("Lens");
  // The test moves this camera itself, so no player camera has to exist.
  fading->overridePlayerCamera = lens->AddComponent<Engine::Camera>();

  struct Case {
    Engine::Vector3 camera;
    bool slidingGuard;
    float expectedTarget;
  };
  const Case cases[] = {
      {{0, 3, 0}, false, 1.0f},   // outside
      {{0, 1, 0}, false, 0.2f},   // on the top face: inside
      {{0, 0, 0}, false, 0.2f},   // in the middle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera.y);
    lens->transform()->SetPosition(c.camera);
    // While the camera stays inside, the cause is renewed, so the target is still 0.2 after a
    // whole second although a single fade lasts 0.5 s.
    for (int i = 0; i < 20; ++i) fading->Step(0.05f, false);  // 1 s: an earlier cause has run out
    EXPECT_FLOAT_EQ(fading->desiredAlpha(), c.expectedTarget);
  }

  // Sliding through with the guard: the target stays at full alpha, whatever fades it.
  fading->detectCameraInBound = false;
  fading->disableFadeWhenSliding = true;
  // One second without sliding lets the fade from the last camera case run out, so the loop below
  // starts solid.
  for (int i = 0; i < 20; ++i) fading->Step(0.05f, false);
  for (int i = 0; i < 20; ++i) {
    fading->FadeOut();
    // The second argument says that the player is sliding; with the guard on it wins over a
    // FadeOut asked for before every step.
    fading->Step(0.05f, true);
    EXPECT_FALSE(fading->objectsFaded());
  }
}

TEST_F(InteractiveKindsTest, AShopEnteredInItsFirstTwoSecondsShowsTheButtonSilentlyAndLeavingPlaysTheExitSound) {
  GameObject* avatar = GameObject::Create("(Avatar_Local) me");
  avatar->SetLayer(GetLayer::Player());
  auto* body = avatar->AddComponent<Engine::CapsuleCollider>();
  Avatar_Local::SetInstance(avatar->AddComponent<Avatar_Local>());
  GameObject* stranger = GameObject::Create("Stranger");
  // The stranger is on the Player layer too, so the shop cannot tell the two apart by layer and
  // has to know the local avatar.
  stranger->SetLayer(GetLayer::Player());
  auto* strangerBody = stranger->AddComponent<Engine::CapsuleCollider>();

  GameObject* area = GameObject::Create("Shop");
  auto* shop = area->AddComponent<InteractiveShop>();
  shop->buttonObject = GameObject::Create("ShopButton");
  int enters = 0, exits = 0;
  // The sources are named after their objects, and the watcher below counts plays by those names.
  shop->audioEnter = GameObject::Create("Enter")->AddComponent<CoreAudioSource>();
  shop->audioExit = GameObject::Create("Exit")->AddComponent<CoreAudioSource>();
  // The watcher is static and holds references to this test's counters, so it must be cleared
  // before they go out of scope.
  CoreAudioManager::playWatcher = [&](const std::string& play) {
    if (play == "PlayUISound Enter") ++enters;
    if (play == "PlayUISound Exit") ++exits;
  };
  shop->MStart();

  shop->OnTriggerEnter(body);
  EXPECT_TRUE(shop->entered());
  EXPECT_EQ(enters, 0);
  shop->OnTriggerExit(strangerBody);  // another player leaving changes nothing
  EXPECT_TRUE(shop->entered());
  shop->OnTriggerExit(body);
  EXPECT_FALSE(shop->entered());
  // The start guard silences only the enter sound; leaving in the same two seconds is heard.
  EXPECT_EQ(exits, 1);

  net_.t().Frames(42);  // 2.1 s: the start guard and the sound guard are over
  EXPECT_TRUE(shop->initialised());
  shop->OnTriggerEnter(body);
  EXPECT_EQ(enters, 1);
  // No frame has passed since the enter sound, so the count stays at the one exit heard earlier.
  shop->OnTriggerExit(body);  // within a second of the enter sound: silent
  EXPECT_EQ(exits, 1);
  CoreAudioManager::playWatcher = nullptr;
}

TEST_F(InteractiveKindsTest, ImpulsesComeFromEveryMatchingLayerEntryAndTheDefaultOnlyWhenNoneMatched) {
  GameObject* toy = GameObject::Create("Ball");
  auto* rigidbody = toy->AddComponent<Engine::Rigidbody>();
  rigidbody->SetUseGravity(false);
  toy->AddComponent<Engine::SphereCollider>();
  auto* physics = toy->AddComponent<InteractivePhysicsObject>();
  // With the multiplier at zero, the impulses checked below come from the entries' own direction
  // and strength.
  physics->forceMultiplier = 0;
  const int32_t playerMask = GetLayer::Player(true);
  // A Player hit matches both entries and gets their sum, (1,0,0) x 2 + (0,0,1) x 3 = (2,0,3); a
  // FadingObject hit matches the second alone and gets (0,0,3).
  physics->impactInfo = {{playerMask, {1, 0, 0}, 2, {}}, {playerMask | GetLayer::FadingObject(true), {0, 0, 1}, 3, {}}};
  // InteractivePhysObject is in neither mask, so that hit falls back to this one: (0,1,0) x 5 =
  // (0,5,0).
  physics->impactInfoDefault = {0, {0, 1, 0}, 5, {}};

  struct Case {
    int layer;
    Engine::Vector3 expectedVelocity;
  };
  const Case cases[] = {{GetLayer::Player(), {2, 0, 3}}, {GetLayer::FadingObject(), {0, 0, 3}},
                        {GetLayer::InteractivePhysObject(), {0, 5, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    // One body serves all the cases, so the push of the last one has to be cleared first.
    rigidbody->SetVelocity({0, 0, 0});
    GameObject* other = GameObject::Create("Other");
    other->SetLayer(c.layer);
    Engine::Collision hit;
    hit.collider = other->AddComponent<Engine::BoxCollider>();
    physics->OnCollisionEnter(hit);
    // An impulse changes velocity by impulse / mass; multiplying by the mass gives the impulse
    // back, so the expected numbers hold for any mass.
    const Engine::Vector3 v = rigidbody->velocity() * rigidbody->mass();
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4);
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4);
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4);
  }
}

}  // namespace
