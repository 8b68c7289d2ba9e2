// Accessories worn through the real accessory road, out of the sample bundles in the cache and the
// sample charts: an outfit volume that lets pets in dresses a pet in its head and back pieces only
// and gives the pet its own pieces back on leaving; a worn seed launcher (accessory 706, back)
// lets the avatar's launcher throw: one paint seed spent and posted as "Network.cu", and for one
// second the avatar's colliders off the "Player" layer and its pet's colliders off.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "actors/BuiltActorSession.h"
#include "actors/InteractiveAccessoryLauncher.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "support/SourceTree.h"
#include "ui/hud/UI_HUDLaunchedPaintseeds.h"
#include "util/GetLayer.h"
#include "world/level/AvatarVolumes.h"
#include "world/level/InteractiveObjectLauncher.h"

namespace {

using Engine::GameObject;
// The number is tied to the name "Player" in PrepareOptions, and the shapes below are put on it.
// Both uses have to agree, or the launcher would not recognise the layer.
constexpr int32_t kPlayerLayer = 8;

class WornAccessoryTest : public actortest::BuiltActorSession {
 protected:
  void SetUp() override {
    // Layer numbers are cached by name. The cache is emptied before the runtime starts with its
    // own layer settings and again after it ends, so that no number carries over to another test.
    GetLayer::ResetCache();
    BuiltActorSession::SetUp();
    // A fatal failure in the base only returns from the base's own SetUp. Without this check the
    // copying would go on with a session that is not ready.
    if (HasFatalFailure()) return;
    // Each of the five accessories needs a data bundle and a model bundle, ten files in all. They
    // are copied to the very path the definition gives for its cache file, so the usual loading
    // road finds them there. The hat's first file, for example, is
    // "android_avataraccessories_hat_data".
    for (const char* bundle : {"hat", "cap", "scarf", "mask", "seedlauncher"})
      for (const std::string& part : {std::string("_data"), std::string("_model1_dataquality")}) {
        const std::string name = std::string("android_avataraccessories_") + bundle + part;
        std::filesystem::copy_file(TestSupport::SampleBundlePath(name + ".bundle"), *Def(name)->BundleCacheFilePath(),
                                   std::filesystem::copy_options::overwrite_existing);
      }
  }
  void TearDown() override {
    Avatar_Local::SetInstance(nullptr);
    UI_HUDLaunchedPaintseeds::List().clear();
    BuiltActorSession::TearDown();
    GetLayer::ResetCache();
  }
  void PrepareOptions(Engine::RuntimeOptions& options) override {
    // This produces the setting "layer.8" with the value "Player".
    options.settings["layer." + std::to_string(kPlayerLayer)] = "Player";
  }
  // Attaching is a coroutine that spans frames, so the helper runs frames until the callback
  // fires. The callback tells only that the attempt has ended, and a failed ASSERT leaves just
  // this helper; callers therefore check what is worn themselves.
  void Wear(ActorMesh* mesh, const std::string& defId) {
    auto info = std::make_shared<ClothingInfo>(AvatarAccessoryChartData::GetDefWithDefID(defId), "", "", "", "");
    bool done = false;
    GCR::instance()->StartCoroutine(
        mesh->AttachAccessoryWithInfo(info, [&done](ActorMeshAttachedAccessory*) { done = true; }, true));
    ASSERT_TRUE(Frames([&] { return done; })) << defId;
  }
  // The ids come in the order in which the mesh holds its records. The tests compare that order
  // too, so a piece taken off and put back shows up at the end.
  static std::vector<std::string> WornIds(const ActorMesh& mesh) {
    std::vector<std::string> ids;
    for (const auto& record : mesh.GetAllAttachedAccessories()) ids.push_back(record->def->defID);
    return ids;
  }
  static Engine::BoxCollider* Shape(GameObject* on, const char* name, int32_t layer) {
    GameObject* shape = GameObject::Create(name);
    // With false, the child keeps its local placement under the parent and not its world position.
    shape->transform()->SetParent(on->transform(), false);
    shape->SetLayer(layer);
    return shape->AddComponent<Engine::BoxCollider>();
  }
};

// The forced set: the cap (head), the scarf (neck) and the seed launcher (back). The pet wears
// the top hat (head and neck) and the mask (face): the hat goes, the mask stays.
TEST_F(WornAccessoryTest, APetInAnOutfitVolumeGetsOnlyItsHeadAndBackPiecesAndItsOwnBackOnLeaving) {
  ActorMesh* mesh = Built();
  auto petDef = std::make_shared<AvatarDef>();
  petDef->defID = "152";
  // The definition has to be in the chart before the pet's info names it, because the rebuild
  // below looks up "152" to learn that the actor is a pet.
  PetChartData::instance()->CacheDef(petDef);
  auto pet = std::make_shared<PetInfo>(9);
  pet->setDefID("152");
  actor_->setInfo(pet);
  // The mesh was first built for another kind of actor. Only a second build makes it a pet, which
  // the assertion on IsPet confirms before any clothing is put on.
  const Engine::Coroutine rebuild = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
  ASSERT_TRUE(Frames([&] { return rebuild.IsFinished(); }));
  ASSERT_TRUE(mesh->IsPet());
  Wear(mesh, "701");
  Wear(mesh, "705");
  ASSERT_EQ(WornIds(*mesh), (std::vector<std::string>{"701", "705"}));
  mesh->gameObject()->SetLayer(kPlayerLayer);
  auto* body = mesh->gameObject()->AddComponent<Engine::BoxCollider>();

  GameObject* tent = GameObject::Create("Tent");
  auto* volume = tent->AddComponent<ForcedAccessoryVolume>();
  volume->AllowPets = true;
  // The neck piece stands between the other two, so leaving it out must not end the walk through
  // the list: the launcher after it still has to be worn.
  volume->ForcedAccessoryDefIds = {"704", "702", "706"};
  volume->MStart();
  volume->OnTriggerEnter(body);
  // The count goes from 2 to 1 as the hat comes off, then to 3 with the cap and the launcher. The
  // ten extra frames give a scarf wrongly let through the time to arrive and be seen.
  ASSERT_TRUE(Frames([&] { return WornIds(*mesh).size() == 3; })) << t_->log().Dump();
  t_->Frames(10);
  EXPECT_EQ(WornIds(*mesh), (std::vector<std::string>{"705", "704", "706"})) << "no neck piece on a pet";
  ASSERT_NE(volume->SavedFor(mesh->gameObject()), nullptr);
  // The mask was never removed, so it is not saved. If it were, leaving the volume would put it on
  // a second time.
  EXPECT_EQ(volume->SavedFor(mesh->gameObject())->size(), 1u) << "only the hat was taken off";

  volume->OnTriggerExit(body);
  // Three pieces pass through a count of 2 as soon as one forced piece is off, so reaching 2 does
  // not yet prove the exchange complete. The frames after it let it settle before the ids are
  // compared.
  ASSERT_TRUE(Frames([&] { return WornIds(*mesh).size() == 2; })) << t_->log().Dump();
  t_->Frames(10);
  // The hat is attached anew and therefore comes after the mask, the reverse of the order at the
  // start.
  EXPECT_EQ(WornIds(*mesh), (std::vector<std::string>{"705", "701"}));
  // The saved entry goes away with the exit, so a later entry begins with a fresh record.
  EXPECT_EQ(volume->SavedFor(mesh->gameObject()), nullptr);
}

TEST_F(WornAccessoryTest, AWornSeedLauncherSpendsOneSeedAndSwitchesTheAvatarsAndItsPetsCollidersOffForOneSecond) {
  ActorMesh* mesh = Built("150", true);
  // The cast relies on Built having been asked for a local avatar through its second argument.
  auto* avatar = static_cast<Avatar_Local*>(actor_);
  Avatar_Local::SetInstance(avatar);
  Wear(mesh, "706");
  ASSERT_NE(InteractiveAccessoryLauncher::WornBy(mesh), nullptr) << t_->log().Dump();
  // The three shapes separate the rules: the avatar's collider off the player layer, its collider
  // on that layer, and a pet collider that is on the layer as well but gets no exemption.
  Engine::BoxCollider* own = Shape(avatar->gameObject(), "Paws", 0);
  Engine::BoxCollider* player = Shape(avatar->gameObject(), "PlayerShape", kPlayerLayer);
  GameObject* petObject = GameObject::Create("Pet");
  avatar->ActivePetPrimary = petObject->AddComponent<Actor_Pet>();
  Engine::BoxCollider* petShape = Shape(petObject, "PetShape", kPlayerLayer);
  UserInfo::Me::PaintSeeds = 5;
  std::vector<std::string> posted;
  CoreMessageManager::AddListener("Network.cu", [&](Message& m) {
    // Each entry reads as balance, colon, currency type number, so "4:4" means that 4 seeds are
    // left after the first launch from 5.
    posted.push_back(std::to_string(m.GetParam<int32_t>("currencyBalance")) + ":" +
                     std::to_string(static_cast<int32_t>(m.GetParam<CurrencyType>("currencyType"))));
  });

  auto* launcher = GameObject::Create("Launcher")->AddComponent<InteractiveObjectLauncher>();
  launcher->MStart();
  // The launcher gets its avatar here, and through it the worn launcher and the active pet. This
  // comes before the launch, which needs them all.
  launcher->Setup(avatar);
  launcher->Launch();
  EXPECT_EQ(UserInfo::Me::PaintSeeds, 4);
  EXPECT_EQ(posted, (std::vector<std::string>{"4:4"}));
  EXPECT_EQ(launcher->LaunchedSeedCount(), 1) << "the sample launcher's seed";
  EXPECT_FALSE(own->enabled());
  EXPECT_TRUE(player->enabled()) << "the avatar's colliders on \"Player\" stay on";
  EXPECT_FALSE(petShape->enabled()) << "every collider of its pet is off";
  // Frames last a sixtieth of a second here: 54 of them are 0.9 s, and the 9 that follow reach
  // 1.05 s, just past the second for which the colliders stay off.
  t_->Frames(54);
  EXPECT_FALSE(own->enabled()) << "still in flight after 0.9 s";
  t_->Frames(9);
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(petShape->enabled());
  EXPECT_EQ(launcher->State(), InteractiveObjectLauncher::LauncherState::Off);

  // The spending is clamped at zero, so the balance does not go to -1. The message is posted all
  // the same, which gives the second entry "0:4".
  UserInfo::Me::PaintSeeds = 0;
  t_->Frames(2);
  launcher->Launch();
  EXPECT_EQ(UserInfo::Me::PaintSeeds, 0) << "offline a launch needs no seed: the balance stays at none";
  EXPECT_EQ(posted, (std::vector<std::string>{"4:4", "0:4"}));
}

}  // namespace
