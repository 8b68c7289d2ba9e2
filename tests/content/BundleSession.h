#pragma once
// A splash start whose content host is a FaultHttpServer serving the scrambled sample charts,
// with a bundle manager made and started on it: bundle downloads reach the same server, where a
// test routes or scripts their replies.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/BundleManager.h"
#include "content/cache/ObjectCacheManager.h"
#include "core/routines/GCR.h"
#include "data/ChartFixture.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/ManifestDef.h"
#include "engine/GameObject.h"
#include "support/BundleBytes.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_Reset.h"

namespace bundletest {

using BundleRecord = TestSupport::BundleRecordBytes;
using TestSupport::EncodeBundle;

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class BundleSession : public ::testing::Test {
 protected:
  void SetUp() override {
    charttest::FreshState();
    CoreBundleManager::FastPlayModeReset();
    server_ = std::make_unique<FaultHttpServer>(std::chrono::seconds(180));
    const std::filesystem::path root = TestSupport::SampleChartsPath("scrambled");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream body;
      body << in.rdbuf();
      server_->Route("/" + std::filesystem::relative(entry.path(), root).generic_string(),
                     FaultHttpServer::Reply::Ok(body.str()));
    }
    Engine::RuntimeOptions options = charttest::OptionsFor(server_->Url("/"));
    options.packagedRoot = packaged_.path();
    PreparePackage(packaged_.path());
    PrepareOptions(options);
    t_ = std::make_unique<TestRuntime>(1.0 / 60.0, options);
    charttest::StartSplash(*t_);
    ASSERT_TRUE(SplashCore::Loaded()) << t_->log().Dump();
    manager_ = Engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
    manager_->InitInternal();
    GCR::instance()->StartCoroutine(manager_->InitRoutine());
    ASSERT_TRUE(RunFramesUntil(*t_, [this] { return manager_->downloadingBundleQueueList().size() == 15; }));
  }
  void TearDown() override {
    if (HasFailure()) std::cerr << t_->log().Dump() << "\n";
    t_.reset();
    server_.reset();
    CoreBundleManager::FastPlayModeReset();
    charttest::FreshState();
  }
  // Files the package holds before the runtime starts (none by default).
  virtual void PreparePackage(const std::filesystem::path& /*root*/) {}
  // Build settings of the run beyond the content host's (none by default).
  virtual void PrepareOptions(Engine::RuntimeOptions& /*options*/) {}

  static std::shared_ptr<ManifestDef> Def(const std::string& id) { return ManifestChartData::GetDefWithDefID(id); }
  // The request path of a bundle's download address.
  std::string PathOf(const std::string& id) const {
    const std::string url = Def(id)->DownloadURL();
    return url.substr(server_->Url("").size());
  }
  // Paths of the bundle requests so far, in arrival order (the splash's chart requests left out).
  std::vector<std::string> BundleRequests() const {
    std::vector<std::string> paths;
    for (const auto& r : server_->Requests())
      if (r.path.find("/Bundles/") != std::string::npos) paths.push_back(r.path);
    return paths;
  }
  // An object cache manager on the bundle manager, ready for requests.
  ObjectCacheManager* StartObjectCache() {
    auto* cache = Engine::GameObject::Create("ObjectCacheManager")->AddComponent<ObjectCacheManager>();
    cache->InitInternal();
    cache->loaded = true;
    t_->Frames(2);
    return cache;
  }
  size_t Logged(const std::string& text) const { return t_->log().Count(text); }
  bool Frames(const std::function<bool()>& done, double advancePerFrame = 0.0) {
    return RunFramesUntil(*t_, done, {.realLimit = std::chrono::milliseconds(20000), .advancePerFrame = advancePerFrame});
  }
  const std::optional<SplashError>& ResetError() const { return UI_Reset::instance()->resetError(); }

  TempDir packaged_;
  std::unique_ptr<FaultHttpServer> server_;
  std::unique_ptr<TestRuntime> t_;
  BundleManager* manager_ = nullptr;
};

}  // namespace bundletest
