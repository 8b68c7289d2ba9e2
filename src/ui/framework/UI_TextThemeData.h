/*
 * Holds one text style that sync creates, names and drops, and that the themer looks up by id or
 * name. An entry is filled in one of three ways: default members plus id and name, a copy taken
 * from a label, or the stored text read straight into the private fields. The manifest decides
 * which name belongs to an id; the entry repeats it and is overwritten on a sync when they differ.
 */
#pragma once
// One text style of a theme: colour, font asset and material, size settings, style flags and
// vertex gradient.
#include <cstdint>
#include <string>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "ui/framework/OVControls.h"

class UI_TextThemeData {
 public:
  UI_TextThemeData() = default;
  UI_TextThemeData(std::string id, std::string name) : _id(std::move(id)), _name(std::move(name)) {}
  UI_TextThemeData(std::string id, std::string name, const OVRichTextLabel& src, bool ignoreSizeSettings);

  void SetDefaults();
  // Copies the label's look; the size settings only when `inIgnoreSizeSettings` is false.
  void SetDataFromSrc(const OVRichTextLabel& src, bool inIgnoreSizeSettings);

  const std::string& Id() const { return _id; }
  const std::string& Name() const { return _name; }
  // An id absent from the text manifest makes the next sync drop the entry.
  void SetId(std::string id) { _id = std::move(id); }
  void SetName(std::string name) { _name = std::move(name); }
  Engine::Color Color() const { return _color; }
  OVFontAsset* FontAsset() const { return _fontAsset.get(); }
  Engine::Material* FontMaterial() const { return _fontMaterial.get(); }
  float FontSize() const { return _fontSize; }
  bool AutoSize() const { return _autoSize; }
  float MinFontSize() const { return _minFontSize; }
  float MaxFontSize() const { return _maxFontSize; }
  int32_t FontStyle() const { return _fontStyle; }
  bool UseGradient() const { return _useGradient; }
  const OVVertexGradient& VertexGradient() const { return _vertexGradient; }
  OVColorGradient* GradientPreset() const { return _gradientPreset.get(); }

 private:
  friend class UI_ThemerReaderFields;  // the stored text form
  std::string _id;
  std::string _name;
  // These initialisers are the look a newly synced entry starts with, and what a key absent from
  // the stored text leaves in place.
  Engine::Color _color = Engine::Color::white();
  Engine::Ref<OVFontAsset> _fontAsset;
  Engine::Ref<Engine::Material> _fontMaterial;
  float _fontSize = 12;
  bool _autoSize = false;
  float _minFontSize = 8;
  float _maxFontSize = 30;
  int32_t _fontStyle = 0;
  bool _useGradient = false;
  OVVertexGradient _vertexGradient;
  Engine::Ref<OVColorGradient> _gradientPreset;
};
