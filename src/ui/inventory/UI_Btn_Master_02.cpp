/*
 * Dresses a button and joins it to its list's selection. MAwake copies the HUD's skin and finds
 * the darkening part in it, then MStart resolves the name, requests the picture and finds the
 * category controller. A click goes to that controller, which calls SetSelected back on the
 * buttons below it. The picture arrives through a callback, so its final size is set there.
 */
#include "ui/inventory/UI_Btn_Master_02.h"

#include "data/charts/LocalizationChartData.h"
#include "data/defs/BaseDef.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "ui/framework/TweenAnimator.h"
#include "ui/framework/IHud.h"
#include "ui/framework/WindowSeams.h"
#include "ui/inventory/UI_CategoryLabelController.h"
#include "ui/framework/WidgetTweens.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"

Engine::UITexture* UI_Btn_Master_02::texture() const { return _texture.get(); }

void UI_Btn_Master_02::MAwake() {
  ManagedBehaviour::MAwake();
  InstantiateSkin();
}

// Needs a HUD, its template and `groupScale`; without one of them `groupDarken` keeps what it had.
// The child names "_darken" and "_overlay" are a contract with the template.
void UI_Btn_Master_02::InstantiateSkin() {
  IHud* hud = IHud::instance();
  if (hud == nullptr || !groupScale || !hud->SkinButtonMaster2()) return;
  Engine::GameObject* skin = SharedUtils::Instance(hud->SkinButtonMaster2());
  skin->transform()->SetParent(groupScale->transform(), false);
  skin->transform()->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
  skin->transform()->SetLocalScale(Engine::Vector3::one());
  _skin = skin;
  if (Engine::Transform* darken = CoreTransformExtensions::FindChildByName(skin->transform(), "_darken"))
    groupDarken = darken->gameObject();
  // The button's own colour effects go to the skin's overlay from here on.
  if (auto* button = GetComponent<Engine::UIButton>())
    if (Engine::Transform* overlay = CoreTransformExtensions::FindChildByName(skin->transform(), "_overlay"))
      button->tweenTarget = overlay->gameObject();
}

void UI_Btn_Master_02::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  if (!animateOnEnabled) return;
  Engine::Transform* t = transform();
  // The transform serves as tween id, so a pop still running from an earlier enable is stopped
  // instead of competing for the scale.
  Engine::TweenLibrary::Kill(Engine::TweenId(t));
  // The random delay of up to 0.3 seconds keeps buttons enabled together from popping in step.
  if (Engine::TweenPtr pop = WidgetTweens::ScaleFromTo(t, Engine::Vector3::zero(), Engine::Vector3::one(), 0.5f,
                                                      Engine::Ease::OutBounce))
    pop->SetId(Engine::TweenId(t)).SetDelay(Engine::Random::Range(0.0f, 0.3f));
}

void UI_Btn_Master_02::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  // Left at zero so the button does not show at full size before the next pop.
  if (animateOnEnabled) transform()->SetLocalScale(Engine::Vector3::zero());
}

void UI_Btn_Master_02::MStart() {
  ManagedBehaviour::MStart();
  if (BaseDef::isValidDefID(localizationDefID)) _displayName = LocalizationChartData::GetString(localizationDefID);
  SetTexture();
  Engine::Transform* parent = transform()->parent();
  // The search begins at the parent, and must come before the `startSelected` step that uses it.
  _categoryLabelController = parent ? parent->gameObject()->GetComponentInParent<UI_CategoryLabelController>() : nullptr;
  if (startSelected && _categoryLabelController) _categoryLabelController->Select(this);
}

void UI_Btn_Master_02::FindTexture() {
  if (!_texture) _texture = GetComponentInChildren<Engine::UITexture>(true);
}

// Does nothing for an empty or invalid id, a missing texture widget or an unset icon function.
void UI_Btn_Master_02::SetTexture() {
  if (textureToAssign.empty()) return;
  FindTexture();
  const auto& setIcon = WindowSeams::Get().setIconUsingImageDefID;
  if (!_texture || !BaseDef::isValidDefID(textureToAssign) || !setIcon) return;
  _texture->keepAspectRatio = Engine::AspectRatioSource::Free;
  // The picture may arrive after the button is gone, so the callback holds a reference it can
  // test.
  Engine::Ref<UI_Btn_Master_02> self = this;
  setIcon(_texture.get(), textureToAssign, [self] {
    if (!self || !self->_texture) return;
    // Switched back to width-based before the width is set, so the height follows from 100.
    self->_texture->keepAspectRatio = Engine::AspectRatioSource::BasedOnWidth;
    self->SetWidth(100);
  });
}

void UI_Btn_Master_02::SetWidth(int inWidth) {
  if (_texture) _texture->width = inWidth;
}

// With `noCategory` the selection stays as it is, but the picture still rocks.
void UI_Btn_Master_02::OnClick() {
  if (_categoryLabelController && !noCategory) _categoryLabelController->Select(this);
  FindTexture();
  if (_texture) TweenShortcutsAddon::DoRock(_texture->transform(), 15, 0.5f, true);
}

void UI_Btn_Master_02::SetSelected(bool inValue) {
  if (groupDarken) SharedUtils::SetActiveUI(groupDarken.get(), !inValue);
  _selected = inValue;
}

void UI_Btn_Master_02::ClearTexture() {
  if (_texture) _texture->mainTexture.clear();
}

void UI_Btn_Master_02::MOnDestroy() {
  // The picture is let go before the base class tears down.
  ClearTexture();
  ManagedBehaviour::MOnDestroy();
}
