#pragma once
// The room's slides and teleporters as an actor rides them, without their classes: the actor
// keeps its current ride behind a weak handle and finds a ride by name for a remote ride. The
// room objects define these (world/interactive/InteractiveSlide.cpp, InteractiveTeleporter.cpp).
#include <string>

#include "engine/Object.h"

class ActorBase;
class InteractiveSlide;
class InteractiveTeleporter;

struct ActorRides {
  // The kept ride; null when none or destroyed.
  static InteractiveSlide* Slide(const Engine::Ref<InteractiveSlide>& kept);
  static InteractiveTeleporter* Teleporter(const Engine::Ref<InteractiveTeleporter>& kept);
  // The registered ride of that name, kept in `kept` and started for the rider; null (nothing
  // kept) when none is registered.
  static InteractiveSlide* StartSlide(const std::string& slideId, ActorBase* rider,
                                      Engine::Ref<InteractiveSlide>& kept);
  static InteractiveTeleporter* StartTeleporter(const std::string& teleporterId, ActorBase* rider,
                                                Engine::Ref<InteractiveTeleporter>& kept);
  // The slide hides the HUD while ridden.
  static bool SlideHidesHud(const InteractiveSlide* slide);
  // A tap may skip the rest of the ride now.
  static bool SlideSkippable(const InteractiveSlide* slide);
  static void SkipSlide(InteractiveSlide* slide);
  // The name of the teleporter's object.
  static std::string TeleporterName(const InteractiveTeleporter* teleporter);
};
