#pragma once
// A label showing the time left until an expiry of the server's world clock, every update while
// active: "dd:hh:mm:ss" with days, "hh:mm:ss" (hours 0 to 23, whole days dropped) without, and
// "00:00:00:00" once expired. Without an expiry nothing is written.
#include <optional>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"
#include "util/DateTime.h"

namespace Engine {
class UILabel;
}

class UI_Countdown : public ManagedBehaviour {
  KVRT_TYPE(UI_Countdown, ManagedBehaviour, "UI_Countdown")

 public:
  UI_Countdown() = default;
  UI_Countdown(const UI_Countdown& other) = default;

  Engine::Ref<Engine::UILabel> label;

  void Setup(std::optional<DateTime> inTimeSpan, bool showDays);
  void MUpdate() override;

 private:
  std::optional<DateTime> _dateExpiration;
  bool _showDays = false;
};
