// Tween groups played for the window base: forwards from the start, backwards without rewinding,
// and at once with the completion callbacks; tweens of other groups are left alone.
#include "util/core/CoreUIUtils.h"

#include <gtest/gtest.h>

#include "engine/Tween.h"
#include "support/TestRuntime.h"

namespace {

// A tween of `value` from 0 to `end` over `duration`, kept after it completes.
Engine::TweenPtr UiUtilsTween(float& value, float end, float duration, const char* id, int& completions) {
  Engine::TweenValue to;
  to.v[0] = end;
  Engine::TweenPtr t = Engine::Tween::To([&value] {
    Engine::TweenValue v;
    v.v[0] = value;
    return v;
  }, [&value](const Engine::TweenValue& v) { value = v.v[0]; }, to, 1, duration);
  t->SetId(id).SetAutoKill(false).SetEase(Engine::Ease::Linear);
  t->callbacks().onComplete = [&completions] { ++completions; };
  return t;
}

TEST(CoreUIUtilsTest, PlayTweenGroup) {
  TestRuntime t(0.1);
  float a = 0, b = 0, other = 0;
  int done = 0, otherDone = 0;
  Engine::TweenPtr ta = UiUtilsTween(a, 10, 1, "open", done);
  Engine::TweenPtr tb = UiUtilsTween(b, 20, 2, "open", done);
  Engine::TweenPtr to = UiUtilsTween(other, 5, 1, "close", otherDone);
  to->Pause();
  t.Frames(5);
  const float otherBefore = other;

  // Backwards without rewinding: from where they are.
  CoreUIUtils::PlayTweenGroup("open", false);
  EXPECT_TRUE(ta->IsBackwards() && tb->IsBackwards());
  EXPECT_GT(b, 0.0f);

  // Rewound, played backwards and completed at once (where the library puts a completed
  // backwards tween is its own rule): both ended, neither plays on.
  const int beforeBackwards = done;
  CoreUIUtils::PlayTweenGroup("open", false, true, true);
  EXPECT_FALSE(ta->IsPlaying() || tb->IsPlaying());
  EXPECT_EQ(done, beforeBackwards + 2);

  // Forwards from the start at once: at their ends.
  const int before = done;
  CoreUIUtils::PlayTweenGroup("open", true, true, true);
  EXPECT_FLOAT_EQ(a, 10.0f);
  EXPECT_FLOAT_EQ(b, 20.0f);
  EXPECT_EQ(done, before + 2);
  EXPECT_EQ(other, otherBefore);
  EXPECT_EQ(otherDone, 0);
  EXPECT_FALSE(to->IsPlaying());
}

}  // namespace
