// The animal window's account road: the first animal of a new account, guest creation ("lcg")
// or the fast pass ("afp"), the log-in with the new token, the avatar list and play; log out and
// log into an existing account.
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/LoginStatus.h"
#include "net/connection/ABTestManager.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/AvatarListMessage.h"
#include "net/replies/CreateGuestAccountMessage.h"
#include "core/messaging/EventID.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/requests/AccountXtHandler.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/RoomXtHandler.h"
#include "ui/account/TutorialManager.h"
#include "ui/account/UI_Window_Account_Login.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/hud/UI_HUD.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/stores/AttributionManager.h"
#include "util/DateTime.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

using Engine::Ref;
using AccountWindowT = UI_Window_AvatarCreate;
using AccountMode = UI_Window_AvatarCreate::Mode;

// Global chart id of the number of seconds after the last maintenance during which CreateAccount
// refuses to send a request.
constexpr const char* kMaintenanceTimer = "20352";
constexpr float kTimeoutSeconds = 10;
constexpr float kLoginPauseSeconds = 1;

void AccountShow(const Ref<Engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

std::string AccountText(const char* id) { return LocalizationChartData::GetString(id); }

// Without a room manager or a current level this answers false, so callers then take their
// in-world branch.
bool InMainMenu() {
  const RoomManager* rooms = RoomManager::instance();
  const LevelDef* level = rooms ? rooms->CurrentLevelDef() : nullptr;
  return level && level->levelType == ELevelType::MAIN_MENU;
}

}  // namespace

// --- entering the mode ---

void UI_Window_AvatarCreate::SetCreateAccountMode() {
  ++createAccountModes_;
  if (UI_Window_AvatarCreate* window = instance_.get()) {
    window->ApplyCreateAccountMode();
    return;
  }
  // The log-in window asks before the window has opened: the open applies it.
  pendingCreateAccountMode_ = true;
}

void UI_Window_AvatarCreate::ApplyCreateAccountMode() {
  // Cleared first, so a request left by SetCreateAccountMode is applied once and not again at the
  // next open.
  pendingCreateAccountMode_ = false;
  // A connected session keeps its user; without a connection the local user is dropped before the
  // mode and the buttons are set up.
  if (!NetworkManager::IsConnected()) UserInfo::Me::Clear();
  selectionMode.mode = AccountMode::AccountCreation;
  ApplyModeBasedSettings();
  BuildButtons(std::nullopt);
  if (UI_ProgressScreen* progress = UI_ProgressScreen::instance()) progress->Hide();
}

// Sets the mode one step later than the caller. The window may be gone after the yield, so self is
// checked before it is touched.
Engine::Routine UI_Window_AvatarCreate::AccountStartRoutine(Ref<AccountWindowT> self) {
  co_yield nullptr;
  if (!self) co_return;
  self->selectionMode.mode = AccountMode::AccountCreation;
  self->ApplyModeBasedSettings();
}

void UI_Window_AvatarCreate::SetLoggedIn() {
  if (labelUserName) {
    // With no user or an empty name the label keeps the text it already has.
    const auto me = UserInfo::Me::User();
    const std::string name = me ? me->GetUserName(true) : std::string();
    if (!name.empty()) labelUserName->text = name;
  }
  if (UI_HUD* hud = UI_HUD::instance()) hud->UpdateUsernameLabel();
  BuildButtons(std::nullopt);
  AccountShow(groupNameBadge, true);
}

void UI_Window_AvatarCreate::SetLoggedOut() {
  DestroyAvatar();
  pageSystemInfo->ClearAccessories();
  AccountShow(groupNameBadge, false);
}

// --- the next button and the chosen name ---

void UI_Window_AvatarCreate::BtnClicked_CreateAccount_Next() {
  // Starts from an empty record, so the ids of an earlier attempt can't leak into this one. The
  // animal is set here and AccountNameChosen adds the three name ids; without a previewed animal
  // avDefID keeps its default.
  createAccountInfo = CreateAccountInfo();
  ActorBase* preview = _spawnedAvatar.get();
  const auto def = preview && preview->info() ? preview->info()->Def() : nullptr;
  if (def) createAccountInfo.avDefID = def->defID;
  BtnClicked_CreateAvatar();
}

// Takes the chosen word ids, of which there must be at least three, and picks the road: the
// register window, the fast pass or guest creation on a live session, or a log-in first, after
// which OnLoginToCreate goes on.
void UI_Window_AvatarCreate::AccountNameChosen(const std::vector<std::string>& ids) {
  createAccountInfo.avNameDefID1 = ids[0];
  createAccountInfo.avNameDefID2 = ids[1];
  createAccountInfo.avNameDefID3 = ids[2];
  Loading(true);
  if (oldCreateAccount) {
    KVRTWindowManager::OpenWindow("UI_Window_Account_Register", nullptr);
    return;
  }
  // With a session the request can go out at once. The fast pass changes the current avatar of the
  // logged-in user, while CreateAccount asks for a new guest account.
  if (NetworkManager::IsLoggedIn()) {
    if (UserInfo::Me::NeedsFastPass()) DoFastPass();
    else CreateAccount();
    return;
  }
  if (NetworkManager::IsLoggingIn()) return;
  // Both listeners are in place before the log-in starts, so its answer can't arrive unheard.
  ListenFor(NetworkEventID::OnSfsLogin, true);
  ListenFor(EventID::OnLogin, true);
  NetworkManager::LoginToCreateAccount();
  StartTimeout();
}

void UI_Window_AvatarCreate::OnLoginToCreate(Message& message) {
  // A log-in event that comes while a creation is under way must not send a second creation
  // request.
  if (_isCreatingAccount) return;
  ListenFor(NetworkEventID::OnSfsLogin, false);
  CancelTimeout();
  if (!message.GetParam<bool>(EventParams::Success)) {
    ErrorLoading("32961");
    return;
  }
  // The wait for the log-in was cancelled above; the creation reply gets a full ten seconds of its
  // own, which OnCreateGuestAccount cancels.
  StartTimeout();
  CreateAccount();
}

// --- guest creation ---

void UI_Window_AvatarCreate::CreateAccount() {
  NetworkManager* network = NetworkManager::instance();
  // Without a network manager there is no maintenance time to respect, so a huge value stands in;
  // 1e18 still fits the int64_t cast below.
  const double since = network ? (DateTime::Now() - network->LastMaintenanceMode).TotalSeconds() : 1e18;
  const auto wholeSeconds = static_cast<int64_t>(since);
  // The cast drops the fraction and the limit itself still refuses: with a chart value of 60, 60.9
  // seconds becomes 60 and is refused, and creation opens at 61.
  if (wholeSeconds <= GlobalChartData::GetIntWithDefID(kMaintenanceTimer, 0)) {
    KVRTWindowManager::QueuePopupOK(AccountText("32967"));
    return;
  }
  Loading(true);
  _isCreatingAccount = true;
  const auto def = AvatarChartData::GetDefWithDefID(createAccountInfo.avDefID, false);
  // Reported before the request goes out, so it counts attempts and not accounts made. An unknown
  // animal is reported with an empty name.
  AttributionManager::SendGuestCreationEvent(def ? def->defName : std::string());
  ListenFor(NetworkEventID::OnCreateGuestAccount, true);
  DBG_LOG("#AvatarCreate# lcg " + createAccountInfo.avDefID + " " + createAccountInfo.avNameDefID1 + " " +
          createAccountInfo.avNameDefID2 + " " + createAccountInfo.avNameDefID3);
  AccountXtHandler::RequestCreateGuestAccount(createAccountInfo);
}

void UI_Window_AvatarCreate::OnCreateGuestAccount(CreateGuestAccountMessage& reply) {
  CancelTimeout();
  ListenFor(NetworkEventID::OnCreateGuestAccount, false);
  // Any status below 1 is a failure. Two codes have texts of their own: -12 shows "17094", while 0
  // or an unlisted code such as -5 shows "3579".
  if (reply.Status < 1) {
    const char* text = reply.Status == -24 ? "21017" : reply.Status == -12 ? "17094" : "3579";
    // The creating flag stays set until the player closes the popup, so OnLoginToCreate ignores
    // log-in events until then. The popup may outlive the window, hence the check of self.
    ErrorLoading(text, [self = Ref<AccountWindowT>(this)] {
      if (!self) return;
      AccountShow(self->groupLoading, false);
      self->_isCreatingAccount = false;
    });
    return;
  }
  AccountShow(groupLoading, false);
  _isCreatingAccount = false;
  DBG_LOG("#AvatarCreate# Guest account " + reply.Username + " made; logging in with its token");
  // Saved before the log-in is tried, so the new account's name and token are kept even if that
  // log-in fails or the window closes first.
  NetworkManager::SetAndSaveLoginInfo(reply.Username, reply.AuthToken);
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(LoginAfterCreation(this, reply.Username, reply.AuthToken));
}

// Drops the present connection, pauses, then logs in as the new guest. The name and token are
// taken by value, because the routine goes on after the handler that owns the reply has returned.
Engine::Routine UI_Window_AvatarCreate::LoginAfterCreation(Ref<AccountWindowT> self, std::string userName, std::string token) {
  if (NetworkManager* network = NetworkManager::instance()) network->Disconnect(DisconnectReason::Manual);
  if (self) self->Loading(true);
  co_yield Engine::WaitForSeconds{kLoginPauseSeconds};
  // If the window went away during the pause, no log-in is made here.
  if (!self) co_return;
  // Started after the pause, so the log-in has the whole ten seconds.
  self->StartTimeout();
  // The name may have been chosen while logged in, when nothing listens for this log-in yet.
  self->ListenFor(EventID::OnLogin, true);
  NetworkManager::LoginWithToken(userName, token, ServerMode::RealServer);
}

// Handles one log-in answer and stops listening. Success only moves on to the avatar list, since
// Play needs the user's current avatar, which OnAvatarList takes once the list has come.
void UI_Window_AvatarCreate::OnLogin(Message& message) {
  ListenFor(EventID::OnLogin, false);
  CancelTimeout();
  const auto status = message.GetParam<LoginStatus>(EventParams::Status);
  if (status == LoginStatus::Success) {
    NetworkManager::SaveLoginInfo(false);
    ListenFor(NetworkEventID::OnAvatarList, true);
    return;
  }
  AccountShow(groupLoading, false);
  ErrorLoading(LoginErrorText(status));
}

// Gives the text id for a failed log-in; a status without a text of its own shares "32961" with a
// failed log-in before creation.
const char* UI_Window_AvatarCreate::LoginErrorText(LoginStatus status) {
  switch (status) {
    case LoginStatus::Error_ServerMaintenance: return "32967";
    case LoginStatus::Error_Suspended: return "32936";
    case LoginStatus::Error_Connection: return "32958";
    case LoginStatus::Error_AccountMaintenance: return "32966";
    case LoginStatus::Error_InUse: return "32960";
    case LoginStatus::Error_CredentialsInvalid: return "32957";
    default: return "32961";
  }
}

void UI_Window_AvatarCreate::OnAvatarList(AvatarListMessage& list) {
  ListenFor(NetworkEventID::OnAvatarList, false);
  const auto me = UserInfo::Me::User();
  // Only the player's own list starts play; a list of another user is ignored.
  if (list.IsMine && me) Play(me->CurrentAvInfo);
}

// --- the fast pass ---

void UI_Window_AvatarCreate::DoFastPass() {
  // The session stays as it is: no new account and no second log-in. The chosen animal and name
  // ids go out, and OnAvatarFastPass puts them on the local avatar.
  Loading(true);
  _isCreatingAccount = true;
  ListenFor(NetworkEventID::OnAvatarFastPass, true);
  DBG_LOG("#AvatarCreate# afp " + createAccountInfo.avDefID + " " + createAccountInfo.avNameDefID1 + " " +
           createAccountInfo.avNameDefID2 + " " + createAccountInfo.avNameDefID3);
  AvatarXtHandler::RequestAvatarFastPass(createAccountInfo);
}

void UI_Window_AvatarCreate::OnAvatarFastPass(AvatarFastPassMessage& reply) {
  ListenFor(NetworkEventID::OnAvatarFastPass, false);
  CancelTimeout();
  if (!reply.Success()) {
    ErrorLoading("2672");
    return;
  }
  const auto me = UserInfo::Me::User();
  // The reply is read only for success, so the changes are written to the local avatar from
  // createAccountInfo. Without a current avatar there is nothing to write to, and it counts as a
  // failure.
  const std::shared_ptr<AvatarInfo> avatar = me ? me->CurrentAvInfo : nullptr;
  if (!avatar) {
    Dbg::LogError("The fast pass answered without a current avatar");
    ErrorLoading("2672");
    return;
  }
  avatar->setDefID(createAccountInfo.avDefID);
  // The localized name is the three ids joined by bars: ids "11", "22" and "33" give "11|22|33".
  avatar->SetLocalizedName(createAccountInfo.avNameDefID1 + "|" + createAccountInfo.avNameDefID2 + "|" +
                           createAccountInfo.avNameDefID3);
  // The look follows the new animal's definition; an id missing from the chart leaves the look as
  // it was.
  if (const auto def = AvatarChartData::GetDefWithDefID(createAccountInfo.avDefID, false)) avatar->DefaultLook(*def);
  DBG_LOG("#AvatarCreate# Fast pass: animal " + avatar->defID() + " named " + avatar->LocalizedNameText());
  NetworkManager::SaveLoginInfo(false);
  // This is the very object held in CurrentAvInfo, so outside the main menu Play only closes the
  // window.
  Play(avatar);
}

// --- waiting and errors ---

void UI_Window_AvatarCreate::StartTimeout() {
  // Only the latest handle is kept in _timeout, and that is the one CancelTimeout can stop.
  if (GCR* runner = GCR::instance()) _timeout = runner->StartCoroutine(TimeoutRoutine(this));
}

Engine::Routine UI_Window_AvatarCreate::TimeoutRoutine(Ref<AccountWindowT> self) {
  co_yield Engine::WaitForSeconds{kTimeoutSeconds};
  // Done before the check of self, so the progress screen goes away even if the window is gone.
  CoreLoadingManager::HideProgressScreen();
  if (!self) co_return;
  // The routine is ending by itself, so the handle is dropped and a later CancelTimeout finds
  // nothing to stop.
  self->_timeout = Engine::Coroutine();
  // A log-in that arrives late must not start a creation after the player has been told of the
  // failure.
  self->ListenFor(NetworkEventID::OnSfsLogin, false);
  self->ErrorLoading("32958");
}

void UI_Window_AvatarCreate::CancelTimeout() {
  if (_timeout.IsRunning())
    if (GCR* runner = GCR::instance()) runner->StopCoroutine(_timeout);
  _timeout = Engine::Coroutine();
}

// The common way out of a failed step: takes down the loading displays, brings the window's UI
// back, then queues the popup. The optional onClosed runs when the popup answers.
void UI_Window_AvatarCreate::ErrorLoading(const std::string& textId, std::function<void()> onClosed) {
  CoreLoadingManager::HideProgressScreen();
  AccountShow(groupLoading, false);
  HideUI(false, false);
  KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString(textId), "",
                                  [onClosed = std::move(onClosed)](const std::string&) {
                                    // Most callers pass no function, and calling an empty
                                    // std::function would throw.
                                    if (onClosed) onClosed();
                                  });
}

// --- play ---

void UI_Window_AvatarCreate::BtnClicked_Play() {
  ActorBase* preview = _spawnedAvatar.get();
  // No preview, or an info that is not an AvatarInfo, gives null, which Play accepts.
  Play(preview ? std::dynamic_pointer_cast<AvatarInfo>(preview->info()) : nullptr);
}

void UI_Window_AvatarCreate::Play(const std::shared_ptr<AvatarInfo>& avatar) {
  const auto me = UserInfo::Me::User();
  const bool mainMenu = InMainMenu();
  // Compares the object itself, not its ids: the player already plays this avatar in the world, so
  // there is nothing to load.
  if (!mainMenu && avatar && me && avatar == me->CurrentAvInfo) {
    Close();
    return;
  }
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) viewer->DestroyPlayer();
  if (mainMenu) {
    const bool onboarding = ABTestManager::EligibleForTest(std::string("55451"));
    Close();
    // The first match wins: the onboarding test, then a tutorial still to be played, then the
    // ordinary loading screen.
    if (onboarding) SharedUtils::LoadVelmoraForOnboarding();
    else if (TutorialManager::ShouldPlayTutorial()) TutorialManager::LoadTutorial();
    else TutorialManager::LoadScreenInfoVelmora();
  }
  // An avatar just created gets its default look and a paint request once; resetting the id below
  // keeps a later Play from painting over it again.
  if (avatar && avatar->invId == _createdAvatarId) {
    if (const auto def = AvatarChartData::GetDefWithDefID(avatar->defID(), false)) {
      avatar->DefaultLook(*def);
      AvatarXtHandler::RequestPaint();
    }
    _createdAvatarId = kNoAvatar;
  }
  if (UI_HUD* hud = UI_HUD::instance()) hud->UpdateUsernameLabel();
}

// --- other account actions ---

void UI_Window_AvatarCreate::BtnClicked_Switch() {
  KVRTWindowManager::QueuePopupYesNo(
      AccountText("17697"), "",
      [self = Ref<AccountWindowT>(this)](const std::string& button) {
        // Any other button leaves the session and the window untouched.
        if (button != "btn_yes") return;
        NetworkManager::Logout(false);
        // The main menu can show the log-in window directly; from a room the player is first taken
        // to level "1470".
        if (InMainMenu()) {
          KVRTWindowManager::OpenWindow("UI_Window_Account_Login", nullptr);
          return;
        }
        if (self) self->Close();
        RoomManager::TeleportToLevel("1470", false);
      },
      AccountText("17520"), AccountText("2561"));
}

void UI_Window_AvatarCreate::BtnClicked_CreateAccount_LogIntoExistingAccount() {
  const Ref<AccountWindowT> self(this);
  KVRTWindowManager::StartBundledWindow<UI_Window_Account_Login>(
      "UI_Window_Account_Login", [self](UI_Window_Account_Login* login) {
        // The log-in window may come back null. Its logged-out group is forced on, since the
        // player is here to enter other credentials.
        if (login) {
          AccountShow(login->groupLoggedIn, false);
          AccountShow(login->groupFirstPlay, false);
          AccountShow(login->groupLoggedOut, true);
        }
        // Closed only in this callback, so this window stays up while the log-in window is being
        // brought in.
        if (self) self->Close(true, false);
      });
  selectionMode.mode = AccountMode::AccountCreation;
  ApplyModeBasedSettings();
  // Ends the present session without waiting for the callback, so the existing account can log in
  // on a new connection.
  if (NetworkManager* network = NetworkManager::instance()) network->Disconnect(DisconnectReason::Manual);
}

void UI_Window_AvatarCreate::OnLoadScreen() { RoomXtHandler::RequestJoinRoom("1446", false, false); }
