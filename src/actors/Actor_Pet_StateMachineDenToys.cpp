// The den-toy play of a pet (a part of Actor_Pet_StateMachine): the run to a toy, the climb check,
// the glide onto its perch and the play by the toy's kind. It reads the den items (a higher
// layer): a den toy is a den item.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_StateMachine.h"
#include "core/logging/Dbg.h"
#include "core/messaging/Message.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItem.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/InvariantNumber.h"

using Engine::Quaternion;
using Engine::Vector3;
using PetStates = Actor_Pet_StateMachine::PetAIStates;
using ToyType = DenPetToyType;

namespace {

// Null when there is no item or when the item has no data object yet, which happens while its data
// is still loading. Callers must test the result. The pointer points into the data object, which
// keeps ownership.
const DenPetToyInfo* ToyInfo(DenItem* item) {
  DenAccessoryDataObject* data = item ? item->dataObject() : nullptr;
  return data ? &data->petToyInfo : nullptr;
}

std::string NameOf(DenItem* item) { return item && item->gameObject() ? item->gameObject()->name() : std::string(); }

// Looks through the whole item object and not just its model, and gives null without an item or a
// game object. Callers either log that case or skip the toy's animation.
Engine::Animation* ToyAnimation(DenItem* item) {
  return item && item->gameObject() ? item->gameObject()->GetComponentInChildren<Engine::Animation>(true) : nullptr;
}

// The toy's clip of a word: the first whose name contains it.
Engine::AnimationState* ToyClip(Engine::Animation* animation, std::string_view word) {
  if (!animation) return nullptr;
  // The match is case-sensitive, unlike the perch search below: a clip named "Toy_Intro" answers
  // to "Intro", one named "toy_intro" does not.
  for (Engine::AnimationState* state : animation->states())
    if (state && state->name.find(word) != std::string::npos) return state;
  return nullptr;
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char may hold for non-ASCII letters.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Searches below `node` without testing `node` itself. Each child is tested before its own
// descendants, and those before the next sibling. `word` must be in lower case, since only the
// node names are lowered. A name matches by containing the word, so "pet_attach" also finds a node
// called "Pet_Attach2" if that one comes first.
Engine::Transform* FindPerch(Engine::Transform* node, const std::string& word) {
  for (int i = 0; i < node->childCount(); ++i) {
    Engine::Transform* child = node->GetChild(i);
    if (Lower(child->gameObject()->name()).find(word) != std::string::npos) return child;
    if (Engine::Transform* below = FindPerch(child, word)) return below;
  }
  return nullptr;
}

// Slot 0 is the first descendant of the model named with "Pet_Attach", slot N with "Pet_Attach" + N
// (any letter case), depth first.
Engine::Transform* PerchWithIndex(DenItem* item, int32_t index) {
  Engine::GameObject* model = item ? item->itemObject() : nullptr;
  // A toy without a model yields no perch here, so the caller's own fallback decides.
  if (!model) return nullptr;
  return FindPerch(model->transform(), index <= 0 ? "pet_attach" : "pet_attach" + std::to_string(index));
}

// A toy tilted more than 60 degrees about x or z cannot be climbed (the angles read back from the
// rotation carry a little rounding).
bool CanClimbToy(DenItem* item) {
  Engine::GameObject* model = item->itemObject();
  const Vector3 angles = (model ? model->transform() : item->transform())->eulerAngles();
  // Folds an angle into 0 to 360 and accepts both ends of that range, because a small backward
  // tilt reads as a large angle. For example, -30 becomes 330 and passes as at least 300, 45
  // passes as at most 60, and 90 fails both tests. The rounding margin lets a tilt of exactly 60
  // that reads back as 60.0005 pass.
  const auto level = [](float a) {
    constexpr float kRounding = 1e-3f;
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360;
    return a <= 60 + kRounding || a >= 300 - kRounding;
  };
  // The turn about y is left out, since it changes which way the toy faces and not how steep it
  // is.
  return level(angles.x) && level(angles.z);
}

// Switches the renderers and nothing else. The item stays in place as the pet's target while its
// copy is being carried.
void SetToyVisible(DenItem* item, bool visible) {
  for (const auto& renderer : item->GetRenderers())
    if (renderer) renderer->SetEnabled(visible);
}

void PlayToyClip(DenItem* item, Engine::Animation* animation, Engine::AnimationState* clip) {
  (void)item;
  if (animation && clip) animation->Play(clip->name);
}

}  // namespace

Engine::Transform* Actor_Pet_StateMachine::TargetPerchPoint() {
  // The cache belongs to one target and one slot, so whoever changes either must clear it, as
  // PerchOnDenItem and StopPlayingWithDenItem do. A null result is not kept in effect: the test
  // fails and the next call searches again, which finds a model that turned up later.
  if (_targetPerchPoint) return _targetPerchPoint.get();
  ::DenItem* target = _targetDenItem.get();
  if (!target) return nullptr;
  Engine::GameObject* model = target->itemObject();
  const DenPetToyInfo* toy = ToyInfo(target);
  Engine::Transform* point = nullptr;
  // When the toy's data is missing, this test fails and the named perch is tried first, with the
  // model as fallback.
  if (toy && toy->petToyType == ToyType::Animated && !toy->usePetAttachOnAnimatedToy) {
    point = model ? model->transform() : nullptr;
  } else {
    point = PerchWithIndex(target, _targetPerchIndex);
    if (!point && model) point = model->transform();
  }
  _targetPerchPoint = point;
  return point;
}

Vector3 Actor_Pet_StateMachine::TargetPerchPos() {
  Engine::Transform* point = TargetPerchPoint();
  if (!point) return Vector3::zero();
  Engine::GameObject* model = _targetDenItem ? _targetDenItem->itemObject() : nullptr;
  Vector3 p = point->position();
  // The perch may sit well above the floor, so its height is replaced by the model's before the
  // navigation mesh is sampled. A perch at (2, 1.5, 3) on a model at height 0 is sampled from (2,
  // 0, 3). If no mesh point is found, that levelled position is returned as it is.
  if (model) p.y = model->transform()->position().y;
  Engine::NavMeshHit hit;
  if (Engine::NavMesh::SamplePosition(p, hit, 20, 1)) p = hit.position;
  return p;
}

DenItem* Actor_Pet_StateMachine::TargetDenItem() const { return _targetDenItem.get(); }
Engine::GameObject* Actor_Pet_StateMachine::AttachedToy() const { return _attachedToy.get(); }

void Actor_Pet_StateMachine::PerchOnDenItem(::DenItem* inDenItem, int32_t inPerchIndex, bool inIsTeleport) {
  if (!gameObject()) return;
  // Ending the current play first returns a carried copy and resets the old toy's clip. This needs
  // the old target, so it must come before the new one is stored.
  if (_targetDenItem) StopPlayingWithDenItem();
  // A toy remembered from den customising is dropped and the call ends there. OnDenCustomize
  // therefore clears the remembered toy before it calls this method to resume the play.
  if (_targetDenItemBeforeCustomize) {
    _targetDenItemBeforeCustomize = nullptr;
    _targetPerchIndexBeforeCustomize = 0;
    return;
  }
  Actor_Pet* pet = Actor();
  ActorBase* owner = pet ? pet->OwnerActor() : nullptr;
  // The pet takes no toy while its owner has a pet saddle. Any earlier play has already been
  // stopped by this point.
  if (owner && owner->Mesh() && owner->Mesh()->HasPetSaddle()) return;
  // While the den is being customised the request is just remembered. OnDenCustomize takes it up
  // when customising ends.
  if (_denCustomizeActive) {
    _targetDenItemBeforeCustomize = inDenItem;
    _targetPerchIndexBeforeCustomize = inPerchIndex;
    _targetPerchPoint = nullptr;
    return;
  }
  _targetDenItem = inDenItem;
  _targetPerchPoint = nullptr;
  _targetPerchIndex = inPerchIndex;
  // Must follow the three assignments above: the position is worked out from the target, the slot
  // and the cleared cache. With a null item it is zero, and the run's update then sends the pet
  // back to following.
  _lastTargetDenItemPos = TargetPerchPos();
  DBG_LOG("#Pet# " + gameObject()->name() + " goes to den toy " + NameOf(inDenItem) + " perch " +
          std::to_string(inPerchIndex) + (inIsTeleport ? " by teleport" : ""));
  if (!inIsTeleport) {
    SetState(PetStates::DenToys_RunToToy);
    return;
  }
  // A teleported pet is placed at the spot on the navigation mesh and goes straight to playing, so
  // it skips the climb check, which is made at the end of a run.
  if (Actor_Mover_World* mover = pet ? pet->Mover() : nullptr) {
    mover->navMaxSpeed = 5;
    mover->SetNavType(ActorMoverNavType::StandardPathFind);
    mover->Teleport(_lastTargetDenItemPos, std::nullopt, std::nullopt);
  }
  SetState(PetStates::DenToys_PlayWithToy);
}

void Actor_Pet_StateMachine::StopPlayingWithDenItem() {
  // The copy has to go before the target is cleared, because AttachTargetDenItem reads the toy's
  // type from the target and shows the original's renderers again.
  if (_attachedToy) AttachTargetDenItem(false);
  if (::DenItem* target = _targetDenItem.get()) {
    const DenPetToyInfo* toy = ToyInfo(target);
    // These two kinds animate the toy itself, so it is given a resting clip: "Hold" where the data
    // asks for it, otherwise "Intro". A toy lacking that clip is left as it is.
    if (toy && (toy->petToyType == ToyType::Animated || toy->petToyType == ToyType::PerchAndAnimate)) {
      if (Engine::Animation* animation = ToyAnimation(target))
        PlayToyClip(target, animation, ToyClip(animation, toy->holdAnimation ? "Hold" : "Intro"));
      else
        Dbg::LogError("Animation component missing from " + NameOf(target));
    }
    DBG_LOG("#Pet# " + gameObject()->name() + " stops playing with " + NameOf(target));
    _targetDenItem = nullptr;
    _targetPerchPoint = nullptr;
    _targetPerchIndex = 0;
  }
  // Requested even when there was no target, so a call without a toy still brings the pet back to
  // following or wandering.
  SetState(PetStates::FollowOwnerOrWander);
}

void Actor_Pet_StateMachine::AttachTargetDenItem(bool inAttach) {
  ::DenItem* target = _targetDenItem.get();
  const DenPetToyInfo* toy = ToyInfo(target);
  // Toys of other kinds are ignored, for attaching and detaching alike. Detaching needs the target
  // still set, so it must happen before the target is cleared.
  if (!target || !toy || toy->petToyType != ToyType::Attach) return;
  if (!inAttach) {
    if (_attachedToy) Engine::Object::Destroy(_attachedToy.get());
    _attachedToy = nullptr;
    SetToyVisible(target, true);
    return;
  }
  // Keeps at most one copy on the pet, and makes the original visible again before it is copied.
  if (_attachedToy) AttachTargetDenItem(false);
  Actor_Pet* pet = Actor();
  ActorMesh* mesh = pet ? pet->Mesh() : nullptr;
  Engine::Transform* head = mesh ? mesh->HeadNode() : nullptr;
  // A mesh without a head node carries the toy at its own transform instead. Without a mesh
  // nothing is attached.
  if (!head) head = mesh ? mesh->transform() : nullptr;
  if (!head) return;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*target->gameObject());
  if (!copy) return;
  // The copy is for show, so its den item behaviour is removed and it does not count as a second
  // den item.
  if (auto* behaviour = copy->GetComponent<::DenItem>()) Engine::Object::DestroyImmediate(behaviour);
  copy->transform()->SetParent(head, false);
  copy->transform()->SetLocalPosition(toy->attachOffset);
  copy->transform()->SetLocalRotation(Quaternion::identity());
  _attachedToy = copy;
  // Hidden last, so that the early returns above, for a missing head or a failed copy, leave the
  // original in view.
  SetToyVisible(target, false);
}

void Actor_Pet_StateMachine::OnDenCustomize(Message& message) {
  // Set before anything else, because PerchOnDenItem reads this flag: the resuming call below
  // would merely be remembered again if it were still on.
  _denCustomizeActive = message.GetParam<bool>("isOn");
  if (_denCustomizeActive) {
    // Toy and slot are saved before the stop, which clears both.
    _targetDenItemBeforeCustomize = _targetDenItem;
    _targetPerchIndexBeforeCustomize = _targetPerchIndex;
    StopPlayingWithDenItem();
    // A pet that belongs to a den item is put back at its parent's origin while the den is
    // customised.
    if (DenItem()) gameObject()->transform()->SetLocalPosition(Vector3::zero());
    return;
  }
  if (!_targetDenItemBeforeCustomize) return;
  // Copied to locals because the members must be empty before PerchOnDenItem runs, which would
  // otherwise drop the toy and return. The pet then runs to the toy afresh, so a toy that was
  // moved or tilted meanwhile gets a new position and a new climb check.
  const Engine::Ref<::DenItem> item = _targetDenItemBeforeCustomize;
  const int32_t slot = _targetPerchIndexBeforeCustomize;
  _targetDenItemBeforeCustomize = nullptr;
  _targetPerchIndexBeforeCustomize = 0;
  PerchOnDenItem(item.get(), slot, false);
}

// --- the states ---

void Actor_Pet_StateMachine::RunToToy() {
  Actor_Pet* pet = Actor();
  Actor_Mover_World* mover = pet ? pet->Mover() : nullptr;
  if (!mover || !_targetDenItem) return;
  const DenPetToyInfo* toy = ToyInfo(_targetDenItem.get());
  std::optional<float> yaw;
  // For a plain perch a yaw of 180 is passed along with the destination. Other kinds, and toys
  // whose data is missing, pass none.
  if (toy && toy->petToyType == ToyType::Perch) yaw = 180.0f;
  mover->NavigateToPos(_lastTargetDenItemPos, yaw, true);
}

// Shows a hop and an emote for one second before the pet sets off. The pet or the toy may
// disappear during that wait, so both are looked up again afterwards, and a lost toy ends the play
// instead of starting a run.
Engine::Routine Actor_Pet_StateMachine::RunToToyEnter(Engine::Ref<Actor_Pet_StateMachine> self) {
  Actor_Pet* pet = self ? self->Actor() : nullptr;
  if (!pet) co_return;
  if (Actor_Mover_World* mover = pet->Mover()) mover->allowMovementOffset = false;
  pet->PlayAnim("Action_Hop", false);
  pet->usesActorUI = true;
  pet->ShowEmote("1558");
  static_cast<ActorBase*>(pet)->ShowEmote("1558", "", true);
  co_yield Engine::WaitForSeconds{1};
  pet = self ? self->Actor() : nullptr;
  if (!pet) co_return;
  pet->HideEmote();
  Actor_Mover_World* mover = pet->Mover();
  if (mover) {
    mover->navMaxSpeed = 5;
    mover->SetNavType(ActorMoverNavType::StandardPathFind);
  }
  if (!self->_targetDenItem) self->StopPlayingWithDenItem();
  else self->RunToToy();
}

void Actor_Pet_StateMachine::DenToys_RunToToy_Update() {
  if (!_targetDenItem) {
    SetState(PetStates::FollowOwnerOrWander);
    return;
  }
  Actor_Pet* pet = Actor();
  if (!pet) return;
  if (Engine::Transform* point = TargetPerchPoint()) {
    // The toy moved: the way there again.
    if ((point->position() - _lastTargetDenItemPos).sqrMagnitude() >= 1e-10f) {
      const Vector3 was = _lastTargetDenItemPos;
      _lastTargetDenItemPos = TargetPerchPos();
      // The perch point usually differs from the stored floor position, for instance when it lies
      // 1.2 units up, so the test above can pass every frame while the toy stands still. Comparing
      // the old and new floor positions keeps the path from being requested again each time. The
      // limit 1e-10 is a squared distance, so it means 0.00001 units.
      if ((was - _lastTargetDenItemPos).sqrMagnitude() >= 1e-10f) RunToToy();
    }
  }
  // Arrival is measured to the floor position and not to the perch, since a high perch could stay
  // more than half a unit away from a pet standing right under it.
  if (Vector3::Distance(pet->transform()->position(), _lastTargetDenItemPos) <= 0.5f)
    SetState(CanClimbToy(_targetDenItem.get()) ? PetStates::DenToys_PlayWithToy : PetStates::DenToys_CantClimbSoSad);
}

void Actor_Pet_StateMachine::DenToyGone_Update() {
  if (_targetDenItem) return;
  DBG_LOG("#Pet# " + gameObject()->name() + " lost its den toy: back to following");
  SetState(PetStates::FollowOwnerOrWander);
}

void Actor_Pet_StateMachine::DenToys_CantClimbSoSad_Enter() {
  Actor_Pet* pet = Actor();
  // The toy may have gone between the request and this step. The pet then returns to following
  // without showing its sadness.
  if (!pet || !_targetDenItem || !TargetPerchPoint()) {
    SetState(PetStates::FollowOwnerOrWander);
    return;
  }
  pet->usesActorUI = true;
  pet->ShowEmote("1549");
  static_cast<ActorBase*>(pet)->ShowEmote("1549", "", true);
  pet->PlayAnim("Action_Hop", false);
}

void Actor_Pet_StateMachine::DenToys_CantClimbSoSad_Exit() {
  Actor_Pet* pet = Actor();
  // Leaves the sad pose by starting the movement animation, unless that one is already current.
  if (ActorMesh* mesh = pet ? pet->Mesh() : nullptr)
    if (mesh->CurrentAnimationName() != ActorMesh::_animationMovementTriggerName)
      mesh->PlayAnim(ActorMesh::_animationMovementTriggerName, false);
}

Engine::Routine Actor_Pet_StateMachine::PlayWithToyEnter(Engine::Ref<Actor_Pet_StateMachine> self) {
  // Captures `self` by reference, which stays valid across the waits because the parameter lives
  // in the routine's frame. Each call therefore tests the present state, and it is repeated after
  // each stretch in which the toy could have gone.
  const auto lost = [&self] { return !self || !self->Actor() || !self->_targetDenItem || !self->TargetPerchPoint(); };
  if (lost()) {
    if (self) self->SetState(PetStates::FollowOwnerOrWander);
    co_return;
  }
  Engine::Transform* point = self->TargetPerchPoint();
  Engine::Transform* body = self->Actor()->transform();
  // Goal and rotation are copied before the first wait, so the glide does not depend on the perch
  // pointer afterwards. The pet keeps its own height and moves in x and z.
  const Vector3 goal{point->position().x, body->position().y, point->position().z};
  const Quaternion goalRotation = point->rotation();
  co_yield Engine::WaitForSeconds{0.5f};
  float t = 0;
  bool first = true;
  // Each frame moves the pet by k of the distance still left, with k growing from 0 to 1 over a
  // second, so the steps add up quickly. With frames of 0.1 s the first pass moves nothing, the
  // next covers 10 percent, and the one after takes 20 percent of the rest, 28 percent in total.
  // The exact placement after the loop removes whatever remains.
  while (t <= 1) {
    if (!self || !self->Actor()) co_return;
    body = self->Actor()->transform();
    if (!first) t += Engine::Time::deltaTime();
    first = false;
    const float k = std::clamp(t, 0.0f, 1.0f);
    body->SetPosition(Vector3::Lerp(body->position(), goal, k));
    body->SetRotation(Quaternion::Slerp(body->rotation(), goalRotation, k));
    co_yield nullptr;
  }
  if (!self || !self->Actor()) co_return;
  self->Actor()->transform()->SetPositionAndRotation(goal, goalRotation);
  if (lost()) {
    if (self) self->SetState(PetStates::FollowOwnerOrWander);
    co_return;
  }
  // The toy's data may still be loading.
  while (self && self->_targetDenItem && !self->_targetDenItem->dataObject()) co_yield nullptr;
  // The wait above also ends when the pet or the toy goes, so this test must come before the toy's
  // data is read. Past it, ToyInfo is not null.
  if (lost()) {
    if (self) self->SetState(PetStates::FollowOwnerOrWander);
    co_return;
  }
  const DenPetToyInfo& toy = *ToyInfo(self->_targetDenItem.get());
  // The perch case requests no further state, so the pet stays in this one. The attach case lets
  // the pet follow again but keeps the target set, which is what later allows the copy to be taken
  // off.
  switch (toy.petToyType) {
    case ToyType::Perch:
      DBG_LOG("#Pet# " + self->gameObject()->name() + " perches on " + NameOf(self->_targetDenItem.get()) + " at " +
              Invariant::ToString(goal.x, "F1") + " " + Invariant::ToString(goal.z, "F1") + " playing " +
              toy.actorAnimationID);
      self->Actor()->PlayAnim(toy.actorAnimationID, false);
      break;
    case ToyType::Attach:
      self->AttachTargetDenItem(true);
      self->SetState(PetStates::FollowOwnerOrWander);
      break;
    case ToyType::Animated: self->SetState(PetStates::DenToys_PlayWithAnimatedToyIntro); break;
    case ToyType::PerchAndAnimate: self->SetState(PetStates::DenToys_PerchAndAnimate); break;
  }
}

// The checks of every waited frame of the animated-toy routines: false ends the routine (after
// stopping the play when the toy is gone; a new toy's held change then goes ahead).
bool Actor_Pet_StateMachine::StillPlaying(const Engine::Ref<Actor_Pet_StateMachine>& self, const Engine::Ref<::DenItem>& toy) {
  if (!self || !self->Actor()) return false;
  if (!self->_targetDenItem) {
    // With the target already gone, no toy clip is reset, and the call serves to request the
    // following state.
    self->StopPlayingWithDenItem();
    return false;
  }
  return self->_targetDenItem.get() == toy.get();
}

// Plays the toy's clip of `word`; its length, 0 without it (after the logged error).
float Actor_Pet_StateMachine::PlayToyWord(::DenItem* toy, const std::string& word) {
  Engine::Animation* animation = ToyAnimation(toy);
  if (!animation) {
    Dbg::LogError("Animation component missing from " + NameOf(toy));
    return 0;
  }
  Engine::AnimationState* clip = ToyClip(animation, word);
  if (!clip) {
    Dbg::LogError(word + " animation not found on : " + NameOf(toy));
    return 0;
  }
  animation->Play(clip->name);
  return clip->length();
}

Engine::Routine Actor_Pet_StateMachine::AnimatedIntroEnter(Engine::Ref<Actor_Pet_StateMachine> self) {
  if (!self || !self->Actor() || !self->_targetDenItem) co_return;
  const Engine::Ref<::DenItem> toy = self->_targetDenItem;
  const std::string stem = ToyInfo(toy.get()) ? ToyInfo(toy.get())->actorAnimationID : std::string();
  self->Actor()->PlayAnim(stem + "_Intro", false);
  // Stays 0 without an Animation or an "Intro" clip, so the wait at the end passes at once and the
  // action follows.
  float timer = 0;
  Engine::Animation* animation = ToyAnimation(toy.get());
  if (!animation) {
    Dbg::LogError("Animation component missing from " + NameOf(toy.get()));
  } else {
    Engine::AnimationState* clip = ToyClip(animation, "Intro");
    if (clip) {
      animation->Play(clip->name);
      timer = clip->length();
    }
    Engine::Transform* point = self->TargetPerchPoint();
    const Quaternion from = point ? point->rotation() : self->Actor()->transform()->rotation();
    // Read anew on each use, since the toy may be turned or disappear between frames. Without a
    // model it gives the identity rotation.
    const auto modelRotation = [&toy] {
      Engine::GameObject* model = toy ? toy->itemObject() : nullptr;
      return model ? model->transform()->rotation() : Quaternion::identity();
    };
    float t = 0;
    bool first = true;
    while (true) {
      if (!first) t += Engine::Time::deltaTime();
      first = false;
      if (t > 0.1f) break;
      self->Actor()->transform()->SetRotation(Quaternion::Slerp(from, modelRotation(), t));
      co_yield nullptr;
      if (!StillPlaying(self, toy)) co_return;
    }
    self->Actor()->transform()->SetRotation(modelRotation());
    if (!clip) Dbg::LogError("Intro animation not found on : " + NameOf(toy.get()));
  }
  while ((timer -= Engine::Time::deltaTime()) > 0) {
    co_yield nullptr;
    if (!StillPlaying(self, toy)) co_return;
  }
  // The toy is compared once more so that a pet sent to another toy is not pulled into this one's
  // action.
  if (self && self->_targetDenItem.get() == toy.get()) self->SetState(PetStates::DenToys_PlayWithAnimatedToyAction);
}

Engine::Routine Actor_Pet_StateMachine::AnimatedActionEnter(Engine::Ref<Actor_Pet_StateMachine> self) {
  if (!self || !self->Actor() || !self->_targetDenItem) co_return;
  const Engine::Ref<::DenItem> toy = self->_targetDenItem;
  const std::string stem = ToyInfo(toy.get()) ? ToyInfo(toy.get())->actorAnimationID : std::string();
  if (Engine::GameObject* model = toy->itemObject()) self->Actor()->transform()->SetRotation(model->transform()->rotation());
  self->Actor()->PlayAnim(stem + "_Action", false);
  float timer = self->PlayToyWord(toy.get(), "Action");
  // The frame time is taken off before the test. A clip of 1 s at 0.25 s a frame leaves 0.75, 0.5,
  // 0.25 and 0, which makes three waited frames.
  while ((timer -= Engine::Time::deltaTime()) > 0) {
    co_yield nullptr;
    if (!StillPlaying(self, toy)) co_return;
  }
  // Action and idle hand over to each other, so an animated toy keeps the pet busy until the toy
  // goes, is replaced or the play is stopped.
  if (self && self->_targetDenItem.get() == toy.get()) self->SetState(PetStates::DenToys_PlayWithAnimatedToyIdle);
}

// The idle of an animated toy (`perch` false) or of a perch-and-animate toy (`perch` true, the
// pet held on the perch point every frame): rounds of the idle's length while a coin comes up 1.
Engine::Routine Actor_Pet_StateMachine::AnimatedIdleEnter(Engine::Ref<Actor_Pet_StateMachine> self, bool perch) {
  if (!self || !self->Actor() || !self->_targetDenItem) co_return;
  const Engine::Ref<::DenItem> toy = self->_targetDenItem;
  const std::string stem = ToyInfo(toy.get()) ? ToyInfo(toy.get())->actorAnimationID : std::string();
  self->Actor()->PlayAnim(stem + "_Idle", false);
  const float length = self->PlayToyWord(toy.get(), "Idle");
  bool first = true;
  // The first round needs no coin. With a 2 s idle and draws of 1, 1 and 0 the pet stays for three
  // rounds, 6 s in all.
  while (first || (Engine::Random::Range(0, 2) == 1 && self->_targetDenItem.get() == toy.get())) {
    first = false;
    for (float left = length; left > 0; left -= Engine::Time::deltaTime()) {
      co_yield nullptr;
      if (!StillPlaying(self, toy)) co_return;
      // Set again every frame so the pet follows a perch point that moves with the toy's clip.
      // Unlike the glide, this takes over the point's height too.
      if (perch)
        if (Engine::Transform* point = self->TargetPerchPoint())
          self->Actor()->transform()->SetPositionAndRotation(point->position(), point->rotation());
    }
  }
  if (self->_targetDenItem.get() != toy.get()) co_return;
  // A perch-and-animate toy has no action to go on to, so its play ends here and the toy gets its
  // resting clip back.
  if (perch) self->StopPlayingWithDenItem();
  else self->SetState(PetStates::DenToys_PlayWithAnimatedToyAction);
}
