/*
 * Answers the model's questions about open windows and passes on its requests for popups, notices
 * and like buttons. Window state is read through each window's instance on every call, and a
 * missing window gives false or null instead of an error. The viewer methods work on the bodies
 * the avatar viewer has spawned, which lets the model take an accessory off the preview as well as
 * off its own records.
 */
#include "model/RecordWindows.h"

#include <utility>

#include "actors/ActorMesh.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/journey/UI_Window_Missions.h"
#include "ui/pets/UI_Window_Expeditions.h"
#include "ui/stores/UI_Btn_LikeCounter.h"
#include "ui/stores/UI_Shop.h"

namespace {

// Skips a body that has not been spawned, so callers can pass the viewer's pointers without
// checking them first.
void TakeOffViewerBody(ActorMesh* mesh, int32_t invId) {
  if (mesh) mesh->RemoveAccessoryForItem(invId);
}

}  // namespace

void RecordWindows::QueuePopupYesNo(std::string message, std::string title,
                                    std::function<void(const std::string&)> callback, std::string yesButtonText,
                                    std::string noButtonText) {
  KVRTWindowManager::QueuePopupYesNo(std::move(message), std::move(title), std::move(callback),
                                     std::move(yesButtonText), std::move(noButtonText));
}

void RecordWindows::QueueWindow(const std::string& windowName) { GameUIManager::QueueWindow(windowName); }

bool RecordWindows::NewFirstPlayerExperience() { return GameUIManager::NewFirstPlayerExperience(); }

void RecordWindows::OpenMissionNotification(std::string text, std::string imageDefID, float duration,
                                            std::string buttonText) {
  // The notice's button opens the missions window; the callback captures nothing, so it stays
  // valid however long the notice is up.
  UI_Window_Notification::OpenWindow(std::move(text), std::move(imageDefID), duration, std::move(buttonText),
                                     [] { UI_Window_Missions::OpenWindow(); });
}

bool RecordWindows::IsPetSelectedForExpedition(int32_t petInvId) {
  const UI_Window_Expeditions* window = UI_Window_Expeditions::instance();
  // The instance can exist while the window is closed, so isOpen is tested before the selection; a
  // pet picked in a closed window does not count.
  return window && window->isOpen && window->isPetSelected(petInvId);
}

bool RecordWindows::ExchangeShopOpen() {
  const UI_Shop* shop = UI_Shop::instance();
  return shop && shop->isExchangeShop();
}

bool RecordWindows::AvatarCustomizerOpen() { return UI_AvatarCustomizer::IsOpenNow(); }

void RecordWindows::EnableLikeButton(UI_Btn_LikeCounter& button, bool on) { button.SetEnabled(on); }

void RecordWindows::SetUpLikeButton(UI_Btn_LikeCounter& button, std::string likedUUID, InventoryType type,
                                    int32_t invId, std::string ownerUserName) {
  // EnableLikeButton may have turned this button off earlier, so it is turned on again before it
  // gets its new target.
  button.SetEnabled(true);
  button.Setup(std::move(likedUUID), type, invId, std::move(ownerUserName));
}

bool RecordWindows::ViewerTakeOffAvatarAccessory(int32_t invId) {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // The result says whether a viewer exists, not whether an accessory was removed: with a viewer
  // but no spawned body it is still true.
  if (!viewer) return false;
  TakeOffViewerBody(viewer->spawnedPlayer.get(), invId);
  return true;
}

bool RecordWindows::ViewerTakeOffPetAccessory(int32_t invId) {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!viewer) return false;
  // The item id alone does not tell which of the two pets wears the accessory, so both bodies are
  // asked to remove it.
  TakeOffViewerBody(viewer->spawnedPetMeshPrimary.get(), invId);
  TakeOffViewerBody(viewer->spawnedPetMeshSecondary.get(), invId);
  return true;
}

std::shared_ptr<AvatarInfo> RecordWindows::ViewerAvatarInfo() {
  const UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // Returns a shared pointer of its own, so the record stays alive for the caller even if the
  // viewer goes away. Null means no viewer or no record in it.
  return viewer ? viewer->avatarInfo : nullptr;
}

std::shared_ptr<PetInfo> RecordWindows::ViewerPetInfoPrimary() {
  const UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  return viewer ? viewer->petInfoPrimary : nullptr;
}

std::shared_ptr<PetInfo> RecordWindows::ViewerPetInfoSecondary() {
  const UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  return viewer ? viewer->petInfoSecondary : nullptr;
}
