#pragma once
// Hides its object in fake-server mode (shows it when isDisabled is cleared in the scene data),
// once, when the object starts.
#include "core/SceneBehaviour.h"

class DisableOnFakeServer : public SceneBehaviour {
  KVRT_TYPE(DisableOnFakeServer, SceneBehaviour, "DisableOnFakeServer")

 public:
  DisableOnFakeServer() = default;
  DisableOnFakeServer(const DisableOnFakeServer& other) = default;

  bool isDisabled = true;

 protected:
  void Start() override;
};
