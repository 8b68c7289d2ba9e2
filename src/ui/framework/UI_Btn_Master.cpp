/*
 * Dresses a button's widgets from its type and icon, and keeps that look in step with the kit
 * button's enabled flag. Waking runs Setup, which paints the sprites, switches the optional parts
 * and ends in SetIcon or SetNoIcon. Each update runs MonitorButton, which changes the type and
 * runs Setup again when flag and type disagree. The inline frame and the wobble finish later, so
 * both hold a reference to the button and test it before use.
 */
#include "ui/framework/UI_Btn_Master.h"

#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/SkinManager.h"
#include "ui/framework/WidgetTweens.h"
#include "util/SharedUtils.h"

namespace {

constexpr float kDarkenGreen = 20.0f / 255.0f;
constexpr float kDarkenBlue = 40.0f / 255.0f;

// Alpha is kept and nothing is clamped: a channel of 0.5 less 40/255 (about 0.157) becomes about
// 0.343.
Engine::Color Darkened(Engine::Color c, float by) { return {c.r - by, c.g - by, c.b - by, c.a}; }

void Paint(Engine::UIWidget* w, SkinManager::EScheme scheme, SkinManager::EType type) {
  if (w) SkinManager::SetColor(w, scheme, type);
}

void SetSprite(Engine::UISprite* sprite, const char* name) {
  if (sprite) sprite->spriteName = name;
}

}  // namespace

void UI_Btn_Master::MAwake() {
  ManagedBehaviour::MAwake();
  Setup();
}

void UI_Btn_Master::MUpdate() {
  ManagedBehaviour::MUpdate();
  MonitorButton();
}

void UI_Btn_Master::Setup() {
  if (!spriteIcon) return;
  Engine::Transform* t = transform();
  _tweenTarget = t->childCount() > 0 ? t->GetChild(0) : nullptr;
  if (labelButton) labelButton->overflowMethod = Engine::UILabel::Overflow::ShrinkContent;

  using S = SkinManager::EScheme;
  using T = SkinManager::EType;
  const auto paint = [this](S scheme) {
    Paint(labelButton.get(), scheme, T::LABEL);
    Paint(spriteButton.get(), scheme, T::BACKGROUND);
  };
  const Engine::Color body = spriteButton ? spriteButton->color : Engine::Color::white();
  switch (type) {
    case EType::RED:
      paint(S::SCHEME_A);
      spriteIcon->color = {208.0f / 255.0f, 21.0f / 255.0f, 21.0f / 255.0f, spriteIcon->color.a};
      break;
    case EType::GREEN:
      paint(S::SCHEME_B);
      // The body colour is read again after paint, so the icon is darkened from what the scheme
      // left there. With no body sprite it starts from white, and each channel becomes about 0.92.
      spriteIcon->color = Darkened(spriteButton ? spriteButton->color : body, kDarkenGreen);
      break;
    case EType::BLUE:
      paint(S::SCHEME_C);
      spriteIcon->color = Darkened(spriteButton ? spriteButton->color : body, kDarkenBlue);
      break;
    case EType::BROWN:
      paint(S::SCHEME_D);
      if (labelButton) spriteIcon->color = labelButton->color;
      break;
    case EType::DISABLED:
      paint(S::SCHEME_E);
      if (labelButton) spriteIcon->color = labelButton->color;
      break;
  }
  const bool highlights = type != EType::DISABLED;
  if (spriteForeground) SharedUtils::SetActiveUI(spriteForeground->gameObject(), highlights);
  if (widgetSheen) SharedUtils::SetActiveUI(widgetSheen->gameObject(), highlights);
  if (groupInline) SharedUtils::SetActiveUI(groupInline.get(), inlineFrame);
  if (inlineFrame) {
    // Each Setup with the inline frame on starts its own wait. The callback holds a Ref because
    // the button may be destroyed within the 0.1 s. SetupInline assigns sizes instead of adding to
    // them, so a repeated run does not grow the frame.
    Engine::Ref<UI_Btn_Master> self = this;
    OV::Waiters::WaitController::DoAfterWait(0.1f, [self] {
      if (self) self->SetupInline();
    });
  }
  if (widgetSheen) widgetSheen->SetAlpha(0.2f);
  if (icon != EIcon::NONE)
    SetIcon();
  else
    SetNoIcon();
}

void UI_Btn_Master::SetIcon() {
  if (!spriteIcon) return;
  switch (icon) {
    case EIcon::X:
      spriteIcon->spriteName = "icn_X", spriteIcon->width = 85, spriteIcon->height = 82;
      break;
    case EIcon::CHECK:
      spriteIcon->spriteName = "icn_check", spriteIcon->width = 91, spriteIcon->height = 71;
      break;
    case EIcon::ARROW:
      spriteIcon->spriteName = "frame_btn_arrow", spriteIcon->width = 85, spriteIcon->height = 82;
      break;
    case EIcon::NONE:
      break;
  }
}

void UI_Btn_Master::SetNoIcon() {
  if (spriteIcon) SharedUtils::SetActiveUI(spriteIcon->gameObject(), false);
  if (button) button->normalSprite = "frame_btn2";
  SetSprite(spriteButton.get(), "frame_btn2");
  SetSprite(spriteForeground.get(), "btn2_confirm_skin_fg");
  SetSprite(spriteOverlay.get(), "frame_btn2");
  // Mirrors the left inset on the right, so both margins match: a left offset of 20 gives a right
  // one of -20.
  if (labelButton) labelButton->rightAnchorOffset = -labelButton->leftAnchorOffset;
  if (spriteForeground) spriteForeground->rightAnchorOffset = -spriteForeground->leftAnchorOffset;
}

void UI_Btn_Master::SetupInline() {
  if (!groupInline) return;
  groupInline->transform()->SetLocalScale(Engine::Vector3::one());
  auto* frame = groupInline->GetComponent<Engine::UISprite>();
  if (frame == nullptr) return;
  frame->anchored = false;
  if (spriteButton) frame->height = spriteButton->height + 5;
  if (auto* own = GetComponent<Engine::UIWidget>()) frame->width = own->width + 15;
}

// The kit button's flag has the last word: SetType(DISABLED) while it is enabled is turned back to
// `typeFromDisable` at the next update. That field must not be DISABLED itself, or the first
// branch would run at every update.
void UI_Btn_Master::MonitorButton() {
  if (!button) return;
  if (button->isEnabled && type == EType::DISABLED) {
    SetType(typeFromDisable);
  } else if (!button->isEnabled && type != EType::DISABLED) {
    type = EType::DISABLED;
    Setup();
  }
}

void UI_Btn_Master::SetType(EType inType) {
  type = inType;
  if (inType != EType::DISABLED) {
    if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(Wobble(this));
  }
  Setup();
}

Engine::Routine UI_Btn_Master::Wobble(Engine::Ref<UI_Btn_Master> self) {
  // Yields before reading anything, so the Setup that SetType runs after starting this has
  // refreshed `_tweenTarget`. The button may be gone by then, and one without children has no
  // target; both end the routine.
  co_yield nullptr;
  if (!self || !self->_tweenTarget) co_return;
  WidgetTweens::ScaleFromTo(self->_tweenTarget.get(), {1.02f, 0.98f, 1}, {0.98f, 1.02f, 1}, 1.0f, GameUIManager::squiggle);
}
