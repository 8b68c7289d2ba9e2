/*
 * Turns a list of triangles into a tiled Detour navigation mesh, answers point, path and ray
 * queries on it, and moves a crowd of agents over it while obstacles carve holes. Load drops the
 * old mesh, validates the source, builds tile by tile and then puts the registered agents and
 * obstacles back. The shared state sits in Impl: the Detour objects depend on the mesh, while the
 * registration lists outlast it. Area n is stored in polygons as n + 1 and walked under flag 1 <<
 * n, so bit n of an area mask selects it. Update runs once per frame step: pending carving first,
 * then braking limits, the crowd step, and finally the transforms.
 */
#include "engine/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

// Sizes the stack buffers for corridors and for straight-path corners, so it caps both the
// polygons a path may cross and the corners it may have.
constexpr int kMaxPathPolys = 512;
// Must agree in two places: Build reserves this many mesh tiles per grid column, and BuildTile
// adds no layer beyond it.
constexpr int kLayersPerTile = 4;
constexpr int kAreaCount = 16;  // polygon flags are 16 bits: one per area
// Triangles of this area become RC_NULL_AREA in Build, so they rasterise as solid surface but
// produce no polygons.
constexpr uint8_t kNotWalkable = 1;

// Tiles are kept uncompressed.
struct CopyCompressor final : dtTileCacheCompressor {
  // A plain copy never grows, so the input size is already the worst case.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    // The cache passes the capacity of its own buffer; failing here keeps memcpy from writing past
    // it.
    if (bufferSize > maxCompressedSize) return DT_FAILURE;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Polygon area a (our area + 1) walks under flag 1 << (a − 1).
struct FlagsFromAreas final : dtTileCacheMeshProcess {
  // The tile cache calls this whenever it builds a mesh tile, so flags are restored after carving
  // too. For example Jump, area 2, is stored as 3 and gets flag 1 << 2 = 4. An area outside 1..16
  // gets no flag, and a polygon without flags passes no filter.
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      const auto area = static_cast<unsigned>(polyAreas[i]);
      polyFlags[i] = static_cast<unsigned short>(area >= 1 && area <= kAreaCount ? 1u << (area - 1) : 0u);
    }
  }
};

// Detour objects come from Detour's own allocator and must go back through the matching free
// function, not through delete. Overloads let one deleter type serve all four pointers.
struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
  void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Relies on x, y and z lying next to each other as floats in Vector3. The pointer is valid only as
// long as v is, so a temporary may be passed within one call but not kept.
const float* F(const Vector3& v) { return &v.x; }
Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

// Keeps the low 16 bits, one per area: a mask of -1 becomes 0xFFFF and admits every area.
unsigned short FlagsOf(int areaMask) { return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu); }

struct DefaultArea {
  const char* name;
  float cost;
};
// The index is the area number, so the second entry has to stay in step with kNotWalkable.
const DefaultArea kBuiltInAreas[3] = {{"Walkable", 1}, {"Not Walkable", 1}, {"Jump", 2}};

template <class T>
bool Finite(T v) {
  return std::isfinite(v);
}

}  // namespace

// Returns an empty string when the data can be built, otherwise the reason for refusal. Build
// indexes vertices and divides by the cell sizes without further checks, so it depends on this
// having passed.
std::string NavMeshSourceData::Validate(int64_t maxGridCells) const {
  const NavMeshBuildSettings& s = settings;
  // The ranges are written as negated conditions because every comparison with NaN is false; in
  // this form a NaN setting is refused.
  if (!(s.cellSize > 0.001f && s.cellSize < 100) || !(s.cellHeight > 0.001f && s.cellHeight < 100))
    return "cell size or height out of range";
  if (!(s.agentRadius >= 0 && s.agentRadius < 100) || !(s.agentHeight > 0 && s.agentHeight < 1000) ||
      !(s.agentClimb >= 0 && s.agentClimb < 1000) || !(s.agentSlope >= 0 && s.agentSlope <= 90))
    return "agent settings out of range";
  // The upper bound also keeps a layer's width and height within the unsigned char fields that
  // BuildTile fills in the tile header.
  if (s.tileSize < 8 || s.tileSize > 200) return "tile size out of range (8..200)";
  if (triangles.empty() || triangles.size() % 3 != 0) return "the triangle list is empty or not a multiple of three";
  if (!areas.empty() && areas.size() != triangles.size() / 3) return "the area count differs from the triangle count";
  // A larger number would have no bit in the 16-bit polygon flags.
  for (uint8_t a : areas)
    if (a >= kAreaCount) return "an area number is above 15";
  // The box starts inside out, so the first vertex sets both corners.
  Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (Vector3 v : vertices) {
    if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z)) return "a vertex is not finite";
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  for (size_t t = 0; t < triangles.size(); t += 3) {
    // Indices are checked before the three vertices are read below. An empty vertex list is caught
    // here as well, since no index can then be valid.
    for (size_t k = 0; k < 3; ++k)
      if (triangles[t + k] < 0 || static_cast<size_t>(triangles[t + k]) >= vertices.size())
        return "a triangle index is out of range";
    const Vector3 a = vertices[static_cast<size_t>(triangles[t])], b = vertices[static_cast<size_t>(triangles[t + 1])],
                  c = vertices[static_cast<size_t>(triangles[t + 2])];
    // The cross product's length is twice the triangle's area, so this refuses triangles whose
    // doubled area is below about 1e-6.
    if (Vector3::SqrMagnitude(Vector3::Cross(b - a, c - a)) < 1e-12f) return "a triangle is degenerate";
  }
  // Computed in double so that a huge extent gives a large number to compare and not an integer
  // overflow. A level 100 units square with cells of 0.25 gives 400 × 400 = 160000 cells.
  const double gw = std::ceil((static_cast<double>(hi.x) - lo.x) / s.cellSize);
  const double gh = std::ceil((static_cast<double>(hi.z) - lo.z) / s.cellSize);
  const double gy = std::ceil((static_cast<double>(hi.y) - lo.y) / s.cellHeight);
  if (gw * gh > static_cast<double>(maxGridCells) || gy > 65535.0)
    return "the grid is larger than the cap of " + std::to_string(maxGridCells) + " cells";
  return {};
}

// Sums the distances between neighbouring corners; a path with no corner or just one has length 0.
float NavMeshPath::Length() const {
  float sum = 0;
  for (size_t i = 1; i < corners_.size(); ++i) sum += Vector3::Distance(corners_[i - 1], corners_[i]);
  return sum;
}

// Holds everything that depends on the loaded mesh, plus what must survive a reload: area names,
// costs and the registered objects. The cache, query and crowd keep raw pointers to the mesh, and
// the cache also to alloc, compressor and process.
struct NavigationWorld::Impl {
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::unique_ptr<dtTileCache, NavMeshDeleter> cache;
  std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;
  std::unique_ptr<dtCrowd, NavMeshDeleter> crowd;
  dtTileCacheAlloc alloc;
  CopyCompressor compressor;
  FlagsFromAreas process;
  NavMeshBuildSettings settings;
  float costs[kAreaCount];
  std::string names[kAreaCount];
  std::vector<std::shared_ptr<ObjectAnchor>> agents;     // registered, in order
  std::vector<std::shared_ptr<ObjectAnchor>> obstacles;  // registered, in order
  // Valid only for the current crowd, so Build empties it together with creating a new one.
  std::vector<int> filterMasks;                         // crowd filter slot → area mask

  // Starts from the built-in areas and lets the build settings override names and costs. strtof
  // must consume the whole text, so "2" is taken while "2x" or "0.5" is logged and the default
  // stays. Costs below 1 are refused because Detour's search estimates the remaining way at nearly
  // its plain length, and cheaper ground would make that estimate too high.
  Impl() {
    for (int i = 0; i < kAreaCount; ++i) {
      const auto ui = static_cast<size_t>(i);
      names[ui] = i < 3 ? kBuiltInAreas[ui].name : "";
      costs[ui] = i < 3 ? kBuiltInAreas[ui].cost : 1.0f;
      const std::string key = std::to_string(i);
      if (auto n = BuildSettings::Get("navigation.area." + key)) names[ui] = *n;
      if (auto c = BuildSettings::Get("navigation.areaCost." + key)) {
        char* end = nullptr;
        const float v = std::strtof(c->c_str(), &end);
        if (end && *end == 0 && std::isfinite(v) && v >= 1)
          costs[ui] = v;
        else
          Debug::LogError("navigation.areaCost." + key + ": '" + *c + "' is not a cost of at least 1");
      }
    }
  }

  // Built anew for each query so that the present costs apply. Costs are set at i + 1 because that
  // is how polygons store area i.
  dtQueryFilter Filter(int areaMask) const {
    dtQueryFilter f;
    f.setIncludeFlags(FlagsOf(areaMask));
    f.setExcludeFlags(0);
    for (int i = 0; i < kAreaCount; ++i) f.setAreaCost(i + 1, costs[static_cast<size_t>(i)]);
    return f;
  }

  // Voxelises the source inside one tile's box, splits the result into layers and hands each to
  // the tile cache, then makes the mesh tiles for that grid cell. A tile without any walkable
  // layer still succeeds.
  bool BuildTile(const NavMeshSourceData& src, const std::vector<float>& verts, const std::vector<unsigned char>& areas,
                 const rcConfig& cfg, int tx, int ty) {
    rcContext ctx(false);
    rcConfig tcfg = cfg;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // The box is widened by the border on each side so that erosion and contours near the edge see
    // the neighbour's geometry. With 64 cells of 0.25 and a border of 5, tile 1 spans 14.75 to
    // 33.25 from the origin, which is 74 cells and matches cfg.width.
    tcfg.bmin[0] = cfg.bmin[0] + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    tcfg.bmin[2] = cfg.bmin[2] + static_cast<float>(ty) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    tcfg.bmax[0] = cfg.bmin[0] + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    tcfg.bmax[2] = cfg.bmin[2] + static_cast<float>(ty + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    // Frees the Recast objects on every return path, including the many early failures below.
    struct Owned {
      rcHeightfield* hf = rcAllocHeightfield();
      rcCompactHeightfield* chf = rcAllocCompactHeightfield();
      rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
      ~Owned() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightfieldLayerSet(layers);
      }
    } o;
    if (!o.hf || !o.chf || !o.layers) return false;
    if (!rcCreateHeightfield(&ctx, *o.hf, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, tcfg.cs, tcfg.ch)) return false;
    const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(src.triangles.size() / 3);
    // Every tile receives the whole triangle list and Recast clips it to the tile's box, so build
    // time grows with tiles times triangles.
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, src.triangles.data(), areas.data(), nt, *o.hf, tcfg.walkableClimb))
      return false;
    // The filters rewrite the walkable state of spans, so they must run before the compact
    // heightfield is built from them.
    rcFilterLowHangingWalkableObstacles(&ctx, tcfg.walkableClimb, *o.hf);
    rcFilterLedgeSpans(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *o.hf);
    rcFilterWalkableLowHeightSpans(&ctx, tcfg.walkableHeight, *o.hf);
    if (!rcBuildCompactHeightfield(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *o.hf, *o.chf)) return false;
    // Shrinks the walkable area by the agent radius, so an agent's centre can stand anywhere on
    // the mesh without its body entering a wall.
    if (!rcErodeWalkableArea(&ctx, tcfg.walkableRadius, *o.chf)) return false;
    if (!rcBuildHeightfieldLayers(&ctx, *o.chf, tcfg.borderSize, tcfg.walkableHeight, *o.layers)) return false;
    for (int i = 0; i < std::min(o.layers->nlayers, kLayersPerTile); ++i) {
      const rcHeightfieldLayer& l = o.layers->layers[i];
      dtTileCacheLayerHeader h;
      h.magic = DT_TILECACHE_MAGIC;
      h.version = DT_TILECACHE_VERSION;
      h.tx = tx;
      h.ty = ty;
      h.tlayer = i;
      dtVcopy(h.bmin, l.bmin);
      dtVcopy(h.bmax, l.bmax);
      // The library's spans end one cell height above the surface they stand on: the tile is
      // lowered by it, so that a floor on the grid (the level's lowest one) is the mesh itself.
      h.bmin[1] -= cfg.ch;
      h.bmax[1] -= cfg.ch;
      h.width = static_cast<unsigned char>(l.width);
      h.height = static_cast<unsigned char>(l.height);
      h.minx = static_cast<unsigned char>(l.minx);
      h.maxx = static_cast<unsigned char>(l.maxx);
      h.miny = static_cast<unsigned char>(l.miny);
      h.maxy = static_cast<unsigned char>(l.maxy);
      h.hmin = static_cast<unsigned short>(l.hmin);
      h.hmax = static_cast<unsigned short>(l.hmax);
      // The cache layer builder allocates this buffer. After a successful addTile the cache owns
      // and frees it because of DT_COMPRESSEDTILE_FREE_DATA; if addTile fails, ownership stays
      // here and it must be freed by hand.
      unsigned char* data = nullptr;
      int size = 0;
      if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &h, l.heights, l.areas, l.cons, &data, &size))) return false;
      if (dtStatusFailed(cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
        dtFree(data);
        return false;
      }
    }
    // addTile stored only the layers; this step turns them into polygons and links them to
    // neighbouring tiles already in the mesh.
    return !dtStatusFailed(cache->buildNavMeshTilesAt(tx, ty, mesh.get()));
  }

  // Expects validated data and an earlier Reset. On failure it returns with some members already
  // created, and Load then calls Reset to drop them.
  bool Build(const NavMeshSourceData& src) {
    settings = src.settings;
    const NavMeshBuildSettings& s = src.settings;
    std::vector<float> verts;
    verts.reserve(src.vertices.size() * 3);
    for (Vector3 v : src.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const size_t nt = src.triangles.size() / 3;
    std::vector<unsigned char> areas(nt);
    for (size_t i = 0; i < nt; ++i) {
      const uint8_t a = src.areas.empty() ? 0 : src.areas[i];
      // The shift by one keeps 0 free for RC_NULL_AREA: area 0 becomes 1, area 2 becomes 3, and
      // area 1 becomes null.
      areas[i] = a == kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(a + 1);
    }
    rcContext ctx(false);
    // Runs after the areas are filled in, since it only clears triangles steeper than the slope
    // limit and leaves the others as they are.
    rcClearUnwalkableTriangles(&ctx, s.agentSlope, verts.data(), static_cast<int>(src.vertices.size()),
                               src.triangles.data(), static_cast<int>(nt), areas.data());

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so the grid never admits more than the
    // agent can do. With cells of 0.25, a height of 1.8 gives 8, a climb of 0.4 gives 1 and a
    // radius of 0.6 gives 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Has to exceed the erosion radius, or the artificial edge of the tile's box would eat into
    // the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), static_cast<int>(src.vertices.size()), cfg.bmin, cfg.bmax);
    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
    // Rounds up so that a partly filled last tile counts: 130 cells with tiles of 64 give (130 +
    // 63) / 64 = 3.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize, th = (gh + cfg.tileSize - 1) / cfg.tileSize;

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, cfg.bmin);
    tcp.cs = cfg.cs;
    tcp.ch = cfg.ch;
    tcp.width = cfg.tileSize;
    tcp.height = cfg.tileSize;
    // Unlike rcConfig, the tile cache takes the agent's sizes in world units and not in cells.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = cfg.maxSimplificationError;
    tcp.maxTiles = tw * th * kLayersPerTile;
    tcp.maxObstacles = 256;
    cache.reset(dtAllocTileCache());
    if (!cache || dtStatusFailed(cache->init(&tcp, &alloc, &compressor, &process))) return false;

    // A polygon reference shares its bits between tile and polygon index, 22 here, leaving 10 of
    // 32 for the salt that exposes stale references. 10 × 10 tiles with 4 layers need 400 slots,
    // so 9 tile bits (512) and 13 polygon bits (8192 per tile). The cap of 14 leaves at least 8
    // polygon bits.
    const auto tileCount = static_cast<unsigned>(std::max(1, tw * th * kLayersPerTile));
    unsigned tileBits = 0;
    while ((1u << tileBits) < tileCount) ++tileBits;
    tileBits = std::min(tileBits, 14u);
    const unsigned polyBits = 22 - tileBits;
    dtNavMeshParams np{};
    dtVcopy(np.orig, cfg.bmin);
    np.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    np.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
    np.maxTiles = static_cast<int>(1u << tileBits);
    np.maxPolys = static_cast<int>(1u << polyBits);
    mesh.reset(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&np))) return false;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x)
        if (!BuildTile(src, verts, areas, cfg, x, y)) return false;
    // The query and the crowd attach to a mesh that is already initialised, so they come last.
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) return false;
    crowd.reset(dtAllocCrowd());
    // Room for 128 agents with a radius of at most 4; Params clamps to the same radius.
    if (!crowd || !crowd->init(128, 4.0f, mesh.get())) return false;
    filterMasks.clear();
    return true;
  }

  // Drops the mesh and what hangs on it but keeps the registrations, so a later Load can restore
  // them. Slots and added flags are cleared because they refer to the crowd and cache being freed.
  // The mesh goes last, as the others point to it.
  void Reset() {
    for (auto& a : agents)
      if (a->object) static_cast<NavMeshAgent*>(a->object)->slot_ = -1;
    for (auto& o : obstacles)
      if (o->object) static_cast<NavMeshObstacle*>(o->object)->added_ = false;
    crowd.reset();
    query.reset();
    cache.reset();
    mesh.reset();
  }

  // The crowd holds a fixed number of filters and agents name theirs by slot, so agents with equal
  // masks share one. A slot stays taken until the next Build.
  int FilterSlot(int mask) {
    for (size_t i = 0; i < filterMasks.size(); ++i)
      if (filterMasks[i] == mask) return static_cast<int>(i);
    if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
    filterMasks.push_back(mask);
    const int slot = static_cast<int>(filterMasks.size() - 1);
    *crowd->getEditableFilter(slot) = Filter(mask);
    return slot;
  }

  dtCrowdAgentParams Params(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    // The crowd was initialised for radii up to 4, which its queries and grid are sized by.
    p.radius = std::min(a.radius(), 4.0f);
    p.height = a.height();
    p.maxAcceleration = a.acceleration();
    p.maxSpeed = a.speed();
    // Both ranges scale with the body: a radius of 0.5 looks for neighbours within 6 units and
    // shortens its corridor over up to 15.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 0;
    p.queryFilterType = static_cast<unsigned char>(FilterSlot(a.areaMask()));
    return p;
  }

  // Finds the closest polygon the mask allows inside a box around p, and returns false without a
  // mesh. Detour reports success with a reference of 0 when the box is empty, hence the extra test
  // of ref.
  bool Nearest(Vector3 p, Vector3 halfExtents, int mask, dtPolyRef& ref, Vector3& nearest) const {
    if (!query) return false;
    const dtQueryFilter f = Filter(mask);
    float out[3];
    if (dtStatusFailed(query->findNearestPoly(F(p), F(halfExtents), &f, &ref, out)) || !ref) return false;
    nearest = V(out);
    return true;
  }

  // Puts the agent into the crowd at the mesh point nearest its feet, which lie baseOffset below
  // the given position. The slot stays -1 if no mesh is near or the crowd is full. A destination
  // held from before is requested again, so agents carry on after a reload or warp.
  void Place(NavMeshAgent* a, Vector3 at) {
    if (!crowd) return;
    Vector3 foot = at - Vector3{0, a->baseOffset(), 0};
    dtPolyRef ref = 0;
    Vector3 nearest;
    const float* he = crowd->getQueryHalfExtents();
    if (!Nearest(foot, {he[0], he[1], he[2]}, a->areaMask(), ref, nearest)) {
      a->slot_ = -1;
      return;
    }
    const dtCrowdAgentParams p = Params(*a);
    a->slot_ = crowd->addAgent(F(nearest), &p);
    if (a->slot_ >= 0 && a->hasDestination_) SetTarget(a, a->destination_);
  }

  // Needs a live crowd and a valid slot, which both callers check. A stopped agent gets true once
  // the target is found on the mesh, without a move request being made.
  bool SetTarget(NavMeshAgent* a, Vector3 target) {
    dtPolyRef ref = 0;
    Vector3 nearest;
    const float* he = crowd->getQueryHalfExtents();
    if (!Nearest(target, {he[0], he[1], he[2]}, a->areaMask(), ref, nearest)) return false;
    if (a->stopped_) return true;
    return crowd->requestMoveTarget(a->slot_, ref, F(nearest));
  }

  // The gate for all agent calls: null means there is no crowd, no slot or an inactive slot, and
  // callers then fall back to their off-mesh answer.
  const dtCrowdAgent* AgentOf(const NavMeshAgent* a) const {
    if (!crowd || a->slot_ < 0) return nullptr;
    const dtCrowdAgent* ag = crowd->getAgent(a->slot_);
    return ag && ag->active ? ag : nullptr;
  }
};

NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>()) {}
// Reset frees the cache before the members are destroyed; alloc, compressor and process are
// declared after the cache and would otherwise go before it.
NavigationWorld::~NavigationWorld() { impl_->Reset(); }

NavigationWorld& NavigationWorld::Get() { return Runtime::Current().navigation(); }

// The old mesh is dropped before validation, so a refused source leaves the world without any
// navigation data.
bool NavigationWorld::Load(const NavMeshSourceData& source) {
  Clear();
  int64_t cap = 16777216;
  if (auto c = BuildSettings::Get("navigation.maxGridCells")) {
    char* end = nullptr;
    // The setting counts only if the whole text is a positive number; otherwise the default cap,
    // 4096 × 4096 cells, stays.
    const long long v = std::strtoll(c->c_str(), &end, 10);
    if (end && *end == 0 && v > 0) cap = v;
  }
  const std::string error = source.Validate(cap);
  if (!error.empty()) {
    Debug::LogError("Navigation mesh '" + source.name + "' refused: " + error);
    return false;
  }
  if (!impl_->Build(source)) {
    Debug::LogError("Navigation mesh '" + source.name + "' refused: the build failed");
    impl_->Reset();
    return false;
  }
  // An anchor's object is null once the object is gone, so such entries are skipped. Agents start
  // again from where their transforms stand now.
  for (auto& a : impl_->agents)
    if (auto* agent = static_cast<NavMeshAgent*>(a->object)) impl_->Place(agent, agent->transform()->position());
  // These obstacles are already in the list, so AddObstacle appends nothing and the loop's
  // iterators stay valid.
  for (auto& o : impl_->obstacles)
    if (auto* ob = static_cast<NavMeshObstacle*>(o->object)) AddObstacle(ob);
  return true;
}

void NavigationWorld::Clear() { impl_->Reset(); }
bool NavigationWorld::HasData() const { return impl_->mesh != nullptr; }
void* NavigationWorld::nativeMesh() const { return impl_->mesh.get(); }

// On failure the hit keeps an infinite position and distance. Testing the sum of the coordinates
// covers all three, because one infinite or NaN part makes the sum non-finite.
bool NavigationWorld::SamplePosition(Vector3 p, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  hit.position = {INFINITY, INFINITY, INFINITY};
  hit.distance = INFINITY;
  if (!(maxDistance >= 0) || !std::isfinite(p.x + p.y + p.z)) return false;
  dtPolyRef ref = 0;
  Vector3 nearest;
  // The library searches a box; the answer must lie within the sphere.
  if (!impl_->Nearest(p, {maxDistance, maxDistance, maxDistance}, areaMask, ref, nearest)) return false;
  // With maxDistance 2 the box can return a point offset by (1.5, 0, 1.5), but its distance is
  // about 2.12, so it is refused.
  const float d = Vector3::Distance(p, nearest);
  if (d > maxDistance) return false;
  unsigned char area = 0;
  impl_->mesh->getPolyArea(ref, &area);
  hit.position = nearest;
  hit.normal = Vector3::up();
  hit.distance = d;
  hit.mask = area >= 1 ? 1 << (area - 1) : 0;
  hit.hit = true;
  return true;
}

// Snaps both ends to the mesh, tries up to four corridors and keeps the best. It returns true for
// a partial path too; the status tells them apart.
bool NavigationWorld::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  const NavMeshBuildSettings& s = impl_->settings;
  const Vector3 ext{s.agentRadius * 4 + 0.5f, s.agentHeight, s.agentRadius * 4 + 0.5f};
  dtPolyRef startRef = 0, endRef = 0;
  Vector3 start, end;
  if (!impl_->Nearest(source, ext, areaMask, startRef, start) || !impl_->Nearest(target, ext, areaMask, endRef, end))
    return false;
  const dtQueryFilter f = impl_->Filter(areaMask);
  // Two corridors: the library's A* (costs between edge midpoints) and its any-angle search
  // (costs along straight lines); each is string-pulled and the shorter way is kept.
  std::vector<Vector3> best;
  bool found = false, partial = false;
  // Passes 0 and 1 search from start to end, passes 2 and 3 from end to start; even ones use
  // findPath and odd ones the any-angle search. The direction can change which corridor is found.
  for (int pass = 0; pass < 4; ++pass) {
    if (found && !partial && best.size() <= 2) break;  // a straight line: nothing is shorter
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus st;
    const bool back = pass >= 2;
    const dtPolyRef from = back ? endRef : startRef, to = back ? startRef : endRef;
    const Vector3 a = back ? end : start, b = back ? start : end;
    if (pass % 2 == 0) {
      st = impl_->query->findPath(from, to, F(a), F(b), &f, polys, &count, kMaxPathPolys);
    } else {
      st = impl_->query->initSlicedFindPath(from, to, F(a), F(b), &f, DT_FINDPATH_ANY_ANGLE);
      while (dtStatusInProgress(st)) st = impl_->query->updateSlicedFindPath(1 << 20, nullptr);
      if (dtStatusSucceed(st)) st = impl_->query->finalizeSlicedFindPath(polys, &count, kMaxPathPolys);
    }
    if (dtStatusFailed(st) || count == 0) continue;
    if (back) {
      // A backward corridor that stopped short does not touch the start, so once reversed it could
      // not begin there.
      if (polys[count - 1] != startRef) continue;
      std::reverse(polys, polys + count);
    }
    // Partial means the corridor ends in another polygon than the target's, or Detour says it ran
    // short of nodes or buffer.
    const bool part = polys[count - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    Vector3 goal = end;
    if (part) {
      float closest[3];
      // A partial path ends at the point of its last polygon closest to the wanted target.
      impl_->query->closestPointOnPoly(polys[count - 1], F(target), closest, nullptr);
      goal = V(closest);
    }
    float straight[kMaxPathPolys * 3];
    int n = 0;
    // Pulls the corridor tight into corner points, with the start and the goal included.
    impl_->query->findStraightPath(F(start), F(goal), polys, count, straight, nullptr, nullptr, &n, kMaxPathPolys);
    std::vector<Vector3> corners;
    for (int i = 0; i < n; ++i) corners.push_back(V(&straight[i * 3]));
    auto length = [](const std::vector<Vector3>& c) {
      float sum = 0;
      for (size_t i = 1; i < c.size(); ++i) sum += Vector3::Distance(c[i - 1], c[i]);
      return sum;
    };
    // A complete path beats any partial one; between two of the same kind the shorter wins. Length
    // here is plain distance, so area costs matter only in the searches themselves.
    if (!found || (partial && !part) || (part == partial && length(corners) < length(best))) {
      best = std::move(corners);
      partial = part;
      found = true;
    }
  }
  if (!found) return false;
  path.corners_ = std::move(best);
  path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// Returns true when the way is blocked. A source with no mesh nearby counts as blocked on the
// spot.
bool NavigationWorld::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  const NavMeshBuildSettings& s = impl_->settings;
  dtPolyRef ref = 0;
  Vector3 start;
  if (!impl_->Nearest(source, {s.agentRadius * 2, s.agentHeight, s.agentRadius * 2}, areaMask, ref, start)) {
    hit.position = source;
    hit.hit = true;
    return true;
  }
  const dtQueryFilter f = impl_->Filter(areaMask);
  float t = 0, normal[3] = {0, 0, 0};
  dtPolyRef visited[kMaxPathPolys];
  int nv = 0;
  impl_->query->raycast(ref, F(start), F(target), &f, &t, normal, visited, &nv, kMaxPathPolys);
  // Detour leaves t at a huge value when the ray reaches its target, and otherwise gives the
  // fraction travelled: 0.3 on a way of 10 units ends after 3. Detour casts in the xz plane, so
  // the end's height is interpolated between start and target and not read from the mesh.
  const bool blocked = t <= 1.0f;
  const Vector3 end = blocked ? start + (target - start) * t : target;
  hit.position = end;
  hit.normal = V(normal);
  hit.distance = Vector3::Distance(start, end);
  hit.hit = blocked;
  return blocked;
}

float NavigationWorld::AreaCost(int area) const {
  return area >= 0 && area < kAreaCount ? impl_->costs[static_cast<size_t>(area)] : 1.0f;
}
void NavigationWorld::SetAreaCost(int area, float cost) {
  // The negated comparison refuses a NaN cost as well.
  if (area < 0 || area >= kAreaCount || !(cost >= 1)) {
    Debug::LogError("NavMesh.SetAreaCost: area 0..15 and a cost of at least 1 are needed");
    return;
  }
  impl_->costs[static_cast<size_t>(area)] = cost;
  // The crowd's filters hold copies of the costs and must be rewritten; path queries build theirs
  // afresh and need nothing.
  if (impl_->crowd)
    for (size_t i = 0; i < impl_->filterMasks.size(); ++i)
      *impl_->crowd->getEditableFilter(static_cast<int>(i)) = impl_->Filter(impl_->filterMasks[i]);
}
// Unnamed areas are skipped, so an empty name finds nothing; with duplicate names the lowest
// number wins.
int NavigationWorld::AreaFromName(std::string_view name) const {
  for (int i = 0; i < kAreaCount; ++i)
    if (!impl_->names[static_cast<size_t>(i)].empty() && impl_->names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

// ---- agents ----

void NavigationWorld::AddAgent(NavMeshAgent* a) {
  // Registered even when there is no mesh yet, so that the next Load can place the agent.
  impl_->agents.push_back(a->Anchor());
  impl_->Place(a, a->transform()->position());
}

void NavigationWorld::RemoveAgent(NavMeshAgent* a) {
  auto& v = impl_->agents;
  // Entries whose object is already gone are swept out along the way.
  v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& x) { return x->object == a || !x->object; }), v.end());
  if (impl_->crowd && a->slot_ >= 0) impl_->crowd->removeAgent(a->slot_);
  a->slot_ = -1;
}

void NavigationWorld::AgentChanged(NavMeshAgent* a) {
  if (!impl_->AgentOf(a)) return;
  // This sets the speed limit back to the agent's own speed; the next Update applies braking again
  // if it is needed.
  const dtCrowdAgentParams p = impl_->Params(*a);
  impl_->crowd->updateAgentParameters(a->slot_, &p);
}

bool NavigationWorld::SetDestination(NavMeshAgent* a, Vector3 target) {
  if (!impl_->AgentOf(a)) {
    Debug::LogError("SetDestination can only be called on an agent that is on a navigation mesh", a);
    return false;
  }
  return impl_->SetTarget(a, target);
}

void NavigationWorld::ResetPath(NavMeshAgent* a) {
  if (impl_->AgentOf(a)) impl_->crowd->resetMoveTarget(a->slot_);
}

// A request passes through these three states before its corridor exists. Without a target, or
// after a failed request, both this and HasPath are false.
bool NavigationWorld::PathPending(const NavMeshAgent* a) const {
  const dtCrowdAgent* ag = impl_->AgentOf(a);
  return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

bool NavigationWorld::HasPath(const NavMeshAgent* a) const {
  const dtCrowdAgent* ag = impl_->AgentOf(a);
  return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// Infinity means unknown, for an agent off the mesh or still waiting for its path; 0 means there
// is no path to follow. Otherwise the corridor is pulled tight and its segments are added up from
// the agent's present position.
float NavigationWorld::RemainingDistance(const NavMeshAgent* a) const {
  const dtCrowdAgent* ag = impl_->AgentOf(a);
  if (!ag || PathPending(a)) return INFINITY;
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
  float straight[kMaxPathPolys * 3];
  int n = 0;
  impl_->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                                 straight, nullptr, nullptr, &n, kMaxPathPolys);
  float sum = 0;
  Vector3 prev = V(ag->npos);
  for (int i = 0; i < n; ++i) {
    const Vector3 c = V(&straight[i * 3]);
    sum += Vector3::Distance(prev, c);
    prev = c;
  }
  return sum;
}

Vector3 NavigationWorld::Velocity(const NavMeshAgent* a) const {
  const dtCrowdAgent* ag = impl_->AgentOf(a);
  return ag ? V(ag->vel) : Vector3{};
}

// The crowd tracks the feet, so the base offset is added back; an agent off the mesh reports its
// transform.
Vector3 NavigationWorld::Position(const NavMeshAgent* a) const {
  const dtCrowdAgent* ag = impl_->AgentOf(a);
  return ag ? V(ag->npos) + Vector3{0, a->baseOffset(), 0} : a->transform()->position();
}

bool NavigationWorld::Warp(NavMeshAgent* a, Vector3 p) {
  if (!impl_->crowd) return false;
  if (a->slot_ >= 0) impl_->crowd->removeAgent(a->slot_);
  a->slot_ = -1;
  // Here p is a point for the feet, while Place expects a transform position and subtracts the
  // offset, so it is added first. With an offset of 1 and p at height 0, Place gets 1 and searches
  // at 0.
  impl_->Place(a, p + Vector3{0, a->baseOffset(), 0});
  if (a->slot_ < 0) return false;
  a->transform()->SetPosition(Position(a));
  return true;
}

// ---- obstacles ----

void NavigationWorld::AddObstacle(NavMeshObstacle* o) {
  auto& v = impl_->obstacles;
  // Load calls this again for registered obstacles, so an entry is added only once. Without a
  // cache or carving, the obstacle is just remembered.
  if (std::find_if(v.begin(), v.end(), [&](const auto& x) { return x->object == o; }) == v.end())
    v.push_back(o->Anchor());
  if (!impl_->cache || !o->carving() || o->added_) return;
  const Transform* t = o->transform();
  const Vector3 scale = t->lossyScale();
  const Vector3 centre = t->TransformPoint(o->center());
  dtObstacleRef ref = 0;
  dtStatus st;
  if (o->shape() == NavMeshObstacle::Shape::Box) {
    // Absolute scales keep a mirrored object from giving negative extents: size 2 with scale -3
    // has half extent 3. The cache can turn boxes only about the vertical axis, so just the yaw is
    // passed on.
    const Vector3 half = Vector3::Scale(o->size(), {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 0.5f;
    const float yaw = t->eulerAngles().y * 3.14159265f / 180.0f;
    st = impl_->cache->addBoxObstacle(F(centre), F(half), yaw, &ref);
  } else {
    const float r = o->radius() * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float h = o->height() * std::fabs(scale.y);
    // The cache places a cylinder by the centre of its base, so half the height is taken off: a
    // height of 2 puts it 1 below the centre.
    const Vector3 foot = centre - Vector3{0, h * 0.5f, 0};
    st = impl_->cache->addObstacle(F(foot), r, h, &ref);
  }
  if (dtStatusFailed(st)) {
    Debug::LogError("NavMeshObstacle: the obstacle could not be added (too many obstacles)", o);
    return;
  }
  // The reference is needed for removal and is meaningful only while this cache lives, which is
  // why Reset clears added_.
  o->ref_ = ref;
  o->added_ = true;
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle* o) {
  auto& v = impl_->obstacles;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& x) { return x->object == o || !x->object; }), v.end());
  // This only queues the removal; the tiles are rebuilt by later Update calls.
  if (impl_->cache && o->added_) impl_->cache->removeObstacle(o->ref_);
  o->added_ = false;
  o->ref_ = 0;
}

// ---- the frame ----

void NavigationWorld::Update(float dt) {
  if (!impl_->mesh) return;
  bool upToDate = false;
  // Each call rebuilds at most one tile, so a frame handles up to 64 and leaves the rest for the
  // next. It runs before the test of dt, so carving goes on even when time stands still.
  for (int i = 0; i < 64 && !upToDate; ++i)
    if (dtStatusFailed(impl_->cache->update(0, impl_->mesh.get(), &upToDate))) break;
  if (!impl_->crowd || dt <= 0) return;
  // Braking: the crowd slows agents in proportion to the distance left within two radii; the
  // speed limit is raised there so that they brake at their acceleration instead
  // (v = sqrt(2 × acceleration × distance)) and stop at the stopping distance.
  for (auto& anchor : impl_->agents) {
    auto* a = static_cast<NavMeshAgent*>(anchor->object);
    if (!a || !impl_->AgentOf(a) || !HasPath(a)) continue;
    const float left = RemainingDistance(a) - a->stoppingDistance();
    // Arrival: dropping the target stops the agent, and HasPath is false from then on.
    if (left <= 0.01f) {
      impl_->crowd->resetMoveTarget(a->slot_);
      continue;
    }
    // Starts from the parameters in use, so that only the speed limit differs when they are
    // written back.
    dtCrowdAgentParams p = impl_->crowd->getAgent(a->slot_)->params;
    const float slowDown = p.radius * 2;
    const float scale = std::min(1.0f, (left + a->stoppingDistance()) / slowDown);
    // Dividing by scale cancels the crowd's own slowdown. With radius 0.5, acceleration 8, speed
    // 3.5, no stopping distance and 0.25 left, want is sqrt(2 × 8 × 0.25) = 2 and scale is 0.25,
    // so the limit is 8 and the crowd's 8 × 0.25 gives the wanted 2.
    const float want = std::min(a->speed(), std::sqrt(2 * std::max(a->acceleration(), 0.01f) * left));
    const float limit = scale > 1e-3f ? want / scale : a->speed();
    if (p.maxSpeed != limit) {
      p.maxSpeed = limit;
      impl_->crowd->updateAgentParameters(a->slot_, &p);
    }
  }
  impl_->crowd->update(dt, nullptr);
  for (size_t i = 0; i < impl_->agents.size(); ++i) {
    auto* a = static_cast<NavMeshAgent*>(impl_->agents[i]->object);
    const dtCrowdAgent* ag = a ? impl_->AgentOf(a) : nullptr;
    if (!ag) continue;
    Transform* t = a->transform();
    if (a->updatePosition()) t->SetPosition(V(ag->npos) + Vector3{0, a->baseOffset(), 0});
    const Vector3 vel = V(ag->vel);
    // Below a speed of 0.001 the direction is mostly noise, so the heading is kept.
    if (a->updateRotation() && vel.x * vel.x + vel.z * vel.z > 1e-6f) {
      // The arguments are x, then z, so that yaw 0 faces +z and 90 faces +x.
      const float want = std::atan2(vel.x, vel.z) * 180.0f / 3.14159265f;
      const float have = t->eulerAngles().y;
      // Takes the shorter way round: from 170 to -170 gives fmod(200, 360) - 180 = 20 and not
      // -340. Adding 540 keeps the argument from going negative for a yaw of up to 360, as fmod
      // would keep the sign.
      float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
      const float maxTurn = a->angularSpeed() * dt;
      // Limits the turn for this step: 120 degrees per second over 0.02 seconds allows 2.4
      // degrees.
      delta = std::clamp(delta, -maxTurn, maxTurn);
      t->SetRotation(Quaternion::Euler(0, have + delta, 0));
    }
  }
}

}  // namespace Engine
