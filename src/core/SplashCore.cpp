/*
 * Instantiates the core template for the splash scene in one place and supplies its static table,
 * in which each row ties two names to the member that holds that manager.
 */
#include "core/SplashCore.h"

#include "core/CoreBaseImpl.h"

template class CoreBase<SplashCore>;

std::span<const CoreManagerField<SplashCore>> SplashCore::ManagerFields() {
  // Static storage keeps the returned span valid after the call.
  static constexpr CoreManagerField<SplashCore> kFields[] = {
      {"messageManager", "MessageManager", &SplashCore::messageManager},
      {"loadingManager", "LoadingManager", &SplashCore::loadingManager},
      {"globalSettingsManager", "GlobalSettingsManager", &SplashCore::globalSettingsManager},
      {"platformManager", "PlatformManager", &SplashCore::platformManager},
      {"chartDataManager", "ChartDataManager", &SplashCore::chartDataManager},
      {"splashManager", "CoreSplashManager", &SplashCore::splashManager},
  };
  return kFields;
}
