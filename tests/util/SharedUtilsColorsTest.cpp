// Painting models in item colours: one write per changed colour on the renderers' own material
// copies, the colour dependants, variant cycling, and the upgrade materials' mesh/particle
// choice, copies and particle settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/AvatarAccessoryCustom.h"
#include "actors/fx/FXApplyParentAccessoryColor.h"
#include "actors/fx/SkinnedParticles.h"
#include "data/ChartSession.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "dens/DenItemTextObject.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"
#include "util/misc/IChangeableColor.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::Shader;

// One list for all the probes below, so it shows the order of calls across kinds. It outlives each
// test and is cleared in SetUp.
std::vector<std::string>& PaintCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// Rounds each channel to 0 to 255 and leaves alpha out: 0.5 gives 127.5 + 0.5, so "128". This
// keeps the expected lists free of float noise.
std::string ColorText(Color c) {
  return std::to_string(static_cast<int>(c.r * 255 + 0.5f)) + "," + std::to_string(static_cast<int>(c.g * 255 + 0.5f)) +
         "," + std::to_string(static_cast<int>(c.b * 255 + 0.5f));
}

// The override replaces the base's refresh, so a call leaves just its record. Painting reaches it
// through the base type named in KVRT_TYPE.
class PaintProbeAccessory final : public AvatarAccessoryCustom {
  KVRT_TYPE(PaintProbeAccessory, AvatarAccessoryCustom, "Tests.PaintProbeAccessory")
 public:
  void RefreshColors() override { PaintCalls().push_back("accessory " + gameObject()->name()); }
};
// Records the colours it receives, because an effect gets a full set even when the caller leaves
// one out.
class PaintProbeEffect final : public FXApplyParentAccessoryColor {
  KVRT_TYPE(PaintProbeEffect, FXApplyParentAccessoryColor, "Tests.PaintProbeEffect")
 public:
  void ApplyColorManual(Color r, Color g, Color b) override {
    PaintCalls().push_back("effect " + gameObject()->name() + " " + ColorText(r) + " " + ColorText(g) + " " + ColorText(b));
  }
};
// Gets no colours, just the call to refresh.
class PaintProbeText final : public DenItemTextObject {
  KVRT_TYPE(PaintProbeText, DenItemTextObject, "Tests.PaintProbeText")
 public:
  void RefreshColor() override { PaintCalls().push_back("text " + gameObject()->name()); }
};
// The interface alone cannot be attached to an object, so the probe is also a SceneBehaviour.
class PaintProbeChangeable final : public SceneBehaviour, public IChangeableColor {
  KVRT_TYPE(PaintProbeChangeable, SceneBehaviour, "Tests.PaintProbeChangeable")
 public:
  void ChangeColor(Color r, Color g, Color b) override {
    PaintCalls().push_back("changeable " + ColorText(r) + " " + ColorText(g) + " " + ColorText(b));
  }
};

// An item shader with the three colour properties (opaque black by default) and a main texture.
Shader* ItemShader(const std::string& name, int queue = 2000) {
  // A shader is shared by name, so the queue counts only for the first call with that name. A test
  // that needs another queue must use another name.
  if (Shader* found = Shader::Find(name)) return found;
  auto* s = Engine::Asset::Make<Shader>(name);
  for (const char* p : {"_RedColor", "_GreenColor", "_BlueColor", "_Color", "_TintColor"})
    s->AddProperty({p, Engine::ShaderPropertyType::Color, {0, 0, 0, 1}, ""});
  s->AddProperty({"_MainTex", Engine::ShaderPropertyType::Texture, {}, ""});
  s->AddProperty({"_TextureScale", Engine::ShaderPropertyType::Float, {1, 0, 0, 0}, ""});
  s->SetRenderQueue(queue);
  return s;
}

// A new material on each call, even where the shader is shared.
Material* ItemMaterial(const std::string& shader, int queue = 2000) {
  return Engine::Asset::Make<Material>(ItemShader(shader, queue));
}

// A model: root with a renderer of two materials, an inactive child with one.
struct PaintModel {
  GameObject* root;
  GameObject* child;
  Engine::MeshRenderer* rootRenderer;
  Engine::MeshRenderer* childRenderer;
  // Starts out in all three material slots; painting must leave it unchanged, since other models
  // could use it too.
  Material* shared;
};

PaintModel MakePaintModel() {
  PaintModel m{};
  m.shared = ItemMaterial("Items/Plain");
  m.root = GameObject::Create("Hat");
  m.rootRenderer = m.root->AddComponent<Engine::MeshRenderer>();
  // The same material twice, to show that each slot gets its own copy.
  m.rootRenderer->SetSharedMaterials({m.shared, m.shared});
  m.child = GameObject::Create("Brim");
  m.child->transform()->SetParent(m.root->transform(), false);
  m.childRenderer = m.child->AddComponent<Engine::MeshRenderer>();
  m.childRenderer->SetSharedMaterials({m.shared});
  // Inactive, so the tests can tell which parts of painting reach hidden children.
  m.child->SetActive(false);
  return m;
}

class SharedUtilsColorsTest : public ::testing::Test {
 protected:
  void SetUp() override { PaintCalls().clear(); }
  TestRuntime t_;
};

TEST_F(SharedUtilsColorsTest, SetMatParamSkipsEqualColoursAndMissingParts) {
  Material* m = ItemMaterial("Items/Plain");
  m->SetColor("_RedColor", Color(0.5f, 0.5f, 0.5f, 1));
  // Had this been written, the channel would read 0.500001 and the exact comparison below would
  // fail.
  SharedUtils::SetMatParam(m, "_RedColor", Color(0.500001f, 0.5f, 0.5f, 1));
  EXPECT_EQ(m->GetColor("_RedColor").r, 0.5f) << "equal under the engine's equality: not written";
  SharedUtils::SetMatParam(m, "_RedColor", Color(0.6f, 0.5f, 0.5f, 1));
  EXPECT_EQ(m->GetColor("_RedColor").r, 0.6f);
  // No colour, an unknown property and no material are each passed over without an error; the last
  // check shows the unknown property is not created either.
  SharedUtils::SetMatParam(m, "_RedColor", std::nullopt);
  SharedUtils::SetMatParam(m, "_Missing", Color::red());
  SharedUtils::SetMatParam(nullptr, "_RedColor", Color::red());
  EXPECT_EQ(m->GetColor("_RedColor").r, 0.6f);
  EXPECT_FALSE(m->values().Has("_Missing"));
}

TEST_F(SharedUtilsColorsTest, PaintingUsesOwnCopiesOnceAndRefreshesDependants) {
  PaintModel m = MakePaintModel();
  m.root->AddComponent<PaintProbeAccessory>();
  m.root->AddComponent<PaintProbeEffect>();
  m.child->AddComponent<PaintProbeEffect>();
  m.root->AddComponent<PaintProbeText>();
  // Accessories are refreshed first, then effects, then texts, which is the order the recorded
  // calls are compared in.
  SharedUtils::ChangeColor(m.root, Color::red(), Color::green(), std::nullopt);
  // Read through sharedMaterials because reading material or materials could itself make copies
  // and hide what painting did.
  const std::vector<Material*> own = m.rootRenderer->sharedMaterials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], m.shared);
  EXPECT_NE(own[0], own[1]);
  // Includes the inactive child's renderer: renderers are painted whether active or not, unlike
  // the effects in this overload.
  for (Material* mat : {own[0], own[1], m.childRenderer->sharedMaterial()}) {
    EXPECT_EQ(mat->GetColor("_RedColor"), Color::red());
    EXPECT_EQ(mat->GetColor("_GreenColor"), Color::green());
    EXPECT_EQ(mat->GetColor("_BlueColor"), Color::black()) << "no third colour: left alone";
  }
  EXPECT_EQ(m.shared->GetColor("_RedColor"), Color::black()) << "the shared material stays";
  // The inactive child's effect is not reached; a missing colour reaches effects as white.
  EXPECT_EQ(PaintCalls(), (std::vector<std::string>{"accessory Hat", "effect Hat 255,0,0 0,255,0 255,255,255", "text Hat"}));

  // Material copies count as owned assets, so a repaint that copied again would raise the number
  // on each colour change.
  const size_t assets = Engine::Asset::OwnedCount();
  SharedUtils::ChangeColor(m.root, Color::red(), Color::green(), std::nullopt);
  EXPECT_EQ(Engine::Asset::OwnedCount(), assets) << "no copies per repaint";
  EXPECT_EQ(m.rootRenderer->sharedMaterials(), own);
  // The cast picks the overload. The check is that the call returns without touching the null
  // object.
  SharedUtils::ChangeColor(static_cast<GameObject*>(nullptr), Color::red(), std::nullopt, std::nullopt);
}

TEST_F(SharedUtilsColorsTest, MissingColourDefsLogAndPaintNothingOfTheirOwn) {
  PaintModel m = MakePaintModel();
  // This fixture loads no colour chart, so every id is unknown. Each of the first three logs its
  // own line and its colour is left alone.
  SharedUtils::ChangeColor(m.root, "404", "405", "406", "407");
  EXPECT_EQ(t_.log().Count("ColorDef1 404 is NULL for Hat"), 1u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("ColorDef2 405 is NULL for Hat"), 1u);
  EXPECT_EQ(t_.log().Count("ColorDef3 406 is NULL for Hat"), 1u);
  EXPECT_EQ(t_.log().Count("407"), 0u) << "the fourth id is not used";
  EXPECT_EQ(m.rootRenderer->material()->GetColor("_RedColor"), Color::black());
  // The call with one id logs the same line; the log is not cleared, so the count goes from 1 to
  // 2.
  SharedUtils::ChangeColor(m.root, "404");
  EXPECT_EQ(t_.log().Count("ColorDef1 404 is NULL for Hat"), 2u);
}

TEST_F(SharedUtilsColorsTest, CyclingWithoutVariantsLogs) {
  PaintModel m = MakePaintModel();
  auto def = std::make_shared<AvatarAccessoryDef>();
  // Starts at 7 so that the 0 below must have been written by the call.
  int32_t index = 7;
  SharedUtils::ChangeColor(m.root, def.get(), 2, index, true);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(t_.log().Count("No list of colors for: Hat"), 1u);
  index = 7;
  // Without a model the index is still reset, so a caller does not keep a stale one.
  SharedUtils::ChangeColor(nullptr, def.get(), 2, index, true);
  EXPECT_EQ(index, 0);
}

// --- upgrade materials ---

struct UpgradeModel {
  GameObject* root;
  Engine::MeshRenderer* renderer;
};

// One object with one renderer, its slots holding the given materials in order.
UpgradeModel MakeUpgradeModel(std::vector<Material*> materials) {
  UpgradeModel m{GameObject::Create("Item"), nullptr};
  m.renderer = m.root->AddComponent<Engine::MeshRenderer>();
  m.renderer->SetSharedMaterials(materials);
  return m;
}

TEST_F(SharedUtilsColorsTest, DisplayUpgradeChoosesMeshOrParticleMaterial) {
  // The word in the upgrade's shader name matters: "Purity" is what makes the result take over the
  // item's main texture.
  Material* mesh = ItemMaterial("Upgrade/Purity Mesh");
  Material* particle = ItemMaterial("Upgrade/Purity Particle");
  struct Case {
    const char* name;
    const char* shader;
    int shaderQueue;
    int materialQueue;
    bool particle;
  };
  // A render queue of 3000 or more means the particle material, and the material's own queue goes
  // before its shader's. For ice the name decides instead: "Items/Ice" stays mesh at 3000,
  // "Items/Ice_Alpha" is particle at 2000.
  const Case cases[] = {
      {"opaque", "Items/Opaque", 2000, -1, false},
      {"shader queue 3000", "Items/Queue3000", 3000, -1, true},
      {"shader queue 2999", "Items/Queue2999", 2999, -1, false},
      {"material queue 3000", "Items/Queue2999", 2999, 3000, true},
      {"ice, transparent, no alpha word", "Items/Ice", 3000, -1, false},
      {"ice_alpha", "Items/Ice_Alpha", 2000, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Material* existing = ItemMaterial(c.shader, c.shaderQueue);
    // With -1 the material follows its shader's queue.
    if (c.materialQueue >= 0) existing->SetRenderQueue(c.materialQueue);
    auto* texture = Engine::Asset::Make<Engine::Texture2D>(4, 4);
    existing->SetTexture("_MainTex", texture);
    UpgradeModel model = MakeUpgradeModel({existing});
    // The container holds the mesh material first and the particle material third; the fourth
    // place is for an effect template, used in the next test.
    SharedUtils::ApplyUpgradeMaterialToModel(model.root, {mesh, nullptr, particle, nullptr});
    Material* result = model.renderer->sharedMaterial();
    ASSERT_NE(result, nullptr);
    // Compared by shader, since the renderer gets a copy and not the upgrade material itself, as
    // the next two checks require.
    EXPECT_EQ(result->shader(), (c.particle ? particle : mesh)->shader());
    EXPECT_NE(result, mesh);
    EXPECT_NE(result, particle);
    EXPECT_EQ(result->GetTexture("_MainTex"), texture) << "purity carries the item's texture";
  }
}

TEST_F(SharedUtilsColorsTest, DisplayUpgradeEdges) {
  // Both side names in the item's shader make it refuse a further side upgrade.
  Material* existing = ItemMaterial("Items/LightSide DarkSide Hero");
  UpgradeModel model = MakeUpgradeModel({existing});
  // Makes the renderer's own copy beforehand, so the pointer compared below changes only if the
  // upgrade replaces it.
  Material* own = model.renderer->material();
  SharedUtils::ApplyUpgradeMaterialToModel(model.root, {ItemMaterial("Upgrade/LightSide"), nullptr, nullptr, nullptr});
  EXPECT_EQ(model.renderer->sharedMaterial(), own) << "already both sides: the item keeps its material";

  UpgradeModel plain = MakeUpgradeModel({ItemMaterial("Items/Opaque")});
  Material* before = plain.renderer->sharedMaterial();
  SharedUtils::ApplyUpgradeMaterialToModel(plain.root, {});
  EXPECT_EQ(plain.renderer->sharedMaterial(), before) << "an empty container changes nothing";

  // The effect template with skinned particles becomes a child emitting from every renderer.
  GameObject* fx = GameObject::CreateTemplate("Sparkles");
  // This component is what the upgrade looks for in the template; its targets are empty here and
  // get filled from the model's renderers.
  fx->AddComponent<SkinnedParticles>();
  SharedUtils::ApplyUpgradeMaterialToModel(plain.root, {ItemMaterial("Upgrade/Glitter"), nullptr, nullptr, fx});
  ASSERT_EQ(plain.root->transform()->childCount(), 1);
  auto* emitter = plain.root->transform()->GetChild(0)->gameObject()->GetComponent<SkinnedParticles>();
  ASSERT_NE(emitter, nullptr);
  // Must hold before the first target is read on the next line.
  ASSERT_EQ(emitter->targetRenderers.size(), 1u);
  EXPECT_EQ(emitter->targetRenderers[0].get(), plain.renderer);
}

TEST_F(SharedUtilsColorsTest, GlitterOnParticleRenderers) {
  // Queue 3000 makes the upgrade take the particle material.
  Material* existing = ItemMaterial("Items/Sparkle", 3000);
  existing->SetColor("_TintColor", Color(0.2f, 0.4f, 0.6f, 1));
  Material* particle = ItemMaterial("Upgrade/Glitter Particle");
  particle->SetFloat("_TextureScale", 1.5f);
  GameObject* go = GameObject::Create("Fx");
  auto* system = go->AddComponent<Engine::ParticleSystem>();
  system->textureSheetAnimation().enabled = true;
  // With 2 by 4 tiles the larger count is 4, so the scale of 1.5 set above becomes 6. Without it
  // the glitter would be sized for the whole sheet and not for one tile.
  system->textureSheetAnimation().numTilesX = 2;
  system->textureSheetAnimation().numTilesY = 4;
  auto* renderer = go->AddComponent<Engine::ParticleSystemRenderer>();
  renderer->SetSharedMaterials({existing});
  SharedUtils::ApplyMaterialToRenderer(renderer, ItemMaterial("Upgrade/Glitter Mesh"), particle);
  Material* result = renderer->sharedMaterial();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->shader(), particle->shader());
  // The tint comes from the item's old material, so the upgrade keeps the effect's colour.
  EXPECT_EQ(result->GetColor("_TintColor"), Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_FLOAT_EQ(result->GetFloat("_TextureScale"), 6.0f) << "times the larger tile count";
  EXPECT_FLOAT_EQ(result->GetFloat("_UseVertexDataScale"), 1.0f);
  // The keyword selects the shader variant and the float stores the toggle, so the two have to
  // change together.
  EXPECT_TRUE(result->IsKeywordEnabled("_USEVERTEXDATASCALE_ON"));
  using Stream = Engine::ParticleSystemVertexStream;
  // The order counts as well as the content: streams are packed into the vertex data in this
  // order, and the shader reads the particle size from its place after the UVs.
  EXPECT_EQ(renderer->activeVertexStreams(),
            (std::vector<Stream>{Stream::Position, Stream::Normal, Stream::Color, Stream::UV, Stream::SizeXY}));

  renderer->SetRenderMode(Engine::ParticleSystemRenderMode::Mesh);
  // Puts the item's material back, so the second upgrade does not start from the first one's
  // result.
  renderer->SetSharedMaterials({existing});
  SharedUtils::ApplyMaterialToRenderer(renderer, ItemMaterial("Upgrade/Glitter Mesh"), particle);
  EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_UseVertexDataScale"), 0.0f) << "mesh particles: off";
  EXPECT_FALSE(renderer->sharedMaterial()->IsKeywordEnabled("_USEVERTEXDATASCALE_ON"));
}

TEST_F(SharedUtilsColorsTest, RendererUpgradeLeavesCrestsAndKeepsMeshColours) {
  // A crest is recognised by its shader name and left out of upgrades.
  Material* crest = ItemMaterial("UI/Pack Crest Sprite");
  Material* item = ItemMaterial("Items/Opaque");
  item->SetColor("_RedColor", Color::red());
  UpgradeModel model = MakeUpgradeModel({crest, item});
  // No particle material is given; the item's queue is 2000, so the mesh one is used and the null
  // is not needed.
  SharedUtils::ApplyMaterialToRenderer(model.renderer, ItemMaterial("Upgrade/Corruption"), nullptr);
  const std::vector<Material*> list = model.renderer->sharedMaterials();
  // Slots keep their number and order, so the crest stays at 0 and the upgraded item at 1.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->shader()->name(), "UI/Pack Crest Sprite");
  EXPECT_EQ(list[1]->shader()->name(), "Upgrade/Corruption");
  // The item's painted colour is carried over to the upgrade's copy.
  EXPECT_EQ(list[1]->GetColor("_RedColor"), Color::red());
}

// --- with the sample colour chart ---

class SharedUtilsColorChartTest : public charttest::ChartSession {
 protected:
  void SetUp() override {
    // This override hides the base's set-up, so it has to be called here or the tests would run
    // without the sample charts.
    ChartSession::SetUp();
    PaintCalls().clear();
  }
};

TEST_F(SharedUtilsColorChartTest, FourIdsPaintTheThreeColoursAndReachInactiveEffects) {
  PaintModel m = MakePaintModel();
  // Sits on the inactive child. The overload taking ids reaches it, while the one taking colours
  // did not in the test above.
  m.child->AddComponent<PaintProbeEffect>();
  // 2965 is (255, 128, 0), 2968 pure red.
  SharedUtils::ChangeColor(m.root, "2965", "404", "2968", "-1");
  Material* own = m.rootRenderer->material();
  EXPECT_EQ(ColorText(own->GetColor("_RedColor")), "255,128,0");
  EXPECT_EQ(own->GetColor("_GreenColor"), Color::black());
  EXPECT_EQ(own->GetColor("_BlueColor"), Color::red());
  EXPECT_EQ(Logged("ColorDef2 404 is NULL for Hat"), 1u);
  EXPECT_EQ(PaintCalls(), (std::vector<std::string>{"effect Brim 255,128,0 255,255,255 255,0,0"}));
}

TEST_F(SharedUtilsColorChartTest, CyclingWrapsAndPaintsTheVariantsColours) {
  PaintModel m = MakePaintModel();
  m.root->AddComponent<PaintProbeChangeable>();
  auto def = std::make_shared<AvatarAccessoryDef>();
  def->defName = "Hat_Test";
  // Three variants with three, one and two colours, so wrapping and missing colours can both be
  // checked.
  def->colorDefIDs = {{"2968", "2965", "2966"}, {"2966"}, {"2965", "2968"}};
  struct Case {
    int32_t current;
    bool increase;
    int32_t expected;
  };
  // Forward from 2 wraps to 0 and back from 0 wraps to 2. The last case must end on variant 0,
  // since the check after the loop relies on the blue it paints.
  const Case cases[] = {{2, true, 0}, {0, false, 2}, {0, true, 1}, {1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << (c.increase ? " forward" : " back"));
    // Reset for each case to a value no variant has, so an index that was not written would show.
    int32_t index = -5;
    SharedUtils::ChangeColor(m.root, def.get(), c.current, index, c.increase);
    EXPECT_EQ(index, c.expected);
  }
  // The last step painted variant 0; variant 2 has two colours and leaves its blue.
  PaintCalls().clear();
  int32_t index = -5;
  // Forward from 1 to variant 2, {"2965", "2968"}: red becomes 255,128,0 and green 255,0,0. Blue
  // keeps 0,255,128 from variant 0's third id, "2966", while the changeable part receives white in
  // its place.
  SharedUtils::ChangeColor(m.root, def.get(), 1, index, true);
  EXPECT_EQ(index, 2);
  Material* own = m.rootRenderer->material();
  EXPECT_EQ(ColorText(own->GetColor("_RedColor")), "255,128,0");
  EXPECT_EQ(ColorText(own->GetColor("_GreenColor")), "255,0,0");
  EXPECT_EQ(ColorText(own->GetColor("_BlueColor")), "0,255,128");
  EXPECT_EQ(PaintCalls(), (std::vector<std::string>{"changeable 255,128,0 255,0,0 255,255,255"}));
}

// --- def look-ups on the sample catalogue (kept here with the other chart session) ---

TEST_F(SharedUtilsColorChartTest, DefsByKindAndUpgradeTiers) {
  // The kind chooses the chart to search, so the same id with another kind finds nothing.
  const auto potion = SharedUtils::GetPurchasableDef("5101", InventoryType::Potion);
  ASSERT_NE(potion, nullptr);
  EXPECT_EQ(potion->defName, "Potion_Bubbles");
  EXPECT_EQ(SharedUtils::GetPurchasableDef("5101", InventoryType::Currency), nullptr) << "a kind without a chart";
  // The tier look-up gives a different def for each kind, here 66019 for clothing and 66016 for
  // den items.
  const auto clothing = SharedUtils::GetInventoryPurchaseableByTier(InventoryType::AvatarAccessory,
                                                                    SharedUtils::InventoryTier::Tier_2_Sapphires);
  const auto denItems =
      SharedUtils::GetInventoryPurchaseableByTier(InventoryType::DenAccessory, SharedUtils::InventoryTier::Tier_2_Sapphires);
  ASSERT_NE(clothing, nullptr);
  ASSERT_NE(denItems, nullptr);
  EXPECT_EQ(clothing->defID, "66019");
  EXPECT_EQ(denItems->defID, "66016");
  // A kind and tier with no def of their own give null, so callers must check the result.
  EXPECT_EQ(SharedUtils::GetInventoryPurchaseableByTier(InventoryType::Pet, static_cast<SharedUtils::InventoryTier>(3)),
            nullptr);
  // Searching by id alone returns the very same object as the look-up by kind, and "-1" gives
  // null.
  EXPECT_EQ(SharedUtils::GetPurchasableDefFromDefID("5101"), potion);
  EXPECT_EQ(SharedUtils::GetPurchasableDefFromDefID("-1"), nullptr);
}

}  // namespace
