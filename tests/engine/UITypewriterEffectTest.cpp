/*
 * Checks how a label's text is revealed over time, by running frames and reading what the label
 * shows after each. MakeTypewriter sets up the label and effect, and ShownTexts reduces many
 * frames to the sequence of distinct texts. The cases cover markup tags, the pause after a full
 * stop, finishing early, and a restart with multi-byte text.
 */
#include "engine/UITypewriterEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

struct TypewriterRig {
  UILabel* label;
  UITypewriterEffect* effect;
  // Counted by a handler that each test attaches itself, so that it refers to the test's own rig
  // and not to a local of MakeTypewriter.
  int finished = 0;
};

TypewriterRig MakeTypewriter(const std::string& text, int32_t charsPerSecond) {
  GameObject* object = GameObject::Create("line");
  TypewriterRig rig{object->AddComponent<UILabel>(), nullptr};
  // The text is in place before the effect is added and before a frame runs, so the reveal starts
  // from the full string.
  rig.label->text = text;
  rig.effect = object->AddComponent<UITypewriterEffect>();
  rig.effect->charsPerSecond = charsPerSecond;
  return rig;
}

// Frame by frame, the distinct texts the label shows.
std::vector<std::string> ShownTexts(TestRuntime& t, UILabel* label, int frames) {
  std::vector<std::string> seen;
  for (int i = 0; i < frames; ++i) {
    t.Frames(1);
    // Compared with the last entry only: repeated frames collapse, but a text that came back later
    // would be listed again.
    if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
  }
  return seen;
}

TEST(UITypewriterEffectTest, RevealsCharactersOnTheFrameClockAndTagsWhole) {
  TestRuntime t;
  TypewriterRig rig = MakeTypewriter("[ff0000]Hi[-].", 10);
  rig.effect->onFinished.Add([&] { ++rig.finished; });
  const std::vector<std::string> seen = ShownTexts(t, rig.label, 60);
  // Three visible characters give three steps. Each tag appears whole, together with the character
  // after it, so half a tag is never on show.
  EXPECT_EQ(seen, (std::vector<std::string>{"[ff0000]H", "[ff0000]Hi", "[ff0000]Hi[-]."}));
  EXPECT_FALSE(rig.effect->isActive());
  EXPECT_EQ(rig.finished, 1);
}

TEST(UITypewriterEffectTest, PausesAfterAFullStop) {
  TestRuntime t;
  TypewriterRig rig = MakeTypewriter("a.b", 60);
  rig.effect->delayOnPeriod = 0.5f;
  t.Frames(3);
  EXPECT_EQ(rig.label->text, "a.");
  t.Frames(20);
  // Still waiting at frame 23 and complete by frame 38, so the pause ends in between.
  EXPECT_EQ(rig.label->text, "a.");
  t.Frames(15);
  EXPECT_EQ(rig.label->text, "a.b");
}

TEST(UITypewriterEffectTest, FinishShowsEverythingAndResetStartsAgain) {
  TestRuntime t;
  TypewriterRig rig = MakeTypewriter("Hello there", 10);
  rig.effect->onFinished.Add([&] { ++rig.finished; });
  t.Frames(2);
  EXPECT_TRUE(rig.effect->isActive());
  rig.effect->Finish();
  // The second call changes nothing: onFinished is raised once per reveal.
  rig.effect->Finish();
  EXPECT_EQ(rig.label->text, "Hello there");
  EXPECT_EQ(rig.finished, 1);
  t.Frames(30);
  EXPECT_EQ(rig.label->text, "Hello there");

  // Five bytes but three characters, as two of them are two-byte UTF-8 sequences. The reveal must
  // step over whole characters.
  rig.label->text = "\xC3\xA9t\xC3\xA9";
  rig.effect->ResetToBeginning();
  // The label is emptied at once, without waiting for a frame.
  EXPECT_EQ(rig.label->text, "");
  const std::vector<std::string> seen = ShownTexts(t, rig.label, 30);
  EXPECT_EQ(seen, (std::vector<std::string>{"\xC3\xA9", "\xC3\xA9t", "\xC3\xA9t\xC3\xA9"}));
  EXPECT_EQ(rig.finished, 2);
}

}  // namespace
