#pragma once
// The room object that starts a microgame, least form (one member of the room event objects: no
// animation clip, no sounds). At start it gathers every `Touchable` below it (inactive ones too)
// and listens on the bus for its `roomObjectDefid`, the despawn key. A tap switches every touch
// target off, hides `groupFX`, shows `groupFXOnTouch`, sends the use event "97714" with
// [`roomObjectDefid`] at once through a deferred call tagged with the object (sent even when the
// object is gone by then) and shrinks away 0.3 s later. While `expiration` is set the object
// expires once the server's world time reaches it. Shrinking: touch targets off, after the delay
// `groupFX` shows and the scale eases (out-cubic) to zero over 1 s, then the object is destroyed.
// Threads: main thread only.
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "util/DateTime.h"

class Message;
class Touchable;
namespace Engine {
class GameObject;
}

class RoomObject_Microgame : public ManagedBehaviour {
  KVRT_TYPE(RoomObject_Microgame, ManagedBehaviour, "RoomObject_Microgame")
  KVRT_MEMBERS(RoomObject_Microgame)

 public:
  static constexpr const char* kUseEvent = "97714";
  static constexpr float kShrinkDelay = 0.3f;

  RoomObject_Microgame() = default;
  RoomObject_Microgame(const RoomObject_Microgame& other);

  Engine::Ref<Engine::GameObject> groupFX, groupFXOnTouch;
  std::string roomObjectDefid;
  std::optional<DateTime> expiration;

  void OnTouched(Touchable* touched);
  void ShrinkAndDestroy(float inDelay);
  void Despawn(Message& message);
  void SendUseRoomEvent(float inDelay);
  bool Shrinking() const { return shrinking_; }

  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void SetTouchTargets(bool enabled);
  static Engine::Routine Shrink(Engine::Ref<RoomObject_Microgame> self, float inDelay);

  std::vector<Engine::Ref<Touchable>> _touchables;
  bool listening_ = false;
  bool shrinking_ = false;
};
