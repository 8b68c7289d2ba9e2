// Painting models in item colours, cycling colour variants, and the special materials of
// clothing-potion upgrades.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/AvatarAccessoryCustom.h"
#include "actors/fx/FXApplyParentAccessoryColor.h"
#include "actors/fx/SkinnedParticles.h"
#include "core/logging/Dbg.h"
#include "data/charts/ColorChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/ColorDef.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItemTextObject.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"
#include "util/misc/HSLColor.h"
#include "util/misc/IChangeableColor.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using OptColor = std::optional<Color>;

// The order pairs with colour slots 0, 1 and 2 in PaintThree, so reordering these names would send
// a variant's colours to the wrong channels.
constexpr std::array<std::string_view, 3> kColorProperties = {"_RedColor", "_GreenColor", "_BlueColor"};

// Case is ignored, so a shader called "FX/LightSide" matches the word "lightside"; the effect and
// alpha words below are therefore written in lower case.
bool Contains(std::string_view text, std::string_view word) { return SharedUtils::CaseInsensitiveContains(text, word); }

// A null material or one without a shader gives an empty name, so callers can pass an optional
// particle material without testing it first.
std::string ShaderName(const Material* m) { return m && m->shader() ? m->shader()->name() : std::string(); }

// What painting touches, gathered in one pre-order walk (inactive objects included): the first
// renderer of each object and the colour dependants (the effects of inactive objects only when
// asked). Type tests go through the engine's type chain, not dynamic_cast: painting runs often.
struct PaintTargets {
  // At most one per object, in the order of the walk.
  std::vector<Engine::Renderer*> renderers;
  // The first active one met; since parents are visited before children, an accessory on the root
  // wins over one further down.
  AvatarAccessoryCustom* accessory = nullptr;
  std::vector<FXApplyParentAccessoryColor*> effects;
  std::vector<DenItemTextObject*> texts;
};

// The component must not be null. The static_cast is sound because the type chain has just
// confirmed the kind, base types included, so a skinned renderer also answers as a Renderer.
template <class T>
T* As(Engine::Component* c) {
  return c->GetType().Is(T::StaticType()) ? static_cast<T*>(c) : nullptr;
}

// Recurses over the whole hierarchy and appends to out, visiting an object before its children.
// Renderers are taken whether active or not, so hidden parts already have the right colours when
// they are shown.
void Gather(const Engine::Transform& t, bool inactiveEffects, PaintTargets& out) {
  const GameObject* go = t.gameObject();
  // Activity in the hierarchy counts, so an active child under an inactive parent is treated as
  // inactive.
  const bool active = go->activeInHierarchy();
  bool hasRenderer = false;
  for (const auto& owned : go->components()) {
    Engine::Component* c = owned.get();
    if (!hasRenderer)
      if (auto* r = As<Engine::Renderer>(c)) {
        out.renderers.push_back(r);
        hasRenderer = true;
      }
    if (active && !out.accessory) out.accessory = As<AvatarAccessoryCustom>(c);
    if (active || inactiveEffects)
      if (auto* fx = As<FXApplyParentAccessoryColor>(c)) out.effects.push_back(fx);
    if (active)
      if (auto* text = As<DenItemTextObject>(c)) out.texts.push_back(text);
  }
  for (int i = 0; i < t.childCount(); ++i) Gather(*t.GetChild(i), inactiveEffects, out);
}

PaintTargets GatherTargets(const GameObject& object, bool inactiveEffects) {
  PaintTargets out;
  Gather(*object.transform(), inactiveEffects, out);
  return out;
}

// Every renderer's own material; a missing entry logs.
template <class Paint>
void ForEachOwnMaterial(const PaintTargets& targets, const GameObject& object, Paint paint) {
  // The log names the painted root object, not the renderer's own. A null entry skips just that
  // slot, and the remaining materials are still painted.
  for (Engine::Renderer* renderer : targets.renderers) {
    for (size_t i = 0; i < renderer->materialCount(); ++i) {
      Material* material = renderer->materialAt(i);
      if (!material) {
        Dbg::LogError("sharedMat is NULL for " + object.name());
        continue;
      }
      paint(material);
    }
  }
}

// An empty slot leaves its property as it is, since SetMatParam returns at once without a colour.
// With red and blue given and green empty, the material keeps its old green.
void PaintThree(const PaintTargets& targets, const GameObject& object, const std::array<OptColor, 3>& colors) {
  ForEachOwnMaterial(targets, object, [&colors](Material* m) {
    for (size_t i = 0; i < colors.size(); ++i) SharedUtils::SetMatParam(m, kColorProperties[i], colors[i]);
  });
}

// Runs after the materials are painted. The effects need three real colours, so an empty slot
// reaches them as white, although the materials keep their old value for that slot.
void RefreshDependants(const PaintTargets& targets, const std::array<OptColor, 3>& colors) {
  if (targets.accessory) targets.accessory->RefreshColors();
  const Color c1 = colors[0].value_or(Color::white()), c2 = colors[1].value_or(Color::white()),
              c3 = colors[2].value_or(Color::white());
  for (auto* fx : targets.effects) fx->ApplyColorManual(c1, c2, c3);
  for (auto* text : targets.texts) text->RefreshColor();
}

// Gives an empty slot when the id has no colour def, so one bad id doesn't stop the other two from
// being painted. The slot number, counted from 1, is used just for the log.
OptColor PrimaryOf(const std::string& id, int slot, const Engine::GameObject& object) {
  const auto def = ColorChartData::GetDefWithDefID(id, false);
  if (!def) {
    Dbg::LogError("ColorDef" + std::to_string(slot) + " " + id + " is NULL for " + object.name());
    return std::nullopt;
  }
  return def->primaryColor();
}

// Tolerates variants of any length: two colours leave the third slot empty, and colours past the
// third are dropped.
std::array<OptColor, 3> VariantColors(const std::vector<Color>& variant) {
  std::array<OptColor, 3> out;
  for (size_t i = 0; i < out.size() && i < variant.size(); ++i) out[i] = variant[i];
  return out;
}

// Made for steps of one: with 3 variants, -1 becomes 2 and 3 becomes 0. It is not a modulo, so 7
// also becomes 0. The count must be above zero, or the result would be no valid index.
int32_t WrapVariant(int32_t index, int32_t count) {
  if (index < 0) return count - 1;
  if (index >= count) return 0;
  return index;
}

// The recipes below write textures and colours to this copy, which keeps the upgrade material
// itself unchanged for the next item material that uses it.
Material* CopyOf(const Material* upgrade) { return Engine::Asset::Make<Material>(*upgrade); }

void CopyTexture(Material* to, std::string_view toProperty, const Material* from, std::string_view fromProperty) {
  to->SetTexture(toProperty, from->GetTexture(fromProperty));
}

// E's colour of the property when it has it, else opaque black.
Color ColorOrBlack(const Material* existing, std::string_view property) {
  return existing->HasProperty(property) ? existing->GetColor(property) : Color::black();
}

}  // namespace

// Writes only when the value would really change, and leaves out properties the material lacks. An
// empty colour means "keep the current one", which is how the three-colour overloads skip a slot.
void SharedUtils::SetMatParam(Engine::Material* material, std::string_view property, std::optional<Engine::Color> color) {
  if (!material || !color) return;
  // A value set on the material answers at once; else the shader's declared default.
  if (const Engine::Vector4* current = material->values().FindVector(property)) {
    // A property found among the material's own values needs no HasProperty check before it is
    // written.
    if (Color::FromVector4(*current) == *color) return;
  } else if (!material->HasProperty(property) || material->GetColor(property) == *color) {
    return;
  }
  material->SetColor(property, *color);
}

// Paints the single "_Color" property instead of the three channels, and passes the same colour
// three times to the dependants. An unknown id logs and changes nothing at all.
void SharedUtils::ChangeColor(Engine::GameObject* object, const std::string& colorDefID) {
  if (!object) return;
  const auto def = ColorChartData::GetDefWithDefID(colorDefID, false);
  if (!def) {
    Dbg::LogError("ColorDef1 " + colorDefID + " is NULL for " + object->name());
    return;
  }
  const Color primary = def->primaryColor();
  const PaintTargets targets = GatherTargets(*object, false);
  ForEachOwnMaterial(targets, *object, [primary](Material* m) { SetMatParam(m, "_Color", primary); });
  RefreshDependants(targets, {primary, primary, primary});
}

void SharedUtils::ChangeColor(Engine::GameObject* object, const std::string& id1, const std::string& id2,
                              const std::string& id3, const std::string&) {
  if (!object) return;
  const std::array<OptColor, 3> colors = {PrimaryOf(id1, 1, *object), PrimaryOf(id2, 2, *object),
                                          PrimaryOf(id3, 3, *object)};
  // This overload also gathers effects on inactive objects; the others reach just the active ones.
  const PaintTargets targets = GatherTargets(*object, true);
  PaintThree(targets, *object, colors);
  RefreshDependants(targets, colors);
}

// Takes ready colours, so there is no lookup and no log; an empty one leaves its channel alone.
void SharedUtils::ChangeColor(Engine::GameObject* object, std::optional<Engine::Color> c1, std::optional<Engine::Color> c2,
                              std::optional<Engine::Color> c3, std::optional<Engine::Color>) {
  if (!object) return;
  const std::array<OptColor, 3> colors = {c1, c2, c3};
  const PaintTargets targets = GatherTargets(*object, false);
  PaintThree(targets, *object, colors);
  RefreshDependants(targets, colors);
}

// Steps to the next or previous variant, paints it and reports its index. The caller passes
// newIndex back as currentIndex to go on cycling: with 4 variants, increasing from 3 gives 0 and
// decreasing from 0 gives 3.
void SharedUtils::ChangeColor(Engine::GameObject* object, PurchasableDef* def, int32_t currentIndex, int32_t& newIndex,
                              bool increase) {
  // Set before the early returns, so a null object or a def without variants yields index 0.
  newIndex = 0;
  if (!object) return;
  const std::vector<std::vector<Color>> variants = GetPurchasableAccessoryColorList(def);
  if (variants.empty()) {
    Dbg::LogError("No list of colors for: " + object->name());
    return;
  }
  // The empty list has been turned away above, so the count is at least 1 and the wrapped index
  // can be used directly.
  const int32_t index = WrapVariant(increase ? currentIndex + 1 : currentIndex - 1, static_cast<int32_t>(variants.size()));
  const std::array<OptColor, 3> colors = VariantColors(variants[static_cast<size_t>(index)]);
  const PaintTargets targets = GatherTargets(*object, false);
  PaintThree(targets, *object, colors);
  const Color c1 = colors[0].value_or(Color::white()), c2 = colors[1].value_or(Color::white()),
              c3 = colors[2].value_or(Color::white());
  // These components are reached through their interface and are not part of PaintTargets, so they
  // need a walk of their own. Empty slots are passed to them as white.
  for (Engine::Transform* t : CoreTransformExtensions::GetAllChildTransforms(object->transform()))
    for (auto* changeable : t->gameObject()->GetComponents<IChangeableColor>()) changeable->ChangeColor(c1, c2, c3);
  RefreshDependants(targets, colors);
  newIndex = index;
}

// Just avatar accessories and den items carry variants; another kind of def, or null, fails both
// casts and gives an empty list.
std::vector<std::vector<Engine::Color>> SharedUtils::GetPurchasableAccessoryColorList(PurchasableDef* def) {
  if (auto* accessory = dynamic_cast<AvatarAccessoryDef*>(def)) return accessory->colors();
  if (auto* denItem = dynamic_cast<DenAccessoryDef*>(def)) return denItem->colors();
  return {};
}

// The same choice of def kinds as GetPurchasableAccessoryColorList, but with the colour def ids in
// place of the resolved colours.
std::vector<std::vector<std::string>> SharedUtils::GetPurchasableAccessoryColorIDList(const PurchasableDef* def) {
  if (const auto* accessory = dynamic_cast<const AvatarAccessoryDef*>(def)) return accessory->colorDefIDs;
  if (const auto* denItem = dynamic_cast<const DenAccessoryDef*>(def)) return denItem->colorDefIDs;
  return {};
}

// A def without variants gives an empty list whatever the index. Otherwise the index must lie
// within the list: at() throws std::out_of_range for one past the end, and for a negative one,
// which the cast turns into a huge value.
std::vector<std::string> SharedUtils::GetPurchasableAccessoryColorIDs(const PurchasableDef* def, int32_t variantIndex) {
  const auto ids = GetPurchasableAccessoryColorIDList(def);
  if (ids.empty()) return {};
  return ids.at(static_cast<size_t>(variantIndex));
}

Engine::Color SharedUtils::SetColorHSL(Engine::Color color) { return HSLColor(color).ToRGBA(); }

void SharedUtils::SetTexture(Engine::Material* material, std::string_view property, Engine::Texture* texture) {
  if (!material || !material->HasProperty(property)) return;
  Engine::Texture* current = material->GetTexture(property);
  // Replaces a texture that is already there and does not fill an empty slot. Passing null clears
  // the slot if it held a texture.
  if (current && current != texture) material->SetTexture(property, texture);
}

Engine::Material* SharedUtils::CreateLightDarkSideMeshMaterialInstance(const Engine::Material* upgrade,
                                                                      Engine::Material* existing) {
  const std::string name = ShaderName(existing);
  if (Contains(name, "lightside") && Contains(name, "darkside")) return existing;
  Material* out = CopyOf(upgrade);
  CopyTexture(out, "_MainTex", existing, "_MainTex");
  for (const char* property : {"_RedColor", "_BlueColor", "_GreenColor"}) out->SetColor(property, existing->GetColor(property));
  return out;
}

// Keeps the item's texture and its red channel; green and blue stay those of the upgrade.
Engine::Material* SharedUtils::CreateCorruptionMaterialInstance(const Engine::Material* upgrade,
                                                               const Engine::Material* existing) {
  Material* out = CopyOf(upgrade);
  CopyTexture(out, "_MainTex", existing, "_MainTex");
  out->SetColor("_RedColor", ColorOrBlack(existing, "_RedColor"));
  return out;
}

// Carries over the item's texture and all three channels, so the glitter shows in the item's
// chosen colours.
Engine::Material* SharedUtils::CreateGlitterMaterialInstance(const Engine::Material* upgrade,
                                                            const Engine::Material* existing) {
  Material* out = CopyOf(upgrade);
  CopyTexture(out, "_MainTex", existing, "_MainTex");
  for (const std::string_view property : kColorProperties) out->SetColor(property, ColorOrBlack(existing, property));
  return out;
}

// Takes just the texture from the item; all colours come from the upgrade.
Engine::Material* SharedUtils::CreatePurityMaterialInstance(const Engine::Material* upgrade,
                                                           const Engine::Material* existing) {
  Material* out = CopyOf(upgrade);
  CopyTexture(out, "_MainTex", existing, "_MainTex");
  return out;
}

// Copies the colours but no texture, so the upgrade's own "_MainTex" remains in place.
Engine::Material* SharedUtils::CreateSpooklightMaterialInstance(const Engine::Material* upgrade,
                                                               const Engine::Material* existing) {
  Material* out = CopyOf(upgrade);
  for (const std::string_view property : kColorProperties) out->SetColor(property, ColorOrBlack(existing, property));
  return out;
}

Engine::Material* SharedUtils::CreateSweetHeartMaterialInstance(const Engine::Material* upgrade,
                                                               const Engine::Material* existing) {
  return CreatePurityMaterialInstance(upgrade, existing);
}

// The item's main texture goes into the pattern slot, and the upgrade's own "_MainTex" is left as
// it was.
Engine::Material* SharedUtils::CreateFlameMaterialInstance(const Engine::Material* upgrade,
                                                          const Engine::Material* existing) {
  Material* out = CopyOf(upgrade);
  CopyTexture(out, "_PatternTex", existing, "_MainTex");
  return out;
}

namespace {

// The effect words of the upgrade's shader names.
struct Effects {
  // Several flags can be set at once, as the words may come from two shader names; the order of
  // the tests in MeshInstance and ParticleInstance then decides which recipe applies.
  bool lightSide = false, darkSide = false, corruption = false, glitter = false, purity = false, spooklight = false,
       sweetHeart = false, fire = false;
  bool lightOrDark() const { return lightSide || darkSide; }
};

// The second name is optional, and a word in either name sets its flag. The braces fill Effects by
// position, so the words must stay in the order of its fields; note that the spooklight flag is
// found by the spelling "spooklite".
Effects EffectsOf(std::string_view a, std::string_view b = {}) {
  const auto has = [&](std::string_view word) { return Contains(a, word) || (!b.empty() && Contains(b, word)); };
  return {has("lightside"), has("darkside"), has("corruption"), has("glitter"),
          has("purity"),    has("spooklite"), has("sweet heart"), has("fire")};
}

// The alpha word contains the family word, so a shader is first placed in a family by the short
// word and then tested for the long one.
struct AlphaFamily {
  const char* word;
  const char* alphaWord;
};
// The order matters: UpgradeEntry asks for the first three families only, so a new entry placed
// before the end would change which ones it sees.
constexpr AlphaFamily kAlphaFamilies[] = {{"ice", "ice_alpha"},
                                          {"gummy", "gummy_alpha"},
                                          {"spooklite", "spooklite_alpha"},
                                          {"sweet heart", "sweet heart alpha"},
                                          {"fire", "fire_alpha"}};

// Whether the item material takes the particle material by its alpha family: none when the
// shader is in none of the first `families`.
std::optional<bool> AlphaFamilyChoice(std::string_view shaderName, size_t families) {
  // The first family that matches decides. A name with "gummy_alpha" gives true, and one with
  // plain "gummy" gives false, which rules out the particle material even at a transparent queue.
  // With three families, a "fire" shader gives no answer and the caller falls back to the queue.
  for (size_t i = 0; i < families; ++i)
    if (Contains(shaderName, kAlphaFamilies[i].word)) return Contains(shaderName, kAlphaFamilies[i].alphaWord);
  return std::nullopt;
}

// Queue above 2999 on the shader; or on the material itself unless the upgrade is light or dark side.
bool IsTransparent(const Material& existing, const Effects& effects) {
  if (existing.shader() && existing.shader()->renderQueue() > 2999) return true;
  // A material whose queue is raised to 3000 over a shader at 2000 counts as transparent for a
  // glitter upgrade, but not for a light or dark side one.
  return !effects.lightOrDark() && existing.renderQueue() > 2999;
}

// Picks the recipe by the first matching effect, so an upgrade that is both light side and glitter
// gets the light side one. With particle set, the last three recipes are passed over and the
// upgrade is copied as it is, taking nothing from the item.
Material* MeshInstance(const Effects& e, bool particle, Material* upgrade, Material* existing) {
  if (e.lightOrDark()) return SharedUtils::CreateLightDarkSideMeshMaterialInstance(upgrade, existing);
  if (e.corruption) return SharedUtils::CreateCorruptionMaterialInstance(upgrade, existing);
  if (e.glitter) return SharedUtils::CreateGlitterMaterialInstance(upgrade, existing);
  if (e.purity) return SharedUtils::CreatePurityMaterialInstance(upgrade, existing);
  if (e.spooklight && !particle) return SharedUtils::CreateSpooklightMaterialInstance(upgrade, existing);
  if (e.sweetHeart && !particle) return SharedUtils::CreateSweetHeartMaterialInstance(upgrade, existing);
  if (e.fire && !particle) return SharedUtils::CreateFlameMaterialInstance(upgrade, existing);
  return CopyOf(upgrade);
}

// Sets the float and the shader keyword together so that the two agree; changing one alone would
// leave the material's stored setting at odds with the enabled keyword.
void SetVertexScale(Material* m, bool on) {
  m->SetFloat("_UseVertexDataScale", on ? 1.0f : 0.0f);
  if (on)
    m->EnableKeyword("_USEVERTEXDATASCALE_ON");
  else
    m->DisableKeyword("_USEVERTEXDATASCALE_ON");
}

// Fits a glitter copy to its renderer. On a renderer that is not a particle one, vertex scaling is
// switched off and the tint is not applied, since that data comes from particle streams.
void GlitterParticles(Engine::Renderer* renderer, Material* m, Color tint) {
  auto* particles = dynamic_cast<Engine::ParticleSystemRenderer*>(renderer);
  if (!particles) {
    SetVertexScale(m, false);
    return;
  }
  using Stream = Engine::ParticleSystemVertexStream;
  m->SetColor("_TintColor", tint);
  // SizeXY adds each particle's size to the vertex data, beside the usual position, normal, colour
  // and UV.
  particles->SetActiveVertexStreams({Stream::Position, Stream::Normal, Stream::Color, Stream::UV, Stream::SizeXY});
  if (auto* system = renderer->gameObject()->GetComponent<Engine::ParticleSystem>()) {
    // Each sheet frame covers a fraction of the texture, so the scale grows by the larger tile
    // count: a 4 by 2 sheet turns a scale of 1.5 into 6.
    const auto& sheet = system->textureSheetAnimation();
    if (sheet.enabled)
      m->SetFloat("_TextureScale", m->GetFloat("_TextureScale") * static_cast<float>(std::max(sheet.numTilesX, sheet.numTilesY)));
  }
  // Particles drawn as meshes do not use the scale from vertex data; the other render modes do.
  SetVertexScale(m, particles->renderMode() != Engine::ParticleSystemRenderMode::Mesh);
}

// Prefers the particle system's start colour on a particle renderer, then the material's own red
// channel. The last resort is red, where the mesh recipe uses black.
Color CorruptionRed(Engine::Renderer* renderer, const Material& existing) {
  if (dynamic_cast<Engine::ParticleSystemRenderer*>(renderer))  // a final class: exactly that kind
    if (auto* system = renderer->gameObject()->GetComponent<Engine::ParticleSystem>()) return system->main().startColor;
  return existing.HasProperty("_RedColor") ? existing.GetColor("_RedColor") : Color::red();
}

// Builds the copy used on transparent items, with the item's texture as its alpha mask. Spooklight
// and purity upgrades get the mask alone, as no branch here handles them.
Material* ParticleInstance(const Effects& e, Engine::Renderer* renderer, Material* particle, Material* existing) {
  // An item that already wears this shader has its picture in "_AlphaMask", so applying the
  // upgrade again must read it from there. On the first application it is still in "_MainTex".
  Engine::Texture* mask = ShaderName(existing) == ShaderName(particle) ? existing->GetTexture("_AlphaMask")
                                                                        : existing->GetTexture("_MainTex");
  Material* out = CopyOf(particle);
  out->SetTexture("_AlphaMask", mask);
  if (e.lightOrDark()) {
    for (const char* property : {"_RedColor", "_BlueColor", "_GreenColor"}) out->SetColor(property, existing->GetColor(property));
  } else if (e.corruption) {
    out->SetColor("_RedColor", CorruptionRed(renderer, *existing));
  } else if (e.glitter) {
    // An item without a tint gets half grey at half opacity.
    const Color tint = existing->HasProperty("_TintColor") ? existing->GetColor("_TintColor") : Color(0.5f, 0.5f, 0.5f, 0.5f);
    GlitterParticles(renderer, out, tint);
  }
  return out;
}

// The path of one item material: none to leave it, else the new material.
Material* UpgradeEntry(Engine::Renderer* renderer, Material* existing, Material* mesh, Material* particle,
                       const Effects& effects) {
  const std::string name = ShaderName(existing);
  // Unlike the other word tests, this one respects case.
  if (name.find("Pack Crest Sprite") != std::string::npos) return nullptr;
  // A family answer settles the path by itself. Without one, a transparent queue or "cutout" in
  // the shader name leads to the particle path.
  const std::optional<bool> family = AlphaFamilyChoice(name, 3);
  const bool particlePath =
      family ? *family : (IsTransparent(*existing, effects) || Contains(name, "cutout"));
  if (!particlePath) return MeshInstance(effects, false, mesh, existing);
  // Without a particle material, transparent entries are left untouched; they do not fall back to
  // the mesh material. The overlay shader must match the whole name and is skipped just on this
  // path.
  if (!particle || name == "Unlit/GrayscaleOverlay") return nullptr;
  return ParticleInstance(effects, renderer, particle, existing);
}

}  // namespace

// Upgrades the materials of one renderer. Each entry chooses between the mesh and the particle
// material by its own shader, so one renderer can end up with both kinds.
void SharedUtils::ApplyMaterialToRenderer(Engine::Renderer* renderer, Engine::Material* meshMaterial,
                                          Engine::Material* particleMaterial) {
  if (!renderer || !meshMaterial) return;
  std::vector<Material*> list = renderer->materials();
  const std::string meshName = ShaderName(meshMaterial), particleName = ShaderName(particleMaterial);
  // The texture is written to the passed materials themselves, before any copy is made, so the
  // copies below inherit it and the caller's materials keep it. It comes from the first entry,
  // even for the later ones.
  if ((Contains(meshName, "sweet heart") || Contains(particleName, "sweet heart")) && !list.empty() && list[0]) {
    Engine::Texture* main = list[0]->GetTexture("_MainTex");
    meshMaterial->SetTexture("_MainTex", main);
    if (particleMaterial) particleMaterial->SetTexture("_MainTex", main);
  }
  Effects effects = EffectsOf(meshName, particleName);
  effects.sweetHeart = effects.fire = false;  // this road knows only the first six words
  for (Material*& entry : list) {
    if (!entry) continue;
    if (Material* replaced = UpgradeEntry(renderer, entry, meshMaterial, particleMaterial, effects)) entry = replaced;
  }
  // The loop changed a local list, so nothing shows on the renderer until it is set here. Entries
  // that were null or skipped go back as they were.
  renderer->SetMaterials(list);
}

// Upgrades the mesh and skinned mesh renderers under the copy, then attaches the effect. It
// differs from ApplyMaterialToRenderer in using all five alpha families and in not treating
// "cutout" shaders as transparent.
void SharedUtils::ApplyUpgradeMaterialToModel(Engine::GameObject* copy, const UpgradeMaterials& upgrade) {
  if (!copy || upgrade.IsNull()) return;
  // Gathered before the effect is attached, so the effect's own renderers are neither upgraded nor
  // made targets of its emitter.
  const std::vector<Engine::Renderer*> all = CoreTransformExtensions::GetAllComponentsOfType<Engine::Renderer>(copy->transform());
  for (Engine::Renderer* renderer : all) {
    const bool skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer) != nullptr;
    if (!skinned && !dynamic_cast<Engine::MeshRenderer*>(renderer)) continue;
    std::vector<Material*> list = renderer->materials();
    for (Material*& entry : list) {
      if (!entry) continue;
      // Skinned renderers prefer their own material and fall back to the mesh one; plain mesh
      // renderers use the mesh one. If the chosen one is null, the entry stays as it is.
      Material* u = skinned && upgrade.SkinnedMeshMaterial ? upgrade.SkinnedMeshMaterial : upgrade.MeshMaterial;
      if (!u) continue;
      // The effects are read before the particle material may take over, so the recipe follows the
      // mesh material's shader name even when the particle material is the one copied.
      const Effects effects = EffectsOf(ShaderName(u));
      const std::string name = ShaderName(entry);
      const std::optional<bool> family = AlphaFamilyChoice(name, std::size(kAlphaFamilies));
      const bool particle = family ? *family : IsTransparent(*entry, effects);
      // Without a particle material the mesh one stays in use, but particle remains true, so
      // MeshInstance still passes over the spooklight, sweet heart and fire recipes.
      if (particle && upgrade.ParticleMaterial) u = upgrade.ParticleMaterial;
      entry = MeshInstance(effects, particle, u, entry);
    }
    renderer->SetMaterials(list);
  }
  // An effect is created only when the template holds a SkinnedParticles, inactive children
  // included; the materials above are already replaced by then.
  if (!upgrade.FXTemplate || !upgrade.FXTemplate->GetComponentInChildren<SkinnedParticles>(true)) return;
  Engine::GameObject* fx = Instance(upgrade.FXTemplate);
  if (!fx) return;
  fx->transform()->SetParent(copy->transform(), false);
  // The emitter receives the whole gathered list, including renderers that the loop above skipped
  // because they are not meshes.
  if (auto* emitter = fx->GetComponentInChildren<SkinnedParticles>(true))
    for (Engine::Renderer* renderer : all) emitter->targetRenderers.emplace_back(renderer);
}
