#pragma once
// The need-pet popup ("UI_Popup_NeedPet"): shown when a pet feature is used without a pet. Its
// button opens the pet store placed inside the popup, or else takes the player to the pet shop's
// interior "1432"; inside the customizer only the popup closes, elsewhere every window too.
#include "engine/MemberTable.h"
#include "ui/framework/UIPopup.h"

class UI_Popup_NeedPet : public UIPopup {
  KVRT_TYPE(UI_Popup_NeedPet, UIPopup, "UI_Popup_NeedPet")
  KVRT_MEMBERS(UI_Popup_NeedPet)

 public:
  static constexpr const char* _windowId = "UI_Popup_NeedPet";
  static constexpr const char* kPetShopLevel = "1432";

  UI_Popup_NeedPet() = default;
  UI_Popup_NeedPet(const UI_Popup_NeedPet& other) = default;

  void BtnCLicked_AdoptPet();
};
