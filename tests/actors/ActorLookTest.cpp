// The look of a built body from its appearance record: colours and their fallbacks, the element
// parts of fantasy animals, eyes and eyelashes with their texture, the animated fake light; and
// the controller's rebuild: a record without data, the whole look with a worn accessory, and the
// accessories skipped on a low-quality device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BuiltActorSession.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "core/CorePlatformManager.h"
#include "core/DeviceQualityLevel.h"
#include "core/routines/GCR.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarEyeChartData.h"
#include "data/charts/AvatarPatternChartData.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/LevelDef.h"
#include "engine/ImageCodec.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "world/RoomManager.h"
#include "world/lights/Actor_FakeLight.h"

namespace {

using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::Color;
using Engine::GameObject;
using Engine::Material;

// Compares channel by channel with a tolerance of 1e-3, because colours such as 128/255 are
// rounded fractions. One step of an 8-bit channel is about 0.0039, so a colour that is off by a
// single step still fails.
void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-3) << "red";
  EXPECT_NEAR(actual.g, expected.g, 1e-3) << "green";
  EXPECT_NEAR(actual.b, expected.b, 1e-3) << "blue";
  EXPECT_NEAR(actual.a, expected.a, 1e-3) << "alpha";
}

// The tests name colours by id and expect these values: "2968" shows as red, "2966" as blue and
// "2965" as orange.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kOrange{1, 128 / 255.0f, 0, 1};  // colour def "2965"

// Adds an eye catalogue, eye textures and small helpers to the session that builds the body. The
// tests change the actor's record or hand it a new one, run frames, then read the materials and
// objects of the mesh.
class ActorLookTest : public actortest::BuiltActorSession {
 protected:
  // A fatal assertion in the base SetUp only returns from that function, so the check for failure
  // keeps the rest from working on a half-made session.
  void SetUp() override {
    BuiltActorSession::SetUp();
    if (HasFatalFailure()) return;
    // Light state is static, so it is reset here and again in TearDown. A test then neither
    // inherits a lamp's state from the one before nor leaves its own behind.
    Actor_FakeLight::ResetStatics();
    // Both eye ids point to the bundle "round". A check for "round" therefore proves which bundle
    // is shown, not which of the two ids was used.
    auto eye = std::make_shared<AvatarEyeDef>();
    eye->defID = "2956";
    eye->bundleID = "round";
    AvatarEyeChartData::instance()->CacheDef(eye);
    auto lashes = std::make_shared<AvatarEyeDef>();
    lashes->defID = "2960";
    lashes->bundleID = "round";
    AvatarEyeChartData::instance()->CacheDef(lashes);
    // One opaque RGBA pixel, encoded as a real PNG so that the texture goes through image
    // decoding. The tests look only at whether a texture is there and whether two are the same, so
    // its colour does not matter.
    const uint8_t pixels[4] = {10, 20, 30, 255};
    const std::vector<uint8_t> png = Engine::ImageCodec::EncodePng(pixels, 1, 1, 4);
    // The bytes go to the path where the bundle's cache file is expected, and must be there before
    // a test asks for the eye.
    WriteBytes(*Def("android_avatars_shared_eyes_round")->BundleCacheFilePath(),
               EncodeBundle({{3, "assets/bundledassets/avatars/shared/eyes/round/round.png", "",
                              std::string(png.begin(), png.end())}}));
    // The pets' eye texture.
    WriteBytes(*Def("android_avatars_shared_eyes_eyepet")->BundleCacheFilePath(),
               EncodeBundle({{3, "assets/bundledassets/avatars/shared/eyes/eyepet/eyepet.png", "",
                              std::string(png.begin(), png.end())}}));
  }
  // Lights are reset first, while the session still stands, and only then does the base class take
  // the session down.
  void TearDown() override {
    Actor_FakeLight::ResetStatics();
    BuiltActorSession::TearDown();
  }
  // Any name other than "Body" or "Eyes" selects the eyelash object, so a misspelt name reads the
  // lashes instead of failing. The index is the material slot of the renderer; at() throws when
  // the mesh has no such slot.
  Material* MaterialOf(ActorMesh* mesh, const char* object, size_t index = 0) {
    GameObject* found = std::string(object) == "Body"  ? mesh->MeshSkinnedObject()
                        : std::string(object) == "Eyes" ? mesh->MeshSkinnedEyeObject()
                                                        : mesh->MeshSkinnedEyelashObject();
    return found->GetComponent<Engine::Renderer>()->materials().at(index);
  }
  // The switch effect "9901": a particle system playing 3 s.
  void SwitchEffect() {
    // Call this before a rebuild and also set the actor's fxSwitchBundleId to "9901", since the
    // def alone is tied to no actor. The duration of 3 s matters to the timing checked in the
    // shrink and grow test.
    const std::string prefix = "assets/bundledassets/fx/avatarswitch/";
    WriteBytes(*Def("android_fx_avatarswitch")->BundleCacheFilePath(),
               EncodeBundle({{1, prefix + "switch.prefab", "",
                              R"({"name":"Switch","components":[{"type":"Engine.ParticleSystem","fields":)"
                              R"({"main":{"duration":3,"loop":false}}}]})"}}));
    // The def's path "/FX/AvatarSwitch/" leads to the bundle "android_fx_avatarswitch": lower
    // case, with underscores for the slashes. Both spellings have to stay in step.
    auto fx = std::make_shared<BundleIDDef>();
    fx->defID = "9901";
    fx->path = "/FX/AvatarSwitch/";
    BundleIDChartData::instance()->CacheDef(fx);
  }
  // Writes to the record only; the body shows nothing new until UpdateColorsFromInfo runs. The
  // pattern colour is fixed to the orange "2965".
  void Colour(const std::string& b1, const std::string& b2, const std::string& eye, const std::string& eye2) {
    auto record = actor_->info();
    record->setColorBody1DefID(b1);
    record->setColorBody2DefID(b2);
    record->setColorPatternDefID("2965");
    record->setColorEyeDefID(eye);
    record->setColorEye2DefID(eye2);
  }
};

TEST_F(ActorLookTest, RecordColoursReachTheBodyAndEyes) {
  ActorMesh* mesh = Built();
  // Body colour 1 lands in the red slot, body colour 2 in the green slot and the pattern colour in
  // the blue slot. With these arguments that gives red, the fallback for the unknown "424242", and
  // orange.
  Colour("2968", "424242", "2968", "2966");
  actor_->UpdateColorsFromInfo();
  Material* fur = MaterialOf(mesh, "Body");
  ExpectColor(fur->GetColor("_RedColor"), kRed);
  // An unknown colour def falls back to the default actor colour.
  ExpectColor(fur->GetColor("_GreenColor"), kOrange);
  // Orange here is no fallback: the pattern colour id is "2965" itself.
  ExpectColor(fur->GetColor("_BlueColor"), kOrange);
  // Not heterochromatic: both heterochromia colours are the first eye colour's.
  for (const char* eyes : {"Eyes", "EyeLash"}) {
    SCOPED_TRACE(eyes);
    Material* eye = MaterialOf(mesh, eyes);
    // The eye's red slot holds a pale tone, about (0.957, 0.878, 0.827), and the record's eye
    // colour goes to the green slot.
    ExpectColor(eye->GetColor("_RedColor"), {244 / 255.0f, 224 / 255.0f, 211 / 255.0f, 1});
    ExpectColor(eye->GetColor("_GreenColor"), kRed);
    ExpectColor(eye->GetColor("_HeterochromiaPrimary"), kRed);
    ExpectColor(eye->GetColor("_HeterochromiaSecondary"), kBlue);
    // The two heterochromia slots are filled with different colours while the keyword stays off,
    // so filled slots alone do not mean that the effect is on.
    EXPECT_FALSE(eye->IsKeywordEnabled("_HETEROCHROMIA_ON"));
  }
  // Wrong slots and lists are logged and paint nothing.
  mesh->SetBodyColor(7, ColorChartData::GetDefWithDefID("2966"));
  EXPECT_EQ(Logged("Unable to modify color ID 7 on Object (Avatar) Tester"), 1u);
  // Two colours are too few for the body. The whole list is refused, rather than the first two
  // slots being painted.
  mesh->SetBodyColors({ColorChartData::GetDefWithDefID("2966"), ColorChartData::GetDefWithDefID("2966")});
  EXPECT_EQ(Logged("Supplied color list for coloring avatar/pet is not the correct length!"), 1u);
  ExpectColor(fur->GetColor("_RedColor"), kRed);
}

TEST_F(ActorLookTest, ElementPartsOfSomeFantasyAnimalsKeepTheirColours) {
  struct Case {
    const char* name;
    const char* animal;
    bool painted;
  };
  // Slot 1 of these bodies is the element part. The unicorn's follows the record and the dragon's
  // does not, while slot 0 is painted on both, which shows that the colours did reach the dragon.
  const Case cases[] = {{"unicorn", "84336", true}, {"dragon", "87807", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorMesh* mesh = Built(c.animal);
    Colour("2968", "2968", "2968", "2968");
    actor_->UpdateColorsFromInfo();
    Material* element = MaterialOf(mesh, "Body", 1);
    // A plain comparison is used because one case expects a mismatch, which ExpectColor cannot
    // express. It is exact, which suits red, whose channels are just 0 and 1.
    EXPECT_EQ(element->GetColor("_RedColor") == kRed, c.painted);
    ExpectColor(MaterialOf(mesh, "Body", 0)->GetColor("_RedColor"), kRed);
  }
}

TEST_F(ActorLookTest, EyelashesShowWithTheEyeTexture) {
  ActorMesh* mesh = Built();
  // The record alone changes nothing on the body; both fields have to be set before
  // UpdateEyesFromInfo reads them.
  actor_->info()->setEyeDefID("2960");
  actor_->info()->setHasEyelashes(true);
  actor_->UpdateEyesFromInfo();
  // The texture arrives some frames after the update, so the test runs frames until the lashes
  // have one. The log is printed if that does not happen.
  ASSERT_TRUE(Frames([&] { return MaterialOf(mesh, "EyeLash")->mainTexture() != nullptr; })) << t_->log().Dump();
  EXPECT_FALSE(mesh->MeshSkinnedEyeObject()->activeSelf());
  EXPECT_TRUE(mesh->MeshSkinnedEyelashObject()->activeSelf());
  // The hidden eye object receives the texture too. That is why switching the lashes off below can
  // show a finished eye at once, with no frames run in between.
  EXPECT_EQ(MaterialOf(mesh, "Eyes")->mainTexture(), MaterialOf(mesh, "EyeLash")->mainTexture());
  // Without eyelashes the eye object shows again.
  mesh->SetEyeLash(false);
  EXPECT_TRUE(mesh->MeshSkinnedEyeObject()->activeSelf());
  EXPECT_FALSE(mesh->MeshSkinnedEyelashObject()->activeSelf());
}

TEST_F(ActorLookTest, OneAnimatedLightRoutinePerMeshOnHighDevicesOnly) {
  ActorMesh* mesh = Built();
  mesh->finishedBuildingAccessories = true;
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::Medium);
  // An animated light over the actor whose two colours agree, so its flicker keeps the colour.
  GameObject* lamp = GameObject::Create("Lamp");
  // The lamp is inactive while its position, colours and flag are set, so it goes live with all of
  // them in place.
  lamp->SetActive(false);
  lamp->transform()->SetPosition(mesh->transform()->position());
  auto* light = lamp->AddComponent<Actor_FakeLight>();
  light->color = light->color2 = Color{0.5f, 0.5f, 0.5f, 1};
  light->animated = true;
  lamp->SetActive(true);
  mesh->UpdateLighting(true);
  // White is the neutral multiplier: each channel times 1 leaves the body's colours as they are,
  // although a grey lamp hangs right over the actor.
  ExpectColor(mesh->LastFakeLightMultColor(), {1, 1, 1, 1});
  EXPECT_FALSE(mesh->AnimatedFakeLightRunning()) << "Medium devices sample no lights";
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::High);
  // The second call comes while the first one's routine is already running and must leave it
  // running. No frame has passed when the grey is checked, so the call itself applies the first
  // sample.
  mesh->UpdateLighting(true);
  mesh->UpdateLighting(true);
  EXPECT_TRUE(mesh->AnimatedFakeLightRunning());
  ExpectColor(MaterialOf(mesh, "Body")->GetColor("_ProbeColorMult"), {0.5f, 0.5f, 0.5f, 1});
  // The routine resamples every frame: a new light colour reaches the body unasked.
  light->color = light->color2 = Color{0.25f, 0.5f, 1, 1};
  t_->Frames(3);
  ExpectColor(MaterialOf(mesh, "Body")->GetColor("_ProbeColorMult"), {0.25f, 0.5f, 1, 1});
  // The actor stops: no resample, the routine ends.
  mesh->UpdateLighting(false);
  EXPECT_FALSE(mesh->AnimatedFakeLightRunning());
}

TEST_F(ActorLookTest, ARecordWithoutDataIsAttachedButNothingIsBuilt) {
  ActorMesh* mesh = Built();
  auto old = actor_->info();
  // Registered by hand, so that the empty list further down proves the change of record took the
  // actor off the old one.
  old->RegisterActor(actor_);
  // No def id is set, which is what makes this a record without data.
  auto empty = std::make_shared<AvatarInfo>(2);
  bool heard = false;
  actor_->UpdateAvatarInfo(empty, [&heard](ActorBase*) { heard = true; }, false);
  // Most checks below are about things that must not happen, so a few frames are run first to give
  // an unwanted rebuild time to start.
  t_->Frames(5);
  EXPECT_EQ(actor_->info(), empty);
  EXPECT_TRUE(old->RegisteredActors().empty());
  EXPECT_EQ(actor_->lookRebuilds, 0);
  // The callback stays silent when nothing is built. Code that waits for it must not count on
  // hearing about such a record.
  EXPECT_FALSE(heard);
  EXPECT_TRUE(mesh->finishedBuilding());
}

TEST_F(ActorLookTest, TheRebuildShowsTheWholeRecordWithItsAccessory) {
  // The hat is found in steps: its data asset names the default model "Model1", the quality asset
  // of that model names a prefab under "hq", and the prefab becomes the piece. The names in all
  // three have to match the paths of the bundles.
  WriteBytes(*Def("android_avataraccessories_hat_data")->BundleCacheFilePath(),
             EncodeBundle({{7, "assets/bundledassets/avataraccessories/hat/data/data.asset",
                            R"({"type":"AvatarAccessoryDataObject"})", R"({"defaultBundleID":"Model1"})"}}));
  const std::string quality = "assets/bundledassets/avataraccessories/hat/model1/dataquality/";
  WriteBytes(*Def("android_avataraccessories_hat_model1_dataquality")->BundleCacheFilePath(),
             EncodeBundle({{7, quality + "dataquality.asset", R"({"type":"DataQuality"})",
                            R"({"hq":{"asset":")" + quality + R"(hat.prefab"}})"},
                           {1, quality + "hat.prefab", "", R"({"name":"Hat"})"}}));
  auto hat = std::make_shared<AvatarAccessoryDef>();
  hat->defID = "9801";
  hat->bundleID = "hat";
  hat->fullBundleID = "/avataraccessories/hat/";
  // Just one attach point is in use, so one equipped hat gives exactly one piece in the count of
  // worn accessories.
  hat->attachPoint = ActorMeshAccessoryAttachPoint::head;
  hat->attachPoint2 = hat->attachPoint3 = ActorMeshAccessoryAttachPoint::none;
  hat->belongsToSet = "-1";
  AvatarAccessoryChartData::instance()->CacheDef(hat);
  struct Case {
    const char* name;
    DeviceQualityLevel device;
    size_t worn;
  };
  // Both cases use the same record data and the same hide flag, so the device quality alone
  // decides between one worn piece and none.
  const Case cases[] = {{"high device", DeviceQualityLevel::High, 1}, {"low device", DeviceQualityLevel::Low, 0}};
  // Log counts add up over the whole test while each pass builds anew, so the expected number of
  // pattern messages is 1 after the first pass and 2 after the second.
  size_t rebuilds = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CorePlatformManager::SetDeviceQualityValue(c.device);
    ActorMesh* mesh = Built();
    actor_->hideAccessoriesOnLQ = true;
    auto record = std::make_shared<AvatarInfo>(3);
    record->setDefID("150");
    record->setColorBody1DefID("2968");
    record->setEyeDefID("-1");
    // The first colour id of the clothing becomes the piece's red colour, which is checked at the
    // end of the pass.
    record->AppendEquipped(std::make_shared<ClothingInfo>(hat, "2968", "2966", "2965", "-1"));
    ActorBase* heard = nullptr;
    actor_->UpdateAvatarInfo(record, [&heard](ActorBase* a) { heard = a; }, false);
    ASSERT_TRUE(Frames([&] { return heard != nullptr; })) << t_->log().Dump();
    EXPECT_EQ(actor_->lookRebuilds, 1);
    // The accessory step counts as finished on the low device too, where nothing is worn, so
    // waiting for this flag does not hang there.
    EXPECT_TRUE(mesh->finishedBuildingAccessories);
    EXPECT_EQ(record->RegisteredActors(), (std::vector<ActorBase*>{actor_}));
    ExpectColor(MaterialOf(mesh, "Body")->GetColor("_RedColor"), kRed);
    // Eye "-1" shows the default eye without an error for the id.
    EXPECT_EQ(mesh->EyeTextureBundleID(), "round");
    EXPECT_EQ(Logged("GetDefWithDefID: Undefined DefID (-1)"), 0u);
    // No pattern of the record or its def, and no "1990" in this catalogue.
    EXPECT_EQ(Logged("AvatarPatternDef (1990) is NULL for avatar: Avatar_150"), ++rebuilds);
    const auto worn = mesh->GetAllAttachedAccessories();
    ASSERT_EQ(worn.size(), c.worn);
    if (c.worn == 1) {
      GameObject* piece = worn.front()->GetSceneObject();
      EXPECT_EQ(piece->transform()->parent()->name(), "Head_Accessory_Attach");
      EXPECT_TRUE(piece->activeSelf());
      ExpectColor(worn.front()->colorRed, kRed);
    }
  }
  // Device quality is set through a static function and does not belong to the actor, so High is
  // put back for whatever runs next.
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::High);
}

TEST_F(ActorLookTest, APetWithAnUnknownEyeShowsTheDefaultEye) {
  auto petDef = std::make_shared<AvatarDef>();
  petDef->defID = "152";
  petDef->defName = "Pet_Test";
  petDef->bundleID = "wolf";
  petDef->fullBundleID = "/avatars/wolf/";
  // The def goes into the pet catalogue, not the avatar one, and borrows the wolf's bundle. The id
  // "152" on the mesh later shows that the pet's def was found there.
  PetChartData::instance()->CacheDef(petDef);
  ActorMesh* mesh = Built();
  auto pet = std::make_shared<PetInfo>(8);
  pet->setDefID("152");
  // No def is cached under this id. Unlike "-1" in the test above, it looks like a real choice of
  // eye, yet it has to end at the same "round".
  pet->setEyeDefID("77777");
  bool heard = false;
  actor_->UpdateAvatarInfo(pet, [&heard](ActorBase*) { heard = true; }, false);
  ASSERT_TRUE(Frames([&] { return heard; })) << t_->log().Dump();
  EXPECT_EQ(mesh->AvatarDefID(), "152");
  EXPECT_EQ(mesh->EyeMeshID(), "round");
}

// A level that forces an animal builds every actor as that animal; the record's pattern belongs
// to its own animal, so the body takes the pattern "1990".
TEST_F(ActorLookTest, ALevelsForcedAvatarIsBuiltWithTheFallbackPattern) {
  // The two patterns have different bundles, so the texture's bundle tells which was chosen:
  // "plain" for the fallback, "spots" for the record's own.
  for (const auto& [id, bundle] : {std::pair{"1990", "plain"}, std::pair{"301", "spots"}}) {
    auto pattern = std::make_shared<AvatarPatternDef>();
    pattern->defID = id;
    pattern->bundleID = bundle;
    AvatarPatternChartData::instance()->CacheDef(pattern);
  }
  auto level = std::make_shared<LevelDef>();
  // The forced animal is read from the header dictionary by LoadEntry, so the entry has to be
  // there before that call.
  level->headerNameToDataDict["ForcedAvatarRef"] = "99875";
  level->LoadEntry();
  // The level is static state and has to be in place before the body is built.
  RoomManager::currentLevelDef = level;
  ActorMesh* mesh = Built();
  auto record = std::make_shared<AvatarInfo>(1);
  // The record asks for animal "150" while the level forces "99875"; the pattern "301" goes with
  // the first and must not appear on the second.
  record->setDefID("150");
  record->setPatternDefID("301");
  bool heard = false;
  actor_->UpdateAvatarInfo(record, [&heard](ActorBase*) { heard = true; }, false);
  ASSERT_TRUE(Frames([&] { return heard; })) << t_->log().Dump();
  // Cleared before the checks, because the static pointer would otherwise carry the forced animal
  // into later tests.
  RoomManager::currentLevelDef = nullptr;
  EXPECT_EQ(mesh->AvatarDefID(), "99875");
  EXPECT_EQ(mesh->PatternTextureBundleID(), "plain");
  EXPECT_EQ(actor_->info(), record) << "the record stays the actor's own";
}

TEST_F(ActorLookTest, ARecordChangedDuringABuildEndsShowingTheLatest) {
  ActorMesh* mesh = Built();
  // Animal, colour and id all differ between the two records, so each check below can tell the
  // first from the second.
  auto record = [](int32_t invId, const char* animal, const char* colour) {
    auto made = std::make_shared<AvatarInfo>(invId);
    made->setDefID(animal);
    made->setColorBody1DefID(colour);
    return made;
  };
  // The model stays pending so that the first rebuild is still building when the second starts.
  cache_->SetPendingWithHash(CacheGroup::ActorMesh, "wolfHigh");
  // Each callback stores the id of the record the actor holds at that moment, not of the one it
  // was passed with. Had both callbacks fired at the end, the list would be {5, 5}; the single 5
  // shows that only one did.
  std::vector<int32_t> heard;
  actor_->UpdateAvatarInfo(record(4, "99875", "2966"), [&heard](ActorBase* a) { heard.push_back(a->info()->invId); },
                           false);
  t_->Frames(3);
  actor_->UpdateAvatarInfo(record(5, "84336", "2968"), [&heard](ActorBase* a) { heard.push_back(a->info()->invId); },
                           false);
  t_->Frames(3);
  // With the pending mark gone, the build that was held up can go on.
  cache_->RemovePendingWithHash(CacheGroup::ActorMesh, "wolfHigh");
  ASSERT_TRUE(Frames([&] { return !heard.empty(); })) << t_->log().Dump();
  // Extra frames give a late callback, or the remains of the first build, the chance to appear
  // before the result is checked.
  t_->Frames(10);
  EXPECT_EQ(heard, (std::vector<int32_t>{5}));
  EXPECT_EQ(mesh->AvatarDefID(), "84336");
  ExpectColor(MaterialOf(mesh, "Body")->GetColor("_RedColor"), kRed);
}

TEST_F(ActorLookTest, TheSwitchEffectFlashesShrinksWaitsAndGrowsBack) {
  SwitchEffect();
  ActorMesh* mesh = Built();
  actor_->fxSwitchBundleId = "9901";
  Engine::Transform* base = mesh->OffsetBase();
  Material* fur = MaterialOf(mesh, "Body");
  // The effect runs as a coroutine beside the test, which can so look at the scale between frames
  // instead of only at the end.
  const Engine::Coroutine shrink = GCR::instance()->StartCoroutine(actor_->StartSwitchFX(false, false));
  ASSERT_TRUE(Frames([&] { return mesh->transform()->Find("Switch") != nullptr; })) << t_->log().Dump();
  t_->Frames(12);  // 0.2 s: still waiting out the first 0.3 s
  EXPECT_FLOAT_EQ(base->localScale().x, 1.0f);
  ASSERT_TRUE(Frames([&] { return shrink.IsFinished(); }));
  // The body shrinks to nearly nothing; the limit of 0.02 leaves room for a small scale that is
  // not exactly zero.
  EXPECT_LT(base->localScale().x, 0.02f);
  ExpectColor(fur->GetColor("_ProbeColorAdd"), {1, 1, 1, 1});
  // Growing back waits for the particles' first 2.8 s, then takes a second.
  const Engine::Coroutine grow = GCR::instance()->StartCoroutine(actor_->WaitForSwitchFX());
  // Twelve frames were 0.2 s above, so 60 frames are one second, and the particles are still in
  // their first 2.8 s.
  t_->Frames(60);
  EXPECT_FALSE(grow.IsFinished());
  EXPECT_LT(base->localScale().x, 0.02f);
  ASSERT_TRUE(Frames([&] { return grow.IsFinished(); }));
  EXPECT_NEAR(base->localScale().x, 1.0f, 1e-3);
  // Black is the neutral value for an added colour, as white was the full flash. Scale and colour
  // must both be back, or the body would stay tiny or bleached.
  ExpectColor(fur->GetColor("_ProbeColorAdd"), {0, 0, 0, 1});
}

TEST_F(ActorLookTest, AChangeOfRecordPlaysTheSwitchEffectUnlessTheRolePlayDenIsThere) {
  SwitchEffect();
  auto* windows = GameObject::Create("KVRTWindowManager")->AddComponent<KVRTWindowManager>();
  windows->InitInternal();
  struct Case {
    const char* name;
    bool den;
    bool effect;
  };
  // The den comes second because its window is added to the manager and not removed; in the other
  // order the plain switch would find it too.
  const Case cases[] = {{"switch", false, true}, {"role-play den", true, false}};
  int32_t invId = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorMesh* mesh = Built();
    actor_->fxSwitchBundleId = "9901";
    if (c.den) {
      GameObject* den = GameObject::Create("UI_Window_RolePlayingDen");
      // The window is added without being opened, so its presence in the manager is enough to
      // suppress the effect.
      KVRTWindowManager::AddWindow(den->AddComponent<KVRTWindow>());
    }
    // A fresh id in each pass (11, then 12) makes this a change of record. A record with the id
    // already shown would not count as a switch.
    auto next = std::make_shared<AvatarInfo>(++invId);
    next->setDefID("150");
    bool heard = false, sawEffect = false;
    actor_->UpdateAvatarInfo(next, [&heard](ActorBase*) { heard = true; }, false);
    // The effect object may be gone by the time the callback is heard, so the test looks for it
    // after each frame and remembers a sighting.
    ASSERT_TRUE(Frames([&] {
      sawEffect = sawEffect || mesh->transform()->Find("Switch") != nullptr;
      return heard;
    })) << t_->log().Dump();
    EXPECT_EQ(sawEffect, c.effect);
    EXPECT_NEAR(mesh->OffsetBase()->localScale().x, 1.0f, 1e-3) << "grown back";
  }
}

// The input blocker keeps touches off the scene while the local player's own avatar switches:
// open from the start of that rebuild to its end, never for another avatar or the same record.
TEST_F(ActorLookTest, TheInputBlockerCoversOnlyTheLocalPlayersSwitch) {
  auto* windows = GameObject::Create("KVRTWindowManager")->AddComponent<KVRTWindowManager>();
  windows->InitInternal();
  // The test itself does not open or close this window, so any change in its state comes from the
  // rebuild.
  GameObject* blockerObject = GameObject::Create("UI_Window_InputBlocker");
  auto* blocker = blockerObject->AddComponent<KVRTWindow>();
  KVRTWindowManager::AddWindow(blocker);
  struct Case {
    const char* name;
    bool local;
    bool sameRecord;
    bool blocked;
  };
  const Case cases[] = {{"local switch", true, false, true},
                        {"local, same record", true, true, false},
                        {"another avatar's switch", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorMesh* mesh = Built("150", c.local);
    // The "same record" is a new object with the id 1, so records are matched by id and not by
    // pointer.
    auto next = std::make_shared<AvatarInfo>(c.sameRecord ? 1 : 20);
    next->setDefID("150");
    // openAtEnd starts as true and is set only inside the callback, so the check passes only if
    // the callback really saw the blocker closed.
    bool heard = false, blocked = false, openAtEnd = true;
    actor_->UpdateAvatarInfo(next, [&](ActorBase*) {
      heard = true;
      openAtEnd = blocker->IsOpen();
    }, false);
    ASSERT_TRUE(Frames([&] {
      blocked = blocked || blocker->IsOpen();
      return heard;
    })) << t_->log().Dump();
    EXPECT_EQ(blocked, c.blocked);
    EXPECT_FALSE(openAtEnd) << "closed before the caller hears the end";
    EXPECT_FALSE(blocker->IsOpen());
    // The blocker is shared by all passes, so the body of this one is removed before the next
    // begins.
    Engine::Object::DestroyImmediate(mesh->gameObject());
  }
}

// The animal's extra bundle hangs on its node once, however often the look is refreshed.
TEST_F(ActorLookTest, TheExtraBundleHangsOnceAfterEveryRefresh) {
  // The extra bundle "9902" in a bundle file the manifest knows.
  const std::string prefix = "assets/bundledassets/fx/avatarswitch/";
  WriteBytes(*Def("android_fx_avatarswitch")->BundleCacheFilePath(),
             EncodeBundle({{1, prefix + "halo.prefab", "", R"({"name":"Halo"})"}}));
  auto halo = std::make_shared<BundleIDDef>();
  halo->defID = "9902";
  halo->path = "/FX/AvatarSwitch/";
  BundleIDChartData::instance()->CacheDef(halo);
  // The logic is loaded into the shared def of animal "150" before any body is built from it. The
  // node is written in lower case, while the node itself is called Head_Accessory_Attach.
  AvatarChartData::GetDefWithDefID("150")->LoadLogic(
      R"({"attachBundleID":"9902","attachNodeName":"head_accessory_attach"})");
  // Counts direct children whose name starts with "Halo", so a copy with a suffix after the name
  // is counted as well.
  const auto halos = [](Engine::Transform* under) {
    int count = 0;
    for (int i = 0; i < under->childCount(); ++i)
      if (under->GetChild(i)->name().rfind("Halo", 0) == 0) ++count;
    return count;
  };
  struct Case {
    const char* name;
    int refreshes;
    bool sameFrame;
  };
  // The last case makes its two calls with no frame between them, so the second may come before
  // the first has attached anything.
  const Case cases[] = {{"one refresh", 1, false}, {"three refreshes", 3, false}, {"two calls in one frame", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorMesh* mesh = Built();
    for (int i = 0; i < c.refreshes; ++i) {
      if (c.sameFrame) {
        mesh->AttachBundleID();
        continue;
      }
      // The ids 30, 31 and 32 make every refresh a change to another record instead of a repeat of
      // the same one.
      auto next = std::make_shared<AvatarInfo>(30 + i);
      next->setDefID("150");
      bool heard = false;
      actor_->UpdateAvatarInfo(next, [&heard](ActorBase*) { heard = true; }, false);
      ASSERT_TRUE(Frames([&] { return heard; })) << t_->log().Dump();
      t_->Frames(5);
    }
    t_->Frames(5);
    Engine::Transform* head = mesh->GetAccessoryAttachNodeTransform(ActorMeshAttachNode::Head_Accessory_Attach);
    ASSERT_NE(head, nullptr);
    // Zero would mean that a refresh lost the extra object, two or more that refreshes pile it up.
    EXPECT_EQ(halos(head), 1) << t_->log().Dump();
    EXPECT_EQ(halos(mesh->transform()), 0) << "nothing left waiting under the mesh";
    Engine::Object::DestroyImmediate(mesh->gameObject());
  }
}

}  // namespace
