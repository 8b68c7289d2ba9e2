/*
 * Drives the moving parts of a cocoa machine scene. Pointer events add up to a lever notch, the
 * lever's Update eases its pose towards that notch, and the lights read the pose to choose a lever
 * light. The lights also tint the shown cup through a material they cache, so UpdateSelectedCup
 * has to follow a change of cup. Their decorative shows run as a coroutine that Update starts and
 * stops when the sequence changes.
 */
#include "minigames/toymachines/HCMPieces.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/toymachines/HCMGameManager.h"

using MiniGames::HotCocoaMachine::HCMAudio;

namespace {

void CocoaShow(Engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

Engine::Color CocoaWithAlpha(Engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Engine::Color CocoaGrey(float level, float alpha) { return {level, level, level, alpha}; }

// Where the pointer caster's pointer is: the first finger, else the mouse.
Engine::Vector2 CocoaPointer() {
  if (Engine::Input::touchCount() > 0) return Engine::Input::GetTouch(0).position;
  const Engine::Vector3 mouse = Engine::Input::mousePosition();
  return {mouse.x, mouse.y};
}

}  // namespace

// --- member tables ---

Engine::MemberTable HCMCup::Cup::MakeMemberTable() {
  return Engine::MemberTableBuilder<Cup>("HCMCup+Cup").Field("cupColors", &Cup::cupColors).Build();
}

Engine::MemberTable HCMCup::MakeMemberTable() {
  return Engine::MemberTableBuilder<HCMCup>("HCMCup")
      .Field("cups", &HCMCup::cups)
      .Field("cupType", &HCMCup::cupType)
      .Field("cupColorIndex", &HCMCup::cupColorIndex)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMCup);

Engine::MemberTable HCMLever::MakeMemberTable() {
  return Engine::MemberTableBuilder<HCMLever>("HCMLever")
      .Field("animator", &HCMLever::animator)
      .Field("dragThreshold", &HCMLever::dragThreshold)
      .Field("leverSpeed", &HCMLever::leverSpeed)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMLever);

// `lightOnCurve` has no bundle form: it stays as the lights were made.
Engine::MemberTable HCMLights::MakeMemberTable() {
  using L = HCMLights;
  return Engine::MemberTableBuilder<L>("HCMLights")
      .Field("sequence", &L::sequence)
      .Field("sequenceBeats", &L::sequenceBeats)
      .Field("lights", &L::lights)
      .Field("mainLight", &L::mainLight)
      .Field("selectedCup", &L::selectedCup)
      .Field("cupMinLight", &L::cupMinLight)
      .Field("lever", &L::lever)
      .Field("leverLights", &L::leverLights)
      .Field("showLeverLight", &L::showLeverLight)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMLights);

Engine::MemberTable HCMPourEffect::MakeMemberTable() {
  return Engine::MemberTableBuilder<HCMPourEffect>("HCMPourEffect")
      .Field("pourEffects", &HCMPourEffect::pourEffects)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMPourEffect);

Engine::MemberTable HCMPourAimer::MakeMemberTable() {
  return Engine::MemberTableBuilder<HCMPourAimer>("HCMPourAimer")
      .Field("pourPos", &HCMPourAimer::pourPos)
      .Field("targetPos", &HCMPourAimer::targetPos)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMPourAimer);

Engine::MemberTable HCMPulse::MakeMemberTable() {
  return Engine::MemberTableBuilder<HCMPulse>("HCMPulse")
      .Field("pulseDuration", &HCMPulse::pulseDuration)
      .Field("pingPong", &HCMPulse::pingPong)
      .Field("minPulse", &HCMPulse::minPulse)
      .Field("maxPulse", &HCMPulse::maxPulse)
      .Field("glowMat", &HCMPulse::glowMat)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMPulse);

// --- cup ---

int32_t HCMCup::ColorCount(int32_t type) const {
  // Serves the other methods as a range check: a bad type has zero colours, so no colour index
  // passes for it.
  if (type < 0 || static_cast<size_t>(type) >= cups.size()) return 0;
  return static_cast<int32_t>(cups[static_cast<size_t>(type)].cupColors.size());
}

void HCMCup::UpdateCupGraphics() { ChangeCup(cupType, cupColorIndex); }

void HCMCup::ChangeCup(int32_t type, int32_t color) {
  // Checked before anything is hidden, so a request that cannot be met leaves the old cup in view
  // and both indices unchanged.
  if (color < 0 || color >= ColorCount(type)) return;
  HideCup(-1);
  ShowCup(type, color);
  cupType = type;
  cupColorIndex = color;
}

void HCMCup::CycleCupColor() {
  const int32_t count = ColorCount(cupType);
  // Also keeps the remainder below from dividing by zero. With 3 colours the index runs 0, 1, 2
  // and back to 0.
  if (count == 0) return;
  ChangeCup(cupType, (cupColorIndex + 1) % count);
}

void HCMCup::HideCup(int32_t type) {
  for (size_t t = 0; t < cups.size(); ++t)
    if (type < 0 || static_cast<size_t>(type) == t)
      for (const auto& colour : cups[t].cupColors) CocoaShow(colour.get(), false);
}

void HCMCup::ShowCup(int32_t type, int32_t color) {
  if (color >= 0 && color < ColorCount(type))
    CocoaShow(cups[static_cast<size_t>(type)].cupColors[static_cast<size_t>(color)].get(), true);
}

Engine::Material* HCMCup::GetCurrentCupMaterial() const {
  if (cupColorIndex < 0 || cupColorIndex >= ColorCount(cupType)) return nullptr;
  Engine::GameObject* shown = cups[static_cast<size_t>(cupType)].cupColors[static_cast<size_t>(cupColorIndex)].get();
  Engine::Renderer* renderer = shown ? shown->GetComponentInChildren<Engine::Renderer>(true) : nullptr;
  return renderer ? renderer->material() : nullptr;
}

// --- lever ---

void HCMLever::Start() {
  _leverState = 0;
  _blend = 0;
  if (Engine::Animator* a = animator.get()) {
    a->SetInteger("Lever State", 0);
    a->SetFloat("Lever", 0);
  }
  // Measured once, so a later change of screen size does not alter drag distances. The floor of 1
  // guards the division in ApplyDrag. A 1080 by 1920 screen gives about 2203 pixels, so a
  // threshold of 0.1 asks for about 220.
  const auto w = static_cast<float>(Engine::Screen::width());
  const auto h = static_cast<float>(Engine::Screen::height());
  _cachedTotalDist = std::max(1.0f, std::sqrt(w * w + h * h));
}

float HCMLever::LeverBlend() const { return _blend; }

void HCMLever::Update() {
  // Notches 0, 1 and 2 stand at poses 0, 0.5 and 1. At a speed of 3, one notch takes about 0.17
  // seconds.
  const float target = static_cast<float>(_leverState) * 0.5f;
  const float step = Engine::Time::deltaTime() * leverSpeed;
  const float before = _blend;
  bool release = false;
  if (_blend < target) {
    _blend = std::min(target, _blend + step);
    for (float mark : {0.1f, 0.6f}) release |= before < mark && _blend >= mark;
  } else {
    // Also runs when the pose rests on its target: max holds it there and, as the pose has not
    // moved, no mark counts as crossed.
    _blend = std::max(target, _blend - step);
    for (float mark : {0.4f, 0.9f}) release |= before > mark && _blend <= mark;
  }
  if (release) HCMAudio::PlayLeverRelease();
  if (Engine::Animator* a = animator.get()) a->SetFloat("Lever", _blend);
}

void HCMLever::OnDragStart() {
  leverMovedDuringDrag = false;
  _totalDrag = {};
}

void HCMLever::OnDrag(Engine::Vector2 delta) {
  _totalDrag = _totalDrag + delta;
  ApplyDrag(dragThreshold);
}

void HCMLever::OnDragEnd() {
  if (!leverMovedDuringDrag) ApplyDrag(0.02f);
}

void HCMLever::OnMouseDown() {
  _lastPointer = CocoaPointer();
  OnDragStart();
}

void HCMLever::OnMouseDrag() {
  const Engine::Vector2 now = CocoaPointer();
  OnDrag(now - _lastPointer);
  _lastPointer = now;
}

void HCMLever::OnMouseUp() {
  // Counts the movement since the last drag call before OnDragEnd judges the total.
  OnMouseDrag();
  OnDragEnd();
}

void HCMLever::ApplyDrag(float threshold) {
  // The whole length counts, sideways movement included; only the sign of y picks the direction,
  // and a level drag goes the same way as an upward one.
  if (_totalDrag.magnitude() / _cachedTotalDist < threshold) return;
  _leverState = std::clamp(_leverState + (_totalDrag.y >= 0 ? -1 : 1), 0, 2);
  if (Engine::Animator* a = animator.get()) a->SetInteger("Lever State", _leverState);
  leverMovedDuringDrag = true;
  // Starting again from zero lets one long drag move the lever twice, each notch needing a full
  // threshold of its own.
  _totalDrag = {};
}

// --- lights ---

void HCMLights::Start() {
  // A sequence already chosen by now differs from None, so the first Update launches its show.
  lastSequence = LightSequence::None;
  AllLights(false);
  if (Engine::Renderer* r = mainLight.get()) _mainLightMat = r->material();
  if (HCMCup* cup = selectedCup.get()) _cupMat = cup->GetCurrentCupMaterial();
  if (Engine::Material* m = _mainLightMat.get()) m->SetColor(CocoaWithAlpha(m->color(), 0));
  if (Engine::Material* m = _cupMat.get()) m->SetColor(CocoaGrey(cupMinLight, m->color().a));
  _mainLightTimer = -1;
}

void HCMLights::Update() {
  if (sequence != lastSequence) {
    // The old show has to stop first, or two coroutines would switch the same lights.
    if (_show.IsRunning()) StopCoroutine(_show);
    _show = Engine::Coroutine();
    if (sequence == LightSequence::None)
      AllLights(false);
    else
      _show = StartCoroutine(Show(this, sequence));
    lastSequence = sequence;
  }
  if (_mainLightTimer > 0) {
    // The timer runs from 1 down to 0, so the curve is read from 0 up to 1. Stopping at exactly 0
    // gives the curve's end point one last reading; after that the test above fails and the
    // colours stay put.
    _mainLightTimer = std::max(0.0f, _mainLightTimer - Engine::Time::deltaTime());
    const float a = lightOnCurve.Evaluate(1 - _mainLightTimer);
    if (Engine::Material* m = _mainLightMat.get()) m->SetColor(CocoaWithAlpha(m->color(), a));
    // With cupMinLight at 0.5, a curve value of 0.5 gives a grey of 0.75.
    if (Engine::Material* m = _cupMat.get()) m->SetColor(CocoaGrey(cupMinLight + a * (1 - cupMinLight), m->color().a));
  }
  const float blend = lever ? lever->LeverBlend() : 0;
  const size_t notch = blend < 0.3f ? 0 : (blend > 0.7f ? 2 : 1);
  for (size_t i = 0; i < leverLights.size(); ++i) CocoaShow(leverLights[i].get(), showLeverLight && i == notch);
}

// Only arms the timer that Update counts down; a call during a fade starts it over.
void HCMLights::MainLightOn() { _mainLightTimer = 1; }

void HCMLights::UpdateSelectedCup() {
  // The material belongs to one colour object, so the cached one is out of date once the cup
  // changes. The new cup starts at its dim level until a fade brightens it.
  _cupMat = selectedCup ? selectedCup->GetCurrentCupMaterial() : nullptr;
  if (Engine::Material* m = _cupMat.get()) m->SetColor(CocoaGrey(cupMinLight, m->color().a));
}

void HCMLights::Restart() {
  // Ends a fade in progress, or the next Update would light the main light again.
  _mainLightTimer = -1;
  if (Engine::Material* m = _mainLightMat.get()) m->SetColor(CocoaWithAlpha(m->color(), 0));
  if (_show.IsRunning()) StopCoroutine(_show);
  // lastSequence keeps its value, so a show starts again only after sequence changes.
  _show = Engine::Coroutine();
  AllLights(false);
  showLeverLight = false;
}

void HCMLights::AllLights(bool on) {
  for (const auto& light : lights) CocoaShow(light.get(), on);
}

Engine::Routine HCMLights::Show(Engine::Ref<HCMLights> self, LightSequence show) {
  const auto beatAt = [&self](size_t i) { return i < self->sequenceBeats.size() ? self->sequenceBeats[i] : 0.25f; };
  // Shows count from 1 and the list from 0. None would wrap round to a huge index, but Update does
  // not start a show for it.
  const float beat = beatAt(static_cast<size_t>(show) - 1);
  if (show == LightSequence::Four) HCMAudio::PlayLightsRandomLoop();
  // The lights may be destroyed during a wait, so self is tested again after each one. Each pass
  // waits at least once, even with no lights, so the loop cannot spin within a frame.
  for (bool even = true; self; even = !even) {
    const size_t n = self->lights.size();
    if (show == LightSequence::One || show == LightSequence::Two) {
      const bool chaser = show == LightSequence::One;
      // lit goes one past the last index. With 4 lights, step 4 matches none of them, so show One
      // ends its pass all dark and show Two all lit.
      for (size_t lit = 0; lit <= n && self; ++lit) {
        for (size_t i = 0; i < n; ++i) CocoaShow(self->lights[i].get(), chaser ? i == lit : i != lit);
        co_yield Engine::WaitForSeconds{beat};
      }
    } else if (show == LightSequence::Three) {
      self->AllLights(false);
      co_yield Engine::WaitForSeconds{beat};
      if (!self) co_return;
      HCMAudio::PlayLightsSequence();
      for (size_t i = 0; i < n && self; ++i) {
        CocoaShow(self->lights[i].get(), true);
        co_yield Engine::WaitForSeconds{beat};
      }
      if (self) co_yield Engine::WaitForSeconds{beat};
    } else {
      for (size_t i = 0; i < n; ++i) CocoaShow(self->lights[i].get(), (i % 2 == 0) == even);
      co_yield Engine::WaitForSeconds{beat};
    }
  }
}

// --- pour, aimer, pulse ---

void HCMPourEffect::StartPour(int32_t drink) {
  // An index without an effect, such as -1, matches nothing and so hides them all.
  for (size_t i = 0; i < pourEffects.size(); ++i) CocoaShow(pourEffects[i].get(), static_cast<int32_t>(i) == drink);
}

void HCMPourAimer::Update() {
  if (Engine::Transform* spout = pourPos.get()) transform()->SetPosition(spout->position());
}

void HCMPulse::Start() {
  // A material that is already set is kept; the object's own renderer is only the fallback.
  if (!glowMat)
    if (auto* renderer = gameObject()->GetComponent<Engine::Renderer>()) glowMat = renderer->material();
}

void HCMPulse::Update() { Step(Engine::Time::deltaTime()); }

void HCMPulse::Step(float deltaTime) {
  Engine::Material* m = glowMat.get();
  if (!m) return;
  if (pingPong) {
    if (!backwards) {
      timer += deltaTime;
      if (timer >= pulseDuration) backwards = true;
    } else {
      timer -= deltaTime;
      if (timer <= 0) backwards = false;
    }
  } else {
    timer += deltaTime;
    if (timer >= pulseDuration) timer = 0;
  }
  // The clamp hides the small overshoot the timer can have at either turn. A duration of zero or
  // less holds the alpha at minPulse. With minPulse 0.2, maxPulse 0.8 and the timer halfway, the
  // alpha is 0.5.
  const float f = pulseDuration > 0 ? std::clamp(timer / pulseDuration, 0.0f, 1.0f) : 0;
  m->SetColor(CocoaWithAlpha(m->color(), minPulse + (maxPulse - minPulse) * f));
}
