#pragma once
// Navigation meshes: built at level load from walkable source triangles into tiles, queried for
// the nearest point, paths and straight-line walks; agents and carving obstacles in NavMeshAgent.h.
//
// Areas: numbers 0..31 with names and costs from the "navigation.area.<n>" (name) and
// "navigation.areaCost.<n>" (cost) build settings; the built-in ones are 0 "Walkable" (cost 1),
// 1 "Not Walkable" and 2 "Jump" (cost 2). Triangles of area 1 block but are never walked on.
// An area mask is a bit set of area numbers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine {

// Settings of one build (world units and degrees).
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;
  float cellSize = 1.0f / 6.0f;
  float cellHeight = 1.0f / 12.0f;
  int tileSize = 64;  // cells per tile side
};

// The source of a navigation mesh as a bundle carries it: triangles with an area per triangle.
struct NavMeshSourceData {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;  // three per triangle
  std::vector<uint8_t> areas;      // one per triangle; empty: all walkable
  NavMeshBuildSettings settings;
  // Empty when buildable, else what is wrong: non-finite values, indices out of range,
  // degenerate triangles, bad settings, or a grid above `maxGridCells` cells.
  std::string Validate(int64_t maxGridCells) const;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshPath {
 public:
  NavMeshPathStatus status() const { return status_; }
  const std::vector<Vector3>& corners() const { return corners_; }
  void ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
  }
  // Sum of the corner-to-corner distances.
  float Length() const;

 private:
  friend class NavigationWorld;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners_;
};

struct NavMeshHit {
  Vector3 position;
  Vector3 normal;
  float distance = 0;
  int mask = 0;  // area bit of the polygon found
  bool hit = false;
};

class NavMesh {
 public:
  static constexpr int kAllAreas = -1;

  // Builds and installs the level's mesh, replacing any other. Refused (false, with a logged error
  // naming the source) when it fails validation or the build; the level then has no navigation.
  // The grid cap is the "navigation.maxGridCells" build setting (default 16,777,216 cells).
  static bool Load(const NavMeshSourceData& source);
  static void RemoveAllNavMeshData();
  static bool HasData();

  // The nearest point of the mesh within `maxDistance` (a sphere) on the masked areas.
  static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  // A path between the points nearest to both ends: complete, partial (its last corner is the
  // reachable point nearest the target) or invalid (an end is off the mesh). The shortest of the
  // corridors searched from either end with midpoint and any-angle costs.
  static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
  // Walks the mesh surface from `source` towards `target`; true when something blocks, with
  // `hit` at the blocking edge (else at the target).
  static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask);

  static int GetAreaFromName(std::string_view name);  // -1 when unknown
  static float GetAreaCost(int area);
  static void SetAreaCost(int area, float cost);
};

}  // namespace Engine
