#pragma once
// Plays a timeline backwards frame by frame on the persistent extension host, and compares
// timeline times approximately.
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class PlayableDirector;
}

class TimelineExtensions {
 public:
  // Starts Reverse on ExtensionObject::Instance; nothing without a host.
  static void ReversePlay(Engine::PlayableDirector* timeline);
  // From the timeline's end down to 0 by the frame's delta time, evaluated each frame in manual
  // update; then restores the update mode and stops.
  static Engine::Routine Reverse(Engine::Ref<Engine::PlayableDirector> timeline);
  // |b - a| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float), compared as floats.
  static bool ApproxEquals(double a, float b);
  static bool ApproxEquals(double a, double b);
};
