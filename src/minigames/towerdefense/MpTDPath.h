#pragma once
// A tower-defense lane with its phantoms and gates, least form: it reads each "pu" lane record in
// full (spawn, then the phantom records) so the fields stay in step, spawns phantoms from the
// game's template of their type, keeps each phantom's server state (goal, gate attacked, damage,
// health, the smoothing speed) and drops a phantom whose server and shown health are both below
// 1, marking its death begun. Gates keep their health from `BuildBarrier`. The intro cut-scene
// stores its completion action and runs it on `OnComplete`.
//
// Lane record: bool spawn [int id, int type, float speed, int health], int K, then K records of
// int id, float goal, int gate (-1 none) [int damage when gate != -1], int health. An unknown id
// is logged as "Tried to update a phantom that doesn't exist! ID: <id>" and its fields dropped.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class XtReader;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::TowerDefense {

class MpTDPath;

// The alphas who own lanes and nodes and speak the shouts.
enum class ShoutNpc : int32_t { Orvessa = 0, Halwick = 1, Quenna = 2, Morwick = 3, Ulmora = 4 };

class MpTDPhantom : public SceneBehaviour {
  KVRT_TYPE(MpTDPhantom, SceneBehaviour, "MiniGames.TowerDefense.MpTDPhantom")
  KVRT_MEMBERS(MpTDPhantom)

 public:
  MpTDPhantom() = default;
  MpTDPhantom(const MpTDPhantom& other) = default;

  Engine::Ref<Engine::GameObject> phantomObject;
  Engine::Ref<Engine::Transform> centerTransform;

  Engine::Ref<MpTDPath> _path;
  int32_t _id = 0;
  float currentSpeed = 0;
  float _defaultSpeed = 0;
  float lastUpdatePosition = 0;
  float currentPosition = 0;
  float goalPosition = 0;
  int32_t _currentHealth = 0;
  int32_t _visibleHealth = 0;
  int32_t _barrierAttackID = -1;
  int32_t _storedBarrierAttackID = -1;
  int32_t _barrierAttackDamage = 0;
  // Set when the death sequence was asked for.
  bool deathStarted = false;

  int32_t Id() const { return _id; }
  void Initialize(MpTDPath* lane, int32_t id, float speed, int32_t health);
  // The rest of the phantom's record (after its id).
  void UpdateFromServer(float heartbeat, XtReader& reader);
  void DeathSequence() { deathStarted = true; }
  Engine::Vector3 GetCenterPosition();
};

class MpTDBarrier : public SceneBehaviour {
  KVRT_TYPE(MpTDBarrier, SceneBehaviour, "MiniGames.TowerDefense.MpTDBarrier")
  KVRT_MEMBERS(MpTDBarrier)

 public:
  MpTDBarrier() = default;
  MpTDBarrier(const MpTDBarrier& other) = default;

  int32_t health = 0;
  int32_t _maxHealth = 0;
  int32_t barrierStage = 0;

  void BuildBarrier(int32_t maxHealth);
  int32_t Stage() const { return barrierStage; }
  int32_t Health() const { return health; }
  int32_t MaxHealth() const { return _maxHealth; }
};

class MpTDPath : public SceneBehaviour {
  KVRT_TYPE(MpTDPath, SceneBehaviour, "MiniGames.TowerDefense.MpTDPath")
  KVRT_MEMBERS(MpTDPath)

 public:
  MpTDPath() = default;
  MpTDPath(const MpTDPath& other) = default;

  int32_t pathId = 0;
  ShoutNpc relevantNpc = ShoutNpc::Ulmora;
  Engine::Ref<Engine::Transform> phantomParent;
  Engine::Ref<Engine::GameObject> groupPathActive;
  std::vector<Engine::Ref<MpTDBarrier>> barriers;
  std::map<int32_t, Engine::Ref<MpTDPhantom>> phantomList;
  bool _betweenWaves = false;

  // Recordings: the lane records read, the warnings asked for, the phantoms dropped by id.
  int32_t recordsRead = 0;
  std::vector<bool> warningsSet;
  std::vector<int32_t> destroyedPhantoms;

  int32_t PathId() const { return pathId; }
  const std::vector<Engine::Ref<MpTDBarrier>>& Barriers() const { return barriers; }
  bool Warning() const;
  // One lane record of "pu"; the heartbeat is the server's tick period in seconds.
  void UpdatePath(float heartbeat, XtReader& reader);
  void SetPathWarningActive(bool active);
  void SpawnPhantom(int32_t id, int32_t type, float speed, int32_t health);
  MpTDPhantom* GetPhantom(int32_t id) const;
  void DestroyPhantom(MpTDPhantom* phantom);
  void SetBetweenWaves(bool flag) { _betweenWaves = flag; }
};

class MpTDIntroCutscene : public SceneBehaviour {
  KVRT_TYPE(MpTDIntroCutscene, SceneBehaviour, "MiniGames.TowerDefense.MpTDIntroCutscene")
  KVRT_MEMBERS(MpTDIntroCutscene)

 public:
  MpTDIntroCutscene() = default;
  MpTDIntroCutscene(const MpTDIntroCutscene& other) : SceneBehaviour(other) {}

  // Recording: how often the animation was started.
  int32_t starts = 0;

  void StartCutscene(std::function<void()> onComplete);
  // The end of the intro animation: the object hides and the stored action runs once.
  void OnComplete();

 private:
  std::function<void()> _storedCallback;
};

}  // namespace MiniGames::TowerDefense
