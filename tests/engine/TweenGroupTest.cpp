// Tweens found by group id, and the group operations: rewind (with or without the delay), play
// in either direction, complete at once with the callback.
#include "engine/TweenGroup.h"

#include <gtest/gtest.h>

namespace {

TEST(TweenGroupTest, GroupsPlayRewindAndComplete) {
  int openGroup = 0, closeGroup = 0;
  // Only the address of openGroup serves as the id; both ints hold 0, yet the groups stay apart.
  Engine::Tween fade(&openGroup, 0.5f, 0.25f);
  Engine::Tween slide(&openGroup, 1.0f);
  Engine::Tween other(&closeGroup, 1.0f);
  int completed = 0;
  fade.onComplete = [&completed] { ++completed; };
  EXPECT_EQ(Engine::Tween::TweensWithId(&openGroup), (std::vector<Engine::Tween*>{&fade, &slide}));
  {
    Engine::Tween gone(&openGroup, 1.0f);
  }
  EXPECT_EQ(Engine::Tween::TweensWithId(&openGroup).size(), 2u) << "a destroyed tween leaves its group";

  fade.PlayForward();
  fade.Advance(0.2f);
  EXPECT_FLOAT_EQ(fade.elapsed(), 0.0f) << "still in its delay";
  // The first step left 0.05 s of the 0.25 s delay, so this one spends 0.05 on it and carries 0.25
  // into the tween.
  fade.Advance(0.3f);
  EXPECT_FLOAT_EQ(fade.elapsed(), 0.25f);
  fade.Advance(1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(fade.isPlaying());

  fade.Rewind(false);
  EXPECT_FLOAT_EQ(fade.elapsed(), 0.0f);
  EXPECT_FLOAT_EQ(fade.delayLeft(), 0.0f) << "the delay is not waited again";
  fade.Rewind(true);
  EXPECT_FLOAT_EQ(fade.delayLeft(), 0.25f);

  slide.PlayForward();
  // Jumps to the end, so playing backwards starts from 1.0 and a step of 0.4 leaves 0.6.
  slide.Complete(false);
  slide.PlayBackwards();
  slide.Advance(0.4f);
  EXPECT_FLOAT_EQ(slide.elapsed(), 0.6f);
  slide.Complete(true);
  EXPECT_FLOAT_EQ(slide.elapsed(), 0.0f) << "completed backwards: at its start";
  // Both Complete calls count, whichever direction the tween was playing and whichever argument
  // was passed.
  EXPECT_EQ(slide.completedCount(), 2);
  EXPECT_FALSE(other.isPlaying());
}

}  // namespace
