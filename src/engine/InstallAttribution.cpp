#include "engine/InstallAttribution.h"

namespace Engine {

InstallAttribution::InstallAttribution() : ScriptedLayer("InstallAttribution") {
  OnEvent("initialised", [this](std::span<const std::string>) {
    initialised_ = true;
    initialisedEvent.Invoke();
  });
  OnEvent("conversion_data", [this](std::span<const std::string> args) {
    std::map<std::string, std::string> data;
    for (const std::string& a : args) {
      const size_t eq = a.find('=');
      if (eq == std::string::npos || eq == 0) Reject("wants key=value arguments");
      data[a.substr(0, eq)] = a.substr(eq + 1);
    }
    conversionData.Invoke(data);
  });
  OnEvent("conversion_failed", [this](std::span<const std::string> args) {
    conversionFailed.Invoke(args.empty() ? std::string("failed") : args[0]);
  });
  OnEvent("deep_link", [this](std::span<const std::string> args) {
    if (args.empty() || args[0].empty()) Reject("wants an address");
    deepLink.Invoke(args[0]);
  });
}

void InstallAttribution::Initialize(const std::string&) { Call("Initialize"); }
void InstallAttribution::Start() { Call("Start"); }

}  // namespace Engine
