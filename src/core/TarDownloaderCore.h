#pragma once
#include <span>

#include "core/CoreBase.h"

// The core of the scene "TarDownloader" (it has no message manager).
class TarDownloaderCore : public CoreBase<TarDownloaderCore> {
  KVRT_TYPE(TarDownloaderCore, CoreBase<TarDownloaderCore>, "TarDownloaderCore")

 public:
  TarDownloaderCore() = default;
  TarDownloaderCore(const TarDownloaderCore& other) = default;

  Engine::Ref<ManagerBase> loadingManager;         // LoadingManager
  Engine::Ref<ManagerBase> globalSettingsManager;  // GlobalSettingsManager
  Engine::Ref<ManagerBase> platformManager;        // PlatformManager
  Engine::Ref<ManagerBase> chartDataManager;       // ChartDataManager
  Engine::Ref<ManagerBase> tarDownloaderManager;   // CoreTarDownloaderManager

  static std::span<const CoreManagerField<TarDownloaderCore>> ManagerFields();
};

extern template class CoreBase<TarDownloaderCore>;
