#pragma once
// Base of the theme appliers: a component on a canvas control naming one style (`_dataId`, an id
// or a name; "none" leaves the control unthemed). It applies the style each time it is enabled
// and, while enabled, on every ThemeChangedMessage; `_editMode` stops applying so authors edit
// the control's own values. A style missing from the current theme, or a missing control, is
// left alone silently.
#include <string>

#include "core/SceneBehaviour.h"
#include "ui/framework/UI_Themer.h"

class ThemeChangedMessage;

class UI_ThemeApplier : public SceneBehaviour {
  KVRT_TYPE(UI_ThemeApplier, SceneBehaviour, "UI_ThemeApplier")

 public:
  UI_ThemeApplier() = default;
  UI_ThemeApplier(const UI_ThemeApplier& other) : SceneBehaviour(other), _dataId(other._dataId), _editMode(other._editMode) {}

  std::string _dataId = "none";
  bool _editMode = false;

  virtual void OnBeforeSerialize() {}
  virtual void OnAfterDeserialize() {}
  virtual UI_Themer::Manifest GetDataOptions() = 0;
  virtual bool AddThemeDataFromTarget(const std::string& inName) = 0;
  virtual bool UpdateThemeDataFromTarget(const std::string& inId, const std::string& inName) = 0;
  virtual void ApplyTheme() = 0;
  virtual void DereferenceAssets() = 0;

  void OnThemeChanged(ThemeChangedMessage& message);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The themer when this applier should apply now, else none.
  UI_Themer* ThemerToApply() const;
};
