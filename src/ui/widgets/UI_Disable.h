#pragma once
// Switch-offs of templates: `UI_Disable` deactivates its own object on demand;
// `UI_DisableAlpha` and `UI_DisableRimLight`, when enabled in the user interface, switch the
// material keyword "ALPHA_ON" or "RIMLIGHT_ON" off in every material of the mesh renderers
// under the object.
#include "core/ManagedBehaviour.h"

class UI_Disable : public ManagedBehaviour {
  KVRT_TYPE(UI_Disable, ManagedBehaviour, "UI_Disable")

 public:
  UI_Disable() = default;
  UI_Disable(const UI_Disable& other) = default;
  void Disable();
};

class UI_DisableAlpha : public ManagedBehaviour {
  KVRT_TYPE(UI_DisableAlpha, ManagedBehaviour, "UI_DisableAlpha")

 public:
  UI_DisableAlpha() = default;
  UI_DisableAlpha(const UI_DisableAlpha& other) = default;
  void MOnEnable() override;
};

class UI_DisableRimLight : public ManagedBehaviour {
  KVRT_TYPE(UI_DisableRimLight, ManagedBehaviour, "UI_DisableRimLight")

 public:
  UI_DisableRimLight() = default;
  UI_DisableRimLight(const UI_DisableRimLight& other) = default;
  void MOnEnable() override;
};
