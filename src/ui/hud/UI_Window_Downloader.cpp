/*
 * Works through a shared list of bundle downloads and shows the share that is done. The list is
 * static, so it is filled before a window opens. Opening then starts two coroutines: one on GCR
 * that walks the list frame by frame, and one on the window that changes the information text. The
 * walk only raises a target value; MUpdate moves the shown value towards it and closes the window
 * when the bar is full. Each item carries its own state, written by its download coroutine and
 * read by the walk.
 */
#include "ui/hud/UI_Window_Downloader.h"

#include <algorithm>
#include <cmath>

#include "content/BundleEnums.h"
#include "content/CoreBundleManager.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/LevelDef.h"
#include "data/defs/ListDef.h"
#include "data/defs/ManifestDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

constexpr const char* kDownloaderMaxConcurrent = "27591";
constexpr const char* kDownloaderInfoTexts = "27361";
constexpr const char* kDownloaderExcludePaths = "27295";

const char* DownloadStateName(UI_Window_Downloader::DownloadState state) {
  switch (state) {
    case UI_Window_Downloader::DownloadState::Idle: return "Idle";
    case UI_Window_Downloader::DownloadState::Downloading: return "Downloading";
    case UI_Window_Downloader::DownloadState::Finished: return "Finished";
    case UI_Window_Downloader::DownloadState::Failed: return "Failed";
    case UI_Window_Downloader::DownloadState::Incompatible: return "Incompatible";
  }
  // Reached only by a value outside the five named states, such as a cast integer.
  return "";
}

}  // namespace

// Run-time members such as progress and counters stay out of this table. It names the same four
// references that the copy constructor copies, so a new widget reference needs an entry in both
// places.
Engine::MemberTable UI_Window_Downloader::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_Downloader>("UI_Window_Downloader")
      .Base<KVRTWindow>()
      .Field("progressBar", &UI_Window_Downloader::progressBar)
      .Field("labelDebug", &UI_Window_Downloader::labelDebug)
      .Field("labelDownloadInfo", &UI_Window_Downloader::labelDownloadInfo)
      .Field("labelDownloadPercent", &UI_Window_Downloader::labelDownloadPercent)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Downloader);

// Progress, counters, the close permission and the looked-up text list start at their defaults, so
// a copy does not inherit a running download.
UI_Window_Downloader::UI_Window_Downloader(const UI_Window_Downloader& other)
    : KVRTWindow(other), progressBar(other.progressBar), labelDebug(other.labelDebug),
      labelDownloadInfo(other.labelDownloadInfo), labelDownloadPercent(other.labelDownloadPercent) {}

UI_Window_Downloader::~UI_Window_Downloader() = default;

// The list is created on the first call and outlives every window. It is returned by reference, so
// callers change the real list.
std::vector<std::shared_ptr<UI_Window_Downloader::DownloadItem>>& UI_Window_Downloader::DownloadList() {
  static std::vector<std::shared_ptr<DownloadItem>> list;
  return list;
}

std::vector<std::string> UI_Window_Downloader::InitExcludeBundlePathList() {
  return ListChartData::GetListWithDefID(kDownloaderExcludePaths).value_or(std::vector<std::string>{});
}

void UI_Window_Downloader::SetDownloadListToLevelPreload(LevelDef& level) {
  auto& list = DownloadList();
  // Cleared before the early return below, so a missing or already cached manifest leaves an empty
  // list instead of the previous level's entries.
  list.clear();
  const std::string name = CoreBundleManager::RepairBundleIDString("/Levels/" + level.BundleID());
  const std::shared_ptr<ManifestDef> manifest = ManifestChartData::GetDefWithDefName(name, false);
  if (!manifest || manifest->IsCached()) return;
  auto item = std::make_shared<DownloadItem>();
  item->bundlePath = manifest->defName;
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // signed char would give for bytes above 127.
  std::transform(item->bundlePath.begin(), item->bundlePath.end(), item->bundlePath.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  list.push_back(std::move(item));
}

// Describes the first item only. The remaining count includes that item and those still
// downloading, so three listed items give Remaining(3).
std::string UI_Window_Downloader::GetCurrentDownloadItemPathAndState() const {
  const auto& list = DownloadList();
  if (list.empty()) return "_downloadList is Clear";
  return "Bundle Path(" + list[0]->bundlePath + ") - State(" + DownloadStateName(list[0]->state) + ") - Remaining(" +
         Invariant::ToString(static_cast<int32_t>(list.size())) + ")";
}

float UI_Window_Downloader::_fadeMultiplier() const { return Engine::Time::deltaTime() * 2; }
// Scaled by frame time, so the pace does not depend on the frame rate: a 0.02 s frame moves the
// bar by 0.01. An empty bar thus needs about 2 s to fill, even when the downloads finish at once.
float UI_Window_Downloader::_maxDelta() const { return Engine::Time::deltaTime() * 0.5f; }

void UI_Window_Downloader::OnOpen() {
  KVRTWindow::OnOpen();
  instance_ = this;
  _desiredProgress = _currentProgress = 0;
  if (progressBar) progressBar->SetValue(0);
  _canClose = true;
  if (labelDebug) labelDebug->text.clear();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(OpenDownloadAndClose());
  StartCoroutine(UpdateDownloadInfo());
}

// Yields three times before the downloads begin, then waits for the whole list. Nothing here
// closes the window; MUpdate does that from the shown percentage.
Engine::Routine UI_Window_Downloader::OpenDownloadAndClose() {
  for (int i = 0; i < 3; ++i) co_yield nullptr;
  co_yield DownloadBundlesInList();
}

Engine::Routine UI_Window_Downloader::DownloadBundlesInList() {
  // A missing or non-positive limit would let no download start and the list never end: the
  // bundle manager then keeps its own limit.
  const int32_t limit = GlobalChartData::GetIntWithDefID(kDownloaderMaxConcurrent, 0);
  if (CoreBundleManager* bundles = CoreBundleManager::coreInstance(); bundles && limit > 0)
    bundles->overrideConcurrentDownloads = limit;
  auto& list = DownloadList();
  // Fixed once at the start, as the divisor for every later step. It is a float so that the share
  // keeps its fraction: with 4 items, the first finished one sets the target to 1 / 4 = 0.25.
  _totalItemNumber = static_cast<float>(list.size());
  _currentItemNumber = 0;
  Engine::Ref<UI_Window_Downloader> self(this);
  while (true) {
    if (list.empty()) {
      if (CoreBundleManager* bundles = CoreBundleManager::coreInstance()) bundles->overrideConcurrentDownloads.reset();
      co_return;
    }
    // The index moves on only past items that stay. With A, B, C and B finished, B is erased at
    // index 1, C slides into that place and is looked at next. Finished items therefore do not use
    // up the per-frame limit.
    for (size_t i = 0; i < list.size() && i < kItemsPerFrame;) {
      const std::shared_ptr<DownloadItem> item = list[i];
      if (item->state == DownloadState::Idle) {
        if (GCR* runner = GCR::instance()) runner->StartCoroutine(item->Download());
      } else if (item->state == DownloadState::Downloading) {
        if (self && self->labelDebug) self->labelDebug->text.clear();
      } else if (item->state == DownloadState::Finished) {
        ++_currentItemNumber;
        if (self) self->_desiredProgress = _currentItemNumber / _totalItemNumber;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++i;
    }
    co_yield Engine::WaitForEndOfFrame{};
  }
}

Engine::Routine UI_Window_Downloader::DownloadItem::Download() {
  // Set before the load is requested, so a later walk no longer finds the item idle and does not
  // start it twice.
  state = DownloadState::Downloading;
  if (CoreBundleManager* bundles = CoreBundleManager::coreInstance())
    co_yield bundles->LoadBundledAssetOfType(bundlePath, Engine::Object::StaticType(), nullptr,
                                             BundleLoadType::DownloadAsset, BundleQueue::HighPriority,
                                             AssetQualityLevel::Low, false, false);
  // Without a bundle manager the item comes straight here, so the list still drains.
  state = DownloadState::Finished;
}

Engine::Routine UI_Window_Downloader::UpdateDownloadInfo() {
  while (true) {
    // The lookup is repeated on each round until it succeeds, then the def is kept.
    if (!_bundleDownloaderDownloadingUpdatesDef)
      _bundleDownloaderDownloadingUpdatesDef = ListChartData::GetDefWithDefID(kDownloaderInfoTexts, false);
    if (const ListDef* texts = _bundleDownloaderDownloadingUpdatesDef.get()) {
      // An empty list asks for the range 0 to -1; the check below then rejects whatever index
      // comes back and the old text stays.
      const int32_t index = SharedUtils::Randomize(0, static_cast<int32_t>(texts->refs.size()) - 1);
      if (index >= 0 && static_cast<size_t>(index) < texts->refs.size() && labelDownloadInfo)
        labelDownloadInfo->text = LocalizationChartData::GetString(texts->refs[static_cast<size_t>(index)]);
    }
    co_yield Engine::WaitForSeconds{7};
  }
}

void UI_Window_Downloader::MUpdate() {
  KVRTWindow::MUpdate();
  _currentProgress = Engine::Mathf::MoveTowards(_currentProgress, _desiredProgress, _maxDelta());
  if (progressBar) progressBar->SetValue(_currentProgress);
  // Read back from the slider so that the text matches what the bar holds; without a bar the
  // internal value serves.
  const float shown = progressBar ? progressBar->value() : _currentProgress;
  const auto percent = static_cast<int32_t>(std::nearbyint(shown * 100));
  if (labelDownloadPercent) labelDownloadPercent->text = Invariant::ToString(percent) + "%";
  // The percentage is a whole number, so this means 100: a bar at 0.996 rounds to 100 and closes,
  // one at 0.994 shows 99 and stays. The flag is cleared before Close so that later frames do not
  // close again; OnOpen sets it anew.
  if (percent > 99 && _canClose) {
    _canClose = false;
    Close(true, false);
  }
}

void UI_Window_Downloader::MOnDestroy() {
  // Cleared only if it still points here, so a window opened later keeps its registration.
  if (instance_.get() == this) instance_ = nullptr;
  KVRTWindow::MOnDestroy();
}
