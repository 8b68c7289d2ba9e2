// Emitters: the clone pool and its kill rules, dropped plays, pitch, clip quality, finish
// callbacks, stops during a load and the clip-data time-out.
#include "core/audio/CoreAudioSource.h"

#include "AudioCoreFixture.h"
#include "core/CorePlatformManager.h"

namespace {

using audiotest::AudioCoreFixture;

class CoreAudioSourceTest : public AudioCoreFixture {
 protected:
  void SetUp() override {
    AudioCoreFixture::SetUp();
    ASSERT_NE(StartCore(), nullptr);
    AddClip("Audio/Fx/Long", 2);
  }
  // The states come in pool order, so the entry at index i of an expected list belongs to
  // Sources()[i].
  static std::vector<AudioSourceState> States(CoreAudioSource* e) {
    std::vector<AudioSourceState> states;
    for (const auto& c : e->Sources()) states.push_back(c->_curState);
    return states;
  }
};

// The request is clamped to 1..100 clones: 0 gives 1 and 250 gives 100. A one-shot emitter gets a
// single clone whatever was asked for, so 5 becomes 1. The clamped number is also written back to
// _simultaneousSoundsLimit.
TEST_F(CoreAudioSourceTest, PoolSizeFollowsTheRequestWithinItsBounds) {
  struct Case {
    int requested;
    bool oneShot;
    size_t clones;
  };
  for (const Case& c : {Case{0, false, 1}, Case{1, false, 1}, Case{5, false, 5}, Case{250, false, 100},
                        Case{5, true, 1}}) {
    SCOPED_TRACE(c.requested);
    CoreAudioSource* e = Emitter("Pool", "Audio/Fx/Long", c.requested);
    // Must be set before the first frame, because the pool is built in that update and its size
    // depends on this flag.
    e->_playAsOneShot = c.oneShot;
    t_.Frames(1);
    EXPECT_EQ(e->Sources().size(), c.clones);
    EXPECT_EQ(e->_simultaneousSoundsLimit, static_cast<int>(c.clones));
    EXPECT_EQ(e->transform()->GetChild(0)->gameObject()->name(), "[AudioSourceClone] Pool");
  }
}

// A template routed to a group: its voices are built at the first update, while the start still
// waits for the group by name, and the template is removed after it. The voices and Mixer() keep
// the group the template was routed to.
TEST_F(CoreAudioSourceTest, AVoiceBuiltWhileTheGroupResolvesKeepsTheTemplatesGroup) {
  Engine::GameObject* go = Engine::GameObject::Create("Routed");
  // The object is inactive while the template source gets its group and the emitter its limit, so
  // that activation finds both complete.
  go->SetActive(false);
  Engine::AudioSource* own = go->AddComponent<Engine::AudioSource>();
  own->playOnAwake = false;
  own->outputAudioMixerGroup = ui_->groups[1].get();
  CoreAudioSource* e = go->AddComponent<CoreAudioSource>();
  e->_simultaneousSoundsLimit = 2;
  go->SetActive(true);
  // The template's removal marks the end of the start, so the test waits for that rather than for
  // a fixed number of frames.
  ASSERT_TRUE(RunFramesUntil(t_, [go] { return go->GetComponent<Engine::AudioSource>() == nullptr; }))
      << t_.log().Dump();
  t_.Frames(5);
  EXPECT_EQ(e->outputAudioMixerGroupName, "GenericUISounds");
  ASSERT_EQ(e->Sources().size(), 2u);
  for (const auto& clone : e->Sources()) {
    ASSERT_NE(clone->GetAudioSource(), nullptr);
    EXPECT_EQ(clone->GetAudioSource()->outputAudioMixerGroup.get(), ui_->groups[1].get());
  }
  // By now the template is gone, so Mixer() must answer from what was taken over from it.
  EXPECT_EQ(e->Mixer(), ui_->groups[1].get());
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(t_.log().Count("Mixer is NULL"), 0u) << t_.log().Dump();
}

// Two plays fill a pool of two with a 2 s clip, then a third play arrives. The rule decides which
// clone is restarted, if any; both clones are still playing afterwards in each case.
TEST_F(CoreAudioSourceTest, KillRuleDecidesTheThirdPlayOnTwoBusyClones) {
  struct Case {
    KillRule rule;
    int restarted;  // the clone the third play takes over, or -1
  };
  // Clone 0 took the first play and clone 1 the second, so the oldest is 0 and the newest 1. The
  // value -1 matches no index, so for DontPlay both clones must have gone on.
  for (const Case& c : {Case{KillRule::KillOldest, 0}, Case{KillRule::KillNewest, 1}, Case{KillRule::DontPlay, -1}}) {
    SCOPED_TRACE(static_cast<int>(c.rule));
    CoreAudioSource* e = Emitter("Busy", "Audio/Fx/Long", 2, c.rule);
    Settle();
    e->Play();
    // Lets time pass between the two plays as well, since plays too close together are dropped.
    Settle();
    e->Play();
    Settle(40);  // both well into the clip
    using S = AudioSourceState;
    ASSERT_EQ(States(e), (std::vector<S>{S::Playing, S::Playing}));
    // Positions are noted just before the third play. A clone left alone can only be further on
    // afterwards, while a restarted one is back near 0, so a smaller time means a restart.
    const float before[] = {e->Sources()[0]->GetAudioSource()->time(), e->Sources()[1]->GetAudioSource()->time()};
    e->Play();
    Settle();
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const bool restarted = e->Sources()[static_cast<size_t>(i)]->GetAudioSource()->time() < before[i];
      EXPECT_EQ(restarted, i == c.restarted);
    }
    EXPECT_EQ(States(e), (std::vector<S>{S::Playing, S::Playing}));
    Engine::Object::DestroyImmediate(e->gameObject());
  }
}

TEST_F(CoreAudioSourceTest, PlaysTooCloseTogetherAreDroppedWithoutTheirCallback) {
  // Three clones for two plays: the second is dropped for coming too early, not for want of a free
  // clone.
  CoreAudioSource* e = Emitter("Close", "Audio/Fx/Long", 3);
  Settle();
  int finished = 0;
  e->Play(0, "", "", "", 1, [&finished] { ++finished; });
  t_.Frames(1);  // 5 ms later
  e->Play(0, "", "", "", 1, [&finished] { ++finished; });
  Settle();
  EXPECT_EQ(States(e), (std::vector<AudioSourceState>{AudioSourceState::Playing, AudioSourceState::Stopped,
                                                       AudioSourceState::Stopped}));
  // 420 frames of 5 ms are 2.1 s, just past the end of the 2 s clip. The count of 1 is the first
  // play's callback; the dropped play does not report a finish, neither at once nor later.
  t_.Frames(420);  // the clip's 2 s end
  EXPECT_EQ(finished, 1);
  // No group found (a mixer name missing while a group is named) drops the play silently.
  e->audioMixerName.clear();
  e->Play(0, "", "", "", 1, [&finished] { ++finished; });
  Settle(40);
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(finished, 1);
}

TEST_F(CoreAudioSourceTest, PitchZeroBecomesAHundredthAndQualityPicksTheClipVariant) {
  CoreAudioSource* e = Emitter("Pitch", "Audio/Fx/Long");
  // Equal bounds take the chance out of the pitch, so the exact value can be compared.
  e->_pitchMin = e->_pitchMax = 0;
  Settle();
  e->Play();
  Settle();
  ASSERT_TRUE(e->IsPlaying());
  EXPECT_EQ(e->Sources()[0]->GetAudioSource()->pitch, 0.01f);
  struct Case {
    DeviceQualityLevel quality;
    const char* path;
  };
  for (const Case& c : {Case{DeviceQualityLevel::Medium, "Audio/Fx/Long/LQ"}, Case{DeviceQualityLevel::High, "Audio/Fx/Long/HQ"}}) {
    SCOPED_TRACE(c.path);
    CorePlatformManager::SetDeviceQualityValue(c.quality);
    CorePlatformManager::coreInstance()->ResetDeviceQualitySettings();
    // Cleared so that the last path asked for can only come from this case and not from the plays
    // before it.
    asked_.clear();
    e->Stop();
    t_.Frames(3);
    e->Play();
    Settle();
    // The quality picks a suffix on the emitter's own path: Medium asks for "/LQ" and High for
    // "/HQ".
    EXPECT_EQ(asked_.back(), c.path);
  }
}

// A stop that arrives while the clip data loads cancels a normal clone's play, but a one-shot
// still sounds once its data is there.
TEST_F(CoreAudioSourceTest, StopDuringTheClipLoadKeepsANormalCloneSilentButAOneShotPlays) {
  for (const bool oneShot : {false, true}) {
    SCOPED_TRACE(oneShot);
    Engine::AudioClip* slow = AddClip("Audio/Fx/Slow", 1, false);
    // Ten frames of loading leave room for the stop while the play is still pending; the 12 frames
    // after the stop then outlast the load.
    slow->loadFrames = 10;
    CoreAudioSource* e = Emitter("Slow", "Audio/Fx/Slow");
    e->_playAsOneShot = oneShot;
    Settle();
    e->Play();
    Settle();
    EXPECT_EQ(States(e), (std::vector<AudioSourceState>{AudioSourceState::PlayPending}));
    e->Stop();
    t_.Frames(12);
    // The expected value is the flag itself: silent for false, playing for true.
    EXPECT_EQ(e->Sources()[0]->GetAudioSource()->isPlaying(), oneShot);
    Engine::Object::DestroyImmediate(e->gameObject());
  }
}

TEST_F(CoreAudioSourceTest, ClipDataTimeOutCountsPerPlayAndAFailedLoadIsLogged) {
  Engine::AudioClip* never = AddClip("Audio/Fx/Never", 1, false);
  // Far more frames than the test runs, so the data does not arrive and only the time-out can end
  // the wait.
  never->loadFrames = 1000000;
  CoreAudioSource* e = Emitter("Never", "Audio/Fx/Never");
  Settle();
  e->Play();
  t_.Frames(1000);  // 5 s
  e->Stop();
  t_.Frames(2);
  e->Play();
  // The first play's load goes on after the stop and times out at 10 s; the second play waits
  // its own 10 s.
  const std::string line = "CoreAudioSource \"Never\" timed out trying to load data for clip \"Audio/Fx/Never\".";
  // The first play began at 0 s and the second at about 5 s. At 12.5 s only the first has passed
  // its 10 s, hence one line. The 600 frames after that add 3 s, which takes the second past its
  // limit at about 15 s, hence two lines. A time-out shared by the plays would give another count.
  t_.Frames(1500);  // 12.5 s in all
  EXPECT_EQ(t_.log().Count(line), 1u) << t_.log().Dump();
  t_.Frames(600);
  EXPECT_EQ(t_.log().Count(line), 2u);

  Engine::AudioClip* refused = AddClip("Audio/Fx/Refused", 1, false);
  refused->refuseLoad = true;
  e->Stop();
  // A path given to Play replaces the emitter's own for that play. A clip that refuses to load and
  // a path without a clip are told apart by their log lines.
  e->Play(0, "Audio/Fx/Refused");
  Settle();
  EXPECT_TRUE(t_.log().Contains("Failed to load audio data for audioClip \"Audio/Fx/Refused\"."));
  e->Play(0, "Audio/Fx/Nothing");
  Settle();
  EXPECT_TRUE(t_.log().Contains("CoreAudioSource AudioClip not set for Never path [Audio/Fx/Nothing]"));
}

TEST_F(CoreAudioSourceTest, ATakenOverPlayStillCallsItsPendingFinish) {
  Engine::AudioClip* slow = AddClip("Audio/Fx/Slow", 1, false);
  slow->loadFrames = 40;
  CoreAudioSource* e = Emitter("Over", "Audio/Fx/Slow");
  // With the default gap the second play could be dropped for coming too early instead of taking
  // over the clone.
  e->minTimeBetweenPlays = 0;
  Settle();
  std::vector<std::string> calls;
  e->Play(0, "", "", "", 1, [&calls] { calls.push_back("first"); });
  Settle();
  // The emitter has one clone and its clip needs 40 frames, so this play takes over while the
  // first is still loading. The first play's callback runs at the takeover, although it was not
  // heard.
  e->Play(0, "", "", "", 1, [&calls] { calls.push_back("second"); });
  Settle();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  // No frame runs between the stop and the check, so Stop itself must call the pending callback.
  // The exact list also shows that "first" is not called again.
  e->Stop();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
