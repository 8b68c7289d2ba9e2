#pragma once
// The live trade view inside the trade window: the local and the partner's panel, the summary of
// what each side gains and gives, and the chat entry. While it is open the player camera's camera
// is off. Closing it leaves the current trade (nothing is sent when none is current). Both slot
// lists empty when the summary is to change: the trade window closes instead. Main thread only.
#include <memory>

#include "engine/MemberTable.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
}  // namespace Engine
class TradeReadyRejectMessage;
class UI_Trade2_Player;
class UI_Trade2_Summary;
class UserInfo;
struct TradeInfo;

class UI_Window_Trade_Trade2 : public KVRTWindow {
  KVRT_TYPE(UI_Window_Trade_Trade2, KVRTWindow, "UI_Window_Trade_Trade2")
  KVRT_MEMBERS(UI_Window_Trade_Trade2)

 public:
  UI_Window_Trade_Trade2() = default;
  UI_Window_Trade_Trade2(const UI_Window_Trade_Trade2& other);

  static UI_Window_Trade_Trade2* instance() { return instance_.get(); }

  Engine::Ref<UI_Trade2_Player> player_local, player_remote;
  Engine::Ref<UI_Trade2_Summary> summaryWindow;
  Engine::Ref<Engine::GameObject> groupBottom, groupLoading, groupTradeChatOn, groupTradeChatOff;

  void Setup(const std::shared_ptr<TradeInfo>& trade);
  void ShowSummary(bool show);
  void ShowUserWantsToMakeChanges();
  void Loading(bool value);
  void BtnClicked_Close();
  void OnTradeReadyReject(TradeReadyRejectMessage& message);
  std::shared_ptr<UserInfo> User_Local() const;
  const std::shared_ptr<UserInfo>& User_Partner() const { return _userInfoPartner; }
  bool SummaryShown() const;

 protected:
  void MAwake() override;
  void OnOpen() override;
  void OnClose() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void StopListening();

  inline static Engine::Ref<UI_Window_Trade_Trade2> instance_;
  std::shared_ptr<UserInfo> _userInfoPartner;
  bool listening_ = false;
};
