#pragma once
// Scene loads for the whole program (single, additive, asynchronous additive), and the
// framework's level loader by level def id: it downloads and loads the level's bundles through
// the bundle manager and then changes level through the loading manager. No core of the program
// lists a level manager, so normally only the static loads run.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CoreManagerBase.h"
#include "engine/AsyncOperation.h"

class LevelDef;
class ManifestDef;

class CoreLevelManager : public CoreManagerBase<CoreLevelManager> {
  KVRT_TYPE(CoreLevelManager, CoreManagerBase<CoreLevelManager>, "CoreLevelManager")

 public:
  // What the level loader asks of the bundle manager (queue and load type Level). The lead fills
  // these in once it exists; until then no bundle is downloaded or loaded.
  struct Hooks {
    // The manifest entry of a bundle path at quality Low; none when the manifest has none.
    std::function<std::shared_ptr<ManifestDef>(const std::string& path)> levelManifestDef;
    // Whether the bundle is packaged or in one of the caches (default: one of the caches).
    std::function<bool(const ManifestDef&)> cachedInAnyWay;
    // Loads the bundle of a path (quality None); the loader waits for the routine.
    std::function<Engine::Routine(const std::string& path)> loadLevelBundle;
    // The download progress, 0 to 1 (0 while queued), or none when not queued.
    std::function<std::optional<float>(const ManifestDef&)> downloadProgress;
    std::function<bool()> bundleManagerExists;
  };
  static Hooks& hooks();

  CoreLevelManager() = default;
  CoreLevelManager(const CoreLevelManager& other) : CoreManagerBase(other) {}

  void MStart() override;

  // --- scene loads ---
  static void LoadLevelSingle(std::string_view scene);
  static void LoadLevelAdditive(std::string_view scene);
  static Engine::AsyncOperationPtr LoadLevelAdditiveAsync(std::string_view scene);
  // The scene the game starts in: "Main" until a level manager starts.
  inline static std::string startScene = "Main";

  // --- levels ---
  const std::shared_ptr<LevelDef>& CurrentLevelDef() const { return currentLevelDef_; }
  void SetCurrentLevelDef(std::shared_ptr<LevelDef> def) { currentLevelDef_ = std::move(def); }
  std::string CurrentLevelID() const;
  void SetCurrentLevelID(std::string_view id);
  const std::string& PreviousLevelID() const { return previousLevelID_; }
  void SetPreviousLevelID(std::string id) { previousLevelID_ = std::move(id); }
  std::shared_ptr<LevelDef> PreviousLevelDef() const;
  void SetPreviousLevelDef(const std::shared_ptr<LevelDef>& def);
  bool IsLevelFinishedLoading() const { return isLevelFinishedLoading_; }

  Engine::Routine LoadLevel(std::string levelDefId, bool fake);
  Engine::Routine DownloadProgress(std::shared_ptr<ManifestDef> def);
  static Engine::Routine FakeLoadCurrentLevel();

  virtual void InitCurrentLevel() {}
  virtual bool WaitBeforeFadeOut() { return false; }
  virtual void OnFinishLoading() {}

  static void ResetStatics();

 private:
  static Engine::Routine LoadLevelFor(Engine::Ref<CoreLevelManager> self, std::string levelDefId, bool fake);
  static Engine::Routine LoadLevelBundle(std::string path);
  Engine::Coroutine progressBarRoutine_;
  bool isLevelFinishedLoading_ = false;
  std::shared_ptr<LevelDef> currentLevelDef_;
  std::string previousLevelID_;
};
