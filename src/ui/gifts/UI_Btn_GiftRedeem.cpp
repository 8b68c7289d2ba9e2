/*
 * Runs one choosable item of the gift popup. `Setup` stores the def and window, binds the button
 * and has the window build the model. A click goes to the window through `OnBundleItemSelect`, and
 * `Selected` shows or hides the highlight.
 */
#include "ui/gifts/UI_Btn_GiftRedeem.h"

#include "data/defs/PurchasableDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "ui/gifts/UI_Popup_Gift.h"

void UI_Btn_GiftRedeem::Setup(UI_Popup_Gift* inParentWindow, std::shared_ptr<PurchasableDef> inDef) {
  def_ = std::move(inDef);
  _popupGiftWindow = inParentWindow;
  // A repeated set-up must not add a second click entry, which would report one press twice. The
  // flag is raised only when a button is found, so a later set-up can still bind.
  if (!clickBound_)
    if (auto* button = GetComponent<Engine::UIButton>()) {
      clickBound_ = true;
      Engine::Ref<UI_Btn_GiftRedeem> self(this);
      button->onClick.Add([self] {
        if (self) self->BtnCLicked();
      });
    }
  if (inParentWindow && transformModelParent) inParentWindow->SpawnModel(transformModelParent.get(), def_);
}

void UI_Btn_GiftRedeem::BtnCLicked() {
  if (_popupGiftWindow) _popupGiftWindow->OnBundleItemSelect(this);
}

void UI_Btn_GiftRedeem::Selected(bool inValue) {
  if (inValue) {
    Engine::Ref<Engine::Transform> self = transform();
    // The tween's getter reads the current x scale, so the transform is put at 0.8 first; the
    // setter then writes the one animated value to x, y and z until all are 1.
    self->SetLocalScale(Engine::Vector3{kSelectedStartScale, kSelectedStartScale, kSelectedStartScale});
    Engine::Tween::To(
        [self] { return Engine::TweenValue{{self ? self->localScale().x : 1.0f, 0, 0, 0}}; },
        [self](const Engine::TweenValue& v) {
          if (self) self->SetLocalScale(Engine::Vector3{v.v[0], v.v[0], v.v[0]});
        },
        Engine::TweenValue{{1, 0, 0, 0}}, 1, kSelectedSeconds)
        ->SetEase(Engine::Ease::InOutBounce);
  }
  if (groupSelected) groupSelected->SetActive(inValue);
}

Engine::MemberTable UI_Btn_GiftRedeem::MakeMemberTable() {
  using B = UI_Btn_GiftRedeem;
  return Engine::MemberTableBuilder<B>("UI_Btn_GiftRedeem")
      .Field("transformModelParent", &B::transformModelParent)
      .Field("groupSelected", &B::groupSelected)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_GiftRedeem);
