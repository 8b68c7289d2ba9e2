#pragma once
// A room's airdrop handler: it hears the airdrop manager's bus messages and places the crate.
// A trigger (not yet redeemed here) picks the spot every client picks for the drop id, the first
// `Engine::SeededRandom(dropId).Next(spots)`, and places a crate copy there, delivered by the owl
// when the message asks for the animation. "airdropClear" and "airdropRedeem" remove the crate.
// With `handleHootmarLeaving`, the room's resident owl (a `TravelingSalesman` of NPC def "78019")
// flies up to height 20 while a drop is pending and back to 0 over 5 s when it is cleared.
#include <cstdint>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
class AirdropHappeningSoonMessage;
class Message;
class RoomAirdropItem;
class TravelingSalesman;
class TriggerAirdropMessage;

class RoomAirdropHandler : public ManagedBehaviour {
  KVRT_TYPE(RoomAirdropHandler, ManagedBehaviour, "RoomAirdropHandler")
  KVRT_MEMBERS(RoomAirdropHandler)

 public:
  static constexpr const char* kHootmarNpcDef = "78019";
  static constexpr float kHootmarAwayHeight = 20;
  static constexpr float kHootmarTweenSeconds = 5;

  RoomAirdropHandler() = default;
  RoomAirdropHandler(const RoomAirdropHandler& other);
  ~RoomAirdropHandler() override;

  std::vector<Engine::Ref<Engine::Transform>> airdropLocations;
  Engine::Ref<Engine::GameObject> airdropItemTemplate;  // carries the RoomAirdropItem
  bool handleHootmarLeaving = false;

  // The spot index every client takes for a drop id among `spots` (0 without spots).
  static int32_t SpotIndex(int32_t dropId, int32_t spots);

  RoomAirdropItem* spawnedAirdropItem() const;
  TravelingSalesman* hootmar() const;

  void OnAirdropTrigger(TriggerAirdropMessage& message);
  void OnAirdropHappeningSoon(AirdropHappeningSoonMessage& message);
  void ClearAirdrop(Message& message);

  void MStart() override;

 private:
  void SpawnAirdrop(const TriggerAirdropMessage& message, Engine::Transform* spot);
  void MoveHootmar(float height, float seconds);
  void StopListening();

  Engine::Ref<RoomAirdropItem> _spawnedAirdropItem;
  Engine::Ref<TravelingSalesman> _hootmar;
  bool listening_ = false;
};
