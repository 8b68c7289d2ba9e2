#pragma once
// A path of cubic Bezier curves (3k + 1 local control points for k curves, consecutive curves
// sharing an end point), sampled at Start into 50 straight pieces per curve so that points can be
// looked up by distance travelled. Samples hold world positions at the time they were built
// (x, y, z) and the distance to the next sample (w, 0 for the last); the last fiftieth of the
// path, from the last sample to the end point, is not part of the sampled path.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

enum class BezierControlPointMode : int32_t { Free = 0, Aligned = 1, Mirrored = 2 };

class BezierSpline : public Engine::Behaviour {
  KVRT_TYPE(BezierSpline, Engine::Behaviour, "BezierSpline")

 public:
  static constexpr int kSamplesPerCurve = 50;

  std::vector<Engine::Vector3> points;
  std::vector<Engine::Vector4> samplePoints;
  std::vector<BezierControlPointMode> modes;  // junction modes, for the editor
  bool loop = false;

  int CurveCount() const { return points.size() < 1 ? 0 : static_cast<int>((points.size() - 1) / 3); }
  // World point at t (0 start, 1 end; clamped).
  Engine::Vector3 GetPoint(float t) const;
  // Unit world tangent at t; zero where the derivative vanishes.
  Engine::Vector3 GetDirection(float t) const;
  float GetTotalDistance() const;
  // Distances beyond the total continue from the start; a negative one lies before the start.
  // A positive distance on a path of length 0, or an endless one, gives the first sample. The
  // direction of a piece is taken over four components (position and stored distance), as the
  // samples were always read: on the last piece, whose next distance is 0, a point advances only
  // about 0.7 of the distance along it.
  Engine::Vector3 GetPointAtDistance(float distance) const;
  void UpdateSamplePoints();

 protected:
  void Start() override { UpdateSamplePoints(); }

 private:
  // The curve's first point index and its local parameter for t.
  void Locate(float t, size_t& index, float& u) const;
};
