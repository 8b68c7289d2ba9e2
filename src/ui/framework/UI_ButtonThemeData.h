/*
 * Holds a button style under an id and a name. SetDataFromSrc fills the style from a live button
 * and the getters hand it out again; an entry built from id and name alone keeps the member
 * defaults.
 */
#pragma once
// One button style of a theme: transition, colour block, state sprites and click sound.
#include <string>

#include "engine/CanvasControls.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class CoreAudioSource;
class OVButton;

class UI_ButtonThemeData {
 public:
  UI_ButtonThemeData() = default;
  UI_ButtonThemeData(std::string id, std::string name) : _id(std::move(id)), _name(std::move(name)) {}
  UI_ButtonThemeData(std::string id, std::string name, const OVButton& src);

  void SetDefaults();
  // Overwrites the four style fields and leaves id and name alone.
  void SetDataFromSrc(const OVButton& src);

  const std::string& Id() const { return _id; }
  const std::string& Name() const { return _name; }
  void SetId(std::string id) { _id = std::move(id); }
  void SetName(std::string name) { _name = std::move(name); }
  Engine::SelectableTransition Transition() const { return _transition; }
  // A reference into this entry: copy it if the value must outlast a reset or the entry itself.
  const Engine::ColorBlock& ColorBlock() const { return _colorBlock; }
  const Engine::SpriteState& SpriteState() const { return _spriteState; }
  CoreAudioSource* ClickSound() const;

 private:
  friend class UI_ThemerReaderFields;  // the stored text form
  std::string _id;
  std::string _name;
  Engine::SelectableTransition _transition = Engine::SelectableTransition::ColorTint;
  Engine::ColorBlock _colorBlock;
  Engine::SpriteState _spriteState;
  Engine::Ref<CoreAudioSource> _clickSound;
};
