#pragma once
// What the layers below the feature windows need of the HUD, without its class: the live HUD, its
// loading spinner, tweens and button colliders, the labels it refreshes, the prize pals being
// opened, the skin of the second master button and the den visitors. UI_HUD implements it; the
// instance is defined with it.
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

class IHud {
 public:
  // The live HUD, or nullptr.
  static IHud* instance();

  virtual void Loading(bool on) = 0;
  virtual void TweenIn() = 0;
  virtual void TweenOut() = 0;
  virtual void ToggleBoxColliders(bool inValue, bool inKeepSocialButtonsEnabled) = 0;
  virtual void UpdateUsernameLabel() = 0;
  virtual void UpdateTreasureHuntCount() = 0;
  virtual void BtnClicked_OpenMap() = 0;
  virtual bool PrizePalOpeningLocal() const = 0;
  virtual const std::vector<std::string>& PrizePalsBeingOpened() const = 0;
  virtual bool petStationZooming() const = 0;
  // The skin template of the second master button, or nullptr.
  virtual Engine::GameObject* SkinButtonMaster2() const = 0;
  // Shows or hides the den-info button.
  virtual void ToggleDenInfoButton(bool on) = 0;
  // Empties the HUD's list of den visitors (kept with or without a live HUD).
  static void ClearDenVisitors();

 protected:
  IHud() = default;
  IHud(const IHud&) = default;
  IHud& operator=(const IHud&) = default;
  ~IHud() = default;
};
