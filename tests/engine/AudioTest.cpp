#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
// One second at 44.1 kHz, stereo.
AudioClipPtr OneSecond() { return std::make_shared<AudioClip>("blip", 44100, 2, 44100); }

AudioSource* Source() {
  auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
  s->playOnAwake = false;
  return s;
}
}  // namespace

TEST(AudioSourceTest, OneShotsOverlapAndEachEndsWithItsClip) {
  TestRuntime t(0.1);
  AudioSource* s = Source();
  const AudioClipPtr clip = OneSecond();
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  EXPECT_EQ(clip->channels(), 2);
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
    EXPECT_TRUE(s->isPlaying());
    t.Frames(k.silentFrames);
    EXPECT_NEAR(s->time(), 0.0f, 1e-5);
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
  EXPECT_NEAR(s->time(), 0.3f, 1e-5);
  s->UnPause();
  t.Frames(1);
  EXPECT_NEAR(s->time(), 0.4f, 1e-5);
  // The global pause freezes every source but those that ignore it.
  AudioSource* menu = Source();
  menu->clip = OneSecond();
  menu->ignoreListenerPause = true;
  menu->Play();
  AudioListener::SetPause(true);
  t.Frames(2);
  AudioListener::SetPause(false);
  EXPECT_NEAR(s->time(), 0.4f, 1e-5);
  EXPECT_NEAR(menu->time(), 0.2f, 1e-5);
  // Seeking by samples and by seconds, clamped to the clip.
  s->SetTimeSamples(22050);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  s->SetTime(7);
  EXPECT_EQ(s->timeSamples(), 44100);
}

TEST(SequencerTest, GridBeatsFollowTheTempoAndNotesFireOnTheirBeats) {
  TestRuntime t(0.1);
  GameObject* go = GameObject::Create("band");
  auto* clock = go->AddComponent<SequencerClock>();
  auto* seq = go->AddComponent<Sequencer>();
  seq->clock = clock;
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
  t.Frames(10);
  EXPECT_NEAR(clock->time(), 0.5, 1e-6);
  EXPECT_TRUE(off.empty());
  clock->running = true;
  t.Frames(3);  // 0.8 s: the note-off at beat 6 (0.75 s)
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(on.size(), 1u);
}
