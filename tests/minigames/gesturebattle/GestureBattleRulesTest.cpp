// The gesture battle's rules that need no scene: the banded gem rule with its configuration
// error, the gesture notation, and the template names the recognisers' results are read by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "minigames/gesturebattle/ContinuousGestureManager.h"
#include "minigames/gesturebattle/ContinuousGestureRecognizer.h"
#include "minigames/gesturebattle/GestureManager.h"
#include "minigames/gesturebattle/GestureTypes.h"
#include "minigames/gesturebattle/ScoreManager.h"

namespace MiniGames::DorozuzArorizi {
namespace {

using G = GestureTypes;

// ComputeGems walks the table with integer division and takes at most 10,000 points off the score
// for an entry before moving to the next. An entry of 0 still uses up its band: {0, 80} with 30000
// pays nothing for the first 10,000 and 20,000/80 = 250 for the rest. The negative row gives
// 10,000/100 + 10,000/-100 = 0.
TEST(GestureBattleGems, EachEntryButTheLastPaysOneBandOfTenThousandAndTheLastPaysTheRest) {
  struct Case {
    std::vector<int32_t> table;
    int32_t score;
    int32_t gems;
  };
  const std::vector<Case> cases = {
      {{40, 80}, 30000, 500},         // 10,000/40 + 20,000/80
      {{100, 200, 500}, 25000, 160},  // 100 + 50 + 5,000/500
      {{100, 200}, 0, 0},
      {{100, 200}, 10000, 100},
      {{100, 200}, 10001, 100},  // the last point pays 1/200 = 0
      {{0, 80}, 30000, 250},     // an entry of 0 adds nothing for its band
      {{100, 0}, 30000, 100},
      {{250}, 25000, 100},       // one entry divides the whole score
      {{100, 100}, 5000, 50},    // the score runs out in the first band
      {{100, -100}, 20000, 0},   // a negative entry subtracts
  };
  for (const Case& c : cases) EXPECT_EQ(ScoreManager::ComputeGems(c.table, c.score), c.gems) << c.score;
}

TEST(GestureBattleGems, AnEmptyTableWithPointsLeftLogsTheConfigurationAndPaysNothing) {
  // The sink lives on this test's stack, so it has to be removed before the function returns. The
  // checks in between are EXPECTs, which let control go on to RemoveSink; a failing ASSERT would
  // return with the pointer still registered.
  Engine::RecordingLogSink log;
  Engine::Debug::AddSink(&log);
  EXPECT_EQ(ScoreManager::ComputeGems({}, 0), 0);
  EXPECT_EQ(log.Count("configuration error"), 0u) << "no points, nothing to pay";
  EXPECT_EQ(ScoreManager::ComputeGems({}, 1), 0);
  EXPECT_EQ(ScoreManager::ComputeGems({}, 30000), 0);
  Engine::Debug::RemoveSink(&log);
  // The calls with 1 and with 30000 points log once each, hence 2. The error is reported per call
  // and not per band of 10,000, which would give 4.
  EXPECT_EQ(log.Count("#GestureBattle# configuration error: scorePerGem_Group10Thousand has no entry"), 2u) << log.Dump();
}

TEST(GestureBattleNotation, EachCharacterReadsItsGestureAndOthersNothing) {
  struct Case {
    const char* text;
    std::vector<G> expected;
  };
  // The parser must step by whole UTF-8 characters, since several signs here take more than one
  // byte. 0xFF can't occur in valid UTF-8; the parser drops that one byte and still reads the "|"
  // after it. A C++ hex escape swallows any hex digits that follow it, so keep such a character
  // from standing directly after \xFF.
  const std::vector<Case> cases = {
      {"|", {G::Vertical}},
      {"v", {G::ArrowDown}},
      {"V", {G::ArrowDown}},
      {"-<>", {G::Horizontal, G::ArrowLeft, G::ArrowRight}},
      {"^\u028C\u039B", {G::ArrowUp, G::ArrowUp, G::ArrowUp}},
      {"0oO", {G::Cirlce, G::Cirlce, G::Cirlce}},
      {"8\u221E", {G::Infinity, G::Infinity}},
      {"x", {}},
      {"h", {}},  // no character stands for Heart
      {"?*", {}},  // a phantom's own gestures need a phantom
      {"", {}},
      {"-\xFF|", {G::Horizontal, G::Vertical}},  // a broken byte is skipped
  };
  for (const Case& c : cases) EXPECT_EQ(ParseGestureNotation(c.text, nullptr), c.expected) << c.text;
}

TEST(GestureBattleNotation, AQuestionMarkDrawsFromThePhantomAndAlternativesAreChosenEvenly) {
  // With a single gesture in the list the draw behind "?" has one possible outcome, so these
  // checks need no seed. An empty list is accepted and adds nothing.
  const std::vector<G> own = {G::Heart};
  EXPECT_EQ(ParseGestureNotation("?", &own), std::vector<G>{G::Heart});
  EXPECT_EQ(ParseGestureNotation("-?", &own), (std::vector<G>{G::Horizontal, G::Heart}));
  const std::vector<G> none;
  EXPECT_EQ(ParseGestureNotation("?", &none), std::vector<G>{});

  // The fixed seed makes the counts below repeat from run to run.
  Engine::Random::InitState(7);
  int first = 0, second = 0, starred = 0;
  for (int i = 0; i < 2000; ++i) {
    // The comma separates whole alternatives. A mixture such as Horizontal with ArrowRight would
    // land in ADD_FAILURE.
    const std::vector<G> read = ParseGestureNotation("-|,<>", nullptr);
    if (read == std::vector<G>{G::Horizontal, G::Vertical}) ++first;
    else if (read == std::vector<G>{G::ArrowLeft, G::ArrowRight}) ++second;
    else ADD_FAILURE() << "neither alternative";
    starred += static_cast<int>(ParseGestureNotation("*", &own).size());
  }
  // 2000 even draws have a mean of 1000 and a standard deviation of about 22, so a margin of 120
  // is more than five deviations wide and still catches a lopsided choice.
  EXPECT_NEAR(first, 1000, 120);
  EXPECT_NEAR(second, 1000, 120);
  EXPECT_NEAR(starred, 1000, 120) << "'*' adds a gesture about half the time";
}

TEST(GestureBattleNotation, TemplateNamesReadInAnyCaseAndUnknownNamesReadHorizontal) {
  struct Case {
    const char* name;
    G expected;
  };
  const std::vector<Case> cases = {{"horizontal", G::Horizontal}, {"Vertical", G::Vertical},   {"CIRCLE", G::Cirlce},
                                   {"circle", G::Cirlce},         {"upArrow", G::ArrowUp},     {"DownArrow", G::ArrowDown},
                                   {"leftarrow", G::ArrowLeft},   {"rightArrow", G::ArrowRight}, {"Infinity", G::Infinity},
                                   {"heart", G::Heart},           {"spiral", G::Horizontal},   {"", G::Horizontal}};
  for (const Case& c : cases) {
    // The two recognisers keep the name in different places, one in the result itself and the
    // other in the id of the template it points to. Both lookups are held to the same table, so a
    // name added to one mapping has to be added to the other.
    GestureRecognizer::Result result;
    result.Name = c.name;
    EXPECT_EQ(GestureManager::GetTypeFromResult(result), c.expected) << c.name;
    ContinuousGestureRecognizer::Result continuous;
    continuous.template_ = std::make_shared<const ContinuousGestureRecognizer::Template>(c.name, std::vector<Engine::Vector2>{});
    EXPECT_EQ(ContinuousGestureManager::GetTypeFromResult(continuous), c.expected) << c.name;
  }
}

TEST(ContinuousGestureRecognizerTest, ResultsComeBestFirstAndFewerThanTwoPointsAreRefused) {
  ContinuousGestureRecognizer recognizer(
      {ContinuousGestureRecognizer::Template("horizontal", {{0, 0}, {100, 0}}),
       ContinuousGestureRecognizer::Template("vertical", {{0, 0}, {0, 100}}),
       ContinuousGestureRecognizer::Template("vertical", {{0, 100}, {0, 0}})},
      5);
  // The stroke runs from y = 300 down to y = 20 with x nearly constant, so it matches the vertical
  // template that starts at y = 100. Both vertical templates share an id, and the first point is
  // what tells them apart.
  const std::vector<ContinuousGestureRecognizer::Result> results = recognizer.recognize({{10, 300}, {12, 200}, {11, 20}});
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].template_->id, "vertical");
  EXPECT_EQ(results[0].template_->points.front().y, 100) << "drawn upwards: the reversed template";
  EXPECT_GE(results[0].prob, results[1].prob);
  EXPECT_GE(results[1].prob, results[2].prob);
  // The failure line is reached if recognize returns normally. An exception of another type passes
  // this catch and fails the test through the framework.
  try {
    recognizer.recognize({{1, 1}});
    ADD_FAILURE() << "one point was classified";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "input must consist of at least two points");
  }
}

}  // namespace
}  // namespace MiniGames::DorozuzArorizi
