#pragma once
// A theme: one entry per manifest style of each kind (image, text, button) with its values. The
// look-ups take the first entry whose id equals the key, failing that the first whose name does.
// Entry pointers stay valid until the lists change (a manifest sync or an authoring call).
#include <string_view>
#include <vector>

#include "engine/TypeInfo.h"
#include "ui/framework/UI_ButtonThemeData.h"
#include "ui/framework/UI_ImageThemeData.h"
#include "ui/framework/UI_TextThemeData.h"

class UI_Theme {
  KVRT_TYPE_ROOT(UI_Theme, "UI_Theme")

 public:
  UI_Theme() = default;
  UI_Theme(const UI_Theme&) = default;
  virtual ~UI_Theme() = default;

  UI_ImageThemeData* GetImageThemeData(std::string_view inId);
  UI_TextThemeData* GetTextThemeData(std::string_view inId);
  UI_ButtonThemeData* GetButtonThemeData(std::string_view inId);

  std::vector<UI_ImageThemeData>& ImageThemeData() { return _imageThemeData; }
  std::vector<UI_TextThemeData>& TextThemeData() { return _textThemeData; }
  std::vector<UI_ButtonThemeData>& ButtonThemeData() { return _buttonThemeData; }
  const std::vector<UI_ImageThemeData>& ImageThemeData() const { return _imageThemeData; }
  const std::vector<UI_TextThemeData>& TextThemeData() const { return _textThemeData; }
  const std::vector<UI_ButtonThemeData>& ButtonThemeData() const { return _buttonThemeData; }

  std::string name;  // the theme's label for authors

 private:
  std::vector<UI_ImageThemeData> _imageThemeData;
  std::vector<UI_TextThemeData> _textThemeData;
  std::vector<UI_ButtonThemeData> _buttonThemeData;
};
