#pragma once
// Internal: the checked contents of a bundle file (docs/bundles.md gives the format). Reading and
// checking touch no engine object, so they run on any thread (the async open reads on the pool).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetBundle.h"

namespace Engine {

// One record of a file, checked on open.
struct BundleRecord {
  BundleAssetKind kind = BundleAssetKind::Text;
  std::string name;
  nlohmann::json meta;          // an object (empty when the file stored no meta bytes)
  std::string blob;   // the record's bytes
  std::string scene;  // scene records: the scene's name
  size_t texture = 0; // sprite records: the index of their texture record
};

// A checked file: made off the main thread by the async open, then shared by the bundle and the
// builders of its scenes.
struct BundleContents {
  bool levels = false;
  std::vector<BundleRecord> records;
  std::map<std::string, size_t, std::less<>> byName;
  size_t bytes = 0;
};

class BundleFile {
 public:
  static constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;
  // Templates and scenes nest two levels of JSON per level of objects.
  static constexpr int kMaxJsonDepth = 256;

  // The checked contents of a file's bytes; none, with `error` set, when they are refused.
  static std::shared_ptr<BundleContents> Parse(std::span<const uint8_t> bytes, std::string& error);
  // Reads a file whole; false, with `error` set, when it cannot be read or is too large.
  static bool Read(const std::filesystem::path& path, std::vector<uint8_t>& out, std::string& error);
  // A record's JSON; discarded, with `error` set, when it is nested too deep or does not read.
  static nlohmann::json ParseJson(std::string_view text, const char* what, std::string& error);
  static std::string ToLowerAscii(std::string_view text);
  // The last segment of a record name without its last extension: the name of its object.
  static std::string ObjectName(std::string_view name);
};

}  // namespace Engine
