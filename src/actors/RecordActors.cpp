/*
 * Lets the record classes push their changes to actors: the update calls forward to the given
 * actor, which rereads its own info, while the take-off calls find the local avatar or its pets
 * themselves.
 */
#include "model/RecordActors.h"

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"

namespace {

// An actor may have no mesh yet; there is then nothing to take off.
void TakeOffBody(ActorMesh* mesh, int32_t invId) {
  if (mesh) mesh->RemoveAccessoryForItem(invId);
}

}  // namespace

void RecordActors::UpdateColors(ActorBase& actor) { actor.UpdateColorsFromInfo(); }
void RecordActors::UpdateEyes(ActorBase& actor) { actor.UpdateEyesFromInfo(); }
void RecordActors::UpdatePattern(ActorBase& actor) { actor.UpdatePatternFromInfo(); }
void RecordActors::UpdateAccessories(ActorBase& actor) { actor.UpdateAccessoriesFromInfo(); }
void RecordActors::UpdateEffectState(ActorBase& actor) { actor.UpdateEffectStateFromInfo(); }
void RecordActors::UpdateExtraOptions(ActorBase& actor) { actor.UpdateExtraOptionsFromInfo(); }

ActorBase* RecordActors::Get(const Engine::Ref<ActorBase>& actor) { return actor.get(); }

// The result tells whether a local avatar exists, not whether it wore the item: it is true even
// without a mesh.
bool RecordActors::TakeOffLocalAvatarAccessory(int32_t invId) {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar) return false;
  TakeOffBody(avatar->Mesh(), invId);
  return true;
}

void RecordActors::TakeOffLocalPetAccessory(int32_t invId) {
  if (Avatar_Local* avatar = Avatar_Local::instance()) {
    // The id is not matched to a pet beforehand, so both active pets are asked to remove it; an
    // empty slot is skipped.
    for (Actor_Pet* pet : {avatar->ActivePetPrimary.get(), avatar->ActivePetSecondary.get()})
      if (pet) TakeOffBody(pet->Mesh(), invId);
  }
}
