/*
 * Tests mesh data and its skinning. A unit quad serves to check index validation, bounds, normals,
 * merging and the refusal of broken content, where failures show in the return value and in the
 * runtime's log. The skinning test builds a chain of two bones by hand, turns the second and
 * compares the baked vertices, normals and bounds with positions worked out on paper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// Compares each component with an absolute tolerance, since rotations leave small rounding
// residues such as a cosine of 90 degrees that is not quite 0.
void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

// A unit square in the plane z = 0, made of two triangles that share the edge between vertices 1
// and 2. Vertex 3 is the corner at (1, 1, 0).
Mesh Quad() {
  Mesh m("quad");
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  m.SetTriangles({0, 2, 1, 2, 3, 1});
  return m;
}

}  // namespace

TEST(MeshTest, TrianglesBoundsAndNormals) {
  TestRuntime t;
  Mesh m = Quad();
  ExpectNear(m.bounds().center, {0.5f, 0.5f, 0});
  ExpectNear(m.bounds().size(), {1, 1, 0});
  m.RecalculateNormals();
  ASSERT_EQ(m.normals().size(), 4u);
  ExpectNear(m.normals()[3], {0, 0, -1});  // clockwise seen from −z faces −z

  // Writing to submesh 1 creates it. The total then counts both submeshes: 6 + 3 = 9 indices.
  ASSERT_TRUE(m.SetTriangles({0, 1, 2}, 1));
  EXPECT_EQ(m.subMeshCount(), 2);
  EXPECT_EQ(m.triangles().size(), 9u);
  EXPECT_FALSE(m.SetTriangles({0, 1, 4}, 0));  // vertex 4 does not exist
  EXPECT_EQ(t.log().Count("Mesh 'quad': triangles refer to vertices", LogLevel::Error), 1u);
  // The refused call left the old indices of submesh 0 in place.
  EXPECT_EQ(m.GetTriangles(0).size(), 6u);

  m.SetColors32(std::vector<Color32>(4, Color32{255, 0, 0, 128}));
  EXPECT_EQ(m.colors32()[2], (Color32{255, 0, 0, 128}));
}

TEST(MeshTest, CombineMeshesPlacesEachPart) {
  TestRuntime t;
  Mesh a = Quad(), b = Quad();
  b.SetColors(std::vector<Color>(4, Color(1, 0, 0, 1)));
  // Each part names a mesh, its submesh and a matrix that places it; the second quad moves 2 along
  // x.
  const CombineInstance parts[] = {{&a, 0, Matrix4x4::identity()}, {&b, 0, Matrix4x4::Translate({2, 0, 0})}};
  Mesh merged("merged");
  merged.CombineMeshes(parts);
  EXPECT_EQ(merged.vertexCount(), 8);
  EXPECT_EQ(merged.subMeshCount(), 1);
  // Entry 6 is the first index of the second quad: its 0 plus the 4 vertices of the first quad
  // gives 4.
  EXPECT_EQ(merged.GetTriangles(0)[6], 4);  // the second part's indices moved up
  // Vertex 7 is the second quad's vertex 3, so (1, 1, 0) moves to (3, 1, 0).
  ExpectNear(merged.vertices()[7], {3, 1, 0});
  ASSERT_EQ(merged.colors().size(), 8u);
  EXPECT_EQ(merged.colors()[0], Color(1, 1, 1, 1));  // the first part had none
  EXPECT_EQ(merged.colors()[4], Color(1, 0, 0, 1));
  ExpectNear(merged.bounds().size(), {3, 1, 0});

  // With false each part keeps a submesh of its own. The count is 2 and not 3 because combining
  // replaces the earlier content.
  merged.CombineMeshes(parts, false);
  EXPECT_EQ(merged.subMeshCount(), 2);
}

// Two bind poses make 0 and 1 the valid bone indices, so the cases try the last valid index, the
// first one past it and a negative one. The NaN case uses bone 0, which leaves the vertex as the
// only reason for refusal.
TEST(MeshTest, ContentMeshesWithBadDataAreRefused) {
  TestRuntime t;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    bool nanVertex;
    int boneIndex;
    bool ok;
  } cases[] = {
      {"clean", false, 1, true},
      {"NaN vertex", true, 0, false},
      {"bone beyond the bones", false, 2, false},
      {"negative bone", false, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is shared by the rounds; without clearing it, the count below would include earlier
    // refusals.
    t.log().Clear();
    Mesh m = Quad();
    m.SetName("arm");
    if (c.nanVertex) m.SetVertices({{nan, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    BoneWeight w;
    w.weight0 = 1;
    w.boneIndex0 = c.boneIndex;
    m.SetBoneWeights(std::vector<BoneWeight>(4, w));
    m.SetBindposes({Matrix4x4::identity(), Matrix4x4::identity()});
    EXPECT_EQ(m.CheckAsset(), c.ok);
    EXPECT_EQ(t.log().Count("Mesh 'arm' refused", LogLevel::Error), c.ok ? 0u : 1u) << t.log().Dump();
  }
}

TEST(SkinnedMeshRendererTest, BakeFollowsATurnedBoneAndTheBoundsFollow) {
  TestRuntime t;
  // Two bones along x: the root at the origin, the second at x = 1. Vertices at x = 0.5 belong to
  // the root, those at x = 1.5 and 2 to the second bone.
  auto* root = GameObject::Create("body");
  auto* boneA = GameObject::Create("boneA");
  auto* boneB = GameObject::Create("boneB");
  boneA->transform()->SetParent(root->transform(), false);
  boneB->transform()->SetParent(boneA->transform(), false);
  // Set after parenting, so the 1 along x is relative to boneA.
  boneB->transform()->SetLocalPosition({1, 0, 0});
  auto* smr = root->AddComponent<SkinnedMeshRenderer>();
  auto* mesh = Asset::Make<Mesh>("arm");
  mesh->SetVertices({{0.5f, 0, 0}, {1.5f, 0, 0}, {2, 0, 0}});
  mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2});
  BoneWeight a, b;
  a.weight0 = 1;
  b.weight0 = 1;
  b.boneIndex0 = 1;
  mesh->SetBoneWeights({a, b, b});
  // Bind poses: world to bone space at rest.
  mesh->SetBindposes({Matrix4x4::identity(), Matrix4x4::Translate({-1, 0, 0})});
  smr->SetSharedMesh(mesh);
  smr->SetBones({boneA->transform(), boneB->transform()});

  Mesh baked;
  smr->BakeMesh(baked);
  ExpectNear(baked.vertices()[2], {2, 0, 0});  // at rest nothing moves

  boneB->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  smr->BakeMesh(baked);
  ExpectNear(baked.vertices()[0], {0.5f, 0, 0});
  // Vertex 1 lies 0.5 beyond the bone at x = 1. The bind pose takes it to (0.5, 0, 0), the quarter
  // turn about z to (0, 0.5, 0), and the bone's position back to (1, 0.5, 0).
  ExpectNear(baked.vertices()[1], {1, 0.5f, 0});
  ExpectNear(baked.vertices()[2], {1, 1, 0});
  // The normal turns with the bone but ignores its position: (0, 1, 0) becomes (-1, 0, 0).
  ExpectNear(baked.normals()[2], {-1, 0, 0});
  ExpectNear(baked.bounds().min(), {0.5f, 0, 0});
  ExpectNear(baked.bounds().max(), {1, 1, 0});
  // The bounds-only form gives the same box, and none without a mesh.
  Bounds box;
  std::vector<Matrix4x4> skin;
  ASSERT_TRUE(smr->BakedBounds(box, skin, false));
  ExpectNear(box.min(), {0.5f, 0, 0});
  ExpectNear(box.max(), {1, 1, 0});
  EXPECT_FALSE(GameObject::Create("bare")->AddComponent<SkinnedMeshRenderer>()->BakedBounds(box, skin));

  root->transform()->SetPosition({10, 0, 0});
  // The renderer's bounds are in world space: the baked box has its center at (0.75, 0.5, 0), and
  // the body now stands at x = 10.
  ExpectNear(smr->bounds().center, {10.75f, 0.5f, 0});
  ExpectNear(smr->bounds().size(), {0.5f, 1, 0});
}
