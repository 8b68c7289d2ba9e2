/*
 * Checks the geometry that line and trail renderers produce: widths, colours, triangle counts,
 * bounds and point counts. The tests set points and style on a component of a fresh GameObject.
 * The line tests then read the mesh through MeshForDrawing, calling it again after a change so
 * that the new points or style show. The trail test moves its object and steps frames instead,
 * because its points are added and expire as frames run.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

TEST(LineRendererTest, RibbonFacesTheCameraWithWidthsAndColours) {
  TestRuntime t;
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {2, 0, 0}});
  line->style().startWidth = 1;
  line->style().endWidth = 0.5f;
  line->style().SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  // The camera looks along +z from z = -10, so a line along x spreads its width along y and its z
  // stays 0.
  line->PrepareForView({{0, 0, -10}, {0, 0, 1}, true});
  Matrix4x4 m;
  const Mesh* mesh = line->MeshForDrawing(m);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertexCount(), 4);
  // Widths across the line, in the plane facing the camera.
  EXPECT_FLOAT_EQ(std::abs(mesh->vertices()[0].y), 0.5f);
  // Vertices come in pairs per point, so index 2 is the first of the second point. Half the end
  // width of 0.5 lies on each side, giving 0.25.
  EXPECT_FLOAT_EQ(std::abs(mesh->vertices()[2].y), 0.25f);
  EXPECT_FLOAT_EQ(mesh->vertices()[2].z, 0);
  EXPECT_EQ(mesh->colors()[0], Color(1, 0, 0, 1));
  EXPECT_EQ(mesh->colors()[3], Color(0, 0, 1, 1));
  EXPECT_EQ(mesh->triangles().size(), 6u);

  line->style().numCapVertices = 4;
  line->style().numCornerVertices = 3;
  line->SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  mesh = line->MeshForDrawing(m);
  // 2 segments of 2 triangles, a 3-step corner, two 4-step caps.
  EXPECT_EQ(mesh->triangles().size() / 3, 4u + 3u + 8u);

  // The loop adds a side from the last point back to the first. Caps and corners are set to 0, so
  // the count is just 3 sides of 2 triangles.
  line->SetLoop(true);
  line->style().numCapVertices = 0;
  line->style().numCornerVertices = 0;
  mesh = line->MeshForDrawing(m);
  EXPECT_EQ(mesh->triangles().size() / 3, 6u);  // three sides
}

TEST(LineRendererTest, LocalSpacePositionsFollowTheTransform) {
  TestRuntime t;
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetUseWorldSpace(false);
  line->SetPositions({{0, 0, 0}, {1, 0, 0}});
  // The local x values 0 and 1 become 5 and 6, which puts the centre of the bounds at 5.5.
  line->transform()->SetPosition({5, 0, 0});
  EXPECT_NEAR(line->bounds().center.x, 5.5f, 1e-5f);
  Matrix4x4 m;
  const Mesh* mesh = line->MeshForDrawing(m);
  EXPECT_NEAR(mesh->vertices()[0].x, 5, 1e-5f);
}

TEST(TrailRendererTest, PointsFollowTheTransformAndExpire) {
  TestRuntime t(0.1);
  auto* go = GameObject::Create("comet");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->SetTime(0.5f);
  trail->SetMinVertexDistance(0.25f);
  t.Frames(1);
  EXPECT_EQ(trail->positionCount(), 1);
  go->transform()->SetPosition({0.1f, 0, 0});
  t.Frames(1);
  EXPECT_EQ(trail->positionCount(), 1);  // moved less than the minimum distance
  for (int i = 1; i <= 3; ++i) {
    go->transform()->SetPosition({static_cast<float>(i), 0, 0});
    t.Frames(1);
  }
  EXPECT_EQ(trail->positionCount(), 4);
  EXPECT_EQ(trail->GetPosition(3), (Vector3{3, 0, 0}));
  // Points were added in frames 1, 3, 4 and 5. After frame 8 the last two are 0.4 s and 0.3 s old
  // and remain.
  t.Frames(3);  // the first points are older than 0.5 s now
  EXPECT_EQ(trail->positionCount(), 2);
  // Without emission nothing replaces expired points, so 0.6 s is enough to empty the trail.
  trail->SetEmitting(false);
  t.Frames(6);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->SetEmitting(true);
  t.Frames(1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST(LineRendererTest, ColoursFollowTheGradientAlongTheLength) {
  TestRuntime t;
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  line->style().colorGradient.SetKeys({{Color(0, 0, 0, 1), 0}, {Color(1, 1, 1, 1), 1}}, {{1, 0}, {0, 1}});
  line->PrepareForView({{0, 0, -10}, {0, 0, 1}, true});
  Matrix4x4 m;
  const Mesh* mesh = line->MeshForDrawing(m);
  ASSERT_EQ(mesh->vertexCount(), 6);
  // The middle point lies a quarter of the length along.
  EXPECT_FLOAT_EQ(mesh->colors()[2].r, 0.25f);
  EXPECT_FLOAT_EQ(mesh->colors()[2].a, 0.75f);
  // Setting the start colour must leave the end alone: white from the last colour key, alpha 0
  // from the last alpha key.
  line->style().SetStartColor(Color(1, 0, 0, 1));
  EXPECT_EQ(line->style().startColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(line->style().endColor(), Color(1, 1, 1, 0));
}
