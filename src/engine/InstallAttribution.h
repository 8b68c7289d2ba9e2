#pragma once
// A stand-in for the install-attribution SDK, scripted (engine/ScriptedLayer.h): initialise with
// a developer key (never kept or logged) and start; events "initialised", "conversion_data"
// (key=value arguments), "conversion_failed" (error) and "deep_link" (an address).
// It sends nothing and collects nothing. Threads: main thread only.
#include <map>
#include <string>

#include "engine/Delegate.h"
#include "engine/ScriptedLayer.h"

namespace Engine {

class InstallAttribution : public ScriptedLayer {
 public:
  InstallAttribution();

  void Initialize(const std::string& developerKey);
  void Start();
  bool initialised() const { return initialised_; }

  Delegate<void()> initialisedEvent;
  Delegate<void(const std::map<std::string, std::string>& data)> conversionData;
  Delegate<void(const std::string& error)> conversionFailed;
  Delegate<void(const std::string& url)> deepLink;

 private:
  bool initialised_ = false;
};

}  // namespace Engine
