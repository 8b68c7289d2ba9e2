// Material looks on a built body: the look bundle of every type, the ghost look and its return to
// the record's own look, the removal of a component without a look, the corruption eye, the
// glitter-rainbow offset shared by equal colours (values from java.util.Random of OpenJDK 17),
// the particles bound to the body and a download that never answers.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BuiltActorSession.h"
#include "actors/ActorMesh_ShaderOverride.h"
#include "actors/fx/EffectMaterials.h"
#include "actors/fx/GlitterRainbowEffectData.h"
#include "economy/StatusEffectManager.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"

namespace {

using Engine::GameObject;
using Engine::Material;
using Look = ActorMeshShaderOverrideType;

// Each material gets its own new shader. The name or the pointer is what the tests use to
// recognise it on the body later.
Material* MakeMaterial(const std::string& name) {
  auto* made = Engine::Asset::Make<Material>(Engine::Asset::Make<Engine::Shader>("Look Shader"));
  made->SetName(name);
  return made;
}

// A look object as its bundle gives it: a carrier mesh renderer with the look's materials.
GameObject* LookObject(const std::vector<Material*>& materials) {
  GameObject* look = GameObject::Create("Look");
  GameObject* carrier = GameObject::Create("Carrier");
  carrier->transform()->SetParent(look->transform(), false);
  // The order of the materials matters: in the ghost test below the first one goes to the body and
  // the second to the eyes and lashes.
  carrier->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(materials);
  return look;
}

// Finds a body part by its object's name. Inactive children are searched too, since the eye or
// eyelash object may be hidden. Shared materials are read so that pointers can be compared with
// the ones a look brought. The result is null when no part has that name, and at() throws for a
// slot that does not exist.
Material* BodyMaterial(ActorMesh* mesh, const char* part, size_t slot = 0) {
  for (auto* renderer : mesh->MeshObject()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
    if (renderer->gameObject()->name() == part) return renderer->sharedMaterials().at(slot);
  return nullptr;
}

// Downloads are replaced by hand here: LookOn chooses the look, then the test passes a made object
// to ApplyDownloadedAsset as if it had arrived.
class ActorMaterialLookTest : public actortest::BuiltActorSession {
 protected:
  // The look component set up for the shown record (no download answers in these tests).
  ActorMesh_ShaderOverride* LookOn(ActorMesh* mesh) {
    // Setup reads the record at once, so upgrades, colours and status effects must be set before
    // this call. Each call adds another component to the mesh.
    auto* look = mesh->gameObject()->AddComponent<ActorMesh_ShaderOverride>();
    look->Setup(mesh, actor_->info(), false);
    return look;
  }
};

TEST_F(ActorMaterialLookTest, EveryLookTypeNamesItsBundle) {
  struct Case {
    // An empty bundle stands for a type that has no look to download.
    Look type;
    bool ui;
    std::optional<std::string> bundle;
  };
  // Gold is listed twice because its bundle depends on the ui flag: "74839" in the world and
  // "75152" in the interface. The value 55 lies just past the last type and must give no bundle.
  const Case cases[] = {
      {Look::None, false, std::nullopt},           {Look::Gold, false, "74839"},
      {Look::Gold, true, "75152"},                  {Look::Ghost, false, "71927"},
      {Look::GalaxyPotion, false, "80693"},         {Look::PartialGalaxyGold, true, "80878"},
      {Look::LightsideToken, false, "85709"},       {Look::DarksideToken, false, "85710"},
      {Look::RainbowGalaxyColor1, false, "94912"},  {Look::SpooklightRare, false, "96329"},
      {Look::PartialSpooklight, false, "96330"},    {Look::SweetHeartRare, false, "98437"},
      {Look::PartialSweetHeart, false, "98438"},    {Look::FlameRare, false, "101458"},
      {Look::PartialFlame, false, "101459"},        {static_cast<Look>(55), false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ActorMesh_ShaderOverride::LookBundleID(c.type, c.ui), c.bundle) << static_cast<int>(c.type);
  // Every value 1..54 has a bundle.
  for (int value = 1; value <= 54; ++value)
    EXPECT_TRUE(ActorMesh_ShaderOverride::LookBundleID(static_cast<Look>(value), false)) << value;
  // The full list of partial types. The loop over 0 to 54 compares both ways, so a type missing
  // here fails just as one listed wrongly does.
  const std::set<int> partial = {10, 11, 12, 13, 14, 15, 16, 19, 20, 23, 24, 26,
                                 29, 30, 34, 35, 38, 39, 41, 44, 45, 47, 51, 52};
  for (int value = 0; value <= 54; ++value)
    EXPECT_EQ(ActorMesh_ShaderOverride::IsOverrideTypePartial(static_cast<Look>(value)), partial.count(value) == 1)
        << value;
  // Each pair sets a type that belongs to the group against one whose name suggests it but which
  // does not belong.
  EXPECT_TRUE(ActorMesh_ShaderOverride::IsOverrideTypeGummy(Look::PartialGummy));
  EXPECT_FALSE(ActorMesh_ShaderOverride::IsOverrideTypeGummy(Look::GummyRainbow));
  EXPECT_TRUE(ActorMesh_ShaderOverride::IsOverrideTypeLightDark(Look::PartialDarkside));
  EXPECT_FALSE(ActorMesh_ShaderOverride::IsOverrideTypeLightDark(Look::LightsideToken));
}

TEST_F(ActorMaterialLookTest, TheGhostLookCoversBodyAndEyesUntilTheStatusEnds) {
  ActorMesh* mesh = Built();
  // The id 41 joins the record's owner to the status effect queued below; with no owner on the
  // record there would be nothing to match.
  auto owner = UserInfo::Create("ghostly", UserNameStatus::Unknown, 41);
  actor_->info()->setUserInfo(owner);
  // Gold is given as well, so the ghost has to win over a look the record really has, and gold is
  // what remains once the ghost ends.
  actor_->info()->addUpgrade("74804");  // gold
  StatusEffectManager effects;
  StatusEffectManager::SetInstance(&effects);
  effects.QueueAddStatusEffect(41, "71924");
  ActorMesh_ShaderOverride* look = LookOn(mesh);
  EXPECT_EQ(look->overrideType(), Look::Ghost);
  EXPECT_TRUE(look->downloading());
  int completions = 0;
  // Setting the callback after Setup is early enough, because completion comes only with
  // ApplyDownloadedAsset.
  look->onSetupComplete = [&completions] { ++completions; };
  Material* ghostBody = MakeMaterial("GhostBody");
  Material* ghostEye = MakeMaterial("GhostEye");
  look->ApplyDownloadedAsset(LookObject({ghostBody, ghostEye}), false);
  EXPECT_EQ(BodyMaterial(mesh, "Body"), ghostBody);
  EXPECT_EQ(BodyMaterial(mesh, "Eyes"), ghostEye);
  EXPECT_EQ(BodyMaterial(mesh, "EyeLash"), ghostEye);
  EXPECT_TRUE(look->setupComplete());
  EXPECT_FALSE(look->downloading());
  EXPECT_EQ(completions, 1);
  // The status ends: the next update chooses again and the gold look downloads (this session
  // runs no managed updates: the update is called as the manager would).
  look->MUpdate();
  EXPECT_EQ(look->overrideType(), Look::Ghost);
  effects.Clear(41);
  look->MUpdate();
  EXPECT_EQ(look->overrideType(), Look::Gold);
  EXPECT_TRUE(look->downloading());
  // The manager lives on this test's stack, so the global pointer is cleared before it goes out of
  // scope.
  StatusEffectManager::SetInstance(nullptr);
}

TEST_F(ActorMaterialLookTest, ARecordWithoutALookRemovesTheComponent) {
  // A look never applied: the body keeps what it shows, nothing is refreshed.
  ActorMesh* mesh = Built();
  // A colour that the record would not produce, so any refresh from the record would overwrite it
  // and be noticed.
  const Engine::Color painted{0.3f, 0.6f, 0.9f, 1};
  BodyMaterial(mesh, "Body")->SetColor("_RedColor", painted);
  ActorMesh_ShaderOverride* look = LookOn(mesh);
  EXPECT_EQ(look->overrideType(), Look::None);
  EXPECT_FALSE(look->downloading());
  EXPECT_EQ(BodyMaterial(mesh, "Body")->GetColor("_RedColor"), painted);
  // The component is not gone the moment Setup returns; it takes frames to be removed. The pointer
  // look must not be used after this.
  t_->Frames(2);
  EXPECT_EQ(mesh->gameObject()->GetComponent<ActorMesh_ShaderOverride>(), nullptr);

  // A look shown before (the ghost that ended): the record's own colours come back.
  ActorMesh* shown = Built();
  actor_->info()->addUpgrade("74804");
  ActorMesh_ShaderOverride* gold = LookOn(shown);
  // Applying the look is what sets this half apart from the first: only a look that was shown has
  // something to restore.
  gold->ApplyDownloadedAsset(LookObject({MakeMaterial("Gold")}), false);
  // The eyes are painted because the gold material covers the body but leaves them alone, so the
  // mark survives until the second Setup.
  BodyMaterial(shown, "Eyes")->SetColor("_RedColor", painted);
  // The new record has no upgrade, so the second Setup on the same component finds no look.
  actor_->setInfo(std::make_shared<AvatarInfo>(2));
  actor_->info()->setDefID("150");
  gold->Setup(shown, actor_->info(), false);
  EXPECT_NE(BodyMaterial(shown, "Eyes")->GetColor("_RedColor"), painted);
}

TEST_F(ActorMaterialLookTest, CorruptionKeepsTheEyesGreenOnTheCorruptionEyeMaterial) {
  ActorMesh* mesh = Built();
  actor_->info()->addUpgrade("89900");  // corruption
  // Both colours are painted before the look is set up, so that there is something recognisable to
  // carry over to the new materials.
  BodyMaterial(mesh, "Eyes")->SetColor("_GreenColor", {0.1f, 0.2f, 0.3f, 1});
  BodyMaterial(mesh, "Body")->SetColor("_RedColor", {0.9f, 0.1f, 0.1f, 1});
  ActorMesh_ShaderOverride* look = LookOn(mesh);
  ASSERT_EQ(look->overrideType(), Look::Corruption);
  // This carrier material is not what ends up on the body; the two materials of the effects
  // component are.
  GameObject* object = LookObject({MakeMaterial("Carrier")});
  auto* effects = object->AddComponent<TriplanarEffectMaterials>();
  Material* avatar = MakeMaterial("CorruptBody");
  // Only the red corrupted colour is set. The check on _CorruptedBlue below expects the same
  // purple, so the look itself fills that slot from the red one.
  avatar->SetColor("_CorruptedRed", {0.5f, 0, 0.5f, 1});
  effects->avatarMat = avatar;
  effects->avatarEyeMat = MakeMaterial("CorruptEye");
  look->ApplyDownloadedAsset(object, false);
  Material* eyes = BodyMaterial(mesh, "Eyes");
  EXPECT_EQ(eyes->name(), "CorruptEye");
  EXPECT_EQ(eyes->GetColor("_GreenColor"), (Engine::Color{0.1f, 0.2f, 0.3f, 1}));
  Material* body = BodyMaterial(mesh, "Body");
  EXPECT_EQ(body->name(), "CorruptBody");
  EXPECT_NE(body, avatar) << "a copy per renderer";
  EXPECT_EQ(body->GetColor("_RedColor"), (Engine::Color{0.9f, 0.1f, 0.1f, 1}));
  EXPECT_EQ(body->GetColor("_CorruptedBlue"), (Engine::Color{0.5f, 0, 0.5f, 1}));
}

TEST_F(ActorMaterialLookTest, GlitterRainbowOffsetsFollowTheColourIds) {
  struct Case {
    const char *body1, *body2, *pattern;
    float offsetY;  // new java.util.Random(("" + ids).hashCode()).nextFloat()
    float scale;    // 1 + 3 × its second nextFloat(), the default range of the look's settings
  };
  // The second case has the pattern "-1", so a record without a pattern colour still gives a fixed
  // offset.
  const Case cases[] = {{"2965", "2966", "2967", 0.045203924f, 3.6086123f},
                        {"3001", "3105", "-1", 0.04947883f, 2.3314865f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body1);
    std::vector<float> offsets;
    // Two separate bodies with equal ids must land on the same offset, which is what makes actors
    // of the same colours glitter alike.
    for (int actor = 0; actor < 2; ++actor) {
      ActorMesh* mesh = Built();
      actor_->info()->addUpgrade("92725");  // glitter rainbow
      actor_->info()->setColorBody1DefID(c.body1);
      actor_->info()->setColorBody2DefID(c.body2);
      actor_->info()->setColorPatternDefID(c.pattern);
      ActorMesh_ShaderOverride* look = LookOn(mesh);
      ASSERT_EQ(look->overrideType(), Look::GlitterRainbow);
      Material* carrier = MakeMaterial("Glitter");
      // Only the vertical offset is drawn from the ids. The 0.25 set here has to come through
      // unchanged.
      carrier->SetTextureOffset("_MainTex", {0.25f, 0});
      GameObject* object = LookObject({carrier});
      // The settings component is left at its defaults, on which the expected scale depends.
      object->AddComponent<GlitterRainbowEffectData>();
      look->ApplyDownloadedAsset(object, false);
      const Engine::Vector2 offset = BodyMaterial(mesh, "Body")->GetTextureOffset("_MainTex");
      EXPECT_FLOAT_EQ(offset.x, 0.25f);
      offsets.push_back(offset.y);
      // The scale comes from the second random number: about 0.8695 in the first case gives 1 + 3
      // × 0.8695 = 3.6086, and about 0.4438 in the second gives 2.3315.
      EXPECT_FLOAT_EQ(BodyMaterial(mesh, "Body")->GetTextureScale("_MainTex").x, c.scale);
    }
    EXPECT_FLOAT_EQ(offsets[0], c.offsetY);
    EXPECT_FLOAT_EQ(offsets[1], c.offsetY);
  }
}

TEST_F(ActorMaterialLookTest, ParticlesEmitFromTheFirstBodyRendererThatIsNoEye) {
  ActorMesh* mesh = Built();
  actor_->info()->addUpgrade("74804");
  ActorMesh_ShaderOverride* look = LookOn(mesh);
  GameObject* object = LookObject({MakeMaterial("Gold")});
  auto* sparkles = object->AddComponent<Engine::ParticleSystem>();
  // Switched off beforehand, so that finding it on afterwards proves the look did it.
  sparkles->shape().enabled = false;
  // Kept from before the look is applied, to show by pointer that the eyes hold the very same
  // material afterwards.
  Material* eyes = BodyMaterial(mesh, "Eyes");
  look->ApplyDownloadedAsset(object, false);
  EXPECT_TRUE(sparkles->shape().enabled);
  EXPECT_EQ(sparkles->shape().shapeType, Engine::ParticleSystemShapeType::SkinnedMeshRenderer);
  ASSERT_TRUE(sparkles->shape().skinnedMeshRenderer);
  EXPECT_EQ(sparkles->shape().skinnedMeshRenderer->gameObject()->name(), "Body");
  EXPECT_FALSE(sparkles->shape().useMeshColors);
  EXPECT_EQ(BodyMaterial(mesh, "Body")->name(), "Gold");
  EXPECT_EQ(BodyMaterial(mesh, "Eyes"), eyes) << "a plain look stays on the body object";
}

TEST_F(ActorMaterialLookTest, ALookThatNeverArrivesLeavesTheDownloadOpen) {
  ActorMesh* mesh = Built();
  actor_->info()->addUpgrade("74804");
  ActorMesh_ShaderOverride* look = LookOn(mesh);
  // Asks for a bundle by id, past the choice made in Setup, whose own download is still open at
  // this point.
  look->ApplyMaterialBundle(false, "99999");
  t_->Frames(10);
  // An unanswered download is neither given up nor counted as finished in these frames: the look
  // stays in its waiting state and holds no asset.
  EXPECT_TRUE(look->downloading());
  EXPECT_FALSE(look->setupComplete());
  EXPECT_EQ(look->downloadedAsset(), nullptr);
}

}  // namespace
