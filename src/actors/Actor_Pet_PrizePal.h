#pragma once
// The prize-pal add-on on a prize-pal pet's mesh (the mesh builder adds it). `Setup` keeps the
// def, its prize-pal data and the mesh; the local player's pal gets a tap target, "Prize Pal
// Touch Object" under the mesh, active only while the local avatar walks in the world, whose tap
// opens the prize-pal window. Every pal with a mover listens for the item-use reply tagged with
// its pet's inventory id, the local player's and other players' alike: the reply plays the
// opening sequence, loaded from bundle "62689" under this object, named "Explode Sequence" and
// moved to the scene root; the listener goes with the first reply. `Open`, the window's
// confirmation, marks the HUD and asks the server to use the pet when it is one of the local
// player's current pets.
#include <memory>
#include <optional>
#include <string>

#include "core/ManagedBehaviour.h"
#include "data/defs/AvatarJsonShapes.h"
#include "engine/Delegate.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
}
class ActorInfo;
class ActorMesh;
class AvatarDef;
class ItemUseMessage;
class PetInfo;
class Touchable;

class Actor_Pet_PrizePal : public ManagedBehaviour {
  KVRT_TYPE(Actor_Pet_PrizePal, ManagedBehaviour, "Actor_Pet_PrizePal")

 public:
  static constexpr const char* kExplodeSequenceBundleId = "62689";
  static constexpr const char* kTouchObjectName = "Prize Pal Touch Object";

  Actor_Pet_PrizePal() = default;
  Actor_Pet_PrizePal(const Actor_Pet_PrizePal& other);
  ~Actor_Pet_PrizePal() override;

  void Setup(std::shared_ptr<AvatarDef> avatarDef, ActorMesh* inActorMesh);
  ActorMesh* actorMesh() const;
  // The record of the actor whose mesh carries the add-on, none without one.
  std::shared_ptr<ActorInfo> ActorRecord() const;
  void OnTouched(Touchable* touchable);
  void HandleTouch();
  // The prize-pal window's confirmation.
  void Open();
  void StartOpenSequence(ItemUseMessage& message);
  void HandleUseItemResponse(ItemUseMessage& message);
  void HandleFinish();

  const std::optional<PrizePalJsonData>& data() const { return _data; }
  const std::string& ListenerTag() const { return listenerTag; }
  Engine::GameObject* TouchObject() const { return _touchObject.get(); }

  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void MUpdate() override;

  std::string iconDefId;
  bool opening = false;

 private:
  static Engine::Routine MakeTappable(Engine::Ref<Actor_Pet_PrizePal> self);
  void StopListening();
  std::shared_ptr<PetInfo> PetRecord() const;

  Engine::Ref<ActorMesh> _actorMesh;
  std::shared_ptr<AvatarDef> _avatarDef;
  std::optional<PrizePalJsonData> _data;
  bool _setup = false;
  Engine::Delegate<void(Touchable*)> _actionTapped;
  Engine::Delegate<void(Touchable*)>::Token _tappedToken{};
  bool _tappedBound = false;
  Engine::Ref<Engine::GameObject> _touchObject;
  std::string listenerTag;
};
