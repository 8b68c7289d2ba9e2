#pragma once
// The log-in window ("UI_Window_Account_Login"), opened when a main-menu level has loaded. It
// shows one of three views: the first-play panel (start a new account or log in), the remembered
// account (the first saved account, one tap to log in with its token) and the user-name and
// password form; the loading overlay stands in for all of them while an attempt is pending.
//
// A log-in attempt: nothing is sent within the maintenance timer of global "20352" seconds after
// the last maintenance answer (popup "32967"), nor with an empty user name or a password under 4
// characters (popup "32957"). Otherwise the form's name and password, or the remembered account's
// token, go to the network manager in real-server mode, and the token of that user name is kept
// or dropped as the save-log-in toggle says. Every failed status has its popup (or action); a
// success closes the window, saves the account, waits for the own avatar list and the chart
// check, then hands over to onboarding, the tutorial or the world.
//
// Buttons are bound by their object's name (the table in the source); the template names them.
// `Opened()` records the openings asked through the two static entries ("error <status>",
// "create"), for the callers' tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "net/LoginStatus.h"
#include "net/connection/AccountListItem.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class UIButton;
class UIInput;
class UILabel;
}  // namespace Engine
class Message;
class AvatarListMessage;
class RenameRequiredMessage;
class UIInputKV;

class UI_Window_Account_Login : public KVRTWindow {
  KVRT_TYPE(UI_Window_Account_Login, KVRTWindow, "UI_Window_Account_Login")
  KVRT_MEMBERS(UI_Window_Account_Login)

 public:
  UI_Window_Account_Login() = default;
  UI_Window_Account_Login(const UI_Window_Account_Login& other);
  ~UI_Window_Account_Login() override;

  static UI_Window_Account_Login* instance() { return _instance; }
  // Open the window by name; once it exists, show the error or start account creation.
  static void OpenWithError(LoginStatus status);
  static void OpenToCreateAccount();
  static std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
  }
  // Starts account creation: the first-play window, or the animal window in its account mode.
  static void OpenAvatarCreateWindow();

  Engine::Ref<UIInputKV> UserNameInputKV, PasswordInputKV;
  Engine::Ref<Engine::UIInput> UserNameInput, PasswordInput;
  Engine::Ref<Engine::UILabel> WaitLabel;
  Engine::Ref<Engine::GameObject> groupLoggedIn, groupLoggedOut, groupSavedData, groupNoSavedData;
  Engine::Ref<Engine::GameObject> groupPlayNowSaveInfo, groupLogInSaveInfo;
  Engine::Ref<Engine::UILabel> labelLoggedInAs, labelLoggedInAs_NoSavedData;
  Engine::Ref<Engine::GameObject> groupLoggedInIsMember, groupCreateAccountButton;
  Engine::Ref<Engine::UIButton> buttonLogin, buttonNotMe, buttonHelp, buttonPlay;
  Engine::Ref<Engine::UILabel> labelPlay;
  Engine::Ref<Engine::GameObject> groupLoading, groupNotLoading, groupFirstPlay, firstPlayBackBtn;
  Engine::Ref<Engine::UILabel> labelVersionNumber;
  Engine::Ref<Engine::GameObject> groupVersion, groupQuit;

  std::optional<AccountListItem> SelectedAccount;
  std::optional<std::string> _savedToken;
  std::string SavedUsername, SavedDisplayUsername;

  // The form's text: the game's own input when its object is active, else the kit's. A user
  // name longer than the maximum is stored as the empty text.
  std::string UserName() const;
  void SetUserName(const std::string& value);
  std::string Password() const;
  void SetPassword(const std::string& value);

  void AttemptLogin();
  void ShowError(LoginStatus status);
  void GotoFirstPlay();
  void Wait(const std::string& message);
  void Loading(bool on);
  void AccountSelected(const std::optional<AccountListItem>& item);
  void SetLoggedInAs(const std::optional<AccountListItem>& item);
  void AddAccountSelected(bool allAccountsDeleted);
  // Onboarding, the tutorial or the world, once the log-in and the chart check are done.
  static void FinishLoginAndLoad();

  // --- buttons ---
  void BtnClicked_LogIn() { AttemptLogin(); }
  void OnSubmit_Password() { AttemptLogin(); }
  void BtnClicked_PlayNow();
  void BtnClicked_CloseLogin();
  void BtnClicked_NotMe();
  void BtnClicked_CreateAccount();
  void GoToCreate();
  void BtnClicked_CreateAccount_OLD();
  void BtnClicked_FirstPlay_StartNew();
  void BtnClicked_FirstPlay_LogIn();
  void BtnClicked_FirstPlayBackBtn();
  void BtnClicked_Skip();
  void BtnClicked_OfflineMode();
  void BtnClicked_Help();
  void BtnClicked_ForgotPassword();
  void BtnClicked_ItemEditor();
  void BtnClicked_Quit();
  void StopWaiting() { Loading(false); }

  void OnBackButton() override;
  bool requirePassword() const { return _requirePassword; }
  bool clearLoginInfo() const { return _clearLoginInfo; }
  void SetClearLoginInfo(bool clear) { _clearLoginInfo = clear; }
  int32_t passwordMinLength() const { return _passwordMinLength; }
  // Whether a version re-check is running.
  static bool IsCheckingVersion() { return _isCheckingVersion; }
  static void ResetForTests();

 protected:
  void MAwake() override;
  void MOnEnable() override;
  void MStart() override;
  void MUpdate() override;
  void MOnDisable() override;
  void MOnDestroy() override;

 private:
  void BindButtons();
  void OnNetworkLogin(Message& message);
  static void OnAvatarList(AvatarListMessage& message);
  void OnRenameRequired(RenameRequiredMessage& message);
  void OnTokenExpiredClosed();
  void ShowLoggedOut();
  void SendNewPlayerTrackingData(const std::string& step);
  static Engine::Routine CheckVersion();
  static void OnCheckChartsValid(bool chartsOutOfDate);

  inline static UI_Window_Account_Login* _instance = nullptr;
  inline static bool _isCheckingVersion = false;
  bool _clearLoginInfo = false;
  bool _requirePassword = true;
  int32_t _passwordMinLength = 0;
  bool _lastAccountFound = false;
  bool _hasOpened = false;
  bool listeningForLogin_ = false;
  bool listeningForRename_ = false;
  bool buttonsBound_ = false;
};
