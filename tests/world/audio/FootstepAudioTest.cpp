// Footsteps: the surface groups a scene gets, the sound a group gives each foot type, the step
// spacing, the clip switch at a surface change, custom shoe sounds; the weighted random player.
#include "world/audio/FootstepAudio.h"

#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioCoreFixture.h"
#include "core/audio/CoreAudioEvent.h"
#include "core/audio/CoreAudioRandom.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "world/audio/FootstepSoundGroup.h"
#include "world/audio/RandomAudioPlayer.h"

namespace {

// Checks footstep sounds from the choice of a sound up to the emitter that plays it, and the
// weighted draw of random sounds. The helpers build clips, sounds and surface group templates, and
// MakePlayer joins them to an emitter whose plays are counted. InitializeAudioForScene has to run
// after the floors exist, since it copies only the groups whose surface is in the scene;
// PlayFootstepSound then picks clips from those copies. The custom sound loader and the current
// user are shared static state, which the fixture puts back after each test.
std::shared_ptr<CoreAudioClip> StepClip(const std::string& path) {
  auto clip = std::make_shared<CoreAudioClip>();
  clip->bundledAssetsAudioClipPath = path;
  return clip;
}

// The sound is not marked usable here; MarkUsableSounds on its group decides that. A null mixer
// group, an empty path list or an empty path each make a sound that fails that check.
FootstepSound StepSound(FootstepSoundType type, std::vector<std::string> paths, Engine::AudioMixerGroup* group) {
  FootstepSound sound;
  sound.footstepType = type;
  for (const std::string& p : paths) sound.myClips.push_back(StepClip(p));
  sound.myMixerGroup = group;
  return sound;
}

class FootstepAudioTest : public audiotest::AudioCoreFixture {
 protected:
  void TearDown() override {
    // Loader() returns a reference to the shared loader, so a replacement left in place would
    // reach later tests, with captures of locals that no longer exist.
    FootstepAudio::Loader() = saved_;
    UserInfo::Me::SetUser(nullptr);
  }

  Engine::AudioMixerGroup* Group(const char* name) {
    for (const auto& g : master_->groups)
      if (g->name() == name) return g.get();
    return nullptr;
  }

  FootstepSoundGroup* GroupTemplate(const std::string& surface, std::vector<FootstepSound> sounds) {
    // A template serves only as a source for copies, so tests look at SoundGroupInstances and not
    // at this object.
    auto* group = Engine::GameObject::CreateTemplate("Group_" + surface)->AddComponent<FootstepSoundGroup>();
    group->CollisionName = surface;
    group->sounds = std::move(sounds);
    return group;
  }

  // A footstep player on the audio manager with its emitter and a random-clip set.
  FootstepAudio* MakePlayer(std::vector<FootstepSoundGroup*> groups) {
    Engine::GameObject* go = Engine::GameObject::Create("FootstepAudio");
    auto* player = go->AddComponent<FootstepAudio>();
    CoreAudioSource* emitter = Emitter("FootstepEmitter", "");
    emitter->transform()->SetParent(go->transform(), false);
    // The random-clip set sits on the emitter's own object; the player hands it out through
    // MyRandomSound.
    emitter->gameObject()->AddComponent<CoreAudioRandom>();
    // Counts actual plays of the emitter, so a step dropped by the spacing leaves plays_
    // unchanged.
    emitter->AddOnPlayListener([this](CoreAudioSource*) { ++plays_; });
    player->myCoreAudioSource = emitter;
    for (FootstepSoundGroup* g : groups) player->soundGroups.push_back(g);
    return player;
  }

  static void Floor(const std::string& name, bool active = true) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::BoxCollider>();
    go->SetActive(active);
  }

  int plays_ = 0;
  // Read while the fixture is built, before a test body can replace the loader.
  FootstepAudio::CustomSoundsLoader saved_ = FootstepAudio::Loader();
};

TEST(FootstepSoundGroupTest, AFootTypeGetsItsUsableSoundOrTheGroupDefault) {
  TestRuntime t;
  auto* mixer = Engine::AudioMixer::Make("Master", {"Master", "UserSounds"});
  Engine::AudioMixerGroup* group = mixer->groups[1].get();
  auto* g = Engine::GameObject::Create("Grass")->AddComponent<FootstepSoundGroup>();
  g->sounds = {StepSound(FootstepSoundType::Paws, {"Steps/GrassPaws"}, nullptr),     // no mixer group
               StepSound(FootstepSoundType::None, {"Steps/Grass"}, group),
               StepSound(FootstepSoundType::Hooves, {"Steps/GrassHooves"}, group),
               StepSound(FootstepSoundType::Claws, {"Steps/GrassClaws", ""}, group),  // a clip without a path
               StepSound(FootstepSoundType::Insect, {}, group)};                      // no clips
  // Has to run before any lookup, because GetFootstepSound goes by the marks set here.
  g->MarkUsableSounds();
  struct Case {
    FootstepSoundType type;
    const char* firstClip;  // none: no sound
  } cases[] = {
      {FootstepSoundType::Paws, "Steps/Grass"},      {FootstepSoundType::Hooves, "Steps/GrassHooves"},
      {FootstepSoundType::Claws, "Steps/Grass"},     {FootstepSoundType::Insect, "Steps/Grass"},
      {FootstepSoundType::Sticky, nullptr},          {FootstepSoundType::None, nullptr},
  };
  // A foot type whose own sound is unusable falls back to the None sound, as Paws does. A type
  // with no entry at all, such as Sticky, gets nothing, and so does asking for None itself.
  for (const Case& c : cases) {
    const FootstepSound* sound = g->GetFootstepSound(c.type);
    if (!c.firstClip) {
      EXPECT_EQ(sound, nullptr) << static_cast<int>(c.type);
      continue;
    }
    ASSERT_NE(sound, nullptr) << static_cast<int>(c.type);
    EXPECT_EQ(sound->myClips.front()->bundledAssetsAudioClipPath, c.firstClip) << static_cast<int>(c.type);
  }
  EXPECT_FALSE(g->sounds[4].canUse) << "a sound without clips stays unusable";

  // Without a usable default the scan goes on and ends with nothing.
  auto* bare = Engine::GameObject::Create("Bare")->AddComponent<FootstepSoundGroup>();
  // Both sounds lack a mixer group, so neither the foot type nor the default can serve.
  bare->sounds = {StepSound(FootstepSoundType::Paws, {"Steps/A"}, nullptr), StepSound(FootstepSoundType::None, {"Steps/B"}, nullptr)};
  bare->MarkUsableSounds();
  EXPECT_EQ(bare->GetFootstepSound(FootstepSoundType::Paws), nullptr);
}

TEST_F(FootstepAudioTest, AScenesSurfacesGetCopiesOfTheirGroupsOnly) {
  StartCore();
  Floor("Collision_Grass");
  Floor("collision_wood", false);
  Floor("Rock");
  FootstepAudio* player = MakePlayer({GroupTemplate("Grass", {}), GroupTemplate("WOOD", {}), GroupTemplate("Sand", {})});
  // Wood is left out because its floor is inactive, and Rock because it lacks the collision
  // prefix. The prefix is matched without regard to case, and the names come back in lower case.
  EXPECT_EQ(player->GetCollisionNamesInScene(), std::vector<std::string>{"grass"});
  player->InitializeAudioForScene();
  ASSERT_EQ(player->SoundGroupInstances().size(), 1u);
  // The copy keeps the template's own spelling, so the match between Grass and the scene's grass
  // ignores case too.
  EXPECT_EQ(player->SoundGroupInstances()[0]->CollisionName, "Grass");

  // The next level's surfaces replace the copies of the last.
  Engine::GameObject::Find("Collision_Grass")->SetActive(false);
  Floor("collision_sand");
  // A second call must drop the grass copy; adding only the new surface would leave two instances.
  player->InitializeAudioForScene();
  t_.Frames(1);
  ASSERT_EQ(player->SoundGroupInstances().size(), 1u);
  EXPECT_EQ(player->SoundGroupInstances()[0]->CollisionName, "Sand");
}

TEST_F(FootstepAudioTest, StepsAreSpacedAndTheClipsFollowTheSurface) {
  KVRTAudioManager* audio = StartCore();
  ASSERT_NE(audio, nullptr);
  Floor("collision_grass");
  Floor("collision_wood");
  FootstepAudio* player =
      MakePlayer({GroupTemplate("grass", {StepSound(FootstepSoundType::Paws, {"Steps/Grass1", "Steps/Grass2"}, Group("UserSounds"))}),
                  GroupTemplate("wood", {StepSound(FootstepSoundType::Paws, {"Steps/Wood1"}, Group("Master"))})});
  player->InitializeAudioForScene();
  CoreAudioSource* emitter = player->myCoreAudioSource.get();
  CoreAudioRandom* random = player->MyRandomSound();
  ASSERT_NE(random, nullptr);
  const auto clips = [random] {
    std::vector<std::string> out;
    if (random->_sounds)
      for (const auto& c : *random->_sounds) out.push_back(c->bundledAssetsAudioClipPath);
    return out;
  };

  // MinTimeBetweenSteps 0.1 at 0.005 s a frame: 8 frames (0.04 s) apart sound once, 24 (0.12 s) twice.
  player->PlayFootstepSound("Paws", "grass", {1, 0, 2});
  t_.Frames(8);
  player->PlayFootstepSound("Paws", "grass", {1, 0, 2});
  EXPECT_EQ(plays_, 1);
  // Now 32 frames, or 0.16 s, separate this step from the one that sounded, which is more than the
  // 0.1 s needed.
  t_.Frames(24);
  // The foot type may also arrive as a number in text. The position differs from the earlier steps
  // so that the emitter's move can be checked.
  player->PlayFootstepSound("1", "grass", {1, 0, 2.5f});
  Settle();
  EXPECT_EQ(plays_, 2);
  EXPECT_EQ(clips(), (std::vector<std::string>{"Steps/Grass1", "Steps/Grass2"}));
  EXPECT_EQ(emitter->outputAudioMixerGroupName, "UserSounds");
  EXPECT_EQ(emitter->audioMixerName, "Master");
  EXPECT_EQ(emitter->transform()->position(), Engine::Vector3(1, 0, 2.5f));

  // These 18 frames are only 0.09 s; the time spent in Settle brings the gap above 0.1 s.
  t_.Frames(18);
  player->PlayFootstepSound("Paws", "wood", {1, 0, 4});
  // Read without another frame, so the switch of clips and mixer group has to happen within the
  // call itself.
  EXPECT_EQ(clips(), std::vector<std::string>{"Steps/Wood1"});
  EXPECT_EQ(emitter->outputAudioMixerGroupName, "Master");

  // A surface without a group keeps the clips; so does foot type None.
  t_.Frames(24);
  player->PlayFootstepSound("Paws", "stone", {1, 0, 5});
  // The surface is remembered even when no group exists for it.
  EXPECT_EQ(player->LastSurfaceType(), "stone");
  t_.Frames(24);
  player->PlayFootstepSound("None", "grass", {1, 0, 5});
  Settle();
  EXPECT_EQ(clips(), std::vector<std::string>{"Steps/Wood1"});
  // Two grass steps, then one each on wood and stone and one with foot type None make 5. The step
  // after 0.04 s is not among them.
  EXPECT_EQ(plays_, 5) << "every spaced step sounds, with or without a surface group";
}

TEST_F(FootstepAudioTest, ShoesWithCustomSoundsLoadTheirPlayerAndRetryWhenItIsMissing) {
  StartCore();
  Floor("collision_grass");
  // Without surface groups, nothing but the shoes can supply a sound here.
  FootstepAudio* player = MakePlayer({});
  player->InitializeAudioForScene();

  auto shoes = std::make_shared<AvatarAccessoryDef>();
  shoes->defID = "703";
  shoes->attachPoint = ActorMeshAccessoryAttachPoint::feet;
  shoes->customSounds = "bells";
  auto hat = std::make_shared<AvatarAccessoryDef>();
  hat->defID = "701";
  hat->attachPoint = ActorMeshAccessoryAttachPoint::head;
  // The hat has custom sounds as well and is put on first, so asking only for bells proves that
  // the item on the feet is chosen.
  hat->customSounds = "hats";
  auto avatar = std::make_shared<AvatarInfo>();
  auto wornHat = std::make_shared<ClothingInfo>(hat, "", "", "", "");
  wornHat->invId = 1;
  auto wornShoes = std::make_shared<ClothingInfo>(shoes, "", "", "", "");
  wornShoes->invId = 2;
  avatar->SetEquipped(wornHat, true);
  avatar->SetEquipped(wornShoes, true);
  auto me = std::make_shared<UserInfo>("me");
  me->CurrentAvInfo = avatar;
  UserInfo::Me::SetUser(me);

  std::vector<std::string> asked;
  RandomAudioPlayer* served = nullptr;
  // The path and callback are taken by value because the routine suspends before using the
  // callback, and a reference might dangle by then. The captures live in the closure, so Loader()
  // must hold it until the routine ends. The served player is read after the wait, so changing the
  // variable changes the next answer.
  FootstepAudio::Loader() = [&asked, &served](std::string path, std::function<void(RandomAudioPlayer*)> done) -> Engine::Routine {
    asked.push_back(path);
    co_yield nullptr;
    done(served);
  };
  // With no spacing both steps get through, so the single request below is due to the load still
  // pending and not to a dropped step.
  player->MinTimeBetweenSteps = 0;
  player->PlayFootstepSound("Paws", "grass", {0, 0, 0});
  player->PlayFootstepSound("Paws", "grass", {0, 0, 0});
  EXPECT_EQ(asked, std::vector<std::string>{"Audio/Sources/CustomFootsteps/bells"}) << "one download at a time";
  // The loader waits one frame before it answers, so three frames leave room for the failure to be
  // handled.
  t_.Frames(3);
  EXPECT_TRUE(t_.log().Contains("Unable to find custom sounds for feet item! Path: bells")) << t_.log().Dump();
  EXPECT_EQ(player->customAudioPlayer.get(), nullptr);

  // A later step asks again; this time the player arrives and sounds at that step's foot.
  CoreAudioSource* bell = Emitter("Bell", "Steps/Bell");
  // Set before the next step, whose load will pick it up; the first load got null.
  served = Engine::GameObject::CreateTemplate("Bells")->AddComponent<RandomAudioPlayer>();
  served->audioSources = {{bell, 1}};
  // Filled in by hand, since the test does not call SumWeights on this template.
  served->totalWeight = 1;
  int rung = 0;
  bell->AddOnPlayListener([&rung](CoreAudioSource*) { ++rung; });
  player->PlayFootstepSound("Paws", "grass", {3, 0, 1});
  t_.Frames(3);
  // One failed request and one successful one: a failure does not block later attempts.
  EXPECT_EQ(asked.size(), 2u);
  ASSERT_NE(player->customAudioPlayer.get(), nullptr);
  // The id stored is that of the shoes, not 701 of the hat.
  EXPECT_EQ(player->previousCustomDef, "703");
  EXPECT_EQ(rung, 1) << "the template's sound plays at that step's foot";
}

TEST(RandomAudioPlayerTest, AWeightedDrawWalksTheRunningSums) {
  TestRuntime t;
  auto* go = Engine::GameObject::Create("Random");
  auto* player = go->AddComponent<RandomAudioPlayer>();
  auto* first = Engine::GameObject::Create("First")->AddComponent<CoreAudioSource>();
  auto* second = Engine::GameObject::Create("Second")->AddComponent<CoreAudioSource>();
  struct Case {
    std::vector<RandomAudioPlayer::RandomAudio> entries;
    // A fraction of the total weight. With weights 2 and 2, 0.49 becomes 1.96, below the first sum
    // of 2, and gives the first source; 0.5 becomes exactly 2 and gives the second. A draw of 1.0
    // reaches the full total, lies below no sum and ends with no source.
    float r;
    CoreAudioSource* expected;
  } cases[] = {
      {{{first, 2}, {second, 2}}, 0.49f, first},
      {{{first, 2}, {second, 2}}, 0.5f, second},
      {{{first, 1}, {second, 3}, {nullptr, 0}}, 0.24f, first},
      {{{first, 1}, {second, 3}, {nullptr, 0}}, 0.25f, second},
      {{{first, 1}, {second, 3}, {nullptr, 0}}, 1.0f, nullptr},
      {{{nullptr, 3}, {second, 1}}, 0.1f, second},  // an empty entry is passed over
  };
  for (const Case& c : cases) {
    player->audioSources = c.entries;
    // Needed after each change of entries, otherwise the draw would be scaled by the total of the
    // previous case.
    player->SumWeights();
    // In the last case the empty entry carries weight 3 against 1, and a draw of 0.1 still has to
    // return the second source.
    EXPECT_EQ(player->SampleWeighted(c.r), c.expected) << c.r;
  }
  // A missing player yields null, so a caller has to expect that no sound was created.
  EXPECT_EQ(RandomAudioPlayer::PlaySoundAtPosition(nullptr, {0, 0, 0}), nullptr);
}

}  // namespace
