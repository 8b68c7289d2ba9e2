// Colour matching: a still pet blends towards the sampled ground colours after its delay and back
// when it moves, never on a menu layer; an effect takes its actor's body colour or removes itself
// when it has nothing to colour; an accessory effect takes the colour its setting names.
#include <gtest/gtest.h>

#include <memory>

#include "actors/Actor_Pet.h"
#include "actors/fx/ChameleonColors.h"
#include "actors/fx/FXApplyParentAccessoryColor.h"
#include "actors/fx/FX_Colorize.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderStage.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "support/TestRuntime.h"
#include "world/fx/EffectLayers.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;

// Checks three ways of carrying a colour from one object to another. For the pets, a draw hook
// paints the sampler camera's target, ChameleonColors turns the sampled pixels into a target
// colour, and the tests step frames and read the body material as it blends. The two effect
// components are called directly instead, and their result is read from the particle system and
// the materials straight after the call. The fixture keeps the draw hook's token, as the hook sits
// on the render stage and not on an object of the test.
Material* ColorMat(const char* shaderName = "Colour Test Shader") {
  return Engine::Asset::Make<Material>(Engine::Asset::Make<Engine::Shader>(shaderName));
}

class ColorMatchingTest : public ::testing::Test {
 protected:
  // The hook would otherwise stay on the render stage after the test. Tests that make no pet never
  // add one, and the token is then still 0.
  ~ColorMatchingTest() override {
    if (hook_) Engine::RenderStage::drawHook().Remove(hook_);
  }
  struct Pet {
    ChameleonColors* morph;
    Engine::Animator* animator;
    Material* body;
  };
  // A pet with an owner whose model samples the ground as three pixels of grey 204.
  Pet MakePet(int layer = 0, bool withOwner = true) {
    GameObject* petObject = GameObject::Create("Pet");
    auto* pet = petObject->AddComponent<Actor_Pet>();
    // The owner matters: a pet without one does not camouflage, which the second test checks with
    // withOwner set to false.
    if (withOwner) pet->SetOwnerActor(GameObject::Create("Owner")->AddComponent<Actor_Pet>());
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(petObject->transform(), false);
    // The layer goes on the model, the object that also carries ChameleonColors, not on the pet's
    // root.
    model->SetLayer(layer);
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters.push_back({"MoveSpeed", Engine::AnimatorControllerParameterType::Float});
    Engine::AnimatorControllerLayer base;
    base.name = "Base Layer";
    base.stateMachine.states.push_back(Engine::AnimatorState{.name = "Idle"});
    controller->layers.push_back(base);
    auto* animator = model->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    auto* renderer = model->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(ColorMat());
    Material* body = renderer->material();
    // All three channels start black, so anything above 0 comes from the blend. The ground is
    // grey, so reading r alone is enough.
    body->SetColor("_RedColor", Color(0, 0, 0, 1));
    body->SetColor("_GreenColor", Color(0, 0, 0, 1));
    body->SetColor("_BlueColor", Color(0, 0, 0, 1));
    GameObject* camObject = GameObject::Create("Sampler");
    camObject->transform()->SetParent(model->transform(), false);
    auto* cam = camObject->AddComponent<Engine::Camera>();
    cam->SetEnabled(false);  // renders only when asked
    // One hook serves all pets of a test because it picks cameras by name; adding it per pet would
    // also overwrite the token needed to remove it.
    if (!hook_)
      hook_ = Engine::RenderStage::drawHook().Add([](Engine::Camera& c, Engine::RenderTexture& target) {
        if (c.gameObject()->name() != "Sampler") return;
        // 204 / 255 is 0.8, the ground value in the sums below.
        for (int x = 0; x < target.width(); ++x) target.SetPixel(x, 0, Engine::Color32(204, 204, 204, 255));
      });
    auto* morph = model->AddComponent<ChameleonColors>();
    morph->samplerCam = cam;
    morph->bodyMesh = renderer;
    morph->animator = animator;
    return {morph, animator, body};
  }
  void Seconds(float s) { t_.Frames(static_cast<int>(s / 0.1f + 0.5f)); }

  TestRuntime t_{0.1, EffectTestLayers()};
  Engine::Delegate<void(Engine::Camera&, Engine::RenderTexture&)>::Token hook_ = 0;
};

TEST_F(ColorMatchingTest, AStillPetBlendsTowardsTheGroundAndBackWhenItMoves) {
  Pet pet = MakePet();
  // A small speed instead of 0: slow creeping still counts as standing still.
  pet.animator->SetFloat("MoveSpeed", 0.005f);
  t_.Frames(2);
  EXPECT_TRUE(pet.morph->camouflaged);
  // With the two frames above this makes 1.9 s, one frame short of the delay.
  Seconds(1.7f);
  EXPECT_FLOAT_EQ(pet.body->GetColor("_RedColor").r, 0) << "still inside the 2-s delay";
  // Now 3.7 s in, so about 1.7 s of the 3-s blend have run: 0.8 * 0.85 * 1.7 / 3 is about 0.39,
  // well inside the loose bounds below.
  Seconds(1.8f);
  const float mid = pet.body->GetColor("_GreenColor").r;
  EXPECT_GT(mid, 0.15f);
  EXPECT_LT(mid, 0.6f);
  Seconds(2);
  // 85 % of 0.8, short of the last step: 0.8 * 0.85 * 2.9 / 3 = 0.657.
  EXPECT_NEAR(pet.body->GetColor("_BlueColor").r, 0.657f, 0.03f);
  // 0.68 is the full 85 % of 0.8; the blend ends just below it.
  EXPECT_LT(pet.body->GetColor("_BlueColor").r, 0.68f);

  // Faster than before but still slow enough: a change of speed alone does not end the camouflage.
  pet.animator->SetFloat("MoveSpeed", 0.009f);
  Seconds(0.5f);
  EXPECT_TRUE(pet.morph->camouflaged) << "still creeping: stays camouflaged";
  pet.animator->SetFloat("MoveSpeed", 1);
  // Longer than the 1-s blend back, so the remaining colour is the one left when that blend has
  // ended.
  Seconds(1.5f);
  EXPECT_FALSE(pet.morph->camouflaged);
  // Back over 1 s, short of the last step: 0.657 * 0.1.
  EXPECT_NEAR(pet.body->GetColor("_RedColor").r, 0.066f, 0.03f);
}

TEST_F(ColorMatchingTest, MovingOffInsideTheDelayCancelsAndMenuPetsNeverMorph) {
  Pet pet = MakePet();
  // The three pets differ in one thing each: the second has its model on the menu layer, the third
  // has no owner. The same speed of 0 camouflages only the first.
  Pet menu = MakePet(GetLayer::UI3D());
  Pet stray = MakePet(0, false);
  for (Pet* p : {&pet, &menu, &stray}) p->animator->SetFloat("MoveSpeed", 0);
  Seconds(1);
  // The flag is set while the delay still runs, before any colour has changed.
  EXPECT_TRUE(pet.morph->camouflaged);
  EXPECT_FALSE(menu.morph->camouflaged);
  EXPECT_FALSE(stray.morph->camouflaged) << "a pet without owner";
  pet.animator->SetFloat("MoveSpeed", 0.5f);
  // Delay and blend together take 5 s, so a blend that had not been cancelled would be visible
  // after 6 s.
  Seconds(6);
  EXPECT_FALSE(pet.morph->camouflaged);
  for (Pet* p : {&pet, &menu, &stray}) EXPECT_FLOAT_EQ(p->body->GetColor("_GreenColor").r, 0);
}

TEST_F(ColorMatchingTest, AnEffectTakesItsBodyColourOrRemovesItself) {
  auto* bodyRenderer = GameObject::Create("Body")->AddComponent<Engine::MeshRenderer>();
  bodyRenderer->SetSharedMaterial(ColorMat());
  // Three different components, so swapped channels would show. Color2 reads this property.
  bodyRenderer->material()->SetColor("_GreenColor", Color(0.2f, 0.4f, 0.6f, 1));

  GameObject* sparks = GameObject::Create("Sparks");
  auto* system = sparks->AddComponent<Engine::ParticleSystem>();
  auto* particleRenderer = sparks->AddComponent<Engine::ParticleSystemRenderer>();
  particleRenderer->SetSharedMaterial(ColorMat());
  auto* colorize = sparks->AddComponent<FX_Colorize>();
  colorize->meshRenderer = bodyRenderer;
  colorize->matchColor = FX_Colorize::MatchColor::Color2;
  // The colour goes to two places: the particle system's start colour and this property of the
  // particle material.
  colorize->targetMaterialColorProperty = "_TintColor";
  colorize->SetColor();
  EXPECT_EQ(system->main().startColor, Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(particleRenderer->material()->GetColor("_TintColor"), Color(0.2f, 0.4f, 0.6f, 1));

  // White marks the start colour as untouched: a body without the asked colour must leave it as it
  // is.
  system->main().startColor = Color::white();
  colorize->matchColor = FX_Colorize::MatchColor::Heterochromia;
  colorize->SetColor();
  EXPECT_EQ(system->main().startColor, Color::white()) << "no heterochromia colour on the body";

  GameObject* empty = GameObject::Create("Empty");
  // This object has neither a particle system nor a renderer. The Ref turns false once the
  // component is gone.
  Engine::Ref<FX_Colorize> lone = empty->AddComponent<FX_Colorize>();
  lone->meshRenderer = bodyRenderer;
  lone->SetColor();
  // The removal takes effect with the frame, not inside SetColor.
  t_.Frames(1);
  EXPECT_FALSE(lone) << "nothing to colour: removed";
}

TEST_F(ColorMatchingTest, AccessoryEffectsTakeTheColourTheirSettingNames) {
  GameObject* item = GameObject::Create("Item");
  auto* itemRenderer = item->AddComponent<Engine::MeshRenderer>();
  itemRenderer->SetSharedMaterial(ColorMat());
  GameObject* glow = GameObject::Create("Glow");
  glow->transform()->SetParent(item->transform(), false);
  auto* system = glow->AddComponent<Engine::ParticleSystem>();
  auto* particles = glow->AddComponent<Engine::ParticleSystemRenderer>();
  // The shader decides the property: this one takes the colour in "_RedColor", while the parent's
  // mesh renderer takes it in "_Color".
  particles->SetSharedMaterial(ColorMat("Effects/Corruption Glow"));
  auto* tint = glow->AddComponent<FXApplyParentAccessoryColor>();

  const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
  tint->useColor = FXApplyParentAccessoryColor::UseColor::Blue;
  // Blue picks the third argument; one call colours the particles, their material and the parent's
  // mesh.
  tint->ApplyColorManual(red, green, blue);
  EXPECT_EQ(system->main().startColor, blue);
  EXPECT_EQ(particles->sharedMaterial()->GetColor("_RedColor"), blue) << "a corruption shader's red channel";
  EXPECT_EQ(itemRenderer->sharedMaterial()->GetColor("_Color"), blue) << "the parent's mesh renderer";

  tint->useColor = FXApplyParentAccessoryColor::UseColor::Green;
  DenAccessoryInfo den;
  // Green reads the second id, for which there is no colour def, so the blue from the call above
  // has to remain.
  den.SetColors("1", "no-such-colour", "3", "4");
  tint->ApplyColorFromDenAccessory(den);
  EXPECT_EQ(system->main().startColor, blue) << "a missing colour def changes nothing";

  // The value 7 selects none of the three colours, and white is applied instead. The den accessory
  // path then leaves the mesh white as well.
  tint->useColor = static_cast<FXApplyParentAccessoryColor::UseColor>(7);
  tint->ApplyColorManual(red, green, blue);
  EXPECT_EQ(system->main().startColor, Color::white());
  tint->ApplyColorFromDenAccessory(den);
  EXPECT_EQ(itemRenderer->sharedMaterial()->GetColor("_Color"), Color::white());
}

}  // namespace
