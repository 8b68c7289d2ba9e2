/*
 * Holds five independent animation helpers that share no state. AnimateByCalendarRange poses an
 * object from a calendar's progress, once at start and then repeatedly if liveUpdate is set.
 * AnimatedCritter derives its walk flag and facing from how far it moved since the last frame, and
 * AnimationEventReceiver passes props on to the actor mesh above it. AnimationRandomOffset
 * scatters start times, while FakeStopMotion holds an animator still between short bursts.
 */
#include "world/fx/AnimationScripts.h"

#include <algorithm>

// Upward: a prop event attaches to the actor mesh above the animated object.
#include "actors/ActorMesh.h"
#include "core/logging/Dbg.h"
#include "data/charts/CalendarChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/MessageHandlers.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

Engine::MemberTable AnimateByCalendarRange::MakeMemberTable() {
  using C = AnimateByCalendarRange;
  return Engine::MemberTableBuilder<C>("AnimateByCalendarRange")
      .Field("liveUpdate", &C::liveUpdate)
      .Field("updateRate", &C::updateRate)
      .Field("calendarDefid", &C::calendarDefid)
      .Field("anim", &C::anim)
      .Build();
}
KVRT_BUNDLE_COMPONENT(AnimateByCalendarRange);

void AnimateByCalendarRange::MStart() {
  _cDef = CalendarChartData::GetDefWithDefID(calendarDefid, false);
  if (!_cDef) Dbg::LogError("AnimateByCalendarRange: no calendar def " + calendarDefid + " on " + gameObject()->name());
  if (!anim) anim = gameObject()->GetComponent<Engine::Animation>();
  if (liveUpdate) StartCoroutine(LiveUpdate(this));
  // Runs even without liveUpdate, so the pose is set at least once; it needs the definition and
  // player found above.
  Refresh();
}

void AnimateByCalendarRange::Refresh() {
  Engine::Animation* player = anim.get();
  if (!_cDef || !player || !player->clip) return;
  // Writes the pose directly instead of playing the clip: a LerpValue of 0.25 on an 8 s clip gives
  // the pose at 2 s.
  player->clip->SampleAnimation(*player->gameObject(), _cDef->LerpValue() * player->clip->length());
}

Engine::Routine AnimateByCalendarRange::LiveUpdate(Engine::Ref<AnimateByCalendarRange> self) {
  while (self) {
    // A rate of 0 or less would refresh within one frame forever: once a frame then.
    if (self->updateRate > 0) co_yield Engine::WaitForSecondsRealtime{self->updateRate};
    else co_yield nullptr;
    if (!self) co_return;
    self->Refresh();
  }
}

void AnimatedCritter::Awake() {
  animator = gameObject()->GetComponentInChildren<Engine::Animator>();
  if (!animator) Dbg::LogError("AnimatedCritter: Could not find Animator component in children!");
}

void AnimatedCritter::Update() {
  Engine::Transform* t = transform();
  const Engine::Vector3 position = t->position();
  moveVector = position - previousPosition;
  moveSpeed = moveVector.magnitude();
  // The animator gets only 0 or 1, never the real speed. The threshold is distance per frame: at
  // 60 frames a second, 1 unit per second moves about 0.017 and counts as walking.
  if (Engine::Animator* a = animator.get()) a->SetFloat("Speed", moveSpeed > 0.005f ? 1.0f : 0.0f);
  const Engine::Vector3 forward = t->forward();
  // A zero vector has no angle, and differences of up to 0.1 degrees are left alone.
  if (moveSpeed > 0 && forward.magnitude() > 0 && Engine::Vector3::Angle(forward, moveVector) > 0.1f) {
    const Engine::Vector3 turned = Engine::Vector3::RotateTowards(forward, moveVector, 5 * Engine::Time::deltaTime(), 0);
    if (turned.magnitude() > 0) t->SetRotation(Engine::Quaternion::LookRotation(turned));
  }
  // Stored last, because the movement above is measured against the previous frame's value.
  previousPosition = position;
}

Engine::MemberTable AnimationEventReceiver::MakeMemberTable() {
  return Engine::MemberTableBuilder<AnimationEventReceiver>("AnimationEventReceiver").Build();
}
KVRT_BUNDLE_COMPONENT(AnimationEventReceiver);
KVRT_REGISTER_TYPE(AnimationEventReceiver);

void AnimationEventReceiver::AttachProp(int attach, const std::string& nodeName, Engine::GameObject* prop) {
  // With no ActorMesh on the way up, the event has no effect.
  if (ActorMesh* mesh = gameObject()->GetComponentInParent<ActorMesh>()) mesh->AttachProp(attach, nodeName, prop);
}

namespace {
const bool gAttachPropHandler = [] {
  Engine::MessageHandlers::Register<AnimationEventReceiver>(
      "AttachProp", [](AnimationEventReceiver& r, const Engine::MessageArgument& a) {
        // The cast yields null if the event's object is not a GameObject, and that null is passed
        // on.
        r.AttachProp(a.intParameter, a.stringParameter, dynamic_cast<Engine::GameObject*>(a.objectReferenceParameter.get()));
      });
  return true;
}();
}  // namespace

void AnimationRandomOffset::Start() {
  if (!anim) return;
  // Each state gets its own random position within its length, so objects sharing a clip do not
  // move in step.
  for (Engine::AnimationState* state : anim->states()) state->time = Engine::Random::Range(0.0f, state->length());
}

void FakeStopMotion::FixedUpdate() {
  Engine::Animator* animator = Animator.get();
  // An FPS of 0 or less would break the division below; the animator's speed is then left as it
  // is.
  if (!animator || FPS <= 0) return;
  _time += Engine::Time::fixedDeltaTime();
  // Stops the animator on every fixed step, which also ends a burst started by the step before.
  animator->speed = 0;
  const float frame = 1.0f / static_cast<float>(FPS);
  if (_time > frame) {
    // Subtracting keeps the remainder, so the average rate holds: with FPS 8 a frame is 0.125 s,
    // and a _time of 0.14 leaves 0.015.
    _time -= frame;
    // With FPS 8 the speed is 7.5; over one sixtieth of a second that advances the animation 0.125
    // s, exactly one frame.
    animator->speed = 60.0f / static_cast<float>(FPS);
  }
}
