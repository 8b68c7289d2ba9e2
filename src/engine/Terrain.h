#pragma once
// Terrain: a square heightmap scaled to a size, its collider and the trees placed on it.
//
// Heights are normalised (0..1) times size.y, sampled at (resolution − 1) cells per side over
// size.x by size.z, starting at the terrain's position. Each cell is cut into two triangles along
// the diagonal from (x + 1, z) to (x, z + 1); SampleHeight follows the same triangles as the
// collider, so rays and samples agree.
#include <memory>
#include <string>
#include <vector>

#include "engine/Collider.h"

namespace Engine {

struct TreeInstance {
  Vector3 position;  // normalised over the terrain (0..1 each axis)
  float widthScale = 1;
  float heightScale = 1;
  int prototypeIndex = 0;
};

class TerrainData {
 public:
  int heightmapResolution() const { return resolution_; }
  // Resolution 2..4097; other values are refused with a logged error.
  bool SetHeightmapResolution(int resolution);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size) { size_ = size; }
  // Row-major, z rows of x samples. Non-finite values are refused with a logged error.
  float GetHeight(int x, int z) const;  // in world units
  bool SetHeights(const std::vector<float>& normalisedRowMajor);
  const std::vector<float>& heights() const { return heights_; }
  // Height and normal at normalised coordinates (0..1), on the collider's triangles.
  float GetInterpolatedHeight(float nx, float nz) const;
  Vector3 GetInterpolatedNormal(float nx, float nz) const;
  float GetSteepness(float nx, float nz) const;  // degrees
  int alphamapWidth() const { return alphamapResolution_; }
  int alphamapHeight() const { return alphamapResolution_; }
  void SetAlphamapResolution(int r) { alphamapResolution_ = r; }
  std::vector<TreeInstance>& treeInstances() { return trees_; }
  const std::vector<TreeInstance>& treeInstances() const { return trees_; }

 private:
  int resolution_ = 33;
  Vector3 size_{1000, 600, 1000};
  std::vector<float> heights_ = std::vector<float>(33 * 33, 0.0f);
  int alphamapResolution_ = 512;
  std::vector<TreeInstance> trees_;
};

// A terrain's heights as content gives them: `resolution` × `resolution` normalised heights, row
// by row; a read is refused unless the count matches and every height lies in 0..1.
struct TerrainHeights {
  int resolution = 33;
  Vector3 size{1000, 600, 1000};
  std::vector<float> heights;
  std::vector<Vector3> trees;  // tree positions, normalised over the terrain (0..1 each axis)
  KVRT_MEMBERS(TerrainHeights)
};

class Terrain final : public Behaviour {
  KVRT_TYPE(Terrain, Behaviour, "Engine.Terrain")

 public:
  Terrain();
  // The first enabled terrain of the loaded scenes, or none.
  static Terrain* activeTerrain();
  const std::shared_ptr<TerrainData>& terrainData() const { return data_; }
  void SetTerrainData(std::shared_ptr<TerrainData> data) { data_ = std::move(data); }
  // Height of the surface (world units, relative to the terrain's y) below a world position.
  float SampleHeight(Vector3 worldPosition) const;
  // Content's form of the data: resolution, size and heights; setting it makes new data (shared
  // with a terrain collider of the same object).
  TerrainHeights heights() const;
  void SetHeights(TerrainHeights heights);
  // Whether the terrain casts shadows (on by default).
  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool cast) { castShadows_ = cast; }
  KVRT_MEMBERS(Terrain)

 private:
  std::shared_ptr<TerrainData> data_;
  bool castShadows_ = true;
};

class TerrainCollider final : public Collider {
  KVRT_TYPE(TerrainCollider, Collider, "Engine.TerrainCollider")

 public:
  Kind kind() const override { return Kind::Terrain; }
  const std::shared_ptr<TerrainData>& terrainData() const { return data_; }
  void SetTerrainData(std::shared_ptr<TerrainData> data);
  KVRT_MEMBERS(TerrainCollider)

 private:
  std::shared_ptr<TerrainData> data_;
};

}  // namespace Engine
