#pragma once
// A code made of actions, on a scene object: the action defs of the list def `actionCode`, read
// in list order when enabled while not available, and particles under `groupParticles` whose
// emission it switches. `OnCodeSuccess` (when available) logs "ACTION CODE SUCCESSFUL" at error
// level and, for `LIONAVATAR`, opens the store item popup on the animal "33324" of the store
// "29421". Nothing in the client calls it or compares the player's actions with the code yet.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine
class AvatarActionDef;

class UI_ActionCode : public ManagedBehaviour {
  KVRT_TYPE(UI_ActionCode, ManagedBehaviour, "UI_ActionCode")
  KVRT_MEMBERS(UI_ActionCode)

 public:
  enum class ActionCodeType : int32_t { NONE = 0, LIONAVATAR = 1 };
  static constexpr const char* kLionAvatar = "33324";
  static constexpr const char* kLionStore = "29421";

  UI_ActionCode() = default;
  UI_ActionCode(const UI_ActionCode& other)
      : ManagedBehaviour(other), type(other.type), actionCode(other.actionCode), _distance(other._distance),
        groupParticles(other.groupParticles) {}

  ActionCodeType type = ActionCodeType::NONE;
  std::string actionCode;
  std::vector<std::shared_ptr<AvatarActionDef>> _actionList;
  float _distance = 5;
  bool _avatarNearby = false;
  bool _fxEmitting = false;
  bool _isAvailable = false;
  Engine::Ref<Engine::GameObject> groupParticles;

  void SetEmission(bool on);
  void OnCodeSuccess();
  int32_t particleSystemCount() const { return static_cast<int32_t>(_particleSystems.size()); }

 protected:
  void MAwake() override;
  void MOnEnable() override;

 private:
  std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
};
