#pragma once
// The holiday gift calendar of the winter levels: one door per day marker under it, each with
// that day's daily gifts (lists "64621" Default, "64622" Member, "64623" Bonus; a def belongs to
// the day of the month of its store add date). Near it (5) a tap on a door opens the calendar
// window; in the window a tap on a shown gift opens it (a Member gift only for members unless
// global "78072"), sends "gd" with its def id at 70 % of the gift's timeline and removes the box
// 2 s later; after the gift popup closes the doors offer their next gifts and yesterday's open
// door the bonus gift. Threads: main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "world/machines/ZudareziveraGiftInfo.h"

class CoreAudioSource;
class DailyGiftDef;
class LocalAvatarDistanceCheck;
class UI_InteractiveButton;
class KVRTWindow;
class ZudareziveraGiftCalendar_Door;
class ZudareziveraGiftCalendar_Gift;
namespace Engine {
class GameObject;
class Material;
class VirtualCamera;
}  // namespace Engine

class ZudareziveraGiftCalendar : public ManagedBehaviour {
  KVRT_TYPE(ZudareziveraGiftCalendar, ManagedBehaviour, "ZudareziveraGiftCalendar")
  KVRT_MEMBERS(ZudareziveraGiftCalendar)

 public:
  static constexpr const char* kDefaultList = "64621";
  static constexpr const char* kMemberList = "64622";
  static constexpr const char* kBonusList = "64623";
  static constexpr const char* kLaunchDayBuffer = "35598";
  static constexpr const char* kLaunchBufferDoorsOpen = "97232";
  static constexpr const char* kMemberGiftsForAll = "78072";
  static constexpr const char* kBonusText = "64716";
  static constexpr float kNearDistance = 5;
  static constexpr float kPopupWaitSeconds = 10;

  ZudareziveraGiftCalendar() = default;
  ZudareziveraGiftCalendar(const ZudareziveraGiftCalendar& other);

  // Templates (bundle prefabs) carrying a door and a gift box.
  Engine::Ref<Engine::GameObject> doorTemplate, giftTemplate;
  Engine::Ref<Engine::Material> materialGiftDefault, materialGiftMember, materialGiftBonus, materialGiftXmasday;
  Engine::Ref<Engine::VirtualCamera> cam, camOpen;
  Engine::Ref<CoreAudioSource> audioGiftSpawn, audioGiftOpen, audioGiftOpen_Member;
  Engine::Ref<UI_InteractiveButton> buttonWorldUI;

  const std::vector<Engine::Ref<ZudareziveraGiftCalendar_Door>>& SpawnedDoors() const { return _spawnedDoors; }
  ZudareziveraGiftCalendar_Door* BonusDoor() const;
  int32_t LaunchDayBuffer() const;
  bool LaunchBufferDoorsOpen() const;
  bool opening() const { return _opening; }
  bool isClose() const { return _isClose; }

  static bool HasRedeemedGift(const ZudareziveraGiftInfo& gift);
  static ZudareziveraGiftInfo GetGiftForDay(int32_t day, GiftType type);
  static GiftsForDay GetNonBonusGiftsForDay(int32_t day);
  static ZudareziveraGiftInfo GetBonusGift(int32_t day);
  static std::vector<std::string> GetDailyGiftDefsByType(GiftType type);

  void OpenCalendar();
  void OnDoorTapped(ZudareziveraGiftCalendar_Door* door);
  void OfferBonusGift();
  // Builds the gift box of `gift` in `door` (its wrapping, the bonus notice, the spawn sound).
  ZudareziveraGiftCalendar_Gift* MakeGift(ZudareziveraGiftCalendar_Door& door, const ZudareziveraGiftInfo& gift);
  void SpawnDoors();

  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  static Engine::Routine WaitForGiftPopup(Engine::Ref<ZudareziveraGiftCalendar> self);
  void OnGiftPopupClosed(KVRTWindow* popup);
  void RefreshAfterPopup();

  bool _opening = false;
  std::vector<Engine::Ref<ZudareziveraGiftCalendar_Door>> _spawnedDoors;
  Engine::Ref<LocalAvatarDistanceCheck> _distanceScript;
  bool _isClose = false;
  Engine::Ref<KVRTWindow> watchedPopup_;
};
