/*
 * Turns a block model into a mesh in the scene or into its creation string. Both routes normally
 * go through one shared grid: FillBlockMap clears it and writes the model, then
 * BuildMeshFromBlockmap or CreateStringFromBlockMapV2 reads it, so nothing else may fill the grid
 * in between. Version 1 export skips the grid and lists the model's blocks directly. Init builds
 * grid and palette lazily, and Cleanup, run on scene unload, drops them so that the next use
 * starts again from the settings.
 */
#include "model/MasterBlockBuilder.h"

#include <array>
#include <bit>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>

#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "model/BlockSaveData.h"
#include "model/MasterBlockItemInfo.h"
#include "util/Base64.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/InvariantNumber.h"

namespace {

constexpr const char* kEdgeSetting = "61476";
constexpr const char* kVersionSetting = "62008";
// Largest edge the grid is made for (a wrong setting must not ask for gigabytes).
constexpr int32_t kMaxEdge = 128;

// RRGGBB by palette index.
constexpr uint32_t kPalette[MasterBlockBuilder::kPaletteSize] = {
#include "model/MasterBlockPalette.inc"
};

// Alpha is left out because the palette entries have alpha 0 while block colours may have another;
// (255, 128, 0) gives 0xFF8000 whatever its alpha.
uint32_t RgbKey(Engine::Color32 c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

// The reverse of colorMapByIndex. Init fills the two together and Cleanup clears both, so they
// must stay in step.
std::unordered_map<uint32_t, int32_t> gColorMapToIndex;
Engine::Delegate<void(Engine::Scene&)>::Token gUnloadToken{};

std::string Hex8(Engine::Color32 c) {
  // Eight hexadecimal digits and the terminating zero.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return hex;
}

// Version 2 runs, written straight into the byte text.
struct RunWriter {
  std::string bytes;
  // Length of the pending run, 0 to 127. At 0 there is no pending run and runBlock has no meaning.
  int32_t runCount = 0;
  MasterBlockBuilder::Block runBlock;
  int64_t wroteBlocks = 0, skippedBlocks = 0, totalRuns = 0;

  void Flush() {
    if (runCount == 0) return;
    // A single cell gets no count byte. The reader tells the two forms apart by the top bit, so an
    // id must stay below 0x80. Five empty cells give 0x85 0x00; one filled cell with palette index
    // 12 and alpha 255 gives 0x01 0x0C 0x07.
    if (runCount >= 2) bytes += static_cast<char>(0x80 + runCount);
    bytes += static_cast<char>(runBlock.id);
    if (runBlock.id >= 1) {
      const int32_t index = MasterBlockBuilder::GetIndexFromColor(runBlock.color);
      bytes += static_cast<char>(index < 0 ? 0 : index);
      bytes += static_cast<char>(runBlock.color.a >> 5);
      wroteBlocks += runCount;
    } else {
      skippedBlocks += runCount;
    }
    ++totalRuns;
    runCount = 0;
  }
  void Add(const MasterBlockBuilder::Block& cell) {
    // 127 is the limit because 0x80 + 127 = 0xFF fills the count byte. A stretch of 300 equal
    // cells becomes runs of 127, 127 and 46.
    if (runCount > 0 && (runCount == 127 || !cell.IsSameIdAndColor(runBlock))) Flush();
    if (runCount == 0) runBlock = cell;
    ++runCount;
  }
};

// One quad at vertex n: corners 1 to 4, the colour four times, the corner texture coordinates and
// the triangles of corners 1, 3, 2 and 1, 4, 3.
void WriteFace(Engine::Vector3* v, Engine::Color* colors, Engine::Vector2* uvs, int32_t* tri, int32_t n,
               Engine::Vector3 c1, Engine::Vector3 c2, Engine::Vector3 c3, Engine::Vector3 c4, Engine::Color color) {
  v[0] = c1, v[1] = c2, v[2] = c3, v[3] = c4;
  colors[0] = colors[1] = colors[2] = colors[3] = color;
  uvs[0] = {0, 0}, uvs[1] = {0, 1}, uvs[2] = {1, 1}, uvs[3] = {1, 0};
  // Corner order sets the winding. For the six cube faces the cross product of (c3 - c1) and (c2 -
  // c1) points out of the cube, so swapping corners would turn a face inside out. For n = 8 the
  // indices are 8, 10, 9 and 8, 11, 10.
  tri[0] = n, tri[1] = n + 2, tri[2] = n + 1, tri[3] = n, tri[4] = n + 3, tri[5] = n + 2;
}

// The faces a filled cell shows, as bits in emitting order, and the cells that show any: reused
// from build to build.
enum FaceBit : uint8_t { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8, kFront = 16, kBack = 32 };
struct FacedCell {
  size_t index;
  uint8_t faces;
};
std::vector<FacedCell> gFacedCells;

void AppendShort(std::string& bytes, int32_t value) {
  // Going through uint16_t keeps the shift free of sign bits; 130 is stored as 0x82 0x00.
  const auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
  bytes += static_cast<char>(v & 0xFF);
  bytes += static_cast<char>(v >> 8);
}

}  // namespace

int32_t MasterBlockBuilder::DataSaveVersion() { return GlobalChartData::GetIntWithDefID(kVersionSetting, 0); }

int32_t MasterBlockBuilder::MaxMasterblockSize() {
  // Cleanup leaves the old sizes in place, so Init must run first to read the current setting.
  Init();
  return maxMasterblockSize;
}

int32_t MasterBlockBuilder::HalfMasterblockSize() {
  Init();
  return halfMasterblockSize;
}

int32_t MasterBlockBuilder::MapLength() {
  Init();
  return length_;
}

Engine::Color32 MasterBlockBuilder::GetColorFromIndex(int32_t index) {
  Init();
  // Indices 0 to 200 have an entry. The check lets BlockData::ParseVersion2 ask for all 256 byte
  // values when it builds its lookup table.
  if (index < 0 || index >= static_cast<int32_t>(colorMapByIndex.size())) return {0, 0, 0, 0};
  return colorMapByIndex[static_cast<size_t>(index)];
}

int32_t MasterBlockBuilder::GetIndexFromColor(Engine::Color32 color) {
  Init();
  const auto found = gColorMapToIndex.find(RgbKey(color));
  return found == gColorMapToIndex.end() ? -1 : found->second;
}

// Grid and palette have separate guards, so repeated calls cost two tests and leave the cells
// untouched. Methods that use either one call this first.
void MasterBlockBuilder::Init() {
  if (!mapBuilt_) {
    maxMasterblockSize = GlobalChartData::GetIntWithDefID(kEdgeSetting, 0);
    if (maxMasterblockSize < 0 || maxMasterblockSize > kMaxEdge) {
      Dbg::LogError("MasterBlockBuilder - model edge " + Invariant::ToString(maxMasterblockSize) +
                    " out of range; using 0");
      // Edge 0 still gives a valid grid of 2 cells per axis.
      maxMasterblockSize = 0;
    }
    // Integer division rounds an odd edge down: 15 gives 7.
    halfMasterblockSize = maxMasterblockSize / 2;
    // The two extra cells make room for the positive border. With edge 16, half is 8 and x = 8
    // lands in cell 16, one past the last index of an edge-sized grid.
    length_ = maxMasterblockSize + 2;
    blockMap_.assign(static_cast<size_t>(length_) * static_cast<size_t>(length_) * static_cast<size_t>(length_), Block{});
    mapBuilt_ = true;
    // The flag prevents a second registration of the unload handler; Cleanup resets it when it
    // removes the handler.
    if (!listening_) {
      gUnloadToken = Engine::SceneManager::sceneUnloaded().Add(&MasterBlockBuilder::OnSceneUnloaded);
      listening_ = true;
    }
  }
  if (colorMapByIndex.empty()) {
    colorMapByIndex.reserve(kPaletteSize);
    for (const uint32_t rgb : kPalette)
      colorMapByIndex.emplace_back(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                   static_cast<uint8_t>(rgb), uint8_t{0});
    gColorMapToIndex.clear();
    // If two palette entries share a colour, the higher index wins.
    for (size_t i = 0; i < colorMapByIndex.size(); ++i) gColorMapToIndex[RgbKey(colorMapByIndex[i])] = static_cast<int32_t>(i);
  }
}

void MasterBlockBuilder::Clear(bool clearBlockMap) {
  indices.clear();
  verts.clear();
  vertColors.clear();
  uv.clear();
  if (clearBlockMap)
    for (Block& cell : blockMap_) cell.id = 0;
}

// Clearing mapBuilt_ and emptying colorMapByIndex are what make the next Init rebuild. References
// obtained from Cell are invalid afterwards, since the grid's storage is released.
void MasterBlockBuilder::Cleanup() {
  Clear(false);
  blockMap_.clear();
  blockMap_.shrink_to_fit();
  mapBuilt_ = false;
  length_ = 0;
  colorMapByIndex.clear();
  gColorMapToIndex.clear();
  if (listening_) {
    Engine::SceneManager::sceneUnloaded().Remove(gUnloadToken);
    listening_ = false;
  }
}

void MasterBlockBuilder::OnSceneUnloaded(Engine::Scene& /*scene*/) { Cleanup(); }

void MasterBlockBuilder::FillBlockMap(const BlockSaveData& data) {
  Init();
  Clear(true);
  const int32_t half = halfMasterblockSize;
  // When the lists differ in length, only the pairs present in both are used and the mismatch is
  // logged.
  const size_t count = std::min(data.positions.size(), data.colors.size());
  if (data.positions.size() != data.colors.size())
    Dbg::LogError("MasterBlockBuilder - saved model has " + Invariant::ToString(static_cast<int64_t>(data.positions.size())) +
                  " positions and " + Invariant::ToString(static_cast<int64_t>(data.colors.size())) + " colours");
  for (size_t i = 0; i < count; ++i) {
    const Engine::Vector3Int p = data.positions[i];
    // The sums are made in 64 bits so that extreme saved coordinates cannot overflow before the
    // range check. Only x and z are shifted: with edge 16, position (-8, 0, 3) goes to cell [0, 0,
    // 11].
    const int64_t x = int64_t{p.x} + half, y = p.y, z = int64_t{p.z} + half;
    // A throw leaves the blocks before this one in the grid; the next FillBlockMap clears them.
    if (x < 0 || y < 0 || z < 0 || x >= length_ || y >= length_ || z >= length_)
      throw std::out_of_range("block position (" + Invariant::ToString(p.x) + "," + Invariant::ToString(p.y) + "," +
                              Invariant::ToString(p.z) + ") outside the model grid");
    Block& cell = blockMap_[CellIndex(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(z))];
    cell.id = 1;
    // The cell keeps the model position, not the grid index, because the mesh vertices are made
    // from it. If two blocks share a position, the later one replaces the earlier.
    cell.pos = p;
    cell.color = data.colors[i];
  }
}

// Positions in BlockData are already grid indices, so they address the cells directly and are
// shifted back to model coordinates for pos. With maxX = 16, a block at x = 3 gets pos.x = -5.
void MasterBlockBuilder::FillBlockMap(const BlockData& data) {
  Init();
  Clear(true);
  // A model without a block list leaves an empty grid, since the clearing has already been done.
  if (!data.blocks) return;
  // Held in locals: the stores into the cells could otherwise change them.
  const int32_t L = length_, halfX = data.maxX / 2, halfZ = data.maxY / 2;
  Block* map = blockMap_.data();
  for (const auto& b : *data.blocks) {
    const int32_t x = b.pos.x, y = b.pos.y, z = b.pos.z;
    if (x < 0 || y < 0 || z < 0 || x >= L || y >= L || z >= L) {
      const std::string lengths = Invariant::ToString(L);
      Dbg::LogError("Masterblock creation failed. Invalid position (" + Invariant::ToString(x) + "," +
                    Invariant::ToString(y) + "," + Invariant::ToString(z) + ") max=(" + lengths + "," + lengths +
                    "," + lengths + ")");
      continue;
    }
    Block& cell = map[CellIndex(x, y, z)];
    // Any shape id becomes 1 here; the grid only tells filled from empty.
    cell.id = 1;
    cell.pos = {x - halfX, y, z - halfZ};
    cell.color = b.color;
  }
}

MasterBlockBuilder::Block MasterBlockBuilder::GetBlockmapBlock(int32_t x, int32_t y, int32_t z) {
  Init();
  const int32_t m = maxMasterblockSize;
  // The limit is the edge, not the grid length, so blocks in the two extra layers are reported as
  // empty. BuildMeshFromBlockmap applies the same rule to neighbours.
  if (x < 0 || y < 0 || z < 0 || x >= m || y >= m || z >= m) return {};
  return blockMap_[CellIndex(x, y, z)];
}

const MasterBlockBuilder::Block& MasterBlockBuilder::Cell(int32_t x, int32_t y, int32_t z) {
  Init();
  // The bounds check covers only the combined index, so each coordinate must itself be in 0 to
  // length_ - 1; z = length_ would address the next row.
  return blockMap_.at(CellIndex(x, y, z));
}

void MasterBlockBuilder::CreateCubeFace(Engine::Vector3 c1, Engine::Vector3 c2, Engine::Vector3 c3, Engine::Vector3 c4,
                                        Engine::Color color) {
  // The old sizes are taken before the resize, and the data pointers after it, because growing may
  // move the lists. The new quad's vertices start at n.
  const size_t n = verts.size(), t = indices.size();
  verts.resize(n + 4);
  vertColors.resize(n + 4);
  uv.resize(n + 4);
  indices.resize(t + 6);
  WriteFace(verts.data() + n, vertColors.data() + n, uv.data() + n, indices.data() + t, static_cast<int32_t>(n), c1,
            c2, c3, c4, color);
}

// Works in two passes: the first finds and counts the visible faces, the second writes them into
// lists sized once. It reads whatever the grid holds, so FillBlockMap must come first.
Engine::Mesh* MasterBlockBuilder::BuildMeshFromBlockmap() {
  Init();
  Clear(false);
  const int32_t L = length_;
  // Unsigned so that one comparison covers both ends: for index 0, subtracting 1 wraps to
  // 4294967295, which is not below the edge.
  const auto edge = static_cast<uint32_t>(maxMasterblockSize);
  const Block* map = blockMap_.data();
  // Steps between neighbouring cells along x, y and z (CellIndex is x-major).
  const auto strideX = static_cast<ptrdiff_t>(L) * L, strideY = static_cast<ptrdiff_t>(L);

  // First the faces of every filled cell, x outermost, z innermost.
  gFacedCells.clear();
  size_t faceCount = 0;
  for (int32_t i = 0; i < L; ++i) {
    for (int32_t j = 0; j < L; ++j) {
      const size_t rowStart = CellIndex(i, j, 0);
      for (int32_t k = 0; k < L; ++k) {
        const Block* at = map + rowStart + k;
        if (at->IsEmpty()) continue;
        // A neighbour counts as empty when any of its indices lies outside 0 .. edge - 1
        // (GetBlockmapBlock); it is only read inside the grid.
        const auto ui = static_cast<uint32_t>(i), uj = static_cast<uint32_t>(j), uk = static_cast<uint32_t>(k);
        // Each flag tests the two coordinates that stay the same when stepping to a neighbour.
        // With edge 16, a block at i = 16 has inIK and inIJ false, so its top, front and back
        // always show.
        const bool inIK = ui < edge && uk < edge, inJK = uj < edge && uk < edge, inIJ = ui < edge && uj < edge;
        // The range tests must come before the read: short-circuiting is what keeps at[strideY]
        // and the other neighbour reads inside the grid.
        const bool top = !inIK || uj + 1 >= edge || at[strideY].IsEmpty();
        // Blocks at model height 0 get no bottom face. Two blocks stacked at y 0 and 1 therefore
        // show 4 + 5 = 9 faces: four sides below, and four sides and the top above.
        const bool bottom = at->pos.y >= 1 && (!inIK || uj - 1 >= edge || at[-strideY].IsEmpty());
        const bool left = !inJK || ui - 1 >= edge || at[-strideX].IsEmpty();
        const bool right = !inJK || ui + 1 >= edge || at[strideX].IsEmpty();
        const bool front = !inIJ || uk + 1 >= edge || at[1].IsEmpty();
        const bool back = !inIJ || uk - 1 >= edge || at[-1].IsEmpty();
        const int faces = (top ? kTop : 0) | (bottom ? kBottom : 0) | (left ? kLeft : 0) | (right ? kRight : 0) |
                          (front ? kFront : 0) | (back ? kBack : 0);
        if (faces == 0) continue;
        gFacedCells.push_back({rowStart + static_cast<size_t>(k), static_cast<uint8_t>(faces)});
        // Each set bit is one quad, so this total must match the number of face calls in the
        // second pass, which writes without bounds checks.
        faceCount += static_cast<size_t>(std::popcount(static_cast<unsigned>(faces)));
      }
    }
  }

  // Then the quads, written in place.
  verts.resize(faceCount * 4);
  vertColors.resize(faceCount * 4);
  uv.resize(faceCount * 4);
  // Nine faces need 36 vertices and 54 indices.
  indices.resize(faceCount * 6);
  Engine::Vector3* v = verts.data();
  Engine::Color* colors = vertColors.data();
  Engine::Vector2* uvs = uv.data();
  int32_t* tri = indices.data();
  int32_t n = 0;
  // Writes one quad and moves all the pointers on together; n advances by 4 so that the indices of
  // the next quad refer to its own vertices.
  const auto face = [&](Engine::Vector3 c1, Engine::Vector3 c2, Engine::Vector3 c3, Engine::Vector3 c4,
                        Engine::Color color) {
    WriteFace(v, colors, uvs, tri, n, c1, c2, c3, c4, color);
    v += 4, colors += 4, uvs += 4, tri += 6, n += 4;
  };
  // Byte -> channel, the same division as the colour conversion.
  static const std::array<float, 256> channel = [] {
    std::array<float, 256> table{};
    for (size_t b = 0; b < table.size(); ++b) table[b] = static_cast<float>(b) / 255.0f;
    return table;
  }();
  for (const FacedCell& f : gFacedCells) {
    const Block& cell = map[f.index];
    const auto x = static_cast<float>(cell.pos.x), y = static_cast<float>(cell.pos.y),
               z = static_cast<float>(cell.pos.z);
    const float X = x + 1, Y = y + 1, Z = z + 1;
    const Engine::Color c{channel[cell.color.r], channel[cell.color.g], channel[cell.color.b], channel[cell.color.a]};
    if (f.faces & kTop) face({x, Y, z}, {X, Y, z}, {X, Y, Z}, {x, Y, Z}, c);
    if (f.faces & kBottom) face({x, y, z}, {x, y, Z}, {X, y, Z}, {X, y, z}, c);
    if (f.faces & kLeft) face({x, y, z}, {x, Y, z}, {x, Y, Z}, {x, y, Z}, c);
    if (f.faces & kRight) face({X, y, z}, {X, y, Z}, {X, Y, Z}, {X, Y, z}, c);
    if (f.faces & kFront) face({x, y, Z}, {x, Y, Z}, {X, Y, Z}, {X, y, Z}, c);
    if (f.faces & kBack) face({x, y, z}, {X, y, z}, {X, Y, z}, {x, Y, z}, c);
  }

  auto* mesh = Engine::Asset::Make<Engine::Mesh>("Masterblock");
  // With six indices to four vertices per face, the index count decides: 10,666 faces give 63,996
  // indices and stay below the limit, 10,667 give 64,002 and switch to 32 bits.
  if (verts.size() > kMax16BitEntries || indices.size() > kMax16BitEntries)
    mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
  mesh->SetVertices(verts);
  // The bounds are those of the vertices just set.
  mesh->SetTriangles(std::vector<int>(indices.begin(), indices.end()), 0, false);
  mesh->SetUV(uv);
  mesh->SetColors(vertColors);
  return mesh;
}

template <class Model>
MasterBlockBuilder::Result MasterBlockBuilder::Place(const Model& data, Engine::Transform* parent, float scale,
                                                     int32_t layer, Engine::Material* material) {
  // The model type selects the FillBlockMap overload. Filling comes before the object is created,
  // so a position that throws leaves no half-built object in the scene.
  FillBlockMap(data);
  Result result;
  result.mesh = BuildMeshFromBlockmap();
  result.sceneObject = Engine::GameObject::Create("__generated Masterblock");
  Engine::Transform* t = result.sceneObject->transform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale({scale, scale, scale});
  result.filter = result.sceneObject->AddComponent<Engine::MeshFilter>();
  result.filter->SetSharedMesh(result.mesh);
  result.renderer = result.sceneObject->AddComponent<Engine::MeshRenderer>();
  result.renderer->SetSharedMaterial(material);
  CoreSceneObjectExtensions::SetLayerRecursively(result.sceneObject, layer);
  // Read last, because world bounds depend on the parent, the scale and the mesh set above.
  result.worldBounds = result.renderer->bounds();
  result.localBounds = result.mesh->bounds();
  return result;
}

MasterBlockBuilder::Result MasterBlockBuilder::Instantiate(const BlockSaveData& data, Engine::Transform* parent,
                                                           float scale, int32_t layer, Engine::Material* material) {
  return Place(data, parent, scale, layer, material);
}

MasterBlockBuilder::Result MasterBlockBuilder::Instantiate(const BlockData& data, Engine::Transform* parent, float scale,
                                                           int32_t layer, Engine::Material* material) {
  return Place(data, parent, scale, layer, material);
}

std::string MasterBlockBuilder::Header(const std::string& name, Engine::Vector2Int rotation, uint8_t flags,
                                       int32_t version) {
  // A model "Hut" with rotation (0, 90), flags 1 and version 2 gives "Hut%0%90%1%2%". The flags
  // are widened so that they print as a number, not a character.
  return name + '%' + Invariant::ToString(rotation.x) + '%' + Invariant::ToString(rotation.y) + '%' +
         Invariant::ToString(int32_t{flags}) + '%' + Invariant::ToString(version) + '%';
}

std::string MasterBlockBuilder::Export(const BlockSaveData& data) {
  const int32_t version = DataSaveVersion();
  std::string text = Header(data.name, data.rotation, data.flags, version);
  // Version 1 uses neither the grid nor its range check, so positions outside the grid are
  // exported as they are.
  if (version == 1) {
    const size_t count = std::min(data.positions.size(), data.colors.size());
    for (size_t i = 0; i < count; ++i) {
      const Engine::Vector3Int p = data.positions[i];
      // Saved blocks have no id of their own, so 0 is written, and positions stay in model
      // coordinates: "0,-3,2,5,FF8000FF;".
      text += "0," + Invariant::ToString(p.x) + ',' + Invariant::ToString(p.y) + ',' + Invariant::ToString(p.z) + ',' +
              Hex8(data.colors[i]) + ';';
    }
    // The text is never empty here, since the header ends in '%'.
    text.pop_back();
    return text;
  }
  FillBlockMap(data);
  // For versions other than 1 and 2 there is no block text and the header alone is returned,
  // although the grid has still been filled.
  if (auto blocks = CreateStringFromBlockMap()) text += *blocks;
  return text;
}

// In version 1 this overload writes each block's own id and its grid position, where the
// saved-model overload writes 0 and the model position.
std::string MasterBlockBuilder::Export(const BlockData& data) {
  const int32_t version = DataSaveVersion();
  std::string text = Header(data.name, data.rotation, data.flags, version);
  if (version == 1) {
    if (data.blocks)
      for (const auto& b : *data.blocks)
        text += Invariant::ToString(b.id) + ',' + Invariant::ToString(b.pos.x) + ',' + Invariant::ToString(b.pos.y) +
                ',' + Invariant::ToString(b.pos.z) + ',' + Hex8(b.color) + ';';
    text.pop_back();
    return text;
  }
  FillBlockMap(data);
  if (auto blocks = CreateStringFromBlockMap()) text += *blocks;
  return text;
}

std::optional<std::string> MasterBlockBuilder::CreateStringFromBlockMap() {
  if (DataSaveVersion() != 2) return std::nullopt;
  return CreateStringFromBlockMapV2();
}

std::string MasterBlockBuilder::CreateStringFromBlockMapV2() {
  Init();
  const int32_t L = length_;
  RunWriter writer;
  writer.bytes.reserve(64);
  // BlockData::ParseVersion2 reads this byte without checking it, then takes the two sizes and
  // subtracts 2 from each to recover the edge.
  writer.bytes += '\x01';
  AppendShort(writer.bytes, L);
  AppendShort(writer.bytes, L);
  // The order is part of the format: the parser advances x first, then y, then z. It differs from
  // the x-major order of the grid in memory, so CellIndex is needed for each cell.
  for (int32_t z = 0; z < L; ++z)
    for (int32_t y = 0; y < L; ++y)
      for (int32_t x = 0; x < L; ++x) writer.Add(blockMap_[CellIndex(x, y, z)]);
  // Add only writes a run when the next one begins, so the last run would be lost without this. A
  // newly built grid of edge 0 has 8 empty cells and gives the bytes 01 02 00 02 00 88 00.
  writer.Flush();
  std::string text = Base64::Encode(writer.bytes);
  Dbg::Log("MasterBlock export. Size: bytes=" + Invariant::ToString(static_cast<int64_t>(writer.bytes.size())) +
           " base64=" + Invariant::ToString(static_cast<int64_t>(text.size())) +
           " blocks=" + Invariant::ToString(writer.wroteBlocks) + " skipped=" + Invariant::ToString(writer.skippedBlocks) +
           " runs=" + Invariant::ToString(writer.totalRuns));
  return text;
}
