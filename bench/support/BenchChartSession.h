#pragma once
// A runtime with a chart manager in a temporary data folder, for the chart benchmarks: each
// benchmark writes its databases straight into the cache under a hash of its choosing, then
// places the chart objects. The folder goes with the session.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/ChartDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

class BenchChartSession {
 public:
  // `settings`: build settings of the runtime (layer names and the like).
  explicit BenchChartSession(const std::string& name, Engine::BuildSettings::Map settings = {})
      : root_(std::filesystem::temp_directory_path() / ("kvrt-bench-" + name + "-" + std::to_string(::getpid()))) {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.settings = std::move(settings);
    o.dataRoot = root_;
    o.clock = std::make_shared<Engine::SimulatedClock>();
    rt_ = std::make_unique<Engine::Runtime>(o);
    CoreChartDataManager::FastPlayModeReset();
    manager = Engine::GameObject::Create("ChartDataManager")->AddComponent<ChartDataManager>();
    manager->InitInternal();
    manager->PlaceChartTemplates();
    manager->DBEntries();
  }
  ~BenchChartSession() {
    rt_.reset();
    CoreChartDataManager::FastPlayModeReset();
    std::filesystem::remove_all(root_);
  }
  BenchChartSession(const BenchChartSession&) = delete;
  BenchChartSession& operator=(const BenchChartSession&) = delete;

  // The cache path of database `stem` once its current hash is `hash`.
  std::string CachePath(const char* stem, const char* hash) {
    CoreChartDataManager::DBEntry* entry = manager->GetDBEntry(stem);
    if (!entry) std::abort();
    entry->currentHash = hash;
    return *entry->DBFileCachedPath();
  }
  void PlaceCharts() { manager->SetChartObjectInstances(); }
  // Ends the runtime early, so that another session can make its own.
  void EndRuntime() { rt_.reset(); }

  ChartDataManager* manager = nullptr;

 private:
  std::filesystem::path root_;
  std::unique_ptr<Engine::Runtime> rt_;
};
