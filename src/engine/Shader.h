#pragma once
// Shaders by name: built in, or made by content (bundles) and found while they live. A shader
// declares its properties with defaults, its keywords, render queue, level of detail and the
// raster settings the rasteriser follows: blend factors (fixed or read from int properties),
// the colour and texture property names, culling and depth.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Math.h"

namespace Engine {

struct Color;
class Texture;

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5 };

// Blend factor codes as materials store them ("_SrcBlend" 5 = source alpha...).
enum class BlendMode {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10,
};

enum class CullMode { Off = 0, Front = 1, Back = 2 };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;         // colours and vectors; x for floats and ints
  std::string defaultTexture;   // "white", "black", "grey" or "" (none)
};

struct ShaderRaster {
  BlendMode srcBlend = BlendMode::One;
  BlendMode dstBlend = BlendMode::Zero;
  // When set, the material's int property of that name gives the factor instead.
  std::string srcBlendProperty;
  std::string dstBlendProperty;
  std::string colorProperty = "_Color";
  std::string textureProperty = "_MainTex";
  CullMode cull = CullMode::Back;
  bool zWrite = true;
  bool zTest = true;
};

class Shader final : public Asset {
  KVRT_TYPE(Shader, Object, "Engine.Shader")

 public:
  explicit Shader(std::string name);
  Shader(const Shader&) = default;
  ~Shader() override = default;

  // The live shader of that name (content first, then the built-in set); nullptr when none.
  static Shader* Find(std::string_view name);
  // Names of the built-in shaders.
  static std::vector<std::string> BuiltInNames();

  int maximumLOD() const { return maximumLOD_; }
  void SetMaximumLOD(int lod) { maximumLOD_ = lod; }
  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  bool isSupported() const { return true; }

  const std::vector<ShaderProperty>& properties() const { return properties_; }
  void AddProperty(ShaderProperty property);
  const ShaderProperty* FindProperty(std::string_view name) const;
  int GetPropertyCount() const { return static_cast<int>(properties_.size()); }

  const std::vector<std::string>& keywords() const { return keywords_; }
  void AddKeyword(std::string keyword) { keywords_.push_back(std::move(keyword)); }

  // Global values, read by every material that sets no value of its own: a table by name. Each
  // set counts one write; an unset name reads back none (texture) or zero (vector, colour).
  static void SetGlobalTexture(std::string_view name, Texture* texture);
  static void SetGlobalVector(std::string_view name, const Vector4& value);
  static void SetGlobalColor(std::string_view name, const Color& value);
  static Texture* GetGlobalTexture(std::string_view name);
  static Vector4 GetGlobalVector(std::string_view name);
  static Color GetGlobalColor(std::string_view name);
  static bool HasGlobal(std::string_view name);
  static int GlobalWriteCount();
  // Forgets every global value and the count (a new runtime).
  static void ResetGlobals();

  ShaderRaster& raster() { return raster_; }
  const ShaderRaster& raster() const { return raster_; }

 private:
  int maximumLOD_ = -1;
  int renderQueue_ = 2000;
  std::vector<ShaderProperty> properties_;
  std::vector<std::string> keywords_;
  ShaderRaster raster_;
};

}  // namespace Engine
