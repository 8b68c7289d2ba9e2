// Tween groups played for the window base: forwards from the start, backwards without rewinding,
// and at once; tweens of other groups are left alone.
#include "util/core/CoreUIUtils.h"

#include <gtest/gtest.h>

#include "engine/TweenGroup.h"

namespace {

TEST(CoreUIUtilsTest, PlayTweenGroup) {
  int open = 0, close = 0;
  Engine::Tween a(&open, 1.0f, 0.5f), b(&open, 2.0f), other(&close, 1.0f);
  int callbacks = 0;
  a.onComplete = [&callbacks] { ++callbacks; };
  b.onComplete = [&callbacks] { ++callbacks; };

  CoreUIUtils::PlayTweenGroup(&open);
  EXPECT_TRUE(a.isPlaying() && b.isPlaying());
  EXPECT_FALSE(a.isBackwards());
  EXPECT_FALSE(other.isPlaying());
  a.Advance(1.0f);
  b.Advance(1.0f);

  // Backwards without rewinding: from where they are.
  CoreUIUtils::PlayTweenGroup(&open, false);
  EXPECT_TRUE(a.isBackwards() && b.isBackwards());
  EXPECT_FLOAT_EQ(b.elapsed(), 1.0f);

  // Rewind, play backwards, complete at once.
  CoreUIUtils::PlayTweenGroup(&open, false, true, true);
  EXPECT_EQ(callbacks, 2);
  EXPECT_FALSE(a.isPlaying() || b.isPlaying());
  EXPECT_FLOAT_EQ(a.elapsed(), 0.0f);
  EXPECT_FLOAT_EQ(b.elapsed(), 0.0f);

  // Forwards from the start at once: at their ends, the delay waited no more.
  CoreUIUtils::PlayTweenGroup(&open, true, true, true);
  EXPECT_FLOAT_EQ(a.elapsed(), 1.0f);
  EXPECT_FLOAT_EQ(b.elapsed(), 2.0f);
  EXPECT_FLOAT_EQ(a.delayLeft(), 0.0f);
  EXPECT_EQ(callbacks, 4);
  EXPECT_EQ(other.completedCount(), 0);
}

}  // namespace
