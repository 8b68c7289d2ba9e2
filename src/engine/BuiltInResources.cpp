/*
 * Serves stored text by name and type from in-memory entries or from files in a folder, with both
 * kept per runtime. Load asks the entries first and opens a file only when the name is not among
 * them. A file's text has to pass the header, version and type checks before its body is returned.
 * Nothing read from disk is kept, so each such load reads the file again.
 */
#include "engine/BuiltInResources.h"

#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "engine/Log.h"
#include "engine/RuntimeService.h"

namespace Engine {
namespace {

struct StoredAssets : RuntimeService<StoredAssets> {
  StoredAssets() {
    const std::filesystem::path& packaged = Runtime::Current().options().packagedRoot;
    if (!packaged.empty()) folder = packaged / "Resources";
  }
  std::filesystem::path folder;
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> entries;  // name → (type, body)
};

// Splits "kvrt-asset <version> <type>" off `text`; false when the header is not of that form.
bool ReadHeader(const std::string& text, std::string& version, std::string& type, std::string& body) {
  const size_t eol = text.find('\n');
  // Without a newline the whole text is the header and the body is empty.
  const std::string line = text.substr(0, eol == std::string::npos ? text.size() : eol);
  std::istringstream in(line);
  std::string magic, extra;
  // Exactly three words are accepted, so "kvrt-asset 1 Mesh x" fails. A '\r' before the newline
  // counts as white space and does no harm.
  if (!(in >> magic >> version >> type) || magic != "kvrt-asset" || (in >> extra)) return false;
  body = eol == std::string::npos ? std::string() : text.substr(eol + 1);
  return true;
}

}  // namespace

void BuiltInResources::SetFolder(std::filesystem::path folder) { StoredAssets::Get().folder = std::move(folder); }

const std::filesystem::path& BuiltInResources::folder() { return StoredAssets::Get().folder; }

void BuiltInResources::Add(std::string name, std::string type, std::string body) {
  StoredAssets::Get().entries[std::move(name)] = {std::move(type), std::move(body)};
}

void BuiltInResources::Clear() { StoredAssets::Get().entries.clear(); }

std::string BuiltInResources::Header(std::string_view type) {
  return "kvrt-asset " + std::to_string(kFormatVersion) + " " + std::string(type);
}

std::optional<std::string> BuiltInResources::Load(std::string_view name, std::string_view type) {
  StoredAssets& s = StoredAssets::Get();
  if (auto it = s.entries.find(name); it != s.entries.end()) {
    // An entry hides the file of the same name even when its type differs: the search ends here.
    if (it->second.first == type) return it->second.second;
    return std::nullopt;
  }
  // The name becomes part of a path, and a separator in it would lead to another folder.
  if (s.folder.empty() || name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name == "." || name == "..")
    return std::nullopt;
  const std::filesystem::path path = s.folder / (std::string(name) + ".asset");
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  std::string version, storedType, body;
  if (!ReadHeader(buffer.str(), version, storedType, body)) {
    Debug::LogError("stored asset " + path.string() + " has no valid header");
    return std::nullopt;
  }
  // Versions are compared as text, so "01" does not match 1.
  if (version != std::to_string(kFormatVersion)) {
    Debug::LogError("stored asset " + path.string() + " has unsupported version " + version);
    return std::nullopt;
  }
  if (storedType != type) return std::nullopt;
  return body;
}

}  // namespace Engine
