#pragma once
// A slide ride of a room, least form: slides registered by name (the registry the movement
// nodes of other players name them by), whether the ride hides the HUD, and the actors started
// on it, in order.
#include <map>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"

class ActorBase;

class InteractiveSlide : public SceneBehaviour {
  KVRT_TYPE(InteractiveSlide, SceneBehaviour, "InteractiveSlide")

 public:
  InteractiveSlide() = default;
  InteractiveSlide(const InteractiveSlide& other) : SceneBehaviour(other), slideName(other.slideName), hideHUD(other.hideHUD) {}
  std::string slideName;
  bool hideHUD = false;
  std::vector<Engine::Ref<ActorBase>> started;
  void StartSlide(ActorBase* actor) { started.emplace_back(actor); }

  // Registers the slide under its name (a later one of the same name wins).
  void Register() { registry_[slideName] = this; }
  static InteractiveSlide* GetRegisteredSlideWithName(const std::string& name) {
    const auto it = registry_.find(name);
    return it == registry_.end() ? nullptr : it->second.get();
  }
  static void ClearRegistry() { registry_.clear(); }

 private:
  inline static std::map<std::string, Engine::Ref<InteractiveSlide>> registry_;
};
