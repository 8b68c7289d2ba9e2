#pragma once
// A small fake point light of the room: actors inside its radius (the x of its local scale) are
// tinted by its colour, fading linearly to none across the `falloff` ring outside; overlapping
// lights multiply. A light registers only on devices of quality 11 and up; an animated one
// flickers between `color` and `color2` on the global routine runner while registered.
//
// Differs from the design: a `falloff` of 0 or less is an empty ring (full colour up to the
// radius, none beyond), where the design's fade divides by zero.
#include <cstdint>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Actor_FakeLight : public ManagedBehaviour {
  KVRT_TYPE(Actor_FakeLight, ManagedBehaviour, "Actor_FakeLight")
  KVRT_MEMBERS(Actor_FakeLight)

 public:
  struct Sample {
    Engine::Color color{1, 1, 1, 1};
    bool animated = false;
  };

  Actor_FakeLight() { SetFrameEvents(0); }
  // A copy starts unregistered, its flicker not running.
  Actor_FakeLight(const Actor_FakeLight& other);

  float falloff = 0.5f;
  Engine::Color color = Engine::Color::white();
  bool animated = false;
  float animationSpeed = 5;
  float randomSpeed = 1;
  Engine::Color color2 = Engine::Color::white();
  float lowerRandomRange = 0;
  float upperRandomRange = 0;
  float animatedIncrement = 1;
  float animatedLowerCap = 0;
  float animatedUpperCap = 1;
  float animatedLerp = 0;

  // The multiply colour of every registered light at a world position, and whether one of the
  // lights reaching it is animated. Destroyed entries leave the list. The lights' positions and
  // radii are read from a packed copy, made again whenever a transform changed, an object was
  // destroyed or the list changed since it was made; their other fields are read live.
  static Sample GetColorsForPosition(Engine::Vector3 position);
  Engine::Color GetFinalColor() const;
  float Radius() const;
  bool FlickerRunning() const { return flicker_.IsRunning(); }

  static const std::vector<Engine::Ref<Actor_FakeLight>>& ActiveInScene() { return activeInScene; }
  static void ResetStatics() {
    activeInScene.clear();
    ++listChanges;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static Engine::Routine Flicker(Engine::Ref<Actor_FakeLight> self);
  void FlickerStep(float frameTime);
  float DrawSwingSpeed() const;

  // The registered lights packed for sampling, made again when it no longer holds.
  struct PackedLights;
  static const PackedLights& Packed();
  static const PackedLights& Repack();
  static PackedLights packed;

  inline static std::vector<Engine::Ref<Actor_FakeLight>> activeInScene;
  // Taken anew by every change of `activeInScene`.
  inline static std::uint64_t listChanges = 0;
  Engine::Coroutine flicker_;
};
