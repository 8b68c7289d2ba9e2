#pragma once
// The window that downloads a list of bundles into the cache before a level is entered. Opening it
// downloads the whole list: the bundle manager runs at most global "27591" downloads at once while
// items remain (its override is cleared at the end); every frame the first 50 items are walked:
// idle ones start downloading, finished ones count and leave the list. A failed download counts as
// finished (the bundle manager reports the failure). The bar moves towards the share of finished
// items at half a bar a second, shows its percentage rounded half to even, and the window closes
// itself (forced, no animation) once that percentage passes 99. Information texts of list
// "27361" change every 7 s.
// `SetDownloadListToLevelPreload` puts the level's own bundle on the list when it is not cached.
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

class LevelDef;
class ListDef;
namespace Engine {
class UILabel;
class UISlider;
}  // namespace Engine

class UI_Window_Downloader : public KVRTWindow {
  KVRT_TYPE(UI_Window_Downloader, KVRTWindow, "UI_Window_Downloader")
  KVRT_MEMBERS(UI_Window_Downloader)

 public:
  static constexpr const char* windowId = "UI_Window_Downloader";
  static constexpr size_t kItemsPerFrame = 50;
  enum class DownloadState : int32_t { Idle = 0, Downloading = 1, Finished = 2, Failed = 3, Incompatible = 4 };
  struct DownloadItem {
    std::string bundlePath;
    DownloadState state = DownloadState::Idle;
    Engine::Routine Download();
  };

  UI_Window_Downloader() = default;
  UI_Window_Downloader(const UI_Window_Downloader& other);
  ~UI_Window_Downloader() override;
  static UI_Window_Downloader* instance() { return instance_.get(); }

  Engine::Ref<Engine::UISlider> progressBar;
  Engine::Ref<Engine::UILabel> labelDebug, labelDownloadInfo, labelDownloadPercent;

  static void SetDownloadListToLevelPreload(LevelDef& level);
  static bool HasDownloadInList() { return !DownloadList().empty(); }
  static std::vector<std::string> InitExcludeBundlePathList();
  static std::vector<std::shared_ptr<DownloadItem>>& DownloadList();
  std::string GetCurrentDownloadItemPathAndState() const;
  void OnProgressValueChanged() {}
  float _fadeMultiplier() const;
  float _maxDelta() const;
  float desiredProgress() const { return _desiredProgress; }
  float currentProgress() const { return _currentProgress; }

  void OnOpen() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  Engine::Routine OpenDownloadAndClose();
  Engine::Routine DownloadBundlesInList();
  Engine::Routine UpdateDownloadInfo();

  inline static Engine::Ref<UI_Window_Downloader> instance_;
  std::shared_ptr<ListDef> _bundleDownloaderDownloadingUpdatesDef;
  float _desiredProgress = 0, _currentProgress = 0;
  bool _canClose = false;
  float _currentItemNumber = 0, _totalItemNumber = 0;
};
