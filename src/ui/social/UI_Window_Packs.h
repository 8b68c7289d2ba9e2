#pragma once
// The pack home window ("UI_Window_Packs"): the no-pack view or the pack view with its tabs, the
// settings the player's role allows, pack chat with its rate limit (global "45930": float the
// seconds after which one counted send is forgiven, integer the sends allowed; missing, never
// held back), and the trips to the hideouts. A pack of another language keeps the window on its
// settings tab and queues "45191"/"45192" at every opening, tab change and hideout trip. `exists`
// is true while a window object exists (the HUD reads it). An opening in a pack asks for the
// members and holds `requestingMembers` until three frames after the answer. The no-pack view shows
// the player's own pending request to join ("45822" with the pack's coloured name) and revokes it
// ("45821"). The feed, member, invite and leaderboard lists are not built here (PackTabLists).
// `RefreshView` hides the desired tab's table, shows and lays it out three frames later (on the
// level routine runner) and lays it out once more three frames after that. The chat input area
// rises over the on-screen keyboard ("OnKeyboard": its keyboard height + 200 above its resting
// bottom offset, in 0.3 s); the hideout button opens and shuts the sub-menu of the trips, which
// offers no trip to the hideout the player is in, and shuts when the tab changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Tween;
class UIInput;
class UILabel;
class UIProgressBar;
class UIScrollView;
class UITable;
class UITexture;
class UITweenPosition;
class UIWidget;
}  // namespace Engine
class KeyboardMessage;
struct PackInfo;

class UI_Window_Packs : public KVRTWindow {
  KVRT_TYPE(UI_Window_Packs, KVRTWindow, "UI_Window_Packs")
  KVRT_MEMBERS(UI_Window_Packs)

 public:
  enum class ETab : int32_t { NONE = 0, PACKCHAT = 1, PACKINFO = 2, PACKSETTINGS = 3, PACKLEADERBOARDS = 4 };
  static constexpr const char* windowId = "UI_Window_Packs";

  struct TabInfo {
    Engine::Ref<Engine::GameObject> group, groupTabUnselected;
    Engine::Ref<Engine::UITable> table;
    Engine::Ref<Engine::UIScrollView> scrollview;
  };
  // The information tab lays its rows out in one table of its own.
  struct PackInfoTabInfo {
    Engine::Ref<Engine::GameObject> group, groupTabUnselected;
    Engine::Ref<Engine::UITable> tableAll;
    Engine::Ref<Engine::UIScrollView> scrollview;
  };
  struct PackNone : TabInfo {
    Engine::Ref<Engine::GameObject> groupJoinRequest;
    Engine::Ref<Engine::UITexture> textureRequestedPacksCrest;
    Engine::Ref<Engine::UILabel> labelJoinRequest;
    int32_t requestedPackID = 0;
    std::string _requestedPackName;
  };
  // The chat tab: its input area (anchored at its bottom), the feed's vertical scroll bar and the
  // hideout sub-menu with its two trip buttons.
  struct PackChatTabInfo : TabInfo {
    KVRT_MEMBERS(PackChatTabInfo)

   public:
    Engine::Ref<Engine::UIWidget> keyboardControlWidget;
    Engine::Ref<Engine::UIProgressBar> scrollBar;
    Engine::Ref<Engine::GameObject> groupHideoutSubMenu, groupButtonAlphaHideout, groupButtonPackHideout;
  };
  struct PackSettingsTabInfo : TabInfo {
    Engine::Ref<Engine::GameObject> lockPackButton, unlockPackButton, groupLeave, groupDisband,
        groupPendingNameModeration, groupNameRejected, grpPackNameEdit, grpPackAnnouncementEdit, grpPackCrestEdit,
        grpInviteBuddies, grpUnlockPack;
    Engine::Ref<Engine::UILabel> labelPackName, labelPackAnnouncement, labelPackAllegiance;
  };

  UI_Window_Packs() = default;
  UI_Window_Packs(const UI_Window_Packs& other) = default;

  static UI_Window_Packs* instance() { return instance_.get(); }
  inline static bool exists = false;
  static void OpenWindow();
  static void CloseWindow();

  // --- chat ---
  void Chat(const std::string& text);
  bool BubbleChat(const std::string& phraseDefId);
  void VerifyChat(float deltaTime);
  bool chatSquelched() const { return _chatSquelched; }

  // --- tabs and settings ---
  void BtnClicked_PackChat() { SetDesiredTab(ETab::PACKCHAT); }
  void BtnClicked_PackInfo() { SetDesiredTab(ETab::PACKINFO); }
  void BtnClicked_PackSettings() { SetDesiredTab(ETab::PACKSETTINGS); }
  void BtnClicked_Chat();
  void BtnClicked_LockPack();
  void BtnClicked_UnlockPack();
  void BtnClicked_Invite();
  void BtnClicked_StartAPack();
  void BtnClicked_TakeQuiz();
  void BtnClicked_Close();
  void BtnClicked_LeavePack();
  void BtnClicked_DisbandPack();
  void BtnClicked_RevokeRequest();
  void BtnCLicked_JoinRequestOpenPackInfo();
  void UpdateOutgoingJoinRequest();
  static bool requestingMembers() { return _requestingMembers; }
  void BtnClicked_GotoHideout();
  void BtnClicked_GotoHideout_Pack() { GotoHideout(true); }
  void BtnClicked_GotoHideout_Alpha() { GotoHideout(false); }
  bool PopupDifferentLanguage();
  void UpdateGlobalPackInfo();
  void OpenPackSettingsTab();
  ETab desiredTab() const { return _desiredTab; }
  ETab currentTab() const { return _currentTab; }

  // --- table refreshing ---
  void RefreshView(bool resetScroll);
  void RefreshView(Engine::UITable* table, Engine::UIScrollView* scrollView, bool resetScroll);

  Engine::Ref<Engine::GameObject> grpOnOff, grpNoPack, grpPack, grpPackChat, grpPackInfo, grpPackSettings,
      grpPackLeaderboards;
  void OnKeyboard(KeyboardMessage& message);
  int32_t chatControlWidgetStartValue() const { return _chatControlWidgetStartValue; }

  PackChatTabInfo packChat;
  TabInfo packLeaderboards;
  PackInfoTabInfo packInfo;
  PackNone packNone;
  PackSettingsTabInfo packSettings;
  Engine::Ref<Engine::UITweenPosition> tweenPosition;
  Engine::Ref<Engine::UIInput> inputPackChat;
  Engine::Ref<Engine::UILabel> chatPackMembers;
  std::vector<Engine::Ref<Engine::UILabel>> packName;

 protected:
  void MAwake() override;
  void MStart() override;
  void OnOpen() override;
  void OnClose() override;
  void MOnEnable() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void SetDesiredTab(ETab tab);
  void ShowTab();
  void GotoHideout(bool pack);
  void ChatSquelchPopup();
  static void ShowPackObject(const Engine::Ref<Engine::GameObject>& object, bool on);

  void OnRevokeConfirm();
  void BindButtons();
  void OnTableReposition();

  Engine::Ref<Engine::UITable> _tableToRepo;
  Engine::Ref<Engine::UIScrollView> _scrollViewToRepo;
  bool _resetScroll = false;
  // The table whose next layout OnTableReposition waits for, and its listener.
  Engine::Ref<Engine::UITable> _repositionTable;
  uint64_t _repositionToken = 0;
  // The resting bottom offset of the chat input area, -1 until the first keyboard message.
  int32_t _chatControlWidgetStartValue = -1;
  std::shared_ptr<Engine::Tween> _keyboardTween;
  bool _keyboardListening = false;

  inline static Engine::Ref<UI_Window_Packs> instance_;
  inline static bool _requestingMembers = false;
  ETab _desiredTab = ETab::NONE;
  ETab _currentTab = ETab::NONE;
  float _chatSquelchTimer = 0;
  float _chatSquelchTime = -1;
  int32_t _chatsSquelchSent = 0;
  int32_t _chatsSquelchSentMax = -1;
  bool _chatSquelched = false;
};
