// The point-cloud recogniser: drawn strokes find their template whatever their size, place and
// sampling, an empty library or gesture names nothing, and several threads classifying at once
// against one library get what one thread gets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "util/gesture/GestureRecognizer.h"

namespace GestureRecognizer {
namespace {

// Samples each segment evenly, then scales and finally shifts the points, so dx and dy are not
// scaled. The result has (corners - 1) * perSegment + 1 points: three corners with 10 steps give
// 21. perSegment must be at least 1 because it is a divisor; fewer than two corners give no
// points.
std::vector<Point> Polyline(std::vector<std::pair<float, float>> corners, int perSegment, float scale = 1, float dx = 0,
                            float dy = 0) {
  std::vector<Point> out;
  // Written as i + 1 < size because size() - 1 would wrap around for an empty list. Later segments
  // start at k = 1, since their first corner was already added as the end of the segment before.
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    for (int k = (i == 0 ? 0 : 1); k <= perSegment; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(perSegment);
      const float x = corners[i].first + t * (corners[i + 1].first - corners[i].first);
      const float y = corners[i].second + t * (corners[i + 1].second - corners[i].second);
      out.emplace_back(x * scale + dx, y * scale + dy, 0);
    }
  return out;
}

// Runs to i == count inclusive, so the last point falls on the first one again and the outline is
// closed: 24 steps give 25 points. count must not be 0, as it divides the angle.
std::vector<Point> Circle(int count, float radius, float cx, float cy) {
  std::vector<Point> out;
  for (int i = 0; i <= count; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    out.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a), 0);
  }
  return out;
}

GestureLibrary Library() {
  GestureLibrary library;
  library.Add(Gesture(Polyline({{0, 50}, {100, 50}}, 10), "horizontal"));
  library.Add(Gesture(Polyline({{50, 0}, {50, 100}}, 10), "vertical"));
  // The tip lies at y = 0 and the ends at y = 100, so y grows downwards as on a screen; the arrow
  // pointing down has its tip at 100.
  library.Add(Gesture(Polyline({{0, 100}, {50, 0}, {100, 100}}, 10), "upArrow"));
  library.Add(Gesture(Polyline({{0, 0}, {50, 100}, {100, 0}}, 10), "downArrow"));
  library.Add(Gesture(Polyline({{100, 0}, {0, 50}, {100, 100}}, 10), "leftArrow"));
  library.Add(Gesture(Polyline({{0, 0}, {100, 50}, {0, 100}}, 10), "rightArrow"));
  library.Add(Gesture(Circle(24, 50, 50, 50), "circle"));
  return library;
}

// Several strokes run against their template's direction: the horizontal line goes from x = 400 to
// 100, and the less-than starts at the bottom. They must still match, so neither direction nor
// starting end may count. The sample counts also differ from the templates' 10 steps per segment.
TEST(GestureRecognizer, DrawnStrokesFindTheirTemplateAtAnySizePlaceAndSampling) {
  const GestureLibrary library = Library();
  struct Case {
    const char* what;
    std::vector<Point> drawn;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a long line to the left, few samples", Polyline({{400, 300}, {100, 310}}, 3), "horizontal"},
      {"a short line downwards, many samples", Polyline({{10, 0}, {12, 40}}, 30), "vertical"},
      {"a big caret", Polyline({{0, 200}, {100, 0}, {200, 200}}, 6, 1, 500, 500), "upArrow"},
      {"a small vee", Polyline({{0, 0}, {5, 10}, {10, 0}}, 4), "downArrow"},
      {"a less-than drawn bottom first", Polyline({{100, 100}, {0, 50}, {100, 0}}, 5, 3), "leftArrow"},
      {"a greater-than", Polyline({{0, 0}, {100, 50}, {0, 100}}, 5, 0.5f, -40, 7), "rightArrow"},
      {"a circle of 12 samples", Circle(12, 80, 300, 200), "circle"},
  };
  for (const Case& c : cases) {
    const Result result = library.Recognize(Gesture(c.drawn, ""));
    EXPECT_EQ(result.Name, c.expected) << c.what;
    // A found match scores above 0 and at most 1; 0 is kept for the answer that names nothing.
    EXPECT_GT(result.Score, 0.0f) << c.what;
    EXPECT_LE(result.Score, 1.0f) << c.what;
  }
}

TEST(GestureRecognizer, ATemplateMatchesItselfWithScoreOneAndNothingMatchesWithoutTemplatesOrPoints) {
  const GestureLibrary library = Library();
  // The same points as the stored circle normalise to the same cloud, so the distance is zero and
  // the score reaches its upper limit.
  const Result self = library.Recognize(Gesture(Circle(24, 50, 50, 50), ""));
  EXPECT_EQ(self.Name, "circle");
  EXPECT_FLOAT_EQ(self.Score, 1.0f);

  const GestureLibrary empty;
  const Result none = empty.Recognize(Gesture(Circle(24, 50, 50, 50), ""));
  EXPECT_EQ(none.Name, "");
  EXPECT_EQ(none.Score, 0.0f);
  // A gesture without points cannot be resampled, so it gets the same empty answer as an empty
  // library.
  const Result noPoints = library.Recognize(Gesture({}, ""));
  EXPECT_EQ(noPoints.Name, "");
  EXPECT_EQ(noPoints.Score, 0.0f);
  // Two points are enough input: resampling fills the cloud up to the fixed kSampleCount whatever
  // the stroke's own length.
  EXPECT_EQ(Gesture(Polyline({{0, 0}, {3, 4}}, 1), "").Normalized().size(), static_cast<size_t>(kSampleCount));
}

TEST(GestureRecognizer, RecordsReadFromABundleAreMatchedBeforeAndAfterPreparing) {
  GestureLibrary library;
  // Name and Points are assigned after default construction, which skips the normalising that the
  // constructor with points does.
  Gesture line;
  line.Name = "vertical";
  line.Points = Polyline({{50, 0}, {50, 100}}, 10);
  library.gestures.push_back(line);  // as a bundle fills it: no normalised copy yet
  Gesture across;
  across.Name = "horizontal";
  across.Points = Polyline({{0, 50}, {100, 50}}, 10);
  library.gestures.push_back(across);
  const Gesture drawn(Polyline({{200, 10}, {203, 300}}, 8), "");
  // Recognize has to cope with templates that have no normalised copy. Prepare then stores the
  // copies, and the answer must stay the same.
  EXPECT_EQ(library.Recognize(drawn).Name, "vertical");
  library.Prepare();
  EXPECT_EQ(library.gestures[0].Normalized().size(), static_cast<size_t>(kSampleCount));
  EXPECT_EQ(library.Recognize(drawn).Name, "vertical");
}

// The library is const and shared without a lock, so this holds only while Recognize changes no
// shared state.
TEST(GestureRecognizer, ThreadsClassifyingAtOnceGetTheSingleThreadedResults) {
  const GestureLibrary library = Library();
  const std::vector<Gesture> drawn = {Gesture(Polyline({{0, 0}, {300, 0}}, 7), ""),
                                      Gesture(Polyline({{0, 0}, {0, 300}}, 7), ""),
                                      Gesture(Circle(16, 40, 0, 0), ""),
                                      Gesture(Polyline({{0, 0}, {50, 100}, {100, 0}}, 6), "")};
  const std::vector<std::string> expected = {"horizontal", "vertical", "circle", "downArrow"};
  // Sized before the threads start, so the outer vector never moves and each thread appends to its
  // own element without a lock.
  std::vector<std::vector<std::string>> seen(6);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 25; ++round)
        for (const Gesture& g : drawn) seen[t].push_back(library.Recognize(g).Name);
    });
  // All threads must end before the results are read and before the locals they refer to go away.
  for (std::thread& t : threads) t.join();
  for (const std::vector<std::string>& names : seen) {
    // 25 rounds of 4 gestures make 100 names. They repeat in the order of drawn, so entry i
    // belongs to gesture i % 4.
    ASSERT_EQ(names.size(), 100u);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], expected[i % expected.size()]) << i;
  }
}

}  // namespace
}  // namespace GestureRecognizer
