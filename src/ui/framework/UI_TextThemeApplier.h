#pragma once
// Themes an OVRichTextLabel on its own object. With `_ignoreSizeSettings` (the default) the label
// keeps its font size, auto-size flag and size limits.
#include "engine/Object.h"
#include "ui/framework/UI_ThemeApplier.h"

class OVRichTextLabel;

class UI_TextThemeApplier final : public UI_ThemeApplier {
  KVRT_TYPE(UI_TextThemeApplier, UI_ThemeApplier, "UI_TextThemeApplier")

 public:
  UI_TextThemeApplier() = default;
  UI_TextThemeApplier(const UI_TextThemeApplier& other) : UI_ThemeApplier(other), _ignoreSizeSettings(other._ignoreSizeSettings) {}

  bool _ignoreSizeSettings = true;

  UI_Themer::Manifest GetDataOptions() override;
  bool AddThemeDataFromTarget(const std::string& inName) override;
  bool UpdateThemeDataFromTarget(const std::string& inId, const std::string& inName) override;
  void ApplyTheme() override;
  void DereferenceAssets() override;

 private:
  OVRichTextLabel* Target();
  Engine::Ref<OVRichTextLabel> _textTarget;
};
