/*
 * Fills a theme's image style from a live OVImage, or puts it back to its defaults.
 */
#include "ui/framework/UI_ImageThemeData.h"

#include "engine/Sprite.h"
#include "ui/framework/OVControls.h"

UI_ImageThemeData::UI_ImageThemeData(std::string id, std::string name, const OVImage& src)
    : _id(std::move(id)), _name(std::move(name)) {
  SetDataFromSrc(src);
}

void UI_ImageThemeData::SetDefaults() {
  // Moved out first, because the assignment below replaces the whole object, the name included.
  std::string name = std::move(_name);
  *this = UI_ImageThemeData(std::string(), std::move(name));
}

// The id and name stay as they are.
void UI_ImageThemeData::SetDataFromSrc(const OVImage& src) {
  _sprite = src.sprite;
  _color = src.color;
  _useOverridePixelsPerUnit = src.useOverridePixelsPerUnit();
  _overridePixelsPerUnit = src.overridePixelsPerUnit();
  _type = src.type;
  _fillCenter = src.fillCenter;
  _fillMethod = src.fillMethod;
  _fillAmount = src.fillAmount;
  _fillClockwise = src.fillClockwise;
  _fillOrigin = src.fillOrigin;
  _preserveAspect = src.preserveAspect;
}
