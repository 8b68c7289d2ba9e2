/*
 * Stores shader property values by name and answers reads for materials and property blocks.
 * MaterialValues holds separate lists for vectors, matrices and texture slots, each searched from
 * the front; colours, floats and ints are packed into the vector list. A Material read looks there
 * first and falls back to its shader's declared default for vectors, but to fixed values for
 * matrices and textures. A property block has no shader, so its fallbacks are fixed too.
 */
#include "engine/Material.h"

#include <algorithm>
#include <cmath>

#include "engine/Shader.h"
#include "engine/Texture.h"

namespace Engine {

namespace {

// Returns a pointer into the list, or null when the name is absent; a later insertion may move the
// elements and leave it dangling. The cast gives both returns one type, and its front() is not
// evaluated, so an empty list is fine.
template <class V>
auto* FindIn(V& list, std::string_view name) {
  for (auto& [key, value] : list)
    if (key == name) return &value;
  return static_cast<decltype(&list.front().second)>(nullptr);
}

Vector4 ToVector(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// ---- MaterialValues ----

const Vector4* MaterialValues::FindVector(std::string_view name) const { return FindIn(vectors_, name); }
const Matrix4x4* MaterialValues::FindMatrix(std::string_view name) const { return FindIn(matrices_, name); }
const MaterialValues::TextureSlot* MaterialValues::FindTexture(std::string_view name) const {
  return FindIn(textures_, name);
}

void MaterialValues::SetVector(std::string_view name, Vector4 value) {
  if (auto* v = FindIn(vectors_, name))
    *v = value;
  else
    vectors_.emplace_back(std::string(name), value);
}

void MaterialValues::SetMatrix(std::string_view name, const Matrix4x4& value) {
  if (auto* m = FindIn(matrices_, name))
    *m = value;
  else
    matrices_.emplace_back(std::string(name), value);
}

// Finds or adds the slot. Use the reference at once, since adding another texture name can move
// it.
MaterialValues::TextureSlot& MaterialValues::TextureFor(std::string_view name) {
  if (auto* t = FindIn(textures_, name)) return *t;
  textures_.emplace_back(std::string(name), TextureSlot{});
  return textures_.back().second;
}

bool MaterialValues::Has(std::string_view name) const {
  return FindVector(name) || FindMatrix(name) || FindTexture(name);
}

void MaterialValues::Clear() {
  vectors_.clear();
  matrices_.clear();
  textures_.clear();
}

// ---- Material ----

Material::Material(Shader* shader) : Asset(shader ? shader->name() : std::string("New Material")), shader_(shader) {}

Material::Material(const Material& source)
    : Asset(source),
      shader_(source.shader_),
      values_(source.values_),
      keywords_(source.keywords_),
      renderQueue_(source.renderQueue_) {}

bool Material::HasProperty(std::string_view name) const {
  return values_.Has(name) || (shader_ && shader_->FindProperty(name));
}

Vector4 Material::DefaultVector(std::string_view name) const {
  // Without a shader, or when the shader does not declare the name, the result is a
  // value-initialised vector.
  if (const Shader* s = shader_.get())
    if (const ShaderProperty* p = s->FindProperty(name)) return p->defaultValue;
  return {};
}

Color Material::GetColor(std::string_view name) const { return ToColor(GetVector(name)); }
void Material::SetColor(std::string_view name, Color value) { values_.SetVector(name, ToVector(value)); }
// Floats live in x, so reading a colour this way gives its red channel.
float Material::GetFloat(std::string_view name) const { return GetVector(name).x; }
// Overwrites all four components: a colour set under the same name is lost.
void Material::SetFloat(std::string_view name, float value) { values_.SetVector(name, {value, 0, 0, 0}); }
// Ints are stored as floats, exact up to 16777216 in magnitude; lround takes halves away from
// zero, so 2.5 reads as 3 and -2.5 as -3.
int Material::GetInt(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }
void Material::SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

Vector4 Material::GetVector(std::string_view name) const {
  const Vector4* v = values_.FindVector(name);
  return v ? *v : DefaultVector(name);
}

void Material::SetVector(std::string_view name, Vector4 value) { values_.SetVector(name, value); }

Matrix4x4 Material::GetMatrix(std::string_view name) const {
  const Matrix4x4* m = values_.FindMatrix(name);
  return m ? *m : Matrix4x4::identity();
}

void Material::SetMatrix(std::string_view name, const Matrix4x4& value) { values_.SetMatrix(name, value); }

Texture* Material::GetTexture(std::string_view name) const {
  const auto* slot = values_.FindTexture(name);
  return slot ? slot->texture.get() : nullptr;
}

// Setting null empties the texture but keeps the slot, with its scale and offset, so HasProperty
// still finds the name.
void Material::SetTexture(std::string_view name, Texture* texture) { values_.TextureFor(name).texture = texture; }

Vector2 Material::GetTextureScale(std::string_view name) const {
  const auto* slot = values_.FindTexture(name);
  return slot ? slot->scale : Vector2{1, 1};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) { values_.TextureFor(name).scale = scale; }

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const auto* slot = values_.FindTexture(name);
  return slot ? slot->offset : Vector2{0, 0};
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) { values_.TextureFor(name).offset = offset; }

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  // Removes every copy, as SetShaderKeywords can store duplicates.
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

int Material::renderQueue() const {
  // Any negative setting, not just -1, defers to the shader, whose queue is read afresh on each
  // call.
  if (renderQueue_ >= 0) return renderQueue_;
  return shader_ ? shader_->renderQueue() : 2000;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  shader_ = other.shader_;
  values_ = other.values_;
  keywords_ = other.keywords_;
  renderQueue_ = other.renderQueue_;
}

// Writes the blend into this material, which may itself be a or b. A name set on one side only
// blends with the other side's shader default; a name set on neither is left alone. With values 2
// and 6, t = 0.25 gives 2 + 4 * 0.25 = 3.
void Material::Lerp(const Material& a, const Material& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto blend = [&](const std::string& name) {
    const Vector4 x = a.GetVector(name), y = b.GetVector(name);
    values_.SetVector(name, {Mix(x.x, y.x, t), Mix(x.y, y.y, t), Mix(x.z, y.z, t), Mix(x.w, y.w, t)});
  };
  // Names are copied out first: when this material is a or b, blend can append to the very list
  // being walked, which would invalidate the loop.
  std::vector<std::string> names;
  for (const auto& [name, v] : a.values_.vectors()) names.push_back(name);
  for (const auto& [name, v] : b.values_.vectors())
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  for (const auto& name : names) blend(name);
}

// ---- MaterialPropertyBlock ----

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) { values_.SetVector(name, ToVector(value)); }
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { values_.SetVector(name, {value, 0, 0, 0}); }
void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* texture) {
  values_.TextureFor(name).texture = texture;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  const Vector4* v = values_.FindVector(name);
  // An unset name reads as a default Color; HasProperty tells it apart from a value that was set.
  return v ? ToColor(*v) : Color{};
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  const Vector4* v = values_.FindVector(name);
  return v ? v->x : 0.0f;
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
  const Vector4* v = values_.FindVector(name);
  return v ? *v : Vector4{};
}

Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
  const auto* slot = values_.FindTexture(name);
  return slot ? slot->texture.get() : nullptr;
}

}  // namespace Engine
