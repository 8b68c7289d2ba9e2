#pragma once
// A point-cloud gesture recogniser. A gesture is a cloud of points (each with the number of the
// stroke it belongs to); matching ignores stroke order and direction. Both the drawn gesture and
// every template are resampled to `kSampleCount` points spread evenly along their strokes, scaled
// uniformly so that the larger side of their bounding box is 1, and moved so that their centroid
// is at the origin. The distance between two clouds is a greedy matching: from several starting
// points each point of one cloud takes the nearest point of the other not yet taken, earlier
// matches weighing more; the smaller of the two directions and of all starts counts. The score of
// a template is 1 / (1 + distance): 1 for the same cloud, falling towards 0.
//
// Threads: `GestureLibrary::Recognize` reads only the library's templates and its argument and
// keeps every working buffer on its own stack, so pool workers may classify several gestures at
// once against one library. Changing a library (Add, or a bundle filling its records) is a
// main-thread step that must not overlap a classification.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace Engine {
class Camera;
}

namespace GestureRecognizer {

inline constexpr int kSampleCount = 32;

struct Point {
  KVRT_MEMBERS(Point)

 public:
  Point() = default;
  Point(float x, float y, int32_t stroke) : position{x, y}, strokeID(stroke) {}
  Engine::Vector2 position;
  int32_t strokeID = 0;
};

// The points as drawn, and the normalised copy matching uses.
class Gesture {
  KVRT_MEMBERS(Gesture)

 public:
  Gesture() = default;
  Gesture(std::vector<Point> points, std::string gestureName);

  std::string Name;
  std::vector<Point> Points;  // as recorded

  // Resampled, scaled and centred; empty for a gesture without points.
  const std::vector<Point>& Normalized() const { return normalized_; }
  // Makes the normalised copy from `Points` again (after the records were filled).
  void Normalize();
  static std::vector<Point> NormalizePoints(const std::vector<Point>& points);

 private:
  std::vector<Point> normalized_;
};

struct Result {
  std::string Name;  // the best template's name; empty when the library has no usable template
  float Score = 0;
};

// Named templates. As a data asset its records are "gestures" (each "Name" and "Points").
class GestureLibrary : public Engine::DataAsset {
  KVRT_TYPE(GestureLibrary, DataAsset, "GestureRecognizer.GestureLibrary")
  KVRT_MEMBERS(GestureLibrary)

 public:
  GestureLibrary() = default;
  GestureLibrary(const GestureLibrary&) = default;

  std::vector<Gesture> gestures;

  void Add(Gesture gesture);
  // Normalises every template whose normalised copy is missing (records read from a bundle).
  void Prepare();
  // The best template for the gesture; reentrant (see above). A template that was never
  // prepared is normalised into a local copy for this call.
  Result Recognize(const Gesture& gesture) const { return Recognize(gestures, gesture); }
  // The same over a copy of the templates (what a pool worker keeps hold of).
  static Result Recognize(const std::vector<Gesture>& templates, const Gesture& gesture);

  // The greedy distance between two normalised clouds of equal size: every start step, both ways.
  static float GreedyCloudMatch(const std::vector<Point>& drawn, const std::vector<Point>& templ);
  // One direction from one start: each point of `from`, beginning at `start`, takes the nearest
  // free point of `to`; the k-th match weighs 1 - k / n.
  static float CloudDistance(const std::vector<Point>& from, const std::vector<Point>& to, int start);
};

namespace Utility {
// The world position of the screen point at `depth` in front of the camera (the main camera when
// none); the screen point itself when there is no camera.
Engine::Vector3 WorldCoordinateForGesturePoint(Engine::Vector3 screenPoint, const Engine::Camera* camera, float depth);
}  // namespace Utility

}  // namespace GestureRecognizer
