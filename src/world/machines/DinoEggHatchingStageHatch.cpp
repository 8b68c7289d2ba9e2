/*
 * Dresses one egg for its kind, creates the dinosaur that comes out of it and plays the hatch.
 * Setup must run first: it shrinks the egg to nothing, requests the dinosaur, picks the egg's look
 * and then calls Hatch, either at once or when the texture is ready. Hatch makes the egg visible
 * and starts timeline and sound. The dinosaur arrives separately through OnDinoBuilt, so neither
 * step may rely on the other being finished. Callbacks hold a reference to the hatch and test it,
 * since DestroyEgg can come first.
 */
#include "world/machines/DinoEggHatchingStageHatch.h"

#include <utility>

#include "actors/fx/GlitterRainbowEffectData.h"
#include "actors/fx/SkinnedParticles.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ColorDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "model/PetInfo.h"
#include "util/SharedUtils.h"
#include "util/misc/JavaRandom.h"
#include "util/misc/JavaUtilsExtensions.h"
#include "actors/AvatarManager.h"
// The hatched dinosaur is an actor, made by the avatar manager; the actor class sits above the world.
#include "actors/ActorBase.h"

using OV::Waiters::WaitController;

namespace {

// Setup turns the egg by this angle to the left or right, chosen at random.
constexpr float kTurnDegrees = 140.0f;

// An unknown colour id gives white instead of failing, so an egg can still be shown.
Engine::Color PrimaryColor(const std::string& colorDefId) {
  const auto color = ColorChartData::GetDefWithDefID(colorDefId, false);
  return color ? color->primaryColor() : Engine::Color::white();
}

// The three colour channels of actor materials take the pet's body colours and pattern colour.
void Colour(Engine::Material* material, const PetInfo& pet) {
  if (!material) return;
  material->SetColor("_RedColor", PrimaryColor(pet.colorBody1DefID()));
  material->SetColor("_GreenColor", PrimaryColor(pet.colorBody2DefID()));
  material->SetColor("_BlueColor", PrimaryColor(pet.colorPatternDefID()));
}

// The flavour's entry; none for a flavour outside the list.
Engine::Material* Flavour(const std::vector<Engine::Ref<Engine::Material>>& list, const PetInfo& pet, const char* key) {
  // A pet without the key gets flavour 0, the first entry of the list.
  int32_t flavour = 0;
  try {
    flavour = pet.GetMetaDataInt(key, 0);
  } catch (const std::exception&) {
    Dbg::LogError(std::string("Egg hatch: the pet's ") + key + " is no number");
    return nullptr;
  }
  // With 4 entries, 0 to 3 are valid; -1 or 4 gives null. A null makes Setup fall back to the
  // texture of the egg's definition.
  if (flavour < 0 || static_cast<size_t>(flavour) >= list.size()) return nullptr;
  return list[static_cast<size_t>(flavour)].get();
}

}  // namespace

Engine::MemberTable DinoEggHatchingStageHatch::MakeMemberTable() {
  using H = DinoEggHatchingStageHatch;
  return Engine::MemberTableBuilder<H>("DinoEggHatchingStageHatch")
      .Field("director", &H::director)
      .Field("parent", &H::parent)
      .Field("rendererEgg", &H::rendererEgg)
      .Field("groupHatchFX", &H::groupHatchFX)
      .Field("audioHatch", &H::audioHatch)
      .Field("audioGoldenEgg", &H::audioGoldenEgg)
      .Field("audioHatchStingerLocalPlayer", &H::audioHatchStingerLocalPlayer)
      .Field("galaxyMaterial", &H::galaxyMaterial)
      .Field("goldenGalaxyMaterial", &H::goldenGalaxyMaterial)
      .Field("sapphireMaterial", &H::sapphireMaterial)
      .Field("sapphireGoldenMaterial", &H::sapphireGoldenMaterial)
      .Field("glacierMaterial", &H::glacierMaterial)
      .Field("glacierRainbowMaterial", &H::glacierRainbowMaterial)
      .Field("gummyFlavors", &H::gummyFlavors)
      .Field("gummyRainbowMaterial", &H::gummyRainbowMaterial)
      .Field("glitterMaterial", &H::glitterMaterial)
      .Field("glitterRainbowMaterial", &H::glitterRainbowMaterial)
      .Field("glitterRainbowEffectData", &H::glitterRainbowEffectData)
      .Field("opalescentMaterial", &H::opalescentMaterial)
      .Field("opalescentRareMaterial", &H::opalescentRareMaterial)
      .Field("skeletonEggMaterial", &H::skeletonEggMaterial)
      .Field("spooklightMaterial", &H::spooklightMaterial)
      .Field("spooklightRareMaterial", &H::spooklightRareMaterial)
      .Field("sweetHeartFlavors", &H::sweetHeartFlavors)
      .Field("sweetHeartRareMaterial", &H::sweetHeartRareMaterial)
      .Field("flameMaterial", &H::flameMaterial)
      .Field("flameMaterialParticles", &H::flameMaterialParticles)
      .Field("flameRareMaterial", &H::flameRareMaterial)
      .Field("flameRareMaterialParticles", &H::flameRareMaterialParticles)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DinoEggHatchingStageHatch);

void DinoEggHatchingStageHatch::Setup(const std::string& eggDefId, std::shared_ptr<PetInfo> pet, bool localPlayer) {
  // Switched off before the early return below, so the effects stay hidden when there is no pet.
  if (Engine::GameObject* fx = groupHatchFX.get()) fx->SetActive(false);
  Engine::Transform* self = transform();
  // Scale zero hides the egg while its look is still being prepared; Hatch sets the scale back to
  // one. Every path for a valid pet therefore has to end in Hatch, or the egg would stay
  // invisible.
  self->SetLocalScale(Engine::Vector3::zero());
  self->SetLocalRotation(Engine::Quaternion::Euler(0, Engine::Random::Range(0, 2) == 0 ? kTurnDegrees : -kTurnDegrees, 0));
  if (!pet) return;
  const auto eggDef = PetChartData::GetDefWithDefID(eggDefId, false);
  if (!eggDef) Dbg::LogError("Egg hatch: no pet def " + eggDefId + " for the egg");

  const Engine::Ref<DinoEggHatchingStageHatch> me(this);
  // Only a starting position: OnDinoBuilt later moves the dinosaur to the origin of `parent`,
  // which drops this raise.
  const Engine::Vector3 at = (parent ? parent->position() : self->position()) + Engine::Vector3(0, kDinoRaise, 0);
  spawnedDino_ = AvatarManager::CreateAvatarNow(kDinoTemplate, pet, at, Engine::Quaternion::identity(),
                                                [me](ActorBase* built) {
                                                  if (me) me->OnDinoBuilt(built);
                                                },
                                                nullptr);

  if (Engine::GameObject* fx = groupHatchFX.get()) {
    const Engine::Color colors[2] = {PrimaryColor(eggDef ? eggDef->colorBody1DefID : ""),
                                     PrimaryColor(eggDef ? eggDef->colorBody2DefID : "")};
    fx->SetActive(true);
    // Each particle system draws its own colour, so both body colours of the egg can appear in one
    // burst. Inactive systems are included.
    for (Engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
      ps->main().startColor = colors[Engine::Random::Range(0, 2)];
  }

  // Decided by the new pet's definition, not by `eggDefId`; it selects the sound and whether the
  // golden model is loaded.
  const bool golden = PetChartData::IsGoldenEgg(pet->Def().get());
  // A special material is ready at once, so the hatch can start immediately. Otherwise the texture
  // comes from the egg's definition and Hatch waits for its callback. With no renderer or no
  // definition the egg hatches with the look it already has.
  if (Engine::Material* look = EggMaterial(eggDefId, *pet)) {
    if (Engine::Renderer* egg = rendererEgg.get()) egg->SetSharedMaterial(look);
    Hatch(localPlayer, golden);
  } else if (Engine::Renderer* egg = rendererEgg.get(); egg && eggDef) {
    PetChartData::SetTextureFromJson(egg, eggDef.get(), [me, localPlayer, golden] {
      if (me) me->Hatch(localPlayer, golden);
    });
  } else {
    Hatch(localPlayer, golden);
  }

  // The model is placed under `parent`, like the dinosaur, and centred there; a null model is
  // ignored.
  if (golden && parent)
    SharedUtils::DownloadBundle(kGoldenModelDefId, parent.get(), [](Engine::GameObject* model) {
      if (model) model->transform()->SetLocalPosition(Engine::Vector3::zero());
    });
}

// Returns the special material for an egg id, or null when the id has none or its material is not
// set, which sends Setup to the texture path. Call it once per egg: the flame kinds also spawn
// particles here, and a second call would add a second set.
Engine::Material* DinoEggHatchingStageHatch::EggMaterial(const std::string& egg, const PetInfo& pet) {
  if (egg == "80706") return galaxyMaterial.get();
  if (egg == "80707") return goldenGalaxyMaterial.get();
  if (egg == "83301") return sapphireMaterial.get();
  if (egg == "83302") return sapphireGoldenMaterial.get();
  if (egg == "86249") return glacierMaterial.get();
  if (egg == "86250") return glacierRainbowMaterial.get();
  if (egg == "89096") return Flavour(gummyFlavors, pet, "gummyFlavor");
  if (egg == "89097") return gummyRainbowMaterial.get();
  if (egg == "92726" || egg == "92727") {
    const Engine::Material* source = (egg == "92726" ? glitterMaterial : glitterRainbowMaterial).get();
    if (!source) return nullptr;
    // Works on a copy, so this pet's colours, offset and scale do not end up in the source
    // material that other eggs use.
    Engine::Material* copy = Engine::Asset::Make<Engine::Material>(*source);
    Colour(copy, pet);
    if (egg == "92726") return copy;
    // Every client seeds the same generator for the same three colours.
    JavaUtils::JavaRandom random(JavaUtils::JavaUtilsExtensions::JavaHashCode(
        pet.colorBody1DefID() + pet.colorBody2DefID() + pet.colorPatternDefID()));
    Engine::Vector2 offset = copy->mainTextureOffset();
    // The order of draws matters: the offset takes the first number and the scale below continues
    // from the same generator. Swapping them, or drawing once more in between, would change the
    // pattern for the same pet. The x offset is kept.
    offset.y = random.NextFloat();
    copy->SetMainTextureOffset(offset);
    if (const GlitterRainbowEffectData* data = glitterRainbowEffectData.get()) {
      const float s = data->GetRandomUVScale(random, false);
      // The same factor on both axes keeps the pattern's proportions.
      copy->SetMainTextureScale({s, s});
    }
    return copy;
  }
  if (egg == "95429") return opalescentMaterial.get();
  if (egg == "95430") return opalescentRareMaterial.get();
  if (egg == "95862" || egg == "95863") return skeletonEggMaterial.get();
  if (egg == "96508" || egg == "96509") {
    Engine::Material* m = (egg == "96508" ? spooklightMaterial : spooklightRareMaterial).get();
    Colour(m, pet);
    return m;
  }
  if (egg == "98422") {
    Engine::Material* m = Flavour(sweetHeartFlavors, pet, "sweetHeartFlavor");
    Colour(m, pet);
    return m;
  }
  if (egg == "98423") {
    Colour(sweetHeartRareMaterial.get(), pet);
    return sweetHeartRareMaterial.get();
  }
  if (egg == "101234") {
    AddFlames(flameMaterialParticles);
    return flameMaterial.get();
  }
  if (egg == "101235") {
    AddFlames(flameRareMaterialParticles);
    return flameRareMaterial.get();
  }
  return nullptr;
}

// The flames are made under the hatch, so they share its scale and are destroyed with it. Their
// copy gets the egg's renderer as an additional target; without a source there are simply no
// flames.
void DinoEggHatchingStageHatch::AddFlames(const Engine::Ref<SkinnedParticles>& flames) {
  const SkinnedParticles* source = flames.get();
  if (!source) return;
  SkinnedParticles* copy = Engine::GameObject::Instantiate(*source, transform());
  if (copy && rendererEgg) copy->targetRenderers.push_back(rendererEgg);
}

void DinoEggHatchingStageHatch::Hatch(bool localPlayer, bool golden) {
  hatched_ = true;
  transform()->SetLocalScale(Engine::Vector3::one());
  if (Engine::PlayableDirector* d = director.get()) d->Play();
  const Engine::Vector3 at = transform()->position();
  // The stinger plays in addition to the hatch sound and only for the player who owns the egg;
  // others hear just the golden or the normal sound.
  if (localPlayer)
    if (CoreAudioSource* stinger = audioHatchStingerLocalPlayer.get()) stinger->PlayAtPosition(at);
  if (CoreAudioSource* sound = (golden ? audioGoldenEgg : audioHatch).get()) sound->PlayAtPosition(at);
}

void DinoEggHatchingStageHatch::OnDinoBuilt(ActorBase* dino) {
  if (!dino) return;
  // Stored here as well as from the return value in Setup, so MUpdate works with the actor that
  // was actually built.
  spawnedDino_ = dino;
  Engine::Transform* t = dino->transform();
  // Joined without keeping the world position; the position and scale set next are therefore
  // relative to `parent`, and the dinosaur moves and turns with it.
  t->SetParent(parent.get(), false);
  t->SetLocalPosition(Engine::Vector3::zero());
  t->SetLocalScale(Engine::Vector3::one());
  const Engine::Ref<DinoEggHatchingStageHatch> me(this);
  const Engine::Ref<ActorBase> built(dino);
  // Waits until `parent` is switched on before animating. The wait also ends when the hatch or
  // `parent` is gone, as it would otherwise go on checking forever. A hatch without a `parent`
  // animates its dinosaur straight away.
  WaitController::DoAfter([me] { return !me || !me->parent || me->parent->gameObject()->activeSelf(); },
                          [me, built] {
                            if (!me || !built) return;
                            built->PlayAnim(Engine::Random::Range(0, 2) == 0 ? "Action_Persona" : "Action_Dance", true);
                          });
}

void DinoEggHatchingStageHatch::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Undoes on each update any turn the actor has been given, so it keeps facing the way `parent`
  // does.
  if (ActorBase* dino = spawnedDino_.get()) dino->transform()->SetLocalRotation(Engine::Quaternion::identity());
}

ActorBase* DinoEggHatchingStageHatch::spawnedDino() const { return spawnedDino_.get(); }

// Removes the whole object, including flames made under it; waits and loads still pending then
// find their reference empty and do nothing.
void DinoEggHatchingStageHatch::DestroyEgg() { Engine::Object::Destroy(gameObject()); }
