#pragma once
// The block-model codec and mesh builder: the fixed 201-colour palette (every entry alpha 0), the
// model edge of the global setting "61476", one shared cubic cell grid (the block map, edge + 2
// cells per axis), the creation string of a model and one mesh of a model's visible faces.
//
// Model coordinates: x and z from -half to +half, y from 0 up; block (x, y, z) lies in cell
// [x + half, y, z + half] and is the unit cube from (x, y, z). The creation string is
// name%rot x%rot y%flags%version%blocks with the version of the setting "62008": version 1 lists
// "id,x,y,z,RRGGBBAA;" per block (the last character of the whole text dropped), version 2 is
// Base64 of a little-endian byte stream: format byte 1, size x and size y (int16, edge + 2), then
// runs over every cell (z outermost, x innermost) of up to 127 cells of one id and colour: a
// count byte 0x80 + n for n >= 2, the id, and for filled runs the palette index of the colour
// (alpha ignored; 0 when not in the palette) and the alpha >> 5. Other versions write the header.
//
// A saved model's position outside the grid ends FillBlockMap, Export and Instantiate with
// std::out_of_range; a block data cell outside it is logged and skipped.
// Everything is built on first use and dropped when any scene unloads (a changed setting then
// takes effect). Main thread only: the grid is shared, so use it within one call.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Math.h"

class BlockSaveData;
struct MasterBlockItemInfoBlockData;

namespace Engine {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Scene;
class Transform;
}  // namespace Engine

class MasterBlockBuilder {
 public:
  using BlockData = MasterBlockItemInfoBlockData;
  static constexpr int32_t kPaletteSize = 201;
  // Meshes with more vertices or indices than this use 32-bit indices.
  static constexpr size_t kMax16BitEntries = 63'999;

  struct Block {
    int32_t id = 0;  // 0 empty, 1 filled
    Engine::Vector3Int pos;
    Engine::Color32 color;
    bool IsEmpty() const { return id == 0; }
    bool IsSameIdAndColor(const Block& other) const {
      return id == other.id && color.r == other.color.r && color.g == other.color.g && color.b == other.color.b &&
             color.a == other.color.a;
    }
  };

  struct Result {
    Engine::GameObject* sceneObject = nullptr;
    Engine::Mesh* mesh = nullptr;
    Engine::MeshFilter* filter = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    Engine::Bounds worldBounds;
    Engine::Bounds localBounds;
  };

  // The setting "62008" (default 0), read at each call.
  static int32_t DataSaveVersion();
  static int32_t MaxMasterblockSize();
  static int32_t HalfMasterblockSize();
  // The palette colour (alpha 0); (0, 0, 0, 0) for an index without entry.
  static Engine::Color32 GetColorFromIndex(int32_t index);
  // The palette index of r, g, b (alpha ignored); -1 when none.
  static int32_t GetIndexFromColor(Engine::Color32 color);

  static void Init();
  // Empties the mesh lists; with the flag also sets every cell's id to 0 (position and colour stay).
  static void Clear(bool clearBlockMap);
  static void Cleanup();
  static void OnSceneUnloaded(Engine::Scene& scene);

  static void FillBlockMap(const BlockSaveData& data);
  static void FillBlockMap(const BlockData& data);
  // The model's mesh under `parent` in a new object "__generated Masterblock" scaled `scale`.
  static Result Instantiate(const BlockSaveData& data, Engine::Transform* parent, float scale, int32_t layer,
                            Engine::Material* material);
  static Result Instantiate(const BlockData& data, Engine::Transform* parent, float scale, int32_t layer,
                            Engine::Material* material);
  // A new mesh of the current map's visible faces (no normals).
  static Engine::Mesh* BuildMeshFromBlockmap();
  static void CreateCubeFace(Engine::Vector3 c1, Engine::Vector3 c2, Engine::Vector3 c3, Engine::Vector3 c4,
                             Engine::Color color);
  // The cell when 0 <= x, y, z < MaxMasterblockSize, else an empty cell.
  static Block GetBlockmapBlock(int32_t x, int32_t y, int32_t z);
  // The cell at grid index [x, y, z] (0 .. edge + 1), for tests and the studio.
  static const Block& Cell(int32_t x, int32_t y, int32_t z);
  // Cells per axis of the map (edge + 2).
  static int32_t MapLength();

  static std::string Export(const BlockSaveData& data);
  static std::string Export(const BlockData& data);
  // The version 2 text of the current map when DataSaveVersion is 2, else none.
  static std::optional<std::string> CreateStringFromBlockMap();
  static std::string CreateStringFromBlockMapV2();

 private:
  template <class Model>
  static Result Place(const Model& data, Engine::Transform* parent, float scale, int32_t layer,
                      Engine::Material* material);
  static std::string Header(const std::string& name, Engine::Vector2Int rotation, uint8_t flags, int32_t version);
  static size_t CellIndex(int32_t x, int32_t y, int32_t z) {
    return (static_cast<size_t>(x) * static_cast<size_t>(length_) + static_cast<size_t>(y)) *
               static_cast<size_t>(length_) +
           static_cast<size_t>(z);
  }

  inline static std::vector<Block> blockMap_;
  inline static bool mapBuilt_ = false;
  inline static int32_t length_ = 0;
  inline static int32_t maxMasterblockSize = 0;
  inline static int32_t halfMasterblockSize = 0;
  inline static std::vector<int32_t> indices;
  inline static std::vector<Engine::Vector3> verts;
  inline static std::vector<Engine::Color> vertColors;
  inline static std::vector<Engine::Vector2> uv;
  inline static std::vector<Engine::Color32> colorMapByIndex;
  inline static bool listening_ = false;
};
