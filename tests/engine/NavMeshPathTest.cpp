/*
 * Compares paths on the engine's tiled navigation mesh with paths on a reference mesh. The
 * reference is built directly with Recast and Detour from the same source data, as one tile, so no
 * tile border can influence its routes. Both get the same start and end points round a block that
 * lies across a tile border, and the lengths must agree within about one cell. A second test
 * checks that sampling returns the height of the floor itself.
 */
#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/NavMesh.h"
#include "support/NavMeshSource.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// The same floor built by the libraries in one tile with a polygon mesh, for comparison.
struct SingleTile {
  // Owned by this struct and null until Build gets as far as allocating them; the Detour free
  // functions accept null.
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  ~SingleTile() {
    // The query refers to the mesh, so it goes first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  // Runs the whole Recast pipeline, from triangles through height field, regions and contours to
  // polygons, and hands the result to Detour. Returns false as soon as a stage fails, after
  // freeing the intermediate data; the mesh and query then stay null.
  bool Build(const NavMeshSourceData& src) {
    const NavMeshBuildSettings& s = src.settings;
    std::vector<float> verts;
    for (Vector3 v : src.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const int nv = static_cast<int>(src.vertices.size()), nt = static_cast<int>(src.triangles.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(nt));
    // Source area 1 counts as not walkable; any other area becomes plain walkable ground, so area
    // costs play no part in the reference.
    for (size_t i = 0; i < areas.size(); ++i) areas[i] = src.areas[i] == 1 ? RC_NULL_AREA : RC_WALKABLE_AREA;
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // World sizes become whole cells, rounded to the strict side: height and radius up, climb
    // down. Rounding the other way would admit gaps too low or narrow and steps too high for the
    // agent.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: regions below 64 cells may be dropped, and those below
    // 400 are merged into neighbors where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour accepts no more vertices per polygon than this, so a larger value would make
    // dtCreateNavMeshData fail.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Only clears triangles that are too steep, so those already marked as not walkable above stay
    // that way.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, src.triangles.data(), nt, areas.data());
    // The five stage results are allocated before the first step that can fail, so one block of
    // frees below serves success and failure alike.
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pm = rcAllocPolyMesh();
    rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
    bool ok = rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
              rcRasterizeTriangles(&ctx, verts.data(), nv, src.triangles.data(), areas.data(), nt, *hf,
                                   cfg.walkableClimb);
    if (ok) {
      // The filters change spans of the height field, so they must run before the compact form is
      // built from it.
      rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
      rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
      rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
      // The && chain stops at the first failure, as each stage reads the previous results. Erosion
      // comes before the regions, which keeps polygons an agent radius away from the block; the
      // distance field is what rcBuildRegions works from.
      ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
           rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
           rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
           rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
           rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm) &&
           rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm);
    }
    unsigned char* data = nullptr;
    int size = 0;
    if (ok) {
      // A default dtQueryFilter passes a polygon only if it shares a flag bit with the filter, so
      // polygons left at 0 would never be found.
      for (int i = 0; i < pm->npolys; ++i) pm->flags[i] = 1;
      dtNavMeshCreateParams p{};
      p.verts = pm->verts;
      p.vertCount = pm->nverts;
      p.polys = pm->polys;
      p.polyAreas = pm->areas;
      p.polyFlags = pm->flags;
      p.polyCount = pm->npolys;
      p.nvp = pm->nvp;
      p.detailMeshes = dm->meshes;
      p.detailVerts = dm->verts;
      p.detailVertsCount = dm->nverts;
      p.detailTris = dm->tris;
      p.detailTriCount = dm->ntris;
      // These three are in world units, unlike the values in cfg, which are counted in cells.
      p.walkableHeight = s.agentHeight;
      p.walkableRadius = s.agentRadius;
      p.walkableClimb = s.agentClimb;
      rcVcopy(p.bmin, pm->bmin);
      rcVcopy(p.bmax, pm->bmax);
      p.cs = cfg.cs;
      p.ch = cfg.ch;
      p.buildBvTree = true;
      ok = dtCreateNavMeshData(&p, &data, &size);
    }
    // dtCreateNavMeshData has copied what it needs into data, so the Recast objects can go.
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pm);
    rcFreePolyMeshDetail(dm);
    if (!ok) return false;
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    // DT_TILE_FREE_DATA hands data over to the mesh, which frees it together with the tile. The
    // query is initialized second because it needs a ready mesh; 2048 limits its search nodes.
    return dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA)) && dtStatusSucceed(query->init(mesh, 2048));
  }
  // Snaps both ends to the mesh, finds the corridor of polygons between them and pulls it
  // straight. Passing &a.x relies on Vector3 holding x, y and z as consecutive floats. Corridor
  // and corners are capped at 256 entries.
  float PathLength(Vector3 a, Vector3 b) const {
    dtQueryFilter f;
    const float ext[3] = {2, 2, 2};
    dtPolyRef ra = 0, rb = 0;
    float pa[3], pb[3];
    query->findNearestPoly(&a.x, ext, &f, &ra, pa);
    query->findNearestPoly(&b.x, ext, &f, &rb, pb);
    dtPolyRef polys[256];
    int n = 0;
    query->findPath(ra, rb, pa, pb, &f, polys, &n, 256);
    float straight[256 * 3];
    int ns = 0;
    query->findStraightPath(pa, pb, polys, n, straight, nullptr, nullptr, &ns, 256);
    float sum = 0;
    // Sums the segments in the ground plane and leaves out height. For i = 1, the x values are
    // entries 3 and 0, the z values entries 5 and 2.
    for (int i = 1; i < ns; ++i)
      sum += std::sqrt((straight[i * 3] - straight[i * 3 - 3]) * (straight[i * 3] - straight[i * 3 - 3]) +
                       (straight[i * 3 + 2] - straight[i * 3 - 1]) * (straight[i * 3 + 2] - straight[i * 3 - 1]));
    return sum;
  }
};

// A 20 × 20 floor spanning two tiles and a 3 × 2 block across the tile border.
NavMeshSourceData BlockFloor() {
  NavMeshSourceData s;
  s.name = "block-floor";
  TestNav::AddQuad(s, {-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}, 0);
  TestNav::AddBlock(s, {-1.5f, 0, -1}, {1.5f, 2, 1});
  return s;
}

// The tolerance of 0.18 is just above one cell (1/6 is about 0.167). A detour round the wrong side
// of the block would be longer than that allows.
TEST(NavMeshPathTest, PathsRoundABlockAreAsShortAsASingleTileBuild) {
  TestRuntime t;
  const NavMeshSourceData floor = BlockFloor();
  ASSERT_TRUE(NavMesh::Load(floor));
  SingleTile reference;
  ASSERT_TRUE(reference.Build(floor));
  struct Case {
    Vector3 from, to;
  };
  // Each went round the far side of the block before.
  const Case cases[] = {
      {{-2, 0, -1}, {2, 0, -1}},      {{-2, 0, 0}, {2, 0, -1}},     {{-4, 0, 0}, {2, 0, -1}},
      {{-4, 0, 0.5f}, {2.5f, 0, -1}}, {{-3, 0, 0.5f}, {2.5f, 0, -1}}, {{-2.5f, 0, 0.5f}, {2.5f, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.z << " to " << c.to.x << "," << c.to.z);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.to, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // The tiles erode the block's corners by up to one cell (1/6) less.
    EXPECT_NEAR(path.Length(), reference.PathLength(c.from, c.to), 0.18f);
  }
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-2, 0, -1}, {2, 0, -1}, NavMesh::kAllAreas, path));
  EXPECT_NEAR(path.Length(), 4.61f, 0.01f) << "round the near side (the single tile: 4.78)";
  // The near side is the one with negative z. Start and end lie at z = -1, hence the limit of
  // -0.99; a route round the other side would need corners beyond z = 1.
  for (Vector3 c : path.corners()) EXPECT_LT(c.z, -0.99f);
}

// The radius of 0.05 is smaller than a cell, so a height rounded to the grid could miss it. The
// floor is at y = 0: a point 0.04 above is in reach, one 0.06 above is not.
TEST(NavMeshPathTest, SamplePositionFindsTheFloorItself) {
  TestRuntime t;
  ASSERT_TRUE(NavMesh::Load(BlockFloor()));
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({3, 0, 3}, hit, 0.05f, NavMesh::kAllAreas));
  EXPECT_NEAR(hit.position.x, 3.0f, 1e-4f);
  EXPECT_NEAR(hit.position.z, 3.0f, 1e-4f);
  EXPECT_FLOAT_EQ(hit.position.y, 0.0f);
  EXPECT_LT(hit.distance, 1e-4f);
  ASSERT_TRUE(NavMesh::SamplePosition({3, 0.04f, 3}, hit, 0.05f, NavMesh::kAllAreas));
  EXPECT_NEAR(hit.distance, 0.04f, 1e-4f);
  EXPECT_FALSE(NavMesh::SamplePosition({3, 0.06f, 3}, hit, 0.05f, NavMesh::kAllAreas));
}

}  // namespace
