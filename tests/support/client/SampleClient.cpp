#include "support/client/SampleClient.h"

#include "content/CoreBundleManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "net/connection/NetworkManager.h"
#include "shared/CoreStatics.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace TestSupport {

Engine::RuntimeOptions SampleClientOptions(const ChartHost& host) {
  Engine::RuntimeOptions o;
  o.packagedRoot = SamplePackagePath();
  o.settings["DevBaseURL"] = host.BaseUrl();
  return o;
}

void ResetClientStatics() {
  ResetCoreStatics();
  CoreMessageManager::FastPlayModeReset();
  CoreBundleManager::FastPlayModeReset();
  PersistentDataPathUtil::Reset();
  NetworkManager::ResetStaticsForTesting();
}

}  // namespace TestSupport
