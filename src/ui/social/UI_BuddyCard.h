#pragma once
// The player card, least form: the user names it was opened for, in order, and a window
// "UI_BuddyCard" that names the player and starts a trade with them; `ToggleVisibility` shows or
// hides its content (`groupContent`, else its children) and records the last flag. Its trade offer is always
// off: the start-trade button sends the request with an empty offer and waits for the answer.
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine
class UserInfo;

class UI_BuddyCard : public KVRTWindow {
  KVRT_TYPE(UI_BuddyCard, KVRTWindow, "UI_BuddyCard")
  KVRT_MEMBERS(UI_BuddyCard)

 public:
  static constexpr const char* _windowId = "UI_BuddyCard";

  UI_BuddyCard() = default;
  UI_BuddyCard(const UI_BuddyCard& other) = default;

  // Records the name and opens the card for it (nothing opens without a routine runner).
  static void Open(const std::string& userName);
  using KVRTWindow::Open;
  static UI_BuddyCard* instance() { return instance_.get(); }
  inline static std::vector<std::string> openings;

  Engine::Ref<Engine::UILabel> labelUserName;

  void Setup(const std::string& userName);
  const std::shared_ptr<UserInfo>& user() const { return _user; }
  void BtnClicked_StartTrade();
  void BtnClicked_Close();
  void ToggleVisibility(bool show);
  bool contentShown = true;
  Engine::Ref<Engine::GameObject> groupContent;

 protected:
  void MAwake() override;
  void OnOpen() override;
  void OnClose() override;
  void MOnDestroy() override;

 private:
  inline static Engine::Ref<UI_BuddyCard> instance_;
  std::shared_ptr<UserInfo> _user;
};
