/*
 * Opens small windows by name from the UI bundle and passes each one its arguments in the open's
 * result callback, after casting the window to its class. The banner and the particle popup time
 * their own closing, with delayed callbacks that hold a Ref and test it again before use. The
 * blank window runs its caller's callbacks on opening and closing and can hide the actors in
 * between. The banner, blank window and scrim each publish their current object through a static
 * handle, which their open or enable hook sets and their close or disable hook clears.
 */
#include "ui/framework/FrameworkWindows.h"

#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/WindowSeams.h"

using OV::Waiters::WaitController;

namespace {

// Slide also compares its target with this value to recognise the way out, so hiding must pass
// this same constant.
constexpr float kHiddenY = 200;
constexpr float kSlideSeconds = 0.5f;

void StartBundledOpen(const char* name, KVRTWindowManager::WindowResult onResult) {
  // Without a GCR the open is skipped and onResult never runs.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(KVRTWindowManager::OpenBundledWindow(name, std::move(onResult)));
}

}  // namespace

// The fields the window templates set.
Engine::MemberTable UI_Window_Notification::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_Notification>("QXL.UI.UI_Window_Notification")
      .Base<KVRTWindow>()
      .Field("texture", &UI_Window_Notification::texture)
      .Field("label", &UI_Window_Notification::label)
      .Field("tween", &UI_Window_Notification::tween)
      .Field("groupButton", &UI_Window_Notification::groupButton)
      .Field("labelButton", &UI_Window_Notification::labelButton)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Notification);

Engine::MemberTable UI_Window_Empty::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_Empty>("QXL.UI.UI_Window_Empty").Base<KVRTWindow>().Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Empty);

Engine::MemberTable UI_Window_Fade::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_Fade>("QXL.UI.UI_Window_Fade")
      .Base<KVRTWindow>()
      .Field("_inputBlocker", &UI_Window_Fade::_inputBlocker)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Fade);

Engine::MemberTable UI_Window_HUDScrim::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_HUDScrim>("QXL.UI.UI_Window_HUDScrim")
      .Base<KVRTWindow>()
      .Field("_spinner", &UI_Window_HUDScrim::_spinner)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_HUDScrim);

Engine::MemberTable UI_Popup_Particles::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Popup_Particles>("QXL.UI.UI_Popup_Particles")
      .Base<KVRTWindow>()
      .Field("particleStyle", &UI_Popup_Particles::particleStyle)
      .Field("particleStars", &UI_Popup_Particles::particleStars)
      .Field("duration", &UI_Popup_Particles::duration)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Popup_Particles);

// --- notification banner ---

void UI_Window_Notification::OpenWindow(std::string inText, std::string inImageDefID, float inDuration,
                                        std::string inButtonText, std::function<void()> inButtonAction) {
  // The arguments are captured by value because the bundle may finish loading long after the
  // caller has returned. A null window, or one of another class, makes the cast null and skips
  // Setup.
  StartBundledOpen(_windowId, [=](KVRTWindow* w) {
    if (auto* n = dynamic_cast<UI_Window_Notification*>(w)) n->Setup(inText, inImageDefID, inDuration, inButtonText, inButtonAction);
  });
}

void UI_Window_Notification::CloseWindow() { KVRTWindowManager::CloseWindow(_windowId, true, false); }

void UI_Window_Notification::WakeWindow() {
  KVRTWindow::WakeWindow();
  if (tween) tween->SetLocalPosition({0, kHiddenY, 0});
}

void UI_Window_Notification::Setup(const std::string& text, const std::string& imageDefId, float duration,
                                   const std::string& buttonText, std::function<void()> action) {
  // Starts from the hidden position again, so the slide in covers the full 200 units even when an
  // earlier showing left the banner elsewhere.
  if (tween) tween->SetLocalPosition({0, kHiddenY, 0});
  if (label) {
    // Any '[' in the text turns the label's base colour white; text without one leaves the colour
    // alone.
    if (text.find('[') != std::string::npos) label->color = Engine::Color::white();
    label->text = text;
  }
  const bool hasImage = !imageDefId.empty() && imageDefId != "-1";
  if (texture) {
    texture->gameObject()->SetActive(hasImage);
    if (hasImage) {
      // The size is free while the icon loads. The callback then switches to BasedOnWidth before
      // setting the width to 100, so the height follows from the proportions.
      texture->keepAspectRatio = Engine::AspectRatioSource::Free;
      if (const auto& load = WindowSeams::Get().setIconUsingImageDefID)
        load(texture.get(), imageDefId, [tex = texture] {
          // The banner can be gone by the time the icon arrives.
          if (!tex) return;
          tex->keepAspectRatio = Engine::AspectRatioSource::BasedOnWidth;
          tex->width = 100;
        });
    }
  }
  // The wait and the slide out run long after this call, so they hold a Ref and stop once the
  // banner is destroyed. With a duration of 3, Close comes after about 0.5 + 3 + 0.5 = 4 seconds.
  Engine::Ref<UI_Window_Notification> self = this;
  Slide(0, [self, duration] {
    WaitController::DoAfterWait(duration, [self] {
      if (self) self->Slide(kHiddenY, [self] { if (self) self->Close(); });
    });
  });
  if (groupButton) groupButton->SetActive(static_cast<bool>(action) && !buttonText.empty());
  if (labelButton) labelButton->text = buttonText;
  // Moved last, because the button's visibility test above still needs the action.
  buttonAction = std::move(action);
}

// Animates only the local y and keeps x and z as they are. `then` runs when the tween completes;
// without a tween transform nothing moves and `then` is not called.
void UI_Window_Notification::Slide(float toY, std::function<void()> then) {
  Engine::Ref<Engine::Transform> t = tween;
  if (!t) return;
  auto tw = Engine::Tween::To([t] { return Engine::TweenValue{{t ? t->localPosition().y : 0, 0, 0, 0}}; },
                              [t](const Engine::TweenValue& v) {
                                if (!t) return;
                                Engine::Vector3 p = t->localPosition();
                                p.y = v.v[0];
                                t->SetLocalPosition(p);
                              },
                              Engine::TweenValue{{toY, 0, 0, 0}}, 1, kSlideSeconds);
  tw->SetEase(Engine::Ease::InOutCubic).SetTarget(t.get());
  // The exact float comparison holds because callers pass the constant itself; the slide in to 0
  // gets no id.
  if (toY == kHiddenY) tw->SetId(Engine::TweenId(1));
  tw->callbacks().onComplete = std::move(then);
}

// Runs the action but leaves the banner up; the timed slide started in Setup closes it.
void UI_Window_Notification::BtnClicked_Button() {
  if (buttonAction) buttonAction();
}

void UI_Window_Notification::OnOpen() {
  KVRTWindow::OnOpen();
  instance_ = this;
}

void UI_Window_Notification::OnClose() {
  KVRTWindow::OnClose();
  // Clears the handle only while it still points here, so an older banner closing late does not
  // unregister a newer one.
  if (instance_.get() == this) instance_ = nullptr;
}

// --- blank window ---

void UI_Window_Empty::OpenWindow(std::function<void()> onOpen, std::function<void()> onClose, bool hideAllActors) {
  StartBundledOpen(_windowId, [=](KVRTWindow* w) {
    if (auto* e = dynamic_cast<UI_Window_Empty*>(w)) e->Setup(onOpen, onClose, hideAllActors);
  });
}

void UI_Window_Empty::CloseWindow() { KVRTWindowManager::CloseWindow(_windowId, true, false); }

void UI_Window_Empty::Setup(std::function<void()> onOpen, std::function<void()> onClose, bool hideAllActors) {
  _onOpen = std::move(onOpen);
  _onClose = std::move(onClose);
  _hideAllActors = hideAllActors;
  // Actors vanish at set-up; OnClose brings them back under the same flag, so the two calls stay
  // paired.
  if (_hideAllActors) ToggleAvatars(false);
}

void UI_Window_Empty::ToggleAvatars(bool inValue) {
  if (const auto& toggle = WindowSeams::Get().toggleActors) toggle(inValue);
}

void UI_Window_Empty::OnOpen() {
  KVRTWindow::OnOpen();
  // The callback runs before the handle is set, so instance() does not yet return this window
  // inside it.
  if (_onOpen) _onOpen();
  instance_ = this;
}

void UI_Window_Empty::OnClose() {
  KVRTWindow::OnClose();
  // The handle is cleared and the actors are shown again before the close callback runs, so that
  // callback sees the finished state.
  instance_ = nullptr;
  if (_hideAllActors) ToggleAvatars(true);
  if (_onClose) _onClose();
}

// --- fade and scrim ---

void UI_Window_Fade::OnOpen() {
  KVRTWindow::OnOpen();
  if (_inputBlocker) _inputBlocker->SetEnabled(true);
}

void UI_Window_Fade::OnClose() {
  KVRTWindow::OnClose();
  if (_inputBlocker) _inputBlocker->SetEnabled(false);
}

void UI_Window_HUDScrim::Setup(bool showSpinner) {
  if (_spinner) _spinner->SetActive(showSpinner);
}

// Registration follows enabling rather than opening, so instance() stops returning a scrim as soon
// as its object is switched off, even without a close.
void UI_Window_HUDScrim::MOnEnable() {
  KVRTWindow::MOnEnable();
  _instance = this;
}

void UI_Window_HUDScrim::MOnDisable() {
  KVRTWindow::MOnDisable();
  if (_instance.get() == this) _instance = nullptr;
}

void UI_Window_HUDScrim::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  if (_instance.get() == this) _instance = nullptr;
}

// --- particle overlay ---

void UI_Popup_Particles::Open(Style inStyle, std::function<void()> inOnOpened) {
  StartBundledOpen("UI_Popup_Particles", [=](KVRTWindow* w) {
    // inOnOpened runs only for a window that did open.
    if (!w) return;
    if (inOnOpened) inOnOpened();
    // Looked up after inOnOpened has run, so if the callback removed the popup, no particles or
    // closing timer are started.
    if (auto* p = KVRTWindowManager::GetWindow<UI_Popup_Particles>("UI_Popup_Particles")) {
      p->particleStyle = inStyle;
      p->EnableParticle();
    }
    FeatureWindows::ParentChallengeLoading(false);
  });
}

void UI_Popup_Particles::EnableParticle() {
  // Stars takes the popup's lifetime from the particle system's main duration. None hides the
  // stars and keeps the current duration, 3 seconds unless something else set it.
  const bool stars = particleStyle == Style::Stars;
  if (particleStars) {
    particleStars->gameObject()->SetActive(stars);
    if (stars) duration = particleStars->main().duration;
  }
  WaitController::DoAfterWait(duration, [self = Engine::Ref<UI_Popup_Particles>(this)] {
    if (self) self->Close();
  });
}
