#pragma once
// The den's day/night switch: in the player's own den it makes a tap target (child "Touch" with a
// unit box on layer "TouchCollision"); a tap, unless the den is being decorated, flips the den's
// day through the override blends of the referenced objects and tint and sends room event
// "87847" (1 day, 0 night), whose echo sets every client in the den. Only the den owner's event
// is applied.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class DayNightDynamicObjects;
class DayNightLevelTint;
class RoomEventMessage;
class Touchable;

class DayNightToggle : public ManagedBehaviour {
  KVRT_TYPE(DayNightToggle, ManagedBehaviour, "DayNightToggle")
  KVRT_MEMBERS(DayNightToggle)

 public:
  static constexpr const char* kEventDef = "87847";

  DayNightToggle() = default;
  DayNightToggle(const DayNightToggle& other);
  ~DayNightToggle() override;

  Engine::Ref<DayNightLevelTint> dayNightLevelTint;
  Engine::Ref<DayNightDynamicObjects> dayNightObjects;
  bool isDay = true;
  Engine::Ref<Touchable> touchable;

  void SetDay(bool day);
  void OnTap();
  // A room event of "87847" with a day-toggle record from the den's owner sets the day.
  void OnRoomEvent(RoomEventMessage& message);

  void MStart() override;
  void MOnEnable() override;
  void MOnDisable() override;

 private:
  bool registered_ = false;
};
