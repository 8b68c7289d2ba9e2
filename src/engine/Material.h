#pragma once
// A material: a shader and property values (colour, float, int, vector, matrix, texture with
// scale and offset), enabled keywords and a render queue (-1: the shader's). Values not set read
// the shader's declared default. Copying a material copies everything; renderers make such a copy
// on the first access to their own material.
//
// MaterialPropertyBlock: values a renderer draws with on top of its materials, without copying them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "engine/Shader.h"
#include "engine/Texture.h"

namespace Engine {

// Property values by name, in setting order. Shared by materials and property blocks.
class MaterialValues {
 public:
  struct TextureSlot {
    Ref<Texture> texture;
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
  };

  const Vector4* FindVector(std::string_view name) const;  // colours, vectors, floats (x), ints (x)
  const Matrix4x4* FindMatrix(std::string_view name) const;
  const TextureSlot* FindTexture(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value);
  void SetMatrix(std::string_view name, const Matrix4x4& value);
  TextureSlot& TextureFor(std::string_view name);
  bool Has(std::string_view name) const;
  void Clear();
  bool empty() const { return vectors_.empty() && matrices_.empty() && textures_.empty(); }

  const std::vector<std::pair<std::string, Vector4>>& vectors() const { return vectors_; }
  const std::vector<std::pair<std::string, TextureSlot>>& textures() const { return textures_; }

 private:
  std::vector<std::pair<std::string, Vector4>> vectors_;
  std::vector<std::pair<std::string, Matrix4x4>> matrices_;
  std::vector<std::pair<std::string, TextureSlot>> textures_;
};

class Material final : public Asset {
  KVRT_TYPE(Material, Object, "Engine.Material")

 public:
  explicit Material(Shader* shader);
  Material(const Material& source);  // a copy with the same name
  ~Material() override = default;

  Shader* shader() const { return shader_.get(); }
  // Keeps the values; the render queue follows the new shader unless set.
  void SetShader(Shader* shader) { shader_ = shader; }

  // Declared by the shader, or set on this material.
  bool HasProperty(std::string_view name) const;

  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  int GetInt(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value);
  Matrix4x4 GetMatrix(std::string_view name) const;
  void SetMatrix(std::string_view name, const Matrix4x4& value);
  Texture* GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, Texture* texture);
  Vector2 GetTextureScale(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);

  // "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }
  void SetShaderKeywords(std::vector<std::string> keywords) { keywords_ = std::move(keywords); }

  // The queue set on the material, else the shader's (2000 without a shader).
  int renderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  int rawRenderQueue() const { return renderQueue_; }

  // Takes shader, values, keywords and queue of `other` (the name stays).
  void CopyPropertiesFromMaterial(const Material& other);
  // Colours, vectors and floats between `a` and `b` at t (clamped to 0..1); textures, matrices
  // and keywords stay.
  void Lerp(const Material& a, const Material& b, float t);

  const MaterialValues& values() const { return values_; }

 private:
  Vector4 DefaultVector(std::string_view name) const;

  Ref<Shader> shader_;
  MaterialValues values_;
  std::vector<std::string> keywords_;
  int renderQueue_ = -1;
};

class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, Color value);
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetVector(std::string_view name, Vector4 value) { values_.SetVector(name, value); }
  void SetMatrix(std::string_view name, const Matrix4x4& value) { values_.SetMatrix(name, value); }
  void SetTexture(std::string_view name, Texture* texture);
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Texture* GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const { return values_.Has(name); }
  bool isEmpty() const { return values_.empty(); }
  void Clear() { values_.Clear(); }
  const MaterialValues& values() const { return values_; }

 private:
  MaterialValues values_;
};

}  // namespace Engine
