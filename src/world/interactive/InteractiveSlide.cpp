/*
 * Carries an actor along a slide by attaching it to a node of an animated ride object and letting
 * it go at the kick-off or at the animation's end. OnTriggerEnter filters contacts and
 * BeginLocalSlide announces the ride; ActorRides::StartSlide finds a slide by its object name in
 * the shared registry and passes the rider to StartSlide, which launches RideRoutine. That
 * coroutine normally finishes through ForceSlideExit, which resets the mover and ends the actor's
 * slide. Slides and riders can vanish between frames, so the routines and delayed calls hold
 * references and test them again after a wait.
 */
#include "world/interactive/InteractiveSlide.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorRides.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "actors/DenView.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/LevelDef.h"
#include "economy/StatusEffectManager.h"
#include "engine/Animation.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/NavMesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "model/AvatarInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/StatusEffectXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/CoreTransformExtensions.h"
#include "util/GetLayer.h"
#include "util/InvariantNumber.h"
#include "world/audio/AudioRandom.h"
#include "actors/AvatarManager.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"
#include "world/interactive/InteractiveTeleporter.h"
#include "world/Missions.h"

namespace {

constexpr float kPetHideWait = 0.3f;
constexpr float kSpinDegreesPerSecond = 180;

// The slide's own object on "PlayerInteract" (when the project names that layer).
void PutOnInteractLayer(Engine::GameObject* object) {
  if (const int32_t layer = GetLayer::PlayerInteract(); layer >= 0) object->SetLayer(layer);
}

Engine::Transform* FindNode(Engine::GameObject* root, std::string_view name) {
  return CoreTransformExtensions::FindChildByName(root->transform(), name, false, true);
}

std::string Place(Engine::Vector3 p) {
  return Invariant::ToString(p.x, "F1") + " " + Invariant::ToString(p.y, "F1") + " " + Invariant::ToString(p.z, "F1");
}

int32_t WholeDegrees(float yaw) { return InteractiveTeleporter::WholeDegrees(yaw); }

// Eases the scale toward (1, 1, 1) over `seconds`.
Engine::Routine ScaleToOne(Engine::Ref<Engine::Transform> target, float seconds) {
  if (!target) co_return;
  const Engine::Vector3 from = target->localScale();
  // Starting from 0.5 with 2 seconds to go, the scale is 0.75 after 1 second. The target is tested
  // again after each yield, since it may be destroyed during the frame.
  for (float t = 0; target && t < seconds;) {
    co_yield nullptr;
    t += Engine::Time::deltaTime();
    if (target) target->SetLocalScale(Engine::Vector3::Lerp(from, Engine::Vector3::one(), std::min(1.0f, t / seconds)));
  }
  // Sets the exact end value; with a duration of 0 the loop is skipped and this line alone does
  // the work.
  if (target) target->SetLocalScale(Engine::Vector3::one());
}

void TweenScale(Engine::Transform* target, float seconds) {
  // The tween runs on the shared runner, not on the slide. Without a runner the scale stays as it
  // is.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(ScaleToOne(Engine::Ref<Engine::Transform>(target), seconds));
}

std::vector<Actor_Pet*> ActivePets(ActorBase& actor) {
  std::vector<Actor_Pet*> pets;
  // Empty pet slots are dropped here, so callers can use the pointers without a null test.
  for (Actor_Pet* pet : {actor.ActivePetPrimary.get(), actor.ActivePetSecondary.get()})
    if (pet) pets.push_back(pet);
  return pets;
}

}  // namespace

// --- data ---

Engine::MemberTable InteractiveSlideEffect::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveSlideEffect>("InteractiveSlideEffect")
      .Field("fireTime", &InteractiveSlideEffect::fireTime)
      .Field("positionTransform", &InteractiveSlideEffect::positionTransform)
      .Field("particleTemplate", &InteractiveSlideEffect::particleTemplate)
      .Field("slideSound", &InteractiveSlideEffect::slideSound)
      .Build();
}

Engine::MemberTable InteractiveSlideAnimation::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveSlideAnimation>("InteractiveSlideAnimation")
      .Field("ID", &InteractiveSlideAnimation::ID)
      .Field("animationObject", &InteractiveSlideAnimation::animationObject)
      .Field("animationObjectParent", &InteractiveSlideAnimation::animationObjectParent)
      .Field("avatarAnimations", &InteractiveSlideAnimation::avatarAnimations)
      .Field("effects", &InteractiveSlideAnimation::effects)
      .Field("kickOff", &InteractiveSlideAnimation::kickOff)
      .Field("endPosition", &InteractiveSlideAnimation::endPosition)
      .Build();
}

Engine::MemberTable InteractiveSlide::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveSlide>("InteractiveSlide")
      .Field("useVirtualCamera", &InteractiveSlide::useVirtualCamera)
      .Field("virtualCamera", &InteractiveSlide::virtualCamera)
      .Field("virtualCameraUseLookAtPlayer", &InteractiveSlide::virtualCameraUseLookAtPlayer)
      .Field("requiredEnvironmentType", &InteractiveSlide::requiredEnvironmentType)
      .Field("hideHUD", &InteractiveSlide::hideHUD)
      .Field("waitForPlayerToStart", &InteractiveSlide::waitForPlayerToStart)
      .Field("_hideLocalPet", &InteractiveSlide::_hideLocalPet)
      .Field("petStartDelay", &InteractiveSlide::petStartDelay)
      .Field("tapToSkip", &InteractiveSlide::tapToSkip)
      .Field("zephraAudio", &InteractiveSlide::zephraAudio)
      .Field("zephraAudioRandom", &InteractiveSlide::zephraAudioRandom)
      .Field("slideEnter", &InteractiveSlide::slideEnter)
      .Field("slideLoop", &InteractiveSlide::slideLoop)
      .Field("slideExit", &InteractiveSlide::slideExit)
      .Field("animations", &InteractiveSlide::animations)
      .Field("elevatorRefillAnimationObject", &InteractiveSlide::elevatorRefillAnimationObject)
      .Field("elevatorSpinnerObject", &InteractiveSlide::elevatorSpinnerObject)
      .Field("elevatorIdleObject", &InteractiveSlide::elevatorIdleObject)
      .Field("elevatorIdleObjectParent", &InteractiveSlide::elevatorIdleObjectParent)
      .Field("objectsActivated", &InteractiveSlide::objectsActivated)
      .Field("localObjectsActivated", &InteractiveSlide::localObjectsActivated)
      .Field("missionDefID", &InteractiveSlide::missionDefID)
      .Field("missionTaskDefID", &InteractiveSlide::missionTaskDefID)
      .Field("shrinkToggle", &InteractiveSlide::shrinkToggle)
      .Field("shrinkToggleDelay", &InteractiveSlide::shrinkToggleDelay)
      .Field("localizationDefID", &InteractiveSlide::localizationDefID)
      .Field("matchAvatarScaleToAttachPointScale", &InteractiveSlide::matchAvatarScaleToAttachPointScale)
      .Field("startScaler", &InteractiveSlide::startScaler)
      .Field("endScaler", &InteractiveSlide::endScaler)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveSlide);

// Copies the configured settings only. Members not listed, such as the collider, the instantiated
// elevator objects and the skip flags, start fresh, so a copy does not share a ride in progress. A
// new setting has to be added to this list by hand, or copies lose it.
InteractiveSlide::InteractiveSlide(const InteractiveSlide& other)
    : Interactive(other), useVirtualCamera(other.useVirtualCamera), virtualCamera(other.virtualCamera),
      virtualCameraUseLookAtPlayer(other.virtualCameraUseLookAtPlayer),
      requiredEnvironmentType(other.requiredEnvironmentType), hideHUD(other.hideHUD),
      waitForPlayerToStart(other.waitForPlayerToStart), petStartDelay(other.petStartDelay),
      tapToSkip(other.tapToSkip), zephraAudio(other.zephraAudio), zephraAudioRandom(other.zephraAudioRandom),
      slideEnter(other.slideEnter), slideLoop(other.slideLoop), slideExit(other.slideExit),
      animations(other.animations), elevatorRefillAnimationObject(other.elevatorRefillAnimationObject),
      elevatorSpinnerObject(other.elevatorSpinnerObject), elevatorIdleObject(other.elevatorIdleObject),
      elevatorIdleObjectParent(other.elevatorIdleObjectParent), objectsActivated(other.objectsActivated),
      localObjectsActivated(other.localObjectsActivated), missionDefID(other.missionDefID),
      missionTaskDefID(other.missionTaskDefID), shrinkToggle(other.shrinkToggle),
      shrinkToggleDelay(other.shrinkToggleDelay), localizationDefID(other.localizationDefID),
      matchAvatarScaleToAttachPointScale(other.matchAvatarScaleToAttachPointScale), startScaler(other.startScaler),
      endScaler(other.endScaler), _hideLocalPet(other._hideLocalPet) {}

void InteractiveSlideEffect::Fire(ActorBase* actor) const {
  Engine::Transform* parent = positionTransform && actor ? actor->transform() : positionTransform.get();
  if (particleTemplate) {
    Engine::GameObject* effect = Engine::GameObject::Instantiate(*particleTemplate, parent, false);
    if (GCR* runner = GCR::instance())
      runner->StartCoroutine(
          InteractiveTeleporterEffect::DestroyWhenFinished(Engine::Ref<Engine::GameObject>(effect)));
  }
  // Particles appear for whichever actor rides, but the sound is played only for the local one.
  if (actor && actor->IsLocal() && slideSound) slideSound->Play();
}

// --- registry and set-up ---

InteractiveSlide* InteractiveSlide::GetRegisteredSlideWithName(const std::string& name) {
  // Compares the objects' current names, so a renamed slide is found under its new name only. When
  // two slides share a name, the one registered first is returned.
  for (const auto& slide : _registeredSlides)
    if (slide && slide->gameObject()->name() == name) return slide.get();
  Dbg::LogError("Unable to find registered slide with name: " + name);
  return nullptr;
}

void InteractiveSlide::MOnEnable() {
  // Enabling can happen repeatedly; the search keeps one slide from being listed twice.
  if (std::find(_registeredSlides.begin(), _registeredSlides.end(), Engine::Ref<InteractiveSlide>(this)) ==
      _registeredSlides.end())
    _registeredSlides.emplace_back(this);
  // The instantiated objects outlive a disable, so each is created only while its pointer is still
  // empty.
  if (elevatorRefillAnimationObject && !_elevatorInstantiatedRefillObj)
    _elevatorInstantiatedRefillObj = Engine::GameObject::Instantiate(*elevatorRefillAnimationObject);
  if (elevatorIdleObject && !_elevatorInstantiatedIdleObj) {
    _elevatorInstantiatedIdleObj = Engine::GameObject::Instantiate(*elevatorIdleObject);
    _elevatorInstantiatedIdleObj->SetActive(true);
    if (elevatorIdleObjectParent) {
      _elevatorInstantiatedIdleObj->transform()->SetParent(elevatorIdleObjectParent.get(), false);
      // Set after the parenting, so that the idle object ends up at exactly its parent's scale.
      _elevatorInstantiatedIdleObj->transform()->SetLocalScale(Engine::Vector3::one());
    }
  }
}

void InteractiveSlide::MStart() {
  PutOnInteractLayer(gameObject());
  _collider = gameObject()->GetComponent<Engine::BoxCollider>();
  if (!_collider) {
    Dbg::LogError("NO COLLIDER FOUND ON SLIDE SCRIPT", this);
  } else {
    // The slide is entered through OnTriggerEnter, so the box has to report overlaps instead of
    // blocking the avatar.
    _collider->SetIsTrigger(true);
  }
  if (DenItem* item = DenView::ItemOn(gameObject(), true)) {
    _parentDenItem = DenView::ItemComponent(item);
    const int32_t invId = DenView::ItemInventoryId(item);
    // This name is the key that BeginLocalSlide sends and GetRegisteredSlideWithName searches for.
    // Inventory id and sibling index are joined with nothing between them: id 45 at index 2 gives
    // "IDI-452".
    gameObject()->SetName("IDI-" + std::to_string(invId) + std::to_string(transform()->GetSiblingIndex()));
    Engine::Ref<InteractiveSlide> self(this);
    DenView::OnItemUpdated(item, [self](DenItem& updated) {
      if (self) self->OnDenItemStateUpdated(updated);
    });
  }
}

void InteractiveSlide::MUpdate() {
  if (!_collider) return;
  // Repeated on each update, so a layer changed elsewhere in the meantime is put back.
  PutOnInteractLayer(gameObject());
  // Outside den customizing the collider is switched on again whatever turned it off; during
  // customizing its state is left alone.
  if (!DenView::Customizing()) _collider->SetEnabled(true);
}

void InteractiveSlide::MOnDisable() {
  // Out of the registry, the slide can no longer be started by name until it is enabled again.
  std::erase(_registeredSlides, Engine::Ref<InteractiveSlide>(this));
  if (slideLoop && slideLoop->IsPlaying()) slideLoop->Stop();
  // The effect is tested here as well as in StopStatusEffect, because that method goes on to reset
  // the avatar's scale even when the effect was not active.
  if (shrinkToggle)
    if (StatusEffectManager* effects = StatusEffectManager::instance();
        effects && effects->IsActiveStatusEffectLocalNew(kShrinkEffect))
      StopStatusEffect(kShrinkEffect);
  DropRidersOfDenItem();
}

// The den item (behind a weak handle) unsubscribes itself: its handler holds none of the slide.
void InteractiveSlide::MOnDestroy() { _parentDenItem = nullptr; }

// The content of the update is not looked at: whatever changed on the item, its riders are
// dropped.
void InteractiveSlide::OnDenItemStateUpdated(DenItem&) { DropRidersOfDenItem(); }

void InteractiveSlide::DropRidersOfDenItem() {
  if (!_parentDenItem) return;
  // Riders are searched for among the item's children, inactive ones included. Each is detached
  // from the animated node before its exit, so that the node no longer moves it while it is being
  // placed.
  for (ActorBase* actor : _parentDenItem->gameObject()->GetComponentsInChildren<ActorBase>(true)) {
    if (Actor_Mover_World* mover = actor->Mover()) mover->DetachFromAnimatedTransform();
    // No end transform is passed, so a local avatar looks for a walkable spot nearby instead of
    // jumping to the slide's end.
    ForceSlideExit(actor, nullptr);
  }
}

// --- entering ---

bool InteractiveSlide::Admits(ActorBase& local) const {
  // A slide without a requirement admits everyone, even an avatar whose mesh or definition is not
  // there yet; with a requirement, a missing definition means refusal.
  if (requiredEnvironmentType == EnvironmentType::None) return true;
  const ActorMesh* mesh = local.Mesh();
  const auto& def = mesh ? mesh->avatarDef() : nullptr;
  if (!def) return false;
  const EnvironmentType own = def->environmentType;
  // An Amphibious slide takes Land, Water and Amphibious avatars. The rule does not work the other
  // way round: a Land slide refuses an Amphibious avatar.
  return own == requiredEnvironmentType ||
         (requiredEnvironmentType == EnvironmentType::Amphibious &&
          (own == EnvironmentType::Land || own == EnvironmentType::Water));
}

void InteractiveSlide::OnTriggerEnter(Engine::Collider* other) {
  if (!other || _triggerEntered) return;
  // Pets return before the rest period is started, so a pet running ahead does not use up its
  // owner's contact.
  if (dynamic_cast<Actor_Pet*>(other->gameObject()->GetComponent<ActorBase>())) return;
  Avatar_Local* local = Avatar_Local::instance();
  Actor_Mover_World* mover = local ? local->Mover() : nullptr;
  if (local && mover && !local->isFlying() && other->gameObject() == local->gameObject()) {
    const ActorMoverState s = mover->State();
    // An avatar already sliding, changing into a slide or in flight is left alone; otherwise
    // crossing a second slide's trigger would start a ride within a ride.
    if (s != ActorMoverState::Slide && s != ActorMoverState::SlideTransition && s != ActorMoverState::Flight &&
        Admits(*local)) {
      // A slide that leads to another level starts only if that level has a definition and is
      // available; one without a level id needs no such test.
      if (localizationDefID.empty()) {
        BeginLocalSlide();
      } else if (auto level = LevelChartData::GetDefWithDefID(localizationDefID, true); level && level->IsAvailable()) {
        BeginLocalSlide();
      }
    }
  }
  // Further contacts are ignored for kTriggerRest seconds, also when the avatar was refused, so
  // that jitter at the trigger's edge does not start a second ride.
  _triggerEntered = true;
  Engine::Ref<InteractiveSlide> self(this);
  OV::Waiters::WaitController::DoAfterWait(kTriggerRest, [self] {
    if (self) self->_triggerEntered = false;
  });
}

// Shared by EndPose and RideRoutine, so the predicted end and the real ride are built with the
// same placement. The caller owns the object and has to destroy it.
Engine::GameObject* InteractiveSlide::InstantiateRide(const InteractiveSlideAnimation& way) {
  Engine::Transform* parent = way.animationObjectParent.get();
  Engine::GameObject* ride = Engine::GameObject::Instantiate(*way.animationObject, parent, false);
  ride->transform()->SetLocalPosition(Engine::Vector3::zero());
  ride->transform()->SetLocalRotation(Engine::Quaternion::identity());
  ride->SetActive(true);
  if (parent) {
    Engine::Vector3 euler = parent->eulerAngles();
    // Brings each angle into 0 up to but not including 360. The second fmod is for values that
    // were not negative: -90 becomes 270 at once, while 725 becomes 5, then 365, then 5 again.
    for (float* angle : {&euler.x, &euler.y, &euler.z}) *angle = std::fmod(std::fmod(*angle, 360.0f) + 360.0f, 360.0f);
    ride->transform()->SetEulerAngles(euler);
  }
  return ride;
}

// Predicts where the rider will be let go by building a temporary ride, posing it at a single
// moment and reading the attach node's world pose. If a part is missing it returns false and
// leaves both outputs untouched, so the caller can fill them with a fallback first.
bool InteractiveSlide::EndPose(Engine::Vector3& position, float& yaw) {
  if (animations.empty() || !animations.front().animationObject) return false;
  const InteractiveSlideAnimation& way = animations.front();
  Engine::GameObject* ride = InstantiateRide(way);
  bool found = false;
  Engine::Animation* animation = ride->GetComponent<Engine::Animation>();
  Engine::AnimationState* state = animation ? animation->FirstState() : nullptr;
  Engine::Transform* attach = FindNode(ride, "attach");
  if (state && state->clip && attach) {
    // A kick-off time of 0 stands for the end of the animation, as it does in RideRoutine. With a
    // time of 3.5 the clip is posed 3.5 seconds in.
    if (way.kickOff.fireTime != 0) state->time = way.kickOff.fireTime;
    else state->SetNormalizedTime(1);
    const bool wasEnabled = state->enabled;
    // Sampling takes only enabled states into account, so the state is enabled for this one call
    // and then set back.
    state->enabled = true;
    animation->Sample();
    state->enabled = wasEnabled;
    position = attach->position();
    yaw = attach->eulerAngles().y;
    found = true;
  }
  // Destroyed at once, not at the end of the frame, so the temporary ride does not get drawn. The
  // pose has been copied out by now.
  Engine::Object::DestroyImmediate(ride);
  return found;
}

void InteractiveSlide::BeginLocalSlide() {
  Avatar_Local* local = Avatar_Local::instance();
  if (!local || animations.empty()) return;
  Engine::Transform* own = local->transform();
  // The avatar's own pose is the fallback: when EndPose fails, the queued node ends where it
  // starts.
  Engine::Vector3 end = own->position();
  float endYaw = own->eulerAngles().y;
  EndPose(end, endYaw);
  // Must come before BeginSlide, while the avatar still stands at its starting pose.
  AvatarXtHandler::QueueSlideUpdateNode(own->position(), WholeDegrees(own->eulerAngles().y), end, WholeDegrees(endYaw),
                                        gameObject()->name());
  local->BeginSlide(gameObject()->name(), petStartDelay);
  if (shrinkToggle) ToggleShrink();
  // Progress counts when the ride begins, so a skipped ride counts too. Both ids must be set.
  if (!missionDefID.empty() && !missionTaskDefID.empty()) Missions::UpdateMissionProgress(missionDefID, missionTaskDefID, 1);
}

void InteractiveSlide::StartSlide(ActorBase* actor) {
  Actor_Mover_World* mover = actor ? actor->Mover() : nullptr;
  if (!mover) return;
  // Read before the state is overwritten. Taken one line later it would hold SlideTransition, and
  // a ride that cannot start would put the mover back into that state.
  _cachedState = static_cast<int32_t>(mover->State());
  mover->SetState(ActorMoverState::SlideTransition);
  StartCoroutine(RideRoutine(Engine::Ref<InteractiveSlide>(this), Engine::Ref<ActorBase>(actor)));
  if (tapToSkip) {
    // Skipping stays locked until the wait has passed, so a tap made right at the start does not
    // end the ride.
    skipState = false;
    Engine::Ref<InteractiveSlide> self(this);
    OV::Waiters::WaitController::DoAfterWait(kSkipAllowedAfter, [self] {
      if (self) self->skipState = true;
    });
  }
}

void InteractiveSlide::ShowPets(ActorBase& actor) {
  if (!_hideLocalPet) return;
  for (Actor_Pet* pet : ActivePets(actor)) {
    // Hidden pets were parented to the rider. They are released and detached first, then placed at
    // the rider's current position, and made visible last, so they do not appear at an old spot.
    pet->transform()->SetParent(nullptr, true);
    if (Actor_Mover_World* petMover = pet->Mover()) petMover->DetachFromAnimatedTransform();
    pet->transform()->SetPosition(actor.transform()->position());
    pet->gameObject()->SetActive(true);
    if (matchAvatarScaleToAttachPointScale) TweenScale(pet->transform(), endScaler);
  }
}

// --- the ride ---

Engine::Routine InteractiveSlide::RideRoutine(Engine::Ref<InteractiveSlide> self, Engine::Ref<ActorBase> actor) {
  if (!self || !actor) co_return;
  const bool local = actor->IsLocal();
  // Clears a skip left over from an earlier ride, which would otherwise end this one on its first
  // frame.
  self->skip = false;
  if (self->_hideLocalPet)
    for (Actor_Pet* pet : ActivePets(*actor)) {
      // A pet that is already inactive is not touched, so it is not parented to the rider either.
      if (!pet->gameObject()->activeSelf()) continue;
      pet->gameObject()->SetActive(false);
      pet->transform()->SetParent(actor->transform(), false);
      if (self->matchAvatarScaleToAttachPointScale) TweenScale(actor->transform(), self->startScaler);
    }
  co_yield Engine::WaitForSeconds{kPetHideWait};
  if (!self || !actor) co_return;
  Actor_Mover_World* mover = actor->Mover();
  if (self->animations.empty() || !mover) co_return;

  // A ride that cannot start leaves as a finished one does, without the path.
  const auto cannotStart = [&] {
    self->ShowPets(*actor);
    if (Actor_Mover_World* m = actor->Mover()) m->SetState(static_cast<ActorMoverState>(self->_cachedState));
    actor->FinishSlide();
  };
  // The upper bound is exclusive for whole numbers: three animations give index 0, 1 or 2.
  const size_t wayIndex = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(self->animations.size())));
  // Copied, so that the chosen entry stays the same over the many frames of the ride even if the
  // slide's list changes.
  const InteractiveSlideAnimation way = self->animations[wayIndex];
  std::string riding = "Slide";
  if (!way.avatarAnimations.empty())
    riding = way.avatarAnimations[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int>(way.avatarAnimations.size())))];
  if (self->_elevatorInstantiatedIdleObj) self->_elevatorInstantiatedIdleObj->SetActive(false);
  if (!way.animationObject) {
    cannotStart();
    co_return;
  }
  Engine::Ref<Engine::GameObject> ride(self->InstantiateRide(way));
  ride->SetName(way.animationObject->name());
  // The refill object left from enabling or from the previous ride goes away as this ride appears.
  // Clearing the pointer lets the later test create a new one once the ride is set up.
  if (self->_elevatorInstantiatedRefillObj) {
    Engine::Object::Destroy(self->_elevatorInstantiatedRefillObj.get());
    self->_elevatorInstantiatedRefillObj = nullptr;
  }
  Engine::Transform* attach = FindNode(ride.get(), "attach");
  if (!attach) {
    Dbg::LogError("Unable to find attach node on slide " + self->gameObject()->name());
    cannotStart();
    co_return;
  }
  Engine::Transform* cameraAttach = local ? FindNode(ride.get(), "cameraattach") : nullptr;
  Engine::Ref<Engine::Animation> animation(ride->GetComponent<Engine::Animation>());
  if (!animation) {
    Dbg::LogError("Unable to find animation on slide " + ride->name());
    cannotStart();
    co_return;
  }
  // The ride must stand still until the rider has been handed to it; playback is started
  // explicitly further down.
  animation->playAutomatically = false;
  animation->Stop();
  // Particle objects are kept off during the set-up and switched on when the ride moves. The list
  // includes inactive ones, so these are turned on then as well.
  const auto particles = ride->GetComponentsInChildren<Engine::ParticleSystem>(true);
  for (Engine::ParticleSystem* system : particles) system->gameObject()->SetActive(false);

  mover->SetState(ActorMoverState::Slide);
  DBG_LOG("#Slide# " + actor->gameObject()->name() + " rides " + self->gameObject()->name());
  PlayerCamera* camera = local ? PlayerCamera::instance() : nullptr;
  // Only the local rider gets the slide's view, and not while the camera is in the terrain mode.
  // The slide's own virtual camera goes before the player camera's shared "Slide" one.
  if (camera && camera->Mode() != PlayerCameraMode::TargetLocalPlayerTerrain && self->useVirtualCamera) {
    if (self->virtualCamera) {
      if (self->virtualCameraUseLookAtPlayer) self->virtualCamera->lookAt = actor->transform();
      self->virtualCamera->gameObject()->SetActive(true);
      self->virtualCamera->SetEnabled(true);
    } else {
      camera->ActivateVirtualCameraWithID("Slide", true);
      DBG_LOG("#Slide# " + self->gameObject()->name() + " shows the camera's Slide view");
    }
  }
  Engine::Coroutine spinner;
  // Several riders can use the slide at once, so the flag lets only the first start the spinner.
  // Its routine alone holds the coroutine handle, and so it alone stops the spinner and clears the
  // flag.
  if (self->elevatorSpinnerObject && !self->_elevatorSpinnerActive) {
    self->_elevatorSpinnerActive = true;
    spinner = self->StartCoroutine(SpinnerRoutine(self));
  }
  if (self->objectsActivated) self->objectsActivated->SetActive(true);
  if (local && self->localObjectsActivated) self->localObjectsActivated->SetActive(true);

  Engine::Coroutine settle;
  if (GCR* runner = GCR::instance())
    settle = runner->StartCoroutine(Actor_Mover_World::ParentToAnimatedTransform(
        Engine::Ref<Actor_Mover_World>(mover), Engine::Ref<Engine::Transform>(attach), animation,
        Engine::Ref<Engine::Transform>(cameraAttach), Engine::Ref<Engine::Animation>()));
  // With this setting the ride waits until the rider has settled on the node; otherwise it starts
  // at once and the rider settles while it moves.
  if (self->waitForPlayerToStart)
    while (self && actor && !settle.IsFinished()) co_yield nullptr;
  if (!self || !actor) co_return;
  // A pet can be the rider too; it is carried along but is not given the avatar's riding
  // animation.
  const bool pet = dynamic_cast<Actor_Pet*>(actor.get()) != nullptr;
  if (!pet) actor->PlayAnim(riding, false);
  if (self->matchAvatarScaleToAttachPointScale) TweenScale(actor->transform(), self->startScaler);
  if (self->elevatorRefillAnimationObject && !self->_elevatorInstantiatedRefillObj)
    self->_elevatorInstantiatedRefillObj = Engine::GameObject::Instantiate(*self->elevatorRefillAnimationObject);

  // Effects timed at 0 are fired here because the clock step below handles only times above 0.
  for (const InteractiveSlideEffect& effect : way.effects)
    if (effect.fireTime == 0) effect.Fire(actor.get());
  // The default clip, else the first one added.
  if (animation->clip) animation->Play();
  else if (Engine::AnimationState* first = animation->FirstState()) animation->Play(first->name);
  if (local && self->zephraAudio) {
    if (!self->gameObject()->activeInHierarchy()) co_return;
    // A randomiser beside the sound plays one of its sources instead.
    const AudioRandom* random = self->zephraAudio->gameObject()->GetComponent<AudioRandom>();
    // The slide's own sound is the fallback when there is no randomiser or its list is empty. A
    // picked entry may itself be empty, hence the test before playing.
    CoreAudioSource* pick = self->zephraAudio.get();
    if (random && !random->randomAudioSources.empty())
      pick = random->randomAudioSources[static_cast<size_t>(
                                            Engine::Random::Range(0, static_cast<int>(random->randomAudioSources.size())))]
                 .get();
    if (pick) pick->Play();
  }
  if (local && self->slideEnter) {
    // Only the loop sound is captured, so the callback does not depend on the slide still
    // existing.
    Engine::Ref<CoreAudioSource> loop = self->slideLoop;
    self->slideEnter->Play(0, "", "", "", 1, [loop] {
      if (loop) loop->Play();
    });
  }
  for (Engine::ParticleSystem* system : particles)
    if (system) system->gameObject()->SetActive(true);
  if (!pet) actor->PlayAnim(riding, false);

  float clock = 0;
  bool kickedOff = false;
  // Moves the ride's clock by one frame and fires the effects whose time falls in that step: a
  // step from 0.98 to 1.02 fires an effect set to 1.0. The previous time is returned so the caller
  // can test the kick-off against the same step.
  const auto advance = [&] {
    const float previous = clock;
    clock += Engine::Time::deltaTime();
    for (const InteractiveSlideEffect& effect : way.effects)
      if (effect.fireTime > 0 && effect.IsInRange(previous, clock)) effect.Fire(actor.get());
    return previous;
  };
  while (animation && animation->isPlaying() && self && !self->skip) {
    co_yield nullptr;
    // Everything is tested again after the yield, because the frame in between may have destroyed
    // an object, ended the animation or set skip.
    if (!self || !actor || !animation || !animation->isPlaying() || self->skip) break;
    const float previous = advance();
    // A timed kick-off lets the rider go while the animation is still running; the rest of it
    // plays out in the second loop.
    if (way.kickOff.fireTime != 0 && way.kickOff.IsInRange(previous, clock)) {
      way.kickOff.Fire(actor.get());
      kickedOff = true;
      break;
    }
  }
  if (!self || !actor) co_return;
  // Without a kick-off time the effect belongs to the end of the ride, which is reached when the
  // animation stops or is skipped.
  if (way.kickOff.fireTime == 0 && !kickedOff) way.kickOff.Fire(actor.get());
  if (spinner) {
    self->StopCoroutine(spinner);
    self->_elevatorSpinnerActive = false;
  }
  if (self->objectsActivated) self->objectsActivated->SetActive(false);
  if (local && self->localObjectsActivated) self->localObjectsActivated->SetActive(false);
  // The camera goes back to following the avatar unless it is in terrain or manual mode, or the
  // den role-playing window is open; in those cases its mode is left alone.
  if (camera && camera->Mode() != PlayerCameraMode::TargetLocalPlayerTerrain &&
      camera->Mode() != PlayerCameraMode::ManualCameraControl &&
      !KVRTWindowManager::GetWindow("UI_Window_RolePlayingDen"))
    camera->SetMode(PlayerCameraMode::TargetLocalPlayer);

  // The rider has to come off the node before pets are put beside it and before ForceSlideExit
  // moves it, or the node could pull it back.
  mover->DetachFromAnimatedTransform();
  self->ShowPets(*actor);
  if (local) {
    if (self->slideLoop) self->slideLoop->Stop();
    if (self->slideExit) self->slideExit->Play();
    // The voice line is cut only by a skip; after a normal ride it may finish.
    if (self->skip && self->zephraAudio) self->zephraAudio->Stop();
    if (!self->localizationDefID.empty()) RoomManager::LoadLevel(self->localizationDefID);
  }
  co_yield nullptr;
  if (!self || !actor) co_return;
  self->ForceSlideExit(actor.get(), way.endPosition.get());

  // The empty ride plays on after the rider has left, so effects timed later than the kick-off
  // still fire. A skip ends this part too.
  while (animation && animation->isPlaying() && self && !self->skip) {
    co_yield nullptr;
    if (!self || !animation) break;
    advance();
  }
  // The slide is not tested here, so the ride object is removed even if the slide vanished during
  // the last loop.
  if (actor && ride) Engine::Object::Destroy(ride.get());
  if (self && self->_elevatorInstantiatedIdleObj) self->_elevatorInstantiatedIdleObj->SetActive(true);
}

Engine::Routine InteractiveSlide::SpinnerRoutine(Engine::Ref<InteractiveSlide> self) {
  while (self && self->elevatorSpinnerObject) {
    Engine::Transform* spinner = self->elevatorSpinnerObject->transform();
    // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 1/60 s
    // adds 3 degrees, and a full turn takes 2 seconds. The loop has no end of its own; RideRoutine
    // stops it.
    spinner->SetLocalRotation(spinner->localRotation() *
                              Engine::Quaternion::Euler(0, 0, kSpinDegreesPerSecond * Engine::Time::deltaTime()));
    co_yield nullptr;
  }
}

void InteractiveSlide::ForceSlideExit(ActorBase* actor, Engine::Transform* endTransform) {
  if (!actor) return;
  Actor_Mover_World* mover = actor->Mover();
  // Only the local avatar is moved here. Other actors just get their mover state, scale and slide
  // reset.
  if (actor->IsLocal()) {
    if (endTransform) {
      actor->transform()->SetPosition(endTransform->position());
    } else if (mover) {
      Engine::Transform* own = actor->transform();
      // Picks a random point 0.5 to 2.5 units ahead and up to 0.5 to either side, so avatars
      // leaving together spread out. It is raised by 2 and then snapped to walkable ground within
      // 5 units; if none is found the avatar stays where it is.
      const Engine::Vector3 ahead = own->position() + own->forward() * Engine::Random::Range(0.5f, 2.5f) +
                                    own->right() * Engine::Random::Range(-0.5f, 0.5f) + Engine::Vector3{0, 2, 0};
      Engine::NavMeshHit hit;
      if (Engine::NavMesh::SamplePosition(ahead, hit, 5, 1)) mover->NavigateToPos(hit.position + Engine::Vector3{0, 0.1f, 0});
    }
  }
  if (mover) {
    // The callback may be unset, so it is tested before being called. During a MazeRun the mover
    // returns to the state it had before the slide instead of the normal world state.
    const bool mazeRun = AvatarManager::runningRoomGame &&
                         AvatarManager::runningRoomGame() == AvatarManager::RoomGame::MazeRun;
    mover->SetState(mazeRun ? static_cast<ActorMoverState>(_cachedState) : ActorMoverState::MoveInWorld);
  }
  if (matchAvatarScaleToAttachPointScale) TweenScale(actor->transform(), endScaler);
  DBG_LOG("#Slide# " + actor->gameObject()->name() + " left " + gameObject()->name() + " at " +
          Place(actor->transform()->position()));
  // Comes last, so the actor's own clean-up finds the mover state already changed.
  actor->FinishSlide();
}

// --- shrinking ---

void InteractiveSlide::ToggleShrink() {
  Engine::Ref<InteractiveSlide> self(this);
  // Whether to add or remove the effect is decided when the delay ends, not when the ride begins,
  // so the choice fits the state at that moment.
  OV::Waiters::WaitController::DoAfterWait(shrinkToggleDelay, [self] {
    StatusEffectManager* effects = StatusEffectManager::instance();
    if (!self || !effects) return;
    // The slide works as a switch: one ride shrinks the avatar, and the next, with the effect
    // still active, ends it.
    if (effects->IsActiveStatusEffectLocalNew(kShrinkEffect)) {
      self->StopStatusEffect(kShrinkEffect);
      return;
    }
    effects->activeLocal.insert(kShrinkEffect);
    // Without a user the queueing is skipped, but the effect is still marked as local and
    // requested.
    if (auto me = UserInfo::Me::User()) effects->QueueAddStatusEffect(me->sfsUserId(), kShrinkEffect);
    self->_statusEffect = true;
    StatusEffectXtHandler::RequestStatusEffectAddOrUpdate(kShrinkEffect, 1, -1, -1);
  });
}

void InteractiveSlide::StopStatusEffect(const std::string& effectDefId) {
  if (StatusEffectManager* effects = StatusEffectManager::instance();
      effects && effects->IsActiveStatusEffectLocalNew(effectDefId)) {
    effects->activeLocal.erase(effectDefId);
    // The effect is removed from the user's own entry as well as from the local set, so the two do
    // not disagree.
    if (auto me = UserInfo::Me::User()) effects->active[me->sfsUserId()].erase(effectDefId);
    _statusEffect = false;
  }
  Engine::Ref<Avatar_Local> local(Avatar_Local::instance());
  if (!local) return;
  // The scale is reset only once the avatar has left its slide, because a ride may be scaling it
  // itself. A vanished avatar also ends the wait, so the action tests it again.
  OV::Waiters::WaitController::DoAfter([local] { return !local || !local->CurrentSlide(); },
                                       [local] {
                                         if (local) local->transform()->SetLocalScale(Engine::Vector3::one());
                                       });
}

// --- the actors' ride hooks ---

InteractiveSlide* ActorRides::Slide(const Engine::Ref<InteractiveSlide>& kept) { return kept.get(); }

// Returns null and leaves kept unchanged when the name is unknown. Otherwise kept is set before
// the ride starts, so it already refers to the slide when StartSlide changes the rider's state.
InteractiveSlide* ActorRides::StartSlide(const std::string& slideId, ActorBase* rider,
                                         Engine::Ref<InteractiveSlide>& kept) {
  InteractiveSlide* slide = InteractiveSlide::GetRegisteredSlideWithName(slideId);
  if (!slide) return nullptr;
  kept = slide;
  slide->StartSlide(rider);
  return slide;
}

bool ActorRides::SlideHidesHud(const InteractiveSlide* slide) { return slide->hideHUD; }

bool ActorRides::SlideSkippable(const InteractiveSlide* slide) {
  // Skipping needs a slide that allows it, the opening delay to be over, and no skip already
  // requested for this ride.
  return slide->tapToSkip && slide->skipState && !slide->skip;
}

// Only sets a flag: RideRoutine sees it on its next pass and still goes through the normal exit,
// so pets, camera and sounds are put back as after a full ride.
void ActorRides::SkipSlide(InteractiveSlide* slide) { slide->skip = true; }
