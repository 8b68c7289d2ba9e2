/*
 * Copies a button's style into a theme entry and resets an entry to its defaults.
 */
#include "ui/framework/UI_ButtonThemeData.h"

#include "core/audio/CoreAudioSource.h"
#include "ui/framework/OVControls.h"

UI_ButtonThemeData::UI_ButtonThemeData(std::string id, std::string name, const OVButton& src)
    : _id(std::move(id)), _name(std::move(name)) {
  SetDataFromSrc(src);
}

void UI_ButtonThemeData::SetDefaults() {
  // Id and name are moved out first because the assignment replaces every member: the entry keeps
  // its identity and loses its style.
  std::string id = std::move(_id), name = std::move(_name);
  *this = UI_ButtonThemeData(std::move(id), std::move(name));
}

void UI_ButtonThemeData::SetDataFromSrc(const OVButton& src) {
  _colorBlock = src.colors;
  _transition = src.transition;
  _spriteState = src.spriteState;
  _clickSound = src._clickSound;
}

CoreAudioSource* UI_ButtonThemeData::ClickSound() const { return _clickSound.get(); }
