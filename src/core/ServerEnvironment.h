#pragma once
// One server set-up of the core: endpoints of a tier. Its values are per deployment.
#include <cstdint>
#include <string>

#include "core/GlobalSettingsEnums.h"

struct ServerEnvironment {
  std::string name;  // the record's name, by which it is looked up
  ServerTier tier = ServerTier::DEV;
  std::string webAPIHost;
  std::string ingressHost;
  std::string gameServerHost;
  int32_t gameServerPort = 0;
  std::string blueboxHost;
  int32_t blueboxPort = 0;
  bool isDebug = false;
  bool useSecure = false;

  bool IsIngress() const { return !ingressHost.empty(); }
  bool OverrideGameServerHost() const { return !gameServerHost.empty(); }
  // "webApi=" + web API host + "  issURL=" + game-server host.
  std::string ToString() const { return "webApi=" + webAPIHost + "  issURL=" + gameServerHost; }
};

