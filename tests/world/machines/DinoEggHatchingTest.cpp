// The egg hatching stage and its hatches: the egg looks by egg kind, the seeded glitter pattern,
// the chooser, the confirmation and the hatch request, the local and the room hatches on the
// stage's spots, the reveal's end with its certificate and pet switch, a refused hatch; the
// excavator's digging event and the animation-event base.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "actors/fx/GlitterRainbowEffectData.h"
#include "actors/fx/SkinnedParticles.h"
#include "core/routines/WaitController.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ColorDef.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/PlayableDirector.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/pet/PetMessages.h"
#include "support/client/NetHarness.h"
#include "ui/customize/UI_Popup_PetAdoption.h"
#include "ui/customize/UI_Window_EggHatchingStage.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/inventory/UI_Window_ChooseItem.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "util/misc/JavaRandom.h"
#include "world/fx/AnimationEventTrigger.h"
#include "world/machines/DinoEggExcavatorAnimEvent.h"
#include "world/machines/DinoEggHatchingStage.h"
#include "world/machines/DinoEggHatchingStageHatch.h"
#include "world/machines/DinoEggHatchingStageLocation.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;

// Passing false keeps the child's local transform instead of its world position, so positions set
// later with SetLocalPosition are relative to the parent.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Holds what the egg looks and the stage tests share: the colour and pet charts, sample pets, and
// a hatch template whose materials can be told apart by name. The window helpers keep static
// state, which is why both SetUp and TearDown clear it.
class HatchFixture : public ::testing::Test {
 protected:
  HatchFixture() : net_(true, 0.1) { OV::Waiters::WaitController::Init(); }
  void SetUp() override {
    // The charts are installed before any definition is cached, because AddColor and AddPetDef
    // write through these pointers.
    colors_ = GameObject::Create("colors")->AddComponent<ColorChartData>();
    colors_->SetInstance();
    pets_ = GameObject::Create("pets")->AddComponent<PetChartData>();
    pets_->SetInstance();
    // These three ids are the sample pet's colours. Pure red, green and blue make it visible which
    // body part ended up in which shader channel.
    AddColor("1201", "FF0000");
    AddColor("1305", "00FF00");
    AddColor("1420", "0000FF");
    // Openings, the open stage window and the chooser are static and survive a test. Without this
    // reset, a count such as "one certificate opened" could include an earlier test's entry.
    UI_Popup_PetAdoption::Openings().clear();
    UI_Popup_PetAdoption::Close();
    UI_Window_EggHatchingStage::Reset();
    UI_Window_ChooseItem::CloseWindow();
    UI_Window_ItemHighlight::Opened().clear();
  }
  void TearDown() override {
    UI_Popup_PetAdoption::Openings().clear();
    UI_Popup_PetAdoption::Close();
    UI_Window_EggHatchingStage::Reset();
    UI_Window_ItemHighlight::Opened().clear();
    // The current user is global too. Dropping it keeps one test's pets out of the next test's
    // inventory.
    UserInfo::Me::SetUser(nullptr);
  }
  // Adding 0.5 rounds to the nearest frame: 3.2 s gives about 32.5, cut to 32 frames. Plain
  // truncation could lose a frame when the division lands just under a whole number.
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds / 0.1f + 0.5f)); }
  void AddColor(const std::string& id, const std::string& rgb) {
    auto c = std::make_shared<ColorDef>();
    c->defID = id;
    c->_primaryColorString = rgb;
    colors_->CacheDef(c);
  }
  // An empty logic string skips LoadLogic and leaves the definition at its defaults, which is
  // enough for a pet that merely has to exist in the chart.
  std::shared_ptr<AvatarDef> AddPetDef(const std::string& id, const std::string& logic = "") {
    auto def = std::make_shared<AvatarDef>();
    def->defID = id;
    if (!logic.empty()) def->LoadLogic(logic);
    pets_->CacheDef(def);
    return def;
  }
  // The name is what the tests compare to see which field was chosen. materials_ owns the object,
  // so the returned pointer stays good until the fixture is destroyed.
  Material* NewMaterial(const std::string& name) {
    materials_.push_back(std::make_unique<Material>(Engine::Shader::Find("Standard")));
    materials_.back()->SetName(name);
    return materials_.back().get();
  }
  // A pet of the sample colours: red body 1, green body 2, blue pattern.
  std::shared_ptr<PetInfo> Pet(int32_t invId, const std::string& defId = "500") {
    auto pet = std::make_shared<PetInfo>(invId);
    pet->setDefID(defId);
    // The same three ids are also the first row of the glitter pattern table below, so changing
    // them here means changing the expected colours but not that table, which sets its own ids.
    pet->setColorBody1DefID("1201");
    pet->setColorBody2DefID("1305");
    pet->setColorPatternDefID("1420");
    return pet;
  }
  // A hatch template with every look of the table set to its own material.
  DinoEggHatchingStageHatch* MakeHatchTemplate(double seconds = 3) {
    // The root is made as a template, so a copy taken from it has to be activated before use, as
    // MakeHatch does.
    GameObject* root = GameObject::CreateTemplate("Hatch");
    auto* hatch = root->AddComponent<DinoEggHatchingStageHatch>();
    auto* director = Child(root, "timeline")->AddComponent<Engine::PlayableDirector>();
    // With playOnAwake off, activating a copy does not start the timeline on its own; the hatch
    // decides when its time begins to run.
    director->playOnAwake = false;
    auto asset = std::make_shared<Engine::TimelineAsset>();
    // The stage tests measure the reveal against this duration, so a changed default shifts the
    // moment at which their hatches disappear.
    asset->fixedDuration = seconds;
    director->playableAsset = asset;
    hatch->director = director;
    hatch->parent = Child(root, "dino")->transform();
    hatch->rendererEgg = Child(root, "egg")->AddComponent<Engine::MeshRenderer>();
    hatch->groupHatchFX = Child(root, "fx");
    hatch->galaxyMaterial = NewMaterial("galaxy");
    hatch->goldenGalaxyMaterial = NewMaterial("goldenGalaxy");
    hatch->sapphireMaterial = NewMaterial("sapphire");
    hatch->sapphireGoldenMaterial = NewMaterial("sapphireGolden");
    hatch->glacierMaterial = NewMaterial("glacier");
    hatch->glacierRainbowMaterial = NewMaterial("glacierRainbow");
    // The position in the list is the flavour number: 0 is pink and 1 is red here, while the sweet
    // heart list below runs the other way round.
    hatch->gummyFlavors = {NewMaterial("gummyPink"), NewMaterial("gummyRed")};
    hatch->gummyRainbowMaterial = NewMaterial("gummyRainbow");
    hatch->glitterMaterial = NewMaterial("glitter");
    hatch->glitterRainbowMaterial = NewMaterial("glitterRainbow");
    hatch->opalescentMaterial = NewMaterial("opalescent");
    hatch->opalescentRareMaterial = NewMaterial("opalescentRare");
    hatch->skeletonEggMaterial = NewMaterial("skeleton");
    hatch->spooklightMaterial = NewMaterial("spooklight");
    hatch->spooklightRareMaterial = NewMaterial("spooklightRare");
    hatch->sweetHeartFlavors = {NewMaterial("sweetRed"), NewMaterial("sweetPink")};
    hatch->sweetHeartRareMaterial = NewMaterial("sweetRare");
    hatch->flameMaterial = NewMaterial("flame");
    hatch->flameRareMaterial = NewMaterial("flameRare");
    // Both particle sets are children of the root, so a search through the hatch's children finds
    // them as well as any copy made for an egg.
    hatch->flameMaterialParticles = Child(root, "flames")->AddComponent<SkinnedParticles>();
    hatch->flameRareMaterialParticles = Child(root, "rare flames")->AddComponent<SkinnedParticles>();
    return hatch;
  }
  // Every call builds a fresh template with fresh materials before it copies. Colours written into
  // a shared material by one case therefore cannot reach the next hatch.
  DinoEggHatchingStageHatch* MakeHatch() {
    DinoEggHatchingStageHatch* source = MakeHatchTemplate();
    DinoEggHatchingStageHatch* copy = GameObject::Instantiate(*source);
    copy->gameObject()->SetActive(true);
    return copy;
  }

  // Declared first, the harness is constructed before the other members and destroyed after them.
  TestSupport::NetHarness net_;
  ColorChartData* colors_ = nullptr;
  PetChartData* pets_ = nullptr;
  std::vector<std::unique_ptr<Material>> materials_;
};

// --- the egg looks ---

class EggLookTest : public HatchFixture {};

// Each row makes one hatch and one pet, asks for the egg's material and checks its name. For
// coloured kinds the pet's body 1, body 2 and pattern must arrive as _RedColor, _GreenColor and
// _BlueColor.
TEST_F(EggLookTest, EachEggKindTakesItsMaterialAndColouredKindsTakeThePetsColours) {
  struct Case {
    const char* egg;
    const char* flavourKey;  // metadata set on the pet, or none
    int flavour;
    const char* material;  // the material's name; "" for none
    bool coloured;
  };
  // The flavour is an index into the flavour list. With two gummy entries, 0 and 1 pick a material
  // and 2 lies past the end, which must give null and not another flavour.
  const Case cases[] = {
      {"80706", nullptr, 0, "galaxy", false},
      {"80707", nullptr, 0, "goldenGalaxy", false},
      {"83301", nullptr, 0, "sapphire", false},
      {"83302", nullptr, 0, "sapphireGolden", false},
      {"86249", nullptr, 0, "glacier", false},
      {"86250", nullptr, 0, "glacierRainbow", false},
      {"89096", nullptr, 0, "gummyPink", false},  // no flavour: the first entry
      {"89096", "gummyFlavor", 1, "gummyRed", false},
      {"89096", "gummyFlavor", 2, "", false},  // beyond the list: none
      {"89097", nullptr, 0, "gummyRainbow", false},
      {"92726", nullptr, 0, "glitter", true},
      {"92727", nullptr, 0, "glitterRainbow", true},
      {"95429", nullptr, 0, "opalescent", false},
      {"95430", nullptr, 0, "opalescentRare", false},
      {"95862", nullptr, 0, "skeleton", false},
      {"95863", nullptr, 0, "skeleton", false},
      {"96508", nullptr, 0, "spooklight", true},
      {"96509", nullptr, 0, "spooklightRare", true},
      {"98422", "sweetHeartFlavor", 1, "sweetPink", true},
      {"98423", nullptr, 0, "sweetRare", true},
      {"101234", nullptr, 0, "flame", false},
      {"101235", nullptr, 0, "flameRare", false},
      {"12345", nullptr, 0, "", false},
  };
  for (const Case& c : cases) {
    DinoEggHatchingStageHatch* hatch = MakeHatch();
    auto pet = Pet(7);
    // The key is set only when the row names one, so the row without it tests a pet that has no
    // flavour metadata at all, which is different from a stored 0.
    if (c.flavourKey) pet->SetMetaData(c.flavourKey, static_cast<int32_t>(c.flavour));
    Material* m = hatch->EggMaterial(c.egg, *pet);
    // An empty name in the row means that no material is expected. The loop then moves on, since
    // there is nothing to read colours from.
    if (!*c.material) {
      EXPECT_EQ(m, nullptr) << c.egg << " flavour " << c.flavour;
      continue;
    }
    ASSERT_NE(m, nullptr) << c.egg;
    EXPECT_EQ(m->name(), c.material) << c.egg;
    if (c.coloured) {
      EXPECT_EQ(m->GetColor("_RedColor"), Color(1, 0, 0, 1)) << c.egg;
      EXPECT_EQ(m->GetColor("_GreenColor"), Color(0, 1, 0, 1)) << c.egg;
      EXPECT_EQ(m->GetColor("_BlueColor"), Color(0, 0, 1, 1)) << c.egg;
    } else {
      // An uncoloured material may lack the property altogether or hold some other value; both
      // pass. Only the pet's red in that channel would show that it was tinted by mistake.
      EXPECT_FALSE(m->HasProperty("_RedColor") && m->GetColor("_RedColor") == Color(1, 0, 0, 1)) << c.egg;
    }
  }
}

// Two ways of tinting are fixed here: the spooklight egg returns the hatch's own material with new
// colours written into it, while the glitter egg returns a separate material and leaves the source
// untouched.
TEST_F(EggLookTest, ColouredSharedMaterialsAreChangedInPlaceButGlitterEggsGetCopies) {
  DinoEggHatchingStageHatch* hatch = MakeHatch();
  Material* spook = hatch->spooklightMaterial.get();
  EXPECT_EQ(hatch->EggMaterial("96508", *Pet(1)), spook);
  AddColor("1500", "FFFFFF");
  auto white = Pet(2);
  white->setColorBody1DefID("1500");
  // The pointer is the same as for the first pet, so an egg already showing this material changes
  // colour along with it.
  EXPECT_EQ(hatch->EggMaterial("96508", *white), spook);
  EXPECT_EQ(spook->GetColor("_RedColor"), Color(1, 1, 1, 1)) << "the later pet's colours win for both eggs";

  Material* glitter = hatch->EggMaterial("92726", *Pet(3));
  ASSERT_NE(glitter, nullptr);
  EXPECT_NE(glitter, hatch->glitterMaterial.get());
  EXPECT_FALSE(hatch->glitterMaterial->HasProperty("_RedColor")) << "the template's glitter stays as it was";
}

TEST_F(EggLookTest, FlameEggsCarryCopiesOfTheirFlamesOverTheEgg) {
  DinoEggHatchingStageHatch* hatch = MakeHatch();
  // The returned material is ignored. What counts is the side effect: asking for a flame egg's
  // look also creates a copy of the matching particles under the hatch.
  hatch->EggMaterial("101235", *Pet(1));
  // Passing true includes inactive objects; otherwise particle sets that are switched off would be
  // missing from the count.
  std::vector<SkinnedParticles*> flames = hatch->gameObject()->GetComponentsInChildren<SkinnedParticles>(true);
  ASSERT_EQ(flames.size(), 3u) << "the two of the template and one copy";
  // This takes the copy to be the last child found, because it was added after the two sets that
  // came with the template.
  SkinnedParticles* copy = flames.back();
  ASSERT_EQ(copy->targetRenderers.size(), 1u);
  EXPECT_EQ(copy->targetRenderers[0].get(), hatch->rendererEgg.get());
  // The copy is pointed at the egg's renderer, but the source particles must keep an empty target
  // list, or later copies would start with stale targets.
  EXPECT_TRUE(hatch->flameRareMaterialParticles->targetRenderers.empty());
}

// Offsets and scales from OpenJDK 17's java.util.Random (tests/vectors/GlitterEggVectors.java).
TEST_F(EggLookTest, TheGlitterRainbowPatternIsSeededByTheThreeColourIds) {
  // The expected floats are written in hexadecimal so that they are exact to the last bit; the
  // first row is roughly 0.351 for the offset and 2.094 for the scale.
  struct Case {
    const char* body1;
    const char* body2;
    const char* pattern;
    float offsetY;
    float scale;
  };
  // The ids in the second and third rows are not in the colour chart. The pattern still has to
  // come out, because the ids themselves feed the seed and not the colours behind them.
  const Case cases[] = {
      {"1201", "1305", "1420", 0x1.678724p-2f, 0x1.0c14e4p1f},
      {"7001", "7002", "7003", 0x1.cbea7p-2f, 0x1.010ea8p0f},
      {"-1", "-1", "-1", 0x1.6303e4p-2f, 0x1.29da3cp1f},
  };
  for (const Case& c : cases) {
    // Two passes with different inventory ids, 1 and 2, stand for two players looking at the same
    // colours. Both must get the same pattern, so nothing specific to one pet may enter the seed.
    for (int client = 0; client < 2; ++client) {
      DinoEggHatchingStageHatch* hatch = MakeHatch();
      // The starting offset differs from the expected result in y, which shows that y is replaced
      // while x passes through unchanged.
      hatch->glitterRainbowMaterial->SetMainTextureOffset({0.25f, 0.9f});
      hatch->glitterRainbowEffectData = Child(hatch->gameObject(), "data")->AddComponent<GlitterRainbowEffectData>();
      auto pet = Pet(client + 1);
      pet->setColorBody1DefID(c.body1);
      pet->setColorBody2DefID(c.body2);
      pet->setColorPatternDefID(c.pattern);
      Material* m = hatch->EggMaterial("92727", *pet);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->mainTextureOffset().x, 0.25f) << "x is kept";
      // The comparison is exact on purpose. A random generator or float conversion that differs
      // even slightly from Java's would give another pattern, and a tolerance could hide that.
      EXPECT_EQ(m->mainTextureOffset().y, c.offsetY) << c.body1 << c.body2 << c.pattern;
      EXPECT_EQ(m->mainTextureScale().x, c.scale) << c.body1 << c.body2 << c.pattern;
      EXPECT_EQ(m->mainTextureScale().y, c.scale);
    }
  }
  // This hatch has no effect data, so nothing supplies a scale range and the material's own scale
  // of 3 must survive.
  DinoEggHatchingStageHatch* plain = MakeHatch();
  plain->glitterRainbowMaterial->SetMainTextureScale({3, 3});
  Material* m = plain->EggMaterial("92727", *Pet(9));
  EXPECT_EQ(m->mainTextureScale().x, 3.0f) << "without effect data the scale stays";
}

TEST_F(EggLookTest, TheGlitterScaleTakesTheNextFloatAndTheUnicornVariantTimesTheBase) {
  GlitterRainbowEffectData* data = GameObject::Create("data")->AddComponent<GlitterRainbowEffectData>();
  // Both generators get the same seed, so their sequences are identical and the two scales below
  // can be compared directly. The result equals the scale in the first row of the pattern table.
  JavaUtils::JavaRandom a(2104227242), b(2104227242);
  // The first float belongs to the vertical offset. It is drawn and dropped here so that the scale
  // is taken from the second one, in the same order as the egg look uses them.
  a.NextFloat();
  b.NextFloat();
  EXPECT_EQ(data->GetRandomUVScale(a, false), 0x1.0c14e4p1f);
  // The variant draws the same number and then multiplies it by 15, so about 2.094 becomes about
  // 31.4.
  EXPECT_EQ(data->GetRandomUVScale(b, true), 0x1.0c14e4p1f * 15.0f);
}

TEST_F(EggLookTest, SetupHidesTheEggThenHatchesItWithItsLookAndTurnsIt) {
  AddPetDef("500");
  DinoEggHatchingStageHatch* hatch = MakeHatch();
  // No frame passes between Setup and the checks: with the pet's definition in the chart and a
  // material from the table, the egg has to be complete when the call returns.
  hatch->Setup("80706", Pet(1), true);
  EXPECT_TRUE(hatch->hatched());
  EXPECT_EQ(hatch->transform()->localScale(), Engine::Vector3::one());
  EXPECT_EQ(hatch->rendererEgg->sharedMaterial(), hatch->galaxyMaterial.get());
  EXPECT_TRUE(hatch->groupHatchFX->activeSelf());
  // The egg is turned to 180 − 40 or 180 + 40 degrees. Either side is accepted, since the test
  // does not fix which one is chosen.
  const float yaw = hatch->transform()->localEulerAngles().y;
  EXPECT_TRUE(std::abs(yaw - 140.0f) < 0.01f || std::abs(yaw - 220.0f) < 0.01f) << yaw;
}

TEST_F(EggLookTest, AnEggKindOutsideTheTableHatchesOnlyOnceItsTextureIsApplied) {
  AddPetDef("12345", R"({"textureImageDefID": "-1"})");
  DinoEggHatchingStageHatch* hatch = MakeHatch();
  // This kind has no material in the table, so its look depends on a texture from the definition.
  // With the id "-1" none arrives, and the egg must stay at zero scale and unhatched instead of
  // appearing without its look.
  hatch->Setup("12345", Pet(1), false);
  EXPECT_FALSE(hatch->hatched()) << "no texture arrived";
  EXPECT_EQ(hatch->transform()->localScale(), Engine::Vector3::zero());
}

// --- the stage ---

class HatchingStageTest : public HatchFixture {
 protected:
  void SetUp() override {
    // The base has to run first, because it creates the charts that the two definitions below are
    // cached in.
    HatchFixture::SetUp();
    me_ = std::make_shared<UserInfo>("me");
    UserInfo::Me::SetUser(me_);
    // The hatchable flag sets an egg apart from an ordinary pet. Definition 500 lacks it and is
    // what the hatched pets become.
    AddPetDef("80706", R"({"hatchable": true})");
    AddPetDef("500");
  }
  // A stage with three spots at distances 3, 1 and 2 and a reveal camera 0.5 high.
  DinoEggHatchingStage* MakeStage(double seconds = 3) {
    GameObject* root = GameObject::Create("Stage");
    // The stage is wired while inactive, so its template, cameras and spots are in place before it
    // is activated and started.
    root->SetActive(false);
    stage_ = root->AddComponent<DinoEggHatchingStage>();
    stage_->hatchTemplate = MakeHatchTemplate(seconds)->gameObject();
    GameObject* cam = Child(root, "reveal cam");
    cam->transform()->SetLocalPosition({0, 0.5f, -3});
    stage_->cameraViewLocalHatch = cam->AddComponent<Engine::VirtualCamera>();
    stage_->cameraViewStage = Child(root, "stage cam")->AddComponent<Engine::VirtualCamera>();
    stage_->groupUI = Child(root, "ui");
    // Sorted by distance the spots are 1, 2, 0. The indices are deliberately out of step with the
    // order, so picking the first in the list instead of the nearest would fail.
    const float distances[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
      GameObject* spot = Child(root, "spot" + std::to_string(i));
      spot->transform()->SetLocalPosition({distances[i], 0, 0});
      spots_.push_back(spot->AddComponent<DinoEggHatchingStageLocation>());
    }
    // The stage is given no pointer to this object, yet hides it during a local reveal, so it must
    // exist under this name before the stage starts.
    actors_ = GameObject::Create("Actors");
    root->SetActive(true);
    // The lifecycle methods are called directly, enable before start, so a test can use the stage
    // without first running a frame.
    stage_->MOnEnable();
    stage_->MStart();
    return stage_;
  }
  // The egg is added to the local user's pets, because both the chooser's list and the removal
  // after a hatch work on that inventory.
  std::shared_ptr<PetInfo> Egg(int32_t invId) {
    auto egg = Pet(invId, "80706");
    me_->AddPet(egg);
    return egg;
  }
  // The reply goes through the message manager under the network's message name, so it reaches the
  // stage by its own subscription and not by a direct call.
  static void Reply(PetEggHatchMessage& message) { CoreMessageManager::SendMessage("Network.peh", message); }
  static std::shared_ptr<const XtMessage::Fields> Fields(std::vector<std::string> f) {
    return std::make_shared<const XtMessage::Fields>(std::move(f));
  }
  // A hatched pet record as the replies carry it.
  static std::vector<std::string> PetRecord(const std::string& invId) {
    // The order is positional: definition id, inventory id, then further fields, with the three
    // colour ids at positions 7 to 9. Inserting or dropping an entry would shift everything after
    // it.
    return {"500", invId, "0", "", "", "", "0", "1201", "1305", "1420", "-1", "-1", "-1", "-1", "-1",
            "-1", "-1", "-1", "0", "-1", "0", "0", "0", "0", "0", "0"};
  }
  // Status "1", the egg's inventory id and its kind come first, followed by the new pet's record.
  // The two ids differ, since the egg is removed and another pet takes its place.
  void SucceedHatch(const std::string& eggInvId, const std::string& petInvId) {
    std::vector<std::string> f = {"peh", "-1", "1", eggInvId, "80706"};
    for (auto& v : PetRecord(petInvId)) f.push_back(v);
    PetEggHatchMessage m(Fields(f));
    // Checked before sending, so a record that no longer parses fails here and not later as a
    // puzzling missing hatch.
    ASSERT_NE(m.petInfo, nullptr);
    Reply(m);
  }
  void RoomHatch(const std::string& petInvId) {
    // Unlike the reply to the local player, this message has no status and no egg inventory id,
    // just the egg kind and the pet record.
    std::vector<std::string> f = {"prh", "-1", "80706"};
    for (auto& v : PetRecord(petInvId)) f.push_back(v);
    PetRoomEggHatchMessage m(Fields(f));
    CoreMessageManager::SendMessage("Network.prh", m);
  }
  // A shown hatch is a child of its spot, so the child count tells how many hatches stand there.
  int Children(int spot) const { return spots_[static_cast<size_t>(spot)]->transform()->childCount(); }

  std::shared_ptr<UserInfo> me_;
  DinoEggHatchingStage* stage_ = nullptr;
  std::vector<DinoEggHatchingStageLocation*> spots_;
  GameObject* actors_ = nullptr;
};

TEST_F(HatchingStageTest, ChoosingAnEggAsksAndAYesSendsTheHatchRequest) {
  MakeStage();
  Egg(41);
  // An ordinary pet beside the egg makes the filter visible: without it the chooser would list two
  // items.
  me_->AddPet(Pet(42));
  stage_->HatchEgg();
  ASSERT_TRUE(UI_Window_ChooseItem::hasInstance);
  ASSERT_EQ(UI_Window_ChooseItem::openedItems.size(), 1u) << "only the eggs are offered";
  EXPECT_EQ(UI_Window_ChooseItem::openedItems[0]->invId, 41);
  // The stored callback is run by hand, as if the player had picked the item. It only sets the
  // pending egg; nothing is sent until the confirmation.
  UI_Window_ChooseItem::onChosen(UI_Window_ChooseItem::openedItems[0]);
  ASSERT_NE(stage_->pendingEgg(), nullptr);
  // A "no" sends nothing but also keeps the pending egg, which is why the "yes" that follows can
  // still send it.
  stage_->OnConfirm("btn_no");
  EXPECT_TRUE(net_.SentLines().empty());
  stage_->OnConfirm("btn_yes");
  // The request carries the command, the egg's inventory id and the egg kind.
  EXPECT_EQ(net_.SentLines(), (std::vector<std::string>{"peh 41 80706"}));
  EXPECT_FALSE(stage_->LastHatchRequestForSecondaryPet());
}

TEST_F(HatchingStageTest, WithoutEggsTheHighlightTellsHowToGetOne) {
  MakeStage();
  // The user has no pets here, so the list of eggs is empty. The highlight for item 71661 then
  // opens in place of an empty chooser.
  stage_->HatchEgg();
  EXPECT_FALSE(UI_Window_ChooseItem::hasInstance);
  EXPECT_EQ(UI_Window_ItemHighlight::Opened(), (std::vector<std::string>{"71661"}));
}

// Follows one local hatch from start to end: the confirmed request, the reply that swaps egg for
// pet, one second of camera alone, the egg with its timeline, then the certificate, the pet switch
// and the cleanup.
TEST_F(HatchingStageTest, TheLocalEggHatchesOneSecondLaterAndTheRevealEndsWithTheCertificateAndSwitch) {
  MakeStage(3);
  auto egg = Egg(41);
  UI_Window_EggHatchingStage::OpenWindow(stage_);
  stage_->OnEggChosen(egg);
  // The egg is made the second pet before the confirmation. That fact has to be remembered with
  // the request, because the egg is gone from the inventory once the reply has come.
  me_->SetCurrentPetInfoSecondary(egg);
  stage_->OnConfirm("btn_yes");
  EXPECT_TRUE(stage_->LastHatchRequestForSecondaryPet());
  SucceedHatch("41", "77");
  EXPECT_EQ(me_->GetPetWithInvId(41, false), nullptr) << "the egg is gone";
  EXPECT_NE(me_->GetPetWithInvId(77, false), nullptr);
  EXPECT_TRUE(stage_->revealing());
  EXPECT_TRUE(stage_->LocalPlayerReveal());
  EXPECT_FALSE(actors_->activeSelf());
  // The camera aims at the spot before any egg stands there, so the spot is chosen at the reply
  // and not when the egg appears.
  EXPECT_EQ(stage_->cameraViewLocalHatch->lookAt.get(), spots_[1]->transform()) << "the nearest free spot";
  // Nine frames stop just short of the one-second delay, and the two that follow pass it at 1.1 s.
  Seconds(0.9f);
  EXPECT_EQ(Children(1), 0) << "the local egg waits 1 s";
  Seconds(0.2f);
  EXPECT_EQ(Children(1), 1);

  // The button is pressed in the middle of the reveal. A second choice at this point could replace
  // the pending egg while the first is still being shown.
  stage_->HatchEgg();
  EXPECT_FALSE(UI_Window_ChooseItem::hasInstance) << "no choosing during a reveal";

  // By now 4.3 s have passed since the reply, which covers the 1 s delay plus the 3 s timeline
  // with a little room for frame steps.
  Seconds(3.2f);  // the timeline's 3 s from the egg's appearance
  EXPECT_FALSE(stage_->revealing());
  EXPECT_FALSE(stage_->LocalPlayerReveal());
  EXPECT_TRUE(actors_->activeSelf());
  ASSERT_EQ(UI_Popup_PetAdoption::Openings().size(), 1u);
  EXPECT_EQ(UI_Popup_PetAdoption::Openings()[0].pet->invId, 77);
  // An empty owner name goes with the player's own pet.
  EXPECT_EQ(UI_Popup_PetAdoption::Openings()[0].ownerName, "");
  // The new pet's id 77 takes the egg's place, and the last argument 1 selects the second pet.
  EXPECT_EQ(net_.SentLines().back(), "ps 77 1") << "the egg was held as the second pet";
  EXPECT_FALSE(UI_Window_EggHatchingStage::IsOpen());
  Seconds(0.2f);
  EXPECT_EQ(Children(1), 0) << "the hatch goes once the certificate is open";
  // The camera was placed 0.5 high in MakeStage. Any movement during the reveal must be undone, or
  // later reveals would start from a drifted height.
  EXPECT_NEAR(stage_->cameraViewLocalHatch->transform()->localPosition().y, 0.5f, 1e-5f);
  EXPECT_EQ(stage_->pendingEgg(), nullptr);
}

TEST_F(HatchingStageTest, OthersEggsShowAtOnceOnFreeSpotsAndShareTheNearestWhenAllAreTaken) {
  MakeStage(3);
  // The room message shows its egg within the same call, without the local egg's delay. The spots
  // therefore fill in the order 1, 2, 0.
  RoomHatch("81");
  EXPECT_EQ(Children(1), 1) << "nearest spot first";
  EXPECT_FALSE(stage_->revealing()) << "no camera for another player's egg";
  RoomHatch("82");
  RoomHatch("83");
  EXPECT_EQ(Children(2), 1);
  EXPECT_EQ(Children(0), 1);
  RoomHatch("84");
  // With no free spot left the choice falls back to the nearest one even though it is occupied, so
  // a fourth hatch is shown instead of being dropped.
  EXPECT_EQ(Children(1), 2) << "every spot taken: the nearest";
  Seconds(3.2f);
  EXPECT_EQ(Children(0) + Children(1) + Children(2), 0) << "each hatch goes after the timeline";
  EXPECT_TRUE(UI_Popup_PetAdoption::Openings().empty());
  // Watching other players' eggs must have no effect on the local account: no certificate opens
  // and no pet switch is sent.
  EXPECT_TRUE(net_.SentLines().empty());
}

// The local egg shows a second after the reply; another player's egg pushed in that second must
// not land on the spot the reveal camera already looks at.
TEST_F(HatchingStageTest, AnotherPlayersEggDuringTheLocalEggsSecondTakesTheNextSpot) {
  MakeStage(3);
  stage_->OnEggChosen(Egg(41));
  stage_->OnConfirm("btn_yes");
  SucceedHatch("41", "77");
  ASSERT_EQ(stage_->cameraViewLocalHatch->lookAt.get(), spots_[1]->transform());
  RoomHatch("81");
  // Counting children alone would call this spot free during the delay, so the stage has to treat
  // a spot promised to the local egg as taken.
  EXPECT_EQ(Children(1), 0) << "the local spot stays for the local egg";
  EXPECT_EQ(Children(2), 1) << "the next nearest spot";
  // After the delay the local egg arrives on its own spot, and the other hatch is still on spot 2
  // because its 3 s have not run out.
  Seconds(1.1f);
  EXPECT_EQ(Children(1), 1);
  EXPECT_EQ(Children(2), 1);
  EXPECT_EQ(Children(0), 0);
}

TEST_F(HatchingStageTest, AHatchClosesEveryWindowButTheStageWindow) {
  auto* windows = GameObject::Create("KVRTWindowManager")->AddComponent<KVRTWindowManager>();
  // A real window manager is needed here, since the test is about which registered windows get
  // closed.
  windows->InitInternal();
  auto* map = GameObject::Create("UI_Window_Map3D")->AddComponent<KVRTWindow>();
  auto* stageWindow = GameObject::Create("UI_Window_EggHatchingStage")->AddComponent<UI_Window_EggHatchingStage>();
  stageWindow->OnOpen();  // the stage window on show
  ASSERT_EQ(UI_Window_EggHatchingStage::instance(), stageWindow);
  // Both windows are registered and opened in the same way, so the difference after the hatch can
  // only come from the exception made for the stage window. The cast gives the list a single
  // element type.
  for (KVRTWindow* w : {map, static_cast<KVRTWindow*>(stageWindow)}) {
    KVRTWindowManager::AddWindow(w);
    w->SetIsOpen(true);
  }
  MakeStage();
  stage_->OnEggChosen(Egg(41));
  stage_->OnConfirm("btn_yes");
  SucceedHatch("41", "77");
  EXPECT_FALSE(map->IsOpen()) << net_.t().log().Dump();
  // The cast makes this ask the base window whether it is open, which is a different state from
  // the static flag of the stage window class.
  EXPECT_TRUE(static_cast<KVRTWindow*>(stageWindow)->IsOpen()) << "the window itself, not the stage's flag";
  Seconds(1.1f);
  EXPECT_EQ(Children(1), 1) << "the egg follows a second later";
}

TEST_F(HatchingStageTest, ARefusedHatchLogsAndKeepsTheEgg) {
  MakeStage();
  auto egg = Egg(41);
  stage_->OnEggChosen(egg);
  stage_->OnConfirm("btn_yes");
  // Status "0" comes without an egg id or a pet record, so the handler must not go on to read
  // those.
  PetEggHatchMessage refused(Fields({"peh", "-1", "0"}));
  Reply(refused);
  EXPECT_TRUE(net_.t().log().Contains("Cannot hatch Egg"));
  // The egg may leave the inventory only on success; after a refusal the player still owns it.
  EXPECT_NE(me_->GetPetWithInvId(41, false), nullptr);
  EXPECT_FALSE(stage_->revealing());
  EXPECT_EQ(Children(0) + Children(1) + Children(2), 0);
}

TEST_F(HatchingStageTest, WithoutAHatchTemplateTheLocalRevealStillEnds) {
  MakeStage(3);
  // With no template no hatch can be made, and so no timeline exists whose end could finish the
  // reveal. Another path has to release the camera.
  stage_->hatchTemplate = nullptr;
  stage_->OnEggChosen(Egg(41));
  SucceedHatch("41", "77");
  EXPECT_TRUE(stage_->revealing());
  // The reveal still starts and waits its second; 1.2 s is enough to get past that delay, well
  // before a 3 s timeline would have ended.
  Seconds(1.2f);
  EXPECT_FALSE(stage_->revealing()) << "the camera is not held";
  EXPECT_EQ(UI_Popup_PetAdoption::Openings().size(), 1u);
  EXPECT_TRUE(net_.t().log().Contains("the stage has no hatch template"));
}

TEST_F(HatchingStageTest, TheStageWindowSwapsTheCamerasAndTheInterface) {
  MakeStage();
  // The switch happens in the update, which compares the window's state with what is shown. The
  // button and CloseWindow only change that state, so each one needs an update before the checks.
  stage_->MUpdate();
  EXPECT_TRUE(stage_->groupUI->activeSelf());
  EXPECT_FALSE(stage_->cameraViewStage->gameObject()->activeSelf());
  stage_->BtnClicked_ViewStage();
  stage_->MUpdate();
  EXPECT_FALSE(stage_->groupUI->activeSelf());
  EXPECT_TRUE(stage_->cameraViewStage->gameObject()->activeSelf());
  // Both cameras are switched on together with the window and off together when it closes.
  EXPECT_TRUE(stage_->cameraViewLocalHatch->gameObject()->activeSelf());
  UI_Window_EggHatchingStage::CloseWindow();
  stage_->MUpdate();
  EXPECT_TRUE(stage_->groupUI->activeSelf());
  EXPECT_FALSE(stage_->cameraViewLocalHatch->gameObject()->activeSelf());
}

// --- animation events ---

TEST_F(EggLookTest, TheAnimationEventBaseMatchesItsIdAndTheExcavatorEventLogsEveryDig) {
  GameObject* go = GameObject::Create("digger");
  auto* trigger = go->AddComponent<AnimationEventTrigger>();
  trigger->id = "dig";
  EXPECT_TRUE(trigger->OnAnimEvent("dig"));
  // The id comparison is case-sensitive, so "Dig" does not match "dig".
  EXPECT_FALSE(trigger->OnAnimEvent("Dig"));
  auto* dig = go->AddComponent<DinoEggExcavatorAnimEvent>();
  dig->id = "dig";
  // The return value only tells whether the id matched. The digging event still runs for "other",
  // which the single log entry below proves.
  EXPECT_FALSE(dig->OnAnimEvent("other")) << "the swap does not need a match; no egg kinds, nothing swapped";
  EXPECT_EQ(net_.t().log().Count("Excavator Start"), 1u);
}

}  // namespace
