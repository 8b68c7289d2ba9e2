#pragma once
// A teleporter of a room, least form: teleporters registered by name (the registry the movement
// nodes of other players name them by) and the actors started on it, in order.
#include <map>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"

class ActorBase;

class InteractiveTeleporter : public SceneBehaviour {
  KVRT_TYPE(InteractiveTeleporter, SceneBehaviour, "InteractiveTeleporter")

 public:
  InteractiveTeleporter() = default;
  InteractiveTeleporter(const InteractiveTeleporter& other) : SceneBehaviour(other), teleporterName(other.teleporterName) {}
  std::string teleporterName;
  std::vector<Engine::Ref<ActorBase>> started;
  void StartTeleporter(ActorBase* actor) { started.emplace_back(actor); }

  // Registers the teleporter under its name (a later one of the same name wins).
  void Register() { registry_[teleporterName] = this; }
  static InteractiveTeleporter* GetRegisteredTeleporterWithName(const std::string& name) {
    const auto it = registry_.find(name);
    return it == registry_.end() ? nullptr : it->second.get();
  }
  static void ClearRegistry() { registry_.clear(); }

 private:
  inline static std::map<std::string, Engine::Ref<InteractiveTeleporter>> registry_;
};
