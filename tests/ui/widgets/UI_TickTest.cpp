// Number counters with their sounds, countdowns to an expiry and text slideshows.
#include "ui/widgets/UI_Tick.h"

#include "WidgetTestHost.h"
#include "engine/CanvasGraphic.h"
#include "engine/Random.h"
#include "ui/widgets/UI_Countdown.h"
#include "ui/widgets/UI_StringSlideshow.h"
#include "util/CurrentCulture.h"
#include "util/core/CoreDateUtils.h"

namespace {

using namespace widgettest;

// Runs the counter, countdown and slideshow against a simulated runtime that moves 1/60 s per
// frame, then reads back label texts, timers and the list of requested sounds. A test builds its
// object, steps past the expected duration with t.Frames and checks the end state, so the frame
// counts carry a margin over the nominal time. Culture, world clock and UTC clock are process-wide
// state that tests change, and the fixture's destructor puts them back. The sound list belongs to
// the fixture, so a test with several phases clears it between them.
class UI_TickTest : public WidgetTest {
 protected:
  ~UI_TickTest() override {
    CurrentCulture::Set(Engine::SystemLanguage::English);
    CoreDateUtils::SetWorldClock({});
    DateTime::SetUtcClockForTesting(nullptr);
  }
  UI_Tick* MakeCounter(float min, float max, UI_Tick::ESOUNDTYPE sound) {
    Engine::GameObject* go = Engine::GameObject::Create("Counter");
    // The object stays inactive until the range, sound kind and actions are set, so that
    // activation finds the finished setup.
    go->SetActive(false);
    go->AddComponent<Engine::UILabel>();
    auto* tick = go->AddComponent<UI_Tick>();
    tick->m_min = min;
    tick->m_max = max;
    tick->soundType = sound;
    tick->onTickAudio.soundsToPlay = {std::make_shared<PlaySoundAction>(PlaySoundAction{"tick", "", ""})};
    tick->onFinalTickAudio.soundsToPlay = {std::make_shared<PlaySoundAction>(PlaySoundAction{"final", "", ""})};
    go->SetActive(true);
    return tick;
  }
};

TEST_F(UI_TickTest, CountsToTheTargetInItsTimeWithOneFinalSound) {
  UI_Tick* tick = MakeCounter(0, 100, UI_Tick::ESOUNDTYPE::New);
  // 30 frames are 0.5 s, half of a one-second count: about 50 of 100, with 10 either way allowed.
  t.Frames(30);
  const float half = tick->m_current;
  EXPECT_GT(half, 40);
  EXPECT_LT(half, 60);
  // 70 frames in total, ten more than the count needs, so a final sound repeated after the end
  // would show too.
  t.Frames(40);
  EXPECT_EQ(tick->m_label->text, "100");
  EXPECT_FLOAT_EQ(tick->m_current, 100);
  EXPECT_EQ(Played("ExecuteEvent final"), 1u);
  // 1.67 per frame: every frame but the last passes a whole number.
  EXPECT_GT(Played("ExecuteEvent tick"), 50u);
}

TEST_F(UI_TickTest, WritesTheCanvasTextOnItsObjectBesideOrWithoutAKitLabel) {
  // A kit label on the same object must not keep the counter from finding the canvas text; with
  // both present, both are written.
  for (bool withKitLabel : {false, true}) {
    SCOPED_TRACE(withKitLabel);
    Engine::GameObject* go = Engine::GameObject::Create("CanvasCounter");
    go->SetActive(false);
    if (withKitLabel) go->AddComponent<Engine::UILabel>();
    auto* text = go->AddComponent<Engine::Text>();
    auto* tick = go->AddComponent<UI_Tick>();
    tick->m_max = 12345;
    go->SetActive(true);
    t.Frames(70);
    EXPECT_EQ(tick->m_text.get(), text);
    EXPECT_EQ(text->text(), "12,345");
    if (withKitLabel) {
      EXPECT_EQ(tick->m_label->text, "12,345");
    }
  }
}

TEST_F(UI_TickTest, SoundKindsAndAnEmptyRange) {
  struct Case {
    UI_Tick::ESOUNDTYPE sound;
    float min, max;
    std::vector<std::string> played;  // in order, ticks collapsed to their count
  } cases[] = {
      {UI_Tick::ESOUNDTYPE::GemTotal, 0, 10, {"9 PlayGemTick", "PlayGemTickFinal"}},
      {UI_Tick::ESOUNDTYPE::Bonus, 0, 10, {"9 PlayGemTickBonus", "PlayGemTickBonusFinal"}},
      {UI_Tick::ESOUNDTYPE::New, 5, 5, {}},
      {UI_Tick::ESOUNDTYPE::None, 0, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sound));
    // Counters of earlier cases are not destroyed, but 80 frames let them finish, so after the
    // clear only the new one is heard.
    played.clear();
    MakeCounter(c.min, c.max, c.sound);
    t.Frames(80);
    std::vector<std::string> heard;
    size_t ticks = 0;
    // Nine ticks and a final become "9 PlayGemTick", "PlayGemTickFinal". Counting 0 to 10 gives
    // nine ticks, not ten, because the last number gets the final sound instead.
    for (const auto& sound : played) {
      if (sound.find("Final") == std::string::npos) {
        ++ticks;
        continue;
      }
      heard.push_back(std::to_string(ticks) + " " + played.front());
      heard.push_back(sound);
    }
    EXPECT_EQ(heard, c.played);
  }
}

TEST_F(UI_TickTest, DelayShowsTheStartValueAndANewTargetContinuesFromIt) {
  UI_Tick* tick = MakeCounter(0, 12345, UI_Tick::ESOUNDTYPE::None);
  tick->m_delay = 0.5f;
  // The delay of 0.5 s lasts 30 frames, so frame 20 is still inside it. The 80 frames that follow
  // reach frame 100, past the 30 of delay and 60 of counting.
  t.Frames(20);
  EXPECT_EQ(tick->m_label->text, "0");
  t.Frames(80);
  EXPECT_EQ(tick->m_label->text, "12,345");
  // German groups thousands with a point, so the next text also shows that the culture is read
  // when the number is written, not when the counter is made.
  CurrentCulture::Set(Engine::SystemLanguage::German);
  tick->SetNumber(20000, 0.5f);
  t.Frames(40);
  EXPECT_EQ(tick->m_label->text, "20.000");

  // Counting down from the top ends at the bottom with ticks only.
  played.clear();
  UI_Tick* down = MakeCounter(0, 3, UI_Tick::ESOUNDTYPE::GemTotal);
  down->m_direction = UI_Tick::EDirection::COUNT_DOWN;
  // Activation has already set the counter up for counting upwards, so the new direction needs a
  // restart from the top.
  down->Reset();
  t.Frames(80);
  EXPECT_EQ(down->m_label->text, "0");
  EXPECT_EQ(Played("PlayGemTickFinal"), 0u);
  // From 3 down, the numbers 2, 1 and 0 tick once each. Played compares whole names, so a final
  // sound would not be counted here.
  EXPECT_EQ(Played("PlayGemTick"), 3u);
}

TEST_F(UI_TickTest, CountdownShowsTheTimeLeftOnTheWorldClock) {
  const DateTime now(2026, 3, 1, 12, 0, 0);
  // A clock that stands still keeps the frame stepped below from changing the expected seconds.
  CoreDateUtils::SetWorldClock([now] { return now; });
  auto* label = Engine::GameObject::Create("Count")->AddComponent<Engine::UILabel>();
  auto* countdown = label->gameObject()->AddComponent<UI_Countdown>();
  countdown->label = label;
  // 2 March 14:03:04 is 1 day, 2 h, 3 min and 4 s away. Without the days flag the day is dropped,
  // not turned into 26 hours. An expiry that is past or exactly now shows four zero pairs whatever
  // the flag.
  struct Case {
    DateTime expiry;
    bool days;
    const char* shown;
  } cases[] = {
      {DateTime(2026, 3, 2, 14, 3, 4), true, "01:02:03:04"},
      {DateTime(2026, 3, 2, 14, 3, 4), false, "02:03:04"},
      {DateTime(2026, 3, 1, 11, 0, 0), false, "00:00:00:00"},
      {DateTime(2026, 3, 1, 12, 0, 0), true, "00:00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    countdown->Setup(c.expiry, c.days);
    t.Frames(1);
    EXPECT_EQ(label->text, c.shown);
  }
  countdown->Setup(std::nullopt, false);
  // The marker is written after Setup, so it survives only if the frame leaves the label alone
  // when there is no expiry.
  label->text = "kept";
  t.Frames(1);
  EXPECT_EQ(label->text, "kept");
}

// Derives from the counter fixture for its destructor, which removes the fixed UTC clock set
// below.
class UI_StringSlideshowTest : public UI_TickTest {};

TEST_F(UI_StringSlideshowTest, OneTextNeverChangesThreeCycleInOrderAndWrap) {
  DateTime::SetUtcClockForTesting([] { return DateTime(2026, 3, 1, 12, 0, 0, 250).Ticks(); });
  Engine::GameObject* one = Engine::GameObject::Create("One");
  ChildWith<Engine::UILabel>("Text", one);
  auto* single = one->AddComponent<UI_StringSlideshow>();
  single->Setup({"100"});
  EXPECT_FLOAT_EQ(single->timer(), -1);

  Engine::GameObject* three = Engine::GameObject::Create("Three");
  ChildWith<Engine::UILabel>("Text", three);
  auto* show = three->AddComponent<UI_StringSlideshow>();
  show->Setup({"1", "2", "3"});
  // The pause is 2 s plus 1 to 2.5 s drawn from the generator seeded with the milliseconds.
  Engine::Random::InitState(250);
  // Drawn after Setup, so reseeding the shared generator cannot influence the pause under test.
  const float expected = 2 + Engine::Random::Range(1.0f, 2.5f);
  EXPECT_FLOAT_EQ(show->timer(), expected);
  EXPECT_GE(show->timer(), 3.0f);
  EXPECT_LE(show->timer(), 4.5f);
  std::vector<int> order;
  // 1200 frames are 20 s. With pauses of at most 4.5 s, four changes take up to 18 s, which is
  // enough for the five entries checked below.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    t.Frames(1);
    // An index is recorded only when it changes, so the many frames of one pause give one entry.
    if (order.empty() || order.back() != show->currentIndex()) order.push_back(show->currentIndex());
  }
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 5)), (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(single->currentIndex(), 0);
  EXPECT_FLOAT_EQ(single->timer(), -1);
}

}  // namespace
