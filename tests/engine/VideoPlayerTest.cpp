/*
 * Runs a video player on simulated frames and checks its preparation, clock, loop event and
 * errors. A URL is looked up in a table of clip records, while a clip source uses its own record;
 * both give a length and a frame rate, from which time and frame numbers follow. Play starts the
 * preparation when needed, and time advances only after that is done.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/VideoPlayer.h"
#include "support/TestRuntime.h"

using namespace Engine;

TEST(VideoPlayerTest, UrlFromTheTablePreparesAfterItsFramesAndLoopsAtItsEnd) {
  TestRuntime t(0.1);
  // 10 seconds at 30 frames per second, which gives the frameCount of 300 below.
  VideoPlayer::SetUrlTable({{"movie://intro", VideoClip{"intro", 10, 30}}});
  auto* v = GameObject::Create("screen")->AddComponent<VideoPlayer>();
  v->source = VideoSource::Url;
  v->url = "movie://intro";
  v->preparationFrames = 3;
  v->isLooping = true;
  int prepared = 0, loops = 0;
  v->prepareCompleted.Add([&](VideoPlayer&) { ++prepared; });
  v->loopPointReached.Add([&](VideoPlayer& p) {
    ++loops;
    // The handler runs while time still stands at the end; the wrap to 0 comes after it.
    EXPECT_DOUBLE_EQ(p.time(), 10.0);
  });
  v->Play();
  t.Frames(2);
  EXPECT_FALSE(v->isPrepared());
  // -1 means no frame yet, which differs from 0, the first one.
  EXPECT_EQ(v->frame(), -1);
  t.Frames(1);
  EXPECT_TRUE(v->isPrepared());
  EXPECT_TRUE(v->isPlaying());
  EXPECT_EQ(prepared, 1);
  EXPECT_DOUBLE_EQ(v->length(), 10.0);
  EXPECT_EQ(v->frameCount(), 300u);
  t.Frames(50);
  // The frame that completes the preparation adds no time, so 50 frames of 0.1 s give 5 s, and 5 *
  // 30 = frame 150.
  EXPECT_NEAR(v->time(), 5.0, 1e-4);
  EXPECT_EQ(v->frame(), 150);
  t.Frames(49);
  EXPECT_EQ(loops, 0);
  t.Frames(1);  // 10 s
  EXPECT_EQ(loops, 1);
  EXPECT_NEAR(v->time(), 0.0, 1e-4);
  EXPECT_TRUE(v->isPlaying());

  // Not looping: it stops at its end. Half speed doubles the time.
  v->isLooping = false;
  v->playbackSpeed = 0.5f;
  // 200 * 0.1 s * 0.5 = 10 s, just enough to reach the end once.
  t.Frames(200);
  // The event is raised at the end even when the player does not loop.
  EXPECT_EQ(loops, 2);
  EXPECT_FALSE(v->isPlaying());
  EXPECT_DOUBLE_EQ(v->time(), 10.0);
}

TEST(VideoPlayerTest, SourcesThatCannotPrepareRaiseAnErrorNamingThem) {
  TestRuntime t;
  auto* v = GameObject::Create("screen")->AddComponent<VideoPlayer>();
  v->source = VideoSource::Url;
  v->url = "movie://missing";
  std::string error;
  v->errorReceived.Add([&](VideoPlayer&, const std::string& e) { error = e; });
  v->Play();
  t.Frames(2);
  EXPECT_FALSE(v->isPrepared());
  EXPECT_FALSE(v->isPlaying());
  // The message must name the URL, both in the event and in the log.
  EXPECT_NE(error.find("movie://missing"), std::string::npos);
  EXPECT_TRUE(t.log().Contains("movie://missing"));

  // A clip source takes its timing from the record; pause and stop.
  v->source = VideoSource::VideoClip;
  v->clip = std::make_shared<VideoClip>(VideoClip{"trailer", 4, 25});
  v->Prepare();
  t.Frames(1);
  EXPECT_TRUE(v->isPrepared());
  // Prepare alone does not start playback.
  EXPECT_FALSE(v->isPlaying());
  v->Play();
  t.Frames(30);
  v->Pause();
  const double at = v->time();
  t.Frames(10);
  // Exact equality holds because a paused player adds nothing to its time.
  EXPECT_EQ(v->time(), at);
  EXPECT_TRUE(v->isPaused());
  v->Stop();
  EXPECT_EQ(v->time(), 0.0);
  // Stop goes further than Pause: it rewinds and also gives up the preparation.
  EXPECT_FALSE(v->isPrepared());
}
