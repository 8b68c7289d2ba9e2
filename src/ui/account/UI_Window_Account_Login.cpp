/*
 * Runs the log-in window from choosing a saved account to loading the world. The window shows one
 * of three views: first play, the selected account, or the name and password form. AttemptLogin
 * sends a token or a password, and the reply arrives as a message in OnNetworkLogin. On success
 * the window closes and static steps carry on without it: avatar list, chart check, then tutorial
 * or world. Failures go to ShowError. Callbacks hold a Ref to the window and check it, since the
 * window may be gone when they run.
 */
#include "ui/account/UI_Window_Account_Login.h"

#include <algorithm>
#include <utility>

#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLoadingManager.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/CoreChartDataManager.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Application.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/connection/ABTestManager.h"
#include "net/connection/AccountListManager.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/AvatarListMessage.h"
#include "core/messaging/EventID.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/RenameRequiredMessage.h"
#include "net/analytics/RemoteTestSetting.h"
#include "net/requests/QuibXtHandler.h"
#include "ui/account/TutorialManager.h"
#include "ui/account/UI_Window_Account_Register.h"
#include "ui/account/UI_Window_FirstPlayerExperience.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/UIInputKV.h"
#include "util/DateTime.h"
#include "util/SharedUtils.h"
#include "core/CorePlatformUtils.h"
#include "util/core/CoreSharedUtils.h"
#include "world/RoomManager.h"

namespace {

constexpr std::string_view kLoginWindowName = "UI_Window_Account_Login";
constexpr std::string_view kLoginPasswordMinLength = "3159";    // PASSWORDMINLENGTH
constexpr std::string_view kLoginMaintenanceTimer = "20352";    // MAINTENANCEMODETIMER
constexpr std::string_view kLoginMaximumUserNameLength = "17485";  // MAXIMUMUSERNAMELENGTH
constexpr std::string_view kLoginRequiredVersion = "17379";     // REQUIREDVERSION
constexpr std::string_view kLoginMaxGuestAccounts = "81738";    // MAXGUESTACCOUNTS
constexpr std::string_view kLoginNewPlayerTracking = "82382";   // NEWPLAYERTRACKING
constexpr const char* kLoginNewOnboardingTest = "55451";
constexpr const char* kLoginWorldLevel = "1446";
constexpr const char* kLoginItemEditorLevel = "18590";
constexpr const char* kLoginMaintenancePopup = "UI_Popup_MaintenanceMode";
// A fixed floor of the password length, whatever the chart's minimum says.
constexpr size_t kLoginPasswordFloor = 4;

std::string LoginText(std::string_view id) { return LocalizationChartData::Get(id); }

void LoginSetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
bool LoginActiveSelf(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }

// The chart's maximum user-name length; none (0) when the chart does not give one.
int32_t LoginUserNameMax() { return std::max(0, SharedUtils::UserNameLengthMax()); }
// A maximum of 0 means no limit. With a maximum of 20, a length of 20 passes and 21 is too long.
// The length is widened to int64_t so that the comparison is between signed values.
bool LoginLongerThanUserNameMax(size_t length) {
  const int32_t max = LoginUserNameMax();
  return max > 0 && static_cast<int64_t>(length) > max;
}

// Counts UTF-16 units in UTF-8 text, so that lengths are not measured in bytes. Continuation bytes
// are skipped and a lead byte of 0xF0 or above counts two, for a surrogate pair. The letter "a",
// an "é" and a four-byte emoji take 7 bytes and give 1 + 1 + 2 = 4.
size_t LoginUtf16Length(const std::string& text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;
    n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

// The log-in window's answer to each failed status: the popup text ("" for none).
std::string LoginPopupOf(LoginStatus status) {
  // Gives a text id, which still has to go through LoginText. Statuses not listed share the
  // general text "32961". Those with an empty id get no popup from this table; ShowError deals
  // with the rename, two-factor and expired-account cases before it asks here.
  switch (status) {
    case LoginStatus::Error_TokenExpired: return "32963";
    case LoginStatus::Error_ServerNotFound: return "32967";
    case LoginStatus::Error_ServerVersionMismatch: return "87890";
    case LoginStatus::Error_AccountDisabled: return "55813";
    case LoginStatus::Error_ClientVersionMismatch: return "21017";
    case LoginStatus::Error_Banned: return "39651";
    case LoginStatus::Error_ServerMaintenance: return "32967";
    case LoginStatus::Error_Suspended: return "32936";
    case LoginStatus::Error_Connection: return "32958";
    case LoginStatus::Error_AccountMaintenance: return "32966";
    case LoginStatus::Error_InUse: return "32960";
    case LoginStatus::Error_CredentialsInvalid: return "32957";
    case LoginStatus::Error_RenameRequired:
    case LoginStatus::Error_UserInterrupted2FA:
    case LoginStatus::Error_AccountExpired:
    case LoginStatus::Success: return "";
    default: return "32961";
  }
}

using LoginHandler = void (UI_Window_Account_Login::*)();
// Ties the name of a button's object to the method its click runs. BindButtons compares names
// exactly, so renaming an object in the bundle without changing the table leaves that button
// without a handler from here.
struct LoginButtonBinding {
  const char* name;
  LoginHandler handler;
};
constexpr LoginButtonBinding kLoginButtons[] = {
    {"btn_LogIn", &UI_Window_Account_Login::BtnClicked_LogIn},
    {"btn_PlayNow", &UI_Window_Account_Login::BtnClicked_PlayNow},
    {"btn_CloseLogin", &UI_Window_Account_Login::BtnClicked_CloseLogin},
    {"btn_NotMe", &UI_Window_Account_Login::BtnClicked_NotMe},
    {"btn_CreateAccount", &UI_Window_Account_Login::BtnClicked_CreateAccount},
    {"btn_FirstPlay_StartNew", &UI_Window_Account_Login::BtnClicked_FirstPlay_StartNew},
    {"btn_FirstPlay_LogIn", &UI_Window_Account_Login::BtnClicked_FirstPlay_LogIn},
    {"btn_FirstPlayBack", &UI_Window_Account_Login::BtnClicked_FirstPlayBackBtn},
    {"btn_Skip", &UI_Window_Account_Login::BtnClicked_Skip},
    {"btn_OfflineMode", &UI_Window_Account_Login::BtnClicked_OfflineMode},
    {"btn_Help", &UI_Window_Account_Login::BtnClicked_Help},
    {"btn_ForgotPassword", &UI_Window_Account_Login::BtnClicked_ForgotPassword},
    {"btn_ItemEditor", &UI_Window_Account_Login::BtnClicked_ItemEditor},
    {"btn_Quit", &UI_Window_Account_Login::BtnClicked_Quit},
};

// Runs routines on the global runner instead of on the window, because the log-in steps go on
// after the window has closed. Without a runner the routine is dropped.
void LoginOnGlobalRunner(Engine::Routine routine) {
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(std::move(routine));
}

// Waits for any load in progress before it asks for the progress screen. The window is closed and
// the level loaded inside the screen's callback, so the switch happens behind it. It uses no
// window members, as it outlives the window.
Engine::Routine LoadWorldBehindProgressScreen() {
  while (CoreLoadingManager::IsLoading()) co_yield nullptr;
  CoreLoadingManager::ShowProgressScreen([] {
    KVRTWindowManager::CloseWindow(kLoginWindowName, true, false);
    RoomManager::LoadLevel(kLoginWorldLevel);
  });
}

}  // namespace

Engine::MemberTable UI_Window_Account_Login::MakeMemberTable() {
  using W = UI_Window_Account_Login;
  return Engine::MemberTableBuilder<W>("UI_Window_Account_Login")
      .Base<KVRTWindow>()
      .Field("UserNameInputKV", &W::UserNameInputKV)
      .Field("PasswordInputKV", &W::PasswordInputKV)
      .Field("UserNameInput", &W::UserNameInput)
      .Field("PasswordInput", &W::PasswordInput)
      .Field("WaitLabel", &W::WaitLabel)
      .Field("groupLoggedIn", &W::groupLoggedIn)
      .Field("groupLoggedOut", &W::groupLoggedOut)
      .Field("groupSavedData", &W::groupSavedData)
      .Field("groupNoSavedData", &W::groupNoSavedData)
      .Field("groupPlayNowSaveInfo", &W::groupPlayNowSaveInfo)
      .Field("groupLogInSaveInfo", &W::groupLogInSaveInfo)
      .Field("labelLoggedInAs", &W::labelLoggedInAs)
      .Field("labelLoggedInAs_NoSavedData", &W::labelLoggedInAs_NoSavedData)
      .Field("groupLoggedInIsMember", &W::groupLoggedInIsMember)
      .Field("groupCreateAccountButton", &W::groupCreateAccountButton)
      .Field("buttonLogin", &W::buttonLogin)
      .Field("buttonNotMe", &W::buttonNotMe)
      .Field("buttonHelp", &W::buttonHelp)
      .Field("buttonPlay", &W::buttonPlay)
      .Field("labelPlay", &W::labelPlay)
      .Field("groupLoading", &W::groupLoading)
      .Field("groupNotLoading", &W::groupNotLoading)
      .Field("groupFirstPlay", &W::groupFirstPlay)
      .Field("firstPlayBackBtn", &W::firstPlayBackBtn)
      .Field("labelVersionNumber", &W::labelVersionNumber)
      .Field("groupVersion", &W::groupVersion)
      .Field("groupQuit", &W::groupQuit)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Account_Login);

// Copies the same references that the member table lists. Running state such as buttonsBound_, the
// listening flags and SelectedAccount is left out on purpose of the list: a copy has to bind its
// own buttons and add its own listeners. A field added to the table needs a line here too.
UI_Window_Account_Login::UI_Window_Account_Login(const UI_Window_Account_Login& other)
    : KVRTWindow(other),
      UserNameInputKV(other.UserNameInputKV),
      PasswordInputKV(other.PasswordInputKV),
      UserNameInput(other.UserNameInput),
      PasswordInput(other.PasswordInput),
      WaitLabel(other.WaitLabel),
      groupLoggedIn(other.groupLoggedIn),
      groupLoggedOut(other.groupLoggedOut),
      groupSavedData(other.groupSavedData),
      groupNoSavedData(other.groupNoSavedData),
      groupPlayNowSaveInfo(other.groupPlayNowSaveInfo),
      groupLogInSaveInfo(other.groupLogInSaveInfo),
      labelLoggedInAs(other.labelLoggedInAs),
      labelLoggedInAs_NoSavedData(other.labelLoggedInAs_NoSavedData),
      groupLoggedInIsMember(other.groupLoggedInIsMember),
      groupCreateAccountButton(other.groupCreateAccountButton),
      buttonLogin(other.buttonLogin),
      buttonNotMe(other.buttonNotMe),
      buttonHelp(other.buttonHelp),
      buttonPlay(other.buttonPlay),
      labelPlay(other.labelPlay),
      groupLoading(other.groupLoading),
      groupNotLoading(other.groupNotLoading),
      groupFirstPlay(other.groupFirstPlay),
      firstPlayBackBtn(other.firstPlayBackBtn),
      labelVersionNumber(other.labelVersionNumber),
      groupVersion(other.groupVersion),
      groupQuit(other.groupQuit) {}

UI_Window_Account_Login::~UI_Window_Account_Login() {
  // A newer window may already have taken the instance over, so it is cleared only when it still
  // points here. The log-in listener is also dropped here because MOnDisable leaves it in place; a
  // message sent after destruction would otherwise reach a dead object.
  if (_instance == this) _instance = nullptr;
  if (listeningForLogin_) CoreMessageManager::RemoveListener(EventID::OnLogin, this, &UI_Window_Account_Login::OnNetworkLogin);
  if (listeningForRename_) CoreMessageManager::RemoveListener(this, &UI_Window_Account_Login::OnRenameRequired);
}

void UI_Window_Account_Login::ResetForTests() {
  _instance = nullptr;
  _isCheckingVersion = false;
  Opened().clear();
  // The avatar-list listener is a static function that belongs to no window, so destroying the
  // window does not remove it.
  CoreMessageManager::RemoveListener<AvatarListMessage>(NetworkEventID::OnAvatarList,
                                                        &UI_Window_Account_Login::OnAvatarList);
}

// --- statics ---

void UI_Window_Account_Login::OpenWithError(LoginStatus status) {
  // Each request is recorded before the window opens, so it is noted even if no window comes up. A
  // status whose value is 3 is recorded as "error 3".
  Opened().push_back("error " + std::to_string(static_cast<int>(status)));
  KVRTWindowManager::OpenWindow<UI_Window_Account_Login>(kLoginWindowName, [status](UI_Window_Account_Login* window) {
    if (window) window->ShowError(status);
  });
}

void UI_Window_Account_Login::OpenToCreateAccount() {
  Opened().push_back("create");
  KVRTWindowManager::OpenWindow<UI_Window_Account_Login>(kLoginWindowName, [](UI_Window_Account_Login* window) {
    if (window) OpenAvatarCreateWindow();
  });
}

void UI_Window_Account_Login::OpenAvatarCreateWindow() {
  // An active "OldNewPlayerExperience" test must set ForceDisableNPE before
  // NewFirstPlayerExperience is asked. The answer then picks the first-player window or the older
  // avatar window, and the older one is put into account mode after it has been opened.
  RemoteTestSetting setting;
  if (RemoteAnalyticsManager::GetRemoteConfigSetting("OldNewPlayerExperience", setting) && setting.testActive)
    GameUIManager::ForceDisableNPE = true;
  if (GameUIManager::NewFirstPlayerExperience()) {
    UI_Window_FirstPlayerExperience::OpenWindow(false);
    return;
  }
  KVRTWindowManager::OpenWindow("UI_Window_AvatarCreate", nullptr);
  UI_Window_AvatarCreate::SetCreateAccountMode();
}

// --- inputs ---

std::string UI_Window_Account_Login::UserName() const {
  // The KV input wins whenever it is visible, even when it is empty; the plain input is read only
  // when the other is missing or hidden. With neither, the name is empty.
  if (UserNameInputKV && UserNameInputKV->gameObject()->activeInHierarchy()) return UserNameInputKV->text();
  return UserNameInput ? UserNameInput->value() : std::string();
}

void UI_Window_Account_Login::SetUserName(const std::string& value) {
  // A name over the maximum is dropped whole, not cut short, since a shortened name would be a
  // different account. With a maximum of 20, a name of 25 units leaves the inputs empty. Both
  // inputs are written, so UserName gives the same answer whichever one is visible.
  const std::string stored = LoginLongerThanUserNameMax(LoginUtf16Length(value)) ? std::string() : value;
  if (UserNameInputKV) UserNameInputKV->SetText(stored);
  if (UserNameInput) UserNameInput->SetValue(stored);
}

std::string UI_Window_Account_Login::Password() const {
  if (PasswordInputKV && PasswordInputKV->gameObject()->activeInHierarchy()) return PasswordInputKV->text();
  return PasswordInput ? PasswordInput->value() : std::string();
}

void UI_Window_Account_Login::SetPassword(const std::string& value) {
  // Makes the same choice as Password, so the value written is the one read back. Unlike the user
  // name, only one of the two inputs is changed.
  if (PasswordInputKV && PasswordInputKV->gameObject()->activeInHierarchy())
    PasswordInputKV->SetText(value);
  else if (PasswordInput)
    PasswordInput->SetValue(value);
}

// --- life cycle ---

void UI_Window_Account_Login::BindButtons() {
  // Called from both MAwake and MOnEnable; the flag keeps a second call from adding each handler
  // twice, which would start two log-ins from one click.
  if (buttonsBound_) return;
  buttonsBound_ = true;
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const LoginButtonBinding& binding : kLoginButtons)
      if (button->gameObject()->name() == binding.name)
        button->onClick.Add([self = Engine::Ref<UI_Window_Account_Login>(this), handler = binding.handler] {
          if (UI_Window_Account_Login* w = self.get()) (w->*handler)();
        });
  // One handler serves both password inputs, so submitting from either has the same effect.
  const auto submit = [self = Engine::Ref<UI_Window_Account_Login>(this)] {
    if (UI_Window_Account_Login* w = self.get()) w->OnSubmit_Password();
  };
  if (PasswordInputKV) PasswordInputKV->onSubmit.Add(submit);
  if (PasswordInput) PasswordInput->onSubmit.Add(submit);
}

void UI_Window_Account_Login::MAwake() {
  KVRTWindow::MAwake();
  BindButtons();
}

void UI_Window_Account_Login::MOnEnable() {
  KVRTWindow::MOnEnable();
  BindButtons();
  _instance = this;
  // Read before the flag is set, to tell the first opening from later ones. With no saved account,
  // the first opening goes to the first-play view and a later one shows the log-in form. A saved
  // account is selected in both cases.
  const bool openedBefore = _hasOpened;
  _hasOpened = true;
  if (NetworkManager* network = NetworkManager::instance()) network->SetServerMode(ServerMode::RealServer);
  if (!listeningForRename_) {
    listeningForRename_ = true;
    CoreMessageManager::AddListener(this, &UI_Window_Account_Login::OnRenameRequired);
  }
  const std::optional<AccountListItem> first = AccountListManager::GetFirstAccount();
  _lastAccountFound = first.has_value();
  if (first) {
    LoginSetActive(groupLoggedIn, true);
    LoginSetActive(groupLoggedOut, false);
    AccountSelected(first);
  } else if (!openedBefore) {
    // Order matters: Loading(false) shows groupNotLoading and GotoFirstPlay hides it again. The
    // other way round, both views would be visible together.
    Loading(false);
    GotoFirstPlay();
    return;
  } else {
    LoginSetActive(groupLoggedIn, false);
    LoginSetActive(groupLoggedOut, true);
  }
  // The user data is kept while a fast pass is still needed and cleared otherwise.
  if (!UserInfo::Me::NeedsFastPass()) UserInfo::Clear();
  CoreLoadingManager::HideProgressScreen();
  Loading(false);
  QuibXtHandler::ResetMessagedPlayers();
  NetworkManager::AutoLogin = false;
}

void UI_Window_Account_Login::MStart() {
  KVRTWindow::MStart();
  SendNewPlayerTrackingData("start");
  // Negative chart values become 0 before they reach the inputs. The name fields below get the
  // same treatment through LoginUserNameMax.
  const int32_t passwordMax = std::max(0, SharedUtils::PasswordLengthMax());
  if (PasswordInputKV) PasswordInputKV->characterLimit = passwordMax;
  if (PasswordInput) PasswordInput->characterLimit = passwordMax;
  if (UserNameInputKV) UserNameInputKV->characterLimit = LoginUserNameMax();
  if (UserNameInput) UserNameInput->characterLimit = LoginUserNameMax();
  _passwordMinLength = GlobalChartData::GetIntWithDefID(kLoginPasswordMinLength, 0);
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  if (!settings) {
    Dbg::LogError("Global Settings Manager Instance is null! Probably bad?");
  } else if (labelVersionNumber) {
    // Version "1.2" with build "34" shows as the localized text followed by " 1.2 (34)".
    labelVersionNumber->text = LoginText("17916") + " " + settings->version + " (" + settings->currentBuildNumber + ")";
  }
  LoginSetActive(groupQuit, CorePlatformUtils::IsStandalone());
}

void UI_Window_Account_Login::MUpdate() {
  KVRTWindow::MUpdate();
  if (labelLoggedInAs) labelLoggedInAs->SetEnabled(!(groupLoading && groupLoading->activeSelf()));
  if (buttonLogin) {
    const std::string password = Password();
    // Checked on each update, so the button follows the typing. The password must be non-empty on
    // its own account because the chart's minimum falls back to 0. With a minimum of 6, five units
    // keep the button off and six turn it on.
    buttonLogin->isEnabled = static_cast<int32_t>(LoginUtf16Length(UserName())) >= SharedUtils::UserNameLengthMin() &&
                             !password.empty() && static_cast<int32_t>(LoginUtf16Length(password)) >= _passwordMinLength;
  }
}

// The rename listener is removed here and added again by MOnEnable. The log-in listener stays, so
// a reply that arrives while the window is disabled is still handled.
void UI_Window_Account_Login::MOnDisable() {
  KVRTWindow::MOnDisable();
  if (buttonPlay) buttonPlay->isEnabled = true;
  if (_instance == this) _instance = nullptr;
  if (listeningForRename_) {
    listeningForRename_ = false;
    CoreMessageManager::RemoveListener(this, &UI_Window_Account_Login::OnRenameRequired);
  }
}

void UI_Window_Account_Login::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  if (_instance == this) _instance = nullptr;
}

// --- views ---

void UI_Window_Account_Login::Wait(const std::string& message) {
  if (WaitLabel) WaitLabel->text = message;
  Loading(true);
}

// Keeps the two groups opposite, so the form is hidden while the spinner shows. The first-play
// view lies outside this pair, which is why its methods set groupNotLoading themselves.
void UI_Window_Account_Login::Loading(bool on) {
  LoginSetActive(groupLoading, on);
  LoginSetActive(groupNotLoading, !on);
}

void UI_Window_Account_Login::ShowLoggedOut() {
  LoginSetActive(groupLoggedIn, false);
  LoginSetActive(groupLoggedOut, true);
}

void UI_Window_Account_Login::GotoFirstPlay() {
  LoginSetActive(groupNotLoading, false);
  LoginSetActive(groupFirstPlay, true);
  // The way back leads to the saved account's view, so the button is offered only when an account
  // was found.
  LoginSetActive(firstPlayBackBtn, _lastAccountFound);
  if (labelLoggedInAs) labelLoggedInAs->text = SavedDisplayUsername;
}

void UI_Window_Account_Login::AccountSelected(const std::optional<AccountListItem>& item) {
  // Selecting the same account again changes nothing, so a typed name or password is not wiped. A
  // caller that wants a full refresh must clear SelectedAccount first, as BtnClicked_CloseLogin
  // does.
  if (item && SelectedAccount && SelectedAccount->Username == item->Username) return;
  const std::optional<AccountListItem> first = AccountListManager::GetFirstAccount();
  const bool isFirst = item && first && first->Username == item->Username;
  if (!first && !item) {
    SetLoggedInAs(std::nullopt);
    if (labelPlay) labelPlay->text = LoginText("17602");
    return;
  }
  SetLoggedInAs(item);
  // The play button reads "17602" for the first account in the list and for any guest, and "17490"
  // for other accounts. If accounts exist but none is given, it also reads "17490".
  if (labelPlay) labelPlay->text = LoginText(isFirst || (item && item->IsGuest()) ? "17602" : "17490");
}

void UI_Window_Account_Login::SetLoggedInAs(const std::optional<AccountListItem>& item) {
  // No account or an empty token means the password must be typed. This also decides below whether
  // _savedToken is filled, so the two agree after this method.
  _requirePassword = !item || item->Token.empty();
  SelectedAccount = item;
  SetUserName("");
  SetPassword("");
  if (item) {
    SetUserName(item->Username);
    // SavedUsername keeps the full name even when SetUserName has dropped it for being too long.
    // The token log-in uses this value, so it does not depend on the input.
    SavedUsername = item->Username;
    SavedDisplayUsername = item->GetUsernameForDisplay();
    _savedToken = _requirePassword ? std::nullopt : std::optional<std::string>(item->Token);
    if (labelLoggedInAs) labelLoggedInAs->text = SavedDisplayUsername;
    LoginSetActive(groupLoggedInIsMember, item->IsMember());
    const bool guest = item->IsGuest();
    LoginSetActive(groupPlayNowSaveInfo, !guest);
    LoginSetActive(groupLogInSaveInfo, !guest);
    // Log-in data is cleared only for an account that is not a guest and has SaveToken off. A
    // guest keeps its token whatever SaveToken says.
    _clearLoginInfo = !(item->SaveToken || guest);
  } else {
    _savedToken = std::nullopt;
    SavedUsername = "?";
    if (labelLoggedInAs) labelLoggedInAs->text.clear();
  }
  if (labelLoggedInAs_NoSavedData && labelLoggedInAs) labelLoggedInAs_NoSavedData->text = labelLoggedInAs->text;
  const bool preview = item && !item->AvatarBase64.empty();
  LoginSetActive(groupSavedData, preview);
  LoginSetActive(groupNoSavedData, !preview);
  if (item && item->Username.find("eventroamling") != std::string::npos) {
    if (buttonNotMe) buttonNotMe->gameObject()->SetActive(false);
    LoginSetActive(groupCreateAccountButton, false);
  }
}

void UI_Window_Account_Login::AddAccountSelected(bool allAccountsDeleted) {
  // Must precede GotoFirstPlay, which reads the flag to decide whether the back button shows.
  if (allAccountsDeleted) _lastAccountFound = false;
  KVRTWindowManager::CloseWindow("UI_Window_AccountList", true, false);
  GotoFirstPlay();
}

// --- log-in ---

void UI_Window_Account_Login::AttemptLogin() {
  KeyboardManager::Close();
  // A disabled button stops the attempt only while the form is visible, which covers submitting
  // from the keyboard. With a saved account the password input is empty and the button is off, yet
  // the token log-in must still go through.
  if (buttonLogin && !buttonLogin->isEnabled && LoginActiveSelf(groupLoggedOut)) return;
  // A player who is already logged in to the real server needs no new log-in and goes straight to
  // loading the world.
  if (NetworkManager::IsLoggedIn() && NetworkManager::IsRealServerMode()) {
    LoginOnGlobalRunner(LoadWorldBehindProgressScreen());
    return;
  }
  NetworkManager* network = NetworkManager::instance();
  // Without a network manager the time counts as 1e18 seconds, long past any wait and still within
  // int64_t. Otherwise whole seconds are compared inclusively: with a timer of 60, 60.9 seconds
  // become 60 and are refused, and 61 pass. A timer of 0 still refuses the first second.
  const double sinceMaintenance =
      network ? (DateTime::Now() - network->LastMaintenanceMode).TotalSeconds() : 1e18;
  const auto wholeSeconds = static_cast<int64_t>(sinceMaintenance);
  if (wholeSeconds <= GlobalChartData::GetIntWithDefID(kLoginMaintenanceTimer, 0)) {
    KVRTWindowManager::QueuePopupOK(LoginText("32967"));
  } else {
    Wait(LoginText("2671"));
    // The flag keeps repeated attempts from adding a second listener. It stays set after refused
    // input, so the next attempt uses the listener already in place.
    if (!listeningForLogin_) {
      listeningForLogin_ = true;
      CoreMessageManager::AddListener(EventID::OnLogin, this, &UI_Window_Account_Login::OnNetworkLogin);
    }
    // A token is used only when there is one and no password is demanded.
    // BtnClicked_FirstPlay_LogIn relies on the second test, as it sets _requirePassword but leaves
    // an old token in place.
    if (!_savedToken || _requirePassword) {
      const std::string userName = UserName();
      const std::string password = Password();
      // Nothing is sent for an empty name or a password under 4 units: three units are refused
      // here even if the chart's minimum allows them. The spinner stays until the popup is
      // answered, and its callback then restores the form.
      if (userName.empty() || LoginUtf16Length(password) < kLoginPasswordFloor) {
        if (userName.empty() && UserNameInputKV) UserNameInputKV->UpdateLabel(true);
        if (LoginUtf16Length(password) < kLoginPasswordFloor && PasswordInputKV) PasswordInputKV->UpdateLabel(true);
        KVRTWindowManager::QueuePopupOK(LoginText("32957"), "",
                                        [self = Engine::Ref<UI_Window_Account_Login>(this)](const std::string&) {
                                          if (UI_Window_Account_Login* w = self.get()) w->Loading(false);
                                          Engine::WidgetKit::SetSelectedObject(nullptr);
                                        });
        return;
      }
      DBG_LOG("#Login# Log-in of " + userName + " with its password");
      NetworkManager::Login(userName, password, ServerMode::RealServer);
    } else {
      DBG_LOG("#Login# Log-in of " + SavedUsername + " with its token");
      NetworkManager::LoginWithToken(SavedUsername, *_savedToken, ServerMode::RealServer);
    }
  }
  AccountListManager::SetAccountCanSaveToken(NetworkManager::UserName, !_clearLoginInfo);
}

void UI_Window_Account_Login::OnNetworkLogin(Message& message) {
  const auto status = message.GetParam<LoginStatus>(EventParams::Status);
  // Each attempt waits for one reply, so the listener goes before the status is acted on; a retry
  // then adds it afresh.
  listeningForLogin_ = false;
  CoreMessageManager::RemoveListener(EventID::OnLogin, this, &UI_Window_Account_Login::OnNetworkLogin);
  if (status == LoginStatus::Error_TokenExpired && LoginLongerThanUserNameMax(LoginUtf16Length(UserName()))) SetUserName("");
  if (status != LoginStatus::Success) {
    ShowError(status);
    return;
  }
  SendNewPlayerTrackingData("login_succeeded");
  Close(false, true);
  // A player who still needs a fast pass goes to avatar creation instead of the world. The log-in
  // is not saved on this path, and no avatar list is waited for.
  if (UserInfo::Me::NeedsFastPass()) {
    RemoteAnalyticsManager::LogEventWithUUID("fastpass_started");
    OpenAvatarCreateWindow();
    return;
  }
  NetworkManager::SaveLoginInfo(false);
  // The window is closed by now: the continuation listens on its own.
  CoreMessageManager::AddListener<AvatarListMessage>(NetworkEventID::OnAvatarList, &UI_Window_Account_Login::OnAvatarList);
}

void UI_Window_Account_Login::OnAvatarList(AvatarListMessage&) {
  // Listens for one message only; left in place, a later avatar list would start the chart check
  // and the load again.
  CoreMessageManager::RemoveListener<AvatarListMessage>(NetworkEventID::OnAvatarList,
                                                        &UI_Window_Account_Login::OnAvatarList);
  CoreChartDataManager* charts = CoreChartDataManager::coreInstance();
  // Without a chart manager there is nothing to compare, so the charts count as up to date and the
  // log-in goes on.
  if (!charts) {
    OnCheckChartsValid(false);
    return;
  }
  LoginOnGlobalRunner(charts->CheckForNewChartsAvailable(&UI_Window_Account_Login::OnCheckChartsValid));
}

void UI_Window_Account_Login::OnCheckChartsValid(bool chartsOutOfDate) {
  // New charts call for a reset, so the world is not loaded from here; loading it as well would
  // compete with the reset.
  if (chartsOutOfDate) {
    CoreChartDataManager::TriggerCoreResetForNewManifest(true);
    return;
  }
  FinishLoginAndLoad();
}

void UI_Window_Account_Login::FinishLoginAndLoad() {
  // The onboarding test is asked first, since ShouldPlayTutorial is false for its players and they
  // would otherwise land in the plain world load.
  if (ABTestManager::EligibleForTest(std::string(kLoginNewOnboardingTest)))
    SharedUtils::LoadVelmoraForOnboarding();
  else if (TutorialManager::ShouldPlayTutorial())
    TutorialManager::LoadTutorial();
  else
    TutorialManager::LoadScreenInfoVelmora();
}

void UI_Window_Account_Login::ShowError(LoginStatus status) {
  Loading(false);
  const Engine::Ref<UI_Window_Account_Login> self(this);
  const auto stopLoading = [self](const std::string&) {
    if (UI_Window_Account_Login* w = self.get()) w->Loading(false);
  };
  // Some statuses need more than a popup: an expired token resets the form once the popup is
  // answered, an expired account opens the permission window, and maintenance also starts a
  // version check. Rename and two-factor only stop the spinner; OnRenameRequired handles the
  // rename by its own message.
  switch (status) {
    case LoginStatus::Error_RenameRequired:
    case LoginStatus::Error_UserInterrupted2FA:
      return;
    case LoginStatus::Error_TokenExpired:
      KVRTWindowManager::QueuePopupOK(LoginText("32963"), "", [self](const std::string&) {
        if (UI_Window_Account_Login* w = self.get()) w->OnTokenExpiredClosed();
      });
      return;
    case LoginStatus::Error_AccountExpired:
      KVRTWindowManager::OpenWindow("UI_Window_ParentPermission", nullptr);
      return;
    case LoginStatus::Error_ServerMaintenance:
      KVRTWindowManager::QueuePopupOK(LoginText("32967"));
      LoginOnGlobalRunner(CheckVersion());
      return;
    default:
      KVRTWindowManager::QueuePopupOK(LoginText(LoginPopupOf(status)), "", stopLoading);
  }
}

void UI_Window_Account_Login::OnTokenExpiredClosed() {
  Loading(false);
  // The expired token is forgotten in three places: the network manager, the account list and this
  // window. If _savedToken were kept, the next attempt could send it again.
  NetworkManager::ClearSavedToken();
  AccountListManager::ClearTokenForAccount(NetworkManager::UserName);
  if (NetworkManager::GetSavedUserName().find('-') != std::string::npos) SetUserName("");
  SetPassword("");
  if (PasswordInput) Engine::WidgetKit::SetSelectedObject(PasswordInput->gameObject());
  _savedToken = std::nullopt;
  ShowLoggedOut();
  // A name still longer than the maximum, 20 if the chart gives none, cannot be used in the form,
  // so the first-play view replaces it: 21 units go there and 20 stay.
  if (static_cast<int32_t>(LoginUtf16Length(UserName())) > GlobalChartData::GetIntWithDefID(kLoginMaximumUserNameLength, 20))
    GotoFirstPlay();
}

Engine::Routine UI_Window_Account_Login::CheckVersion() {
  // Allows one check at a time, as each maintenance error starts one. Only a matching version
  // lowers the flag; the other two outcomes end in a reset and leave it up.
  if (_isCheckingVersion) co_return;
  _isCheckingVersion = true;
  // Waits until the maintenance popup is closed, so a reset does not take it away while the player
  // reads it.
  Engine::Ref<KVRTWindow> popup = KVRTWindowManager::GetWindow(kLoginMaintenancePopup);
  while (popup && popup->IsOpenOrOpening()) co_yield nullptr;
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  const std::string client = settings ? settings->version : std::string();
  const auto required = GlobalChartData::GetDefWithDefID(kLoginRequiredVersion, false);
  if (!required) {
    Dbg::LogError("Can't find GlobalDefDefines.REQUIREDVERSION");
    CoreSharedUtils::CoreReset(SplashError::NO_INTERNET);
  } else if (required->stringValue != client) {
    Dbg::LogError("Client version " + client + " doesn't match global chart version " + required->stringValue);
    CoreSharedUtils::CoreReset(SplashError::WRONG_VERSION);
  } else {
    _isCheckingVersion = false;
  }
}

void UI_Window_Account_Login::OnRenameRequired(RenameRequiredMessage& message) {
  // The token is copied into the callback because the message may be gone by the time the popup is
  // answered. If the window is gone as well, registration opens with an empty name.
  KVRTWindowManager::QueuePopupOK(LoginText("50781"), "",
                                  [self = Engine::Ref<UI_Window_Account_Login>(this), token = message.Token](
                                      const std::string&) {
                                    const std::string name = self ? self->UserName() : std::string();
                                    UI_Window_Account_Register::Open(name, token);
                                  },
                                  LoginText("50780"));
}

// --- buttons ---

void UI_Window_Account_Login::BtnClicked_PlayNow() {
  KVRTWindowManager::CloseWindow("UI_Window_AccountList", true, false);
  // A usable token logs in at once; otherwise the player is shown the form to type the password.
  if (!_requirePassword && _savedToken) {
    AttemptLogin();
    return;
  }
  ShowLoggedOut();
}

void UI_Window_Account_Login::BtnClicked_CloseLogin() {
  if (!_lastAccountFound) {
    GotoFirstPlay();
    return;
  }
  LoginSetActive(groupLoggedIn, true);
  LoginSetActive(groupLoggedOut, false);
  std::optional<AccountListItem> selected = std::move(SelectedAccount);
  // Moving from an optional leaves it holding a value, so it must be reset explicitly.
  // AccountSelected then sees no current selection and rebuilds the view even for the same
  // account.
  SelectedAccount.reset();
  AccountSelected(selected);
}

void UI_Window_Account_Login::BtnClicked_NotMe() { KVRTWindowManager::OpenWindow("UI_Window_AccountList", nullptr); }

void UI_Window_Account_Login::BtnClicked_CreateAccount() {
  const int32_t limit = GlobalChartData::GetIntWithDefID(kLoginMaxGuestAccounts, 0);
  // A limit of 0 means no limit. With a limit of 3, two guest accounts let the player go on and
  // three bring up the popup and leave the window open.
  if (limit > 0) {
    const auto& accounts = AccountListManager::AccountList();
    const auto guests = std::count_if(accounts.begin(), accounts.end(), [](const AccountListItem& a) { return a.IsGuest(); });
    if (guests >= limit) {
      KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("81733", {FormatArg(limit)}));
      return;
    }
  }
  Close(false, true);
  OpenAvatarCreateWindow();
}

void UI_Window_Account_Login::GoToCreate() {
  Close(false, true);
  OpenAvatarCreateWindow();
}

void UI_Window_Account_Login::BtnClicked_CreateAccount_OLD() {
  KVRTWindowManager::OpenWindow("UI_Window_AvatarCreate", nullptr);
  UI_Window_AvatarCreate::SetCreateAccountMode();
  Close(false, true);
}

void UI_Window_Account_Login::BtnClicked_FirstPlay_StartNew() {
  // The normal view is restored first because BtnClicked_CreateAccount may refuse at the guest
  // limit, and the window then has to be usable.
  LoginSetActive(groupNotLoading, true);
  LoginSetActive(groupFirstPlay, false);
  BtnClicked_CreateAccount();
  SendNewPlayerTrackingData("new_account_start");
  RemoteAnalyticsManager::LogEvent("start_new_clicked", true);
}

void UI_Window_Account_Login::BtnClicked_FirstPlay_LogIn() {
  LoginSetActive(groupNotLoading, true);
  LoginSetActive(groupFirstPlay, false);
  ShowLoggedOut();
  LoginSetActive(groupPlayNowSaveInfo, false);
  LoginSetActive(groupLogInSaveInfo, false);
  // Undoes what the selected account had set: the new log-in may save its token, and a password is
  // demanded even if an old token remains. The inputs are emptied so the earlier account's name is
  // not reused.
  _clearLoginInfo = false;
  _requirePassword = true;
  SetUserName("");
  SetPassword("");
  SendNewPlayerTrackingData("login_start");
  RemoteAnalyticsManager::LogEvent("log_in_clicked", true);
}

void UI_Window_Account_Login::BtnClicked_FirstPlayBackBtn() {
  LoginSetActive(groupNotLoading, true);
  LoginSetActive(groupFirstPlay, false);
}

void UI_Window_Account_Login::BtnClicked_Skip() {
  // Uses the same listener as AttemptLogin, so the fake server's reply takes the normal route
  // through OnNetworkLogin.
  if (!listeningForLogin_) {
    listeningForLogin_ = true;
    CoreMessageManager::AddListener(EventID::OnLogin, this, &UI_Window_Account_Login::OnNetworkLogin);
  }
  Wait(LoginText("2671"));
  NetworkManager::LoginToFakeServer();
}

void UI_Window_Account_Login::BtnClicked_OfflineMode() {
  KVRTWindowManager::OpenWindow("UI_Window_OfflineMode", nullptr);
  Close(true, false);
}

void UI_Window_Account_Login::BtnClicked_Help() {
  if (buttonHelp) buttonHelp->isEnabled = false;
  Loading(true);
  NetworkManager* network = NetworkManager::instance();
  const Engine::Ref<UI_Window_Account_Login> self(this);
  // Puts the button and the view back for either answer, but opens the help window only when the
  // servers were reached. The window is checked separately, so help can still open after it has
  // gone.
  const auto done = [self](bool reachable) {
    if (reachable) LoginOnGlobalRunner(KVRTWindowManager::OpenBundledWindow("UI_Window_Help", nullptr));
    if (UI_Window_Account_Login* w = self.get()) {
      if (w->buttonHelp) w->buttonHelp->isEnabled = true;
      w->Loading(false);
    }
  };
  if (!network) {
    done(false);
    return;
  }
  LoginOnGlobalRunner(network->CanReachKVRTServers(done, true));
}

void UI_Window_Account_Login::BtnClicked_ForgotPassword() {
  KVRTWindowManager::OpenWindow("UI_Window_ForgotPassword", nullptr);
}

void UI_Window_Account_Login::BtnClicked_ItemEditor() {
  // The lambda captures nothing because it is destroyed right after the call while the coroutine
  // may still be running; captured values would be lost with it.
  LoginOnGlobalRunner([]() -> Engine::Routine {
    RoomManager::LoadLevel(kLoginItemEditorLevel);
    co_return;
  }());
}

void UI_Window_Account_Login::BtnClicked_Quit() { SharedUtils::StandaloneQuit(); }

void UI_Window_Account_Login::OnBackButton() {
  // Goes back one view at a time: from first play it asks to quit, from the form it returns to the
  // saved account or first play, and from the account view it goes to first play.
  if (LoginActiveSelf(groupFirstPlay)) {
    CoreMessageManager::SendMessage("OnAndroidQuit");
  } else if (LoginActiveSelf(groupLoggedOut)) {
    BtnClicked_CloseLogin();
  } else {
    GotoFirstPlay();
  }
}

void UI_Window_Account_Login::SendNewPlayerTrackingData(const std::string& step) {
  // Only a device with an empty account list counts as a new player, so nothing is sent once an
  // account is stored. The event also needs both the analytics manager and its chart entry.
  if (!AccountListManager::AccountList().empty()) return;
  AnalyticsManager* analytics = AnalyticsManager::instance();
  const auto def = AnalyticsChartData::GetDefWithDefID(kLoginNewPlayerTracking, false);
  if (analytics && def) analytics->KVEvent(def.get(), Engine::SystemInfo::deviceModel(), step);
}
