/*
 * Lets network code raise popups, notices, log-in and help windows without knowing the UI classes.
 * Most calls pass straight through; those that queue a popup return its QueuedPopup, and the ones
 * that need a live window look it up at the moment of use.
 */
#include "net/NetWindows.h"

// The windows' answers to what the connection, the requests and the services ask of them.
#include <string>
#include <utility>
#include <vector>

#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "net/LoginStatus.h"
#include "ui/account/TutorialManager.h"
#include "ui/account/UI_Window_Account_Login.h"
#include "ui/account/UI_Window_Help.h"
#include "ui/account/UI_Window_ZendeskHelp.h"
#include "ui/account/ZendeskArticle.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/QueuedPopup.h"
#include "ui/framework/UI_Reset.h"

std::shared_ptr<QueuedPopup> NetWindows::QueuePopupOK(const std::string& message, const std::string& title) {
  return KVRTWindowManager::QueuePopupOK(message, title);
}

void NetWindows::ClearPopupQueue() { KVRTWindowManager::ClearPopupQueue(); }

void NetWindows::ShowNotification(const std::string& text, float seconds) {
  UI_Window_Notification::OpenWindow(text, "", seconds, "", nullptr);
}

void NetWindows::OpenLoginToCreateAccount() { UI_Window_Account_Login::OpenToCreateAccount(); }

void NetWindows::OpenLoginWithError(LoginStatus status) { UI_Window_Account_Login::OpenWithError(status); }

void NetWindows::LoadTutorial() { TutorialManager::LoadTutorial(); }

// False tells the caller that no UI_Reset exists and nothing was reset. The code is passed on by
// reference, so Reset works on the caller's own variable.
bool NetWindows::ResetGame(SplashError error, ErrorCode& code) {
  UI_Reset* reset = UI_Reset::instance();
  if (!reset) return false;
  reset->Reset(error, code);
  return true;
}

bool NetWindows::NewFirstPlayerExperience() { return GameUIManager::NewFirstPlayerExperience(); }

void NetWindows::OpenHelpArticles(std::vector<ZendeskArticle> articles, const std::string& name,
                                  const std::string& subject) {
  // The callback holds the parameters by reference, so it has to run before this method returns.
  // The articles are moved out, so it can fill only one window.
  UI_Window_ZendeskHelp::OpenWindow([&](UI_Window_ZendeskHelp& window) {
    window.SpawnArticles(std::move(articles));
    window.SetTicketInformation(name, subject);
  });
}

std::shared_ptr<QueuedPopup> NetWindows::QueueHelpNoResults(const std::string& message) {
  // Both windows are looked up when the popup calls back, not when it is queued, since either may
  // have closed in between. Each is handled independently of the other.
  return KVRTWindowManager::QueuePopupOK(message, "", [](const std::string&) {
    if (UI_Window_Help* help = UI_Window_Help::instance()) help->OnNoSearchResultsOK();
    if (UI_Window_ZendeskHelp* window = UI_Window_ZendeskHelp::instance()) window->Loading(false);
  });
}
