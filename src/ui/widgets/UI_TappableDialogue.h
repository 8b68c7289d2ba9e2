#pragma once
// An option button of the dialogue scene window: shows the option's localised text and, when
// tapped (the template's button calls `OnTapped`), hands the option's id back to its window.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class UILabel;
}

// What an option button needs of the dialogue window that made it (the window implements it).
class IDialogueSceneUI {
 public:
  virtual void OnDialogueOptionClicked(const std::string& inOptionDefId) = 0;

 protected:
  ~IDialogueSceneUI() = default;
};

class UI_TappableDialogue : public ManagedBehaviour {
  KVRT_TYPE(UI_TappableDialogue, ManagedBehaviour, "UI_TappableDialogue")

 public:
  UI_TappableDialogue() = default;
  UI_TappableDialogue(const UI_TappableDialogue& other) = default;

  Engine::Ref<Engine::UILabel> label;

  // `inSceneUI` is the window's component; it implements IDialogueSceneUI.
  void Setup(ManagedBehaviour* inSceneUI, const std::string& inOptionDefId);
  void OnTapped();
  const std::string& OptionDefId() const { return _optionDefId; }

 private:
  Engine::Ref<ManagedBehaviour> _sceneUI;
  std::string _optionDefId;
};
