/*
 * Classifies a drawn gesture by comparing its point cloud with those of named templates.
 * Normalising resamples the strokes, scales them and centres them, so that position, size and the
 * number of recorded points stop mattering. Recognize then runs the greedy matching against each
 * usable template and keeps the closest. Gestures carry their normalised copy with them; it is
 * derived from the public points and has to be made again when those change.
 */
#include "util/gesture/GestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/MemberTableBuilder.h"

namespace GestureRecognizer {

namespace {

float Distance(Engine::Vector2 a, Engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Only neighbours in the list with the same stroke number add length, so the points of a stroke
// must stand together and in drawing order.
float PathLength(const std::vector<Point>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i)
    if (points[i].strokeID == points[i - 1].strokeID) length += Distance(points[i - 1].position, points[i].position);
  return length;
}

// `kSampleCount` points evenly spaced along the strokes (a jump between strokes adds no length).
std::vector<Point> Resample(const std::vector<Point>& input) {
  std::vector<Point> out;
  if (input.empty()) return out;
  out.reserve(kSampleCount);
  // 32 samples leave 31 gaps: a path of length 62 gives an interval of 2.
  const float interval = PathLength(input) / static_cast<float>(kSampleCount - 1);
  // No length to spread over, as with a single point or strokes of one point each: every sample
  // becomes the first point, which also keeps a zero interval out of the loop below.
  if (interval <= 0) {
    out.assign(kSampleCount, input.front());
    return out;
  }
  out.push_back(input.front());
  float walked = 0;
  Point previous = input.front();
  for (size_t i = 1; i < input.size() && static_cast<int>(out.size()) < kSampleCount; ++i) {
    const Point& current = input[i];
    // The pen was lifted: continue from the new stroke's first point without counting the jump.
    // `walked` is kept, so the spacing carries on across strokes.
    if (current.strokeID != previous.strokeID) {
      previous = current;
      continue;
    }
    float d = Distance(previous.position, current.position);
    // One long segment can give several samples. With interval 2, nothing walked and a segment of
    // length 5, samples fall at 2 and 4 and a length of 1 is carried into the next segment.
    // `walked` stays below the interval between segments, so a segment of length 0 never gets to
    // the division.
    while (walked + d >= interval && static_cast<int>(out.size()) < kSampleCount) {
      const float t = (interval - walked) / d;
      const Point q(previous.position.x + t * (current.position.x - previous.position.x),
                    previous.position.y + t * (current.position.y - previous.position.y), current.strokeID);
      out.push_back(q);
      // The rest of the segment is measured from the new sample, so `d` and `walked` must be
      // renewed together with it.
      previous = q;
      d = Distance(previous.position, current.position);
      walked = 0;
    }
    walked += d;
    previous = current;
  }
  // Rounding may leave the last sample out.
  while (static_cast<int>(out.size()) < kSampleCount) out.push_back(input.back());
  return out;
}

}  // namespace

Engine::MemberTable Point::MakeMemberTable() {
  return Engine::MemberTableBuilder<Point>("GestureRecognizer.Point")
      .Field("position", &Point::position)
      .Field("strokeID", &Point::strokeID)
      .Build();
}

// The normalised copy is not among the fields, so filling a record through this table leaves it as
// it was; Prepare or Normalize has to follow.
Engine::MemberTable Gesture::MakeMemberTable() {
  return Engine::MemberTableBuilder<Gesture>("GestureRecognizer.Gesture")
      .Field("Name", &Gesture::Name)
      .Field("Points", &Gesture::Points)
      .Build();
}

Engine::MemberTable GestureLibrary::MakeMemberTable() {
  return Engine::MemberTableBuilder<GestureLibrary>("GestureRecognizer.GestureLibrary")
      .Field("gestures", &GestureLibrary::gestures)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(GestureRecognizer::GestureLibrary);

Gesture::Gesture(std::vector<Point> points, std::string gestureName)
    : Name(std::move(gestureName)), Points(std::move(points)) {
  Normalize();
}

void Gesture::Normalize() { normalized_ = NormalizePoints(Points); }

std::vector<Point> Gesture::NormalizePoints(const std::vector<Point>& points) {
  std::vector<Point> out = Resample(points);
  if (out.empty()) return out;
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const Point& p : out) {
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
    minY = std::min(minY, p.position.y);
    maxY = std::max(maxY, p.position.y);
  }
  // One scale for both axes keeps the proportions: a drawing 200 wide and 50 high becomes 1 by
  // 0.25. When all samples lie on one spot the size is 0 and the scale stays 1 to avoid dividing
  // by it.
  const float size = std::max(maxX - minX, maxY - minY);
  const float scale = size > 0 ? 1.0f / size : 1.0f;
  // The centroid is summed from the scaled positions, so it can only be subtracted in a second
  // pass.
  float cx = 0, cy = 0;
  for (Point& p : out) {
    p.position.x = (p.position.x - minX) * scale;
    p.position.y = (p.position.y - minY) * scale;
    cx += p.position.x;
    cy += p.position.y;
  }
  cx /= static_cast<float>(out.size());
  cy /= static_cast<float>(out.size());
  for (Point& p : out) {
    p.position.x -= cx;
    p.position.y -= cy;
  }
  return out;
}

void GestureLibrary::Add(Gesture gesture) {
  // `Points` is public and may have changed since the gesture was built, so the copy is made
  // afresh.
  gesture.Normalize();
  gestures.push_back(std::move(gesture));
}

// Templates that already have a copy are skipped: after editing the points of a prepared template,
// call its Normalize directly.
void GestureLibrary::Prepare() {
  for (Gesture& g : gestures)
    if (g.Normalized().empty() && !g.Points.empty()) g.Normalize();
}

Result GestureLibrary::Recognize(const std::vector<Gesture>& templates, const Gesture& gesture) {
  Result best;
  const std::vector<Point>& drawnRef = gesture.Normalized();
  // The gesture is const and may be shared between threads, so a missing copy is built in a local
  // that lives until the end of the call and is never stored back.
  const std::vector<Point> drawnLocal = drawnRef.empty() ? Gesture::NormalizePoints(gesture.Points) : std::vector<Point>{};
  const std::vector<Point>& drawn = drawnRef.empty() ? drawnLocal : drawnRef;
  if (drawn.empty()) return best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Gesture& templ : templates) {
    const std::vector<Point> local = templ.Normalized().empty() ? Gesture::NormalizePoints(templ.Points) : std::vector<Point>{};
    const std::vector<Point>& cloud = templ.Normalized().empty() ? local : templ.Normalized();
    // A normalised cloud has either `kSampleCount` points or none, so this passes over templates
    // without points.
    if (cloud.size() != drawn.size()) continue;
    const float d = GreedyCloudMatch(drawn, cloud);
    // The comparison is strict: of two equally close templates the earlier one wins.
    if (d < bestDistance) {
      bestDistance = d;
      best.Name = templ.Name;
    }
  }
  // A distance of 1 scores 0.5. If no template was compared, the distance is still infinite and
  // the result keeps its empty name and score 0.
  if (bestDistance < std::numeric_limits<float>::infinity()) best.Score = 1.0f / (1.0f + bestDistance);
  return best;
}

float GestureLibrary::GreedyCloudMatch(const std::vector<Point>& drawn, const std::vector<Point>& templ) {
  const int n = static_cast<int>(drawn.size());
  // For 32 points the step is 5, so the starts are 0, 5, 10 up to 30: seven starts, fourteen
  // matchings with both directions.
  const int step = std::max(1, static_cast<int>(std::floor(std::sqrt(static_cast<float>(n)))));
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; i += step)
    best = std::min({best, CloudDistance(drawn, templ, i), CloudDistance(templ, drawn, i)});
  return best;
}

// Greedy, so the outcome depends on the start: a point taken early is gone for later ones even if
// it suits them better. That is why the caller tries several starts.
float GestureLibrary::CloudDistance(const std::vector<Point>& from, const std::vector<Point>& to, int start) {
  const int n = static_cast<int>(from.size());
  std::vector<char> taken(to.size(), 0);
  float sum = 0;
  int i = start;
  for (int k = 0; k < n; ++k) {
    int index = -1;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t j = 0; j < to.size(); ++j) {
      if (taken[j]) continue;
      const float d = Distance(from[static_cast<size_t>(i)].position, to[j].position);
      if (d < nearest) {
        nearest = d;
        index = static_cast<int>(j);
      }
    }
    if (index < 0) break;
    taken[static_cast<size_t>(index)] = 1;
    // With n = 32 the first match weighs 1 and the last 1/32, since late matches are left with
    // whatever points remain.
    sum += (1.0f - static_cast<float>(k) / static_cast<float>(n)) * nearest;
    i = (i + 1) % n;
  }
  return sum;
}

namespace Utility {

Engine::Vector3 WorldCoordinateForGesturePoint(Engine::Vector3 screenPoint, const Engine::Camera* camera, float depth) {
  if (!camera) camera = Engine::Camera::main();
  if (!camera) return screenPoint;
  // The z of the screen point is not used; `depth` takes its place.
  return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
}

}  // namespace Utility

}  // namespace GestureRecognizer
