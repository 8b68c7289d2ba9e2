#pragma once
// The addresses, game-server host, ports and flags of one server tier. The built-in environments
// read every value from the build settings ("envProd.sfsPort", "envDev.ingressURL", ...; see
// docs/net.md) with the defaults of the table there: hosts on the loopback, the tiers' own ports
// and flags. Developer-machine tiers exist only when the setting "envDevMachines" names them.
#include <cstdint>
#include <string>

enum class ServerTier : int32_t;

struct KVRTServerEnvironment {
  std::string webAPIURL;
  std::string authenticatorURL;
  std::string playerSessionDataURL;
  std::string ingressURL;
  std::string sfsURL;
  int32_t sfsPort = 0;
  std::string masterblockServiceURL;
  std::string musicSequencerServiceURL;
  std::string likesCounterServiceURL;
  std::string blueboxURL;
  int32_t blueboxPort = 0;
  bool isDebug = false;
  bool isSecure = false;
  bool isUrlHardcoded = false;

  bool isIngress() const { return !ingressURL.empty(); }
  std::string ToString() const {
    return "webApi=" + webAPIURL + "  sfsURL=" + sfsURL + "  masterblockServiceURL=" + masterblockServiceURL;
  }

  // The environment of a tier: STAGE, PROD and LOCAL their own, a configured developer-machine
  // tier its own, any other value dev. The records live for the run (the log-in road changes
  // them in place).
  static KVRTServerEnvironment& ForTier(ServerTier tier);
  // Builds the environments again from the settings (tests, a new run).
  static void ResetForTesting();
};
