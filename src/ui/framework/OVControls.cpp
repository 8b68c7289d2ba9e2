/*
 * Implements the UI kit's controls: a button with cooldown and long press, an image that fetches
 * its sprite, a label that localizes itself once Core has loaded, a sliding toggle, a size clamp
 * and directional navigation. On the button, pointer-down starts a timed waiter, pointer-up and
 * exit both end the press through EndPress, and a flag makes the click after a long press be
 * ignored. Work that finishes later holds an Engine::Ref and tests it, since its object may be
 * gone by then. The four directional searches share one scoring routine.
 */
#include "ui/framework/OVControls.h"

#include <cctype>
#include <cmath>

#include "core/Core.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/SystemLocalizationChartData.h"
#include "engine/Application.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "ui/framework/CanvasFade.h"

using OV::Waiters::WaitController;

namespace {
// Both an empty id and "-1" mean that no definition is set.
bool HasDefId(const std::string& id) { return !id.empty() && id != "-1"; }
}  // namespace

// ---- OVButton

void OVButton::OnPointerClick(Engine::PointerEventData& data) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A completed long press uses up the click that follows it, and the flag is reset so the next
  // click counts. It is separate from `_isBeingLongPressed`, which EndPress clears on release.
  if (_wasLongPressed) {
    _wasLongPressed = false;
    return;
  }
  const float now = Engine::Time::realtimeSinceStartup();
  if (now - _timeOfLastButtonPress >= GLOBAL_BUTTON_COOLDOWN || _ignorePressCooldown) DoClick(data);
}

// The time is stored before the base class handles the click, so a second click raised during that
// handling already meets the cooldown. The sound comes last.
void OVButton::DoClick(Engine::PointerEventData& data) {
  _timeOfLastButtonPress = Engine::Time::realtimeSinceStartup();
  Engine::Button::OnPointerClick(data);
  if (_clickSound) CoreAudioManager::PlayUISound(_clickSound.get());
}

void OVButton::OnPointerDown(Engine::PointerEventData& data) {
  if (IsInteractable()) {
    _longPressCurrentDuration = 0;
    // Drops a waiter left from an earlier press, so at most one long-press timer runs for this
    // button. The button itself is the waiter id, which EndPress uses too.
    WaitController::CancelWaitersWithID(this);
    _isStartingLongPress = true;
    // The wait can outlast the button, so the callback holds a reference it can test instead of a
    // bare `this`.
    Engine::Ref<OVButton> self(this);
    WaitController::DoAfterWait(LongPressDuration(), [self] {
      if (!self) return;
      self->_onLongPress.Invoke();
      self->_wasLongPressed = true;
      self->_isBeingLongPressed = true;
      self->_isStartingLongPress = false;
    }, this);
  }
  Engine::Button::OnPointerDown(data);
}

// Raises one event at most: End if the long press had fired, Cancel if it was still counting. Both
// flags are then down, so a pointer-exit after a pointer-up raises nothing more.
void OVButton::EndPress() {
  WaitController::CancelWaitersWithID(this);
  if (_isBeingLongPressed) {
    _onLongPressEnd.Invoke();
    _isBeingLongPressed = false;
  } else if (_isStartingLongPress) {
    _onLongPressCancel.Invoke();
    _isStartingLongPress = false;
  }
}

void OVButton::OnPointerUp(Engine::PointerEventData& data) {
  EndPress();
  Engine::Button::OnPointerUp(data);
}

void OVButton::OnPointerExit(Engine::PointerEventData& data) {
  EndPress();
  Engine::Button::OnPointerExit(data);
}

// Each frame of a press reports either Stay or Progress. Progress is the share of the wait that
// has passed: 0.25 s of a 0.5 s long press gives 0.5. The waiter, not this sum, ends the phase,
// and nothing here caps the value at 1.
void OVButton::Update() {
  if (_isBeingLongPressed) {
    _onLongPressStay.Invoke();
  } else if (_isStartingLongPress) {
    _longPressCurrentDuration += Engine::Time::deltaTime();
    _onLongPressProgress.Invoke(_longPressCurrentDuration / LongPressDuration());
  }
}

// Resets the press without raising End or Cancel, so listeners must not count on one of them when
// the button is disabled mid-press.
void OVButton::OnDisable() {
  Engine::Button::OnDisable();
  _isStartingLongPress = false;
  _isBeingLongPressed = false;
}

// ---- image

void OVImage::Awake() {
  Engine::Image::Awake();
  if (Engine::Application::isPlaying() && m_UseBundledImage && !m_BundledImageDefID.empty()) DownloadAndAssignBundledImage();
}

// A bundled image draws nothing until its sprite is there, which avoids a blank rectangle during
// the download. A plain image without a sprite still draws.
bool OVImage::producesGeometry() const { return sprite || !m_UseBundledImage; }

void OVImage::DownloadAndAssignBundledImage() {
  std::shared_ptr<ImageDef> def = ImageChartData::GetDefWithDefID(m_BundledImageDefID, false);
  // Leaves before `m_OnLoadingStarted`, so listeners that show a spinner get neither a start nor
  // an end for an unknown id.
  if (!def) {
    Dbg::LogError("Unable to load Bundled Image! Could not find ImageDef");
    return;
  }
  m_OnLoadingStarted.Invoke();
  Engine::Ref<OVImage> self(this);
  // The sprite passed in is ignored: completion is raised whatever the callback receives.
  CoreSharedUtils::SetIconUsingImageDef(std::move(def), this, m_BundledImageQuality, [self](Engine::Sprite*) {
    if (self) self->m_OnLoadingCompleted.Invoke();
  });
}

// ---- labels

void OVRichTextLabel::Awake() {
  Engine::Text::Awake();
  if (LocalizesAlways() || HasDefId(localizationDefID) || HasDefId(systemLocalizationDefID))
    StartCoroutine(Localize(this));
}

// Static, with a reference to the label, because the label may be destroyed while the routine
// waits for Core; the reference is tested again after each yield, before any member is touched.
Engine::Routine OVRichTextLabel::Localize(Engine::Ref<OVRichTextLabel> self) {
  while (!Core::Loaded()) {
    co_yield nullptr;
    if (!self) co_return;
  }
  // Something else may have localized the label during the wait; its text is then kept.
  if (self->_hasBeenLocalized) co_return;
  // The flag picks one chart, and there is no fallback: with system localization on and its id
  // empty, `localizationDefID` is not tried.
  if (self->useSystemLocalization) {
    if (!self->systemLocalizationDefID.empty()) {
      self->SetText(SystemLocalizationChartData::GetString(self->systemLocalizationDefID));
      self->_hasBeenLocalized = true;
    }
  } else if (!self->localizationDefID.empty()) {
    self->SetText(LocalizationChartData::GetString(self->localizationDefID));
    self->_hasBeenLocalized = true;
  }
  // From here on it only concerns the marker for untranslated labels, which needs the game
  // running, the global setting and the label's own `showUnlocalized`.
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  if (!Engine::Application::isPlaying() || !settings || !settings->showUnlocalizedLabels || self->_hasBeenLocalized ||
      !self->showUnlocalized)
    co_return;
  const std::string& text = self->text();
  // Text starting with a digit, such as "42", counts as needing no translation and is kept; "x3"
  // or an empty text is replaced by the marker. The cast is needed because std::isdigit is
  // undefined for negative char values.
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
    self->_hasBeenLocalized = true;
  else
    self->SetText(kUnlocalizedMarker);
}

// ---- toggle slider

void OVToggleSlider::Set(bool value, bool sendCallback) { Change(value, sendCallback, toggleTransition == ToggleTransition::None); }

void OVToggleSlider::SetInstant(bool value, bool sendCallback) { Change(value, sendCallback, false); }

// Setting the value it already has does nothing, not even the callback. Otherwise `m_IsOn` is
// updated before listeners run, so they read the new state.
void OVToggleSlider::Change(bool value, bool sendCallback, bool instant) {
  if (value == m_IsOn) return;
  m_IsOn = value;
  PlayEffect(instant);
  if (sendCallback) onValueChanged.Invoke(value);
}

// The graphic fades over 0.1 s unless `instant`. The slider also jumps straight to its end when
// the game is not running or the toggle is inactive.
void OVToggleSlider::PlayEffect(bool instant) {
  if (graphic) CanvasFade::Fade(graphic.get(), m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f);
  UpdateSlider(instant || !Engine::Application::isPlaying() || !isActiveAndEnabled());
}

// Moves the handle and the content by their anchors: x is 0 when off and 1 when on, while y stays
// stretched from 0 to 1.
void OVToggleSlider::UpdateSlider(bool instant) {
  const float x = m_IsOn ? 1.0f : 0.0f;
  for (Engine::RectTransform* r : {m_HandleRect.get(), m_ContentRect.get()}) {
    if (!r) continue;
    // Stops the tween of an earlier change, found by the same rect-based id that SetId gives
    // below. Without this, a quick second toggle would leave two tweens writing opposite anchors.
    Engine::TweenLibrary::Kill(Engine::TweenId(static_cast<const Engine::Object*>(r)));
    if (instant) {
      r->SetAnchorMin({x, 0});
      r->SetAnchorMax({x, 1});
      continue;
    }
    // The tween may outlive the rect, so both its getter and its setter test this reference.
    Engine::Ref<Engine::RectTransform> rect(r);
    Engine::TweenValue end;
    end.v[0] = x;
    Engine::Tween::To(
        [rect] {
          Engine::TweenValue v;
          v.v[0] = rect ? rect->anchorMin().x : 0.0f;
          return v;
        },
        [rect](const Engine::TweenValue& v) {
          if (!rect) return;
          rect->SetAnchorMin({v.v[0], 0});
          rect->SetAnchorMax({v.v[0], 1});
        },
        end, 1, m_TweenDuration)
        ->SetId(Engine::TweenId(static_cast<const Engine::Object*>(r)))
        .SetUpdate(m_IgnoreTimeScale);
  }
  // The colour changes at once, even while the handle is still sliding.
  if (m_ContentGraphic) m_ContentGraphic->color = m_IsOn ? m_ContentColorOn : m_ContentColorOff;
}

// Puts the visuals in line with `m_IsOn` without animation, so a toggle does not slide into place
// as it appears.
void OVToggleSlider::OnEnable() {
  Engine::Selectable::OnEnable();
  PlayEffect(true);
}

void OVToggleSlider::Start() {
  Engine::Selectable::Start();
  PlayEffect(true);
}

void OVToggleSlider::OnPointerClick(Engine::PointerEventData& data) {
  if (data.button != Engine::PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  // Listeners are told before the sound plays.
  Set(!m_IsOn, true);
  if (m_ToggleSound) CoreAudioManager::PlayUISound(m_ToggleSound.get());
}

// ---- fitter

float OVContentSizeFitter::FittedSize(int axis, float measured) const {
  // Axis 0 is width, any other value height. The minimum is applied last and so wins a conflict:
  // with max 100 and min 150, a measured 120 becomes 100, then 150.
  const float max = axis == 0 ? m_MaxWidth : m_MaxHeight;
  const float min = axis == 0 ? m_MinWidth : m_MinHeight;
  float size = measured > max ? max : measured;
  return size < min ? min : size;
}

// ---- navigation

Engine::Vector3 SelectableExtensions::GetPointOnRectEdge(const Engine::RectTransform* rect, Engine::Vector2 dir) {
  if (!rect) return {0, 0, 0};
  const Engine::Rect r = rect->rect();
  // Dividing by the larger component pushes the direction out to the border of the unit square:
  // (0.5, 0.25) becomes (1, 0.5), which on a 100 × 40 rect centred on the origin gives (50, 10). A
  // zero direction gives the centre.
  const float big = std::fabs(dir.x) > std::fabs(dir.y) ? std::fabs(dir.x) : std::fabs(dir.y);
  if (big > 0) dir = {dir.x / big, dir.y / big};
  // (1,1) maps to the upper-right corner: the centre plus half the size per unit.
  const Engine::Vector2 c = r.center();
  return {c.x + dir.x * r.width * 0.5f, c.y + dir.y * r.height * 0.5f, 0};
}

// `dir` is in world space and need not be normalized. The search starts from the point on the edge
// of `from` that faces `dir` and measures to each candidate's centre. Null, non-interactable and
// navigation-less candidates are passed over, as is `from` itself.
Engine::Selectable* SelectableExtensions::FindSelectableFromCandidates(Engine::Selectable* from,
                                                                      const std::vector<Engine::Selectable*>& candidates,
                                                                      Engine::Vector3 dir, bool ignoreWrongDirection) {
  if (!from) return nullptr;
  const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
  dir = len < 0.00001f ? Engine::Vector3{0, 0, 0} : Engine::Vector3{dir.x / len, dir.y / len, dir.z / len};
  const Engine::Transform* t = from->transform();
  const Engine::Vector3 localDir = Engine::Quaternion::Inverse(t->rotation()) * dir;
  const Engine::Vector3 edge = t->TransformPoint(GetPointOnRectEdge(from->GetComponent<Engine::RectTransform>(), {localDir.x, localDir.y}));
  // Starts at minus infinity because the scores of the wrap-around pass are negative.
  float best = -std::numeric_limits<float>::infinity();
  Engine::Selectable* found = nullptr;
  for (Engine::Selectable* c : candidates) {
    if (!c || c == from || !c->IsInteractable() || c->navigation.mode == Engine::Navigation::Mode::None) continue;
    const Engine::RectTransform* cr = c->GetComponent<Engine::RectTransform>();
    const Engine::Vector2 centre = cr ? cr->rect().center() : Engine::Vector2{0, 0};
    const Engine::Vector3 p = c->transform()->TransformPoint({centre.x, centre.y, 0});
    const Engine::Vector3 v{p.x - edge.x, p.y - edge.y, p.z - edge.z};
    const float dot = dir.x * v.x + dir.y * v.y + dir.z * v.z;
    // A zero dot product means straight sideways or right at the starting point; skipping it also
    // avoids dividing 0 by 0 below.
    if (dot == 0 || (dot < 0 && !ignoreWrongDirection)) continue;
    // Favours what is both near and well aligned. Going right, an offset of (10, 0) scores 10/100
    // = 0.1 and (10, 10) only 0.05, but the closer (4, 4) scores 4/32 = 0.125 and wins. On a tie
    // the earlier candidate stays.
    const float score = dot / (v.x * v.x + v.y * v.y + v.z * v.z);
    if (score > best) {
      best = score;
      found = c;
    }
  }
  // Nothing lies ahead, so search once more with those behind allowed. Their scores are negative,
  // so the farthest wins: 20 behind gives -0.05, 10 behind -0.1. Navigation thus wraps to the far
  // end. Passing true prevents a further recursion.
  if (!found && !candidates.empty() && !ignoreWrongDirection) return FindSelectableFromCandidates(from, candidates, dir, true);
  return found;
}

namespace {
// Turns a local axis into the world direction the search expects, so on a rotated control "left"
// means its own left, not the screen's.
Engine::Selectable* FindAlong(Engine::Selectable* from, const std::vector<Engine::Selectable*>& c, Engine::Vector3 axis) {
  if (!from) return nullptr;
  return SelectableExtensions::FindSelectableFromCandidates(from, c, from->transform()->rotation() * axis, false);
}
}  // namespace

Engine::Selectable* SelectableExtensions::FindSelectableOnLeftFromCandidates(Engine::Selectable* f, const std::vector<Engine::Selectable*>& c) {
  return FindAlong(f, c, {-1, 0, 0});
}
Engine::Selectable* SelectableExtensions::FindSelectableOnRightFromCandidates(Engine::Selectable* f, const std::vector<Engine::Selectable*>& c) {
  return FindAlong(f, c, {1, 0, 0});
}
Engine::Selectable* SelectableExtensions::FindSelectableOnUpFromCandidates(Engine::Selectable* f, const std::vector<Engine::Selectable*>& c) {
  return FindAlong(f, c, {0, 1, 0});
}
Engine::Selectable* SelectableExtensions::FindSelectableOnDownFromCandidates(Engine::Selectable* f, const std::vector<Engine::Selectable*>& c) {
  return FindAlong(f, c, {0, -1, 0});
}

// Overwrites all four neighbours; a null one leaves that direction without a target, because
// explicit mode does not search for another.
void SelectableExtensions::AssignNavigation(Engine::Selectable* s, Engine::Selectable* up, Engine::Selectable* down,
                                            Engine::Selectable* left, Engine::Selectable* right) {
  if (!s) return;
  s->navigation.mode = Engine::Navigation::Mode::Explicit;
  s->navigation.selectOnUp = up;
  s->navigation.selectOnDown = down;
  s->navigation.selectOnLeft = left;
  s->navigation.selectOnRight = right;
}

// ---- rich-text assets and references

namespace {
// Created on first use, so it is ready even if called during the start-up of other static objects.
// The getter and the setter below share this one reference.
Engine::Ref<OVFontAsset>& DefaultFontAssetRef() {
  static Engine::Ref<OVFontAsset> font;
  return font;
}
}  // namespace

OVFontAsset* OVFontAsset::defaultFontAsset() { return DefaultFontAssetRef().get(); }

void OVFontAsset::SetDefaultFontAsset(OVFontAsset* font) { DefaultFontAssetRef() = font; }

// The label's own material takes precedence over the shared one; the result is null when neither
// is set.
Engine::Material* OVRichTextLabel::renderedMaterial() const {
  if (Engine::Material* m = fontMaterial.get()) return m;
  return fontSharedMaterial.get();
}

// Both materials go, so renderedMaterial gives null afterwards. The text and the localization ids
// are kept.
void OVRichTextLabel::ClearAssetReferences() {
  font = nullptr;
  fontSharedMaterial = nullptr;
  fontMaterial = nullptr;
  colorGradientPreset = nullptr;
}

void OVButton::ClearAssetReferences() {
  _clickSound = nullptr;
  // Replaced as a whole, which drops every sprite the state refers to.
  spriteState = Engine::SpriteState{};
}

// ---- member tables (what a template sets)

Engine::MemberTable OVButton::MakeMemberTable() {
  // The strings are the names a template sets fields by, so they must stay the same even if a C++
  // member is renamed.
  return Engine::MemberTableBuilder<OVButton>("OVButton")
      .Base<Engine::Button>()
      .Field("_customLongPressDuration", &OVButton::_customLongPressDuration)
      .Field("_ignorePressCooldown", &OVButton::_ignorePressCooldown)
      .Build();
}

Engine::MemberTable OVRichTextLabel::MakeMemberTable() {
  return Engine::MemberTableBuilder<OVRichTextLabel>("OVRichTextLabel")
      .Base<Engine::Text>()
      .Field("showUnlocalized", &OVRichTextLabel::showUnlocalized)
      .Field("localizationDefID", &OVRichTextLabel::localizationDefID)
      .Field("systemLocalizationDefID", &OVRichTextLabel::systemLocalizationDefID)
      .Field("useSystemLocalization", &OVRichTextLabel::useSystemLocalization)
      .Build();
}

KVRT_BUNDLE_COMPONENT(OVButton);
KVRT_BUNDLE_COMPONENT(OVRichTextLabel);
