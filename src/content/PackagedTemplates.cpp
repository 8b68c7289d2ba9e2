/*
 * Finds a template's bundle in the packaged list and loads the template from it. The constructor
 * fills list_ or leaves the reason in unread_, which later calls then report. Use and Keep both go
 * through Open, which turns the path into a def id, has FileOf look up the one matching file,
 * loads the bundle's first asset and closes the bundle again. They differ in whether the template
 * goes with the bundle.
 */
#include "content/PackagedTemplates.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "content/CoreBundleManager.h"
#include "core/logging/Dbg.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBundleSuffix = ".bundle";

// "<def id>.<stamp>.bundle" with a stamp of one plain part.
bool NamesDefId(std::string_view hashed, std::string_view defId) {
  // The length check comes first: it leaves at least one character for the stamp and keeps the
  // index and the substr below in range.
  if (hashed.size() <= defId.size() + 1 + kBundleSuffix.size() || !hashed.starts_with(defId) ||
      hashed[defId.size()] != '.' || !hashed.ends_with(kBundleSuffix))
    return false;
  const std::string_view stamp =
      hashed.substr(defId.size() + 1, hashed.size() - defId.size() - 1 - kBundleSuffix.size());
  // For "ui_a", the name "ui_a.7f.bundle" matches with the stamp "7f", but "ui_a.b.7f.bundle" does
  // not: its stamp would be "b.7f", which has a dot.
  return !stamp.empty() && stamp.find_first_of("./\\") == std::string_view::npos;
}

}  // namespace

PackagedTemplates::PackagedTemplates() {
  const std::string path = CoreBundleManager::StreamingAssetsManifestPath();
  if (path.find("://") != std::string::npos) {
    unread_ = "the packaged list " + path + " is not on disk";
    return;
  }
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    unread_ = "no packaged list " + path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  const std::optional<std::string> plain = text.empty() ? std::nullopt : CoreBundleManager::DecipherStreamingAssetsManifest(text, path);
  if (!plain) {
    unread_ = "the packaged list " + path + " does not read";
    return;
  }
  // The bundle manager logs the malformed lines when it reads the list itself.
  CoreBundleManager::ParseStreamingAssetsManifest(*plain, list_, false);
}

std::string PackagedTemplates::FileOf(const std::string& defId, std::string& why) const {
  if (!unread_.empty()) {
    why = unread_;
    return {};
  }
  const std::pair<const std::string, std::string>* found = nullptr;
  // The whole list is walked even after a match, since a second match makes the name ambiguous and
  // is refused.
  for (const auto& entry : list_) {
    if (!NamesDefId(entry.first, defId)) continue;
    if (found) {
      why = "the packaged list names " + defId + " twice";
      return {};
    }
    found = &entry;
  }
  if (!found) {
    why = "the packaged list does not name " + defId;
    return {};
  }
  if (!CoreBundleManager::IsPackagedRelativePath(found->second)) {
    why = "the packaged path " + found->second + " leaves the packaged folder";
    return {};
  }
  return CoreBundleManager::BundleIncludedFolderPath() + found->second;
}

Engine::GameObject* PackagedTemplates::Open(std::string_view path, bool unloadTemplate,
                                            const std::function<void(Engine::GameObject& tpl)>& use) const {
  const std::string defId = CoreBundleManager::GetBundleFileName(path);
  auto fail = [&](const std::string& why) -> Engine::GameObject* {
    Dbg::LogError("Packaged template " + std::string(path) + " unavailable: " + why);
    return nullptr;
  };
  std::string why;
  const std::string file = FileOf(defId, why);
  if (file.empty()) return fail(why);
  Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromFile(file);
  if (!bundle) return fail("the bundle " + file + " does not open");
  const std::vector<std::string> names = bundle->GetAllAssetNames();
  Engine::GameObject* tpl = names.empty() ? nullptr : bundle->LoadAsset<Engine::GameObject>(names.front());
  if (!tpl) {
    bundle->Unload(true);
    return fail("the bundle " + file + " holds no template first");
  }
  // Must run before Unload, which takes the template away when `unloadTemplate` is set.
  if (use) use(*tpl);
  bundle->Unload(unloadTemplate);
  return unloadTemplate ? nullptr : tpl;
}

bool PackagedTemplates::Use(std::string_view path, const std::function<void(Engine::GameObject& tpl)>& use) const {
  // Open returns null on success too when the template is unloaded, so only the callback tells
  // that it was found.
  bool used = false;
  Open(path, true, [&](Engine::GameObject& tpl) {
    used = true;
    use(tpl);
  });
  return used;
}

Engine::GameObject* PackagedTemplates::Keep(std::string_view path) const { return Open(path, false, nullptr); }
