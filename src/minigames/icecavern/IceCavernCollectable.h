#pragma once
// A cannon part or the candy bag lying in the ice cavern, least form: every frame, while the
// local avatar exists, it is collected once the squared distance to the avatar is at most the
// game's pick-up distance; `Collect` happens once: not from the server it tells the game
// (`CollectPart`, which sends "ic"); a collected part is handed to the cut-scenes' drone, any
// other collectable is destroyed. No looks, no sounds, no shrinking.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "minigames/icecavern/IceCavernData.h"

namespace MiniGames::IceCavern {

class IceCavernCollectable : public ManagedBehaviour {
  KVRT_TYPE(IceCavernCollectable, ManagedBehaviour, "MiniGames.IceCavern.IceCavernCollectable")
  KVRT_MEMBERS(IceCavernCollectable)

 public:
  IceCavernCollectable() = default;
  IceCavernCollectable(const IceCavernCollectable& other) = default;

  int32_t ID = 0;
  ECollectableType CollectableType = ECollectableType::Unknown;

  void SetID(int32_t id) { ID = id; }
  bool Collected() const { return _collected; }
  void Collect(bool fromServer);
  void MUpdate() override;

 private:
  bool _collected = false;
};

}  // namespace MiniGames::IceCavern
