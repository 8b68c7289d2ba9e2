/*
 * Runs a den toy's tap and its switch between in-use and idle looks. `Setup` finds the parts and
 * builds the tap target; a tap passes through `OnTouched` to `Interact`, which only sends the pet
 * off. `MUpdate` separately measures the pet's distance and calls `SetInteracting` when the answer
 * differs from `_interacting`, so a pet that comes near without a tap switches the toy as well.
 * Delayed steps hold an `Engine::Ref` to the toy and test it before use, since the toy may be gone
 * when they run.
 */
#include "dens/behaviours/DenAccessoryBehaviour_TappablePetInteraction.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_StateMachine.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "dens/DenItem.h"
#include "dens/DenManager.h"
#include "dens/behaviours/DenToyTextures.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "util/CoreTransformExtensions.h"
#include "util/GetLayer.h"
#include "world/Touchable.h"

namespace {

using Tappable = DenAccessoryBehaviour_TappablePetInteraction;
using OV::Waiters::WaitController;

// Null without a local avatar as well as without a primary pet, so one test covers both cases.
Actor_Pet* LocalPrimaryPet() {
  Avatar_Local* avatar = Avatar_Local::instance();
  return avatar ? avatar->ActivePetPrimary.get() : nullptr;
}

Engine::Transform* FindPart(Engine::Transform* root, std::string_view name) {
  return root ? CoreTransformExtensions::FindChildByName(root, name) : nullptr;
}

void SetShown(const Engine::Ref<Engine::Transform>& part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

// The clip the toy plays: its default clip, else the first it holds.
float ToyClipSeconds(Engine::Animation& animation) {
  // With no clip at all the length is 0, and the pet is let go on the scheduler's next pass after
  // the animation starts.
  if (animation.clip) return animation.clip->length();
  const Engine::AnimationState* first = animation.FirstState();
  return first ? first->length() : 0.0f;
}

// A delay of 0 or less runs on the scheduler's next pass.
void After(float seconds, std::function<void()> action) { WaitController::DoAfterWait(std::max(seconds, 0.0f), std::move(action)); }

}  // namespace

Engine::MemberTable Tappable::MakeMemberTable() {
  return Engine::MemberTableBuilder<Tappable>("DenAccessoryBehaviour_TappablePetInteraction")
      .Field("touchObject", &Tappable::touchObject)
      .Field("transformPetInteracted", &Tappable::transformPetInteracted)
      .Field("transformPetNotInteracted", &Tappable::transformPetNotInteracted)
      .Field("transformPetAttach", &Tappable::transformPetAttach)
      .Field("animation", &Tappable::animation)
      .Build();
}
KVRT_REGISTER_TYPE(DenAccessoryBehaviour_TappablePetInteraction);

// A copy starts without a touch target of its own; its set-up builds one.
Tappable::DenAccessoryBehaviour_TappablePetInteraction(const Tappable& other)
    : DenAccessoryBehaviour(other),
      touchObject(other.touchObject),
      transformPetInteracted(other.transformPetInteracted),
      transformPetNotInteracted(other.transformPetNotInteracted),
      transformPetAttach(other.transformPetAttach),
      animation(other.animation),
      textureAssigner(other.textureAssigner) {}

// Null before set-up, and also when the stored record is of another class, so callers have to test
// the result.
const DenAccessoryBehaviourData_TappablePetInteraction* Tappable::Record() const {
  return dynamic_cast<const DenAccessoryBehaviourData_TappablePetInteraction*>(data.get());
}

void Tappable::Setup(DenAccessoryBehaviourData& record, std::shared_ptr<DenAccessoryInfo> item, bool inUI,
                     bool inShop) {
  // Comes first so that `data` is set for `Record()`. It also moves `item` away, so the rest of
  // this method must not use it.
  DenAccessoryBehaviour::Setup(record, std::move(item), inUI, inShop);
  Engine::Transform* root = transform();
  Engine::Transform* touch = FindPart(root, "touch");
  touchObject = touch ? touch->gameObject() : nullptr;
  transformPetInteracted = FindPart(root, "_interacting_yes");
  transformPetNotInteracted = FindPart(root, "_interacting_no");
  transformPetAttach = FindPart(root, "Pet_Attach");
  animation = CoreTransformExtensions::GetChildComponentOfType<Engine::Animation>(root);
  textureAssigner = DenToyTextures::FirstAssigner(root);
  // Without this part the toy cannot be tapped, but the parts found above stay set and `MUpdate`
  // still switches the look when the pet comes near.
  if (!touchObject) {
    Dbg::LogError("TappablePetInteraction: no \"touch\" part on " + gameObject()->name());
    return;
  }
  SetupTouchable();
}

void Tappable::SetupTouchable() {
  Engine::GameObject* touch = touchObject.get();
  // The part serves as a tap area only, so its own renderer is turned off.
  if (auto* renderer = touch->GetComponent<Engine::Renderer>()) renderer->SetEnabled(false);
  // An existing collider or `Touchable` is reused and a new one added only when missing, so a
  // repeated set-up does not pile them up.
  _touchCollider = touch->GetComponent<Engine::BoxCollider>();
  if (!_touchCollider) _touchCollider = touch->AddComponent<Engine::BoxCollider>();
  _touchCollider->SetIsTrigger(false);
  _touchable = touch->GetComponent<Touchable>();
  if (!_touchable) _touchable = touch->AddComponent<Touchable>();
  CoreTransformExtensions::SetLayer(touch->transform(), GetLayer::TouchCollision());
  _touchable->isTappable = true;
  AddTapListener();
}

void Tappable::AddTapListener() {
  // Both `SetupTouchable` and `MOnEnable` come here. If enabling happens before set-up there is no
  // `Touchable` yet, and the set-up does the binding later. The flag stops the second caller from
  // binding again, which would run `OnTouched` twice for one tap.
  if (!_touchable || _tapListening) return;
  _actionTapped = _touchable->AddTouchTapDelegate([self = Engine::Ref<Tappable>(this)](Touchable* touched) {
    if (self) self->OnTouched(touched);
  });
  _tapListening = true;
}

void Tappable::MOnEnable() { AddTapListener(); }

void Tappable::MOnDisable() {
  if (_touchable && _tapListening) _touchable->onTouchTap.Remove(_actionTapped);
  // Cleared even when the `Touchable` is gone, so that the next enable or set-up can bind again.
  _tapListening = false;
}

void Tappable::OnTouched(Touchable*) {
  // `MUpdate` turns the collider off while decorating; this test also stops a tap that arrives
  // before that update has run.
  if (!DenManager::instance() || DenManager::IsCustomizing()) return;
  Interact();
}

void Tappable::Interact() {
  Avatar_Local* avatar = Avatar_Local::instance();
  Actor_Pet* pet = LocalPrimaryPet();
  if (!avatar || !pet) return;
  ::DenItem* item = gameObject()->GetComponent<::DenItem>();
  // The `DenItem` has to sit on the same object as this behaviour, since children and parents are
  // not searched.
  if (!item) {
    Dbg::LogError("DenItem is null");
    return;
  }
  auto* machine = pet->GetComponent<Actor_Pet_StateMachine>();
  if (!machine) return;
  DBG_LOG("#Toy# " + gameObject()->name() + " tapped: the pet goes to it");
  // Changes no state of the toy; the look waits until `MUpdate` finds the pet in range.
  machine->PerchOnDenItem(item, 0, false);
}

void Tappable::MUpdate() {
  if (!DenManager::instance()) return;
  if (_touchable && _touchCollider) _touchCollider->SetEnabled(!DenManager::IsCustomizing());
  const auto* record = Record();
  Actor_Pet* pet = LocalPrimaryPet();
  if (!record || !pet) return;
  // Read afresh on each update, so the test follows a toy that has been moved.
  const Engine::Vector3 point = transformPetAttach ? transformPetAttach->position() : transform()->position();
  // The limit is inclusive: with a distance of 1.5, a pet 1.5 away has arrived and one 1.6 away
  // has not. The default of 0 asks for the pet to be exactly on the point.
  const bool arrived = Engine::Vector3::Distance(pet->transform()->position(), point) <=
                       record->interactDistanceToAttachPoint;
  if (arrived != _interacting) SetInteracting(arrived);
}

void Tappable::SetInteracting(bool arrived) {
  // Leaves `_interacting` unchanged, which is what makes the retry work: `MUpdate` still sees a
  // difference and calls again.
  if (_transitioning) return;
  _transitioning = true;
  const Engine::Ref<Tappable> self(this);
  const auto* record = Record();
  // Copied now, so the delayed step needs no further look at the record.
  const std::string textureOn = record ? record->textureID_On : std::string();
  if (arrived) {
    DBG_LOG("#Toy# " + gameObject()->name() + " in use");
    // This delay and the animation's start together and do not wait for each other: with
    // `objectOnDelay` 2 and `animDelay` 0.5, the animation starts 1.5 s before the look changes.
    After(record ? record->objectOnDelay : 0, [self, textureOn] {
      if (!self) return;
      SetShown(self->transformPetInteracted, true);
      SetShown(self->transformPetNotInteracted, false);
      if (self->textureAssigner && !textureOn.empty()) DenToyTextures::Assign(self->textureAssigner.get(), textureOn);
    });
    if (animation) {
      After(record ? record->animDelay : 0, [self] {
        if (!self || !self->animation) return;
        // The release is scheduled from inside this step, so it counts from the start of play:
        // `animDelay` 0.5 and a 3 s clip let the pet go 3.5 s after arrival.
        self->animation->Play();
        // A toy gone meanwhile lets go of nothing: the pet leaves a vanished toy by itself.
        After(ToyClipSeconds(*self->animation), [self] {
          // Looked up again when the clip ends, not captured at the start, so the pet that is
          // primary by then is the one let go.
          Actor_Pet* pet = LocalPrimaryPet();
          auto* machine = pet ? pet->GetComponent<Actor_Pet_StateMachine>() : nullptr;
          if (!self || !machine) return;
          DBG_LOG("#Toy# " + self->gameObject()->name() + " played: the pet is let go");
          machine->StopPlayingWithDenItem();
        });
      });
    }
  } else {
    DBG_LOG("#Toy# " + gameObject()->name() + " idle");
    SetShown(transformPetInteracted, false);
    SetShown(transformPetNotInteracted, true);
    if (textureAssigner && record && !record->textureID_Off.empty())
      DenToyTextures::Assign(textureAssigner.get(), record->textureID_Off);
    if (animation) animation->Rewind();
  }
  // The block counts from this call, not from the end of the delayed steps above.
  After(1, [self] {
    if (self) self->_transitioning = false;
  });
  // Set at once, so `interacting()` can already be true while the in-use look is still waiting for
  // its delay.
  _interacting = arrived;
}

Engine::MemberTable DenAccessoryBehaviourData_TappablePetInteraction::MakeMemberTable() {
  using Record = DenAccessoryBehaviourData_TappablePetInteraction;
  return Engine::MemberTableBuilder<Record>("DenAccessoryBehaviourData_TappablePetInteraction")
      .Field("animDelay", &Record::animDelay)
      .Field("objectOnDelay", &Record::objectOnDelay)
      .Field("interactDistanceToAttachPoint", &Record::interactDistanceToAttachPoint)
      .Field("textureID_On", &Record::textureID_On)
      .Field("textureID_Off", &Record::textureID_Off)
      .Build();
}
// The same two registrations that the plug-in list generates for the records of its X entries;
// this record is a B entry, so they are made here.
KVRT_BUNDLE_DATA_ASSET(DenAccessoryBehaviourData_TappablePetInteraction);
KVRT_REGISTER_TYPE(DenAccessoryBehaviourData_TappablePetInteraction);
