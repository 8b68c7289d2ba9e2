/*
 * Gives a pet the look of its element: a set-up call finds the row for the element id, puts the
 * row's material on the renderer and shows the row's effect. The three species differ in their
 * tables and share ElementLook::Apply for the actual change. Set-up only switches objects on, so
 * DisableFxObjects has to run before it when the element changes; otherwise the effect of the
 * former element stays visible beside the new one.
 */
#include "world/fx/ElementMaterials.h"

#include <initializer_list>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/SkinnedMeshRenderer.h"

namespace {

using Engine::GameObject;
using Engine::Material;
using Engine::Ref;


// Takes pointers to the references, so the list does not copy them; empty references are skipped.
void Deactivate(std::initializer_list<const Ref<GameObject>*> objects) {
  for (const Ref<GameObject>* object : objects)
    if (GameObject* found = object->get()) found->SetActive(false);
}

void SetAll(const PhoenixElementMaterials::Objects& objects, bool active) {
  for (const Ref<GameObject>& object : objects)
    if (GameObject* found = object.get()) found->SetActive(active);
}

}  // namespace

// Material and effect are handled independently: a null material leaves the renderer's materials
// as they are and the effect is still set up, and the reverse holds too.
void ElementLook::Apply(Engine::SkinnedMeshRenderer& renderer, Material* material, GameObject* effect,
                        bool applyTo2ndMat) {
  if (material) {
    if (applyTo2ndMat) {
      // The list is read, changed and written back whole. With slots {A, B} and material C the
      // result is {A, C}; a renderer with a single slot keeps {A}, as no slot is added.
      std::vector<Material*> slots = renderer.materials();
      if (slots.size() >= 2) slots[1] = material;
      renderer.SetMaterials(slots);
    } else {
      renderer.SetMaterial(material);
    }
  }
  // A call for the second slot changes the material only, so it neither shows the effect nor moves
  // its emission to another renderer.
  if (!effect || applyTo2ndMat) return;
  // Shown first: the search leaves inactive objects out, and the sets switch their effects off
  // before every set-up, so a search before showing would find no system.
  effect->SetActive(true);
  // Both settings are needed: the shape type makes the system emit from a skinned mesh, and the
  // pointer says which one. The search covers the effect object itself as well as its children.
  for (Engine::ParticleSystem* system : effect->GetComponentsInChildren<Engine::ParticleSystem>()) {
    system->shape().shapeType = Engine::ParticleSystemShapeType::SkinnedMeshRenderer;
    system->shape().skinnedMeshRenderer = &renderer;
  }
}

Engine::MemberTable DragonElementMaterials::MakeMemberTable() {
  using C = DragonElementMaterials;
  return Engine::MemberTableBuilder<C>("DragonElementMaterials")
      .Field("fireMat", &C::fireMat).Field("iceMat", &C::iceMat).Field("electricMat", &C::electricMat)
      .Field("venomMat", &C::venomMat).Field("lightMat", &C::lightMat).Field("darkMat", &C::darkMat)
      .Field("fireFx", &C::fireFx).Field("iceFx", &C::iceFx).Field("electricFx", &C::electricFx)
      .Field("venomFx", &C::venomFx).Field("lightFx", &C::lightFx).Field("darkFx", &C::darkFx)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DragonElementMaterials);

// A null renderer or an unknown id changes nothing, and the earlier look stays.
void DragonElementMaterials::SetupDragonElement(const std::string& id, Engine::SkinnedMeshRenderer* renderer,
                                                bool applyTo2ndMat) {
  if (!renderer) return;
  // The rows hold pointers to the fields, so a material or effect is only fetched for the row that
  // matches. The rows are not in the order of the ids: light is "88408" and dark is "88407".
  const struct { const char* id; const Ref<Material>* mat; const Ref<GameObject>* fx; } table[] = {
      {"88403", &fireMat, &fireFx},   {"88404", &iceMat, &iceFx},   {"88405", &electricMat, &electricFx},
      {"88410", &venomMat, &venomFx}, {"88408", &lightMat, &lightFx}, {"88407", &darkMat, &darkFx}};
  for (const auto& row : table)
    if (id == row.id) return ElementLook::Apply(*renderer, row.mat->get(), row.fx->get(), applyTo2ndMat);
}

// Hides all six effects, whichever was shown, because the current element is not stored.
void DragonElementMaterials::DisableFxObjects() {
  Deactivate({&fireFx, &iceFx, &electricFx, &venomFx, &lightFx, &darkFx});
}

Engine::MemberTable JackalopeElementMaterials::MakeMemberTable() {
  using C = JackalopeElementMaterials;
  return Engine::MemberTableBuilder<C>("JackalopeElementMaterials")
      .Field("leafyMat", &C::leafyMat).Field("lunarMat", &C::lunarMat).Field("earthenMat", &C::earthenMat)
      .Field("lightMat", &C::lightMat).Field("darkMat", &C::darkMat).Field("arcaneMat", &C::arcaneMat)
      .Field("leafyFx", &C::leafyFx).Field("lunarFx", &C::lunarFx).Field("earthenFx", &C::earthenFx)
      .Field("lightFx", &C::lightFx).Field("darkFx", &C::darkFx).Field("arcaneFx", &C::arcaneFx)
      .Build();
}
KVRT_BUNDLE_COMPONENT(JackalopeElementMaterials);

// Works as the dragon's set-up does, with its own ids and fields.
void JackalopeElementMaterials::SetupJackalopeElement(const std::string& id, Engine::SkinnedMeshRenderer* renderer,
                                                      bool applyTo2ndMat) {
  if (!renderer) return;
  // Light and dark are out of numeric order here too: "94466" is light and "94465" is dark, so a
  // row must not be matched by its position.
  const struct { const char* id; const Ref<Material>* mat; const Ref<GameObject>* fx; } table[] = {
      {"94462", &leafyMat, &leafyFx}, {"94463", &lunarMat, &lunarFx}, {"94464", &earthenMat, &earthenFx},
      {"94466", &lightMat, &lightFx}, {"94465", &darkMat, &darkFx},   {"94467", &arcaneMat, &arcaneFx}};
  for (const auto& row : table)
    if (id == row.id) return ElementLook::Apply(*renderer, row.mat->get(), row.fx->get(), applyTo2ndMat);
}

// A new effect field has to be added to this list as well as to the table, or it would stay on
// after a change of element.
void JackalopeElementMaterials::DisableFxObjects() {
  Deactivate({&leafyFx, &lunarFx, &earthenFx, &lightFx, &darkFx, &arcaneFx});
}

// The wing and tail fields are lists of objects, while each element has a single material and a
// single plain effect.
Engine::MemberTable PhoenixElementMaterials::MakeMemberTable() {
  using C = PhoenixElementMaterials;
  return Engine::MemberTableBuilder<C>("PhoenixElementMaterials")
      .Field("fireMat", &C::fireMat).Field("lightningMat", &C::lightningMat).Field("stellarMat", &C::stellarMat)
      .Field("deepMat", &C::deepMat).Field("lightMat", &C::lightMat).Field("darkMat", &C::darkMat)
      .Field("fireFx", &C::fireFx).Field("lightningFx", &C::lightningFx).Field("stellarFx", &C::stellarFx)
      .Field("deepFx", &C::deepFx).Field("lightFx", &C::lightFx).Field("darkFx", &C::darkFx)
      .Field("astralFireFx", &C::astralFireFx).Field("astralLightningFx", &C::astralLightningFx)
      .Field("astralStellarFx", &C::astralStellarFx).Field("astralDeepFx", &C::astralDeepFx)
      .Field("astralLightFx", &C::astralLightFx).Field("astralDarkFx", &C::astralDarkFx)
      .Field("astralNoneFx", &C::astralNoneFx)
      .Field("trailingFireFx", &C::trailingFireFx).Field("trailingLightningFx", &C::trailingLightningFx)
      .Field("trailingStellarFx", &C::trailingStellarFx).Field("trailingDeepFx", &C::trailingDeepFx)
      .Field("trailingLightFx", &C::trailingLightFx).Field("trailingDarkFx", &C::trailingDarkFx)
      .Field("trailingNoneFx", &C::trailingNoneFx)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PhoenixElementMaterials);

// Adds wing and tail objects to the common look. Mind the order of the last two arguments, tail
// before wing: both are strings, so swapped ones would compile and match neither trait.
void PhoenixElementMaterials::SetupPhoenixElement(const std::string& id, Engine::SkinnedMeshRenderer* renderer,
                                                  bool applyTo2ndMat, const std::string& tailDefId,
                                                  const std::string& wingDefId) {
  if (!renderer) return;
  // The last row has no material and no plain effect, only wing and tail lists, so its mat and fx
  // pointers are null.
  const struct {
    const char* id;
    const Ref<Material>* mat;
    const Ref<GameObject>* fx;
    const Objects* wings;
    const Objects* tails;
  } table[] = {{"97551", &fireMat, &fireFx, &astralFireFx, &trailingFireFx},
               {"97552", &lightningMat, &lightningFx, &astralLightningFx, &trailingLightningFx},
               {"97553", &stellarMat, &stellarFx, &astralStellarFx, &trailingStellarFx},
               {"97554", &deepMat, &deepFx, &astralDeepFx, &trailingDeepFx},
               {"97555", &lightMat, &lightFx, &astralLightFx, &trailingLightFx},
               {"97556", &darkMat, &darkFx, &astralDarkFx, &trailingDarkFx},
               {"97607", nullptr, nullptr, &astralNoneFx, &trailingNoneFx}};
  for (const auto& row : table) {
    if (id != row.id) continue;
    // Each list is shown only for its own trait. With id "97551", wing "97537" and some other
    // tail, the astralFireFx objects appear and the trailingFireFx objects are not touched. This
    // does not depend on applyTo2ndMat, unlike the plain effect.
    if (wingDefId == kWingTrait) SetAll(*row.wings, true);
    if (tailDefId == kTailTrait) SetAll(*row.tails, true);
    // Null can occur at two levels: the row may have no field, and the field may hold no object.
    // Apply accepts null for both arguments.
    ElementLook::Apply(*renderer, row.mat ? row.mat->get() : nullptr, row.fx ? row.fx->get() : nullptr,
                       applyTo2ndMat);
    return;
  }
}

// Wing and tail lists are cleared for every element, including the two None lists, because the
// former element and traits are not known here.
void PhoenixElementMaterials::DisableFxObjects() {
  Deactivate({&fireFx, &lightningFx, &stellarFx, &deepFx, &lightFx, &darkFx});
  for (const Objects* list : {&astralFireFx, &astralLightningFx, &astralStellarFx, &astralDeepFx, &astralLightFx,
                              &astralDarkFx, &astralNoneFx, &trailingFireFx, &trailingLightningFx, &trailingStellarFx,
                              &trailingDeepFx, &trailingLightFx, &trailingDarkFx, &trailingNoneFx})
    SetAll(*list, false);
}
