/*
 * Stores a snapshot of a label's text style under an id and a name, for themes to apply later.
 */
#include "ui/framework/UI_TextThemeData.h"

#include "engine/Material.h"

UI_TextThemeData::UI_TextThemeData(std::string id, std::string name, const OVRichTextLabel& src, bool ignoreSizeSettings)
    : _id(std::move(id)), _name(std::move(name)) {
  SetDataFromSrc(src, ignoreSizeSettings);
}

void UI_TextThemeData::SetDefaults() {
  // The id and name are moved out first, because the assignment replaces the whole object;
  // everything else returns to its initial value.
  std::string id = std::move(_id), name = std::move(_name);
  *this = UI_TextThemeData(std::move(id), std::move(name));
}

void UI_TextThemeData::SetDataFromSrc(const OVRichTextLabel& src, bool inIgnoreSizeSettings) {
  _color = src.color;
  _fontAsset = src.font;
  _fontMaterial = src.renderedMaterial();
  _fontStyle = src.fontStyle;
  _useGradient = src.enableVertexGradient;
  _vertexGradient = src.colorGradient;
  _gradientPreset = src.colorGradientPreset;
  // The size fields keep their earlier values here, or their defaults when called from the
  // constructor.
  if (inIgnoreSizeSettings) return;
  _fontSize = src.fontSize;
  _autoSize = src.enableAutoSizing;
  _minFontSize = src.fontSizeMin;
  _maxFontSize = src.fontSizeMax;
}
