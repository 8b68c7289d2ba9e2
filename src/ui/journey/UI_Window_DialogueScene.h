#pragma once
// The dialogue scene window, least form: it plays one cutscene through its parser and records
// the lines it showed; an option click sets the parser's jump trigger to the option id, steps to
// the next line and shows the current line. `OpenWindow` marks the cut-scene watched by the
// local player, logs it and records it with its close callback; no window opens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "ui/widgets/DialogueTextManager.h"
#include "ui/widgets/UI_TappableDialogue.h"

class UI_Window_DialogueScene : public ManagedBehaviour, public IDialogueSceneUI {
  KVRT_TYPE(UI_Window_DialogueScene, ManagedBehaviour, "UI_Window_DialogueScene")

 public:
  UI_Window_DialogueScene() = default;
  UI_Window_DialogueScene(const UI_Window_DialogueScene& other) : ManagedBehaviour(other), IDialogueSceneUI() {}

  struct Opened {
    std::string cutsceneDefId;
    std::function<void()> onClose;
  };
  static void OpenWindow(const std::string& inCutsceneDefId, std::function<void()> onClose = {});
  inline static std::vector<Opened> opened;

  void Play(const std::string& inCutsceneDefId) {
    if (parser_)
      parser_->LoadScene(inCutsceneDefId);
    else
      parser_ = std::make_unique<DialogueTextManager>(inCutsceneDefId);
    ShowCurrentLine();
  }
  void OnDialogueOptionClicked(const std::string& inOptionDefId) override {
    if (!parser_) return;
    parser_->SetJumpTrigger(inOptionDefId);
    parser_->NextLine();
    ShowCurrentLine();
  }
  DialogueTextManager* Parser() const { return parser_.get(); }
  // The text of every line shown, in order.
  const std::vector<std::string>& ShownLines() const { return shownLines_; }

 private:
  void ShowCurrentLine() { shownLines_.push_back(parser_->GetCurrentLine().DialogueLine); }
  std::unique_ptr<DialogueTextManager> parser_;
  std::vector<std::string> shownLines_;
};
