#pragma once
// The collectable room item (chests, pick-ups, room bombs), least form: `Setup` stores what the
// room item spawn manager hands it; at start it gathers every `Touchable` below it (inactive ones
// too). A tap of the local player (refused on a member-only item for a non-member) switches the
// touch targets off, shrinks the item and `_giftPopupDelay` seconds later asks the server to use
// it ("riu" with its UUID). Shrinking: touch targets off, after the delay the scale eases
// (out-cubic) to zero over 1 s, then the object is destroyed; an item whose use reply is still
// awaited then waits, shrunk, until the reply shrinks it or `kReplyWaitSeconds` pass, so the
// reply still finds it in the manager's registry. Disabled, it leaves that registry.
// Threads: main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "util/DateTime.h"

class RoomObjectDef;
class Touchable;

class RoomItemSpawn : public ManagedBehaviour {
  KVRT_TYPE(RoomItemSpawn, ManagedBehaviour, "RoomItemSpawn")
  KVRT_MEMBERS(RoomItemSpawn)

 public:
  static constexpr float kShrinkSeconds = 1.0f;
  static constexpr float kReplyWaitSeconds = 10.0f;

  RoomItemSpawn() = default;
  RoomItemSpawn(const RoomItemSpawn& other);

  // The touched animation; none in this form (the item is shrunk by the manager on the reply).
  bool clipToPlay = false;
  std::string creatorName;

  virtual void Setup(std::string inUsername, std::string inUUID, std::shared_ptr<RoomObjectDef> inDef,
                     std::optional<DateTime> inExpiration, bool isMemberOnly, float inGiftDelay);
  virtual void OnTouched(Touchable* inTouchable);
  void ShrinkAndDestroy(float inDelay);

  const std::string& uuid() const { return _uuid; }
  const std::shared_ptr<RoomObjectDef>& def() const { return _def; }
  const std::optional<DateTime>& expiration() const { return _expiration; }
  bool isMemberOnly() const { return _isMemberOnly; }
  float giftPopupDelay() const { return _giftPopupDelay; }
  bool shrinking() const { return shrinking_; }

  void MStart() override;
  void MOnDisable() override;

 private:
  void SetTouchTargets(bool enabled);
  static Engine::Routine Shrink(Engine::Ref<RoomItemSpawn> self, float inDelay);

  std::string _uuid;
  std::shared_ptr<RoomObjectDef> _def;
  std::optional<DateTime> _expiration;
  bool _isMemberOnly = false;
  float _giftPopupDelay = 0;
  std::vector<Engine::Ref<Touchable>> _touchables;
  bool shrinking_ = false;
  bool usePending_ = false;  // "riu" asked for and not yet answered
  bool replied_ = false;     // the manager has shrunk the item on the use reply
};
