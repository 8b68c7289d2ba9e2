/*
 * Moves a switch between its named states by looking up the state's entry and applying its
 * positions, colour, text and group to whichever parts are set. Setup and the owner go through the
 * same SetState, at once or animated, while a click only calls the stored callback. The owner is
 * therefore expected to answer a click by calling SetState with the name it wants next.
 */
#include "ui/widgets/UI_Btn_Toggle.h"

#include "data/charts/LocalizationChartData.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "ui/framework/OVControls.h"
#include "ui/framework/TweenAnimator.h"
#include "ui/framework/WidgetTweens.h"
#include "util/SharedUtils.h"

namespace {

constexpr float kToggleSeconds = 0.5f;

void ColorTo(Engine::UIWidget* w, Engine::Color c, float duration) {
  // Without a duration the colour is written directly and no tween is made.
  if (duration <= 0) {
    w->color = c;
    return;
  }
  if (Engine::TweenPtr t = TweenShortcutsAddon::DOColor(w, c, duration)) t->SetEase(Engine::Ease::InOutCubic);
}

}  // namespace

void UI_Btn_Toggle::Setup(const std::string& inStartStateID, std::function<void(const std::string&)> onToggled) {
  // The start state is applied without animation. SetState does not call the callback, so the
  // owner is not told about it.
  SetState(inStartStateID, false);
  _onToggled = std::move(onToggled);
}

const UI_Btn_Toggle::ToggleState* UI_Btn_Toggle::GetToggleStateWithID(const std::string& inStateID) const {
  // The first entry with the name wins if names repeat. The pointer leads into toggleStates and
  // holds only until that array changes.
  for (const ToggleState& s : toggleStates)
    if (s.stateID == inStateID) return &s;
  return nullptr;
}

void UI_Btn_Toggle::SetState(const std::string& inStateID, bool inAnimate) {
  const ToggleState* state = GetToggleStateWithID(inStateID);
  if (state == nullptr) return;
  const float duration = inAnimate ? kToggleSeconds : 0.0f;
  if (label) {
    WidgetTweens::LocalMoveX(label->transform(), state->posText, duration, Engine::Ease::InOutCubic);
    if (!doNotChangeLabelColor) ColorTo(label.get(), state->color, duration);
    if (!state->locID.empty() && state->locID != "-1") label->text = LocalizationChartData::GetString(state->locID);
  }
  if (graphic) {
    WidgetTweens::LocalMoveX(graphic->transform(), state->posGraphic, duration, Engine::Ease::InOutCubic);
    ColorTo(graphic.get(), state->color, duration);
  }
  if (labelCanvas) {
    WidgetTweens::LocalMoveX(labelCanvas->transform(), state->posText, duration, Engine::Ease::InOutCubic);
    if (!doNotChangeLabelColor)
      WidgetTweens::GraphicColor(labelCanvas.get(), state->color, duration, Engine::Ease::InOutCubic);
    if (!state->locID.empty() && state->locID != "-1")
      labelCanvas->SetText(LocalizationChartData::GetString(state->locID));
  }
  if (graphicCanvas) {
    WidgetTweens::LocalMoveX(graphicCanvas->transform(), state->posGraphic, duration, Engine::Ease::InOutCubic);
    WidgetTweens::GraphicColor(graphicCanvas.get(), state->color, duration, Engine::Ease::InOutCubic);
  }
  const std::string id = state->stateID;  // the array may be read again below
  _currentID = id;
  // Only the exact name "on" counts as on; a state called "On" or "enabled" leaves the flag false.
  _on = id == "on";
  // Runs over all entries, so the group of the state just left is hidden in the same pass. With
  // states "on" and "off" and id "off", the "on" group goes off and the "off" group comes on.
  for (const ToggleState& s : toggleStates)
    if (s.group) SharedUtils::SetActiveUI(s.group.get(), s.stateID == id);
}

void UI_Btn_Toggle::BtnClicked_Toggle() {
  // Passes the state the switch is in now, not the one it should go to.
  if (_onToggled) _onToggled(_currentID);
}
