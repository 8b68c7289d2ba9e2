// The wishing well: the coin's power, the wish camera and its framing, the local reveal with its
// certificates, the rising pets and their spots, the world's completion display and the star path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Network.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "model/PetInfo.h"
#include "net/replies/room/RoomReplyMessages.h"
#include "support/client/NetHarness.h"
#include "ui/customize/UI_Popup_PetAdoption.h"
#include "ui/pets/UI_Window_WishBuilder.h"
#include "world/machines/StarCrystalFX.h"
#include "world/machines/WishingWell.h"
#include "world/machines/WishingWellAudio.h"
#include "world/machines/WishingWellReveal.h"
#include "world/machines/WishingWellStage.h"
#include "world/machines/WishingWellStarPathController.h"
#include "world/machines/WishingWellStarPathVertex.h"
#include "world/machines/WishingWellWishReveal.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Counts how many times its object is switched on. The tests read the difference between two
// counts, so enables that happen while the well is being built do not matter. It also shows an
// off-and-on restart, which a look at the final active state would miss.
class EnableCounter : public Engine::Behaviour {
  KVRT_TYPE(EnableCounter, Engine::Behaviour, "EnableCounter")

 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

// Passing false to SetParent keeps the child's local pose, so a new child sits at its parent's
// origin wherever the parent stands.
GameObject* WellChild(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Shared base for the well, reveal, foliage and star path tests. The builder window, the
// certificate list, the sound watcher and the last completion are static and outlive a test, so
// they are reset on both sides of each one. Time moves only when a test asks for frames.
class WishingWellTest : public ::testing::Test {
 protected:
  // The 0.1 is the length of a frame in seconds. Seconds() and Advance() divide by the same
  // number, so all three have to change together.
  WishingWellTest() : net_(true, 0.1) { OV::Waiters::WaitController::Init(); }
  void SetUp() override {
    UI_Window_WishBuilder::CloseWindow();
    UI_Popup_PetAdoption::Openings().clear();
    UI_Popup_PetAdoption::Close();
    // A value of -1 means that no completion is known yet; the foliage test relies on it to see
    // the first request go out.
    WishingWellReveal::_lastValue = -1;
    // The watcher captures this fixture, so TearDown has to clear it before the fixture is
    // destroyed; a later sound would otherwise write into a dead vector.
    CoreAudioManager::playWatcher = [this](const std::string& played) { played_.push_back(played); };
  }
  void TearDown() override {
    CoreAudioManager::playWatcher = nullptr;
    UI_Window_WishBuilder::CloseWindow();
    UI_Popup_PetAdoption::Openings().clear();
    UI_Popup_PetAdoption::Close();
    WishingWellReveal::_lastValue = -1;
  }
  // Turns seconds into whole frames. The added half rounds to the nearest frame, because a float
  // quotient can land just below a whole number and would then lose a frame when truncated: 1.2 s
  // gives about 12.5, hence 12 frames.
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds / 0.1f + 0.5f)); }

  // A well with its coin, effects, camera, timelines, sounds and a stage with a reveal template.
  WishingWell* MakeWell(double wishSeconds = 3) {
    GameObject* root = GameObject::Create("WishingWell");
    well_ = root->AddComponent<WishingWell>();
    GameObject* coin = WellChild(root, "coin holder");
    // Both coins and the three coin effects hang below this holder, so hiding the holder hides
    // them together.
    well_->parentWishingCoin = coin->transform();
    well_->wishingCoinObject = WellChild(coin, "coin");
    well_->refiningCoinObject = WellChild(coin, "refining coin");
    well_->fxPower = WellChild(coin, "power")->AddComponent<Engine::ParticleSystem>();
    well_->fxCoinSparkles = WellChild(coin, "sparkles")->AddComponent<Engine::ParticleSystem>();
    GameObject* burst = WellChild(coin, "burst");
    // The counter sits on the very object that the well uses as its burst, so an enable here means
    // one burst.
    burstCounter_ = burst->AddComponent<EnableCounter>();
    well_->fxPowerAdjusted = burst->transform();
    well_->fxReveal = WellChild(root, "reveal fx")->AddComponent<Engine::ParticleSystem>();
    well_->camWish = WellChild(root, "cam wish")->AddComponent<Engine::VirtualCamera>();
    auto* director = WellChild(root, "wish timeline")->AddComponent<Engine::PlayableDirector>();
    // The timeline has to wait for a wish instead of starting as soon as its object exists.
    director->playOnAwake = false;
    auto asset = std::make_shared<Engine::TimelineAsset>();
    // The reveal's length is derived from this duration: 3 s less 0.5 s makes the local reveal end
    // 2.5 s after the wish.
    asset->fixedDuration = wishSeconds;
    director->playableAsset = asset;
    well_->directorLocalPlayerWish = director;
    auto* audio = WellChild(root, "audio")->AddComponent<WishingWellAudio>();
    audio->cameraZoom_02 = WellChild(audio->gameObject(), "cameraZoom_02")->AddComponent<CoreAudioSource>();
    well_->wishingWellAudio = audio;

    GameObject* stageGo = WellChild(root, "stage");
    stage_ = stageGo->AddComponent<WishingWellStage>();
    stage_->spawnLocationLocalPlayer = WellChild(stageGo, "local spot")->transform();
    // The reveal is a template, not a live object; a copy of it is expected under the spawn spot
    // when a pet rises.
    GameObject* tmpl = GameObject::CreateTemplate("WishReveal");
    auto* reveal = tmpl->AddComponent<WishingWellWishReveal>();
    GameObject* holder = GameObject::Create("pets");
    holder->transform()->SetParent(tmpl->transform(), false);
    reveal->petParent = holder->transform();
    stage_->wishRevealTemplate = reveal->gameObject();
    well_->wishingWellStage = stage_;
    // Start-up is run by hand and comes last, when the references above are set. Its visible
    // result is the hidden coin holder that the first test checks.
    well_->MStart();
    return well_;
  }
  std::shared_ptr<PetInfo> Pet(int32_t invId) {
    auto pet = std::make_shared<PetInfo>(invId);
    return pet;
  }
  // Lists the pets of the certificates opened so far, oldest first, with -1 for an opening without
  // a pet. It is a history, not a list of what is on screen: closing the popup does not remove an
  // entry, so after 11 is closed and 12 opens the result is 11, 12.
  std::vector<int32_t> Certificates() const {
    std::vector<int32_t> ids;
    for (const auto& opening : UI_Popup_PetAdoption::Openings()) ids.push_back(opening.pet ? opening.pet->invId : -1);
    return ids;
  }
  // Counts exact matches of the whole recorded text; each comparison adds 0 or 1.
  size_t Played(const std::string& what) const {
    size_t n = 0;
    for (const std::string& p : played_) n += p == what;
    return n;
  }

  TestSupport::NetHarness net_;
  // These pointers stay null until MakeWell fills them, and they do not own what they point to. A
  // test that destroys the well must not use them afterwards.
  WishingWell* well_ = nullptr;
  WishingWellStage* stage_ = nullptr;
  EnableCounter* burstCounter_ = nullptr;
  std::vector<std::string> played_;
};

// Power level drives both coin effects in proportion: 5 particles a second and 0.2 of radius per
// level, so level 3 gives 15 and 0.6. The burst belongs to a rise alone.
TEST_F(WishingWellTest, TheCoinGlowsWithThePriceAndBurstsOnlyWhenItRises) {
  WishingWell* well = MakeWell();
  EXPECT_FALSE(well->parentWishingCoin->gameObject()->activeSelf()) << "the coin holder is hidden at start";
  well->StartWish();
  struct Case {
    int level;
    bool additive;
    float rate, radius;
    int bursts;
  };
  // The rows run in order on the same well, so each one starts from the level the row before it
  // left. Going 3, 1, 4, 2 alternates rises and falls: 1 to 4 must burst, while 3 to 1 and 4 to 2
  // must not.
  const Case cases[] = {{3, true, 15, 0.6f, 1}, {1, false, 5, 0.2f, 0}, {4, true, 20, 0.8f, 1}, {2, false, 10, 0.4f, 0}};
  for (const Case& c : cases) {
    // Taken anew for each row, so that the check sees this row's bursts and not the running total.
    const int before = burstCounter_->enables;
    well->SetCoinPowerLevel(c.level, c.additive);
    for (Engine::ParticleSystem* ps : {well->fxPower.get(), well->fxCoinSparkles.get()}) {
      EXPECT_FLOAT_EQ(ps->emission().rateOverTime.constant, c.rate) << "level " << c.level;
      EXPECT_FLOAT_EQ(ps->shape().radius, c.radius) << "level " << c.level;
    }
    EXPECT_EQ(burstCounter_->enables - before, c.bursts) << "level " << c.level;
  }
  // The two coins swap places: exactly one of them is active after either call.
  well->ToggleRefiningCoin(true);
  EXPECT_FALSE(well->wishingCoinObject->activeSelf());
  EXPECT_TRUE(well->refiningCoinObject->activeSelf());
  well->ToggleRefiningCoin(false);
  EXPECT_TRUE(well->wishingCoinObject->activeSelf());
  EXPECT_FALSE(well->refiningCoinObject->activeSelf());
}

// The camera is on while the builder window exists, and the well brings it into line in MUpdate.
// That is why MUpdate is called by hand after the window opens and after it closes, before the
// camera is checked.
TEST_F(WishingWellTest, TheWishCameraLivesWithTheBuilderAndSlidesItsFraming) {
  WishingWell* well = MakeWell();
  well->MUpdate();
  EXPECT_FALSE(well->camWish->enabled());
  well->StartWish();
  EXPECT_TRUE(UI_Window_WishBuilder::exists);
  EXPECT_EQ(UI_Window_WishBuilder::well.get(), well);
  EXPECT_TRUE(well->parentWishingCoin->gameObject()->activeSelf());
  well->MUpdate();
  EXPECT_TRUE(well->camWish->enabled());

  // The framing slides instead of jumping. From 0.5 it must be strictly between the two ends after
  // 1 s and exactly on 0.65 after 2.2 s.
  well->SetVirtualCameraOffset(true);
  Seconds(1);
  EXPECT_GT(well->camWish->screenX, 0.5f);
  EXPECT_LT(well->camWish->screenX, 0.65f);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(well->camWish->screenX, 0.65f);
  // Asking for the framing already in place must change nothing, so the zoom count stays at 1
  // until the framing really goes back.
  well->SetVirtualCameraOffset(true);
  EXPECT_EQ(Played("PlayUISound cameraZoom_02"), 1u) << "the same framing again plays no zoom";
  well->SetVirtualCameraOffset(false);
  EXPECT_EQ(Played("PlayUISound cameraZoom_02"), 2u);
  Seconds(2.2f);
  EXPECT_FLOAT_EQ(well->camWish->screenX, 0.5f);

  // The builder's close button: nothing given, not local.
  well->OnWishMade(nullptr, nullptr, false, nullptr);
  // Closing without a wish puts the coin away at once and starts no reveal, since there is no pet
  // and the wish is not local.
  EXPECT_FALSE(well->parentWishingCoin->gameObject()->activeSelf());
  EXPECT_FALSE(well->localPlayerWishRevealing());
  UI_Window_WishBuilder::CloseWindow();
  well->MUpdate();
  EXPECT_FALSE(well->camWish->enabled());
  // Waits past the 2.5 s at which a real local wish would have opened its certificate, so a late
  // one would be caught.
  Seconds(3);
  EXPECT_TRUE(Certificates().empty());
}

// Follows one local wish along its clock, counted from OnWishMade: the pet appears at 1 s, the
// reveal ends at 2.5 s with the first certificate, the twin's follows once that one is closed, and
// the builder goes at about 4.5 s. The waits stop just before and just after these moments, so
// they depend on each other and on the 3 s timeline.
TEST_F(WishingWellTest, ALocalTwinWishRevealsThenShowsOneCertificateAfterTheOther) {
  WishingWell* well = MakeWell(3);
  well->StartWish();
  well->OnWishMade(nullptr, Pet(11), true, Pet(12));
  EXPECT_TRUE(well->localPlayerWishRevealing());
  // The builder is only hidden here. The window itself lives on until 2 s after the reveal, as the
  // last check shows.
  EXPECT_FALSE(UI_Window_WishBuilder::displayRootShown);
  EXPECT_TRUE(well->fxReveal->isPlaying());
  Seconds(0.8f);
  EXPECT_EQ(stage_->spawnLocationLocalPlayer->childCount(), 0) << "the local pet rises 1 s after the wish";
  Seconds(0.4f);
  // An assertion rather than an expectation, because the next line reads child 0 and needs it to
  // exist.
  ASSERT_EQ(stage_->spawnLocationLocalPlayer->childCount(), 1);
  EXPECT_NE(stage_->spawnLocationLocalPlayer->GetChild(0)->gameObject()->GetComponent<WishingWellWishReveal>(), nullptr);

  Seconds(1.1f);  // 2.3 s: the reveal runs for the timeline's 3 s less 0.5 s
  EXPECT_TRUE(well->localPlayerWishRevealing());
  EXPECT_TRUE(Certificates().empty());
  Seconds(0.4f);
  EXPECT_FALSE(well->localPlayerWishRevealing());
  // Checks emission and not isPlaying, since a stopped particle system may still have live
  // particles fading out.
  EXPECT_FALSE(well->fxReveal->isEmitting());
  EXPECT_EQ(Certificates(), (std::vector<int32_t>{11}));
  Seconds(1);
  EXPECT_EQ(Certificates(), (std::vector<int32_t>{11})) << "the twin waits for the first certificate to close";
  // Closing the first certificate is what lets the twin's open; 1 s of waiting before this did
  // not.
  UI_Popup_PetAdoption::Close();
  Seconds(0.3f);
  EXPECT_EQ(Certificates(), (std::vector<int32_t>{11, 12}));
  // This brings the clock to 5 s, past the 4.5 s at which the builder closes.
  Seconds(1);
  EXPECT_FALSE(UI_Window_WishBuilder::exists) << "the builder closes 2 s after the reveal";
}

// The well is destroyed before any frame has run, while its reveal is still pending. The 4 s wait
// passes the 2.5 s point, so a routine that outlived its well would show up as a certificate.
// Nothing touches the well's pointer after the destruction.
TEST_F(WishingWellTest, AWellGoneMidRevealOpensNoCertificate) {
  WishingWell* well = MakeWell(3);
  well->OnWishMade(nullptr, Pet(11), true, nullptr);
  Engine::Object::Destroy(well->gameObject());
  Seconds(4);
  EXPECT_TRUE(Certificates().empty());
}

// A spot counts as free while it has no children, and the first free one in list order is taken.
// Another player's pet skips the 1 s delay of the local one: it is already there after 0.2 s.
TEST_F(WishingWellTest, OthersPetsTakeTheFirstFreeSpotAtOnce) {
  MakeWell();
  GameObject* spots = GameObject::Create("spots");
  std::vector<Engine::Ref<Engine::Transform>> list;
  for (int i = 0; i < 2; ++i) list.emplace_back(WellChild(spots, "spot" + std::to_string(i))->transform());
  stage_->spawnLocations = list;
  EXPECT_EQ(stage_->AvailableSpawnLocation(), list[0].get());
  well_->OnWishMade(nullptr, Pet(21), false, nullptr);
  Seconds(0.2f);
  EXPECT_EQ(list[0]->childCount(), 1);
  EXPECT_EQ(stage_->AvailableSpawnLocation(), list[1].get());
  // Any child occupies a spot, so a plain object is enough to fill the second one.
  WellChild(list[1]->gameObject(), "taken");
  // The choice is random once no spot is free, so it is drawn ten times. Each draw only has to be
  // one of the two spots; how the draws are spread is not checked.
  for (int i = 0; i < 10; ++i) {
    Engine::Transform* shared = stage_->AvailableSpawnLocation();
    EXPECT_TRUE(shared == list[0].get() || shared == list[1].get()) << "every spot taken: a random one";
  }
  // Pets of others must never land on the spot kept for the local player.
  EXPECT_EQ(stage_->spawnLocationLocalPlayer->childCount(), 0);
}

// Spot positions are random, so the test checks limits instead of exact places: how many there
// are, where they lie in the volume, how they are turned and how far apart they stand.
TEST_F(WishingWellTest, TheStageMakesAtMost75SpotsApartInItsVolume) {
  GameObject* volumeGo = GameObject::Create("volume");
  // The volume stands 10 away from the origin to tell local from world coordinates: a spot placed
  // in world space would have x near 10 and break the limit of 1 below.
  volumeGo->transform()->SetPosition({10, 0, 0});
  auto* box = volumeGo->AddComponent<Engine::BoxCollider>();
  box->SetSize({1, 1, 1});
  auto* stage = GameObject::Create("stage")->AddComponent<WishingWellStage>();
  stage->volume = box;
  stage->GenerateSpawnLocations();
  ASSERT_EQ(volumeGo->transform()->childCount(), 1);
  Engine::Transform* holder = volumeGo->transform()->GetChild(0);
  EXPECT_EQ(holder->gameObject()->name(), "WISH LOCATIONS");
  EXPECT_EQ(holder->localPosition(), Vector3::zero());
  const auto& spots = stage->spawnLocations;
  // The exact number is not fixed; only more than 5 and at most 75 is required.
  EXPECT_GT(spots.size(), 5u);
  EXPECT_LE(spots.size(), 75u);
  EXPECT_EQ(holder->childCount(), static_cast<int>(spots.size()));
  for (size_t i = 0; i < spots.size(); ++i) {
    const Vector3 p = spots[i]->localPosition();
    EXPECT_LE(std::abs(p.x), 1.0f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, 1.0f);
    EXPECT_LE(std::abs(p.z), 1.0f);
    // Accepts a yaw of 90 or 270 with one formula, since both are 90 away from 180. A stored -90
    // reads as 270.
    EXPECT_NEAR(std::abs(spots[i]->localEulerAngles().y - 180.0f), 90.0f, 0.01f) << "a quarter turn either way";
    // Compares with earlier spots only, which covers each pair once.
    for (size_t j = 0; j < i; ++j) EXPECT_GE(Vector3::Distance(p, spots[j]->localPosition()), 0.45f);
  }
}

// Tests a single reveal without a well or a stage. It takes the clock from the base fixture and
// places actors by hand.
class WishRevealTest : public WishingWellTest {
 protected:
  // Builds a reveal with its three effect groups. The pet holder is handed back only if the caller
  // passes somewhere to put it; null skips that.
  WishingWellWishReveal* MakeReveal(GameObject** holderOut = nullptr) {
    GameObject* root = GameObject::Create("reveal");
    auto* reveal = root->AddComponent<WishingWellWishReveal>();
    GameObject* holder = WellChild(root, "pets");
    reveal->petParent = holder->transform();
    reveal->groupRevealFX = WellChild(root, "reveal fx");
    reveal->groupDestroyFX = WellChild(root, "destroy fx");
    // Starts switched off, so finding it on later proves that the end of the rise switched it on.
    reveal->groupDestroyFX->SetActive(false);
    reveal->groupIsLocalPlayer = WellChild(root, "local");
    if (holderOut) *holderOut = holder;
    return reveal;
  }
  // The actor has no parent at first; placing it moves it under the reveal's pet holder.
  static ActorBase* Actor(const std::string& name) { return GameObject::Create(name)->AddComponent<Avatar_Network>(); }
};

// The order matters: Setup lowers the reveal to -5 and waits, the twin is placed, and placing the
// pet then starts the rise from -3 to 0. At 5 s the callback runs once and the pet goes; the
// reveal and the twin follow 1 s later.
TEST_F(WishRevealTest, TwinsStandApartTheTwinMirroredAndTheLocalPetRisesOverFiveSeconds) {
  WishingWellWishReveal* reveal = MakeReveal();
  // This reference turns false once the reveal is destroyed, so its end can be tested without
  // touching a dead object. The pet and the twin are held in the same way.
  const Engine::Ref<WishingWellWishReveal> kept(reveal);
  int completed = 0;
  reveal->Setup(Pet(31), true, [&completed] { ++completed; }, false, Pet(32));
  EXPECT_FALSE(reveal->groupRevealFX->activeSelf());
  EXPECT_TRUE(reveal->groupIsLocalPlayer->activeSelf());
  EXPECT_EQ(reveal->transform()->localPosition(), Vector3(0, -5, 0));
  EXPECT_EQ(reveal->spawnedPet(), nullptr) << "no actor template here: the rise waits for the actor";

  const Engine::Ref<ActorBase> pet(Actor("pet")), twin(Actor("twin"));
  reveal->PlaceTwin(twin.get());
  // The second argument says that there is a twin and moves the pet 0.45 aside; the third marks a
  // grow-up. With neither a twin nor an offset the pet stands at zero, as in the next test.
  reveal->PlacePet(pet.get(), true, false);
  EXPECT_EQ(pet->transform()->localPosition(), Vector3(0.45f, 0, 0));
  EXPECT_EQ(twin->transform()->localPosition(), Vector3(-0.45f, 0, 0));
  EXPECT_EQ(twin->transform()->localScale(), Vector3(-1, 1, 1));
  EXPECT_EQ(pet->transform()->parent(), reveal->petParent.get());
  EXPECT_TRUE(reveal->groupRevealFX->activeSelf());
  EXPECT_FLOAT_EQ(reveal->riseSeconds(), 5.0f);
  EXPECT_FLOAT_EQ(reveal->transform()->localPosition().y, -3.0f);
  Seconds(2.5f);
  // Only the range is checked, as the rise need not be linear.
  const float halfway = reveal->transform()->localPosition().y;
  EXPECT_GT(halfway, -3.0f);
  EXPECT_LT(halfway, 0.0f);
  Seconds(2.7f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(kept->groupDestroyFX->activeSelf());
  EXPECT_FALSE(pet) << "the pet goes at the end";
  ASSERT_TRUE(kept) << "the reveal stays 1 s more";
  // Now 6.4 s after the start, past the 5 s rise and the extra second.
  Seconds(1.2f);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(twin) << "the twin goes with the reveal";
}

// The rise time of others is random, so five reveals are checked against the range, 4 included and
// 6 excluded.
TEST_F(WishRevealTest, OthersRiseOverFourToSixSecondsAndAGrowUpSinksOverThree) {
  for (int i = 0; i < 5; ++i) {
    WishingWellWishReveal* other = MakeReveal();
    other->Setup(Pet(41), false, [] {}, false, nullptr);
    EXPECT_FALSE(other->groupIsLocalPlayer->activeSelf());
    other->PlacePet(Actor("pet"), false, false);
    EXPECT_GE(other->riseSeconds(), 4.0f);
    EXPECT_LT(other->riseSeconds(), 6.0f);
  }
  WishingWellWishReveal* growUp = MakeReveal();
  const Engine::Ref<WishingWellWishReveal> kept(growUp);
  // Set up as local as well as a grow-up, and still expected to take 3 s: the grow-up wins over
  // the local pet's 5 s.
  growUp->Setup(Pet(42), true, [] {}, true, nullptr);
  const Engine::Ref<ActorBase> pet(Actor("pet"));
  growUp->PlacePet(pet.get(), false, true);
  EXPECT_EQ(pet->transform()->localPosition(), Vector3::zero());
  EXPECT_FLOAT_EQ(growUp->riseSeconds(), 3.0f);
  EXPECT_FLOAT_EQ(growUp->transform()->localPosition().y, 0.0f);
  Seconds(2.9f);
  ASSERT_TRUE(kept);
  // A grow-up moves the other way, from 0 down, and is below -4 shortly before its 3 s are over.
  EXPECT_LT(kept->transform()->localPosition().y, -4.0f);
  Seconds(0.3f);
  EXPECT_FALSE(pet);
}

class WishingWellRevealTest : public WishingWellTest {
 protected:
  // A foliage clip that moves its object 0 to 10 along x over 10 s.
  WishingWellReveal* MakeReveal() {
    // Each call replaces foliage_, so Pose() reads the foliage of the reveal made last.
    GameObject* root = GameObject::Create("reveal");
    auto* reveal = root->AddComponent<WishingWellReveal>();
    foliage_ = WellChild(root, "foliage");
    auto* animation = foliage_->AddComponent<Engine::Animation>();
    auto clip = std::make_shared<Engine::AnimationClip>("grow");
    // The x position equals the clip time, which makes the pose easy to read: a completion of 0.5
    // on the 10 s clip gives x = 5.
    clip->SetCurve("", "Transform", "m_LocalPosition.x", Engine::AnimationCurve::Linear(0, 0, 10, 10));
    animation->clip = clip;
    animation->playAutomatically = false;  // posed by the reveal alone
    reveal->_foliageAnimation = animation;
    return reveal;
  }
  // Delivers a progress reply through the message manager, without a request having to come first.
  void Reply(float completion) {
    RoomWishingWellProgressMessage message;
    message.Completion = completion;
    CoreMessageManager::SendMessage(message);
  }
  float Pose() const { return foliage_->transform()->localPosition().x; }
  // Counts since the start of the test, over all reveals, so an unchanged count proves that no new
  // request was sent.
  size_t WellRequests() {
    size_t n = 0;
    for (const SentRequest& r : net_.Sent()) n += r.command == "wp";
    return n;
  }
  // Steps frame by frame and updates the reveal after each one, so that its refresh timer sees
  // every 0.1 s step.
  void Advance(WishingWellReveal* reveal, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) {
      net_.t().Frames(1);
      reveal->MUpdate();
    }
  }
  GameObject* foliage_ = nullptr;
};

TEST_F(WishingWellRevealTest, TheFoliageFollowsTheCompletionUntilTheWellIsRevealed) {
  WishingWellReveal* reveal = MakeReveal();
  // Starts the foliage away from 0, so that the 0 expected below can only come from the reveal
  // posing it.
  foliage_->transform()->SetLocalPosition({3, 0, 0});
  reveal->MStart();
  EXPECT_EQ(WellRequests(), 1u) << "no completion known yet: it asks";
  EXPECT_FLOAT_EQ(Pose(), 0.0f) << "before any reply: −1 × the length, clamped to the start";
  Reply(0.5f);
  EXPECT_FLOAT_EQ(Pose(), 5.0f);
  // Writes the kept value without sending a message, so only the timed refresh can bring it to the
  // foliage: not yet at 29.5 s, but by 30.2 s.
  WishingWellReveal::_lastValue = 0.7f;
  Advance(reveal, 29.5f);
  EXPECT_FLOAT_EQ(Pose(), 5.0f);
  Advance(reveal, 0.7f);
  EXPECT_FLOAT_EQ(Pose(), 7.0f) << "refreshed every 30 s";

  // Just short of full is not enough; the well is revealed at 1.
  Reply(0.999f);
  EXPECT_TRUE(reveal->Refreshing());
  EXPECT_FALSE(reveal->Revealed());
  Reply(1.0f);
  EXPECT_FALSE(reveal->Refreshing());
  EXPECT_TRUE(reveal->Revealed());
  EXPECT_FLOAT_EQ(Pose(), 10.0f);
  // A clearly lower value, so that a refresh after the reveal would show as a drop to 2.
  WishingWellReveal::_lastValue = 0.2f;
  Advance(reveal, 31);
  EXPECT_FLOAT_EQ(Pose(), 10.0f) << "no refresh once revealed";

  // A second well in the same session shares the static completion and so poses itself at once,
  // but being revealed belongs to each well and needs a reply.
  WishingWellReveal* later = MakeReveal();
  later->MStart();
  EXPECT_EQ(WellRequests(), 1u) << "a known completion is not asked again";
  EXPECT_FLOAT_EQ(Pose(), 2.0f) << "a later well starts from the kept completion";
  EXPECT_FALSE(later->Revealed()) << "until a reply reaches it";
}

class StarPathTest : public WishingWellTest {
 protected:
  // Vertices at (0,0,0), (1,0,0), (1,0,1), each with a crystal; the path is 2 long.
  WishingWellStarPathController* MakePath(float speed) {
    GameObject* root = GameObject::Create("path");
    auto* path = root->AddComponent<WishingWellStarPathController>();
    path->lr = root->AddComponent<Engine::LineRenderer>();
    // The speed is in path units per second; at 0.1 s a frame, 100 moves 10 units a frame.
    path->maxPositionDelta = speed;
    Engine::Shader* shader = Engine::Shader::Find("Standard");
    dull_ = std::make_unique<Engine::Material>(shader);
    lit_ = std::make_unique<Engine::Material>(shader);
    for (const Vector3& at : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1)}) {
      GameObject* v = WellChild(root, "vertex");
      v->transform()->SetLocalPosition(at);
      auto* vertex = v->AddComponent<WishingWellStarPathVertex>();
      v->AddComponent<Engine::MeshRenderer>();
      auto* crystal = v->AddComponent<StarCrystalFX>();
      crystal->dullMat = dull_.get();
      crystal->activeMat = lit_.get();
      vertex->_crystal = crystal;
      path->vertecies.emplace_back(vertex);
      crystals_.push_back(crystal);
    }
    // Has to follow the loop, since the length is summed over the vertices: 1 + 1 = 2.
    path->CalculateTotalDistance();
    return path;
  }
  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (StarCrystalFX* c : crystals_) lit.push_back(c->isActive());
    return lit;
  }
  // The crystals keep plain pointers to these materials, so the fixture owns them for the whole
  // test.
  std::unique_ptr<Engine::Material> dull_, lit_;
  std::vector<StarCrystalFX*> crystals_;
};

// At 10 units a frame the 2 long path is finished well within the second that is waited.
TEST_F(StarPathTest, AFullPathLightsEveryCrystalAndMapsXzToTheLine) {
  WishingWellStarPathController* path = MakePath(100);
  EXPECT_FLOAT_EQ(path->_totalDistance, 2.0f);
  path->UpdateCompletion(1);
  path->RefreshPath();
  Seconds(1);
  EXPECT_FALSE(path->Drawing());
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true}));
  // The vertices lie flat in x and z while the line is drawn in x and y, so z becomes y: the
  // vertex (1, 0, 1) is drawn at (1, 1, 0).
  EXPECT_EQ(path->lr->GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
  EXPECT_EQ(crystals_[2]->gameObject()->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), lit_.get());
  path->ClearPath();
  EXPECT_EQ(path->lr->positionCount(), 0);
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(crystals_[0]->gameObject()->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), dull_.get());
}

// A completion of 0 is raised to 0.01, so a short stub is still drawn: 0.01 of 2 is 0.02, reached
// in two frames at this speed.
TEST_F(StarPathTest, ACompletionOfZeroDrawsOneHundredthOfThePath) {
  WishingWellStarPathController* path = MakePath(0.1f);  // 0.01 a frame at 0.1 s
  path->UpdateCompletion(0);
  path->RefreshPath();
  Seconds(1);
  EXPECT_FALSE(path->Drawing());
  EXPECT_FLOAT_EQ(path->_completionPercent, 0.01f);
  // The first crystal stands at distance 0 and lights at once; the second is 1 away, far beyond
  // 0.02.
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
  // Two points: the first vertex and the end of the stub, partway to the second vertex.
  ASSERT_EQ(path->lr->positionCount(), 2);
  EXPECT_NEAR(path->lr->GetPosition(1).x, 0.02f, 1e-5f);
}

}  // namespace
