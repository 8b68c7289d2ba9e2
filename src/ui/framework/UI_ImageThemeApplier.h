#pragma once
// Themes an OVImage on its own object. With `_ignoreFillAmount` (the default) the image keeps its
// own fill amount.
#include "engine/Object.h"
#include "ui/framework/UI_ThemeApplier.h"

class OVImage;

class UI_ImageThemeApplier final : public UI_ThemeApplier {
  KVRT_TYPE(UI_ImageThemeApplier, UI_ThemeApplier, "UI_ImageThemeApplier")

 public:
  UI_ImageThemeApplier() = default;
  UI_ImageThemeApplier(const UI_ImageThemeApplier& other) : UI_ThemeApplier(other), _ignoreFillAmount(other._ignoreFillAmount) {}

  bool _ignoreFillAmount = true;

  UI_Themer::Manifest GetDataOptions() override;
  bool AddThemeDataFromTarget(const std::string& inName) override;
  bool UpdateThemeDataFromTarget(const std::string& inId, const std::string& inName) override;
  void ApplyTheme() override;
  void DereferenceAssets() override;

 private:
  OVImage* Target();
  Engine::Ref<OVImage> _imageTarget;
};
