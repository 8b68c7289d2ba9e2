/*
 * Checks audio playback, clip loading, mixers and a note sequencer by running a set number of
 * frames and reading positions and states. Runtimes here step 0.1 s a frame, so ten frames play a
 * one-second clip at normal pitch and the expected times can be worked out by counting. Clips and
 * mixers are also made from bundle records, both good and faulty ones. Clips made in code have a
 * length and a format but no sound data, since the tests look at timing and not at output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "support/BundleBytes.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
// One second at 44.1 kHz, stereo.
AudioClip* OneSecond() { return Asset::Make<AudioClip>("blip", 44100, 2, 44100); }

AudioSource* Source() {
  // Each call makes its own game object, so a source can be destroyed with its object without
  // touching another one.
  auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
  s->playOnAwake = false;
  return s;
}
}  // namespace

TEST(AudioSourceTest, OneShotsOverlapAndEachEndsWithItsClip) {
  TestRuntime t(0.1);
  AudioSource* s = Source();
  AudioClip* clip = OneSecond();
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  EXPECT_EQ(clip->channels(), 2);
  // The first voice runs from 0 to 1 s, the second from 0.5 to 1.5 s. One source carries both, so
  // isPlaying turns false after fifteen frames, when the later one ends.
  s->PlayOneShot(clip, 0.5f);
  t.Frames(5);
  s->PlayOneShot(clip);
  EXPECT_EQ(s->voiceCount(), 2);
  t.Frames(5);  // 1 s: the first ends
  EXPECT_EQ(s->voiceCount(), 1);
  t.Frames(4);
  EXPECT_TRUE(s->isPlaying());
  t.Frames(1);  // 1.5 s
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSourceTest, DelayedScheduledPitchedAndPausedPlay) {
  TestRuntime t(0.1);
  struct Case {
    const char* name;
    float pitch;
    bool scheduled;
    int silentFrames;  // frames at position 0 before it moves
    int endFrame;      // the frame in which it stops
    float lastTime;    // its position in the frame before
  };
  // A start delayed by 0.5 s is silent for 5 frames and plays for 10, so it stops in frame 15; one
  // frame earlier it has played 9 x 0.1 = 0.9 s. At pitch 2 the clip lasts 5 frames, and after 4
  // it stands at 4 x 0.1 x 2 = 0.8 s.
  for (const Case& k : {Case{"delayed", 1, false, 5, 15, 0.9f}, Case{"scheduled", 1, true, 5, 15, 0.9f},
                        Case{"pitch 2", 2, false, 0, 5, 0.8f}}) {
    SCOPED_TRACE(k.name);
    AudioSource* s = Source();
    s->clip = OneSecond();
    s->pitch = k.pitch;
    if (k.scheduled)
      s->PlayScheduled(AudioSettings::dspTime() + 0.5);
    else if (k.silentFrames > 0)
      s->PlayDelayed(0.5f);
    else
      s->Play();
    // A source that waits for its start already counts as playing, although its position stays at
    // 0.
    EXPECT_TRUE(s->isPlaying());
    t.Frames(k.silentFrames);
    EXPECT_NEAR(s->time(), 0.0f, 1e-5);
    // Stops one frame short of the end, 15 - 5 - 1 = 9 frames for the delayed start, so that the
    // last position can be read while the source still plays.
    t.Frames(k.endFrame - k.silentFrames - 1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), k.lastTime, 1e-4);
    t.Frames(1);
    EXPECT_FALSE(s->isPlaying());
    Object::DestroyImmediate(s->gameObject());
  }

  AudioSource* s = Source();
  s->clip = OneSecond();
  s->Play();
  t.Frames(3);
  s->Pause();
  t.Frames(4);
  EXPECT_FALSE(s->isPlaying());
  // Three frames were played; the four paused ones add nothing, and playing on continues from 0.3
  // s.
  EXPECT_NEAR(s->time(), 0.3f, 1e-5);
  s->UnPause();
  t.Frames(1);
  EXPECT_NEAR(s->time(), 0.4f, 1e-5);
  // The global pause freezes every source but those that ignore it.
  AudioSource* menu = Source();
  menu->clip = OneSecond();
  menu->ignoreListenerPause = true;
  menu->Play();
  // For two frames the first source stays at 0.4 s while the one that ignores the pause moves to
  // 0.2 s.
  AudioListener::SetPause(true);
  t.Frames(2);
  AudioListener::SetPause(false);
  EXPECT_NEAR(s->time(), 0.4f, 1e-5);
  EXPECT_NEAR(menu->time(), 0.2f, 1e-5);
  // Seeking by samples and by seconds, clamped to the clip.
  s->SetTimeSamples(22050);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  // Seven seconds lie past the end, so the position becomes the clip's last sample count, 44100.
  s->SetTime(7);
  EXPECT_EQ(s->timeSamples(), 44100);
}

TEST(AudioClipTest, DataLoadEndsOrFailsAfterItsFrames) {
  TestRuntime t(0.1);
  struct Case {
    const char* name;
    int frames;
    bool fails, refused;
    AudioDataLoadState atEnd;
  };
  for (const Case& k : {Case{"two frames", 2, false, false, AudioDataLoadState::Loaded},
                        Case{"fails", 1, true, false, AudioDataLoadState::Failed},
                        Case{"refused", 1, false, true, AudioDataLoadState::Unloaded}}) {
    SCOPED_TRACE(k.name);
    // The final false makes a clip whose data is not loaded yet, so the test can start the load
    // itself.
    auto* clip = Asset::Make<AudioClip>("late", 4410, 1, 44100, false);
    clip->loadFrames = k.frames;
    clip->loadFails = k.fails;
    clip->refuseLoad = k.refused;
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(clip->LoadAudioData(), !k.refused);
    if (!k.refused) {
      // One frame less than the load takes, to see it still under way; with a load of one frame
      // this runs none. The next frame decides between loaded and failed.
      t.Frames(k.frames - 1);
      EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loading);
    }
    t.Frames(1);
    EXPECT_EQ(clip->loadState(), k.atEnd);
  }
}

TEST(AudioSourceTest, DestroyedClipEndsItsVoices) {
  TestRuntime t(0.1);
  AudioSource* s = Source();
  AudioClip* clip = OneSecond();
  s->clip = clip;
  s->Play();
  s->PlayOneShot(clip);
  t.Frames(1);
  EXPECT_EQ(s->voiceCount(), 2);
  // Both voices play this clip, the main one and the one-shot. They end once the next frame has
  // run.
  Object::DestroyImmediate(clip);
  t.Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioMixerTest, BundleRecordsMakeClipsAndMixersWithGroupsParametersAndSnapshots) {
  TestRuntime t(0.1);
  AssetBundle* bundle = AssetBundle::LoadFromFile(TestSupport::TestBundlePath("audio.bundle"));
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  const std::string at = "assets/bundledassets/test/audio/";
  // The mixer is the main asset and leads, although it sorts after the clips.
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{at + "master.mixer", at + "chime.clip", at + "slow.clip"}));

  auto* mixer = bundle->LoadAsset<AudioMixer>(at + "master.mixer");
  ASSERT_NE(mixer, nullptr) << t.log().Dump();
  EXPECT_EQ(mixer->name(), "master");
  ASSERT_EQ(mixer->groups.size(), 3u);
  EXPECT_EQ(mixer->groups[1]->name(), "UserMusic");
  EXPECT_EQ(mixer->groups[1]->audioMixer.get(), mixer);
  EXPECT_EQ(mixer->outputAudioMixerGroup.get(), mixer->groups[0].get());
  // "User" matches two groups, "Music" one.
  EXPECT_EQ(mixer->FindMatchingGroups("User").size(), 2u);
  EXPECT_EQ(mixer->FindMatchingGroups("Music"), (std::vector<AudioMixerGroup*>{mixer->groups[1].get()}));
  float value = 1;
  EXPECT_TRUE(mixer->GetFloat("SoundVolume", value));
  EXPECT_EQ(value, -10.0f);
  // Setting a parameter the mixer does not have fails and does not create it, as the read after it
  // shows.
  EXPECT_FALSE(mixer->SetFloat("Pitch", 2));
  EXPECT_FALSE(mixer->GetFloat("Pitch", value));
  AudioMixerSnapshot* quiet = mixer->FindSnapshot("Quiet");
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(mixer->FindSnapshot("quiet"), nullptr);
  // The snapshot's values can be read at once, with no frame run in between; the duration is kept
  // as the last transition time.
  quiet->TransitionTo(0.5f);
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
  EXPECT_EQ(value, -30.0f);
  EXPECT_EQ(mixer->activeSnapshot(), quiet);
  EXPECT_EQ(mixer->lastTransitionTime(), 0.5f);

  auto* chime = bundle->LoadAsset<AudioClip>(at + "chime.clip");
  ASSERT_NE(chime, nullptr);
  EXPECT_EQ(chime->name(), "chime");
  EXPECT_EQ(chime->length(), 0.5f);
  EXPECT_EQ(chime->channels(), 2);
  EXPECT_EQ(chime->loadState(), AudioDataLoadState::Loaded);
  auto* slow = bundle->LoadAsset<AudioClip>(at + "slow.clip");
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(slow->loadState(), AudioDataLoadState::Unloaded);
  EXPECT_EQ(slow->loadFrames, 3);
  // A setting taken from the record for a later load. Nothing has failed yet, so the log stays
  // empty.
  EXPECT_TRUE(slow->loadFails);
  EXPECT_TRUE(t.log().Lines().empty()) << t.log().Dump();
}

TEST(AudioMixerTest, BadAudioRecordsAreLoggedAndMakeNothing) {
  struct Case {
    const char* name;
    uint8_t kind;
    std::string meta, blob, fault;
  };
  const std::vector<Case> cases = {
      {"negative samples", 8, R"({"samples":-1})", "", "'samples' is not a whole number from 0 to 2147483647"},
      {"channels as text", 8, R"({"channels":"2"})", "", "'channels' is not a whole number from 1 to 16"},
      {"fails as number", 8, R"({"loadFails":1})", "", "'loadFails' is not true or false"},
      {"mixer not an object", 9, "", "[1]", "the mixer is not an object"},
      {"group not a name", 9, "", R"({"groups":["A",""]})", "'groups' holds an entry that is not a name"},
      {"parameter not a number", 9, "", R"({"parameters":{"V":"x"}})", "'parameters': 'V' is not a finite number"},
      {"snapshot of text", 9, "", R"({"snapshots":{"S":{"V":null}}})", "snapshot 'S': 'V' is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime t(0.1);
    const std::string name = "assets/bundledassets/test/bad.rec";
    const std::string file = TestSupport::EncodeBundle({{c.kind, name, c.meta, c.blob}});
    const std::vector<uint8_t> bytes(file.begin(), file.end());
    AssetBundle* bundle = AssetBundle::LoadFromMemory(bytes, "bad");
    // The bundle itself opens, because a record's content is read when the asset is loaded; that
    // is where the fault appears.
    ASSERT_NE(bundle, nullptr) << t.log().Dump();
    EXPECT_EQ(bundle->LoadAsset(name), nullptr);
    EXPECT_TRUE(t.log().Contains("AssetBundle: '" + name + "': " + c.fault)) << t.log().Dump();
    // Matters most for the case whose list holds the valid "A" before the empty name: no group may
    // be left over from a mixer that was refused.
    EXPECT_TRUE(FindAssetsOfType<AudioMixerGroup>().empty());
  }
}

TEST(SequencerTest, GridBeatsFollowTheTempoAndNotesFireOnTheirBeats) {
  TestRuntime t(0.1);
  GameObject* go = GameObject::Create("band");
  auto* clock = go->AddComponent<SequencerClock>();
  auto* seq = go->AddComponent<Sequencer>();
  seq->clock = clock;
  // The note starts at beat 4 and lasts 2 beats. At 0.125 s a beat it goes on at 0.5 s and off at
  // beat 6, 0.75 s.
  seq->notes.push_back({4, 2, 64, 1});
  std::vector<double> on, off;
  seq->noteOn.Add([&](const SequencerNote&) { on.push_back(clock->time()); });
  seq->noteOff.Add([&](const SequencerNote&) { off.push_back(clock->time()); });
  EXPECT_DOUBLE_EQ(clock->beatDuration(), 0.125);
  t.Frames(3);
  EXPECT_EQ(clock->time(), 0.0);  // not running
  clock->running = true;
  t.Frames(4);
  EXPECT_TRUE(on.empty());
  t.Frames(1);  // 0.5 s of kit time
  ASSERT_EQ(on.size(), 1u);
  EXPECT_NEAR(on[0], 0.5, 1e-6);
  EXPECT_EQ(clock->beats(), 4);
  clock->running = false;
  // Ten frames would carry a running clock well past the note's end, so the missing note-off shows
  // that notes follow the clock and not the frames.
  t.Frames(10);
  EXPECT_NEAR(clock->time(), 0.5, 1e-6);
  EXPECT_TRUE(off.empty());
  clock->running = true;
  t.Frames(3);  // 0.8 s: the note-off at beat 6 (0.75 s)
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(on.size(), 1u);
}
