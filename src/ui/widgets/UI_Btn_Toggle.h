#pragma once
// A switch with named states: each state places the knob graphic and the label at their own
// local x, colours them (the label unless `doNotChangeLabelColor`), may change the label's text
// and shows its own group. A click hands the current state's name to the owner's callback, which
// picks the next state; the switch never changes by itself. An unknown state name changes nothing.
// The canvas label and image, when set, follow the states as the kit label and graphic do.
#include <functional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Object.h"

class OVRichTextLabel;
namespace Engine {
class GameObject;
class Image;
class UILabel;
class UITexture;
}  // namespace Engine

class UI_Btn_Toggle : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Toggle, ManagedBehaviour, "UI_Btn_Toggle")

 public:
  struct ToggleState {
    std::string stateID;
    float posGraphic = 0;
    float posText = 0;
    Engine::Color color;
    Engine::Ref<Engine::GameObject> group;
    std::string locID;  // empty or "-1": the text stays
  };

  UI_Btn_Toggle() = default;
  UI_Btn_Toggle(const UI_Btn_Toggle& other) = default;

  Engine::Ref<Engine::UILabel> label;
  Engine::Ref<Engine::UITexture> graphic;
  Engine::Ref<OVRichTextLabel> labelCanvas;
  Engine::Ref<Engine::Image> graphicCanvas;
  std::vector<ToggleState> toggleStates;
  bool doNotChangeLabelColor = false;

  void Setup(const std::string& inStartStateID, std::function<void(const std::string&)> onToggled);
  void SetState(const std::string& inStateID, bool inAnimate);
  void BtnClicked_Toggle();
  const ToggleState* GetToggleStateWithID(const std::string& inStateID) const;
  bool On() const { return _on; }
  const std::string& currentID() const { return _currentID; }

 private:
  std::string _currentID;
  bool _on = false;
  std::function<void(const std::string&)> _onToggled;
};
