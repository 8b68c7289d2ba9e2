// Element looks of the three species (material slot, effect shape pointed at the body, wing and
// tail objects, switching off) and the flavour material look-ups by value and item metadata.
#include <gtest/gtest.h>

#include <string>

#include "engine/Asset.h"
#include "actors/fx/EffectMaterials.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "model/InventoryItemInfo.h"
#include "support/TestRuntime.h"
#include "world/fx/ElementMaterials.h"

namespace {

using Engine::GameObject;
using Engine::Material;

// Builds element components and flavour lists on bare objects, calls them directly and reads back
// materials, active flags and particle shapes. No frame is run in these tests, so each setup call
// has to take effect before it returns. The fixture hands out named materials, switched-off
// effects and bodies with a chosen number of slots. Effects start inactive, so an active one shows
// that a setup call switched it on. Materials are compared by pointer where identity matters and
// by name where a look-up picks from a list.
class ElementLooksTest : public ::testing::Test {
 protected:
  // The shader is made on first use and shared, but every call makes a new material, so two with
  // the same name still differ by pointer.
  Material* Mat(const char* name) {
    if (!shader_) shader_ = Engine::Asset::Make<Engine::Shader>("Element Test Shader");
    auto* m = Engine::Asset::Make<Material>(shader_);
    m->SetName(name);
    return m;
  }
  // An inactive effect object with one particle system on a child.
  GameObject* Effect(const char* name, Engine::ParticleSystem** system = nullptr) {
    // The particle system sits on a child, so a setup that looked only at the effect's root would
    // miss it. Pass `system` to get hold of it for checking its shape.
    GameObject* fx = GameObject::Create(name);
    GameObject* child = GameObject::Create("Sparks");
    child->transform()->SetParent(fx->transform(), false);
    auto* made = child->AddComponent<Engine::ParticleSystem>();
    if (system) *system = made;
    fx->SetActive(false);
    return fx;
  }
  // Slot 0 is "Fur" and later slots are "Second", so a test can tell which slot was replaced.
  Engine::SkinnedMeshRenderer* Body(int slots) {
    auto* r = GameObject::Create("Body")->AddComponent<Engine::SkinnedMeshRenderer>();
    std::vector<Material*> list;
    for (int i = 0; i < slots; ++i) list.push_back(Mat(i == 0 ? "Fur" : "Second"));
    r->SetSharedMaterials(list);
    return r;
  }
  GameObject* Off(const char* name) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(false);
    return g;
  }

  TestRuntime t_;
  Engine::Shader* shader_ = nullptr;
};

TEST_F(ElementLooksTest, DragonAndJackalopeSlotsAndEffects) {
  auto* dragon = GameObject::Create("Dragon")->AddComponent<DragonElementMaterials>();
  dragon->darkMat = Mat("Dark");
  dragon->darkFx = Effect("DarkFx");
  Engine::SkinnedMeshRenderer* two = Body(2);
  // The true flag sends the material to slot 1 and leaves slot 0 and the effect alone.
  dragon->SetupDragonElement("88407", two, true);
  std::vector<Material*> slots = two->sharedMaterials();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[1], dragon->darkMat.get());
  // Searching with rfind from position 0 accepts the name only as a prefix, so a suffix added to
  // "Fur" still passes.
  EXPECT_EQ(slots[0]->name().rfind("Fur", 0), 0u) << slots[0]->name();
  EXPECT_FALSE(dragon->darkFx->activeSelf()) << "no effect with the second-slot flag";

  // With one slot there is no slot 1 to fill: the list must not grow, and slot 0 must not be used
  // in its place.
  Engine::SkinnedMeshRenderer* one = Body(1);
  dragon->SetupDragonElement("88407", one, true);
  EXPECT_EQ(one->sharedMaterials().size(), 1u);
  EXPECT_NE(one->sharedMaterial(), dragon->darkMat.get()) << "one slot: unchanged";

  auto* jackalope = GameObject::Create("Jackalope")->AddComponent<JackalopeElementMaterials>();
  jackalope->lightMat = Mat("Light");
  Engine::ParticleSystem* system = nullptr;
  jackalope->lightFx = Effect("LightFx", &system);
  Engine::SkinnedMeshRenderer* body = Body(2);
  // With the flag false the material goes to slot 0, the effect comes on, and its particle shape
  // is tied to this body.
  jackalope->SetupJackalopeElement("94466", body, false);
  EXPECT_EQ(body->sharedMaterial(), jackalope->lightMat.get());
  EXPECT_TRUE(jackalope->lightFx->activeSelf());
  EXPECT_EQ(system->shape().skinnedMeshRenderer.get(), body);
  EXPECT_EQ(system->shape().shapeType, Engine::ParticleSystemShapeType::SkinnedMeshRenderer);
  jackalope->DisableFxObjects();
  EXPECT_FALSE(jackalope->lightFx->activeSelf());

  Engine::SkinnedMeshRenderer* untouched = Body(1);
  Material* before = untouched->sharedMaterial();
  // Only lightMat is set on this component; these three ids, the empty one included, must leave
  // the body's material as it was.
  for (const char* id : {"88403", "97551", ""}) jackalope->SetupJackalopeElement(id, untouched, false);
  // A null renderer has to be tolerated; getting past this call is the check.
  jackalope->SetupJackalopeElement("94466", nullptr, false);
  EXPECT_EQ(untouched->sharedMaterial(), before);
}

TEST_F(ElementLooksTest, PhoenixWingAndTailObjectsFollowTheirTraits) {
  auto* phoenix = GameObject::Create("Phoenix")->AddComponent<PhoenixElementMaterials>();
  phoenix->fireMat = Mat("Fire");
  phoenix->fireFx = Effect("FireFx");
  // One list per pairing of trait and element, so an object coming on shows which pairing was
  // matched.
  phoenix->astralFireFx = {Off("WingFire")};
  phoenix->trailingFireFx = {Off("TailFire")};
  phoenix->astralNoneFx = {Off("WingNone"), Off("WingNone2")};
  phoenix->trailingNoneFx = {Off("TailNone")};

  Engine::SkinnedMeshRenderer* body = Body(1);
  // The tail trait comes before the wing trait. 97545 matches the tail and 11111 matches no wing,
  // so only the tail object and the element's own effect come on.
  phoenix->SetupPhoenixElement("97551", body, false, "97545", "11111");
  EXPECT_FALSE(phoenix->astralFireFx[0]->activeSelf()) << "wing trait other than 97537";
  EXPECT_TRUE(phoenix->trailingFireFx[0]->activeSelf());
  EXPECT_TRUE(phoenix->fireFx->activeSelf());
  EXPECT_EQ(body->sharedMaterial(), phoenix->fireMat.get());

  Engine::SkinnedMeshRenderer* plain = Body(1);
  Material* before = plain->sharedMaterial();
  // Both traits match here, and the none element switches on whole lists: both wing objects, not
  // just the first.
  phoenix->SetupPhoenixElement("97607", plain, false, "97545", "97537");
  for (const auto& wing : phoenix->astralNoneFx) EXPECT_TRUE(wing->activeSelf());
  EXPECT_TRUE(phoenix->trailingNoneFx[0]->activeSelf());
  EXPECT_EQ(plain->sharedMaterial(), before) << "the none element has no material";

  // An unknown element id with matching traits. Whatever is on after the three setups,
  // DisableFxObjects must switch off, across all the lists and not only those of the latest
  // element.
  phoenix->SetupPhoenixElement("12345", plain, false, "97545", "97537");
  phoenix->DisableFxObjects();
  for (GameObject* g : {phoenix->astralFireFx[0].get(), phoenix->trailingFireFx[0].get(),
                        phoenix->astralNoneFx[0].get(), phoenix->astralNoneFx[1].get(),
                        phoenix->trailingNoneFx[0].get(), phoenix->fireFx.get()})
    EXPECT_FALSE(g->activeSelf()) << g->name();
}

TEST_F(ElementLooksTest, FlavourMaterialsByValueAndItemMetadata) {
  // List order is the flavour number, 0 for Pink up to 8 for White, with None last at index 9.
  auto* gummy = GameObject::Create("Gummy")->AddComponent<GummyFlavorList>();
  for (const char* name : {"Pink", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Black", "White", "None"})
    gummy->gummyFlavorMaterials.emplace_back(Mat(name));
  // Deliberately shorter than the main list, so flavour 7 has no particle material and falls back
  // to the plain Black one.
  gummy->gummyFlavorParticleMaterials = {Mat("PinkParticle"), Mat("RedParticle")};
  struct Case {
    int flavor;
    bool particle;
    const char* expected;
  };
  // -1 is the value that yields None. Asking for 9 gives null even though index 9 holds that
  // material, so the value can't be used as a bare index.
  for (const Case& c : {Case{7, false, "Black"}, Case{-1, false, "None"}, Case{1, true, "RedParticle"},
                        Case{7, true, "Black"}, Case{9, false, nullptr}, Case{-2, false, nullptr}}) {
    Material* m = gummy->GetFlavorMaterial(c.flavor, c.particle);
    if (!c.expected) {
      EXPECT_EQ(m, nullptr) << c.flavor;
      continue;
    }
    ASSERT_NE(m, nullptr) << c.flavor;
    EXPECT_EQ(m->name(), c.expected) << c.flavor;
  }
  // An item without flavour metadata counts as flavour 0, hence Pink; with 7 stored under the key
  // it becomes Black.
  InventoryItemInfo item;
  EXPECT_EQ(gummy->GetFlavorMaterialFromItem(item, false)->name(), "Pink");
  item.SetMetaData(InventoryItemInfo::GUMMY_FLAVOR_KEY, 7);
  EXPECT_EQ(gummy->GetFlavorMaterialFromItem(item, false)->name(), "Black");

  // Sweethearts have their own order, with Red at 0, so an item without metadata gives Red. None
  // sits at index 7 and is reached through -1, while 7 itself gives null.
  auto* sweet = GameObject::Create("Sweet")->AddComponent<SweetHeartFlavorList>();
  for (const char* name : {"Red", "Pink", "Orange", "Yellow", "Green", "Blue", "Purple", "None"})
    sweet->sweetHeartFlavorMaterials.emplace_back(Mat(name));
  InventoryItemInfo plain;
  EXPECT_EQ(sweet->GetFlavorMaterialFromItem(plain, false)->name(), "Red");
  EXPECT_EQ(sweet->GetFlavorMaterial(-1, true)->name(), "None");
  EXPECT_EQ(sweet->GetFlavorMaterial(7, false), nullptr) << "7 is no sweetheart flavour";
}

}  // namespace
