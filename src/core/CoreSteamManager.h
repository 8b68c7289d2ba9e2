/*
 * Declares two managers with no behaviour of their own: the second derives from the first and adds
 * the instance macro, and both leave everything else to CoreManagerBase, including what a copy
 * carries over.
 */
#pragma once
#include "core/CoreManagerBase.h"

// An empty manager that keeps its place in the start-up order.
class CoreSteamManager : public CoreManagerBase<CoreSteamManager> {
  KVRT_TYPE(CoreSteamManager, CoreManagerBase<CoreSteamManager>, "CoreSteamManager")

 public:
  CoreSteamManager() = default;
  CoreSteamManager(const CoreSteamManager& other) = default;
};

class KVRTSteamManager : public CoreSteamManager {
  KVRT_TYPE(KVRTSteamManager, CoreSteamManager, "KVRTSteamManager")
  KVRT_MANAGER_INSTANCE(KVRTSteamManager, CoreSteamManager)

 public:
  KVRTSteamManager() = default;
  KVRTSteamManager(const KVRTSteamManager& other) = default;
};
