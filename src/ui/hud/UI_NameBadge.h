#pragma once
// The name badge widget, least form: the badge a name bar draws. It keeps what its owner set up
// (the actor, the click action, whether it listens for badge switches), shows the bar label in
// its bar text (the forced label, else the actor's settings-based name), and records the badge
// data applied, the crest refreshes and the level-progress updates asked of it, counted. The bar
// slot's icon colour is a plain value. A click runs the click action.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Color.h"
#include "engine/Object.h"

class ActorBase;
class NameBadgeData;
namespace Engine {
class Text;
}

class UI_NameBadge : public SceneBehaviour {
  KVRT_TYPE(UI_NameBadge, SceneBehaviour, "UI_NameBadge")
  KVRT_MEMBERS(UI_NameBadge)

 public:
  UI_NameBadge() = default;
  UI_NameBadge(const UI_NameBadge& other) : SceneBehaviour(other), barText(other.barText) {}
  Engine::Ref<Engine::Text> barText;  // the bar slot's canvas text (template)

  void Setup(ActorBase* shown, std::function<void()> clickAction, bool listenForSwitches);
  // The bar label: `forcedLabel`, or without one the actor's settings-based name.
  void RefreshLabel(const std::string& forcedLabel = "");
  void ApplyNameBadgeData(std::shared_ptr<NameBadgeData> data);
  void RefreshCrests() { ++crestRefreshes; }
  void UpdateLevelProgress(bool /*animate*/) { ++levelProgressUpdates; }
  void Click() {
    if (clickAction) clickAction();
  }
  const std::string& label() const { return label_; }
  void SetBarLabel(const std::string& text);

  Engine::Ref<ActorBase> actor;
  std::function<void()> clickAction;
  bool listensForSwitches = false;
  std::shared_ptr<NameBadgeData> data;
  int32_t dataApplied = 0, crestRefreshes = 0, levelProgressUpdates = 0;
  Engine::Color barIconColor = Engine::Color::white();

 private:
  std::string label_;
};
