// The preview stage's cameras and pet slots on a live viewer: the views and the one enabled
// camera, the centre camera's shift beside a pet, the pet station turning every camera off, the
// zoom sequence, the turns that make the avatar dizzy, and the pets entering, leaving and being
// refused to a non-member's secondary slot ("ps" read from the recording server).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "content/cache/CacheManager.h"
#include "core/Core.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_AvatarViewer_SpinCheck.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "ui/pets/UI_Window_PetStation.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace {

using Engine::GameObject;
using Engine::VirtualCamera;
using Mode = UI_AvatarCustomizer::Mode;

// Builds a live stage by hand for each test: a premium user with one avatar and three pets, a
// viewer with eleven named cameras, and a pet template with one-second clips. The tests call the
// viewer directly, move time on with Seconds and read the result through Enabled, the viewer's own
// fields or the recorded requests. Much of the setup lives in static state, so the constructor
// resets that state first and the destructor takes the instances down again.
class UI_AvatarViewerStageTest : public ::testing::Test {
 protected:
  UI_AvatarViewerStageTest() : net_(true, 0.1) {
    // Static records can survive from an earlier test in the same process, so they are cleared
    // before this one registers its own user and templates.
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    Core::SetIsResetting(false);
    me_ = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    me_->accountType = AccountType::PremiumMember;
    UserInfo::Me::SetUser(me_);
    avatar_ = std::make_shared<AvatarInfo>(3);
    avatar_->setUserInfo(me_);
    me_->AddAvatar(avatar_);
    me_->CurrentAvInfo = avatar_;
    // The tests address these by position: pets_[0] is id 9, pets_[1] is id 14 and pets_[2] is id
    // 15. Each needs its owner set as well as being added to the user.
    for (int32_t id : {9, 14, 15}) {
      auto pet = std::make_shared<PetInfo>(id);
      pet->setUserInfo(me_);
      me_->AddPet(pet);
      pets_.push_back(pet);
    }
    // The pet template's body carries the enter and exit clips; the exit lasts 1 s.
    GameObject* petTemplate = GameObject::CreateTemplate("Stage pet");
    petTemplate->AddComponent<ActorBase>();
    petTemplate->AddComponent<ActorMesh>();
    auto* clips = petTemplate->AddComponent<Engine::Animation>();
    for (const char* name : {"petEnter", "petExit"}) {
      auto clip = std::make_shared<Engine::AnimationClip>(name);
      // The waits in the pet tests are measured against this length: 1.3 s outlasts an exit, while
      // a single 0.1 s frame does not.
      clip->SetLength(1.0f);
      clips->AddClip(clip, name);
    }
    // Registered under the key used for pets outside the station; the nurturing test adds a second
    // template under another key and expects the viewer to pick between them.
    AvatarManager::SetActorTemplate("30212", petTemplate);
    GameObject* viewerObject = GameObject::Create("UI_AvatarViewer");
    viewerObject->SetActive(false);
    viewer_ = viewerObject->AddComponent<UI_AvatarViewer>();
    for (const char* name : {"camCenter", "camTopRight", "camTopCenter", "camTopCenter_dinos", "camPet", "camPet2",
                             "camAvatar", "camColorMenu", "camOutfits", "camPetRename", "camPet2Rename"}) {
      auto* camera = GameObject::Create(name)->AddComponent<VirtualCamera>();
      // The x of 0.5 matches neither position expected of the centre camera, 0 or 0.22, so a move
      // that left x alone would show. The y and z must come through unchanged.
      camera->transform()->SetLocalPosition(Engine::Vector3(0.5f, 1, 2));
      // Each camera is entered both in the viewer's full list and in the fixture's map, and is
      // then assigned to its named field. A new stage camera needs all three, or Enabled cannot
      // report it by name.
      viewer_->cam.allCameras.emplace_back(camera);
      cameras_[name] = camera;
    }
    viewer_->cam.camCenter = cameras_["camCenter"];
    viewer_->cam.camTopRight = cameras_["camTopRight"];
    viewer_->cam.camTopCenter = cameras_["camTopCenter"];
    viewer_->cam.camTopCenter_dinos = cameras_["camTopCenter_dinos"];
    viewer_->cam.camPet = cameras_["camPet"];
    viewer_->cam.camPet2 = cameras_["camPet2"];
    viewer_->cam.camAvatar = cameras_["camAvatar"];
    viewer_->cam.camColorMenu = cameras_["camColorMenu"];
    viewer_->cam.camOutfits = cameras_["camOutfits"];
    viewer_->cam.camPetRename = cameras_["camPetRename"];
    viewer_->cam.camPet2Rename = cameras_["camPet2Rename"];
    viewer_->playerParent = GameObject::Create("PlayerParent")->transform();
    viewer_->petParent = GameObject::Create("PetParent")->transform();
    viewer_->pet2Parent = GameObject::Create("Pet2Parent")->transform();
    viewer_->isOn = true;
    UI_AvatarViewer::SetInstance(viewer_);  // kept out of the managed calls: Seconds drives its frames
    rooms_ = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms_->InitInternal();
  }
  // The body runs before the members are destroyed, so the static instances and the station flag
  // are reset while the harness and the records still exist.
  ~UI_AvatarViewerStageTest() override {
    UI_AvatarCustomizer::SetInstance(nullptr);
    UI_AvatarViewer::SetInstance(nullptr);
    UI_Window_PetStation::exists = false;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    AvatarManager::ResetStatics();
  }

  // The one enabled stage camera ("" for none, "several" for more).
  std::string Enabled() const {
    std::string found;
    // The first enabled camera gives its name and a second one replaces it with "several", which
    // further ones leave in place. With camPet and camPet2 both on the result is "several", so
    // comparing with one name also proves that the other cameras are off.
    for (const auto& [name, camera] : cameras_)
      if (camera->enabled()) found = found.empty() ? name : "several";
    return found;
  }
  // Each call makes a new window and installs it as the current customizer, replacing the one
  // before. The mode is set before the instance is published, so the viewer does not meet a
  // customizer with an unset mode.
  UI_AvatarCustomizer* Customizer(Mode mode) {
    GameObject* window = GameObject::Create(UI_AvatarCustomizer::_windowId);
    window->SetActive(false);
    auto* customizer = window->AddComponent<UI_AvatarCustomizer>();
    customizer->_currentMode = mode;
    UI_AvatarCustomizer::SetInstance(customizer);
    return customizer;
  }
  // Frames of 0.1 s, each with the viewer's own per-frame step.
  void Seconds(float seconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.7 s gives 7 frames and 4.5 s gives 45.
    for (int i = static_cast<int>(seconds * 10 + 0.5f); i > 0; --i) {
      // The world advances first and the viewer steps after it, so the viewer's timers see the
      // time of the frame just run.
      net_.t().Frames(1);
      viewer_->UpdateInternal();
    }
  }
  // Each turn is two enters and one exit, and must count once. Five turns send ten enters, yet
  // spinCount is expected to be 5. No frame runs in here, so all the turns of a call fall at the
  // same moment.
  void Turns(UI_AvatarViewer_SpinCheck* check, int count) {
    for (int i = 0; i < count; ++i) {
      check->OnTriggerEnter(nullptr);
      check->OnTriggerEnter(nullptr);  // not armed again until the collider leaves
      check->OnTriggerExit(nullptr);
    }
  }
  // Returns the first two parameters of each "ps" request in sending order. A request with fewer
  // than two still appears, as "?", so it cannot pass for no request at all.
  std::vector<std::string> SentPetSwitches() {
    std::vector<std::string> out;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "ps") out.push_back(r.parameters.size() >= 2 ? r.parameters[0] + " " + r.parameters[1] : "?");
    return out;
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  TestSupport::NetHarness net_;
  std::shared_ptr<UserInfo> me_;
  std::shared_ptr<AvatarInfo> avatar_;
  std::vector<std::shared_ptr<PetInfo>> pets_;
  // The viewer, the room manager and the cameras are held as plain pointers to components on
  // engine objects; the fixture does not delete them.
  UI_AvatarViewer* viewer_ = nullptr;
  RoomManager* rooms_ = nullptr;
  std::map<std::string, VirtualCamera*> cameras_;
};

TEST_F(UI_AvatarViewerStageTest, EachViewEnablesItsOneCameraAndThePetStationTurnsAllOff) {
  viewer_->MoveToTopRight();
  EXPECT_EQ(Enabled(), "camTopRight");
  // The rows run in order on one viewer, so each also proves that the camera of the row before was
  // switched off. Mode::None is used here to mean that no customizer exists.
  struct Case {
    const char* view;
    void (*move)(UI_AvatarViewer&);
    Mode mode;
    const char* camera;
    bool zoomedToPet;
  } cases[] = {
      {"center", [](UI_AvatarViewer& v) { v.SetToCenter(); }, Mode::Avatar, "camCenter", false},
      {"colour", [](UI_AvatarViewer& v) { v.MoveForColor(); }, Mode::Avatar, "camColorMenu", false},
      {"pet in Pet mode", [](UI_AvatarViewer& v) { v.MoveToPet(); }, Mode::Pet, "camPet", true},
      {"pet in Pet_Secondary mode", [](UI_AvatarViewer& v) { v.MoveToPet(); }, Mode::Pet_Secondary, "camPet2", true},
      {"rename in Pet mode", [](UI_AvatarViewer& v) { v.MoveToPetRename(); }, Mode::Pet, "camPetRename", true},
      {"rename without a customizer", [](UI_AvatarViewer& v) { v.MoveToPetRename(); }, Mode::None, "camPet2Rename", true},
      {"outfit", [](UI_AvatarViewer& v) { v.MoveToOutfit(); }, Mode::Avatar, "camOutfits", true},
      {"top centre", [](UI_AvatarViewer& v) { v.MoveToTopCenter(); }, Mode::Avatar, "camTopCenter", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    // Without a customizer there is no mode to ask, and the rename view is then expected to fall
    // to the second pet's camera.
    if (c.mode != Mode::None) Customizer(c.mode);
    else UI_AvatarCustomizer::SetInstance(nullptr);
    c.move(*viewer_);
    EXPECT_EQ(Enabled(), c.camera);
    // The flag is not limited to pet views: the outfit row expects it to be true as well.
    EXPECT_EQ(viewer_->camZoomedToPet, c.zoomedToPet);
  }
  // A dino on the stage: the top-right view is the dinos' top centre.
  auto dino = std::make_shared<AvatarDef>();
  dino->defID = "77";
  dino->isDino_ = true;
  viewer_->avatarInfo = std::make_shared<AvatarInfo>(5);
  viewer_->avatarInfo->def = dino;
  viewer_->MoveToTopRight();
  EXPECT_EQ(Enabled(), "camTopCenter_dinos");

  // The dinos' camera is still on here, so the first move proves that the station turns a camera
  // off. The next two start with none on and prove that they do not turn one on.
  UI_Window_PetStation::exists = true;
  // Plain functions, not pointers to members: the sanitizer's type check misreads calls through those.
  using Move = void (*)(UI_AvatarViewer&);
  for (Move move : {Move([](UI_AvatarViewer& v) { v.MoveToTopRight(); }), Move([](UI_AvatarViewer& v) { v.MoveToPet(); }),
                    Move([](UI_AvatarViewer& v) { v.MoveToCenter(); })}) {
    move(*viewer_);
    EXPECT_EQ(Enabled(), "");
  }
}

TEST_F(UI_AvatarViewerStageTest, TheCentreViewShiftsBesideAShownPrimaryPet) {
  viewer_->MoveToCenter();
  EXPECT_EQ(cameras_["camCenter"]->transform()->localPosition(), Engine::Vector3(0, 1, 2));
  viewer_->SpawnPet(pets_[0], false, false, 2, 2, -1);
  ASSERT_TRUE(viewer_->spawnedPetMeshPrimary);
  viewer_->MoveToCenter();
  EXPECT_EQ(cameras_["camCenter"]->transform()->localPosition(), Engine::Vector3(0.22f, 1, 2));
  EXPECT_EQ(Enabled(), "camCenter");
  // SetToCenter also selects this camera but leaves its position alone, so the 0.22 from the
  // preceding move stays.
  viewer_->SetToCenter();
  EXPECT_EQ(cameras_["camCenter"]->transform()->localPosition(), Engine::Vector3(0.22f, 1, 2)) << "no shift";
}

// With a delay of 1 s the checks fall at 0.5 s (not run yet), 1.2 s (run once), 2.4 s (back at the
// top right) and 3.6 s (sequence over). An actor that is not on the stage gets no zoom, but its
// action and the rest of the timing are the same.
TEST_F(UI_AvatarViewerStageTest, AZoomSequenceRunsItsActionAfterTheDelayAndReturnsToTopRight) {
  UI_AvatarCustomizer* customizer = Customizer(Mode::Avatar);
  // Sits on the customizer's own object, and its target must be the player's parent again once the
  // view has returned.
  auto* spin = customizer->gameObject()->AddComponent<UI_SpinWithMouse>();
  viewer_->spawnedAvatar = GameObject::Create("(Avatar_UI) kid")->AddComponent<ActorBase>();
  struct Case {
    const char* actor;
    ActorBase* target;
    const char* zoomed;
  } cases[] = {{"the stage avatar", viewer_->spawnedAvatar.get(), "camAvatar"},
               {"an actor not on the stage", GameObject::Create("Other")->AddComponent<ActorBase>(), "camTopRight"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actor);
    viewer_->MoveToTopRight();
    // The action holds a reference to this local, so the row waits for the sequence to end before
    // it leaves the scope.
    int runs = 0;
    viewer_->StartActorBaseZoomSequence(c.target, 1.0f, [&runs] { ++runs; });
    EXPECT_TRUE(viewer_->sequenceInProgress);
    EXPECT_EQ(Enabled(), c.zoomed);
    Seconds(0.5f);
    EXPECT_EQ(runs, 0);
    Seconds(0.7f);
    EXPECT_EQ(runs, 1);
    Seconds(1.2f);
    EXPECT_EQ(Enabled(), "camTopRight");
    EXPECT_EQ(spin->target.get(), viewer_->playerParent.get());
    EXPECT_TRUE(viewer_->sequenceInProgress) << "until the delay after the return";
    Seconds(1.2f);
    EXPECT_FALSE(viewer_->sequenceInProgress);
  }
}

TEST_F(UI_AvatarViewerStageTest, EightTurnsWithinFourSecondsMakeTheAvatarDizzyOnce) {
  // A body built from a cached model with an animator (states are asked of a built body).
  if (!CacheManager::instance()) {
    // Made only when no cache instance exists yet, as the model below has to be stored in it
    // before the build starts.
    auto* cache = GameObject::Create("CacheManager")->AddComponent<CacheManager>();
    cache->InitInternal();
    cache->Init();
  }
  GameObject* model = GameObject::Create("StageModel");
  model->AddComponent<Engine::Animator>();
  GameObject* body = GameObject::Create("Body");
  body->AddComponent<Engine::SkinnedMeshRenderer>();
  body->transform()->SetParent(model->transform(), false);
  // The key joins the definition's bundleID "stage" with the Low quality that StartBuild is given;
  // change one and the others have to follow.
  CacheManager::instance()->SetInstanceWithHash(CacheGroup::ActorMesh, "stageLow", model, false);
  auto animal = std::make_shared<AvatarDef>();
  animal->defID = "101";
  animal->bundleID = "stage";
  animal->fullBundleID = "/avatars/stage/";
  GameObject* avatarObject = GameObject::Create("(Avatar_UI) kid");
  viewer_->spawnedPlayer = avatarObject->AddComponent<ActorMesh>();
  viewer_->spawnedPlayer->SetAvatarDef(animal);
  const Engine::Coroutine build = viewer_->spawnedPlayer->StartBuild(AssetQualityLevel::Low, AssetQualityLevel::Low);
  // Each pass is one frame of 0.1 s, so the build gets at most 4 s. The assertion after it stops
  // the test early, since the animation checks mean nothing on an unbuilt body.
  for (int i = 0; i < 40 && !build.IsFinished(); ++i) Seconds(0.1f);
  ASSERT_TRUE(viewer_->spawnedPlayer->finishedBuilding());
  auto* spin = GameObject::Create("Spin")->AddComponent<UI_SpinWithMouse>();
  // The list includes a null entry, which the viewer has to pass over when it switches spinning
  // off and on.
  viewer_->UpdateCurrentSpinScripts({spin, nullptr});
  // It is given no viewer, so its turns reach the one installed as the instance by the fixture.
  auto* check = GameObject::Create("SpinCheck")->AddComponent<UI_AvatarViewer_SpinCheck>();

  // Five turns, a pause past the burst's 4 s, three more: no eight within one burst.
  Turns(check, 5);
  EXPECT_EQ(viewer_->spinCount, 5);
  Seconds(4.5f);
  EXPECT_EQ(viewer_->spinCount, 0);
  // These bring the total to eight, but the first five have expired, so the count is 3 and nothing
  // happens.
  Turns(check, 3);
  Seconds(0.2f);
  EXPECT_EQ(viewer_->spinCount, 3);
  EXPECT_NE(viewer_->spawnedPlayer->CurrentAnimationName(), "Selection_Dizzy");

  // A new burst: seven turns do nothing, the eighth within its 4 s makes the avatar dizzy.
  Seconds(4.0f);
  // The last three turns are 4.2 s old by now and no longer count. Had they stayed, 3 + 7 would
  // have passed eight and the next check would fail.
  Turns(check, 7);
  Seconds(0.2f);
  EXPECT_NE(viewer_->spawnedPlayer->CurrentAnimationName(), "Selection_Dizzy");
  Turns(check, 1);
  Seconds(0.2f);
  EXPECT_EQ(viewer_->spawnedPlayer->CurrentAnimationName(), "Selection_Dizzy");
  // Reaching eight clears the count at once, so a further turn starts from zero instead of setting
  // it off again.
  EXPECT_EQ(viewer_->spinCount, 0);
  EXPECT_FALSE(spin->enabled());
  EXPECT_EQ(spin->speed, 0);
  // With the 0.2 s above this makes 2.2 s since the eighth turn, just past the 2 s for which
  // spinning is held off.
  Seconds(2.0f);
  EXPECT_TRUE(spin->enabled()) << "spinning comes back 2 s later";
  EXPECT_EQ(spin->speed, 1);

  // The buddy card never makes it dizzy.
  viewer_->spawnedPlayer->SetCurrentAnimationName("Movement");
  viewer_->theme = UI_AvatarViewer::ThemeSelection::buddyCard;
  // Nine turns would be enough on the other theme. The animation name was replaced beforehand, so
  // the earlier dizzy state cannot be mistaken for a new one.
  Turns(check, 9);
  Seconds(0.5f);
  EXPECT_NE(viewer_->spawnedPlayer->CurrentAnimationName(), "Selection_Dizzy");
}

TEST_F(UI_AvatarViewerStageTest, APrimaryPetEntersAndLeavesWithItsClipsAndTheSameRecordDoesNothing) {
  viewer_->SpawnPet(pets_[0], false, false, 2, 2, -1);
  // Kept to compare identities. Once the pet has been destroyed the pointer may still be compared
  // with another, but not followed.
  ActorBase* first = viewer_->spawnedPetAvatarPrimary.get();
  ASSERT_NE(first, nullptr);
  viewer_->onPetSpawnedFinished(pets_[0], false);  // the actor has finished building
  Seconds(0.3f);
  // Belongs to the first pet's body, so it can be read while that pet is leaving, but not after
  // the 1.3 s wait below.
  auto* clips = viewer_->spawnedPetMeshPrimary->gameObject()->GetComponent<Engine::Animation>();
  EXPECT_TRUE(clips->IsPlaying("petEnter"));
  EXPECT_EQ(viewer_->spawnedPetMeshPrimary->transform()->parent(), viewer_->petParent.get());
  EXPECT_EQ(viewer_->_petSpawnCount, 1);

  // Spawning the record already shown must keep the same actor and put nothing in the leaving
  // slot.
  viewer_->SpawnPet(pets_[0], false, false, 2, 2, -1);
  EXPECT_EQ(viewer_->spawnedPetAvatarPrimary.get(), first);
  EXPECT_FALSE(viewer_->spawnedPetAvatarToDestroy);

  // Another pet: the first plays its exit (1 s) and is then destroyed.
  viewer_->SpawnPet(pets_[1], false, false, 2, 2, -1);
  // The replaced pet moves to the leaving slot while the new one takes the primary slot at once,
  // so both exist until the exit clip ends.
  EXPECT_EQ(viewer_->spawnedPetAvatarToDestroy.get(), first);
  EXPECT_TRUE(clips->IsPlaying("petExit"));
  ActorBase* second = viewer_->spawnedPetAvatarPrimary.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  Seconds(1.3f);
  EXPECT_FALSE(viewer_->spawnedPetAvatarToDestroy);
  // The timer reads -1 when no pet is waiting to be destroyed.
  EXPECT_EQ(viewer_->_petDestroyTimer, -1);
  EXPECT_TRUE(viewer_->spawnedPetAvatarPrimary);

  // A third while the second still leaves: every pet of the slot goes at once, the new one comes.
  viewer_->SpawnPet(pets_[2], false, false, 2, 2, -1);
  // A Ref turns false when its object is destroyed, which a plain pointer could not show. It holds
  // pets_[1], which has just begun to leave because pets_[2] arrived.
  Engine::Ref<ActorBase> leaving(viewer_->spawnedPetAvatarToDestroy.get());
  ASSERT_TRUE(leaving);
  viewer_->SpawnPet(pets_[0], false, false, 2, 2, -1);
  // One frame is a tenth of the exit clip, so a pet gone by now was not waiting for it.
  net_.t().Frames(1);
  EXPECT_FALSE(leaving) << "destroyed without waiting for its clip";
  EXPECT_FALSE(viewer_->spawnedPetAvatarToDestroy);
  ASSERT_TRUE(viewer_->spawnedPetAvatarPrimary);
  EXPECT_EQ(viewer_->spawnedPetAvatarPrimary->info().get(), pets_[0].get());
  EXPECT_EQ(viewer_->petParent->childCount(), 1) << "only the new pet's body";
}

TEST_F(UI_AvatarViewerStageTest, ASecondaryPetComesAndGoesAtOnceAndANonMembersIsRefused) {
  viewer_->SpawnPet(pets_[1], true, false, 2, 2, -1);
  ASSERT_TRUE(viewer_->spawnedPetMeshSecondary);
  // A secondary pet is parked 100 units below the stage while it builds, and the finished call
  // brings it to the origin.
  EXPECT_EQ(viewer_->spawnedPetMeshSecondary->transform()->localPosition(), Engine::Vector3(0, -100, 0));
  viewer_->onPetSpawnedFinished(pets_[1], true);  // the actor has finished building
  EXPECT_EQ(viewer_->spawnedPetMeshSecondary->transform()->localPosition(), Engine::Vector3(0, 0, 0))
      << "shown at once, no clip";
  Engine::Ref<ActorBase> first(viewer_->spawnedPetAvatarSecondary.get());
  // A null record empties the slot. For a member this is only a change on the stage, so no "ps"
  // request may go out.
  viewer_->SpawnPet(nullptr, true, false, 2, 2, -1);
  net_.t().Frames(1);
  EXPECT_FALSE(first) << "destroyed at once";
  EXPECT_TRUE(SentPetSwitches().empty());

  me_->accountType = AccountType::NonMember;
  viewer_->SpawnPet(pets_[2], true, false, 2, 2, -1);
  net_.t().Frames(1);
  EXPECT_FALSE(viewer_->spawnedPetAvatarSecondary);
  // The refusal leaves the slot empty and sends exactly one request, with the parameters 0 and 1.
  EXPECT_EQ(SentPetSwitches(), (std::vector<std::string>{"0 1"}));
}

TEST_F(UI_AvatarViewerStageTest, ANurturedPetEntersTheStationStageWithTheStationsSound) {
  // The station's stage pet: its template carries the nurturing clips.
  GameObject* stationTemplate = GameObject::CreateTemplate("Station pet");
  stationTemplate->AddComponent<ActorBase>();
  stationTemplate->AddComponent<ActorMesh>();
  auto* clips = stationTemplate->AddComponent<Engine::Animation>();
  for (const char* name : {"petEnterNurturing", "petExitNurturing"}) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->SetLength(1.0f);
    clips->AddClip(clip, name);
  }
  AvatarManager::SetActorTemplate("58243", stationTemplate);
  UI_Window_PetStation::audioSFXpetEnter = GameObject::Create("StationPetEnter")->AddComponent<CoreAudioSource>();
  std::vector<std::string> played;
  // The watcher writes into a local of this test, so it is removed at the end before that local
  // goes away.
  CoreAudioManager::playWatcher = [&played](const std::string& line) { played.push_back(line); };
  Customizer(Mode::Pet_Nurturing);
  struct Case {
    bool station;
    float yaw;
    size_t stationSounds;
  } cases[] = {{true, 335, 1}, {false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station ? "at the station" : "elsewhere");
    UI_Window_PetStation::exists = c.station;
    played.clear();
    // Empties the stage between rows, so the second row does not find the station's pet still in
    // the primary slot. Each row also uses its own record.
    viewer_->DestroySpawnedPets();
    viewer_->SpawnPet(pets_[c.station ? 0 : 1], false, false, 2, 2, -1);
    ASSERT_TRUE(viewer_->spawnedPetMeshPrimary);
    auto* body = viewer_->spawnedPetMeshPrimary->gameObject()->GetComponent<Engine::Animation>();
    ASSERT_NE(body, nullptr);
    // Only the station's template has this clip, so finding its state on the body shows which
    // template the pet was made from.
    EXPECT_EQ(body->GetState("petEnterNurturing") != nullptr, c.station) << "the station's own pet template";
    viewer_->onPetSpawnedFinished(pets_[c.station ? 0 : 1], false);
    // The parent is turned to 335 degrees at the station, and must be back at 0 elsewhere even
    // though the row before turned it.
    EXPECT_NEAR(viewer_->petParent->localEulerAngles().y, c.yaw, 0.01f);
    EXPECT_EQ(std::count(played.begin(), played.end(), "PlayUISound StationPetEnter"), c.stationSounds);
    if (c.station) {
      EXPECT_TRUE(body->IsPlaying("petEnterNurturing"));
    }
  }
  CoreAudioManager::playWatcher = nullptr;
  UI_Window_PetStation::audioSFXpetEnter = nullptr;
}

}  // namespace
