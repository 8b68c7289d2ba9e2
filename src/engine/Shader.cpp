/*
 * Finds shaders by name, making built-in ones on demand, and holds the global shader values. Find
 * prefers an existing asset; otherwise a name in the built-in table is made into an asset and
 * Build fills in its properties, keywords and raster state. The globals live apart from any
 * shader, in one table of typed values with a count of writes.
 */
#include "engine/Shader.h"

#include <algorithm>
#include <map>
#include <variant>

#include "engine/Color.h"
#include "engine/Texture.h"

namespace Engine {

namespace {

ShaderProperty Prop(std::string name, ShaderPropertyType type, Vector4 value = {}, std::string texture = "") {
  return {std::move(name), type, value, std::move(texture)};
}

// Sets a complete alpha-blend state, so a caller wanting a variation must change it after this
// call, as the additive shaders do.
void Transparent(Shader& s) {
  s.SetRenderQueue(3000);
  s.raster().srcBlend = BlendMode::SrcAlpha;
  s.raster().dstBlend = BlendMode::OneMinusSrcAlpha;
  s.raster().zWrite = false;
}

// Blend factors read from "_SrcBlend" / "_DstBlend", as the client's switchable shaders do.
void PropertyBlend(Shader& s) {
  s.AddProperty(Prop("_SrcBlend", ShaderPropertyType::Int, {1, 0, 0, 0}));
  s.AddProperty(Prop("_DstBlend", ShaderPropertyType::Int, {0, 0, 0, 0}));
  s.raster().srcBlendProperty = "_SrcBlend";
  s.raster().dstBlendProperty = "_DstBlend";
}

// Branches compare the exact name, case included. Unlit/Texture and Hidden/BlitCopy match none, so
// they get just the two common properties and keep the default raster state.
void Build(Shader& s) {
  const std::string& n = s.name();
  const Vector4 white{1, 1, 1, 1};
  s.AddProperty(Prop("_Color", ShaderPropertyType::Color, white));
  s.AddProperty(Prop("_MainTex", ShaderPropertyType::Texture, {}, "white"));
  if (n == "Unlit/Transparent" || n == "Sprites/Default" || n == "UI/Default" || n == "Particles/Alpha Blended" ||
      n == "Legacy Shaders/Particles/Alpha Blended") {
    Transparent(s);
    s.raster().cull = CullMode::Off;
  }
  if (n == "Sprites/Default" || n == "UI/Default") s.AddKeyword("PIXELSNAP_ON");
  // Clears only the texture name in the raster state; the _MainTex property added above stays
  // declared.
  if (n == "Unlit/Color") s.raster().textureProperty.clear();
  if (n == "Particles/Additive" || n == "Legacy Shaders/Particles/Additive") {
    Transparent(s);
    // Must follow Transparent, which sets OneMinusSrcAlpha here. With One, the alpha-scaled source
    // is added to the full destination colour.
    s.raster().dstBlend = BlendMode::One;
    s.raster().cull = CullMode::Off;
  }
  if (n == "Standard" || n == "Legacy Shaders/Diffuse" || n == "Mobile/Diffuse") {
    PropertyBlend(s);
    s.AddProperty(Prop("_Alpha", ShaderPropertyType::Float, {1, 0, 0, 0}));
    for (const char* k : {"ALPHA_ON", "ALPHA_OFF", "GLOW_ON", "GLOW_OFF"}) s.AddKeyword(k);
  }
}

// Find can make only the names listed here. A new built-in needs an entry, plus a branch in Build
// if the common properties are not enough.
const char* const kBuiltIn[] = {
    "Standard",          "Unlit/Texture",          "Unlit/Color",
    "Unlit/Transparent", "Sprites/Default",        "UI/Default",
    "Legacy Shaders/Diffuse", "Mobile/Diffuse",    "Particles/Alpha Blended",
    "Particles/Additive", "Legacy Shaders/Particles/Alpha Blended", "Legacy Shaders/Particles/Additive",
    "Hidden/BlitCopy",
};

}  // namespace

Shader::Shader(std::string name) : Asset(std::move(name)) {}

// Names stay unique: adding an existing name replaces the whole entry, type included, but keeps
// its position in the list.
void Shader::AddProperty(ShaderProperty property) {
  for (auto& p : properties_)
    if (p.name == property.name) {
      p = std::move(property);
      return;
    }
  properties_.push_back(std::move(property));
}

// The result points at the stored entry, so do not hold it across AddProperty, which may overwrite
// that entry. Null when the name is not declared.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const auto& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

std::vector<std::string> Shader::BuiltInNames() { return {std::begin(kBuiltIn), std::end(kBuiltIn)}; }

Shader* Shader::Find(std::string_view name) {
  // An existing shader hides the built-in of the same name. One awaiting destruction is passed
  // over, so a built-in can be made afresh in the meantime.
  for (Shader* s : FindAssetsOfType<Shader>())
    if (s->name() == name && !s->IsDestroyPending()) return s;
  const auto* it = std::find_if(std::begin(kBuiltIn), std::end(kBuiltIn), [&](const char* b) { return name == b; });
  if (it == std::end(kBuiltIn)) return nullptr;
  // Built-in shaders are made on first use and belong to the asset store like any other.
  Shader* made = Asset::Make<Shader>(std::string(name));
  // Build chooses its branches by the shader's name, so the name must already be set.
  Build(*made);
  return made;
}

// ---- global values ----

namespace {

using GlobalValue = std::variant<Ref<Texture>, Vector4, Color>;

// A name holds one value of one kind: setting a color under a name that held a texture replaces
// the texture.
struct Globals {
  std::map<std::string, GlobalValue, std::less<>> values;
  int writes = 0;
};

// One table for the whole process, made on first use; values last until they are overwritten or
// ResetGlobals clears them.
Globals& TheGlobals() {
  static Globals globals;
  return globals;
}

void SetGlobal(std::string_view name, GlobalValue value) {
  Globals& g = TheGlobals();
  g.values.insert_or_assign(std::string(name), std::move(value));
  // Counts every set, even one that stores an equal value again.
  ++g.writes;
}

// Null both for an unset name and for a value of another kind. A name set through SetGlobalColor
// is therefore not converted by GetGlobalVector, which answers its default.
template <class T>
const T* GetGlobal(std::string_view name) {
  const Globals& g = TheGlobals();
  const auto it = g.values.find(name);
  return it == g.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

// A null texture still makes an entry, so HasGlobal answers true for the name afterwards.
void Shader::SetGlobalTexture(std::string_view name, Texture* texture) { SetGlobal(name, Ref<Texture>(texture)); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& value) { SetGlobal(name, value); }
void Shader::SetGlobalColor(std::string_view name, const Color& value) { SetGlobal(name, value); }

Texture* Shader::GetGlobalTexture(std::string_view name) {
  const Ref<Texture>* texture = GetGlobal<Ref<Texture>>(name);
  return texture ? texture->get() : nullptr;
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
  const Vector4* value = GetGlobal<Vector4>(name);
  return value ? *value : Vector4{};
}

Color Shader::GetGlobalColor(std::string_view name) {
  const Color* value = GetGlobal<Color>(name);
  return value ? *value : Color{0, 0, 0, 0};
}

bool Shader::HasGlobal(std::string_view name) { return TheGlobals().values.contains(name); }
int Shader::GlobalWriteCount() { return TheGlobals().writes; }

// The count restarts as well, so it cannot be compared across a reset: three writes, a reset and
// three more writes show 3 both times.
void Shader::ResetGlobals() {
  TheGlobals().values.clear();
  TheGlobals().writes = 0;
}

}  // namespace Engine
