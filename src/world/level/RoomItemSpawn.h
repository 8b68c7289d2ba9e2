#pragma once
// The collectable room item (chests, pick-ups, room bombs). `Setup` stores what the room item
// spawn manager hands it and pops the item in after `spawnDelay` (scale 0 until then), then shows
// `groupExpiration` unless the expiry is the minimum date and plays the spawn sound (the loop 1 s
// later). At start it gathers every `Touchable` below it (inactive ones too). While it has an
// expiry the countdown's fill is (seconds left − `_giftPopupDelay`) over the lifetime of global
// "63752"; at the expiry it shows `groupFX`, deactivates its touch targets and shrinks away. A tap
// of the local player (refused on a member-only item for a non-member, which stays tappable)
// switches the touch targets off, swaps `groupFX` for `groupFXOnTouch`, plays the tap and open
// sounds and the touched clip (backwards from its end with `playReversed`), shrinks once the clip
// has played and `_giftPopupDelay` seconds after the tap asks the server to use it ("riu" with
// its UUID). Shrinking: touch targets off, after the delay `groupFX` shows and the scale eases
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

namespace Engine {
class AnimationClip;
class GameObject;
class UITexture;
}  // namespace Engine
class CoreAudioSource;
class RoomObjectDef;
class Touchable;

class RoomItemSpawn : public ManagedBehaviour {
  KVRT_TYPE(RoomItemSpawn, ManagedBehaviour, "RoomItemSpawn")
  KVRT_MEMBERS(RoomItemSpawn)

 public:
  static constexpr float kShrinkSeconds = 1.0f;
  static constexpr float kReplyWaitSeconds = 10.0f;
  static constexpr float kLoopDelaySeconds = 1.0f;
  static constexpr const char* kLifetimeGlobal = "63752";

  RoomItemSpawn() = default;
  RoomItemSpawn(const RoomItemSpawn& other);

  Engine::Ref<Engine::GameObject> groupFX, groupFXOnTouch, groupExpiration;
  // The touched animation, played on the animation component below the item; an item without it
  // is shrunk by the manager on the use reply.
  std::shared_ptr<Engine::AnimationClip> clipToPlay;
  bool playReversed = false;
  Engine::Ref<Engine::UITexture> textureExpiration;
  float spawnDelay = 0;
  Engine::Ref<CoreAudioSource> audioOnTapped, audioOnOpen, audioOnSpawn, audioLoop;
  std::string creatorName;

  virtual void Setup(std::string inUsername, std::string inUUID, std::shared_ptr<RoomObjectDef> inDef,
                     std::optional<DateTime> inExpiration, bool isMemberOnly, float inGiftDelay);
  virtual void OnTouched(Touchable* inTouchable);
  void ShrinkAndDestroy(float inDelay);
  void FindAndPlayTouchedAnimation();
  void PlayAudio();

  const std::string& uuid() const { return _uuid; }
  const std::shared_ptr<RoomObjectDef>& def() const { return _def; }
  const std::optional<DateTime>& expiration() const { return _expiration; }
  bool isMemberOnly() const { return _isMemberOnly; }
  float giftPopupDelay() const { return _giftPopupDelay; }
  bool shrinking() const { return shrinking_; }

  void MStart() override;
  void MUpdate() override;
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
  bool expired_ = false;
};
