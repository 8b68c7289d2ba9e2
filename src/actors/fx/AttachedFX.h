#pragma once
// Effects that follow an actor: a pool of one effect per bundle id on the actor's effect node,
// loaded on demand and replayed; and a list of named effects on one object, started by id.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
struct Vector3;
}  // namespace Engine
class AttachedFXObject;

class AttachedFXController : public ManagedBehaviour {
  KVRT_TYPE(AttachedFXController, ManagedBehaviour, "AttachedFXController")

 public:
  // Loads the effect object of a bundle id and hands it over (nullptr when nothing loaded).
  using Loader = std::function<Engine::Routine(const std::string& bundleID,
                                               std::function<void(Engine::GameObject*)> handler)>;
  static constexpr float kCleanupInterval = 0.1f;
  static constexpr float kIdleLifetime = 5;

  AttachedFXController() = default;
  AttachedFXController(const AttachedFXController& other) : ManagedBehaviour(other) {}

  // The routine the caller starts; the sound and stop-others flags change nothing.
  Engine::Routine PlayFXWithBundleID(std::string bundleID, bool playSound, bool stopOthers, bool attachToPlayer,
                                     bool persistent);
  void StopFX(const std::string& bundleID, bool force);
  void StopAllFX(bool deactivate);

  AttachedFXObject* Pooled(const std::string& bundleID) const;
  size_t poolSize() const { return _poolDict.size(); }
  // Replaces the bundle manager's load (the default when empty).
  static void SetLoader(Loader loader) { loader_() = std::move(loader); }

  // Starts the pool cleanup.
  void MStart() override;

 private:
  static Engine::Routine Play(Engine::Ref<AttachedFXController> self, std::string bundleID, bool attachToPlayer,
                              bool persistent);
  static Engine::Routine PoolCleanup(Engine::Ref<AttachedFXController> self);
  static Loader& loader_();

  std::map<std::string, Engine::Ref<AttachedFXObject>> _poolDict;
};

class AttachedFXObject : public SceneBehaviour {
  KVRT_TYPE(AttachedFXObject, SceneBehaviour, "AttachedFXObject")
  KVRT_MEMBERS(AttachedFXObject)

 public:
  AttachedFXObject() = default;
  AttachedFXObject(const AttachedFXObject& other)
      : SceneBehaviour(other), snapsToGroundCollision(other.snapsToGroundCollision), bundleID(other.bundleID) {}

  bool snapsToGroundCollision = false;
  std::string bundleID;
  Engine::Ref<AttachedFXController> parentFXController;
  float lastPlayTime = 0;
  bool attachToPlayer = false;
  bool persistant = false;

  void Play(bool allowSound);
  void Stop(bool deactivate, bool forceStop);
  bool IsPlaying();
  bool IsAnyParticleSystemActive();

 protected:
  void Awake() override;

 private:
  static Engine::Routine UpdateRoutine(Engine::Ref<AttachedFXObject> self);
  const std::vector<Engine::ParticleSystem*>& ParticleSystems();

  Engine::Coroutine _updateRoutine;
  Engine::Ref<AttachedFXController> _routineHost;
  std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
  bool _collected = false;
  std::vector<Engine::ParticleSystem*> _live;
};

// Moves `t` onto the nearest "TouchCollision" hit of a 3-unit ray cast down from 2 units above it.
namespace AttachedFXGround {
void Snap(Engine::Transform& t);
}

struct FXItem {
  std::string fxID;
  std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
  bool snapToGroundCollision = false;
  Engine::Ref<Engine::GameObject> gameObject;
  Engine::Ref<Engine::Transform> transform;
  std::vector<Engine::Ref<Engine::GameObject>> _instances;
  bool stopping = false;

  void Init();
  void Start();
  void Stop();
  void UpdateStop();
  KVRT_MEMBERS(FXItem)
};

class FX : public ManagedBehaviour {
  KVRT_TYPE(FX, ManagedBehaviour, "FX")
  KVRT_MEMBERS(FX)

 public:
  FX() = default;
  FX(const FX& other) : ManagedBehaviour(other), fxList(other.fxList) {}

  std::vector<FXItem> fxList;

  void Init();
  void EnableFXWithID(const std::string& id, bool enable, bool allowSound);
  void MUpdate() override;

 private:
  std::map<std::string, std::string> _toLowerDict;
};
