/*
 * Counts the avatars in a trigger volume that play one of the listed social actions, and runs an
 * event on the social objects while enough of them do so together. The trigger callbacks keep the
 * list of bodies, and MUpdate recounts it every frame and calls the start or stop driver when the
 * count crosses socialCount. The event moves through eventState: STOPPED, START, then for a
 * three-clip sequence LOOP and END, and back to STOPPED. Coroutines wait out clips and particles,
 * make the later state changes and put the objects back; objectsWithTimer counts the waits still
 * running. MStart must run first, since resetting relies on the active states it records.
 */
#include "world/interactive/InteractiveSocial.h"

#include <algorithm>
#include <cmath>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "model/UserInfoMe.h"
#include "net/requests/AchievementXtHandler.h"
#include "util/CoreStringExtensions.h"
#include "util/SharedUtils.h"
// The volume counts the actor bodies inside and asks each for its user.
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
// A full group with the local player advances the mission's task.
#include "world/Missions.h"

using Engine::GameObject;
using Engine::Ref;

namespace {

// Looks for the ActorMesh on the collider's own object only. Anything without one gives null,
// which the trigger callbacks ignore.
ActorMesh* SocialBodyOf(Engine::Collider* other) {
  return other && other->gameObject() ? other->gameObject()->GetComponent<ActorMesh>() : nullptr;
}

void PlaySocialSound(const Ref<CoreAudioSource>& source) {
  if (CoreAudioSource* s = source.get()) CoreAudioManager::PlaySound(s);
}

}  // namespace

Engine::MemberTable InteractiveSocial::Socials::MakeMemberTable() {
  return Engine::MemberTableBuilder<Socials>("InteractiveSocial.Socials").Field("socialID", &Socials::socialID).Build();
}

// Holds the configured fields only. The three legacy clips have no entry here, although the copy
// constructor carries them over.
Engine::MemberTable InteractiveSocial::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveSocial>("InteractiveSocial")
      .Field("_updateEvents", &InteractiveSocial::_updateEvents)
      .Field("stayUntilLevelLoad", &InteractiveSocial::stayUntilLevelLoad)
      .Field("socialActions", &InteractiveSocial::socialActions)
      .Field("socialEvents", &InteractiveSocial::socialEvents)
      .Field("socialObjects", &InteractiveSocial::socialObjects)
      .Field("objectsToToggle", &InteractiveSocial::objectsToToggle)
      .Field("socialCount", &InteractiveSocial::socialCount)
      .Field("lookLikeMe", &InteractiveSocial::lookLikeMe)
      .Field("toggleObjects", &InteractiveSocial::toggleObjects)
      .Field("forceFinishAnimation", &InteractiveSocial::forceFinishAnimation)
      .Field("loopFinalAnimation", &InteractiveSocial::loopFinalAnimation)
      .Field("legacyAnimationSound_Start", &InteractiveSocial::legacyAnimationSound_Start)
      .Field("legacyAnimationSound_Loop", &InteractiveSocial::legacyAnimationSound_Loop)
      .Field("legacyAnimationSound_End", &InteractiveSocial::legacyAnimationSound_End)
      .Field("missionDefID", &InteractiveSocial::missionDefID)
      .Field("missionTaskDefID", &InteractiveSocial::missionTaskDefID)
      .Field("eventSelection", &InteractiveSocial::eventSelection)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveSocial);

// Copies the configuration and leaves the running state at its defaults: a copy has no bodies, no
// recorded initial states, no action names and no running waits. Its own MStart has to fill in the
// names and states. A new configured field must be added here as well as to the member table.
InteractiveSocial::InteractiveSocial(const InteractiveSocial& other)
    : Interactive(other),
      _updateEvents(other._updateEvents),
      stayUntilLevelLoad(other.stayUntilLevelLoad),
      socialActions(other.socialActions),
      socialEvents(other.socialEvents),
      socialObjects(other.socialObjects),
      objectsToToggle(other.objectsToToggle),
      socialCount(other.socialCount),
      lookLikeMe(other.lookLikeMe),
      toggleObjects(other.toggleObjects),
      forceFinishAnimation(other.forceFinishAnimation),
      loopFinalAnimation(other.loopFinalAnimation),
      legacyAnimationClip_Start(other.legacyAnimationClip_Start),
      legacyAnimationClip_Loop(other.legacyAnimationClip_Loop),
      legacyAnimationClip_End(other.legacyAnimationClip_End),
      legacyAnimationSound_Start(other.legacyAnimationSound_Start),
      legacyAnimationSound_Loop(other.legacyAnimationSound_Loop),
      legacyAnimationSound_End(other.legacyAnimationSound_End),
      missionDefID(other.missionDefID),
      missionTaskDefID(other.missionTaskDefID),
      eventSelection(other.eventSelection) {}

// --- start and the volume ---

void InteractiveSocial::MStart() {
  Interactive::MStart();
  initialStateDictionary.clear();
  Engine::Collider* own = gameObject()->GetComponent<Engine::Collider>();
  if (own && !own->isTrigger())
    Dbg::LogError(gameObject()->name() + " is setup with a collider. It needs its trigger set to true");
  // With nothing to animate the whole object is switched off, and the actions are not read.
  // StartEventDriver relies on this, because it indexes socialObjects without checking for an
  // empty list.
  if (socialObjects.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  // Records activeInHierarchy, so an object that is itself active under an inactive parent counts
  // as initially inactive.
  for (const auto& object : socialObjects)
    if (GameObject* o = object.get()) initialStateDictionary[o] = o->activeInHierarchy();
  for (const Socials& social : socialActions) {
    // An unknown action is logged and skipped; the remaining ones still count.
    const auto action = AvatarActionChartData::GetDefWithDefID(social.socialID, false);
    if (!action) {
      Dbg::LogError("actionDef is NULL");
      continue;
    }
    // Stored in lower case because MUpdate lowers the playing animation's name before comparing
    // the two.
    actionAnim.push_back(CoreStringExtensions::ToLowerInvariant(action->animationName));
  }
}

void InteractiveSocial::OnTriggerEnter(Engine::Collider* other) {
  if (ActorMesh* body = SocialBodyOf(other)) _actors.emplace_back(body);
}

// Removes one entry per exit, the counterpart of the one entry that each enter adds.
void InteractiveSocial::OnTriggerExit(Engine::Collider* other) {
  ActorMesh* body = SocialBodyOf(other);
  if (!body) return;
  const auto it = std::find_if(_actors.begin(), _actors.end(), [body](const Ref<ActorMesh>& a) { return a.get() == body; });
  if (it != _actors.end()) _actors.erase(it);
}

// Picks up bodies that are inside but not in the list. Only the first call for a given clock value
// gets past the time check, which keeps the search from running for every collider in the volume.
void InteractiveSocial::OnTriggerStay(Engine::Collider* other) {
  const float now = Engine::Time::time();
  if (now <= _stayTimeStep) return;
  _stayTimeStep = now;
  ActorMesh* body = SocialBodyOf(other);
  if (!body) return;
  if (std::none_of(_actors.begin(), _actors.end(), [body](const Ref<ActorMesh>& a) { return a.get() == body; }))
    _actors.emplace_back(body);
}

// --- the count ---

void InteractiveSocial::MUpdate() {
  Interactive::MUpdate();
  // The count is rebuilt from zero each frame, so an avatar that changes its animation drops out
  // without leaving the volume.
  socialActionCount = 0;
  bool localTakesPart = false;
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  for (const auto& ref : _actors) {
    ActorMesh* actor = ref.get();
    // An actor can be gone without an exit having removed its entry.
    if (!actor) continue;
    const std::string playing = CoreStringExtensions::ToLowerInvariant(actor->CurrentAnimationName());
    for (const std::string& name : actionAnim) {
      if (playing != name || actor->IsPet()) continue;
      ++socialActionCount;
      ActorBase* base = actor->actorBase();
      // From here on only the local user matters; other avatars have already been counted above.
      if (!base || !me || base->userInfo != me) continue;
      // Sent once per instance, as soon as the local user performs a matching action inside, even
      // if the group is not yet full.
      if (!_hasSentAchievement) {
        AchievementXtHandler::RequestAchievementProgress({"43782", "44094"}, "-1", 1);
        _hasSentAchievement = true;
      }
      localTakesPart = true;
    }
  }
  if (localTakesPart && socialActionCount >= socialCount) ProgressMission();
  // Catches a group that broke up while the start clip was still playing. With
  // forceFinishAnimation, StopEvent leaves START alone for legacy animations, the wait then moves
  // on to LOOP, and this test ends it in the next frame.
  if (socialActionCount < socialCount && eventState == EventState::LOOP) StopEventDriver();
  // Acts on the drop below the threshold, not on every frame below it. With a socialCount of 3,
  // going from 3 to 2 stops the event, while going on from 2 to 1 does nothing here.
  if (socialActionCount < lastFrameSocialActions && socialActionCount < socialCount &&
      lastFrameSocialActions >= socialCount)
    StopEventDriver();
  // Only a stopped event starts, so a full group does not restart a running one. If the group is
  // still full when the event returns to STOPPED, it plays again.
  if (socialActionCount >= socialCount && eventState == EventState::STOPPED) StartEventDriver();
  // Must come after the comparisons above, which need the previous frame's count.
  lastFrameSocialActions = socialActionCount;
}

void InteractiveSocial::ProgressMission() {
  if (!missionDefID.empty() && !missionTaskDefID.empty()) Missions::UpdateMissionProgress(missionDefID, missionTaskDefID, 1);
}

// --- the drivers ---

void InteractiveSocial::StartEventDriver() {
  Dbg::Log("#Social# " + gameObject()->name() + " starts with " + std::to_string(socialActionCount) + " avatars");
  if (eventSelection == EEventSelection::RANDOM) {
    // Clears the previous pick before a new one is shown. Waits already running are not cancelled
    // by this and still take their one off the counter later.
    if (!forceFinishAnimation) {
      for (const auto& object : socialObjects)
        if (GameObject* o = object.get()) o->SetActive(false);
      objectsWithTimer = 0;
    }
    const int last = static_cast<int>(socialObjects.size()) - 1;
    int index = SharedUtils::Randomize(0, last);
    // Draws again while the pick equals the last one. The number of redraws is limited, so a
    // repeat remains possible; with a single object there is no redraw at all.
    for (int redraw = 0; redraw < kMaxRedraws && socialObjects.size() >= 2 &&
                         socialObjects[static_cast<size_t>(index)].get() == lastRandomObject.get();
         ++redraw)
      index = SharedUtils::Randomize(0, last);
    _rndIdx = index;
    lastRandomObject = socialObjects[static_cast<size_t>(index)];
    StartEvent(lastRandomObject.get());
    return;
  }
  for (size_t i = 0; i < socialObjects.size(); ++i) StartEvent(socialObjects[i].get());
}

void InteractiveSocial::StopEventDriver() {
  if (_stay) return;
  Dbg::Log("#Social# " + gameObject()->name() + " stops");
  // StopSound also silences the end sound, so it has to run before that sound is played.
  StopSound();
  PlaySocialSound(legacyAnimationSound_End);
  for (size_t i = 0; i < socialObjects.size(); ++i) StopEvent(socialObjects[i].get());
  if (stayUntilLevelLoad) _stay = true;
}

void InteractiveSocial::StopSound() {
  for (const Ref<CoreAudioSource>* source : {&legacyAnimationSound_Start, &legacyAnimationSound_Loop, &legacyAnimationSound_End})
    if (CoreAudioSource* s = source->get()) CoreAudioManager::StopSound(s);
}

// An object that MStart did not record counts as initially inactive.
bool InteractiveSocial::InitialState(const GameObject* object) const {
  const auto it = initialStateDictionary.find(object);
  return it != initialStateDictionary.end() && it->second;
}

void InteractiveSocial::SetToInitialState(GameObject* object) {
  if (object) object->SetActive(InitialState(object));
}

// A null clip leaves the animation as it was. The clip is added first because Play is given only
// its name.
void InteractiveSocial::PlayClip(Engine::Animation& animation, const std::shared_ptr<Engine::AnimationClip>& clip) {
  if (!clip) return;
  animation.clip = clip;
  animation.AddClip(clip);
  animation.Play(clip->name);
}

// Holds every legacy animation below the object on its first frame: time and speed are set to 0
// and the clip is played. The speed stays 0 until StartEvent sets it back to 1. The object must
// not be null.
void InteractiveSocial::FreezeAtStart(GameObject* object) {
  for (Engine::Animation* animation : object->GetComponentsInChildren<Engine::Animation>(true)) {
    if (!animation->clip) continue;
    animation->AddClip(animation->clip);
    if (Engine::AnimationState* state = animation->GetState(animation->clip->name)) {
      state->time = 0;
      state->speed = 0;
    }
    animation->Play(animation->clip->name);
  }
}

void InteractiveSocial::StartEvent(GameObject* socialObject) {
  if (!socialObject) return;
  if (toggleObjects) {
    const bool initial = InitialState(socialObject);
    socialObject->SetActive(!initial);
    // An object that was active at first is only hidden: no animation or wait starts, and
    // eventState is left unchanged.
    if (initial) return;
  }
  eventState = EventState::START;
  const Ref<InteractiveSocial> self(this);
  for (Engine::Animation* animation : socialObject->GetComponentsInChildren<Engine::Animation>(true)) {
    // Without a default clip the first state's clip becomes the default.
    if (!animation->clip)
      if (Engine::AnimationState* first = animation->FirstState()) animation->clip = first->clip;
    if (!animation->clip) continue;
    animation->AddClip(animation->clip);
    Engine::AnimationState* state = animation->GetState(animation->clip->name);
    if (!state) continue;
    state->speed = 1;
    state->time = 0;
    animation->Play(animation->clip->name);
    // One wait per animation, each as long as its clip. These waits drive the rest of the event.
    StartCoroutine(WaitForAnimationTime(self, animation->clip->length(), animation->gameObject(), socialObject));
  }
  // Animators get no wait here; theirs is started in StopEvent.
  for (Engine::Animator* animator : socialObject->GetComponentsInChildren<Engine::Animator>(true)) {
    if (toggleObjects) animator->gameObject()->SetActive(true);
    else animator->Play("SocialTrigger");
  }
  for (Engine::ParticleSystem* particles : socialObject->GetComponentsInChildren<Engine::ParticleSystem>(true))
    particles->Play();
  // These objects are simply on from start to stop. Their earlier state is not recorded, so
  // StopEvent always switches them off.
  for (const auto& object : objectsToToggle)
    if (GameObject* o = object.get()) o->SetActive(true);
  PlaySocialSound(legacyAnimationSound_Start);
  PlaySocialSound(legacyAnimationSound_Loop);
}

// Gives the longer of the particle lifetime, with the start delay if asked for, and the system's
// duration. For a delay of 1, a lifetime of 2 and a duration of 2.5 that is 3 seconds with the
// delay and 2.5 without. The cast is needed to call main(); nothing is written through it.
float InteractiveSocial::ParticleWait(const Engine::ParticleSystem& system, bool withStartDelay) {
  auto& main = const_cast<Engine::ParticleSystem&>(system).main();
  const float lifetime = (withStartDelay ? main.startDelay.constant : 0.0f) + main.startLifetime.constant;
  return std::max(lifetime, main.duration);
}

// Stops emission and starts one wait per system, so that particles already in the air can die
// before WaitForParticleTime resets the objects.
void InteractiveSocial::StopParticles(GameObject* parentObject, bool withStartDelay) {
  const Ref<InteractiveSocial> self(this);
  for (Engine::ParticleSystem* particles : parentObject->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    particles->Stop();
    const float wait = ParticleWait(*particles, withStartDelay);
    if (wait > 0) StartCoroutine(WaitForParticleTime(self, wait));
  }
}

void InteractiveSocial::StopEvent(GameObject* socialObject) {
  for (const auto& object : objectsToToggle)
    if (GameObject* o = object.get()) o->SetActive(false);
  // A looping sequence is only marked here. The running WaitForAnimationTime sees END when the
  // current pass is over and then plays the end clip.
  if (eventState == EventState::LOOP) {
    eventState = EventState::END;
    return;
  }
  // Without forceFinishAnimation all social objects are reset at once, whichever one was passed
  // in, even a null one.
  if (!forceFinishAnimation) {
    eventState = EventState::STOPPED;
    for (const auto& object : socialObjects) {
      if (GameObject* o = object.get()) {
        FreezeAtStart(o);
        SetToInitialState(o);
      }
    }
    return;
  }
  if (!socialObject) return;
  const auto animations = socialObject->GetComponentsInChildren<Engine::Animation>(true);
  const auto animators = socialObject->GetComponentsInChildren<Engine::Animator>(true);
  const Ref<InteractiveSocial> self(this);
  if (animators.size() > 1)
    for (Engine::Animator* animator : animators) StartCoroutine(WaitForAnimatorTime(self, animator, socialObject));
  // For legacy animations the waits begun in StartEvent are left to run out. Only objects with
  // neither kind of animation go on, and for them the particles decide when the event is over.
  if (!animators.empty() || !animations.empty()) return;
  if (Engine::ParticleSystem* own = socialObject->GetComponent<Engine::ParticleSystem>()) {
    own->Stop();
    StopSound();
    PlaySocialSound(legacyAnimationSound_End);
    if (const float wait = ParticleWait(*own, true); wait > 0) StartCoroutine(WaitForParticleTime(self, wait));
  }
  StopParticles(socialObject, true);
}

// Does nothing without a clip. A non-null parentObject serves only as the signal to reset all
// social objects, not just that one.
void InteractiveSocial::StopAnimation(Engine::Animation* animation, GameObject* object, GameObject* parentObject) {
  if (!animation || !animation->clip) return;
  animation->Stop();
  if (!object) return;
  if (toggleObjects) object->SetActive(false);
  if (parentObject) SetSocialObjectsToOriginal();
}

void InteractiveSocial::SetSocialObjectsToOriginal() {
  // With both flags set, the reset is put off until the last wait is over. With two waits, the
  // first to finish leaves the counter at 1 and returns here; the second brings it to 0 and the
  // reset goes through.
  if (objectsWithTimer > 0 && forceFinishAnimation && loopFinalAnimation) return;
  StopSound();
  for (const auto& object : socialObjects) {
    if (GameObject* o = object.get()) {
      FreezeAtStart(o);
      SetToInitialState(o);
    }
  }
  eventState = EventState::STOPPED;
}

void InteractiveSocial::EndSequence(Engine::Animation& animation, GameObject* parentObject) {
  for (Engine::ParticleSystem* particles : parentObject->GetComponentsInChildren<Engine::ParticleSystem>(true))
    particles->Stop();
  // Set before the end clip plays, so the wait started below finds STOPPED and finishes the
  // animation instead of looping it. It also means that a group that is full again can start the
  // event during the end clip.
  eventState = EventState::STOPPED;
  PlayClip(animation, legacyAnimationClip_End);
  // Without an end clip the wait is 0 seconds and the current clip is left in place.
  const float length = legacyAnimationClip_End ? legacyAnimationClip_End->length() : 0;
  StartCoroutine(WaitForAnimationTime(this, length, animation.gameObject(), parentObject));
}

// --- the waits ---

Engine::Routine InteractiveSocial::WaitForAnimationTime(Ref<InteractiveSocial> self, float timeout, Ref<GameObject> object,
                                                        Ref<GameObject> parentObject) {
  // The references are taken by value because the coroutine outlives the call that starts it.
  // After each wait they are tested again, since the component or the object may be gone by then.
  if (!self) co_return;
  ++self->objectsWithTimer;
  co_yield Engine::WaitForSeconds{timeout};
  if (!self) co_return;
  --self->objectsWithTimer;
  if (!object) co_return;
  Engine::Animation* animation = object->GetComponent<Engine::Animation>();
  if (!self->forceFinishAnimation) {
    if (!parentObject) co_return;
    self->SetToInitialState(parentObject.get());
    const bool anyActive = std::any_of(self->socialObjects.begin(), self->socialObjects.end(),
                                       [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); });
    // An object that was active from the start keeps this from being reached; StopEvent then sets
    // STOPPED when the group breaks up.
    if (!anyActive) self->eventState = EventState::STOPPED;
    co_return;
  }
  if (!parentObject || !animation) co_return;
  if (self->eventState == EventState::STOPPED && !self->loopFinalAnimation) {
    animation->clip = self->legacyAnimationClip_Start;
    self->StopAnimation(animation, object.get(), parentObject.get());
  }
  const bool sequence = self->legacyAnimationClip_Start && self->legacyAnimationClip_Loop && self->legacyAnimationClip_End;
  if (!sequence) {
    if (self->eventState == EventState::END) self->EndSequence(*animation, parentObject.get());
    else if (!self->loopFinalAnimation) self->StopAnimation(animation, object.get(), parentObject.get());
    co_return;
  }
  switch (self->eventState) {
    case EventState::STOPPED:
      if (!self->loopFinalAnimation) self->StopAnimation(animation, object.get(), parentObject.get());
      co_return;
    case EventState::START:
      self->eventState = EventState::LOOP;
      if (CoreAudioSource* loop = self->legacyAnimationSound_Loop.get(); loop && !loop->IsPlaying())
        CoreAudioManager::PlaySound(loop);
      // PlayClip also makes the loop clip the current one, so the case below waits for the loop
      // clip's length and not the start clip's.
      PlayClip(*animation, self->legacyAnimationClip_Loop);
      [[fallthrough]];
    case EventState::LOOP:
      // Each pass starts the wait for the next one, so END is noticed only between passes. If the
      // loop clip lasts 2 seconds and the group breaks up 0.5 seconds into a pass, the end clip
      // begins 1.5 seconds later.
      self->StartCoroutine(WaitForAnimationTime(self, animation->clip ? animation->clip->length() : 0, object, parentObject));
      co_return;
    case EventState::END: self->EndSequence(*animation, parentObject.get()); co_return;
  }
}

Engine::Routine InteractiveSocial::WaitForAnimatorTime(Ref<InteractiveSocial> self, Ref<Engine::Animator> animator,
                                                       Ref<GameObject> parentObject) {
  if (!self || !parentObject || !animator || !animator->gameObject()) co_return;
  const auto clips = animator->GetCurrentAnimatorClipInfo(0);
  // With no clip to measure, a fixed second stands in for its length, and this wait is not counted
  // in objectsWithTimer.
  if (clips.empty() || !clips.front().clip) {
    co_yield Engine::WaitForSeconds{1.0f};
    if (!self) co_return;
    if (animator) animator->gameObject()->SetActive(false);
    self->SetSocialObjectsToOriginal();
    co_return;
  }
  float wait = clips.front().clip->length();
  if (self->forceFinishAnimation) {
    const double normalized = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Leaves only the rest of the current pass, since the whole part of normalizedTime counts
    // finished loops. At 2.25 with a clip of 4 seconds, the fraction 0.25 takes off 1 second and 3
    // remain.
    wait -= wait * static_cast<float>(normalized - std::floor(normalized));
  }
  ++self->objectsWithTimer;
  co_yield Engine::WaitForSeconds{wait};
  if (!self) co_return;
  if (parentObject && animator && animator->gameObject()) {
    GameObject* animated = animator->gameObject();
    animated->SetActive(!animated->activeSelf());
    // Taken off before SetSocialObjectsToOriginal below, which may hold back the reset while the
    // counter is above 0.
    --self->objectsWithTimer;
    self->StopParticles(parentObject.get(), false);
    self->StopSound();
  }
  self->SetSocialObjectsToOriginal();
}

Engine::Routine InteractiveSocial::WaitForParticleTime(Ref<InteractiveSocial> self, float timeout) {
  if (!self) co_return;
  ++self->objectsWithTimer;
  co_yield Engine::WaitForSeconds{timeout};
  if (!self) co_return;
  // The last wait to finish does the reset. The test includes values below 0 because
  // StartEventDriver can zero the counter while waits are still running.
  if (--self->objectsWithTimer <= 0) {
    self->SetSocialObjectsToOriginal();
    self->eventState = EventState::STOPPED;
  }
}
