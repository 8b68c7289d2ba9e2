#include "model/MasterBlockItemInfo.h"

#include <algorithm>
#include <stdexcept>

#include "core/logging/Dbg.h"
#include "model/MasterBlockBuilder.h"
#include "net/wire/XtReader.h"
#include "util/Base64.h"
#include "util/InvariantNumber.h"
#include "util/misc/ColorUtils.h"

using BlockData = MasterBlockItemInfo::BlockData;

namespace {

void Refuse(std::string_view why) { Dbg::LogError("MasterBlockItemInfo BlockData: " + std::string(why)); }

// "RRGGBB" or "RRGGBBAA"; anything else is opaque white (logged by the caller once).
bool ReadHexColor(std::string_view text, Engine::Color32& out) {
  if (text.size() != 6 && text.size() != 8) return false;
  try {
    Engine::Color32 color = ColorUtils::HexToColor(text.substr(0, 6));
    if (text.size() == 8) {
      int64_t alpha = 0;
      if (!Invariant::TryParseHexInt64(text.substr(6), alpha)) return false;
      color.a = static_cast<uint8_t>(alpha);
    }
    out = color;
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

std::vector<std::string_view> SplitView(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Cursor over the decoded version-2 bytes; every read past the end marks the stream truncated.
struct ByteCursor {
  const unsigned char* at;
  const unsigned char* end;
  bool truncated = false;
  uint8_t Byte() {
    if (at >= end) {
      truncated = true;
      return 0;
    }
    return *at++;
  }
  int16_t Short() {
    const uint8_t lo = Byte();
    const uint8_t hi = Byte();
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
};

// Blocks of the runs, without placing them, so the list is reserved once; -1 when a run is
// cut short. A record is 1 to 4 bytes: while four remain none is checked, and the record's size
// and blocks are computed without branches (the next record's place hangs on this one's bytes).
int64_t CountBlocks(const unsigned char* at, const unsigned char* end) {
  int64_t count = 0;
  while (end - at >= 4) {
    const uint32_t b = at[0];
    const uint32_t isRun = b >> 7;
    const uint32_t shape = isRun ? at[1] : (b & 0x7F);
    const uint32_t placed = shape != 0;
    count += placed * (isRun ? (b & 0x7F) : 1);
    at += 1 + isRun + 2 * placed;
  }
  while (at < end) {
    const uint8_t b = *at;
    const bool isRun = (b & 0x80) != 0;
    const uint8_t shape = isRun ? (end - at >= 2 ? at[1] : uint8_t{0xFF}) : static_cast<uint8_t>(b & 0x7F);
    const ptrdiff_t size = (isRun ? 2 : 1) + (shape == 0 ? 0 : 2);
    if (end - at < size) return -1;
    if (shape != 0) count += isRun ? (b & 0x7F) : 1;
    at += size;
  }
  return count;
}

}  // namespace

std::shared_ptr<BlockData> BlockData::Parse(std::string_view answer) {
  XtReader reader = XtReader::FromPayload(answer);
  return Parse(reader);
}

std::shared_ptr<BlockData> BlockData::Parse(XtReader& reader) {
  auto data = std::make_shared<BlockData>();
  try {
    const int32_t fields = static_cast<int32_t>(reader.Buffer().size()) - reader.CursorIndex();
    data->name = reader.ReadString();
    data->rotation.x = reader.ReadInt();
    data->rotation.y = reader.ReadInt();
    int32_t version = 1;
    if (fields >= 5) {
      data->flags = static_cast<uint8_t>(reader.ReadInt() & 0xFF);
      version = reader.ReadInt();
    }
    // The block text is read in place: a version-2 build can be hundreds of kilobytes.
    const std::string& blocks = reader.At(reader.CursorIndex());
    if (reader.CursorIndex() + 1 < static_cast<int32_t>(reader.Buffer().size())) reader.Skip(1);
    if (!data->ParseBlocks(blocks, version)) return nullptr;
  } catch (const std::exception& e) {
    Refuse(std::string("unreadable answer: ") + e.what());
    return nullptr;
  }
  return data;
}

bool BlockData::ParseBlocks(std::string_view text, int32_t version) {
  if (version == 2) return ParseVersion2(text);
  if (version == 1) ParseVersion1(text);
  return true;
}

void BlockData::ParseVersion1(std::string_view text) {
  const int32_t h = MasterBlockBuilder::HalfMasterblockSize();
  std::vector<Block> list;
  bool badColor = false;
  for (const std::string_view entry : SplitView(text, ';')) {
    const auto parts = SplitView(entry, ',');
    if (parts.size() != 5) return;
    Block block;
    block.id = Invariant::ParseInt32(parts[0]);
    const int64_t x = int64_t{h} + Invariant::ParseInt32(parts[1]);
    const int64_t z = int64_t{h} + Invariant::ParseInt32(parts[3]);
    if (x != static_cast<int32_t>(x) || z != static_cast<int32_t>(z)) return;  // off any grid
    block.pos = {static_cast<int32_t>(x), Invariant::ParseInt32(parts[2]), static_cast<int32_t>(z)};
    block.color = {255, 255, 255, 255};
    if (!ReadHexColor(parts[4], block.color)) badColor = true;
    list.push_back(block);
  }
  if (badColor) Refuse("a block colour is no hexadecimal colour; shown white");
  if (static_cast<int64_t>(list.size()) > MaxBlocks) {
    Refuse("more blocks than allowed; build refused");
    return;
  }
  blocks = std::move(list);
}

bool BlockData::ParseVersion2(std::string_view text) {
  std::string bytes;
  try {
    bytes = Base64::Decode(text);
  } catch (const std::invalid_argument&) {
    Refuse("block data is no Base64");
    return false;
  }
  const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
  ByteCursor c{begin, begin + bytes.size()};
  c.Byte();
  const int32_t width = c.Short();
  const int32_t depth = c.Short();
  if (c.truncated || width < 1 || depth < 1) {
    Refuse("grid header missing or of no size");
    return false;
  }
  const int64_t count = CountBlocks(c.at, c.end);
  if (count < 0) {
    // The reader of the stored form would read past the data: the record keeps no blocks.
    Refuse("block data truncated inside a run; read without blocks");
    blocks.reset();
    return true;
  }
  if (count > MaxBlocks) {
    Refuse("more blocks than allowed; build refused");
    return false;
  }
  // Sized once and filled through a local pointer: stores through the vector itself would
  // reload its end after every colour byte (a byte store may alias anything).
  std::vector<Block> list(static_cast<size_t>(count));
  Block* out = list.data();
  Engine::Color32 palette[256];
  for (int32_t i = 0; i < 256; ++i) palette[i] = MasterBlockBuilder::GetColorFromIndex(i);
  // The cell's place, carried from run to run (no division per block).
  int32_t x = 0, y = 0, z = 0;
  const auto wrap = [width, depth](int32_t& cx, int32_t& cy, int32_t& cz) {
    cy += cx / width;
    cx %= width;
    cz += cy / depth;
    cy %= depth;
  };
  // CountBlocks found every run complete, so the bytes are read without checks.
  for (const unsigned char* at = c.at; at < c.end;) {
    const uint8_t b = *at++;
    const bool isRun = (b & 0x80) != 0;
    int32_t length = isRun ? (b & 0x7F) : 1;
    const int32_t shape = isRun ? *at++ : (b & 0x7F);
    if (shape == 0) {
      x += length;
      if (x >= width) wrap(x, y, z);
      continue;
    }
    const Engine::Color32 color = palette[*at];
    at += 2;
    while (length > 0) {
      // The part of the run on the current row.
      const int32_t row = std::min(length, width - x);
      for (int32_t i = 0; i < row; ++i) *out++ = {shape, {x + i, y, z}, color};
      x += row;
      length -= row;
      if (x >= width) wrap(x, y, z);
    }
  }
  blocks = std::move(list);
  maxX = width - 2;
  maxY = depth - 2;
  return true;
}

std::string BlockData::ToCsv() const { return MasterBlockBuilder::Export(*this); }

void MasterBlockItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  masterBlockUUID = reader.ReadString();
  hashId = reader.ReadString();
  hasData = false;
}

void MasterBlockItemInfo::ParseDenStateResponseData(XtReader& reader) {
  masterBlockUUID = reader.ReadString();
  hashId = reader.ReadString();
}

void MasterBlockItemInfo::SetData(const UsernameInfo& creator, std::shared_ptr<BlockData> data) {
  hasData = true;
  creatorInfo = creator;
  moderated = data != nullptr;
  if (data) blockData = std::move(data);
}
