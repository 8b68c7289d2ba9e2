#pragma once
// The world HUD window, least form: its static instance, its loading spinner, which hides itself
// again 5 seconds (game time) after it was shown, and the skin template of the second standard
// button look; the room name it shows (SetRoomName: the localized text of the def id when it is
// a valid def id other than "0", else the display name), the owner of the den shown and the
// small loading indicator of pictures, and the den's visitors; the users whose prize-pal gifts
// are being opened (`_prizePalsBeingOpened`) and the box-collider switches asked of it
// ("<on 0|1> <keep chat and emote apart 0|1>"), recorded in order; the treasure-hunt count
// refreshes, counted.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/framework/UI_Window.h"

namespace OV::Waiters {
class TimeWaiter;
}

class UI_HUD : public UI_Window {
  KVRT_TYPE(UI_HUD, UI_Window, "UI_HUD")

 public:
  UI_HUD() = default;
  UI_HUD(const UI_HUD& other)
      : UI_Window(other), skinButtonMaster2(other.skinButtonMaster2), sharedLoading(other.sharedLoading) {}
  static UI_HUD* instance() { return instance_.get(); }
  void Loading(bool on);
  bool IsLoading() const { return loading_; }
  void SetRoomName(const std::string& displayName, const std::string& displayNameDefId);
  const std::string& RoomName() const { return roomName_; }
  void ToggleBoxColliders(bool on, bool keepChatAndEmoteApart) {
    boxColliderToggles.push_back(std::string(on ? "1" : "0") + (keepChatAndEmoteApart ? " 1" : " 0"));
  }
  std::vector<std::string> boxColliderToggles;
  void UpdateTreasureHuntCount() { ++treasureHuntCountUpdates; }
  int treasureHuntCountUpdates = 0;
  std::string currentDenOwnerUsername;
  // The other players in the den the local player is in.
  inline static std::set<std::string> denVisitors;
  inline static std::set<std::string> _prizePalsBeingOpened;
  // The local player is opening a prize pal (taps and drags do not walk meanwhile).
  bool _prizePalOpeningLocal = false;
  // Slides out and back in for rides that hide it (counted).
  int32_t tweenOuts = 0, tweenIns = 0;
  void TweenOut() { ++tweenOuts; }
  void TweenIn() { ++tweenIns; }
  int32_t usernameLabelUpdates = 0;
  void UpdateUsernameLabel() { ++usernameLabelUpdates; }
  // The world map button (counted: the map window has not come).
  int32_t mapOpenings = 0;
  void BtnClicked_OpenMap() { ++mapOpenings; }
  Engine::Ref<Engine::GameObject> skinButtonMaster2;
  // The small loading indicator put on pictures while they load (its root may carry a sprite).
  Engine::Ref<Engine::GameObject> sharedLoading;

 protected:
  void Awake() override {
    UI_Window::Awake();
    instance_ = this;
  }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
    UI_Window::OnDestroy();
  }

 private:
  inline static Engine::Ref<UI_HUD> instance_;
  bool loading_ = false;
  std::string roomName_;
  std::shared_ptr<OV::Waiters::TimeWaiter> hideLoading_;
};
