/*
 * Pins down the edge rules and arithmetic of the rectangle, box, plane and ray types with small
 * hand-checked numbers. The rules differ between types, above all whether an upper edge belongs to
 * the shape, so the tests put points exactly on the edges. The tests share no state and need no
 * engine runtime.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"

using namespace Engine;

TEST(RectTest, EdgesOverlapAndNormalisedPoints) {
  // Spans x 10 to 40 and y 20 to 60.
  const Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains(Vector2{10, 20}));   // lower edges inside
  EXPECT_FALSE(r.Contains(Vector2{40, 30}));  // upper x edge outside
  EXPECT_FALSE(r.Contains(Vector2{20, 60}));
  EXPECT_FALSE(r.Overlaps(Rect{40, 20, 5, 5}));  // touching edge only
  // Starts one unit inside both upper edges, at 39 and 59.
  EXPECT_TRUE(r.Overlaps(Rect{39, 59, 5, 5}));
  // 10 + 0.5 * 30 = 25 and 20 + 1 * 40 = 60.
  EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 1}), Vector2(25, 60));
  // (25 - 10) / 30 = 0.5; y 0 lies below the rectangle and is clamped to 0.
  EXPECT_EQ(Rect::PointToNormalized(r, {25, 0}), Vector2(0.5f, 0));
  EXPECT_EQ(Rect(5, 5, -10, -10).xMin(), -5);  // negative sizes
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
  RectInt ri{-5, -5, 20, 20};
  // -5 to 15 on both axes is cut to 0 to 10 and 0 to 8.
  ri.ClampToBounds({0, 0, 10, 8});
  EXPECT_EQ(ri, RectInt(0, 0, 10, 8));
  EXPECT_TRUE(ri.Contains({0, 7}));
  EXPECT_FALSE(ri.Contains({10, 0}));
  RectInt apart{20, 20, 5, 5};
  apart.ClampToBounds({0, 0, 10, 8});
  // A rectangle wholly outside shrinks to nothing and never to a negative width.
  EXPECT_EQ(apart.width, 0);
}

TEST(BoundsTest, EncapsulateIntersectContainAndClosest) {
  // Made from a centre and a full size, so this box reaches from -1 to 1.
  Bounds b{{0, 0, 0}, {2, 2, 2}};
  b.Encapsulate(Vector3{3, 0, 0});
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  // This box spans y 4 to 6, which lifts the upper y to 6.
  b.Encapsulate(Bounds{{0, 5, 0}, {2, 2, 2}});
  EXPECT_EQ(b.max(), Vector3(3, 6, 1));
  const Bounds unit{{0, 0, 0}, {2, 2, 2}};
  EXPECT_TRUE(unit.Intersects(Bounds{{2, 0, 0}, {2, 2, 2}}));  // touching faces
  EXPECT_FALSE(unit.Intersects(Bounds{{2.1f, 0, 0}, {2, 2, 2}}));
  EXPECT_TRUE(unit.Contains({1, 1, 1}));
  EXPECT_FALSE(unit.Contains({1.01f, 0, 0}));
  // Each axis is clamped by itself: 5 to 1, 0.5 stays, -3 to -1.
  EXPECT_EQ(unit.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
  EXPECT_FLOAT_EQ(unit.SqrDistance({3, 0, 0}), 4.0f);
  Bounds grown = unit;
  // The amount is added to the full size, one unit on each side.
  grown.Expand(2);
  EXPECT_EQ(grown.size(), Vector3(4, 4, 4));
  const BoundsInt bi{0, 0, 0, 2, 3, 4};
  EXPECT_TRUE(bi.Contains({0, 0, 0}));
  // The integer box leaves out its upper edge, unlike the float box above.
  EXPECT_FALSE(bi.Contains({2, 0, 0}));
  EXPECT_EQ(bi.center(), Vector3(1, 1.5f, 2));
}

TEST(BoundsTest, RayTests) {
  const Bounds unit{{0, 0, 0}, {2, 2, 2}};
  struct Case {
    const char* what;
    Ray ray;
    bool hit;
    float distance;
  };
  const Case cases[] = {
      {"from outside", Ray({-5, 0, 0}, {1, 0, 0}), true, 4},
      {"from inside", Ray({0, 0, 0}, {0, 1, 0}), true, 0},
      {"pointing away", Ray({-5, 0, 0}, {-1, 0, 0}), false, 0},
      {"passing by", Ray({-5, 2, 0}, {1, 0, 0}), false, 0},
      {"diagonal", Ray({-3, -3, 0}, {1, 1, 0}), true, 2.828427f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts at -1 to show that a miss writes 0 as well.
    float d = -1;
    EXPECT_EQ(unit.IntersectRay(c.ray, d), c.hit);
    EXPECT_NEAR(d, c.distance, 1e-5f);
  }
}

TEST(PlaneTest, SidesDistancesAndRaycast) {
  // The normal is scaled to length 1, and the plane passes through y = 1.
  const Plane ground{Vector3{0, 2, 0}, Vector3{0, 1, 0}};
  EXPECT_EQ(ground.normal, Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, 0}), 3.0f);
  EXPECT_TRUE(ground.GetSide({0, 1.5f, 0}));
  EXPECT_FALSE(ground.SameSide({0, 2, 0}, {0, 0, 0}));
  EXPECT_EQ(ground.ClosestPointOnPlane({3, 7, 3}), Vector3(3, 1, 3));
  float enter = 0;
  EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 4.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
  // A plane behind the ray is a miss with a negative distance; a parallel ray gives 0.
  EXPECT_FLOAT_EQ(enter, -4.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 0.0f);
  const Plane tri{Vector3{0, 0, 0}, Vector3{0, 0, 1}, Vector3{1, 0, 0}};
  EXPECT_EQ(tri.normal, Vector3(0, 1, 0));
  // The direction (3, 4) has length 5 and is normalised, so distance 5 ends at (3, 4).
  EXPECT_EQ(Ray2D({0, 0}, {3, 4}).GetPoint(5), Vector2(3, 4));
}
