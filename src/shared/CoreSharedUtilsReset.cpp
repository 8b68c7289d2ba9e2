// The reset entry, the internet check and its background tester.
#include <memory>

#include "core/ErrorCode.h"
#include "core/Reset.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "core/routines/GCR.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "ui/framework/UI_Reset.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// Handle of the background tester. It can be non-empty and still belong to a finished routine, so
// the start and running checks also ask IsFinished.
Engine::Coroutine gGlobalInternetConnectionTester;

// Built on the first call, so other static objects can use the list without depending on
// initialization order between source files.
std::vector<std::string>& Addresses() {
  static std::vector<std::string> addresses;
  return addresses;
}


// Gives nullopt both when no source is installed and when the source has no settings yet.
// InternetConnected then goes on to its requests, while the tester waits for settings to appear.
std::optional<CoreSharedUtils::NetworkSettings> GlobalSettings() {
  const auto& source = CoreSharedUtils::Env().globalSettings;
  return source ? source() : std::nullopt;
}

std::string Localized(const std::string& defId) {
  const auto& source = CoreSharedUtils::Env().localizedString;
  return source ? source(defId) : std::string();
}

// Runs one try on the global runner (or nested when there is none) and waits for it.
Engine::Routine TryOnGlobalRunner(std::shared_ptr<bool> connected) {
  // The flag is shared by value, so the answer has somewhere to go even if the routine that waits
  // for it has already ended.
  auto callback = [connected](bool answer) { *connected = answer; };
  if (GCR* gcr = GCR::instance()) {
    const Engine::Coroutine run = gcr->StartCoroutine(CoreSharedUtils::InternetConnected(callback));
    if (run) co_yield run;
  } else {
    co_yield CoreSharedUtils::InternetConnected(callback);
  }
}

}  // namespace

CoreSharedUtils::Environment& CoreSharedUtils::Env() {
  static Environment env;
  return env;
}

// Hands the error and its code to the UI_Reset dialog; nothing is torn down in this function.
// Without a dialog it ends with a second log line.
void CoreSharedUtils::CoreReset(SplashError error, ErrorCode& code) {
  Dbg::LogError(std::string("Reset: ") + ToString(error));
  if (Env().clearAndScheduleAllLocalNotifications) Env().clearAndScheduleAllLocalNotifications();
  if (UI_Reset* dialog = UI_Reset::instance()) {
    dialog->Reset(error, code);
  } else {
    Dbg::LogError("UI_Reset instance is NULL");
  }
}

void CoreSharedUtils::CoreReset(SplashError error) { CoreReset(error, ErrorCode::None()); }

// Creates the object whose Reset component does the teardown. It does nothing when the application
// is not playing or when a Reset is already found, so repeated calls do not stack resets.
void CoreSharedUtils::CoreReset() {
  if (!Engine::Application::isPlaying()) return;
  if (Engine::FindObjectOfType<Reset>(true) != nullptr) return;
  Engine::GameObject::Create("Reset")->AddComponent<Reset>();
}

// Sends the popup and returns at once. The reset starts later, when the popup calls
// OnDisconnectPopupClosed.
void CoreSharedUtils::PopupErrorAndResetCoreWithStrings(const std::string& message, const std::string& title) {
  CoreMessageManager::SendMessage(CoreEventID::PopupAndCallback,
                                  PopupAndCallbackMessage(message, title, &CoreSharedUtils::OnDisconnectPopupClosed));
}

// Without a localization source both texts are empty, and the popup message is still sent.
void CoreSharedUtils::PopupErrorAndResetCoreWithLocDefIDs(const std::string& messageDefId, const std::string& titleDefId) {
  PopupErrorAndResetCoreWithStrings(Localized(messageDefId), Localized(titleDefId));
}

void CoreSharedUtils::OnDisconnectPopupClosed(const std::string&) {
  CoreReset(SplashError::NONE, ErrorCode::DisconnectPopupClosedReset());
}

void CoreSharedUtils::SetInternetCheckAddresses(std::vector<std::string> addresses) { Addresses() = std::move(addresses); }

const std::vector<std::string>& CoreSharedUtils::InternetCheckAddresses() { return Addresses(); }

// Asks the addresses one after another and stops at the first that finishes with status 200. With
// three addresses where the first fails and the second gives 200, the callback gets true and the
// third is not asked. Other statuses, such as 204 or 301, count as a failure.
Engine::Routine CoreSharedUtils::InternetConnected(std::function<void(bool)> callback) {
  const auto settings = GlobalSettings();
  if (settings && settings->airplaneMode) {
    Dbg::LogError("NetworkReachability.NotReachable");
    if (callback) callback(false);
    co_return;
  }
  if (Addresses().empty()) Dbg::LogError("Internet check: no check addresses are set");
  // A copy, because the routine is suspended inside the loop and SetInternetCheckAddresses may
  // replace the list meanwhile, which would invalidate the iteration.
  const std::vector<std::string> addresses = Addresses();
  for (const std::string& address : addresses) {
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(address);
    request->Send();
    // The predicate holds a raw pointer; the request it points to is kept alive by the shared
    // pointer in this routine until the wait is over.
    const Engine::WebRequest* r = request.get();
    co_yield Engine::WaitUntil{[r] { return r->isDone(); }};
    // The outcome is read before Abort and the release of the request below.
    const bool ok = request->state() == Engine::WebRequest::State::Finished && request->statusCode() == 200;
    request->Abort();
    request.reset();
    if (ok) {
      if (callback) callback(true);
      co_return;
    }
  }
  // Also reached with an empty address list, which therefore counts as not connected.
  if (callback) callback(false);
}

Engine::Routine CoreSharedUtils::InternetConnectionTesterRoutine() {
  std::optional<NetworkSettings> settings;
  while (!(settings = GlobalSettings())) co_yield nullptr;
  // Either offline flag ends the tester. The settings are read once, so changing these flags later
  // has no effect on a tester already in its loop.
  if (settings->chartForceOfflineMode || settings->chartAllowOfflineMode) co_return;
  while (true) {
    // One round makes up to three tries and resets when all of them fail. The waits add up to 1 +
    // 1 + 15 = 17 seconds a round, plus the time of the requests, whether the first try succeeds
    // or not.
    auto connected = std::make_shared<bool>(false);
    const float timeBetweenInternetConnectionTest = 15.0f;
    const float timeBetweenTest = 1.0f;
    co_yield TryOnGlobalRunner(connected);
    co_yield Engine::WaitForSeconds{timeBetweenTest};
    if (*connected) {
      co_yield Engine::WaitForSeconds{timeBetweenTest};
    } else {
      co_yield TryOnGlobalRunner(connected);
      co_yield Engine::WaitForSeconds{timeBetweenTest};
    }
    if (!*connected) co_yield TryOnGlobalRunner(connected);
    co_yield Engine::WaitForEndOfFrame{};
    if (!*connected) {
      Dbg::Report("Failed background internet check, resetting core");
      // The loop does not end here: unless the routine is stopped from outside, the next round
      // follows after the 15 second pause.
      CoreReset(SplashError::NO_INTERNET, ErrorCode::FailedBackgroundInternetCheck());
    }
    co_yield Engine::WaitForSeconds{timeBetweenInternetConnectionTest};
  }
}

void CoreSharedUtils::StartGlobalInternetConnectionTester() {
  // A recorded tester that is no longer running (the reset stops the global routines) is
  // forgotten, so the next log-in after a reset starts a new one.
  if (gGlobalInternetConnectionTester && !gGlobalInternetConnectionTester.IsFinished()) return;
  gGlobalInternetConnectionTester = {};
  // Without a runner the handle stays empty, so a later call tries again.
  if (GCR* gcr = GCR::instance()) gGlobalInternetConnectionTester = gcr->StartCoroutine(InternetConnectionTesterRoutine());
}

void CoreSharedUtils::StopGlobalInternetConnectionTester() {
  if (!gGlobalInternetConnectionTester) return;
  if (GCR* gcr = GCR::InstanceIfExists()) gcr->StopCoroutine(gGlobalInternetConnectionTester);
  gGlobalInternetConnectionTester = {};
}

bool CoreSharedUtils::GlobalInternetConnectionTesterRunning() {
  return gGlobalInternetConnectionTester && !gGlobalInternetConnectionTester.IsFinished();
}

// The default id serves both other platforms and the case without a runtime, in which the platform
// is not asked for.
std::string CoreSharedUtils::GetAppUpdateURL() {
  const char* defId = "19907";
  if (Engine::Runtime::Exists()) {
    const auto platform = Engine::Application::platform();
    if (platform == Engine::RuntimePlatform::IPhonePlayer) defId = "19648";
    else if (platform == Engine::RuntimePlatform::Android) defId = "19647";
  }
  return Env().urlDefProd ? Env().urlDefProd(defId) : std::string();
}

namespace {
void OnQuitMessage(Message&) { CoreSharedUtils::OnAndroidQuit(); }
}  // namespace

void CoreSharedUtils::ConnectQuitRequest() {
  CoreMessageManager::AddStaticListener(CoreEventID::OnAndroidQuit, &OnQuitMessage);
  // Listeners are counted when the quit request arrives, not here, so a request is still handled
  // after the static listener has been removed.
  Engine::Application::quitRequested().Add([] {
    if (CoreMessageManager::ListenerCount(CoreEventID::OnAndroidQuit) == 0)
      OnAndroidQuit();
    else
      CoreMessageManager::SendMessage(CoreEventID::OnAndroidQuit);
  });
}

// An open popup uses up the request: it is closed and the application stays. Otherwise the player
// is asked, or the application quits directly when there is no core in the scene or no way to show
// the question.
void CoreSharedUtils::OnAndroidQuit() {
  if (Env().closeCurrentPopup && Env().closeCurrentPopup()) return;
  if (!Env().sceneCoreExists || !Env().sceneCoreExists() || !Env().queuePopupYesNo) {
    Engine::Application::Quit();
    return;
  }
  Env().queuePopupYesNo(Localized("18169"), Localized("17562"),
                        [](const std::string& button) {
                          if (button == "btn_yes") Engine::Application::Quit();
                        },
                        Localized("2550"), Localized("2551"));
}
