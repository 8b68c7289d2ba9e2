#pragma once
// The owner's privacy toggle of a numbered copy, least form: the set-ups asked of it (uuid, start
// state, def id) in order, the state it shows, and `Toggle`, which sets that state and calls the
// set-up's callback with it. Nothing is sent to the server.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"

class UI_AlphaItemPrivacyButton : public SceneBehaviour {
  KVRT_TYPE(UI_AlphaItemPrivacyButton, SceneBehaviour, "UI_AlphaItemPrivacyButton")

 public:
  struct SetupCall {
    std::string uuid;
    bool startState = false;
    std::string defId;
    bool operator==(const SetupCall&) const = default;
  };

  UI_AlphaItemPrivacyButton() = default;
  UI_AlphaItemPrivacyButton(const UI_AlphaItemPrivacyButton& other) : SceneBehaviour(other) {}

  bool state = false;
  std::vector<SetupCall> setups;

  void Setup(std::string uuid, bool startState, std::string defId, std::function<void(bool)> toggled) {
    setups.push_back({std::move(uuid), startState, std::move(defId)});
    state = startState;
    toggled_ = std::move(toggled);
  }
  void Toggle(bool value) {
    state = value;
    if (toggled_) toggled_(value);
  }

 private:
  std::function<void(bool)> toggled_;
};
