#pragma once
// A one-time hint kept as seen in the player's local saves, least form: the times it was
// marked seen, counted (the hint is neither shown nor removed).
#include <cstdint>

#include "core/ManagedBehaviour.h"

class UI_PlayerPrefsTutorial : public ManagedBehaviour {
  KVRT_TYPE(UI_PlayerPrefsTutorial, ManagedBehaviour, "UI_PlayerPrefsTutorial")

 public:
  UI_PlayerPrefsTutorial() = default;
  UI_PlayerPrefsTutorial(const UI_PlayerPrefsTutorial&) = default;

  void SetAsSeen() { ++seen; }
  int32_t seen = 0;
};
