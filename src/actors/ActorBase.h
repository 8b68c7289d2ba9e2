#pragma once
// A drawn animal, least form: the behaviour of an actor's object, its body (Mesh) and the six
// look rebuilds an appearance record asks for. Each rebuild is recorded by name, in call order,
// until the actor's own drawing exists. `userInfo` is the user record of the actor's owner.
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "core/SceneBehaviour.h"

class UserInfo;

class ActorBase : public SceneBehaviour {
  KVRT_TYPE(ActorBase, SceneBehaviour, "ActorBase")

 public:
  ActorBase() = default;
  ActorBase(const ActorBase& other) = default;
  virtual void UpdateColorsFromInfo() { calls.emplace_back("UpdateColorsFromInfo"); }
  virtual void UpdateEyesFromInfo() { calls.emplace_back("UpdateEyesFromInfo"); }
  virtual void UpdatePatternFromInfo() { calls.emplace_back("UpdatePatternFromInfo"); }
  virtual void UpdateAccessoriesFromInfo() { calls.emplace_back("UpdateAccessoriesFromInfo"); }
  virtual void UpdateEffectStateFromInfo() { calls.emplace_back("UpdateEffectStateFromInfo"); }
  virtual void UpdateExtraOptionsFromInfo() { calls.emplace_back("UpdateExtraOptionsFromInfo"); }

  // The actor's body; none while it has none.
  ActorMesh* Mesh() const { return mesh.get(); }
  Engine::Ref<ActorMesh> mesh;
  std::shared_ptr<UserInfo> userInfo;
  std::vector<std::string> calls;
};
