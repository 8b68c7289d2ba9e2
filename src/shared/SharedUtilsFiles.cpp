// Local files under the writable data folder, checksums and text decoding of SharedUtils.
#include <openssl/evp.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "engine/SafeFiles.h"
#include "util/Base64.h"
#include "util/InvariantNumber.h"
#include "util/RuntimeRegex.h"
#include "util/SharedUtils.h"
#include "util/TextUtf16.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace {

// The file methods first send their name through LocalPath, which refuses names that are not
// contained or that hold control characters, so this check has one home. Refusals and failed reads
// or writes are logged and come back as false or none, while Base64Decode throws a FormatError on
// bad text. The checksum, decoding and parsing methods touch no file; of these, isUUID alone keeps
// something between calls, its compiled patterns.
bool HasControlCharacter(std::string_view name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// The full path of a local file, or none (logged) for a refused name or no data folder.
std::optional<std::filesystem::path> LocalPath(std::string_view fileName, const char* operation) {
  if (!Engine::SafeFiles::IsContainedName(fileName) || HasControlCharacter(fileName)) {
    Dbg::LogError(std::string(operation) + ": refused local file name \"" +
                  TextUtf16::Truncate(std::string(fileName), 200) + "\"");
    return std::nullopt;
  }
  const std::optional<std::string> folder = PersistentDataPathUtil::PersistentDataPath();
  if (!folder) {
    Dbg::LogError(std::string(operation) + ": no writable data folder for " + std::string(fileName));
    return std::nullopt;
  }
  return std::filesystem::path(*folder + "/" + std::string(fileName));
}

std::string DecodeBase64Stage(std::string_view text, const char* stage) {
  try {
    return TextUtf16::ValidUtf8(Base64::Decode(text));
  } catch (const std::invalid_argument& e) {
    // The stage tells which of the two decodings failed.
    throw Invariant::FormatError(std::string("Base64Decode: the ") + stage + " text is not Base64 (" + e.what() + ")");
  }
}

}  // namespace

bool SharedUtils::Save(std::string_view fileName, std::optional<std::span<const uint8_t>> bytes) {
  const auto path = LocalPath(fileName, "Save");
  if (!path) return false;
  // No bytes means remove the file, and the result is true whether or not one existed; an empty
  // span instead writes an empty file.
  if (!bytes) {
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    return true;
  }
  try {
    Engine::SafeFiles::WriteReplacing(*path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  } catch (const std::exception& e) {
    Dbg::LogError(e.what());
    return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> SharedUtils::Load(std::string_view fileName) {
  const auto path = LocalPath(fileName, "Load");
  if (!path) return std::nullopt;
  std::error_code ec;
  // A missing file is a normal answer and is not logged, unlike a file that exists but cannot be
  // read.
  if (!std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  std::vector<uint8_t> out;
  const auto size = std::filesystem::file_size(*path, ec);
  // Must come before the resize: on an error file_size returns the largest uintmax_t, not a size.
  if (!in || ec) {
    Dbg::LogError("Load: cannot read " + path->string());
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // The file may have shrunk since its size was taken; a partial read is refused rather than
  // returned.
  if (static_cast<size_t>(in.gcount()) != out.size()) {
    Dbg::LogError("Load: cannot read " + path->string());
    return std::nullopt;
  }
  return out;
}

bool SharedUtils::Delete(std::string_view fileName) {
  const auto path = LocalPath(fileName, "Delete");
  if (!path) return false;
  std::error_code ec;
  // As in Save, true tells that the name was accepted, not that a file was there.
  std::filesystem::remove(*path, ec);
  return true;
}

bool SharedUtils::FileExists(std::string_view fileName) {
  const auto path = LocalPath(fileName, "FileExists");
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::string SharedUtils::CalculateCheckSum(std::span<const uint8_t> bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // MD5 fills 16 bytes and sets length, so the text has 32 lowercase digits; a byte 0xAF becomes
  // "af".
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xF]);
  }
  return out;
}

std::string SharedUtils::CalculateCheckSum(std::string_view bytes) {
  return CalculateCheckSum(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string SharedUtils::Base64Decode(std::string_view text) {
  // The text is encoded twice: "YUE9PQ==" decodes to "aA==", which decodes to "h".
  return DecodeBase64Stage(DecodeBase64Stage(text, "given"), "once decoded");
}

bool SharedUtils::isUUID(std::string_view text) {
  // One compiled pattern per pattern text: the setting may change with a chart reload.
  static std::map<std::string, RuntimeRegex, std::less<>> compiled;
  const std::string pattern = GlobalChartData::GetStringWithDefID("28882", "");
  // Without a pattern no text counts as a UUID.
  if (pattern.empty()) return false;
  auto it = compiled.find(pattern);
  // Compiled patterns are kept, so going back to an earlier setting needs no new compile.
  if (it == compiled.end()) it = compiled.emplace(pattern, RuntimeRegex(pattern, RuntimeRegex::kIgnoreCase)).first;
  return it->second.IsMatch(text);
}

std::set<int32_t> SharedUtils::StringToIntSet(std::string_view text, char delimiter) {
  std::set<int32_t> out;
  if (text.empty()) return out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(delimiter, start);
    // Each piece goes to the parser, an empty one between two delimiters too. Duplicates merge:
    // "3,1,3" split at ',' gives {1, 3}.
    out.insert(Invariant::ParseInt32(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}
