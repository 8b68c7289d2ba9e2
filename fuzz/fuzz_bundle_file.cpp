// Any bytes as a bundle file (Engine::AssetBundle::LoadFromMemory). Input: the file's bytes. The
// bytes are opened as they are, then once more with a valid checksum in their last four bytes,
// so that the checks behind the checksum and the record readers are reached too. A refused file
// must open nothing; an opened one must list lower-case project paths, make every asset (or
// refuse it), build every scene, and leave no bundle and no made asset behind once unloaded
// with its objects.
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "engine/AssetBundle.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

namespace fs = std::filesystem;

namespace {

// The component and data asset the seeds name, so that their fields are read.
class FuzzPanel final : public Engine::Component {
  KVRT_TYPE(FuzzPanel, Component, "Tests.BundlePanel")
  KVRT_MEMBERS(FuzzPanel)

 public:
  std::string title;
  int32_t slots = 0;
  float speed = 0;
  Engine::Vector3 offset;
  std::vector<std::string> tabs;
  Engine::Ref<Engine::GameObject> focus;
  Engine::Ref<FuzzPanel> partner;
  Engine::Ref<Engine::Transform> anchor;
  Engine::Ref<Engine::Texture2D> icon;
};

Engine::MemberTable FuzzPanel::MakeMemberTable() {
  return Engine::MemberTableBuilder<FuzzPanel>("Tests.BundlePanel")
      .Field("title", &FuzzPanel::title)
      .Field("slots", &FuzzPanel::slots)
      .Field("speed", &FuzzPanel::speed)
      .Field("offset", &FuzzPanel::offset)
      .Field("tabs", &FuzzPanel::tabs)
      .Field("focus", &FuzzPanel::focus)
      .Field("partner", &FuzzPanel::partner)
      .Field("anchor", &FuzzPanel::anchor)
      .Field("icon", &FuzzPanel::icon)
      .Build();
}
KVRT_BUNDLE_COMPONENT(FuzzPanel);

class FuzzTuning final : public Engine::DataAsset {
  KVRT_TYPE(FuzzTuning, DataAsset, "Tests.BundleTuning")
  KVRT_MEMBERS(FuzzTuning)

 public:
  int32_t lives = 0;
  float gravity = 0;
};

Engine::MemberTable FuzzTuning::MakeMemberTable() {
  return Engine::MemberTableBuilder<FuzzTuning>("Tests.BundleTuning")
      .Field("lives", &FuzzTuning::lives)
      .Field("gravity", &FuzzTuning::gravity)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(FuzzTuning);

// Made once per process and never destroyed, so that the clean-up at exit can still read it.
Engine::Runtime& SharedRuntime() {
  static Engine::Runtime* runtime = [] {
    std::string pattern = (fs::temp_directory_path() / "kvrt-fuzz-bundle-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    static const std::string root = pattern;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(root, ec);
    });
    SilenceLogs();
    // A few kilobytes of PNG can announce 8192 x 8192 pixels: keep each input small.
    Engine::Texture2D::SetImageSizeLimit(1024);
    Engine::RuntimeOptions o;
    o.dataRoot = root;
    o.packagedRoot = fs::path(root) / "packaged";
    o.clock = std::make_shared<Engine::SimulatedClock>();
    o.threadPoolWorkers = 0;
    auto* made = new Engine::Runtime(std::move(o));
    Engine::SceneManager::RegisterScene("FuzzEmpty", [](Engine::Scene&) {});
    return made;
  }();
  return *runtime;
}

bool LowerCaseProjectPath(const std::string& name) {
  if (!name.starts_with("assets/")) return false;
  for (char c : name)
    if ((c >= 'A' && c <= 'Z') || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return name.find("/../") == std::string::npos && name.find("//") == std::string::npos;
}

void Exercise(Engine::Runtime& rt, const std::vector<uint8_t>& bytes) {
  const size_t assetsBefore = Engine::Asset::All().size();
  Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromMemory(bytes, "fuzz");
  if (!bundle) {
    FUZZ_CHECK(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    FUZZ_CHECK(Engine::Asset::All().size() == assetsBefore);
    return;
  }
  for (const std::string& name : bundle->GetAllAssetNames()) {
    FUZZ_CHECK(LowerCaseProjectPath(name));
    FUZZ_CHECK(bundle->Contains(name));
  }
  const std::vector<std::string> scenes = bundle->GetAllScenePaths();
  FUZZ_CHECK(bundle->isStreamedSceneAssetBundle() ? bundle->GetAllAssetNames().empty() : scenes.empty());
  for (Engine::Object* asset : bundle->LoadAllAssets())
    if (auto* templ = dynamic_cast<Engine::GameObject*>(asset)) Engine::Object::DestroyImmediate(Engine::GameObject::Instantiate(*templ));
  // Every scene of the bundle, one at a time, then an empty one that takes their objects away.
  const std::vector<std::string> sceneNames = bundle->GetAllSceneNames();
  FUZZ_CHECK(sceneNames.size() == scenes.size());
  for (const std::string& scene : sceneNames) {
    FUZZ_CHECK(Engine::SceneManager::HasScene(scene));
    Engine::SceneManager::LoadScene(scene);
    rt.Frame();
    FUZZ_CHECK(Engine::SceneManager::GetSceneByName(scene) != nullptr);
  }
  if (!sceneNames.empty()) {
    Engine::SceneManager::LoadScene("FuzzEmpty");
    rt.Frame();
  }
  bundle->Unload(true);
  for (const std::string& scene : sceneNames) FUZZ_CHECK(!Engine::SceneManager::HasScene(scene));
  FUZZ_CHECK(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  rt.Frame();
  FUZZ_CHECK(Engine::Asset::All().size() == assetsBefore);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::Runtime& rt = SharedRuntime();
  std::vector<uint8_t> bytes(data, data + size);
  Exercise(rt, bytes);
  if (bytes.size() >= 36) {
    const uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size() - 4));
    for (size_t i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
    Exercise(rt, bytes);
  }
  return 0;
}
