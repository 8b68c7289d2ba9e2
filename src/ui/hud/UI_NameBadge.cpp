#include "ui/hud/UI_NameBadge.h"

#include <utility>

#include "actors/ActorBase.h"
#include "engine/BundleTypes.h"
#include "engine/CanvasGraphic.h"
#include "engine/MemberTableBuilder.h"
#include "util/SharedUtils.h"

Engine::MemberTable UI_NameBadge::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_NameBadge>("UI_NameBadge").Field("barText", &UI_NameBadge::barText).Build();
}
KVRT_BUNDLE_COMPONENT(UI_NameBadge);

void UI_NameBadge::Setup(ActorBase* shown, std::function<void()> click, bool listenForSwitches) {
  actor = shown;
  clickAction = std::move(click);
  listensForSwitches = listenForSwitches;
  RefreshLabel();
}

void UI_NameBadge::RefreshLabel(const std::string& forcedLabel) {
  if (!forcedLabel.empty()) return SetBarLabel(forcedLabel);
  ActorBase* shown = actor.get();
  SetBarLabel(shown ? SharedUtils::SettingsBasedUsername(shown->gameObject()) : std::string());
}

void UI_NameBadge::SetBarLabel(const std::string& text) {
  label_ = text;
  if (Engine::Text* t = barText.get()) t->SetText(text);
}

void UI_NameBadge::ApplyNameBadgeData(std::shared_ptr<NameBadgeData> applied) {
  data = std::move(applied);
  ++dataApplied;
}
