#pragma once
// The fit check of the customizer, least form: how often it was forced closed and told that an
// accessory changed, and whether the player may use it (`userAccess`, a plain answer). No fits
// are edited, saved or shown.
#include <cstdint>

#include "core/SceneBehaviour.h"

class UI_FitCheck : public SceneBehaviour {
  KVRT_TYPE(UI_FitCheck, SceneBehaviour, "UI_FitCheck")

 public:
  UI_FitCheck() = default;
  UI_FitCheck(const UI_FitCheck& other) = default;

  inline static bool userAccess = false;
  static bool UserAccess() { return userAccess; }
  bool isOpen = false;
  int32_t forceCloses = 0;
  int32_t accessoryChanges = 0;
  void ForceClose() {
    ++forceCloses;
    isOpen = false;
  }
  void OnAccessoryAttached() { ++accessoryChanges; }
};
