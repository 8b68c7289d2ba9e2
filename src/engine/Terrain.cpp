/*
 * Keeps a square grid of normalised heights and answers height, normal and slope queries on it.
 * Queries first turn normalised coordinates into a cell and a place inside it, then choose one of
 * the cell's two triangles. Terrain maps world positions onto those coordinates and converts the
 * data to and from its content form.
 */
#include "engine/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace Engine {

// At least 2 samples per side are needed to form one cell, and later divisions by resolution - 1
// rely on it. Success flattens the terrain, so heights must be set afterwards.
bool TerrainData::SetHeightmapResolution(int resolution) {
  if (resolution < 2 || resolution > 4097) {
    Debug::LogError("TerrainData: heightmap resolution " + std::to_string(resolution) + " refused (2..4097)");
    return false;
  }
  resolution_ = resolution;
  const auto n = static_cast<size_t>(resolution);
  heights_.assign(n * n, 0.0f);
  return true;
}

// Checks everything before copying, so a refusal keeps the old heights. The count must match the
// current resolution: 33 needs 1089.
bool TerrainData::SetHeights(const std::vector<float>& h) {
  const auto n = static_cast<size_t>(resolution_);
  if (h.size() != n * n) {
    Debug::LogError("TerrainData: " + std::to_string(h.size()) + " heights given, " + std::to_string(n * n) + " needed");
    return false;
  }
  for (float v : h)
    if (!std::isfinite(v)) {
      Debug::LogError("TerrainData: a height is not finite; heights refused");
      return false;
    }
  heights_ = h;
  return true;
}

// Indices outside the grid take the nearest edge sample. At resolution 33, x = 2 and z = 1 read
// element 35.
float TerrainData::GetHeight(int x, int z) const {
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  return heights_[static_cast<size_t>(z) * static_cast<size_t>(resolution_) + static_cast<size_t>(x)] * size_.y;
}

namespace {
// The cell and the place inside it of normalised coordinates.
struct Cell {
  int x, z;
  float fx, fz;
};
Cell CellAt(int resolution, float nx, float nz) {
  const float cells = static_cast<float>(resolution - 1);
  const float gx = std::clamp(nx, 0.0f, 1.0f) * cells, gz = std::clamp(nz, 0.0f, 1.0f) * cells;
  // The far edge belongs to the last cell, so the x + 1 corner always exists: at resolution 33, nx
  // = 1 gives gx = 32, x = 31 and fx = 1.
  const int x = std::min(static_cast<int>(gx), resolution - 2), z = std::min(static_cast<int>(gz), resolution - 2);
  return {x, z, gx - static_cast<float>(x), gz - static_cast<float>(z)};
}
}  // namespace

float TerrainData::GetInterpolatedHeight(float nx, float nz) const {
  const Cell c = CellAt(resolution_, nx, nz);
  const float h00 = GetHeight(c.x, c.z), h10 = GetHeight(c.x + 1, c.z), h01 = GetHeight(c.x, c.z + 1),
              h11 = GetHeight(c.x + 1, c.z + 1);
  // With corners h00 = 0, h10 = 10, h01 = 20 and h11 = 40, the place (0.25, 0.25) gives 7.5 and
  // (0.75, 0.75) gives 27.5. Both formulas give 15 at the centre, so the surface has no step along
  // the diagonal.
  if (c.fx + c.fz <= 1) return h00 + (h10 - h00) * c.fx + (h01 - h00) * c.fz;
  return h11 + (h01 - h11) * (1 - c.fx) + (h10 - h11) * (1 - c.fz);
}

Vector3 TerrainData::GetInterpolatedNormal(float nx, float nz) const {
  const Cell c = CellAt(resolution_, nx, nz);
  const float cx = size_.x / static_cast<float>(resolution_ - 1), cz = size_.z / static_cast<float>(resolution_ - 1);
  const float h00 = GetHeight(c.x, c.z), h10 = GetHeight(c.x + 1, c.z), h01 = GetHeight(c.x, c.z + 1),
              h11 = GetHeight(c.x + 1, c.z + 1);
  // Slopes in world units along the edges of the chosen triangle, so the normal is constant across
  // it. A 31.25 rise over a 31.25 wide cell gives dx = 1, a steepness of 45 degrees.
  float dx, dz;
  if (c.fx + c.fz <= 1) {
    dx = (h10 - h00) / cx;
    dz = (h01 - h00) / cz;
  } else {
    dx = (h11 - h01) / cx;
    dz = (h11 - h10) / cz;
  }
  return Vector3{-dx, 1, -dz}.normalized();
}

float TerrainData::GetSteepness(float nx, float nz) const {
  const Vector3 n = GetInterpolatedNormal(nx, nz);
  return std::acos(std::clamp(n.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
}

Terrain::Terrain() { SetFrameEvents(0); }

Terrain* Terrain::activeTerrain() {
  for (Terrain* t : FindObjectsOfType<Terrain>())
    if (t->enabled()) return t;
  return nullptr;
}

// Uses the position only, not rotation or scale. Points beyond the edges get the edge height, and
// a terrain without data gives 0.
float Terrain::SampleHeight(Vector3 world) const {
  if (!data_) return 0;
  const Vector3 origin = transform()->position();
  const Vector3 size = data_->size();
  const float nx = size.x > 0 ? (world.x - origin.x) / size.x : 0;
  const float nz = size.z > 0 ? (world.z - origin.z) / size.z : 0;
  return data_->GetInterpolatedHeight(nx, nz);
}

// Copies the data. Of each tree only the position is carried, not its scales or prototype.
TerrainHeights Terrain::heights() const {
  TerrainHeights out;
  if (!data_) return out;
  out.resolution = data_->heightmapResolution();
  out.size = data_->size();
  out.heights = data_->heights();
  for (const TreeInstance& tree : data_->treeInstances()) out.trees.push_back(tree.position);
  return out;
}

// Builds the new data aside and swaps it in only when accepted, so a refusal leaves the old
// terrain in place.
void Terrain::SetHeights(TerrainHeights heights) {
  auto data = std::make_shared<TerrainData>();
  data->SetSize(heights.size);
  if (!data->SetHeightmapResolution(heights.resolution) || !data->SetHeights(heights.heights)) {
    Debug::LogError("Terrain '" + name() + "': heights refused", this);
    return;
  }
  for (const Vector3& at : heights.trees) data->treeInstances().push_back({at});
  data_ = std::move(data);
}

void TerrainCollider::SetTerrainData(std::shared_ptr<TerrainData> data) {
  data_ = std::move(data);
  MarkShapeChanged();
}

}  // namespace Engine
