#pragma once
// The egg excavator of the dinosaur level, least form: the enabled excavator as `instance()`
// and whether eggs can be dug up now, as the last "Network.pems" for the egg limiter reported
// (false until the first report). The looks, the progress bar, the keeper and the 2D store are
// not built here.
#include "core/ManagedBehaviour.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Object.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/SystemMessages.h"
#include "util/InvariantNumber.h"

class DinoEggExcavator : public ManagedBehaviour {
  KVRT_TYPE(DinoEggExcavator, ManagedBehaviour, "DinoEggExcavator")

 public:
  static constexpr const char* kEggLimiterDefId = "73279";

  DinoEggExcavator() = default;
  DinoEggExcavator(const DinoEggExcavator& other) : ManagedBehaviour(other) {}
  ~DinoEggExcavator() override {
    if (_instance.get() == this) _instance = nullptr;
  }

  static DinoEggExcavator* instance() { return _instance.get(); }
  bool EggsAvailable() const { return _eggsAvailable; }
  void OnMachineStatus(RateLimiterStatusMessage& message) {
    if (Invariant::ToString(message.DefId) == kEggLimiterDefId) _eggsAvailable = message.Active;
  }

 protected:
  void MOnEnable() override {
    _instance = this;
    if (!listening_) {
      CoreMessageManager::AddListener(NetworkEventID::OnEggMachineStatus, this, &DinoEggExcavator::OnMachineStatus);
      listening_ = true;
    }
  }
  void MOnDisable() override {
    if (listening_) {
      CoreMessageManager::RemoveListener(NetworkEventID::OnEggMachineStatus, this, &DinoEggExcavator::OnMachineStatus);
      listening_ = false;
    }
    if (_instance.get() == this) _instance = nullptr;
  }

 private:
  bool _eggsAvailable = false;
  bool listening_ = false;
  inline static Engine::Ref<DinoEggExcavator> _instance;
};
