#pragma once
// The game UI manager, the last manager of the main core: it opens the HUD at initialisation,
// runs the first-play flow once the first world level is up ("FirstWorldInit"), keeps a window
// queue of its own that shows one window at a time, and handles the server's gift pushes, pack
// points, player-shop sales, the wishing well and the world-progress global variables.
//
// Window queue: a name queued while no queued window is shown opens at once (it stays at the
// head while it opens); when the shown one finishes closing, the next opens 0.1 s (game time)
// later. A name whose window cannot be opened is dropped with a logged error and the queue goes
// on. The queue, the new-experience switch, the statue flag and the `squiggle` curve are static:
// features read them with or without a manager. The new first-play experience is on when the
// global bool "79397" is set and the calendar "79398" is available, unless `ForceDisableNPE`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/AnimationCurve.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class Texture;
}
class DenStoreBuyMessage;
class GiftListMessage;
class GlobalVarGetMessage;
class KVRTWindow;
class Message;
class PackPointUpdateMessage;
class PendingMembershipReadyMessage;
class PetExpeditionCompleteMessage;
class RoomWishingWellProgressMessage;
struct RoomEventData_LvDProgress;

class GameUIManager : public SingletonManagerBase<GameUIManager> {
  KVRT_TYPE(GameUIManager, SingletonManagerBase<GameUIManager>, "GameUIManager")

 public:
  GameUIManager() = default;
  GameUIManager(const GameUIManager& other) = default;

  // --- manager hooks ---
  bool HasInitRoutine() override { return true; }
  Engine::Routine InitRoutine() override;
  void Deinit() override;

  // --- window queue ---
  static void QueueWindow(const std::string& windowName);
  static std::vector<std::string>& QueuedWindows() { return queuedWindows_; }
  static KVRTWindow* CurrentWindow();
  void OpenQueuedWindow();
  void OnQueuedWindowClosed(KVRTWindow* window);
  Engine::Routine WaitToOpenQueuedWindow();

  // --- first play ---
  void OnFirstWorldInit(Message& message);
  Engine::Routine FirstInitFlow();
  void QueueWhatNextWindow();
  void ShowWhatNextWindowIfNeverSeen();
  void ShowVelmoraJournalIfNewVersion();
  void ShowVelmoraJournal();
  void HandleNoParentEmail();
  void HandleNewMemberGuest();
  void ShowLoreIntroIfNeverSeen();
  void ShowBirthdayGiftPopupIfAvailable();
  void CheckNotifyIfNewVersion();
  void OnUpsellWindowDownloaded(KVRTWindow* window);
  // The stored journal version is today's short date while a page is new, else empty.
  static bool SeenLatestJournal();

  // --- server notices ---
  void OnGiftPush(GiftListMessage& message);
  void OnPendingMembershipReady(PendingMembershipReadyMessage& message);
  void OnDenStoreBuy(DenStoreBuyMessage& message);
  void QueueDenStorePurchase(const std::shared_ptr<DenStoreBuyMessage>& message);
  void OnPackPointUpdate(PackPointUpdateMessage& message);
  void CheckWishingWellProgress();
  void OnWishingWellProgressMessage(RoomWishingWellProgressMessage& message);
  void UpdateGlobalVars();
  void OnSelchaStatueReturnsUpdate(GlobalVarGetMessage& message);
  void OnSirHalwicksMapUpdate(GlobalVarGetMessage& message);

  // --- others ---
  void ShowRiftSuccessfulPopup();
  void OpenRateWindow();
  bool HasRedeemedHuntPrize() const;
  bool HasRedeemedRiftPrize() const;
  static bool PremiumMembershipBonusFeature();
  void OnFirstLevelInit(Message&) {}
  void OnPetExpeditionComplete(PetExpeditionCompleteMessage&) {}
  void ShowOldOSPopups() {}
  void ShowRateBrightmossPopup(bool /*force*/) {}

  int32_t _createAccountfocus = 0;
  bool HasShownFirstInitPopups = false;
  bool phoenixEnabled = false;
  inline static bool ForceDisableNPE = false;
  bool HalwicksMapFound = false;
  std::vector<std::shared_ptr<DenStoreBuyMessage>> _queuedDenStorePurchases;
  // A plain white texture (set in the scene), shown under custom materials of pictures.
  Engine::Ref<Engine::Texture> whiteTexture;
  // The latest light-versus-dark progress record, kept for level objects enabled after it came;
  // none until the first. Written by those objects, never by the manager.
  std::shared_ptr<RoomEventData_LvDProgress> lvdProgress;

  static bool NewFirstPlayerExperience();
  // Set once the statue event's global counter reaches its threshold; never cleared.
  inline static bool SelchaStatueRestored = false;
  static constexpr bool dragonsEnabled = true;
  static constexpr bool jackalopesEnabled = true;
  inline static Engine::AnimationCurve squiggle = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  inline static Engine::AnimationCurve bounce = Engine::AnimationCurve::Linear(0, 0, 1, 1);

 private:
  static Engine::Routine OpenHud();
  Engine::Routine OpenQueuedWindowRoutine(std::string name);
  void DeliverQueuedWindow(const std::string& name, KVRTWindow* window);
  void DropQueuedWindow(const std::string& name);
  Engine::Routine GiftPushRoutine(std::vector<std::shared_ptr<class GiftInfo>> others,
                                  std::vector<std::shared_ptr<class GiftInfo>> levelUps);
  static void ShowGiftPopup();
  Engine::Routine RateWindowRoutine();

  inline static std::vector<std::string> queuedWindows_;
};
