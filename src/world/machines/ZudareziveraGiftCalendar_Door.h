#pragma once
// A door of the holiday gift calendar, for one day of the month. It is closed in November, in
// the future, and on past days whose Default gift was not taken (unless the day lies within the
// launch-day buffer while global "97232" is on); today's door, fixed when the door is set up,
// is open. An open door shows its next untaken gift (Default, then Member) in December and
// January. A tap on its "DOOR TOUCH" box (0.48 × 0.48 × 0.1) calls the calendar back.
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/machines/ZudareziveraGiftInfo.h"

class Touchable;
class ZudareziveraGiftCalendar;
class ZudareziveraGiftCalendar_Gift;
namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine

class ZudareziveraGiftCalendar_Door : public ManagedBehaviour {
  KVRT_TYPE(ZudareziveraGiftCalendar_Door, ManagedBehaviour, "ZudareziveraGiftCalendar_Door")
  KVRT_MEMBERS(ZudareziveraGiftCalendar_Door)

 public:
  using TappedAction = std::function<void(ZudareziveraGiftCalendar_Door*)>;
  static constexpr const char* kTouchName = "DOOR TOUCH";

  ZudareziveraGiftCalendar_Door() = default;
  ZudareziveraGiftCalendar_Door(const ZudareziveraGiftCalendar_Door& other)
      : ManagedBehaviour(other), groupDoorObject(other.groupDoorObject), text(other.text) {}

  Engine::Ref<Engine::GameObject> groupDoorObject;
  Engine::Ref<Engine::UILabel> text;
  TappedAction onTappedAction;
  std::optional<GiftsForDay> giftsForThisDay;

  void Setup(const GiftsForDay& gifts, TappedAction tapped);
  int32_t Day() const { return giftsForThisDay ? giftsForThisDay->dayNumber : -1; }
  // Whether the door is closed now.
  bool ShowDoor() const;
  bool IsFuture() const;
  bool IsToday() const { return _isToday; }
  void SpawnGift(const ZudareziveraGiftInfo& gift);
  void SpawnNextGift();
  std::optional<ZudareziveraGiftInfo> GetNextNonBonusGift() const;
  ZudareziveraGiftCalendar_Gift* SpawnedGift() const { return _spawnedGift.get(); }
  Touchable* touchObject() const { return _touchObject.get(); }
  void OnTapped();

 private:
  void MakeTouchTarget(Engine::GameObject* touch);
  bool ComputeToday() const;

  Engine::Ref<Touchable> _touchObject;
  Engine::Ref<ZudareziveraGiftCalendar> _calendar;
  Engine::Ref<ZudareziveraGiftCalendar_Gift> _spawnedGift;
  bool _isToday = false;
};
