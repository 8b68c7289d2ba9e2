#pragma once
// A block build turned into a den item: its id in the block-model service, its likes hash id and,
// once the service answered (SetData), the creator, the moderation state and the build.
//
// BlockData::Parse reads one service answer ('%'-separated): name, rotation x, rotation y, then,
// with 5 fields or more, flags (low 8 bits) and the data version (else flags 0, version 1), then
// the block data. Version 1 is text "id,x,y,z,RRGGBB[AA];..." with x and z relative to the grid
// centre; a block without exactly 5 fields leaves `blocks` unset. Version 2 is Base64 of
// little-endian bytes: one ignored byte, grid width X and depth Y (int16), then runs: a byte b
// with bit 7 set is a run of b & 0x7F cells whose shape id is the next byte, else one cell of
// shape b; shape 0 is empty cells, any other shape is followed by a palette index and an ignored
// byte. Cell c lies at (c mod X, (c div X) mod Y, c div XY). Version 2 that ends inside a run
// (a count without its shape, a shape without its palette and alpha bytes) is logged and leaves
// `blocks` unset. An answer that cannot be read (no block data, version 2 with X or Y below 1,
// bad Base64, more than MaxBlocks blocks) is logged and gives none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "model/DenAccessoryInfo.h"
#include "net/wire/UsernameInfo.h"

// A block model's data, named MasterBlockItemInfo::BlockData (declared apart so that headers of
// lower layers can name it).
struct MasterBlockItemInfoBlockData {
  static constexpr uint8_t FLAG_COLLISION = 1;
  struct Block {
    int32_t id = 0;
    Engine::Vector3Int pos;
    Engine::Color32 color;
    friend bool operator==(const Block&, const Block&) = default;
  };
  // Most blocks one answer may hold.
  inline static int64_t MaxBlocks = 1'000'000;

  static std::shared_ptr<MasterBlockItemInfoBlockData> Parse(XtReader& reader);
  static std::shared_ptr<MasterBlockItemInfoBlockData> Parse(std::string_view answer);
  // False when version 2 cannot be read (logged); `blocks` is then left as it was. A version 2
  // text cut inside a run is logged and unsets `blocks` (true).
  bool ParseBlocks(std::string_view text, int32_t version);
  bool HasCollision() const { return (flags & FLAG_COLLISION) != 0; }
  void SetHasCollision(bool on) { flags = static_cast<uint8_t>(on ? flags | FLAG_COLLISION : flags & ~FLAG_COLLISION); }
  std::string ToCsv() const;

  std::string name;
  Engine::Vector2Int rotation;
  uint8_t flags = 0;
  std::optional<std::vector<Block>> blocks;
  int32_t maxX = 0, maxY = 0;

 private:
  void ParseVersion1(std::string_view text);
  bool ParseVersion2(std::string_view text);
};

class MasterBlockItemInfo : public DenAccessoryInfo {
 public:
  using BlockData = MasterBlockItemInfoBlockData;

  using DenAccessoryInfo::DenAccessoryInfo;
  void Parse(XtReader& reader) override;
  void ParseDenStateResponseData(XtReader& reader) override;
  // The service answered: `blockData` replaced only when data is given.
  void SetData(const UsernameInfo& creator, std::shared_ptr<BlockData> data);
  bool isApproved() const { return hasData && moderated; }

  std::string masterBlockUUID;
  UsernameInfo creatorInfo;
  bool moderated = false;
  bool hasData = false;
  std::shared_ptr<BlockData> blockData;
  std::string hashId;
};
