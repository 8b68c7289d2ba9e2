/*
 * Holds the look of an image apart from any live image, so that it can be kept under an id and a
 * name and written to an OVImage later. Values come in from a source image or from the defaults at
 * the fields. They go out one by one through the getters.
 */
#pragma once
// One image style of a theme: sprite, colour, pixels-per-unit override and fill settings.
#include <string>

#include "engine/CanvasGraphic.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

class OVImage;

class UI_ImageThemeData {
 public:
  // Ends in the two-argument constructor through SetDefaults, with id and name empty.
  UI_ImageThemeData() { SetDefaults(); }
  // Leaves the style fields at the initialisers below, which SetDefaults relies on.
  UI_ImageThemeData(std::string id, std::string name) : _id(std::move(id)), _name(std::move(name)) {}
  UI_ImageThemeData(std::string id, std::string name, const OVImage& src);

  // Every field but the name back to its default (the id becomes empty).
  void SetDefaults();
  void SetDataFromSrc(const OVImage& src);

  const std::string& Id() const { return _id; }
  const std::string& Name() const { return _name; }
  void SetId(std::string id) { _id = std::move(id); }
  void SetName(std::string name) { _name = std::move(name); }
  // Null when the style has no sprite.
  Engine::Sprite* Sprite() const { return _sprite.get(); }
  Engine::Color Color() const { return _color; }
  bool UseOverridePixelsPerUnit() const { return _useOverridePixelsPerUnit; }
  float OverridePixelsPerUnit() const { return _overridePixelsPerUnit; }
  Engine::ImageType Type() const { return _type; }
  bool FillCenter() const { return _fillCenter; }
  Engine::FillMethod FillMethod() const { return _fillMethod; }
  float FillAmount() const { return _fillAmount; }
  bool FillClockwise() const { return _fillClockwise; }
  int32_t FillOrigin() const { return _fillOrigin; }
  bool PreserveAspect() const { return _preserveAspect; }

 private:
  friend class UI_ThemerReaderFields;  // the stored text form
  std::string _id;
  std::string _name;
  Engine::Ref<Engine::Sprite> _sprite;
  Engine::Color _color = Engine::Color::white();
  bool _useOverridePixelsPerUnit = false;
  // Copied both ways even while the flag above is off.
  float _overridePixelsPerUnit = 100;
  Engine::ImageType _type = Engine::ImageType::Simple;
  bool _fillCenter = true;
  Engine::FillMethod _fillMethod = Engine::FillMethod::Horizontal;
  float _fillAmount = 1;
  bool _fillClockwise = true;
  int32_t _fillOrigin = 0;
  bool _preserveAspect = false;
};
