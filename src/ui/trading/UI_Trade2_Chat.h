#pragma once
// The live trade's chat entry: its chat history shows the trade's private chat; the tap label reads
// "59999" with the partner's display name once the partner's panel is set up; a tap opens the HUD's
// typed chat (or its phrase chat when the account may not type), and nothing once the social
// contract is agreed. Main thread only.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class UILabel;
}  // namespace Engine

class UI_Trade2_Chat : public ManagedBehaviour {
  KVRT_TYPE(UI_Trade2_Chat, ManagedBehaviour, "UI_Trade2_Chat")
  KVRT_MEMBERS(UI_Trade2_Chat)

 public:
  UI_Trade2_Chat() = default;
  UI_Trade2_Chat(const UI_Trade2_Chat& other) : ManagedBehaviour(other), labelTapToChat(other.labelTapToChat) {}

  Engine::Ref<Engine::UILabel> labelTapToChat;

  void BtnClicked_Chat();
  bool labelFilled() const { return _setup; }

 protected:
  void MStart() override;
  void MUpdate() override;

 private:
  bool _setup = false;
};
