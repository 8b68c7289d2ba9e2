/*
 * Declares the splash scene's core: a set of manager references, plus the table function through
 * which code can reach them by name.
 */
#pragma once
#include <span>

#include "core/CoreBase.h"

// The core of the scene "Splash".
class SplashCore : public CoreBase<SplashCore> {
  KVRT_TYPE(SplashCore, CoreBase<SplashCore>, "SplashCore")

 public:
  SplashCore() = default;
  SplashCore(const SplashCore& other) = default;

  // Each reference has the base type, so a single member-pointer type fits every row of the table.
  Engine::Ref<ManagerBase> messageManager;         // MessageManager
  Engine::Ref<ManagerBase> loadingManager;         // LoadingManager
  Engine::Ref<ManagerBase> globalSettingsManager;  // GlobalSettingsManager
  Engine::Ref<ManagerBase> platformManager;        // PlatformManager
  Engine::Ref<ManagerBase> chartDataManager;       // ChartDataManager
  Engine::Ref<ManagerBase> splashManager;          // CoreSplashManager

  static std::span<const CoreManagerField<SplashCore>> ManagerFields();
};

// Including files rely on the instantiation in the source file.
extern template class CoreBase<SplashCore>;
