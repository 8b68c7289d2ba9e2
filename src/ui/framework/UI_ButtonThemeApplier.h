#pragma once
// Themes an OVButton on its own object: click sound, transition, colour block and state sprites.
#include "engine/Object.h"
#include "ui/framework/UI_ThemeApplier.h"

class OVButton;

class UI_ButtonThemeApplier final : public UI_ThemeApplier {
  KVRT_TYPE(UI_ButtonThemeApplier, UI_ThemeApplier, "UI_ButtonThemeApplier")

 public:
  UI_ButtonThemeApplier() = default;
  UI_ButtonThemeApplier(const UI_ButtonThemeApplier& other) : UI_ThemeApplier(other) {}

  UI_Themer::Manifest GetDataOptions() override;
  bool AddThemeDataFromTarget(const std::string& inName) override;
  bool UpdateThemeDataFromTarget(const std::string& inId, const std::string& inName) override;
  void ApplyTheme() override;
  void DereferenceAssets() override;

 private:
  OVButton* Target();
  Engine::Ref<OVButton> _buttonTarget;
};
