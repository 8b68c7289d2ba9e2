/*
 * Runs the pack window, which has a tabbed view for a player in a pack and another view for a
 * player without one. MUpdate is the hub: it shows the view that fits the pack state and calls
 * ShowTab when the desired tab differs from the current one, so other code only sets the desired
 * tab. Button handlers check their conditions and pass the work to the pack manager, request
 * handler or room manager. Table refreshes are spread over several frames, and their delayed steps
 * check that the window still exists. Chat sending shares one counter, which VerifyChat drains
 * over time.
 */
#include "ui/social/UI_Window_Packs.h"

#include <cstdlib>
#include <utility>

#include "core/CoreSceneBehaviourExtensions.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/LCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "dens/DenManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "engine/WidgetKitLayout.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/PackXtHandler.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "model/PackMemberInfo.h"
#include "ui/framework/ButtonsByName.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/input/KeyboardManager.h"
#include "ui/social/PackTabLists.h"
#include "ui/social/PackUtils.h"
#include "ui/social/UI_Window_AlphaQuiz.h"
#include "ui/social/UI_Window_PackAllegiance.h"
#include "util/InvariantNumber.h"
#include "world/RoomManager.h"
#include "world/Missions.h"

namespace {

// VerifyChat reads this one setting twice: as a float for the time that frees one message, and as
// an integer for the number of messages allowed.
constexpr const char* kChatLimitSetting = "45930";

// My role in my pack; none without a member record.
int32_t MyPackRole() {
  const auto me = UserInfo::Me::User();
  const auto member = me ? me->packMemberInfo() : nullptr;
  return member ? member->role : -1;
}

bool IsPackAdmin(int32_t role) {
  return role == static_cast<int32_t>(PackRole::LEADER) || role == static_cast<int32_t>(PackRole::OWNER);
}

bool ParsesAsInt32(const std::string& text) {
  int32_t value = 0;
  return Invariant::TryParseInt32(text, value);
}

}  // namespace

// Skips unset references and objects already in the wanted state. MUpdate calls this for many
// objects on each run, so SetActive is reached only on a real change.
void UI_Window_Packs::ShowPackObject(const Engine::Ref<Engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

void UI_Window_Packs::OpenWindow() {
  // A true result means the feature is held back and its popup has been raised, so the window is
  // not opened.
  if (PackManager::PopupPacksUnderConstruction()) return;
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(KVRTWindowManager::OpenBundledWindow(windowId, nullptr));
}

void UI_Window_Packs::CloseWindow() { KVRTWindowManager::CloseWindow(windowId, true, false); }

// --- life cycle ---

void UI_Window_Packs::MAwake() {
  KVRTWindow::MAwake();
  exists = true;
  // Binding belongs to awakening rather than to OnOpen, so opening the same window again does not
  // add the handlers a second time.
  BindButtons();
}

void UI_Window_Packs::MStart() {
  KVRTWindow::MStart();
  CoreMessageManager::AddListener("OnKeyboard", this, &UI_Window_Packs::OnKeyboard);
  // Remembers that the listener was added, so MOnDestroy removes it only if MStart ran.
  _keyboardListening = true;
}

void UI_Window_Packs::BindButtons() {
  using W = UI_Window_Packs;
  BindButtonsByName<W>(this, {{"btn_Close", &W::BtnClicked_Close},
                              {"btn_TakeQuiz", &W::BtnClicked_TakeQuiz},
                              {"btn_StartAPack", &W::BtnClicked_StartAPack},
                              {"btn_GotoHideout", &W::BtnClicked_GotoHideout},
                              {"btn_GotoHideout_Pack", &W::BtnClicked_GotoHideout_Pack},
                              {"btn_GotoHideout_Alpha", &W::BtnClicked_GotoHideout_Alpha},
                              {"btn_LeavePack", &W::BtnClicked_LeavePack},
                              {"btn_DisbandPack", &W::BtnClicked_DisbandPack},
                              {"btn_RevokeRequest", &W::BtnClicked_RevokeRequest}});
}

void UI_Window_Packs::BtnClicked_Close() { CloseWindow(); }

void UI_Window_Packs::OnOpen() {
  instance_ = this;
  KVRTWindow::OnOpen();
  if (PackManager::inPack()) {
    // With the settings tab already wanted, the language check and its popup are skipped.
    // Otherwise a language mismatch forces the settings tab; without one, a tab chosen earlier is
    // kept and only NONE becomes the chat tab.
    if (_desiredTab != ETab::PACKSETTINGS) {
      if (PopupDifferentLanguage()) _desiredTab = ETab::PACKSETTINGS;
      else if (_desiredTab == ETab::NONE) _desiredTab = ETab::PACKCHAT;
    }
    // Raised before the request goes out, so even an immediate answer finds it set. It is static,
    // which lets the delayed step clear it without capturing the window; that step is scheduled
    // only if the window is still active and enabled when the members arrive.
    _requestingMembers = true;
    Engine::Ref<UI_Window_Packs> self(this);
    PackManager::GetPackMembers(PackManager::MyPack(), [self](const auto&) {
      if (!self || !self->gameObject()->activeInHierarchy() || !self->enabled()) return;
      OV::Waiters::WaitController::DoAfterFrames(3, [] { _requestingMembers = false; });
    });
    UpdateGlobalPackInfo();
  } else {
    PackTabLists::SetupPackInvites();
  }
  KVRTWindowManager::CloseWindow("UI_Window_BubbleChat", false, false);
  Dbg::Log(std::string("#Packs# Pack window opened ") + (PackManager::inPack() ? "on the pack" : "without a pack"));
}

void UI_Window_Packs::OnClose() {
  KVRTWindow::OnClose();
  Dbg::Log("#Packs# Pack window closed");
  // Another window may have registered itself since, so the pointer is cleared only when it still
  // refers to this one.
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_Window_Packs::MOnEnable() {
  KVRTWindow::MOnEnable();
  ShowPackObject(grpOnOff, PackManager::packsEnabled);
}

void UI_Window_Packs::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  // Undoes what may still call back later: the keyboard listener, the running keyboard tween and
  // the reposition handler that RefreshView may have left on a table.
  if (_keyboardListening) CoreMessageManager::RemoveListener("OnKeyboard", this, &UI_Window_Packs::OnKeyboard);
  _keyboardListening = false;
  if (_keyboardTween) _keyboardTween->Kill();
  _keyboardTween = nullptr;
  if (_repositionTable) _repositionTable->onReposition.Remove(_repositionToken);
  if (instance_.get() == this) instance_ = nullptr;
  exists = false;
}

void UI_Window_Packs::MUpdate() {
  KVRTWindow::MUpdate();
  const auto pack = PackManager::MyPack();
  if (pack) {
    ShowPackObject(packSettings.groupPendingNameModeration, pack->NamePendingApproval());
    ShowPackObject(packSettings.groupNameRejected, pack->NeedsNewName());
  }
  const bool inPack = PackManager::inPack();
  ShowPackObject(grpOnOff, PackManager::packsEnabled);
  ShowPackObject(grpNoPack, !inPack);
  ShowPackObject(grpPack, inPack);
  // Both tests are needed: the code below reads the pack record, so being in a pack is not enough
  // while that record is null.
  if (inPack && pack) {
    // Returning here also skips VerifyChat, so the chat counter does not drain while this popup
    // condition holds.
    if (PackManager::PopupPacksUnderConstruction()) return;
    if (_desiredTab == ETab::NONE) _desiredTab = ETab::PACKCHAT;
    ShowPackObject(packChat.groupTabUnselected, _desiredTab != ETab::PACKCHAT);
    ShowPackObject(packInfo.groupTabUnselected, _desiredTab != ETab::PACKINFO);
    ShowPackObject(packSettings.groupTabUnselected, _desiredTab != ETab::PACKSETTINGS);
    ShowPackObject(packLeaderboards.groupTabUnselected, _desiredTab != ETab::PACKLEADERBOARDS);
    // Exactly one of the two groups is shown: a pack of 1 can only be disbanded, while in a pack
    // of 2 or more the player can only leave.
    ShowPackObject(packSettings.groupLeave, pack->MemberCount() > 1);
    ShowPackObject(packSettings.groupDisband, pack->MemberCount() < 2);
    // ShowTab can raise a popup and refill lists, so it runs only on a change. It ends by making
    // the two tabs equal, which stops it from running again on the next update.
    if (_currentTab != _desiredTab) ShowTab();
  }
  VerifyChat(Engine::Time::deltaTime());
}

// Only records the wish; the next MUpdate carries out the switch. Outside a pack the call is
// ignored, so no tab is preselected for a pack joined later.
void UI_Window_Packs::SetDesiredTab(ETab tab) {
  if (PackManager::inPack()) _desiredTab = tab;
}

// Settings is the one tab exempt from the language check, since it is where a mismatch sends the
// player. For the other tabs the check comes before any list is opened, so a refused tab is never
// filled.
void UI_Window_Packs::ShowTab() {
  ShowPackObject(packChat.groupHideoutSubMenu, false);
  if (_desiredTab == ETab::PACKSETTINGS) {
    OpenPackSettingsTab();
  } else if (PopupDifferentLanguage()) {
    // Rewriting the wish makes the visibility lines below show settings, and keeps MUpdate from
    // asking for the refused tab again.
    _desiredTab = ETab::PACKSETTINGS;
    OpenPackSettingsTab();
  }
  else if (_desiredTab == ETab::PACKINFO) PackTabLists::OpenPackInfoTab();
  else if (_desiredTab == ETab::PACKCHAT) PackTabLists::OpenPackChatTab();
  ShowPackObject(grpPackChat, _desiredTab == ETab::PACKCHAT);
  ShowPackObject(grpPackInfo, _desiredTab == ETab::PACKINFO);
  ShowPackObject(grpPackSettings, _desiredTab == ETab::PACKSETTINGS);
  ShowPackObject(grpPackLeaderboards, _desiredTab == ETab::PACKLEADERBOARDS);
  // Must follow the language check, which may have replaced the desired tab.
  _currentTab = _desiredTab;
  const Engine::Ref<Engine::GameObject>* buttons[] = {&packChat.group, &packInfo.group, &packSettings.group,
                                                      &packLeaderboards.group};
  // Shrinks all four tab buttons first and then restores the selected one to full size, so the
  // previously selected button needs no tracking.
  for (const auto* button : buttons)
    if (*button) (*button)->transform()->SetLocalScale(Engine::Vector3(0.8f, 0.8f, 0.8f));
  const Engine::Ref<Engine::GameObject>& current = _currentTab == ETab::PACKCHAT       ? packChat.group
                                                   : _currentTab == ETab::PACKINFO     ? packInfo.group
                                                   : _currentTab == ETab::PACKSETTINGS ? packSettings.group
                                                                                       : packLeaderboards.group;
  if (current) current->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
}

// More than a test: each call that finds a mismatch queues another popup, so callers should ask
// once per user action and never on every update. Without a pack there is nothing to compare and
// the answer is false.
bool UI_Window_Packs::PopupDifferentLanguage() {
  const auto pack = PackManager::MyPack();
  if (!pack || pack->language == static_cast<int32_t>(UserInfo::Me::AccountLanguageId())) return false;
  KVRTWindowManager::QueuePopupOK(
      LocalizationChartData::Format("45191", {LanguageIDUtil::GetLanguageString(static_cast<LanguageId>(pack->language))}),
      LocalizationChartData::GetString("45192"));
  return true;
}

// --- settings ---

void UI_Window_Packs::UpdateGlobalPackInfo() {
  const auto pack = PackManager::MyPack();
  if (!pack) return Dbg::LogError("My pack info is null");
  for (const auto& label : packName)
    if (label) PackUtils::SetPackName(pack.get(), label.get());
  if (chatPackMembers) PackUtils::SetPackMembers(pack.get(), chatPackMembers.get());
  // Ranks differ by control: renaming and the crest need the owner, and renaming also needs the
  // pack's consent; the announcement and the lock are open to leaders too. Inviting is open to any
  // member while the pack is unlocked, so a plain member of a locked pack does not see the invite
  // group.
  const int32_t role = MyPackRole();
  const bool owner = role == static_cast<int32_t>(PackRole::OWNER);
  const bool admin = IsPackAdmin(role);
  ShowPackObject(packSettings.grpPackNameEdit, owner && pack->CanRename());
  ShowPackObject(packSettings.grpPackAnnouncementEdit, admin);
  ShowPackObject(packSettings.grpPackCrestEdit, owner);
  ShowPackObject(packSettings.grpInviteBuddies, admin || !pack->locked);
  ShowPackObject(packSettings.grpUnlockPack, admin);
}

// Copies the pack's values into the tab at the moment it opens. The lock and unlock buttons are
// opposites driven by the same flag, so one of them shows at a time.
void UI_Window_Packs::OpenPackSettingsTab() {
  const auto pack = PackManager::MyPack();
  if (!pack) return;
  if (packSettings.labelPackName) packSettings.labelPackName->text = pack->NameForDisplay();
  if (packSettings.labelPackAnnouncement) packSettings.labelPackAnnouncement->text = pack->announcement;
  PackUtils::SetAllegianceName(static_cast<PackAlpha>(pack->alpha), packSettings.labelPackAllegiance.get());
  ShowPackObject(packSettings.lockPackButton, !pack->locked);
  ShowPackObject(packSettings.unlockPackButton, pack->locked);
}

// Sends a request and changes nothing locally; the buttons are set from the pack's own flag when
// OpenPackSettingsTab runs.
void UI_Window_Packs::BtnClicked_LockPack() { PackXtHandler::RequestLockPack(true); }
void UI_Window_Packs::BtnClicked_UnlockPack() { PackXtHandler::RequestLockPack(false); }
void UI_Window_Packs::BtnClicked_Invite() { PackUtils::InviteBuddies(PackManager::MyPack()); }

void UI_Window_Packs::BtnClicked_StartAPack() {
  const auto me = UserInfo::Me::User();
  // A player without membership, or without a user record, is turned away silently.
  if (!me || !me->isMember()) return;
  const RoomManager* rooms = RoomManager::instance();
  // On the level where packs are started, the allegiance window opens at once; from anywhere else
  // StartPack takes over.
  if (rooms && rooms->CurrentLevelID() == PackUtils::kStartPackLevelDefId) {
    // TUFFLE (5) is never drawn here.
    UI_Window_PackAllegiance::Open(static_cast<PackAlpha>(Engine::Random::Range(0, 5)), false);
    return;
  }
  // Passes true only while the tween stands at its start; at a factor of 0.4 or 1 it passes false,
  // so repeated clicks alternate the direction.
  if (tweenPosition) tweenPosition->Play(tweenPosition->tweenFactor() <= 0);
  PackUtils::StartPack();
}

void UI_Window_Packs::BtnClicked_LeavePack() { PackManager::LeavePack(); }
void UI_Window_Packs::BtnClicked_DisbandPack() { PackManager::DisbandPack(); }

// --- the no-pack view ---

void UI_Window_Packs::UpdateOutgoingJoinRequest() {
  const auto& requests = UserInfo::Me::MyPackRequests;
  ShowPackObject(packNone.groupJoinRequest, !requests.empty());
  if (requests.empty()) return;
  // Only the first entry of the request map is shown, even if there are several. The id is stored
  // before the pack's details arrive, so the pack info button can already use it.
  packNone.requestedPackID = requests.begin()->first;
  // Blanks the old text, so the label does not name a previous pack while the new details are
  // being fetched.
  if (packNone.labelJoinRequest) packNone.labelJoinRequest->text.clear();
  Engine::Ref<UI_Window_Packs> self(this);
  PackManager::GetPackInfo(packNone.requestedPackID, [self](std::shared_ptr<PackInfo> pack) {
    if (!self || !pack || !pack->IsValid()) return;
    if (self->packNone.textureRequestedPacksCrest)
      PackUtils::SetPackCrest(pack.get(), self->packNone.textureRequestedPacksCrest.get());
    // Kept on the window because the revoke question inserts the same name.
    self->packNone._requestedPackName = "[D4D4D4FF]" + pack->NameForDisplay() + "[-]";
    if (self->packNone.labelJoinRequest)
      self->packNone.labelJoinRequest->text = LocalizationChartData::Format("45822", {self->packNone._requestedPackName});
  });
}

void UI_Window_Packs::BtnClicked_RevokeRequest() {
  Engine::Ref<UI_Window_Packs> self(this);
  KVRTWindowManager::QueuePopupYesNo(LocalizationChartData::Format("45821", {packNone._requestedPackName}), "",
                                     [self](const std::string& button) {
                                       // The answer comes after this method has returned, so the
                                       // window is checked again; any button other than "btn_yes"
                                       // leaves the request alone.
                                       if (button == "btn_yes" && self) self->OnRevokeConfirm();
                                     },
                                     LocalizationChartData::GetString("19638"), LocalizationChartData::GetString("2561"));
}

void UI_Window_Packs::OnRevokeConfirm() {
  // Looks again because the request may have been answered or withdrawn while the question was on
  // screen. Without this test, begin() on an empty map would be dereferenced below.
  if (UserInfo::Me::MyPackRequests.empty()) {
    KVRTWindowManager::QueuePopupOK("No Outgoing Pack Requests Found", "");
    return;
  }
  PackManager::DeleteJoinRequest(UserInfo::Me::MyPackRequests.begin()->first);
  UpdateOutgoingJoinRequest();
}

void UI_Window_Packs::BtnCLicked_JoinRequestOpenPackInfo() { PackUtils::OpenPackInfoWindow(packNone.requestedPackID); }

void UI_Window_Packs::BtnClicked_TakeQuiz() {
  UI_Window_AlphaQuiz::OpenWindow();
  Close(true, false);
}

void UI_Window_Packs::BtnClicked_GotoHideout() {
  Engine::GameObject* menu = packChat.groupHideoutSubMenu.get();
  if (!menu) return;
  // The button is a toggle: a second click closes the submenu and returns before the destination
  // buttons are touched.
  if (menu->activeSelf()) return menu->SetActive(false);
  menu->SetActive(true);
  // Hides the button for the hideout the player is already standing in.
  ShowPackObject(packChat.groupButtonPackHideout, !DenManager::PackHideout());
  ShowPackObject(packChat.groupButtonAlphaHideout, !DenManager::AlphaHideout());
}

void UI_Window_Packs::GotoHideout(bool pack) {
  if (pack && DenManager::PackHideout()) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString("45889"), LocalizationChartData::GetString("45890"));
    return;
  }
  // All refusals come before the mission update, so a trip that is turned down earns no progress.
  if (PopupDifferentLanguage() || PackManager::PopupPacksUnderConstruction()) return;
  if (pack) {
    Missions::UpdateMissionProgress("81346", "81349", 1);
    RoomManager::LoadHideoutLevel();
    return;
  }
  const auto myPack = PackManager::MyPack();
  if (!myPack) return;
  static constexpr const char* kAlphaHideouts[] = {"64648", "64651", "64652", "64649", "64653", "64650"};
  // The alpha value indexes the six-entry table directly, so it must lie in 0 to 5: alpha 2 gives
  // "64652", while 6 or -1 stops here. The level's definition is checked next, again before any
  // mission progress is recorded.
  if (myPack->alpha < 0 || myPack->alpha > 5) return;
  const char* level = kAlphaHideouts[myPack->alpha];
  if (!LevelChartData::HasDefWithDefID(level)) return;
  Missions::UpdateMissionProgress("81346", "81352", 1);
  RoomManager::TeleportToLevel(level, false);
}

// --- table refreshing ---

void UI_Window_Packs::RefreshView(bool resetScroll) {
  const bool inPack = PackManager::inPack();
  // Outside a pack the desired tab may still hold an old value, so NONE is forced and the no-pack
  // table is refreshed. In a pack, a tab that is still NONE ends at that table too.
  switch (inPack ? _desiredTab : ETab::NONE) {
    case ETab::PACKCHAT: return RefreshView(packChat.table.get(), packChat.scrollview.get(), resetScroll);
    case ETab::PACKINFO: return RefreshView(packInfo.tableAll.get(), packInfo.scrollview.get(), resetScroll);
    case ETab::PACKSETTINGS: return RefreshView(packSettings.table.get(), packSettings.scrollview.get(), resetScroll);
    case ETab::PACKLEADERBOARDS:
      return RefreshView(packLeaderboards.table.get(), packLeaderboards.scrollview.get(), resetScroll);
    case ETab::NONE: break;
  }
  RefreshView(packNone.table.get(), packNone.scrollview.get(), resetScroll);
}

// First half of a two-pass layout: the table is switched off, switched on three frames later, and
// laid out; its reposition event then starts the second pass in OnTableReposition. The targets are
// stored on the window because that event carries no arguments, so if two refreshes overlap, the
// later call's targets are used. A null table only replaces the stored targets.
void UI_Window_Packs::RefreshView(Engine::UITable* table, Engine::UIScrollView* scrollView, bool resetScroll) {
  if (resetScroll && scrollView) scrollView->ResetPosition();
  _tableToRepo = table;
  _scrollViewToRepo = scrollView;
  _resetScroll = resetScroll;
  if (!table) return;
  table->gameObject()->SetActive(false);
  LCR* runner = LCR::instance();
  if (!runner) return;
  Engine::Ref<UI_Window_Packs> self(this);
  Engine::Ref<Engine::UITable> target(table);
  CoreSceneBehaviourExtensions::DoAfterThreeFrames(runner, [self, target] {
    if (!self || !target) return;
    target->gameObject()->SetActive(true);
    // The token belongs to the table stored beside it, so the old handler is removed before either
    // is replaced. This keeps at most one handler registered at a time.
    if (self->_repositionTable) self->_repositionTable->onReposition.Remove(self->_repositionToken);
    self->_repositionTable = target;
    // Added before Reposition is called, since that is the layout it has to hear about.
    self->_repositionToken = target->onReposition.Add([self] {
      if (self) self->OnTableReposition();
    });
    target->Reposition();
  });
}

void UI_Window_Packs::OnTableReposition() {
  // A local copy, because another refresh may replace the stored table during the three-frame wait
  // below.
  Engine::Ref<Engine::UITable> table = _tableToRepo;
  if (_resetScroll && _scrollViewToRepo) _scrollViewToRepo->ResetPosition();
  if (!table) return;
  // Makes the handler fire once. Left in place, the second Reposition below would call this method
  // again, and the refresh would repeat without end.
  if (_repositionTable) _repositionTable->onReposition.Remove(_repositionToken);
  _repositionTable = nullptr;
  LCR* runner = LCR::instance();
  if (!runner) return;
  Engine::Ref<UI_Window_Packs> self(this);
  CoreSceneBehaviourExtensions::DoAfterThreeFrames(runner, [self, table] {
    if (!self || !table) return;
    table->Reposition();
    // Two tables need a finishing step after the second layout: the member list is sorted, and the
    // no-pack view is scrolled back to its start.
    if (table.get() == self->packInfo.tableAll.get()) PackTabLists::TableMembersSort();
    else if (table.get() == self->packNone.table.get() && self->packNone.scrollview)
      self->packNone.scrollview->ResetPosition();
  });
}

// --- chat ---

void UI_Window_Packs::OnKeyboard(KeyboardMessage& message) {
  Engine::UIWidget* widget = packChat.keyboardControlWidget.get();
  if (!widget) return;
  // -1 means not yet measured. The resting offset is read once, on the first keyboard message;
  // reading it on each message could pick up an offset already raised by the keyboard.
  if (_chatControlWidgetStartValue == -1) _chatControlWidgetStartValue = widget->bottomAnchorOffset;
  // With a resting offset of 20 and a keyboard height of 300, opening aims for 520 and closing
  // returns to 20.
  const int32_t target = _chatControlWidgetStartValue + (message.opened ? message.keyboardH + 200 : 0);
  if (packChat.scrollBar) packChat.scrollBar->SetValue(1);
  // Stops the earlier movement first, or two tweens would write the same offset when the keyboard
  // opens and closes quickly.
  if (_keyboardTween) _keyboardTween->Kill();
  Engine::Ref<Engine::UIWidget> input(widget);
  Engine::TweenValue end;
  end.v[0] = static_cast<float>(target);
  // Animates the integer offset through a float. Both functions check the widget, since it may be
  // destroyed while the tween is running.
  _keyboardTween = Engine::Tween::To(
      [input] {
        Engine::TweenValue now;
        if (input) now.v[0] = static_cast<float>(input->bottomAnchorOffset);
        return now;
      },
      [input](const Engine::TweenValue& value) {
        if (input) input->bottomAnchorOffset = static_cast<int32_t>(value.v[0]);
      },
      end, 1, 0.3f);
  _keyboardTween->SetEase(Engine::Ease::InOutCubic).SetSnapping(true).SetTarget(widget);
}

void UI_Window_Packs::ChatSquelchPopup() {
  KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString("45941"), LocalizationChartData::GetString("45940"));
}

void UI_Window_Packs::BtnClicked_Chat() { Chat(inputPackChat ? inputPackChat->value() : std::string()); }

// A refused message leaves the typed text in place, because the input is cleared only after
// sending. The digit test looks at the input field and not at the argument: with "123" typed
// there, even a call with "hello" sends nothing.
void UI_Window_Packs::Chat(const std::string& text) {
  if (_chatSquelched) return ChatSquelchPopup();
  // Digits alone are a phrase id to every receiver: the window's own input decides, as it does.
  if (inputPackChat && ParsesAsInt32(inputPackChat->value())) return;
  PackXtHandler::SendPackChatMessage(text);
  if (inputPackChat) inputPackChat->SetValue("");
  ++_chatsSquelchSent;
}

// Counts against the same limit as typed chat. The result tells the caller whether the phrase was
// sent.
bool UI_Window_Packs::BubbleChat(const std::string& phraseDefId) {
  if (_chatSquelched) {
    ChatSquelchPopup();
    return false;
  }
  PackXtHandler::SendPackBubbleChat(phraseDefId);
  ++_chatsSquelchSent;
  return true;
}

// Works like a leaking bucket: each send adds one and each elapsed period takes one away. With a
// setting of 5, a count of 5 blocks chat, and 5 time units later the count is 4. The flag is
// computed before the drain, so the block lifts on the following call.
void UI_Window_Packs::VerifyChat(float deltaTime) {
  // -1 marks values not yet loaded. While the chart lacks the setting, each call tries again and
  // measures nothing.
  if (_chatSquelchTime == -1 || _chatsSquelchSentMax == -1) {
    if (!GlobalChartData::HasDefWithDefID(kChatLimitSetting)) return;
    _chatSquelchTime = GlobalChartData::GetFloatWithDefID(kChatLimitSetting);
    _chatSquelchTimer = _chatSquelchTime;
    _chatsSquelchSentMax = GlobalChartData::GetIntWithDefID(kChatLimitSetting);
    return;
  }
  // Idle state: the drain goes one below zero and stops at -1 with a full timer. From there, a
  // limit of 5 is reached after six sends, as the first only brings the count back to 0.
  if (_chatsSquelchSent < 0) {
    _chatSquelchTimer = _chatSquelchTime;
    _chatSquelched = false;
    return;
  }
  _chatSquelched = _chatsSquelchSent >= _chatsSquelchSentMax;
  if (_chatSquelchTimer > 0) {
    _chatSquelchTimer -= deltaTime;
    if (_chatSquelchTimer <= 0) {
      --_chatsSquelchSent;
      _chatSquelchTimer = _chatSquelchTime;
    }
  }
}

// Describes the nested chat-tab block, which the window's own table below lists as the single
// field "packChat".
Engine::MemberTable UI_Window_Packs::PackChatTabInfo::MakeMemberTable() {
  using C = UI_Window_Packs::PackChatTabInfo;
  return Engine::MemberTableBuilder<C>("UI_Window_Packs.PackChatTabInfo")
      .Field("keyboardControlWidget", &C::keyboardControlWidget)
      .Field("scrollBar", &C::scrollBar)
      .Field("groupHideoutSubMenu", &C::groupHideoutSubMenu)
      .Field("groupButtonAlphaHideout", &C::groupButtonAlphaHideout)
      .Field("groupButtonPackHideout", &C::groupButtonPackHideout)
      .Build();
}

// "packName" is one entry although it holds several labels; UpdateGlobalPackInfo loops over them
// and skips the unset ones.
Engine::MemberTable UI_Window_Packs::MakeMemberTable() {
  using W = UI_Window_Packs;
  return Engine::MemberTableBuilder<W>("UI_Window_Packs")
      .Base<KVRTWindow>()
      .Field("grpOnOff", &W::grpOnOff)
      .Field("grpNoPack", &W::grpNoPack)
      .Field("grpPack", &W::grpPack)
      .Field("grpPackChat", &W::grpPackChat)
      .Field("grpPackInfo", &W::grpPackInfo)
      .Field("grpPackSettings", &W::grpPackSettings)
      .Field("grpPackLeaderboards", &W::grpPackLeaderboards)
      .Field("packChat", &W::packChat)
      .Field("tweenPosition", &W::tweenPosition)
      .Field("inputPackChat", &W::inputPackChat)
      .Field("chatPackMembers", &W::chatPackMembers)
      .Field("packName", &W::packName)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Packs);
