#pragma once
// The chart of the table "ManifestChart" in "charts_bundles_" + platform: one row per
// downloadable bundle. Converts bundle paths ("/levels/forest/") and file names
// ("android_levels_forest") into each other, finds the entry of a path at a quality, and keeps
// the bundle cache: outdated files removed at start-up, aged files pruned for space.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/BundleEnums.h"
#include "data/ChartDataObject.h"
#include "data/defs/ManifestDef.h"

class ManifestChartData : public ChartDataObject<ManifestDef, ManifestChartData> {
  KVRT_TYPE(ManifestChartData, ChartDataObject<>, "ManifestChartData")

 public:
  // The file-name extension of bundle files, in names, addresses and packaged lists alike.
  static constexpr std::string_view kBundleExtension = ".bundle";

  ManifestChartData() = default;
  ManifestChartData(const ManifestChartData& other) : ChartDataObject(other) {}

  std::string DatabaseName() const override { return "charts_bundles"; }
  bool PlatformSpecific() const override { return true; }
  bool HasInit() const override { return true; }
  // Deletes cached bundles whose hash is not the manifest's.
  Engine::Routine Init() override;

  // The "useNewDb" setting of the bundle database (false without it or on an error).
  bool UseNewDownloadUrl();

  // Four suffixes per quality, the unsuffixed name second for all but None.
  static const std::array<std::string_view, 4>& GetPostFixesInOrder(AssetQualityLevel quality);
  static std::shared_ptr<ManifestDef> GetDefWithPathAndQualityLevel(std::string_view inPath, AssetQualityLevel inQualityLevel,
                                                                    bool inShowErrors = true);
  static std::string GetFilePathFromBundleID(std::string_view inBundleID, bool inEditorMode = false);
  // "", "-1" unchanged; else lower case, "//" -> "/", '_' -> '/', '/' at both ends.
  static std::string RepairBundleID(std::string_view text);
  static std::string GetBundleIDFromFilePath(std::string_view fileName);
  // Letters, digits, '.', '-', '_'; not empty, no "..", not starting with '.'.
  static bool IsPlainName(std::string_view text);

  // Persistent folder + "BundleCache" / "TarBundleCache" (made when missing); "" without one.
  static std::string BundleCacheFolderPath();
  static std::string BundleTarCacheFolderPath();
  // True when the bytes fit or aged files (total hours) freed them; see docs/data.md.
  static bool PruneBundleCache(double inPruneAgeInHours, int64_t inRequiredBytes = -1,
                               bool inResetOnRequiredMBFailure = false);
  // Deletes every file of both caches last written at least `inPruneAgeInHours` (total hours)
  // ago, archive markers of the tar cache kept; a listing or delete failure is logged and ends it.
  static void PruneAgedBundleFiles(double inPruneAgeInHours);
  static void ClearBundleCache();
  static void ClearTarBundleCache();
  static void FastPlayModeReset();

 private:
  std::optional<bool> _useNewDownloadUrl;
};
