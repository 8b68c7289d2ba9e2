#pragma once
// The short-lived room objects a room event places (flowers, pot of gold, shovel, binoculars, the
// microgame starter), one family. At start each gathers every `Touchable` below it (inactive ones
// too), plays its spawn sound and listens on the bus for its despawn key; a pot of gold grows from
// scale 0 to 1 over 1 s. While `expiration` is set it expires once the server's world time reaches
// it (idle effects shown, touch targets deactivated, shrunk at once). A tap switches every touch
// target off (so a second tap in the same frame does nothing), swaps `groupFX` for
// `groupFXOnTouch`, plays the touched clip (`clipToPlay`, else the animation's default clip) and the
// tap sound, then after the clip's length sends the member's use event ("re" with the event def id
// and its data joined by '%') and shrinks. Without an animation component the timing is the
// member's (`Fallback`). The deferred send is not cancelled when the object goes. Shrinking: touch
// targets off, after the delay the idle effects show and the scale eases (out-cubic) to zero over
// 1 s, then the object is destroyed; the first shrink to come due wins.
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

class CoreAudioSource;
class Message;
class Touchable;
namespace Engine {
class AnimationClip;
class GameObject;
}  // namespace Engine

class RoomEventObject : public ManagedBehaviour {
  KVRT_TYPE(RoomEventObject, ManagedBehaviour, "RoomEventObject")
  KVRT_MEMBERS(RoomEventObject)

 public:
  static constexpr float kShrinkSeconds = 1.0f;
  static constexpr float kFallbackShrinkDelay = 0.3f;
  // What a tap does without an animation component.
  enum class Fallback { ShrinkAfterDelay, ShrinkAtOnce, DestroyAtOnce };

  RoomEventObject() = default;
  RoomEventObject(const RoomEventObject& other);

  Engine::Ref<Engine::GameObject> groupFX, groupFXOnTouch;
  std::shared_ptr<Engine::AnimationClip> clipToPlay;
  Engine::Ref<CoreAudioSource> audioOnTapped, audioOnSpawn;
  std::optional<DateTime> expiration;

  virtual std::string DespawnKey() const = 0;
  virtual const char* UseEvent() const = 0;
  // The use event's data, its values joined by '%' ("" for none).
  virtual std::string EventData() const { return {}; }
  virtual Fallback TapFallback() const { return Fallback::ShrinkAfterDelay; }
  // The name its log lines give it.
  virtual std::string LogName() const;

  void OnTouched(Touchable* touched);
  void ShrinkAndDestroy(float inDelay);
  void SendUseRoomEvent(float inDelay);
  bool Touched() const { return touched_; }
  bool Shrinking() const { return shrinking_; }
  const std::vector<Engine::Ref<Touchable>>& touchables() const { return _touchables; }

  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

 protected:
  void OnDespawnMessage(Message& message);

 private:
  void SetTouchTargets(bool enabled);
  static Engine::Routine Shrink(Engine::Ref<RoomEventObject> self, float inDelay);

  std::vector<Engine::Ref<Touchable>> _touchables;
  std::string listeningKey_;
  bool listening_ = false;
  bool touched_ = false;
  bool shrinkScheduled_ = false;
  bool shrinking_ = false;
};

class RoomObject_BlossomingFlower : public RoomEventObject {
  KVRT_TYPE(RoomObject_BlossomingFlower, RoomEventObject, "RoomObject_BlossomingFlower")
  KVRT_MEMBERS(RoomObject_BlossomingFlower)

 public:
  std::string DespawnKey() const override { return "BlossomingFlowersDespawn"; }
  const char* UseEvent() const override { return "94033"; }
  void DespawnFlowers(Message& message) { OnDespawnMessage(message); }
  void SendCollectRoomEvent(float inDelay) { SendUseRoomEvent(inDelay); }
};

class RoomObject_Microgame : public RoomEventObject {
  KVRT_TYPE(RoomObject_Microgame, RoomEventObject, "RoomObject_Microgame")
  KVRT_MEMBERS(RoomObject_Microgame)

 public:
  static constexpr const char* kUseEvent = "97714";
  RoomObject_Microgame() = default;
  RoomObject_Microgame(const RoomObject_Microgame& other) : RoomEventObject(other), roomObjectDefid(other.roomObjectDefid) {}

  std::string roomObjectDefid;

  std::string DespawnKey() const override { return roomObjectDefid; }
  const char* UseEvent() const override { return kUseEvent; }
  std::string EventData() const override { return roomObjectDefid; }
  std::string LogName() const override { return roomObjectDefid; }
  void Despawn(Message& message) { OnDespawnMessage(message); }
};

class RoomObject_PotsOGold : public RoomEventObject {
  KVRT_TYPE(RoomObject_PotsOGold, RoomEventObject, "RoomObject_PotsOGold")
  KVRT_MEMBERS(RoomObject_PotsOGold)

 public:
  std::string DespawnKey() const override { return "potDespawn"; }
  const char* UseEvent() const override { return "80046"; }
  Fallback TapFallback() const override { return Fallback::ShrinkAtOnce; }
  void DespawnPot(Message& message) { OnDespawnMessage(message); }
  void SendCollectRoomEvent(float inDelay) { SendUseRoomEvent(inDelay); }
  void MStart() override;
};

class RoomObject_Shovel : public RoomEventObject {
  KVRT_TYPE(RoomObject_Shovel, RoomEventObject, "RoomObject_Shovel")
  KVRT_MEMBERS(RoomObject_Shovel)

 public:
  std::string DespawnKey() const override { return "OnShovelDespawn"; }
  const char* UseEvent() const override { return "73427"; }
  Fallback TapFallback() const override { return Fallback::DestroyAtOnce; }
  void DespawnShovel(Message& message) { OnDespawnMessage(message); }
  void SendDigRoomEvent(float inDelay) { SendUseRoomEvent(inDelay); }
};

class RoomObject_ViewingBinoculars : public RoomEventObject {
  KVRT_TYPE(RoomObject_ViewingBinoculars, RoomEventObject, "RoomObject_ViewingBinoculars")
  KVRT_MEMBERS(RoomObject_ViewingBinoculars)

 public:
  std::string DespawnKey() const override { return "BinocularsDespawn"; }
  const char* UseEvent() const override { return "91818"; }
  void DespawnBinoculars(Message& message) { OnDespawnMessage(message); }
};
