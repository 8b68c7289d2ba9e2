/*
 * Checks how block models turn into export text, into the builder's cell map and into meshes. The
 * builder is static and its map and edge length live on between calls, so each test begins with
 * UseBlocks, which sets the edge and the export version and brings a fresh map. A model position
 * becomes a cell by adding half the edge on x and z, while y stays as it is: with edge 2, position
 * (0, 0, 0) is cell (1, 0, 1). A version 2 Export and FillBlockMap write the map that Cell and
 * BuildMeshFromBlockmap read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "StudiosFixture.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "minigames/studios/BlockSaveData.h"
#include "minigames/studios/MasterBlockBuilder.h"
#include "model/MasterBlockItemInfo.h"
#include "util/Base64.h"

namespace {

using Block = MasterBlockBuilder::Block;
using BlockData = MasterBlockItemInfo::BlockData;
using Bytes = std::vector<uint8_t>;

// Builds a saved model whose fixed rotation and flag appear in the expected texts as 20, 210 and
// 1. Positions and colours pair up by index, so both lists need the same length. Positions are
// centred on x and z and may be negative there, but y counts up from the ground at 0.
BlockSaveData Model(std::string name, std::vector<Engine::Vector3Int> positions, std::vector<Engine::Color32> colors) {
  BlockSaveData data;
  data.name = std::move(name);
  data.rotation = {20, 210};
  data.flags = BlockSaveData::FLAG_COLLISION;
  data.positions = std::move(positions);
  data.colors = std::move(colors);
  return data;
}

// The bytes behind the version 2 block text of an export.
Bytes V2Bytes(const std::string& exported) {
  // Base64 text cannot contain '%', so searching from the end finds the block part whatever the
  // header holds. With no '%' at all, npos + 1 wraps to 0 and the whole string is decoded.
  const std::string text = exported.substr(exported.rfind('%') + 1);
  const std::string bytes = Base64::Decode(text);
  return {bytes.begin(), bytes.end()};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Repeat(const Bytes& part, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// These are palette entries 0 and 200 with full alpha, so their red, green and blue survive the
// palette look-up of a version 2 export.
constexpr Engine::Color32 kRed{0xC5, 0x00, 0x0B, 0xFF};
constexpr Engine::Color32 kWhite{0xFF, 0xFF, 0xFF, 0xFF};

class MasterBlockBuilderTest : public studiostest::StudiosTest {};

// The palette ends at index 200. An index beyond either end gives a zero colour, and a colour that
// is not in the palette gives -1. Entries 78 and 186 differ by a single step of blue (0xBD and
// 0xBE), so the reverse look-up has to match exactly, not pick the nearest colour.
TEST_F(MasterBlockBuilderTest, PaletteAndLookUps) {
  UseBlocks(2, 2);
  EXPECT_EQ(MasterBlockBuilder::GetColorFromIndex(0), (Engine::Color32{0xC5, 0x00, 0x0B, 0}));
  EXPECT_EQ(MasterBlockBuilder::GetColorFromIndex(78), (Engine::Color32{0x6E, 0x21, 0xBD, 0}));
  EXPECT_EQ(MasterBlockBuilder::GetColorFromIndex(186), (Engine::Color32{0x6E, 0x21, 0xBE, 0}));
  EXPECT_EQ(MasterBlockBuilder::GetColorFromIndex(200), (Engine::Color32{0xFF, 0xFF, 0xFF, 0}));
  EXPECT_EQ(MasterBlockBuilder::GetColorFromIndex(201), (Engine::Color32{0, 0, 0, 0}));
  EXPECT_EQ(MasterBlockBuilder::GetColorFromIndex(-1), (Engine::Color32{0, 0, 0, 0}));
  EXPECT_EQ(MasterBlockBuilder::GetIndexFromColor({0x6E, 0x21, 0xBE, 0x80}), 186);  // alpha ignored
  EXPECT_EQ(MasterBlockBuilder::GetIndexFromColor({0xFF, 0x00, 0x00, 0xFF}), -1);

  // The half drops the remainder (7 gives 3), and the map's side is the edge plus two (7 gives 9).
  UseBlocks(7, 2);
  EXPECT_EQ(MasterBlockBuilder::MaxMasterblockSize(), 7);
  EXPECT_EQ(MasterBlockBuilder::HalfMasterblockSize(), 3);
  EXPECT_EQ(MasterBlockBuilder::MapLength(), 9);
}

// Version 1 writes a saved model's positions as they stand, negative ones included, with block id
// 0 and the colour as hex digits with alpha. A model without blocks ends right after the version,
// with no closing '%'.
TEST_F(MasterBlockBuilderTest, Version1Export) {
  UseBlocks(16, 1);
  EXPECT_EQ(Model("cube", {}, {}).ToCsv(), "cube%20%210%1%1");
  const auto arch = Model("Arch", {{0, 0, 0}, {-1, 2, 3}}, {kRed, kWhite});
  EXPECT_EQ(MasterBlockBuilder::Export(arch), "Arch%20%210%1%1%0,0,0,0,C5000BFF;0,-1,2,3,FFFFFFFF");
  // Block data writes its own ids and cell positions.
  BlockData data;
  data.name = "hut";
  data.rotation = {10, 20};
  data.flags = 1;
  data.blocks = std::vector<BlockData::Block>{{4, {14, 3, 21}, {0x00, 0xFF, 0x00, 0x80}}};
  EXPECT_EQ(data.ToCsv(), "hut%10%20%1%1%4,14,3,21,00FF0080");
  // Versions other than 1 and 2 write the header only.
  SetGlobalInt("62008", 0);
  // No Cleanup is needed after the change: the export version is read afresh, whereas the edge
  // length stays cached until Cleanup or a scene unload.
  EXPECT_EQ(MasterBlockBuilder::Export(arch), "Arch%20%210%1%0%");
}

// Version 2 walks the whole map, x moving fastest, then y, then z, and merges equal neighbours
// into runs of at most 127 cells. In a map of side 4, cell 17 is x 1, y 0, z 1, because 1 + 0 x 4
// + 1 x 16 = 17. A run of several cells starts with 0x80 plus its length; a single cell is written
// without that byte.
TEST_F(MasterBlockBuilderTest, Version2Runs) {
  UseBlocks(2, 2);
  // The worked example: one block in cell 17 of a 4 x 4 x 4 map.
  EXPECT_EQ(MasterBlockBuilder::Export(Model("one", {{0, 0, 0}}, {kRed})), "one%20%210%1%2%AQQABACRAAEAB64A");
  // A filled first cell is the first run (on a fresh map: empty cells keep their last colour).
  UseBlocks(2, 2);
  EXPECT_EQ(V2Bytes(MasterBlockBuilder::Export(Model("first", {{-1, 0, -1}}, {kRed}))),
            (Bytes{0x01, 0x04, 0x00, 0x04, 0x00, 0x01, 0x00, 0x07, 0xBF, 0x00}));
  // Not in the palette: index 0; alpha 0x26 writes 1.
  UseBlocks(2, 2);
  const std::string red = MasterBlockBuilder::Export(Model("red", {{-1, 0, -1}}, {{0xFF, 0x00, 0x00, 0x26}}));
  EXPECT_EQ(V2Bytes(red), (Bytes{0x01, 0x04, 0x00, 0x04, 0x00, 0x01, 0x00, 0x01, 0xBF, 0x00}));
  // ... and reads back as palette entry 0 with alpha 0.
  const auto redBack = BlockData::Parse(red);
  ASSERT_TRUE(redBack && redBack->blocks && redBack->blocks->size() == 1);
  EXPECT_EQ(redBack->blocks->at(0).color, (Engine::Color32{0xC5, 0x00, 0x0B, 0x00}));

  // An empty map of 19^3 = 54 x 127 + 1 cells: full empty runs, then one cell alone.
  UseBlocks(17, 2);
  EXPECT_EQ(V2Bytes(MasterBlockBuilder::Export(Model("none", {}, {}))),
            Concat({{0x01, 19, 0x00, 19, 0x00}, Repeat({0xFF, 0x00}, 54), {0x00}}));

  // 128 equal cells: a full run of 127, then a run of one; 1728 - 128 = 12 x 127 + 76 empty cells.
  UseBlocks(10, 2);
  // Edge 10 gives a half of 5 and a map of side 12, so n % 12 - 5 covers -5 to 6, which are cells
  // 0 to 11 on x, and n / 12 goes up one layer after every twelve. The 128 cells therefore follow
  // one another in run order from cell 0; the last, n = 127, is at x 2, y 10.
  std::vector<Engine::Vector3Int> row;
  for (int n = 0; n < 128; ++n) row.push_back({n % 12 - 5, n / 12, -5});
  const std::vector<Engine::Color32> white(128, kWhite);
  EXPECT_EQ(V2Bytes(MasterBlockBuilder::Export(Model("row", row, white))),
            Concat({{0x01, 12, 0x00, 12, 0x00, 0xFF, 0x01, 200, 0x07, 0x01, 200, 0x07},
                    Repeat({0xFF, 0x00}, 12),
                    {0x80 + 76, 0x00}}));
}

// Filling the map with a new model resets the ids but not the colours, and runs compare colours
// too. After the red model the first cell is empty yet still red, so it differs from its
// neighbours and becomes a run of its own; the other 63 cells follow as 0x80 + 63 = 0xBF. The
// bytes of an export thus depend on what the map held before.
TEST_F(MasterBlockBuilderTest, EmptyCellsKeepTheirLastColour) {
  UseBlocks(2, 2);
  MasterBlockBuilder::Export(Model("first", {{-1, 0, -1}}, {kRed}));
  EXPECT_EQ(V2Bytes(MasterBlockBuilder::Export(Model("none", {}, {}))),
            (Bytes{0x01, 0x04, 0x00, 0x04, 0x00, 0x00, 0xBF, 0x00}));
  EXPECT_EQ(MasterBlockBuilder::Cell(0, 0, 0).color, kRed);
}

TEST_F(MasterBlockBuilderTest, Version2ReadsBackTheSameCells) {
  UseBlocks(6, 2);
  struct Case {
    const char* name;
    std::vector<Engine::Vector3Int> positions;
    std::vector<Engine::Color32> colors;
  };
  // Covers cells 0 to 6 on each axis and leaves out about one position in four, so filled and
  // empty cells mix. The outermost layer, cell 7, is left to the "last cells" case: with edge 6
  // the half is 3, and (4, 7, 4) is cell (7, 7, 7).
  std::vector<Engine::Vector3Int> many;
  std::vector<Engine::Color32> manyColors;
  for (int x = -3; x <= 3; ++x)
    for (int y = 0; y < 7; ++y)
      for (int z = -3; z <= 3; ++z)
        if ((x * 7 + y * 3 + z) % 4 != 0) {
          many.push_back({x, y, z});
          manyColors.push_back(MasterBlockBuilder::GetColorFromIndex((x + 3) * 29 + y * 7 + z + 3));
        }
  const Case cases[] = {
      {"first cell", {{-3, 0, -3}}, {kRed}},
      {"last cells", {{3, 7, 3}, {4, 7, 4}}, {kWhite, kWhite}},
      {"scattered", many, manyColors},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = MasterBlockBuilder::Export(Model(c.name, c.positions, c.colors));
    // The map is shared and FillBlockMap overwrites it below, so the exported cells are copied out
    // first. The comparison loop has to walk x, y and z in the same nesting for `at` to point to
    // the matching copy.
    std::vector<Block> written;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        for (int z = 0; z < 8; ++z) written.push_back(MasterBlockBuilder::Cell(x, y, z));
    const auto read = BlockData::Parse(text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, c.name);
    EXPECT_EQ(read->rotation, (Engine::Vector2Int{20, 210}));
    EXPECT_EQ(read->flags, 1);
    EXPECT_EQ(read->blocks->size(), c.positions.size());
    MasterBlockBuilder::FillBlockMap(*read);
    size_t at = 0;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        for (int z = 0; z < 8; ++z, ++at) {
          const Block& cell = MasterBlockBuilder::Cell(x, y, z);
          ASSERT_EQ(cell.id, written[at].id) << x << "," << y << "," << z;
          // Empty cells are compared by id alone, since their colour may be left over from an
          // earlier model. The continue still moves `at` on, because its increment stands in the
          // loop header.
          if (cell.id == 0) continue;
          EXPECT_EQ(cell.pos, written[at].pos);
          const Engine::Color32 w = written[at].color;
          EXPECT_EQ(cell.color, (Engine::Color32{w.r, w.g, w.b, 0}));  // palette colours, alpha 0
        }
  }
}

// With edge 2 the map has cells 0 to 3, so a saved x of 5 becomes cell 5 + 1 = 6 and falls
// outside. A saved model makes Export and Instantiate throw, and ToCsv turns that into an empty
// string and a log entry, while block data just loses the bad block.
TEST_F(MasterBlockBuilderTest, PositionsOutsideTheMap) {
  UseBlocks(2, 2);
  // A saved model: the export fails with it, and ToCsv says so.
  const auto outside = Model("far", {{0, 0, 0}, {5, 0, 0}}, {kRed, kRed});
  EXPECT_THROW(MasterBlockBuilder::Export(outside), std::out_of_range);
  EXPECT_THROW(MasterBlockBuilder::Instantiate(outside, nullptr, 1, 0, nullptr), std::out_of_range);
  EXPECT_EQ(outside.ToCsv(), "");
  EXPECT_TRUE(t_->log().Contains("outside the model grid")) << t_->log().Dump();

  // Block data: logged and skipped, the rest built.
  BlockData data;
  // Positions in block data are already cells, not centred positions, so -1 is invalid here
  // although a saved model may use it. The good block stands between two bad ones, which shows
  // that filling goes on after a refusal.
  data.blocks = std::vector<BlockData::Block>{{1, {9, 0, 1}, kRed}, {1, {1, 0, 1}, kWhite}, {1, {-1, 0, 0}, kRed}};
  data.maxX = data.maxY = 2;
  MasterBlockBuilder::FillBlockMap(data);
  EXPECT_TRUE(t_->log().Contains("Masterblock creation failed. Invalid position (9,0,1) max=(4,4,4)"));
  EXPECT_TRUE(t_->log().Contains("Masterblock creation failed. Invalid position (-1,0,0) max=(4,4,4)"));
  const Block& kept = MasterBlockBuilder::Cell(1, 0, 1);
  EXPECT_EQ(kept.id, 1);
  // Going back from cell to position takes the half edge of 1 off x and z again: cell (1, 0, 1) is
  // position (0, 0, 0).
  EXPECT_EQ(kept.pos, (Engine::Vector3Int{0, 0, 0}));
  EXPECT_EQ(kept.color, kWhite);
}

// A side gets a face when its neighbour reads as empty, except the underside of a block at y 0. A
// block on the ground has 6 - 1 = 5 faces, and two side by side in the air have 12 - 2 = 10. Of
// two stacked on the ground, the lower loses underside and top and the upper its underside, so 4 +
// 5 = 9.
TEST_F(MasterBlockBuilderTest, MeshFacesTowardEmptyCells) {
  UseBlocks(2, 2);
  struct Case {
    const char* name;
    std::vector<Engine::Vector3Int> positions;
    int faces;
  };
  const Case cases[] = {
      {"on the ground", {{0, 0, 0}}, 5},
      {"in the air", {{0, 1, 0}}, 6},
      {"two side by side", {{-1, 1, 0}, {0, 1, 0}}, 10},
      // Cell index 2 on x is past the look-up's range: its neighbour at 1 still shows a face.
      {"toward the edge", {{0, 1, 0}, {1, 1, 0}}, 11},
      // Cells at index 2 or 3 on any axis see only empty neighbours.
      {"past the range on x", {{1, 1, 0}, {2, 1, 0}}, 12},
      {"past the range on z", {{0, 1, 1}, {0, 1, 2}}, 12},
      {"past the range on y", {{0, 2, 0}, {0, 3, 0}}, 12},
      {"stacked on the ground", {{0, 0, 0}, {0, 1, 0}}, 9},
      {"a row on the ground", {{-1, 0, -1}, {0, 0, -1}}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MasterBlockBuilder::FillBlockMap(Model(c.name, c.positions, std::vector<Engine::Color32>(c.positions.size(), kRed)));
    const Engine::Mesh* mesh = MasterBlockBuilder::BuildMeshFromBlockmap();
    // Faces share no vertices: each brings four of its own and two triangles, so 5 faces give 20
    // vertices and 30 indices.
    EXPECT_EQ(mesh->vertexCount(), c.faces * 4);
    EXPECT_EQ(mesh->triangles().size(), static_cast<size_t>(c.faces * 6));
    EXPECT_EQ(mesh->indexFormat(), Engine::IndexFormat::UInt16);
    EXPECT_TRUE(mesh->normals().empty());
  }

  // The first face of a block at (0, 1, 0) is its top.
  MasterBlockBuilder::FillBlockMap(Model("top", {{0, 1, 0}}, {kRed}));
  const Engine::Mesh* mesh = MasterBlockBuilder::BuildMeshFromBlockmap();
  // A block's position is its low corner, so the block at (0, 1, 0) fills y from 1 to 2 and its
  // top lies at y 2.
  EXPECT_EQ((std::vector<Engine::Vector3>(mesh->vertices().begin(), mesh->vertices().begin() + 4)),
            (std::vector<Engine::Vector3>{{0, 2, 0}, {1, 2, 0}, {1, 2, 1}, {0, 2, 1}}));
  EXPECT_EQ((std::vector<int>(mesh->GetTriangles(0).begin(), mesh->GetTriangles(0).begin() + 6)),
            (std::vector<int>{0, 2, 1, 0, 3, 2}));
  EXPECT_EQ((std::vector<Engine::Vector2>(mesh->uv().begin(), mesh->uv().begin() + 4)),
            (std::vector<Engine::Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  const Engine::Color c = mesh->colors().at(0);
  EXPECT_FLOAT_EQ(c.r, 0xC5 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0x0B / 255.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
}

// Blocks that share a side differ by one in x + y + z, so keeping the even sums leaves no two
// touching and each block shows six faces. Starting at y 1 keeps the undersides, which blocks on
// the ground lack. 24 x 23 x 24 / 2 = 6624 blocks give 158976 vertices, more than 16-bit indices
// can address.
TEST_F(MasterBlockBuilderTest, LargeMeshesUse32BitIndices) {
  UseBlocks(24, 2);
  std::vector<Engine::Vector3Int> checker;
  for (int x = -12; x < 12; ++x)
    for (int y = 1; y < 24; ++y)
      for (int z = -12; z < 12; ++z)
        if ((x + y + z) % 2 == 0) checker.push_back({x, y, z});
  MasterBlockBuilder::FillBlockMap(Model("checker", checker, std::vector<Engine::Color32>(checker.size(), kRed)));
  const Engine::Mesh* mesh = MasterBlockBuilder::BuildMeshFromBlockmap();
  EXPECT_EQ(mesh->vertexCount(), 6624 * 6 * 4);
  EXPECT_EQ(mesh->indexFormat(), Engine::IndexFormat::UInt32);
}

TEST_F(MasterBlockBuilderTest, InstantiatePlacesOneMeshUnderTheParent) {
  UseBlocks(4, 2);
  auto* parent = Engine::GameObject::Create("stand");
  parent->transform()->SetLocalPosition({10, 0, 0});
  auto* material = Engine::Asset::Make<Engine::Material>(nullptr);
  const auto result =
      MasterBlockBuilder::Instantiate(Model("pair", {{0, 0, 0}, {1, 0, 0}}, {kRed, kWhite}), parent->transform(), 2.0f, 5,
                                      material);
  ASSERT_NE(result.sceneObject, nullptr);
  EXPECT_EQ(result.sceneObject->name(), "__generated Masterblock");
  EXPECT_EQ(result.sceneObject->transform()->parent(), parent->transform());
  EXPECT_EQ(result.sceneObject->transform()->localPosition(), (Engine::Vector3{0, 0, 0}));
  EXPECT_EQ(result.sceneObject->transform()->localScale(), (Engine::Vector3{2, 2, 2}));
  EXPECT_EQ(result.sceneObject->layer(), 5);
  EXPECT_EQ(result.filter->sharedMesh(), result.mesh);
  EXPECT_EQ(result.renderer->sharedMaterial(), material);
  // The two blocks fill x from 0 to 2 and one unit on y and z. Scale 2 makes that 4 x 2 x 2, and
  // the parent at x 10 puts the centre at 10 + 2 = 12.
  EXPECT_EQ(result.localBounds.size(), (Engine::Vector3{2, 1, 1}));
  EXPECT_EQ(result.worldBounds.size(), (Engine::Vector3{4, 2, 2}));
  EXPECT_EQ(result.worldBounds.center, (Engine::Vector3{12, 1, 1}));
}

TEST_F(MasterBlockBuilderTest, SceneUnloadRebuildsFromTheSettings) {
  UseBlocks(2, 2);
  EXPECT_EQ(MasterBlockBuilder::MapLength(), 4);
  SetGlobalInt("61476", 6);
  EXPECT_EQ(MasterBlockBuilder::MapLength(), 4);
  Engine::Scene scene("gone", 999, false);
  // The event is raised by hand with a scene object made just for this. The listener drops the
  // cached edge, so the next MapLength reads the setting of 6 and gives 6 + 2 = 8.
  Engine::SceneManager::sceneUnloaded()(scene);
  EXPECT_EQ(MasterBlockBuilder::MapLength(), 8);
  // A setting out of reason is refused rather than allocated.
  SetGlobalInt("61476", 100000);
  MasterBlockBuilder::Cleanup();
  // A refused edge leaves the size at 0 instead of keeping the former 6, and the refusal is
  // logged. A map of side 100002 would need about 10^15 cells.
  EXPECT_EQ(MasterBlockBuilder::MaxMasterblockSize(), 0);
  EXPECT_TRUE(t_->log().Contains("model edge 100000 out of range")) << t_->log().Dump();
}

}  // namespace
