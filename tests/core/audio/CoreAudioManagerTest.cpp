// The audio manager inside a started main core: the global mixers and groups, stored volumes as
// mixer levels, the loading fade-in, interface sounds and the mixer look-up.
#include "core/audio/CoreAudioManager.h"

#include <algorithm>

#include "AudioCoreFixture.h"
#include "core/CoreLocalSaveManager.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"

namespace {

using audiotest::AudioCoreFixture;

class CoreAudioManagerTest : public AudioCoreFixture {
 protected:
  // Reads the level from the mixer itself, not from the manager's own record of it. The 999 stays
  // if the parameter is not found, which also fails the expectation.
  float Param(const char* name) const {
    float value = 999;
    EXPECT_TRUE(master_->GetFloat(name, value));
    return value;
  }
};

// Counts the change hooks.
class HookedAudioManager : public KVRTAudioManager {
  KVRT_TYPE(HookedAudioManager, KVRTAudioManager, "KVRTAudioManager")

 public:
  HookedAudioManager() = default;
  // Copies the base part only, so a manager copied from another starts with an empty musicHooks.
  HookedAudioManager(const HookedAudioManager& other) : KVRTAudioManager(other) {}
  void MusicVolumeChanged(float v) override { musicHooks.push_back(v); }
  std::vector<float> musicHooks;
};

TEST_F(CoreAudioManagerTest, StartUpLoadsBothMixersRoutesTheDefaultSourceAndAppliesStoredVolumes) {
  // Stored before the core starts, because start-up is when the manager reads it.
  CoreLocalSaveManager::instance().SetFloat("MusicVolume", 0.5f, false);
  KVRTAudioManager* m = StartCore();
  ASSERT_NE(m, nullptr);
  ASSERT_GE(asked_.size(), 2u);
  EXPECT_EQ(asked_[0], "Audio/Mixers/AaaGlobal/Master");
  EXPECT_EQ(asked_[1], "Audio/Mixers/AaaGlobal/UISounds");
  // The indexes follow the order in which the fixture names the groups: in master_, 1 is UserMusic
  // and 2 is UserSounds; in ui_, 1 is GenericUISounds.
  EXPECT_EQ(CoreAudioManager::MasterMusicMixerGroup(), master_->groups[1].get());
  EXPECT_EQ(CoreAudioManager::MasterSoundMixerGroup(), master_->groups[2].get());
  EXPECT_EQ(CoreAudioManager::GenericUIMixerGroup(), ui_->groups[1].get());
  EXPECT_EQ(CoreAudioManager::DefaultAudioSource()->Mixer(), ui_->groups[1].get());
  ASSERT_NE(m->_listener.get(), nullptr);
  EXPECT_EQ(m->_listener->name(), "AudioListener");
  EXPECT_EQ(m->_listener->transform()->parent(), m->transform());
  EXPECT_EQ(m->MusicVolume(), 0.5f);
  // Decibels are volume * 80 - 80, so 0.5 gives -40. No sound volume was stored, and its level
  // stays at 0 dB, which is full volume.
  EXPECT_EQ(Param("MusicVolume"), -40.0f);
  EXPECT_EQ(Param("SoundVolume"), 0.0f);
  EXPECT_EQ(m->musicMixerVol(), -40.0f);
}

TEST_F(CoreAudioManagerTest, VolumesBecomeDecibelsAndAreStoredAtOnce) {
  auto* template_ = coretest::MakeTemplate<HookedAudioManager>("KVRTAudioManager");
  coretest::MakeCore<Core>([&](Core& c) {
    c.messageManager = coretest::MakeTemplate<MessageManager>("MessageManager");
    c.globalSettingsManager = coretest::MakeTemplate<GlobalSettingsManager>("GlobalSettingsManager");
    c.audioManager = template_;
  });
  ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); })) << t_.log().Dump();
  auto* m = static_cast<HookedAudioManager*>(CoreAudioManager::coreInstance());
  // Drops whatever start-up recorded, so that only the calls below are counted.
  m->musicHooks.clear();
  struct Case {
    float volume, decibels;
  };
  // Each volume differs from the one before it, so each must call the hook once. Ending on 1 sets
  // up the repeat below.
  for (const Case& c : {Case{0.25f, -60}, Case{0.5f, -40}, Case{0, -80}, Case{1, 0}}) {
    SCOPED_TRACE(c.volume);
    m->SetMusicVolume(c.volume);
    EXPECT_EQ(Param("MusicVolume"), c.decibels);
    // The fallback of -1 is no valid volume, so a value that was not stored would show.
    EXPECT_EQ(CoreLocalSaveManager::instance().GetFloat("MusicVolume", -1, false), c.volume);
  }
  EXPECT_EQ(m->musicHooks, (std::vector<float>{0.25f, 0.5f, 0, 1}));
  // The same value again sets the mixer but calls no hook.
  master_->SetFloat("MusicVolume", 5);
  // The level was just moved to 5 behind the manager's back. Setting the same volume must still
  // put it back to 0 dB, while the hook count stays at 4.
  m->SetMusicVolume(1);
  EXPECT_EQ(Param("MusicVolume"), 0.0f);
  EXPECT_EQ(m->musicHooks.size(), 4u);

  // A movie silences both levels; a sound change meanwhile sets only the effects level.
  CoreAudioManager::AdjustVolumeForMovieStart();
  m->SetSoundVolume(0.5f);
  EXPECT_EQ(Param("MusicVolume"), -80.0f);
  EXPECT_EQ(Param("SoundVolume"), -40.0f);
  // The music level comes back from the volume the manager kept, 1, and so returns to 0 dB.
  CoreAudioManager::AdjustVolumeForMovieEnd();
  EXPECT_EQ(Param("MusicVolume"), 0.0f);
}

TEST_F(CoreAudioManagerTest, LoadingMutesTheListenerAndTheFinishFadesItIn) {
  KVRTAudioManager* m = StartCore();
  ASSERT_NE(m, nullptr);
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingStart);
  EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
  // Written straight to the store, past the manager, so the manager can know 0.25 only by reading
  // the store again when loading finishes.
  CoreLocalSaveManager::instance().SetFloat("SoundVolume", 0.25f, false);
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingFinish);
  EXPECT_EQ(m->SoundVolume(), 0.25f) << "the stored volumes are read again";
  t_.Frames(100);  // 0.5 s of the 1 s fade
  EXPECT_NEAR(Engine::AudioListener::volume(), 0.5f, 0.01f);
  // 220 frames of 0.005 s make 1.1 s, just past the fade's end, where the volume must rest at
  // exactly 1.
  t_.Frames(120);
  EXPECT_EQ(Engine::AudioListener::volume(), 1.0f);
}

TEST_F(CoreAudioManagerTest, InterfaceSoundsPlayOnTheDefaultSourceUnlessSoundIsOff) {
  KVRTAudioManager* m = StartCore();
  ASSERT_NE(m, nullptr);
  AddClip("Audio/UI/Click", 0.1f);
  // This emitter only describes the sound, by its clip path, mixer and group. The playing is done
  // by the shared default source, which is why the checks look there.
  CoreAudioSource* click = Emitter("Click", "Audio/UI/Click");
  click->audioMixerName = "UISounds";
  click->outputAudioMixerGroupName = "GenericUISounds";
  int finished = 0;
  m->SetSoundVolume(0);
  CoreAudioManager::PlayUISound(click, [&finished] { ++finished; });
  // 40 frames are 0.2 s, twice the clip's length, so a sound that had started would also have
  // finished. With sound off the request is dropped whole, and its finish callback is not called
  // either.
  Settle(40);
  EXPECT_FALSE(CoreAudioManager::DefaultAudioSource()->IsPlaying());
  EXPECT_EQ(finished, 0);

  m->SetSoundVolume(1);
  CoreAudioManager::PlayUISound(click, [&finished] { ++finished; });
  Settle();
  CoreAudioSource* shared = CoreAudioManager::DefaultAudioSource();
  ASSERT_TRUE(shared->IsPlaying());
  Engine::AudioSource* voice = shared->Sources()[0]->GetAudioSource();
  EXPECT_EQ(voice->clip->name(), "Audio/UI/Click");
  EXPECT_EQ(voice->outputAudioMixerGroup.get(), ui_->groups[1].get());
  // 0.15 s more outlasts the 0.1 s clip, so the voice has stopped and the callback has come
  // exactly once, from this second request.
  t_.Frames(30);
  EXPECT_FALSE(shared->IsPlaying());
  EXPECT_EQ(finished, 1);
  // The callers that pass an object instead of a callback.
  CoreAudioManager::PlayUISound(click, click->gameObject());
  Settle();
  EXPECT_TRUE(shared->IsPlaying());
}

// Both callbacks normally run even when nothing is found, and then receive null. The exception is
// a group asked for without a mixer name, where neither runs. Group names must match in full:
// "User" does not find "UserMusic", though its mixer is still delivered.
TEST_F(CoreAudioManagerTest, MixerLookUpByNameAndGroup) {
  ASSERT_NE(StartCore(), nullptr);
  struct Case {
    const char* mixer;
    const char* group;
    bool groupCalled, mixerCalled;
    Engine::AudioMixer* wantMixer;
    const char* wantGroup;  // name, or null for none
  };
  const Case cases[] = {
      {"Master", "UserMusic", true, true, master_, "UserMusic"},
      {"UISounds", "", true, true, ui_, nullptr},
      // A loaded mixer's own (lower-case) name finds it again.
      {"uisounds", "GenericUISounds", true, true, ui_, "GenericUISounds"},
      {"master", "UserMusic", true, true, master_, "UserMusic"},
      {"", "", true, true, nullptr, nullptr},
      {"", "UserMusic", false, false, nullptr, nullptr},
      {"Missing", "UserMusic", true, true, nullptr, nullptr},
      {"Master", "User", true, true, master_, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mixer) + "/" + c.group);
    // The flags tell a callback that received null from one that was never called, as the pointers
    // are null in both cases.
    bool groupCalled = false, mixerCalled = false;
    Engine::AudioMixer* mixer = nullptr;
    Engine::AudioMixerGroup* group = nullptr;
    const auto run = GCR::instance()->StartCoroutine(CoreAudioManager::GetMixer(
        c.mixer, c.group, nullptr, [&](Engine::AudioMixer* x) { mixerCalled = true, mixer = x; },
        [&](Engine::AudioMixerGroup* g) { groupCalled = true, group = g; }));
    // The callbacks hold references to this pass's locals, so the routine has to finish before the
    // pass ends.
    ASSERT_TRUE(RunFramesUntil(t_, [&] { return run.IsFinished(); }));
    EXPECT_EQ(groupCalled, c.groupCalled);
    EXPECT_EQ(mixerCalled, c.mixerCalled);
    EXPECT_EQ(mixer, c.wantMixer);
    EXPECT_EQ(group ? group->name() : std::string("none"), c.wantGroup ? c.wantGroup : "none");
  }
  // Names other than the two global ones lie below the mixer folder.
  EXPECT_EQ(std::count(asked_.begin(), asked_.end(), "Audio/Mixers/Missing"), 1);
  // The global Master is never asked for by the plain folder path, only by the one for global
  // mixers.
  EXPECT_EQ(std::count(asked_.begin(), asked_.end(), "Audio/Mixers/Master"), 0);

  Engine::AudioMixerSnapshot* snapshot = nullptr;
  const auto run = GCR::instance()->StartCoroutine(CoreAudioManager::ResolveMixerSnapshot(
      "Master", "Quiet", nullptr, [&](Engine::AudioMixerSnapshot* s) { snapshot = s; }));
  ASSERT_TRUE(RunFramesUntil(t_, [&] { return run.IsFinished(); }));
  EXPECT_EQ(snapshot, master_->FindSnapshot("Quiet"));
}

TEST_F(CoreAudioManagerTest, AMissingGlobalGroupIsLoggedAndVolumesThenOnlyStore) {
  // Renamed before start-up, so the mixer itself loads but the search for UserMusic in it fails.
  master_->groups[1]->SetName("OtherMusic");
  KVRTAudioManager* m = StartCore();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(t_.log().Contains("cAudioMixerGroup is NULL UserMusic")) << t_.log().Dump();
  m->SetMusicVolume(0.5f);
  EXPECT_EQ(CoreLocalSaveManager::instance().GetFloat("MusicVolume", -1, false), 0.5f);
  // With the group found, 0.5 would give -40. Without it the level stays at 0, though the chosen
  // volume has been saved.
  EXPECT_EQ(m->musicMixerVol(), 0.0f);
  // Class-level operations without an instance or a source do nothing.
  CoreAudioManager::PlaySound(nullptr);
  EXPECT_FALSE(CoreAudioManager::IsSoundPlaying(nullptr));
}

}  // namespace
