#pragma once
// The showcase room's interface: fades (`onOffWidget` in over 1 s with the toast "75057" for
// 4 s; out at once; `fadeWidget` from black in 1 s), the details of a tapped prize (the store
// item preview, no colour switching, no buying), the two box buttons that respawn the stand, the
// fact button (shown when the first box has a "FactRef"), the colour button and the member offer.
// The member-offer group never stays on screen: hidden at once when the first box's "UserVarRef"
// variable is 1, else shrunk away in 0.35 s. The claim button sends "ysbc" with the first box's
// def id, hides the offer and awaits no reply.
//
// Buttons are bound at start by name under the interface: "btn_ViewItem", "btn_ShowBox",
// "btn_ShowBoxSapphires", "btn_Fact", "btn_ClaimMemberOffer", "btn_LearnMore", and the own
// button of `colorSwitchButton` (the showcase's colour step).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class IAPBoxDef;

namespace Engine {
class GameObject;
class UIRect;
}  // namespace Engine

namespace MiniGames::SuperBox {

class SuperBoxGameManager;
class SuperBoxItem;

class SuperBoxUIManager : public SceneBehaviour {
  KVRT_TYPE(SuperBoxUIManager, SceneBehaviour, "SuperBoxUIManager")
  KVRT_MEMBERS(SuperBoxUIManager)

 public:
  SuperBoxUIManager() = default;
  SuperBoxUIManager(const SuperBoxUIManager& other) = default;

  Engine::Ref<Engine::UIRect> fadeWidget, onOffWidget;
  Engine::Ref<Engine::GameObject> colorSwitchButton, groupAdditionalItemInfo, groupToggleBoxes;
  std::vector<Engine::Ref<Engine::GameObject>> groupBoxActive, groupBoxActiveSapphires;
  Engine::Ref<Engine::GameObject> groupMemberOffer, groupEligible_No, groupEligible_Yes, groupHasAssociatedFact;
  int32_t superboxColorIndex = 0;
  int32_t analytics_counter_button_L = 0, analytics_counter_button_R = 0, analytics_viewedFact = 0;
  float timer = 0;

  SuperBoxItem* currentItem() const { return _currentItem.get(); }

  void Setup(SuperBoxGameManager* game, std::shared_ptr<IAPBoxDef> box, std::shared_ptr<IAPBoxDef> boxSapphires);
  void Show();
  void Hide();
  void FadeFromBlack(bool on);
  void ShowItemDetails(SuperBoxItem* item);
  void HideColorButton();
  void BtnClicked_ViewItem();
  void BtnClicked_ShowBox();
  void BtnClicked_ShowBoxSapphires();
  void BtnClicked_Fact();
  void BtnClicked_ClaimMemberOffer();
  void BtnClicked_LearnMoreAboutMemberPromo() {}
  void OnItemsToggle(const std::string& /*state*/) { UpdateMembershipClaimEligibilty(); }
  void UpdateToggleBoxVisuals();
  void UpdateMembershipClaimEligibilty();
  static bool IsEligibleForFreeBox() { return false; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void BindButtons();

  Engine::Ref<SuperBoxItem> _currentItem;
  std::shared_ptr<IAPBoxDef> _box, _boxSapphires;
  Engine::Ref<SuperBoxGameManager> _game;
  bool bound_ = false;
};

}  // namespace MiniGames::SuperBox
