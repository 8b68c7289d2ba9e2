/*
 * Turns the bytes of a bundle file into checked records and refuses the whole file at the first
 * fault. Read fetches the bytes; Parse then walks them in file order: fixed header, checksum over
 * all that precedes it, a table of kinds, names and lengths, and finally the data which those
 * lengths cut into meta and blob. The metas are checked against each other last, since a sprite
 * may name a texture that stands later in the table. ParseJson and ToLowerAscii also serve the
 * code that builds objects from the records.
 */
#include "engine/BundleFile.h"

#include <zlib.h>

#include <cstring>
#include <fstream>

#include "engine/JsonUtility.h"

namespace Engine {

namespace {

constexpr char kMagic[8] = {'K', 'V', 'B', 'U', 'N', 'D', 'L', 'E'};
// 8 bytes of magic, four 32-bit numbers at 8, 12, 16 and 20, and one 64-bit number at 24.
constexpr size_t kHeaderBytes = 32;
// Kind, a byte that must be zero, a 2-byte name length, a 4-byte meta length and an 8-byte blob
// length; the name itself follows.
constexpr size_t kRecordHeaderBytes = 16;
constexpr uint32_t kLevelFlag = 1;
constexpr uint32_t kMaxRecords = 65536;
constexpr size_t kMaxNameBytes = 1024;

// Assembles little-endian bytes one by one, so neither the host's byte order nor the alignment of
// `p` matters: 01 02 00 00 gives 513. The bytes are widened first because shifting the top one as
// an int could overflow.
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint64_t ReadU64(const uint8_t* p) { return uint64_t{ReadU32(p)} | uint64_t{ReadU32(p + 4)} << 32; }

}  // namespace

std::string BundleFile::ToLowerAscii(std::string_view text) {
  std::string out(text);
  // Bytes outside A..Z stay as they are, so UTF-8 sequences survive and the locale has no say.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

namespace {

// Names are lower-case project paths below "assets/": no empty, "." or ".." segment, no
// backslash and no control character.
bool ValidName(std::string_view name) {
  if (name.size() > kMaxNameBytes || !name.starts_with("assets/") || name.ends_with("/")) return false;
  for (char c : name) {
    // Where char is signed, a UTF-8 byte from 0x80 up is negative and would pass for a control
    // character without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '\\' || (c >= 'A' && c <= 'Z')) return false;
  }
  // For "assets/a.png" the segments are 0..6 and 7..12; start then becomes 13, past the size, and
  // the loop ends. A double slash yields an empty segment and is refused.
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

bool ValidKind(uint8_t kind) { return kind >= 1 && kind <= 14; }

// The last segment without its last extension: the name of the object made from a record.
}  // namespace

std::string BundleFile::ObjectName(std::string_view name) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name. A dot
  // in first place is no extension: ".cfg" stays ".cfg", while "box.big.png" becomes "box.big".
  std::string_view stem = name.substr(name.rfind('/') + 1);
  if (const size_t dot = stem.rfind('.'); dot != std::string_view::npos && dot > 0) stem = stem.substr(0, dot);
  return std::string(stem);
}

nlohmann::json BundleFile::ParseJson(std::string_view text, const char* what, std::string& error) {
  // Measured on the raw text, so a document that nests too deep is refused before a tree is built
  // for it.
  if (JsonUtility::NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
    error = std::string(what) + " is nested deeper than " + std::to_string(kMaxJsonDepth);
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  // The false turns parse exceptions off; bad text comes back as a discarded value. `error` is
  // written on failure alone, so callers that test it must pass it in empty.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) error = std::string(what) + " is not readable JSON";
  return j;
}

namespace {

// Checks the meta of one record; the scene name and sprite texture are taken from it.
bool CheckMeta(BundleContents& c, BundleRecord& r, std::string& error) {
  const std::string prefix = "record '" + r.name + "': ";
  switch (r.kind) {
    case BundleAssetKind::Scene: {
      const auto it = r.meta.find("scene");
      if (it == r.meta.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        error = prefix + "a scene record needs its scene name";
        return false;
      }
      r.scene = it->get<std::string>();
      return true;
    }
    case BundleAssetKind::Sprite: {
      const auto it = r.meta.find("texture");
      if (it == r.meta.end() || !it->is_string()) {
        error = prefix + "a sprite record needs its texture";
        return false;
      }
      // Names are matched exactly, so the meta has to spell the texture in lower case as the table
      // does. The lookup needs byName and the kinds of all records, hence the call after both
      // passes of Parse.
      const auto found = c.byName.find(it->get_ref<const std::string&>());
      if (found == c.byName.end() || c.records[found->second].kind != BundleAssetKind::Texture) {
        error = prefix + "the sprite's texture '" + it->get<std::string>() + "' is not a texture of the bundle";
        return false;
      }
      r.texture = found->second;
      return true;
    }
    case BundleAssetKind::Data: {
      const auto it = r.meta.find("type");
      // BundleRecordReader::MakeDataAsset reads this entry without testing it again.
      if (it == r.meta.end() || !it->is_string()) {
        error = prefix + "a data record needs its type";
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

}  // namespace

std::shared_ptr<BundleContents> BundleFile::Parse(std::span<const uint8_t> bytes, std::string& error) {
  // The 4 is the trailing checksum, so the smallest file has 36 bytes. The header reads below rely
  // on this check.
  if (bytes.size() < kHeaderBytes + 4) {
    error = "truncated: " + std::to_string(bytes.size()) + " bytes is shorter than a header";
    return nullptr;
  }
  const uint8_t* p = bytes.data();
  if (std::memcmp(p, kMagic, sizeof kMagic) != 0) {
    error = "not a bundle file";
    return nullptr;
  }
  const uint32_t version = ReadU32(p + 8);
  if (version != AssetBundle::kFormatVersion) {
    error = "format version " + std::to_string(version) + ", this program reads version " +
            std::to_string(AssetBundle::kFormatVersion);
    return nullptr;
  }
  const uint32_t flags = ReadU32(p + 12);
  const uint32_t count = ReadU32(p + 16);
  const uint64_t tableBytes = ReadU32(p + 20);
  const uint64_t dataBytes = ReadU64(p + 24);
  if ((flags & ~kLevelFlag) != 0) {
    error = "unknown flags " + std::to_string(flags);
    return nullptr;
  }
  if (count > kMaxRecords) {
    error = std::to_string(count) + " records, more than " + std::to_string(kMaxRecords);
    return nullptr;
  }
  // The data limit is tested first, which keeps the 64-bit sum from wrapping. The sizes must match
  // exactly: 100 table and 500 data bytes need a file of 32 + 100 + 500 + 4 = 636.
  if (dataBytes > kMaxFileBytes || kHeaderBytes + tableBytes + dataBytes + 4 != bytes.size()) {
    error = "truncated or padded: the header announces " + std::to_string(tableBytes) + " table and " +
            std::to_string(dataBytes) + " data bytes, the file has " + std::to_string(bytes.size()) + " bytes";
    return nullptr;
  }
  const size_t body = bytes.size() - 4;
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), p, static_cast<uInt>(body));
  if (static_cast<uint32_t>(crc) != ReadU32(p + body)) {
    error = "corrupt: the checksum does not match";
    return nullptr;
  }

  auto contents = std::make_shared<BundleContents>();
  contents->levels = (flags & kLevelFlag) != 0;
  contents->bytes = bytes.size();
  // Sized once, so references to records stay valid while both passes fill them; the limit on
  // count bounds this allocation.
  contents->records.resize(count);
  // Meta and blob length of each record, kept for the second pass because the data begins after
  // the whole table.
  std::vector<std::pair<uint64_t, uint64_t>> lengths(count);
  size_t at = kHeaderBytes;
  const size_t tableEnd = kHeaderBytes + static_cast<size_t>(tableBytes);
  size_t scenesSeen = 0, navigationSources = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // Both length checks in this loop keep `at` from passing tableEnd, so the unsigned subtraction
    // cannot wrap.
    if (tableEnd - at < kRecordHeaderBytes) {
      error = "record table ends inside record " + std::to_string(i);
      return nullptr;
    }
    const uint8_t* r = p + at;
    const uint8_t kind = r[0];
    const size_t nameBytes = size_t{r[2]} | size_t{r[3]} << 8;
    lengths[i] = {ReadU32(r + 4), ReadU64(r + 8)};
    at += kRecordHeaderBytes;
    if (!ValidKind(kind) || r[1] != 0) {
      error = "record " + std::to_string(i) + " has the unknown kind " + std::to_string(kind);
      return nullptr;
    }
    if (tableEnd - at < nameBytes) {
      error = "record table ends inside the name of record " + std::to_string(i);
      return nullptr;
    }
    BundleRecord& rec = contents->records[i];
    rec.kind = static_cast<BundleAssetKind>(kind);
    rec.name.assign(reinterpret_cast<const char*>(p + at), nameBytes);
    at += nameBytes;
    if (!ValidName(rec.name)) {
      error = "record " + std::to_string(i) + " has a name that is not a lower-case project path";
      return nullptr;
    }
    // ValidName has refused upper case already, so two names cannot differ by case alone.
    if (!contents->byName.emplace(rec.name, i).second) {
      error = "the name '" + rec.name + "' stands twice";
      return nullptr;
    }
    if (rec.kind == BundleAssetKind::Scene && !contents->levels) {
      error = "record '" + rec.name + "' is a scene, outside a level bundle";
      return nullptr;
    }
    // The count goes up for navigation sources alone, since && skips it for other kinds; the first
    // one compares 0 > 0 and passes.
    if (rec.kind == BundleAssetKind::NavigationSource && navigationSources++ > 0) {
      error = "record '" + rec.name + "' is a second navigation source";
      return nullptr;
    }
    scenesSeen += rec.kind == BundleAssetKind::Scene;
  }
  if (contents->levels && scenesSeen == 0) {
    error = "a level bundle without a scene";
    return nullptr;
  }
  // Besides refusing stray bytes, this makes `at` the exact start of the data for the next loop.
  if (at != tableEnd) {
    error = "the record table is longer than its records";
    return nullptr;
  }
  uint64_t left = dataBytes;
  for (uint32_t i = 0; i < count; ++i) {
    const auto [metaBytes, blobBytes] = lengths[i];
    // Compares by subtraction because the sum of two lengths from the file could overflow. With 10
    // bytes left and a meta of 4, a blob of 7 is refused, as 7 > 6.
    if (metaBytes > left || blobBytes > left - metaBytes) {
      error = "the data ends inside record '" + contents->records[i].name + "'";
      return nullptr;
    }
    left -= metaBytes + blobBytes;
    BundleRecord& rec = contents->records[i];
    const std::string_view meta(reinterpret_cast<const char*>(p + at), static_cast<size_t>(metaBytes));
    at += static_cast<size_t>(metaBytes);
    // Copied, so the contents do not depend on the file's bytes after Parse returns.
    rec.blob.assign(reinterpret_cast<const char*>(p + at), static_cast<size_t>(blobBytes));
    at += static_cast<size_t>(blobBytes);
    if (meta.empty()) {
      rec.meta = nlohmann::json::object();
    } else {
      std::string metaError;
      rec.meta = ParseJson(meta, "its meta", metaError);
      if (!metaError.empty() || !rec.meta.is_object()) {
        error = "record '" + rec.name + "': " + (metaError.empty() ? "its meta is not an object" : metaError);
        return nullptr;
      }
    }
  }
  if (left != 0) {
    error = "the data is longer than its records";
    return nullptr;
  }
  std::map<std::string, size_t, std::less<>> scenes;
  for (BundleRecord& rec : contents->records) {
    if (!CheckMeta(*contents, rec, error)) return nullptr;
    // CheckMeta has just filled rec.scene. The map serves as a set, and the comparison minds case:
    // "Level" and "level" are two scenes.
    if (rec.kind == BundleAssetKind::Scene && !scenes.emplace(rec.scene, 0).second) {
      error = "the scene '" + rec.scene + "' stands twice";
      return nullptr;
    }
  }
  return contents;
}

bool BundleFile::Read(const std::filesystem::path& path, std::vector<uint8_t>& out, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot be read: " + ec.message();
    return false;
  }
  // Tested before `out` is sized, so an oversized file costs no memory.
  if (size > kMaxFileBytes + kHeaderBytes) {
    error = "too large: " + std::to_string(size) + " bytes";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  out.resize(static_cast<size_t>(size));
  // A file that shrank since its size was taken fails here, because fewer bytes arrive than were
  // asked for. `out` may then hold part of the data.
  if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
    error = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace Engine
