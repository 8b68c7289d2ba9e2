#pragma once
// Closest points on the invisible meshes that bound the camera. CameraMeshColliderBase answers
// the exact closest point on its mesh's surface (every triangle, once per corner);
// MeshKDTree first narrows the search to the triangles of the vertices nearest to the point
// (a 3-d tree of the vertices), so on long triangles its answer may differ. The Standard and
// DenCustomize kinds only tell the level which list a mesh belongs to. Both components read
// their mesh filter's mesh once, when created. Main thread only.
#include <array>
#include <memory>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"

namespace Engine {
class Mesh;
}

// Per vertex, the numbers of the triangles that use it (descending).
class VertTriList {
 public:
  VertTriList() = default;
  VertTriList(const std::vector<int>& tris, size_t vertexCount);
  explicit VertTriList(const Engine::Mesh& mesh);
  const std::vector<int>& operator[](size_t vertex) const { return list[vertex]; }
  std::vector<std::vector<int>> list;
};

// One node of a 3-d tree over points; the root is the whole tree.
class KDTree {
 public:
  static constexpr int numDims = 3;
  KDTree() = default;
  static std::unique_ptr<KDTree> MakeFromPoints(const std::vector<Engine::Vector3>& points);
  // Index of the nearest point; -1 for an empty tree.
  int FindNearest(Engine::Vector3 point) const;
  // Every point at the nearest distance found, equal distances kept together.
  void FindNearestEpsilon(Engine::Vector3 point, std::vector<int>& result) const;

  std::array<std::unique_ptr<KDTree>, 2> lr;
  Engine::Vector3 pivot;
  int pivotIndex = 0;
  int axis = 0;

 private:
  static std::unique_ptr<KDTree> MakeFromPointsInner(int depth, int start, int end,
                                                     const std::vector<Engine::Vector3>& points, std::vector<int>& indices);
  static int FindPivotIndex(const std::vector<Engine::Vector3>& points, std::vector<int>& indices, int start, int end,
                            int axis);
  static int FindSplitPoint(const std::vector<Engine::Vector3>& points, const std::vector<int>& indices, int start,
                            int end, int axis);
  void Search(Engine::Vector3 point, float& bestSqr, int& bestIndex) const;
  void SearchEpsilon(Engine::Vector3 point, float& bestSqr, int& bestIndex, std::vector<int>& result) const;
};

Engine::Vector3 ClosestPointOnTriangleToPoint(Engine::Vector3 p, Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c);

class CameraMeshColliderBase : public SceneBehaviour {
  KVRT_TYPE(CameraMeshColliderBase, SceneBehaviour, "CameraMeshColliderBase")

 public:
  CameraMeshColliderBase() = default;
  CameraMeshColliderBase(const CameraMeshColliderBase& other);
  Engine::Vector3 ClosestPointOnSurface(Engine::Vector3 worldPosition);
  // Exhaustive: every triangle of every vertex; the local origin when there is none.
  static Engine::Vector3 NearestPointOnMesh(Engine::Vector3 point, const std::vector<Engine::Vector3>& verts,
                                            const KDTree* tree, const std::vector<int>& tris, const VertTriList& vt);
  // Reads the mesh of the object's mesh filter (what creation does); public for meshes set later.
  void SetUp();
  bool hasTree() const { return _kdTree != nullptr; }

 protected:
  void Awake() override;

 private:
  std::vector<int> _tris;
  std::vector<Engine::Vector3> _verts;
  std::unique_ptr<KDTree> _kdTree;
  VertTriList _vertexTri;
};

class CameraMeshCollider_Standard : public CameraMeshColliderBase {
  KVRT_TYPE(CameraMeshCollider_Standard, CameraMeshColliderBase, "CameraMeshCollider_Standard")

 public:
  CameraMeshCollider_Standard() = default;
  CameraMeshCollider_Standard(const CameraMeshCollider_Standard& other) = default;
};

class CameraMeshCollider_DenCustomize : public CameraMeshColliderBase {
  KVRT_TYPE(CameraMeshCollider_DenCustomize, CameraMeshColliderBase, "CameraMeshCollider_DenCustomize")

 public:
  CameraMeshCollider_DenCustomize() = default;
  CameraMeshCollider_DenCustomize(const CameraMeshCollider_DenCustomize& other) = default;
};

class MeshKDTree : public SceneBehaviour {
  KVRT_TYPE(MeshKDTree, SceneBehaviour, "MeshKDTree")

 public:
  MeshKDTree() = default;
  MeshKDTree(const MeshKDTree& other);
  Engine::Vector3 ClosestPointOnSurface(Engine::Vector3 worldPosition);
  Engine::Vector3 NearestPointOnMesh(Engine::Vector3 point);
  void SetUp();

 protected:
  void Awake() override;

 private:
  std::vector<int> tris;
  std::vector<Engine::Vector3> verts;
  std::unique_ptr<KDTree> kd;
  VertTriList vt;
  std::vector<int> nearests;
};
