// Closest points on camera meshes: projection inside a triangle, the corner beyond it, the
// epsilon search's ties, the one-point tree, the empty mesh, and the tree-narrowed answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Asset.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/CameraMeshCollider.h"

namespace {

using Engine::Vector3;

// Lets a failed check print the three components. Vectors of floats compare exactly, so the tests
// use coordinates whose results come out without rounding.
std::vector<float> Xyz(Vector3 v) { return {v.x, v.y, v.z}; }

TEST(CameraMeshColliderTest, ClosestPointOnTriangleRegions) {
  const Vector3 a{0, 0, 0}, b{4, 0, 0}, c{0, 0, 4};
  struct Case {
    const char* name;
    Vector3 p;
    std::vector<float> expected;
  };
  // The triangle lies in the plane y = 0 with its long edge from b to c. For the last row, p - b
  // is (-1, 0, 3) and c - b is (-4, 0, 4): 16 / 32 gives half way along, which is (2, 0, 2).
  const Case cases[] = {
      {"above the interior", {1, 5, 1}, {1, 0, 1}},
      {"beyond corner a", {-3, 2, -3}, {0, 0, 0}},
      {"beyond corner b", {9, 1, -1}, {4, 0, 0}},
      {"beyond corner c", {-1, 0, 9}, {0, 0, 4}},
      {"beside edge ab", {2, 0, -5}, {2, 0, 0}},
      {"beside edge bc", {3, 0, 3}, {2, 0, 2}},
  };
  for (const Case& c0 : cases) {
    SCOPED_TRACE(c0.name);
    EXPECT_EQ(Xyz(ClosestPointOnTriangleToPoint(c0.p, a, b, c)), c0.expected);
  }
}

TEST(CameraMeshColliderTest, VertTriListListsTrianglesDescending) {
  // Triangle 0 is (0, 1, 2) and triangle 1 is (0, 2, 3). Vertices 0 and 2 belong to both and list
  // the higher triangle first; vertex 3 belongs to triangle 1 alone.
  const VertTriList list({0, 1, 2, 0, 2, 3}, 4);
  EXPECT_EQ(list[0], (std::vector<int>{1, 0}));
  EXPECT_EQ(list[2], (std::vector<int>{1, 0}));
  EXPECT_EQ(list[3], (std::vector<int>{1}));
}

TEST(CameraMeshColliderTest, TreeSearches) {
  const std::vector<Vector3> one{{5, 5, 5}};
  auto single = KDTree::MakeFromPoints(one);
  // With a single point the answer is index 0 however far away the query lies.
  EXPECT_EQ(single->FindNearest({-100, 3, 40}), 0);

  const std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}, {-2, 0, 0}, {0, 9, 0}, {7, 7, 7}};
  auto tree = KDTree::MakeFromPoints(points);
  EXPECT_EQ(tree->FindNearest({6, 6, 6}), 4);
  std::vector<int> ties;
  // The squared distances to the first four points are 1, 5, 5 and 64, so only index 0 is nearest.
  tree->FindNearestEpsilon({0, 1, 0}, ties);
  EXPECT_EQ(ties, (std::vector<int>{0}));
  // The list still holds the previous answer, so the search must replace its contents and not
  // append. Points 0 and 1 both lie at distance 1, point 2 at distance 3.
  tree->FindNearestEpsilon({1, 0, 0}, ties);
  // The order in which the tree visits equal points is not part of the expectation.
  std::sort(ties.begin(), ties.end());
  EXPECT_EQ(ties, (std::vector<int>{0, 1})) << "two vertices at the same nearest distance";
}

class CameraMeshColliderComponentTest : public ::testing::Test {
 protected:
  // A quad of two triangles at height 1 under an object moved by (10, 0, 0).
  template <class T>
  T* MakeQuad() {
    Engine::GameObject* go = Engine::GameObject::Create("CameraMesh");
    go->transform()->SetPosition({10, 0, 0});
    Engine::Mesh* mesh = Engine::Asset::Make<Engine::Mesh>("quad");
    mesh->SetVertices({{0, 1, 0}, {4, 1, 0}, {4, 1, 4}, {0, 1, 4}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    T* collider = go->AddComponent<T>();
    // Called by hand once the filter has its mesh, because the tree is built from that mesh.
    collider->SetUp();
    return collider;
  }
  TestRuntime t_;
};

TEST_F(CameraMeshColliderComponentTest, SurfacePointsInWorldSpace) {
  auto* standard = MakeQuad<CameraMeshCollider_Standard>();
  EXPECT_TRUE(standard->hasTree());
  // In the object's space the query is (2, -3, 1). It projects onto the quad at (2, 1, 1), and
  // moving back by 10 along x gives (12, 1, 1).
  EXPECT_EQ(Xyz(standard->ClosestPointOnSurface({12, -3, 1})), (std::vector<float>{12, 1, 1}));
  EXPECT_EQ(Xyz(standard->ClosestPointOnSurface({20, 1, 9})), (std::vector<float>{14, 1, 4})) << "beyond a corner";
  // A second quad in the same place: the tree-narrowed search must give the same corner as the
  // standard collider.
  auto* tree = MakeQuad<MeshKDTree>();
  EXPECT_EQ(Xyz(tree->ClosestPointOnSurface({20, 1, 9})), (std::vector<float>{14, 1, 4}));

  Engine::GameObject* bare = Engine::GameObject::Create("NoMesh");
  bare->transform()->SetPosition({3, 4, 5});
  // Without a mesh filter there is nothing to build a tree from, and the answer falls back to the
  // object's position whatever the query.
  auto* empty = bare->AddComponent<CameraMeshColliderBase>();
  empty->SetUp();
  EXPECT_FALSE(empty->hasTree());
  EXPECT_EQ(Xyz(empty->ClosestPointOnSurface({9, 9, 9})), (std::vector<float>{3, 4, 5})) << "the object's origin";
}

}  // namespace
