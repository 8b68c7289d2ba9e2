#pragma once
// One item of a choosable bundle in the gift popup: it shows its def's small model under
// `transformModelParent`, reports a click to the popup, and marks itself selected with a short
// bounce from 0.8 to full size. A UIButton on the same object clicks it.
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
class PurchasableDef;
class UI_Popup_Gift;

class UI_Btn_GiftRedeem : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_GiftRedeem, SceneBehaviour, "UI_Btn_GiftRedeem")
  KVRT_MEMBERS(UI_Btn_GiftRedeem)

 public:
  static constexpr float kSelectedStartScale = 0.8f;
  static constexpr float kSelectedSeconds = 0.2f;

  UI_Btn_GiftRedeem() = default;
  UI_Btn_GiftRedeem(const UI_Btn_GiftRedeem& other) = default;

  // Stores the def and the owner and has the owner build the def's model.
  void Setup(UI_Popup_Gift* inParentWindow, std::shared_ptr<PurchasableDef> inDef);
  void BtnCLicked();
  void Selected(bool inValue);
  const std::shared_ptr<PurchasableDef>& Def() const { return def_; }

  Engine::Ref<Engine::Transform> transformModelParent;
  Engine::Ref<Engine::GameObject> groupSelected;

 private:
  std::shared_ptr<PurchasableDef> def_;
  Engine::Ref<UI_Popup_Gift> _popupGiftWindow;
  bool clickBound_ = false;
};
