/*
 * Instantiates the core template for the tar downloader scene in one place and supplies the static
 * table that ties each manager's two names to its member.
 */
#include "core/TarDownloaderCore.h"

#include "core/CoreBaseImpl.h"

template class CoreBase<TarDownloaderCore>;

std::span<const CoreManagerField<TarDownloaderCore>> TarDownloaderCore::ManagerFields() {
  // Static storage keeps the rows alive for the returned span.
  static constexpr CoreManagerField<TarDownloaderCore> kFields[] = {
      {"loadingManager", "LoadingManager", &TarDownloaderCore::loadingManager},
      {"globalSettingsManager", "GlobalSettingsManager", &TarDownloaderCore::globalSettingsManager},
      {"platformManager", "PlatformManager", &TarDownloaderCore::platformManager},
      {"chartDataManager", "ChartDataManager", &TarDownloaderCore::chartDataManager},
      {"tarDownloaderManager", "CoreTarDownloaderManager", &TarDownloaderCore::tarDownloaderManager},
  };
  return kFields;
}
