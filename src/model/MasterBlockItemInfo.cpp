#include "model/MasterBlockItemInfo.h"

#include <stdexcept>

#include "core/logging/Dbg.h"
#include "minigames/studios/MasterBlockBuilder.h"
#include "net/XtReader.h"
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
  bool More() const { return at < end; }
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

// Blocks of the runs, without placing them, so the list is reserved once; -1 when truncated.
int64_t CountBlocks(ByteCursor c) {
  int64_t count = 0;
  while (c.More()) {
    const uint8_t b = c.Byte();
    const bool isRun = (b & 0x80) != 0;
    const int32_t length = isRun ? (b & 0x7F) : 1;
    const uint8_t shape = isRun ? c.Byte() : static_cast<uint8_t>(b & 0x7F);
    if (shape == 0) continue;
    c.Byte();
    c.Byte();
    count += length;
  }
  return c.truncated ? -1 : count;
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
    const std::string blocks = reader.ReadString();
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
  const int32_t h = MasterBlockBuilder::HalfMasterblockSize;
  std::vector<Block> list;
  bool badColor = false;
  for (const std::string_view entry : SplitView(text, ';')) {
    const auto parts = SplitView(entry, ',');
    if (parts.size() != 5) return;
    Block block;
    block.id = Invariant::ParseInt32(parts[0]);
    block.pos = {h + Invariant::ParseInt32(parts[1]), Invariant::ParseInt32(parts[2]), h + Invariant::ParseInt32(parts[3])};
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
  const int64_t count = CountBlocks(c);
  if (count < 0) {
    Refuse("block data truncated");
    return false;
  }
  if (count > MaxBlocks) {
    Refuse("more blocks than allowed; build refused");
    return false;
  }
  std::vector<Block> list;
  list.reserve(static_cast<size_t>(count));
  const int64_t layer = static_cast<int64_t>(width) * depth;
  int64_t cell = 0;
  while (c.More()) {
    const uint8_t b = c.Byte();
    const bool isRun = (b & 0x80) != 0;
    const int32_t length = isRun ? (b & 0x7F) : 1;
    const int32_t shape = isRun ? c.Byte() : (b & 0x7F);
    if (shape == 0) {
      cell += length;
      continue;
    }
    const Engine::Color32 color = MasterBlockBuilder::GetColorFromIndex(c.Byte());
    c.Byte();
    for (int32_t i = 0; i < length; ++i, ++cell)
      list.push_back({shape, {static_cast<int>(cell % width), static_cast<int>((cell / width) % depth), static_cast<int>(cell / layer)}, color});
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
