#pragma once
// Keeps a logged-in player in the world: while a level is loaded it sends "ka" once per send
// interval in which a touch was counted (touches count from second 1 of the period on), and shows
// the idle warning "17859" once per period when no "ka" went for the warning interval. A sent
// "ka" starts a new period. The intervals are global integers read when the script starts.
// Main thread only.
#include <cstdint>

#include "core/ManagedBehaviour.h"

class KeepAlive : public ManagedBehaviour {
  KVRT_TYPE(KeepAlive, ManagedBehaviour, "KeepAlive")

 public:
  KeepAlive() = default;
  KeepAlive(const KeepAlive& other) = default;

  int32_t WARNING_INTERVAL_SEC = 240;
  int32_t SEND_INTERVAL_SEC = 180;
  int32_t SEND_INTERVAL_SEC_MINIGAME = 10;

  void MStart() override;
  void MUpdate() override;

  void OnTouchReceived();
  void WarnUserAboutLoomingKickage();
  void SendKeepAlive();
  void RestartKeepAlive();

  float elapsedTime() const { return _elapsedTime; }
  bool warningSent() const { return _warningSent; }

 private:
  float _elapsedTime = 0;
  bool _warningSent = false;
  bool _sendKeepAliveMessageNextSendInterval = false;
};
