#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelFixture.h"
#include "data/charts/GlobalChartData.h"
#include "engine/GameObject.h"
#include "model/MasterBlockBuilder.h"
#include "model/MasterBlockItemInfo.h"
#include "net/wire/XtReader.h"
#include "support/TestRuntime.h"
#include "util/Base64.h"

namespace {

using BlockData = MasterBlockItemInfo::BlockData;
using Block = BlockData::Block;

class MasterBlockItemInfoTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    runtime_ = std::make_unique<TestRuntime>();
    auto* globals = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals->SetInstance();
    for (const auto& [id, value] : {std::pair{"61476", 32}, std::pair{"62008", 1}}) {
      auto def = std::make_shared<GlobalDef>();
      def->defID = id;
      def->intValue = value;
      globals->CacheDef(def);
    }
    MasterBlockBuilder::Cleanup();  // half edge 16
  }
  void TearDown() override {
    MasterBlockBuilder::Cleanup();
    BlockData::MaxBlocks = 1'000'000;
    runtime_.reset();
    ModelTest::TearDown();
  }
  std::unique_ptr<TestRuntime> runtime_;
  // A version-2 answer of the grid size and run bytes.
  static std::string Version2(int16_t width, int16_t depth, std::vector<uint8_t> runs) {
    std::string bytes{'\x07', static_cast<char>(width & 0xFF), static_cast<char>(width >> 8),
                      static_cast<char>(depth & 0xFF), static_cast<char>(depth >> 8)};
    for (const uint8_t b : runs) bytes += static_cast<char>(b);
    return "tower%0%90%1%2%" + Base64::Encode(bytes);
  }
};

TEST_F(MasterBlockItemInfoTest, AnswerHeaderReadsBothLengths) {
  const auto four = BlockData::Parse("hut%90%180%1,0,0,0,FF8000");
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->name, "hut");
  EXPECT_EQ(four->rotation, (Engine::Vector2Int{90, 180}));
  EXPECT_EQ(four->flags, 0);
  ASSERT_TRUE(four->blocks.has_value());
  EXPECT_EQ(*four->blocks, (std::vector<Block>{{1, {16, 0, 16}, {255, 128, 0, 255}}}));

  const auto six = BlockData::Parse("hut%0%0%259%1%4,-2,3,5,00FF0080;2,0,1,0,000000");
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->flags, 3);  // low 8 bits of 259
  EXPECT_TRUE(six->HasCollision());
  EXPECT_EQ(*six->blocks, (std::vector<Block>{{4, {14, 3, 21}, {0, 255, 0, 128}}, {2, {16, 1, 16}, {0, 0, 0, 255}}}));
  six->SetHasCollision(false);
  EXPECT_EQ(six->flags, 2);
  six->SetHasCollision(true);
  EXPECT_EQ(six->flags, 3);
}

TEST_F(MasterBlockItemInfoTest, Version1BadBlocks) {
  struct Case {
    const char* answer;
    bool parsed;
    bool hasBlocks;
  };
  const Case cases[] = {
      {"a%0%0%1,0,0,0,FF0000;2,0,0,0", true, false},      // a block of four fields drops them all
      {"a%0%0%1,0,0,0,FF0000;2,0,0,0,1,1", true, false},  // six fields
      {"a%0%0%0%7%1,0,0,0,FF0000", true, false},           // unknown version: no list
      {"a%0%0%0%1", false, false},                         // five fields: no block data at all
      {"a%0%0%x,0,0,0,FF0000", false, false},              // a shape id that is no number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const auto data = BlockData::Parse(c.answer);
    EXPECT_EQ(data != nullptr, c.parsed);
    if (data) {
      EXPECT_EQ(data->blocks.has_value(), c.hasBlocks);
    }
  }
  // A colour that is no hexadecimal colour is shown white, and said once.
  const auto odd = BlockData::Parse("a%0%0%1,0,0,0,zz;1,1,0,0,12");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->blocks->at(0).color, (Engine::Color32{255, 255, 255, 255}));
  EXPECT_EQ(odd->blocks->at(1).color, (Engine::Color32{255, 255, 255, 255}));
  EXPECT_EQ(log_.Count("colour is no hexadecimal"), 1u) << log_.Dump();
}

TEST_F(MasterBlockItemInfoTest, Version2RunsPlaceCells) {
  // Five empty cells, then one block of shape 3 with palette colour 1.
  const auto skip = BlockData::Parse(Version2(10, 10, {0x85, 0x00, 0x03, 0x01, 0xEE}));
  ASSERT_NE(skip, nullptr);
  EXPECT_EQ(skip->flags, 1);
  EXPECT_EQ(*skip->blocks, (std::vector<Block>{{3, {5, 0, 0}, {0x95, 0x00, 0x51, 0}}}));
  EXPECT_EQ(skip->maxX, 8);
  EXPECT_EQ(skip->maxY, 8);

  // On a 4 x 4 grid: 17 empty cells, then a run of three blocks of shape 200 colour 2.
  const auto grid = BlockData::Parse(Version2(4, 4, {0x91, 0x00, 0x83, 200, 0x02, 0x00}));
  ASSERT_NE(grid, nullptr);
  const Engine::Color32 c2{0x55, 0x00, 0x92, 0};
  EXPECT_EQ(*grid->blocks, (std::vector<Block>{{200, {1, 0, 1}, c2}, {200, {2, 0, 1}, c2}, {200, {3, 0, 1}, c2}}));
  EXPECT_EQ(grid->maxX, 2);
  EXPECT_EQ(grid->maxY, 2);

  // A palette index past the palette is (0, 0, 0, 0); an empty run list is an empty build.
  const auto clear = BlockData::Parse(Version2(2, 2, {0x05, 0xC9, 0x00}));
  EXPECT_EQ(*clear->blocks, (std::vector<Block>{{5, {0, 0, 0}, {0, 0, 0, 0}}}));
  const auto empty = BlockData::Parse(Version2(2, 2, {}));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->blocks.has_value() && empty->blocks->empty());
}

TEST_F(MasterBlockItemInfoTest, Version2BadStreamsAreRefused) {
  BlockData::MaxBlocks = 4;
  struct Case {
    std::string answer;
    const char* logged;
  };
  const Case cases[] = {
      {Version2(0, 4, {0x01, 0x00, 0x00}), "grid header"},
      {Version2(4, -1, {0x01, 0x00, 0x00}), "grid header"},
      {"a%0%0%0%2%" + Base64::Encode(std::string("\x00\x04\x00", 3)), "grid header"},
      {Version2(4, 4, {0x85, 0x03, 0x01, 0x00}), "more blocks than allowed"},
      {"a%0%0%0%2%not base64!", "no Base64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    log_.Clear();
    EXPECT_EQ(BlockData::Parse(c.answer), nullptr);
    EXPECT_TRUE(log_.Contains(c.logged)) << log_.Dump();
  }
  EXPECT_NE(BlockData::Parse(Version2(4, 4, {0x84, 0x03, 0x01, 0x00})), nullptr);
}

TEST_F(MasterBlockItemInfoTest, Version2CutInsideARunIsARecordWithoutBlocks) {
  const std::vector<uint8_t> cuts[] = {
      {0x85},                          // a count without its shape
      {0x03},                          // a shape without its palette index
      {0x03, 0x01},                    // ... or without its alpha byte
      {0x85, 0x03, 0x01},              // a run's shape without its alpha byte
      {0x01, 0x00, 0x07, 0x90, 0x00, 0x84},  // whole runs, then a count alone
  };
  for (const auto& runs : cuts) {
    SCOPED_TRACE(::testing::PrintToString(runs));
    log_.Clear();
    const auto data = BlockData::Parse(Version2(4, 4, runs));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name, "tower");
    EXPECT_EQ(data->rotation, (Engine::Vector2Int{0, 90}));
    EXPECT_EQ(data->flags, 1);
    EXPECT_FALSE(data->blocks.has_value());
    EXPECT_TRUE(log_.Contains("block data truncated inside a run")) << log_.Dump();
  }
  // Reading it again over a record that held blocks leaves none.
  const auto data = BlockData::Parse(Version2(4, 4, {0x01, 0x00, 0x07}));
  ASSERT_TRUE(data && data->blocks.has_value());
  const std::string cut = Base64::Encode(std::string("\x01\x04\x00\x04\x00\x01\x00", 7));
  EXPECT_TRUE(data->ParseBlocks(cut, 2));
  EXPECT_FALSE(data->blocks.has_value());
}

TEST_F(MasterBlockItemInfoTest, RecordKeepsItsBuildAcrossAnswers) {
  AddDef("900", {.kind = InventoryType::DenAccessory, .colorSets = {{"1", "2", "3", "4"}}, .behaviorType = 7});
  auto record = std::dynamic_pointer_cast<MasterBlockItemInfo>(DenAccessoryInfo::Create("900"));
  ASSERT_NE(record, nullptr);
  XtReader item = XtReader::FromPayload("55%0%%[]%1%2%3%4%1%uuid-1%hash-1");
  record->hasData = true;
  record->Parse(item);
  EXPECT_EQ(record->masterBlockUUID, "uuid-1");
  EXPECT_EQ(record->hashId, "hash-1");
  EXPECT_FALSE(record->hasData);

  const auto build = BlockData::Parse("hut%0%0%1,0,0,0,FF8000");
  record->SetData({"maker", UserNameStatus::Moderated}, build);
  EXPECT_TRUE(record->isApproved());
  EXPECT_EQ(record->creatorInfo.userName, "maker");
  record->SetData({"maker", UserNameStatus::Moderated}, nullptr);
  EXPECT_EQ(record->blockData, build);
  EXPECT_FALSE(record->moderated);
  EXPECT_FALSE(record->isApproved());
  EXPECT_TRUE(record->hasData);

  XtReader state = XtReader::FromPayload("uuid-2%hash-2");
  record->ParseDenStateResponseData(state);
  EXPECT_EQ(record->masterBlockUUID, "uuid-2");
  EXPECT_EQ(record->hashId, "hash-2");
  EXPECT_TRUE(record->hasData);
}

TEST_F(MasterBlockItemInfoTest, ExportWritesTheRecordsCells) {
  // Version 1 keeps the exact colours; the record's positions are cell indices and are written so.
  const auto build = BlockData::Parse("hut%10%20%1%1%4,-2,3,5,00FF0080;2,0,1,0,000000FF");
  EXPECT_EQ(build->ToCsv(), "hut%10%20%1%1%4,14,3,21,00FF0080;2,16,1,16,000000FF");
}

}  // namespace
