#pragma once
// What the player's records ask of the windows above them, without the windows' classes: popups
// and windows they queue or open, the window states they read, the like button of a picture and
// the avatar viewer's bodies and records. The windows define these (ui/RecordWindows.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AvatarInfo;
class PetInfo;
class UI_Btn_LikeCounter;
enum class InventoryType : int32_t;

struct RecordWindows {
  // The window queue: a yes/no popup, a window by name, and whether the new first-player
  // experience runs.
  static void QueuePopupYesNo(std::string message, std::string title, std::function<void(const std::string&)> callback,
                              std::string yesButtonText, std::string noButtonText);
  static void QueueWindow(const std::string& windowName);
  static bool NewFirstPlayerExperience();

  // Missions: the notification banner whose button opens the missions window.
  static void OpenMissionNotification(std::string text, std::string imageDefID, float duration, std::string buttonText);

  // Whether the expeditions window is open with that pet selected.
  static bool IsPetSelectedForExpedition(int32_t petInvId);
  // Whether an exchange shop is open.
  static bool ExchangeShopOpen();
  // Whether an open avatar customiser exists.
  static bool AvatarCustomizerOpen();

  // A picture's like button: shown or not; shown and bound to the liked item.
  static void EnableLikeButton(UI_Btn_LikeCounter& button, bool on);
  static void SetUpLikeButton(UI_Btn_LikeCounter& button, std::string likedUUID, InventoryType type, int32_t invId,
                              std::string ownerUserName);

  // The avatar viewer: taking an item off the body it shows (false, nothing done, without a
  // viewer) or off its two pets' bodies, and the records it shows.
  static bool ViewerTakeOffAvatarAccessory(int32_t invId);
  static bool ViewerTakeOffPetAccessory(int32_t invId);
  static std::shared_ptr<AvatarInfo> ViewerAvatarInfo();
  static std::shared_ptr<PetInfo> ViewerPetInfoPrimary();
  static std::shared_ptr<PetInfo> ViewerPetInfoSecondary();
};
