#pragma once
// Animation helpers of world objects: a pose set by how far a calendar's range has run
// (`AnimateByCalendarRange`), a walker facing its way (`AnimatedCritter`), props attached by
// animation events (`AnimationEventReceiver`), random start times (`AnimationRandomOffset`) and
// an animator advanced in bursts (`FakeStopMotion`).
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "core/SceneBehaviour.h"
#include "engine/Math.h"

class CalendarDef;
namespace Engine {
class Animation;
class Animator;
class GameObject;
}

class AnimateByCalendarRange : public ManagedBehaviour {
  KVRT_TYPE(AnimateByCalendarRange, ManagedBehaviour, "AnimateByCalendarRange")
  KVRT_MEMBERS(AnimateByCalendarRange)

 public:
  AnimateByCalendarRange() = default;
  AnimateByCalendarRange(const AnimateByCalendarRange& other) = default;

  bool liveUpdate = false;
  float updateRate = 1;
  std::string calendarDefid;
  Engine::Ref<Engine::Animation> anim;
  std::shared_ptr<CalendarDef> _cDef;

  // Samples the default clip at the calendar's passed part of its length.
  void Refresh();
  void MStart() override;

 private:
  static Engine::Routine LiveUpdate(Engine::Ref<AnimateByCalendarRange> self);
};

class AnimatedCritter : public SceneBehaviour {
  KVRT_TYPE(AnimatedCritter, SceneBehaviour, "AnimatedCritter")

 public:
  AnimatedCritter() = default;
  AnimatedCritter(const AnimatedCritter& other) : SceneBehaviour(other) {}

  Engine::Ref<Engine::Animator> animator;
  Engine::Vector3 previousPosition;
  float moveSpeed = 0;
  Engine::Vector3 moveVector;

 protected:
  void Awake() override;
  void Update() override;
};

class AnimationEventReceiver : public SceneBehaviour {
  KVRT_TYPE(AnimationEventReceiver, SceneBehaviour, "AnimationEventReceiver")
  KVRT_MEMBERS(AnimationEventReceiver)

 public:
  AnimationEventReceiver() = default;
  AnimationEventReceiver(const AnimationEventReceiver& other) : SceneBehaviour(other) {}

  // The event's integer is the attach action, its string the prop node's name.
  void AttachProp(int attach, const std::string& nodeName, Engine::GameObject* prop);
};

class AnimationRandomOffset : public SceneBehaviour {
  KVRT_TYPE(AnimationRandomOffset, SceneBehaviour, "AnimationRandomOffset")

 public:
  AnimationRandomOffset() = default;
  AnimationRandomOffset(const AnimationRandomOffset& other) : SceneBehaviour(other), anim(other.anim) {}

  Engine::Ref<Engine::Animation> anim;

 protected:
  void Start() override;
};

class FakeStopMotion : public SceneBehaviour {
  KVRT_TYPE(FakeStopMotion, SceneBehaviour, "FakeStopMotion")

 public:
  FakeStopMotion() = default;
  FakeStopMotion(const FakeStopMotion& other) : SceneBehaviour(other), Animator(other.Animator), FPS(other.FPS) {}

  Engine::Ref<Engine::Animator> Animator;
  int FPS = 8;
  float _time = 0;

  void FixedUpdate() override;
};
