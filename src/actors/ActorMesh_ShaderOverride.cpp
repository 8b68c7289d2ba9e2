/*
 * Dresses an actor's body in the special material look its record asks for. Setup binds the mesh
 * and record, SetupOverride turns the record into a look type and a bundle id, and
 * ApplyMaterialBundle downloads that bundle. ApplyDownloadedAsset then takes the material from the
 * bundle's first mesh renderer, the carrier, adapts it to each body renderer and assigns it.
 * MUpdate starts the chain again when the ghost status effect ends or the UI variant no longer
 * fits. The download serial and the _downloading flag keep overlapping requests apart.
 */
#include "actors/ActorMesh_ShaderOverride.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/fx/EffectMaterials.h"
#include "actors/fx/GlitterRainbowEffectData.h"
#include "actors/fx/SkinnedParticles.h"
#include "core/logging/Dbg.h"
#include "data/catalogue/WishDefs.h"
#include "data/defs/AvatarDef.h"
#include "economy/StatusEffectManager.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "model/ActorInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "util/SharedUtils.h"
#include "util/misc/JavaRandom.h"
#include "util/misc/JavaUtilsExtensions.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::Ref;
using Engine::Renderer;
using Engine::SkinnedMeshRenderer;
using Engine::Transform;
using Type = ActorMeshShaderOverrideType;

namespace {

// The status effect that is asked about, not a bundle: the ghost look itself has its own row in
// kLooks.
constexpr const char* kGhostEffect = "71924";

// Ignores case. An empty `part` is found in any text that is not empty. The cast matters because
// tolower is undefined for negative char values.
bool Contains(std::string_view text, std::string_view part) {
  auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

struct LookRow {
  Type type;
  const char* bundle;
};

// The look operations' bundles by type.
constexpr LookRow kLooks[] = {
    {Type::Gold, "74839"},
    {Type::Galaxy, "80693"},           {Type::PartialGalaxy, "80693"},         {Type::GalaxyPotion, "80693"},
    {Type::GalaxyGold, "80878"},       {Type::PartialGalaxyGold, "80878"},
    {Type::Sapphire, "83297"},         {Type::PartialSapphire, "83297"},
    {Type::SapphireGold, "83298"},     {Type::PartialSapphireGold, "83298"},
    {Type::Ghost, "71927"},
    {Type::RainbowGalaxy, "85708"},    {Type::PartialRainbowGalaxy, "85708"},
    {Type::Lightside, "85709"},        {Type::PartialLightside, "85709"},      {Type::LightsideToken, "85709"},
    {Type::Darkside, "85710"},         {Type::PartialDarkside, "85710"},       {Type::DarksideToken, "85710"},
    {Type::Glacier, "86236"},          {Type::PartialGlacier, "86236"},
    {Type::GlacierRainbow, "86237"},   {Type::PartialGlacierRainbow, "86237"},
    {Type::Gummy, "89103"},            {Type::PartialGummy, "89103"},
    {Type::GummyRainbow, "89104"},     {Type::PartialGummyRainbow, "89104"},
    {Type::Corruption, "89902"},       {Type::PartialCorruption, "89902"},
    {Type::Glitter, "92814"},          {Type::PartialGlitter, "92814"},
    {Type::GlitterRainbow, "92815"},   {Type::PartialGlitterRainbow, "92815"},
    {Type::RainbowGalaxyColor1, "94912"},
    {Type::Opalescent, "95412"},       {Type::PartialOpalescent, "95412"},
    {Type::OpalescentRare, "95413"},   {Type::PartialOpalescentRare, "95413"},
    {Type::Spooklight, "96330"},       {Type::PartialSpooklight, "96330"},
    {Type::SpooklightRare, "96329"},   {Type::PartialSpooklightRare, "96329"},
    {Type::Purified, "96332"},         {Type::PartialPurified, "96332"},
    {Type::SweetHeart, "98438"},       {Type::PartialSweetHeart, "98438"},
    {Type::SweetHeartRare, "98437"},   {Type::PartialSweetHeartRare, "98437"},
    {Type::SapphireShamrock, "98944"}, {Type::PartialSapphireShamrock, "98944"},
    {Type::Flame, "101459"},           {Type::PartialFlame, "101459"},
    {Type::FlameRare, "101458"},       {Type::PartialFlameRare, "101458"},
};

// Null when the record lacks the attribute, when its value is the given "none" value, or when the
// item found is not a wish trait. A null `noneValue` skips the second test.
std::shared_ptr<WishTraitDef> Trait(const ActorInfo& record, const char* attribute, const char* noneValue) {
  const auto it = record.Attributes.find(attribute);
  if (it == record.Attributes.end() || (noneValue && it->second == noneValue)) return nullptr;
  return std::dynamic_pointer_cast<WishTraitDef>(ItemDefs::GetDef(InventoryType::Unknown, it->second));
}

// How a renderer relates to a trait's mesh node name.
enum class Match { Contains, Equals };
struct TraitRule {
  const char* attribute;
  const char* noneValue;
  Match match;
};

// Whether the renderer takes a partial look; `secondSlotOnly` for the dragon's body rule.
bool IsTraitRenderer(const ActorInfo& record, const std::string& rendererName, bool& secondSlotOnly) {
  // Reset first, because the caller reads it after each call whatever the result.
  secondSlotOnly = false;
  // True as soon as one rule matches. A rule whose trait is absent is skipped, so it cannot match
  // by accident.
  auto any = [&](std::initializer_list<TraitRule> rules) {
    for (const TraitRule& rule : rules) {
      const std::shared_ptr<WishTraitDef> trait = Trait(record, rule.attribute, rule.noneValue);
      if (!trait) continue;
      if (rule.match == Match::Contains ? Contains(rendererName, trait->meshNodeName)
                                        : rendererName == trait->meshNodeName)
        return true;
    }
    return false;
  };
  constexpr Match C = Match::Contains, E = Match::Equals;
  if (record.IsUnicorn()) return any({{"85375", nullptr, C}, {"85377", nullptr, E}, {"85378", nullptr, E}});
  if (record.IsDragon()) {
    // The traits are tried before the body rule, so a renderer that matches a trait has
    // secondSlotOnly left false and takes the look as a whole, even with "_body" in its name.
    if (any({{"88239", "88205", C}, {"88240", "88211", E}, {"88241", "88219", E}, {"88243", nullptr, E}}))
      return true;
    secondSlotOnly = Contains(rendererName, "_body");
    return secondSlotOnly;
  }
  if (record.isGriffin()) return any({{"91846", nullptr, C}, {"91848", nullptr, E}, {"91847", nullptr, E}});
  if (record.IsJackalope())
    return any({{"94431", nullptr, C}, {"94432", nullptr, E}, {"94433", nullptr, E}, {"94434", nullptr, E}});
  if (record.IsPhoenix())
    return any({{"97520", nullptr, C}, {"97521", nullptr, C}, {"97523", nullptr, C}, {"97522", nullptr, C}});
  if (record.IsKitsune())
    return any({{"100042", nullptr, C}, {"100040", nullptr, C}, {"100041", nullptr, C}, {"100043", nullptr, C}});
  // Other species have no trait renderers, so a partial look leaves their materials alone.
  return false;
}

// An element animal keeps the component without a look.
bool IsElementAnimal(const ActorInfo& record) {
  const struct {
    bool species;
    const char* attribute;
    const char* noneValue;
  } elements[] = {{record.IsDragon(), "88400", "88459"},
                  {record.IsJackalope(), "94468", "94469"},
                  {record.IsPhoenix(), "97524", "97607"}};
  for (const auto& element : elements) {
    // The first row whose species and attribute both fit decides alone. A dragon whose "88400" is
    // "88459" therefore yields false at once.
    if (!element.species || !record.Attributes.count(element.attribute)) continue;
    return Trait(record, element.attribute, element.noneValue) != nullptr;
  }
  return false;
}

// Without a material the colour is black with zero alpha, so callers need no null test of their
// own.
Color ColorOf(const Material* material, std::string_view name) {
  return material ? material->GetColor(name) : Color{0, 0, 0, 0};
}

}  // namespace

// Gold is the one type with a separate UI bundle: "75152" there, "74839" elsewhere. No value means
// the type has no look, which SetupOverride takes as the sign to remove the component.
std::optional<std::string> ActorMesh_ShaderOverride::LookBundleID(Type type, bool isUI) {
  if (type == Type::Gold && isUI) return std::string("75152");
  for (const LookRow& row : kLooks)
    if (row.type == type) return std::string(row.bundle);
  return std::nullopt;
}

// A full look and its partial form can share a bundle, as Gummy and PartialGummy share "89103";
// this test is what separates them. A partial type added to kLooks must be listed here too, or its
// look would be applied as a full one.
bool ActorMesh_ShaderOverride::IsOverrideTypePartial(Type type) {
  switch (type) {
    case Type::PartialGalaxy: case Type::PartialGalaxyGold: case Type::PartialSapphire:
    case Type::PartialSapphireGold: case Type::PartialRainbowGalaxy: case Type::PartialLightside:
    case Type::PartialDarkside: case Type::PartialGlacier: case Type::PartialGlacierRainbow:
    case Type::PartialGummy: case Type::PartialGummyRainbow: case Type::PartialCorruption:
    case Type::PartialGlitter: case Type::PartialGlitterRainbow: case Type::PartialOpalescent:
    case Type::PartialOpalescentRare: case Type::PartialSpooklight: case Type::PartialSpooklightRare:
    case Type::PartialPurified: case Type::PartialSweetHeart: case Type::PartialSweetHeartRare:
    case Type::PartialSapphireShamrock: case Type::PartialFlame: case Type::PartialFlameRare: return true;
    default: return false;
  }
}

// The token types are left out on purpose of the colour step: these four get full saturation and
// brightness, while tokens keep the values of the source colour.
bool ActorMesh_ShaderOverride::IsOverrideTypeLightDark(Type type) {
  return type == Type::Lightside || type == Type::Darkside || type == Type::PartialLightside ||
         type == Type::PartialDarkside;
}

// Walks from mesh to actor to record to user and gives -1 as soon as one link is missing.
int32_t ActorMesh_ShaderOverride::OwnerUserId() const {
  ActorMesh* mesh = _mesh.get();
  ActorBase* actor = mesh ? mesh->actorBase() : nullptr;
  const std::shared_ptr<ActorInfo> record = actor ? actor->info() : nullptr;
  const std::shared_ptr<UserInfo> owner = record ? record->userInfo() : nullptr;
  return owner ? owner->sfsUserId() : -1;
}

void ActorMesh_ShaderOverride::Setup(ActorMesh* inActorMesh, std::shared_ptr<ActorInfo> inActorInfo,
                                     bool noGhostEffect) {
  _mesh = inActorMesh;
  _info = std::move(inActorInfo);
  // Cleared before the query, so a second Setup with ghost effects disallowed does not keep the
  // flag of the first.
  _hasGhostStatusEffect = false;
  _noGhostEffectAllowed = noGhostEffect;
  if (!_noGhostEffectAllowed)
    if (const StatusEffectManager* effects = StatusEffectManager::instance())
      _hasGhostStatusEffect = effects->IsActiveStatusEffect(kGhostEffect, OwnerUserId());
  Transform* parent = transform() ? transform()->parent() : nullptr;
  // The parent's layer decides, not the component's own object; without a parent the look is the
  // world variant.
  _isUI = parent && parent->gameObject()->layer() == Engine::LayerMask::NameToLayer("UI");
  SetupOverride(_isUI);
}

void ActorMesh_ShaderOverride::SetupOverride(bool isUI) {
  if (!_info) return;
  // Read from the record each time, so a rerun from MUpdate picks up the type that holds now.
  _overrideType = _info->MaterialOverrideType(_noGhostEffectAllowed);
  if (const std::optional<std::string> bundle = LookBundleID(_overrideType, isUI)) {
    ApplyMaterialBundle(isUI, *bundle);
  } else if (!IsElementAnimal(*_info)) {
    // Only a body that shows a look needs its own materials back; a component that never
    // applied one asks for nothing (the refresh would set up this component again, for ever).
    ActorMesh* mesh = _mesh.get();
    if (ActorBase* actor = mesh ? mesh->actorBase() : nullptr; actor && _setupComplete)
      actor->UpdateAppearanceFromInfo();
    Engine::Object::Destroy(this);
  }
  if (_info->IsFantasy()) SetupFantasyElement();
}

void ActorMesh_ShaderOverride::ApplyMaterialBundle(bool isUI, const std::string& bundleDefId) {
  ClearDownloadedAsset();
  _downloading = true;
  // Each request takes a new number and the callback captures it. If request 1 arrives after
  // request 2 has started, 1 no longer equals _downloadSerial and its object is destroyed instead
  // of replacing the newer look.
  const uint64_t serial = ++_downloadSerial;
  // The download can outlast this component, so the callback holds a Ref and tests it before
  // touching any member.
  Ref<ActorMesh_ShaderOverride> self(this);
  SharedUtils::DownloadBundle(bundleDefId, transform(), [self, serial, isUI](GameObject* look) {
    if (!self || !self->gameObject()) return;
    if (serial != self->_downloadSerial) {
      Engine::Object::Destroy(look);
      return;
    }
    self->ApplyDownloadedAsset(look, isUI);
  });
}

void ActorMesh_ShaderOverride::ClearDownloadedAsset() {
  // Both slots are emptied because a switch between UI and world stores the next look in the other
  // slot.
  if (_downloadedAsset) Engine::Object::Destroy(_downloadedAsset.get());
  if (_downloadedAssetUI) Engine::Object::Destroy(_downloadedAssetUI.get());
  _downloadedAsset = nullptr;
  _downloadedAssetUI = nullptr;
}

// Works in stages: collect the body renderers, prepare the carrier's material, adapt and assign it
// per renderer, then bind the particles and set the flags. The stages share the carrier, so their
// order matters.
void ActorMesh_ShaderOverride::ApplyDownloadedAsset(GameObject* look, bool isUI) {
  if (!look) return;
  (isUI ? _downloadedAssetUI : _downloadedAsset) = look;
  const Type type = _overrideType;
  const bool corruption = IsOverrideTypeCorruption(type), purified = IsOverrideTypePurified(type);
  const bool spooklight = IsOverrideTypeSpooklight(type) || IsOverrideTypeSpooklightRare(type);
  ActorMesh* mesh = _mesh.get();
  GameObject* skinnedBody = mesh ? mesh->MeshSkinnedObject() : nullptr;
  const std::shared_ptr<AvatarDef> def = _info ? _info->Def() : nullptr;
  const bool fantasyAvatar = def && def->isFantasy && mesh && !mesh->IsPet();
  const bool fantasyRecord = _info && _info->IsFantasy() && mesh && !mesh->IsPet();

  // Body renderers: the whole model for ghosts, fantasy avatars and the looks that reach the eyes.
  std::vector<SkinnedMeshRenderer*> body;
  if (skinnedBody) {
    const bool wide = _hasGhostStatusEffect || fantasyAvatar || corruption || purified || spooklight;
    // Starting from the parent also takes in renderers that are siblings of the skinned body; the
    // narrow choice stays below the body itself.
    Transform* root = wide && skinnedBody->transform()->parent() ? skinnedBody->transform()->parent()
                                                                 : skinnedBody->transform();
    body = root->gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true);
  }
  const std::vector<Engine::MeshRenderer*> carriers = look->GetComponentsInChildren<Engine::MeshRenderer>(true);
  Engine::MeshRenderer* carrier = carriers.empty() ? nullptr : carriers.front();
  // Looked up on each call rather than stored, because the carrier's material is exchanged several
  // times below.
  auto current = [&] { return carrier->sharedMaterial(); };
  // Gives the carrier a fresh material, so edits for one renderer do not reach materials already
  // handed to earlier ones. Each copy starts from the previous renderer's copy, so whatever
  // differs per renderer has to be written again after it, even when the value is null.
  auto copy = [&] {
    if (Material* source = current()) carrier->SetSharedMaterial(Engine::Asset::Make<Material>(*source));
  };

  if (carrier && !body.empty()) {
    // Carrier preparation.
    auto* effects = look->GetComponentInChildren<TriplanarEffectMaterials>(true);
    // The flavour is picked from the record. Without a list, a record or a matching flavour the
    // carrier keeps the material it came with.
    if (IsOverrideTypeGummy(type))
      if (auto* flavors = look->GetComponentInChildren<GummyFlavorList>(true))
        if (Material* flavor = _info ? flavors->GetFlavorMaterialFromItem(*_info, false) : nullptr)
          carrier->SetSharedMaterial(flavor);
    if (IsOverrideTypeSweetHeart(type))
      if (auto* flavors = look->GetComponentInChildren<SweetHeartFlavorList>(true))
        if (Material* flavor = _info ? flavors->GetFlavorMaterialFromItem(*_info, false) : nullptr)
          carrier->SetSharedMaterial(flavor);
    // The body material goes on the carrier, while the eye material is kept in a member, since
    // eyes get their own copy of it in the loop.
    if ((corruption || purified) && effects) {
      if (effects->avatarMat) carrier->SetSharedMaterial(effects->avatarMat.get());
      (corruption ? _corruptionEyeMaterial : _purifiedEyeMaterial) = effects->avatarEyeMat.get();
    }
    if ((IsOverrideTypeGlitter(type) || IsOverrideTypeFlame(type) || IsOverrideTypeFlameRare(type)) && effects &&
        effects->avatarMat)
      carrier->SetSharedMaterial(effects->avatarMat.get());

    const bool partial = IsOverrideTypePartial(type);
    for (SkinnedMeshRenderer* R : body) {
      const std::string& name = R->gameObject()->name();
      const bool eye = Contains(name, "eye");
      Material* own = R->sharedMaterial();
      // The ghost effect overrides every rule below. With two carrier materials the eyes take the
      // second and the rest the first; with one, all take that one.
      if (_hasGhostStatusEffect) {
        const std::vector<Material*> looks = carrier->sharedMaterials();
        R->SetSharedMaterial(eye && looks.size() > 1 ? looks[1] : looks.empty() ? nullptr : looks[0]);
        continue;
      }
      bool secondSlotOnly = false;
      // A partial look touches trait renderers alone; without a record no renderer qualifies.
      if (partial && !(_info && IsTraitRenderer(*_info, name, secondSlotOnly))) continue;
      // Under a full look the eyes of a fantasy record that is not a pet keep their own material,
      // except for the three looks that have rules for eyes.
      if (!partial && fantasyRecord && eye && !(corruption || purified || spooklight)) continue;

      // Light and dark: one shared carrier, coloured from the renderer's own channel.
      if (IsOverrideTypeLightDark(type) || IsOverrideTypeLightDarkToken(type)) {
        // The shader the renderer wears now tells which channel holds the hue: red under a
        // lightside shader, green otherwise.
        const bool lightside = own && own->shader() && Contains(own->shader()->name(), "lightside");
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(ColorOf(own, lightside ? "_RedColor" : "_GreenColor"), h, s, v);
        // Only the hue survives: a green of (0.2, 0.4, 0.2) has saturation 0.5 and value 0.4, and
        // comes out as (0, 1, 0).
        if (IsOverrideTypeLightDark(type)) s = v = 1;
        Color back = Color::HSVToRGB(h, s, v);
        back.a = 1;
        // No copy is taken here, so renderers that are handed this material share its colour.
        if (Material* c = current()) c->SetColor("_RedColor", back);
      }
      if (corruption || purified) {
        Material* eyeMaterial = (corruption ? _corruptionEyeMaterial : _purifiedEyeMaterial).get();
        // Eyes under the full look get a new copy of the eye material that keeps their own green
        // channel. Without an eye material they stay as they are; either way the body steps are
        // skipped.
        if (!partial && eye) {
          if (eyeMaterial) {
            const Color green = ColorOf(own, "_GreenColor");
            auto* made = Engine::Asset::Make<Material>(*eyeMaterial);
            made->SetColor("_GreenColor", green);
            R->SetSharedMaterial(made);
          }
          continue;
        }
        copy();
        Material* c = current();
        // The animal's own texture and red channel go into the copy, so its markings stay visible
        // under the effect.
        c->SetTexture("_MainTex", own ? own->GetTexture("_MainTex") : nullptr);
        c->SetColor("_RedColor", ColorOf(own, "_RedColor"));
        // The look's colour for the red channel is also used for the blue one. The purified
        // property has a different name in the partial and the full look, hence the two branches.
        if (corruption) c->SetColor("_CorruptedBlue", c->GetColor("_CorruptedRed"));
        else if (partial) c->SetColor("_PurifiedBlue", c->GetColor("_PurifiedRed"));
        else c->SetColor("_PurityBlue", c->GetColor("_PurityRed"));
      }
      // Writes into the carrier's current material, so copy() has to come first. A renderer
      // without a material gives all three channels black with zero alpha.
      auto copyChannels = [&] {
        Material* c = current();
        for (const char* channel : {"_RedColor", "_GreenColor", "_BlueColor"}) c->SetColor(channel, ColorOf(own, channel));
      };
      if (IsOverrideTypeGlitter(type)) {
        copy();
        current()->SetTexture("_MainTex", own ? own->GetTexture("_MainTex") : nullptr);
        copyChannels();
      }
      if (!partial && IsOverrideTypeRainbowGalaxyColorOne(type)) {
        copy();
        // A material with "_BaseTexture" supplies that texture, others their "_MainTex". This lets
        // the look be applied again over a material that already has the first property.
        const bool base = own && own->HasProperty("_BaseTexture");
        current()->SetTexture("_BaseTexture", own ? own->GetTexture(base ? "_BaseTexture" : "_MainTex") : nullptr);
        copyChannels();
      }
      if (IsOverrideTypeGlitterRainbow(type)) {
        copy();
        const std::string joined = _info ? _info->colorBody1DefID() + _info->colorBody2DefID() +
                                               _info->colorPatternDefID()
                                         : std::string();
        // The seed is the Java hash of the three joined colour ids, so the same colours give the
        // same pattern on each load. The generator is made anew per renderer, so each starts from
        // the same sequence.
        JavaUtils::JavaRandom random(JavaUtils::JavaUtilsExtensions::JavaHashCode(joined));
        Material* c = current();
        const Engine::Vector2 offset = c->GetTextureOffset("_MainTex");
        // Takes the first random number, before the scale draws from the same generator; swapping
        // the two steps would change the pattern of every animal. Only the vertical offset is
        // replaced.
        c->SetTextureOffset("_MainTex", Engine::Vector2(offset.x, random.NextFloat()));
        // For a unicorn the flag is set on each renderer of a partial look, but under a full look
        // not on the "_body" ones.
        const bool unicorn = _info && _info->IsUnicorn() && (partial || !Contains(name, "_body"));
        if (const auto* settings = look->GetComponentInChildren<GlitterRainbowEffectData>(true)) {
          const float scale = settings->GetRandomUVScale(random, unicorn);
          c->SetTextureScale("_MainTex", Engine::Vector2(scale, scale));
        }
      }
      if (spooklight) {
        // Spooklight widens the search to the whole model, yet its full look leaves the eyes in
        // their own material.
        if (!partial && eye) continue;
        copy();
        copyChannels();
      }
      if (IsOverrideTypeSweetHeart(type) || IsOverrideTypeSweetHeartRare(type) ||
          IsOverrideTypeSapphireShamrock(type)) {
        copy();
        current()->SetTexture("_MainTex", own ? own->GetTexture("_MainTex") : nullptr);
      }
      if (IsOverrideTypeGalaxyPotion(type)) {
        copy();
        copyChannels();
      }
      if (IsOverrideTypeFlame(type) || IsOverrideTypeFlameRare(type)) {
        copy();
        // Here the animal's texture goes in as the pattern, not as the main texture, and each
        // dressed renderer is also added to the particle emitter's targets.
        current()->SetTexture("_PatternTex", own ? own->GetTexture("_MainTex") : nullptr);
        if (auto* emitter = look->GetComponentInChildren<SkinnedParticles>(true)) emitter->targetRenderers.emplace_back(R);
      }
      // Assignment.
      const bool twoSlots = !partial && _info && (_info->IsDragon() || _info->IsJackalope()) && Contains(name, "_body");
      if (partial && secondSlotOnly) {
        // The dragon's partial body rule: slot 0 keeps its material and slot 1 takes the look. A
        // body with one slot is left unchanged.
        if (R->materialCount() >= 2) {
          std::vector<Material*> slots = R->sharedMaterials();
          slots[1] = current();
          R->SetSharedMaterials(slots);
        }
      } else if (twoSlots) {
        std::vector<Material*> slots = R->sharedMaterials();
        // With three slots, 0 and 1 take the look and 2 keeps its material; with one slot the size
        // test ends the loop after it.
        for (size_t i = 0; i < slots.size() && i < 2; ++i) slots[i] = current();
        R->SetSharedMaterials(slots);
      } else {
        R->SetSharedMaterial(current());
      }
    }
  }

  // The tail of "41639".
  if (carrier && _info && _info->defID() == "41639" && skinnedBody && skinnedBody->transform()->parent()) {
    Transform* parent = skinnedBody->transform()->parent();
    std::vector<Transform*> stack;
    // Children are pushed last to first so that the first is popped first. With children A and B,
    // A and everything below it are visited before B.
    for (int i = parent->childCount() - 1; i >= 0; --i) stack.push_back(parent->GetChild(i));
    while (!stack.empty()) {
      Transform* node = stack.back();
      stack.pop_back();
      // The search ends at the first node with "Tail" in its name, whether or not it has a
      // renderer. That renderer takes the material the carrier holds after the loop above.
      if (Contains(node->name(), "Tail")) {
        if (auto* renderer = node->gameObject()->GetComponent<SkinnedMeshRenderer>())
          renderer->SetSharedMaterial(current());
        break;
      }
      for (int i = node->childCount() - 1; i >= 0; --i) stack.push_back(node->GetChild(i));
    }
  }

  // Particles emit from the first body renderer that is not an eye.
  SkinnedMeshRenderer* emitter = nullptr;
  // Stays null when there is no body or when each renderer is an eye; the shapes below are then
  // given null.
  for (SkinnedMeshRenderer* R : body)
    if (!Contains(R->gameObject()->name(), "eye")) {
      emitter = R;
      break;
    }
  for (Engine::ParticleSystem* particles : look->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    Engine::ParticleShapeModule& shape = particles->shape();
    shape.enabled = true;
    shape.shapeType = Engine::ParticleSystemShapeType::SkinnedMeshRenderer;
    shape.skinnedMeshRenderer = emitter;
    shape.useMeshColors = false;
  }

  if (const std::optional<std::string> bundle = LookBundleID(type, isUI); bundle && mesh && mesh->gameObject())
    DBG_LOG("#Look# " + mesh->gameObject()->name() + " shows look " + *bundle + " on " +
            std::to_string(body.size()) + " body renderers");
  // Set before the callback, so that a listener already sees a finished look. This point is also
  // reached when no carrier or body was found, which keeps MUpdate from asking for the same
  // variant again.
  _downloading = false;
  _setupComplete = true;
  _uiAdjusted = isUI;
  if (onSetupComplete) onSetupComplete();
}

void ActorMesh_ShaderOverride::MUpdate() {
  ActorMesh* mesh = _mesh.get();
  // Nothing is checked while the mesh is still being built or a bundle is on its way, so the tests
  // below do not start a new download each frame.
  if (!mesh || !mesh->finishedBuilding() || _downloading) return;
  if (_hasGhostStatusEffect) {
    const StatusEffectManager* effects = StatusEffectManager::instance();
    // A missing manager counts as the effect having ended.
    if (!effects || !effects->IsActiveStatusEffect(kGhostEffect, OwnerUserId())) {
      // Cleared before SetupOverride, since ApplyDownloadedAsset would otherwise paint the next
      // look by the ghost rule. The return keeps the variant check from starting a second setup in
      // the same frame.
      _hasGhostStatusEffect = false;
      SetupOverride(_isUI);
      return;
    }
  }
  // _isUI is the variant wanted and _uiAdjusted the one last applied; a difference requests the
  // look again for the wanted side.
  if (_isUI && !_uiAdjusted) SetupOverride(true);
  else if (!_isUI && _uiAdjusted) SetupOverride(false);
}
