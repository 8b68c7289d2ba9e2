#pragma once
// What the connection, the request senders and the services ask of the windows above them,
// without their classes: the popups, the notification banner, the sign-in and help windows, the
// tutorial, the game's reset and the window queue's onboarding choice. The windows define these
// (ui/NetWindows.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ErrorCode;
class QueuedPopup;
struct ZendeskArticle;
enum class LoginStatus : int32_t;
enum class SplashError : int32_t;

struct NetWindows {
  // Popups: an OK popup joins the queue (an empty title is none); the queue is emptied.
  static std::shared_ptr<QueuedPopup> QueuePopupOK(const std::string& message, const std::string& title = "");
  static void ClearPopupQueue();
  // The notification banner shows `text` for `seconds`.
  static void ShowNotification(const std::string& text, float seconds);

  // Sign-in: the sign-in window opens to create an account, or with the failed status.
  static void OpenLoginToCreateAccount();
  static void OpenLoginWithError(LoginStatus status);
  // The tutorial's level loads.
  static void LoadTutorial();
  // The reset window resets the game; false when there is none.
  static bool ResetGame(SplashError error, ErrorCode& code);
  // The window queue's choice of the new first-player experience.
  static bool NewFirstPlayerExperience();

  // Help desk: the article window opens with the articles and the ticket's name and subject; the
  // no-results popup, whose OK tells the help window and ends the article window's loading.
  static void OpenHelpArticles(std::vector<ZendeskArticle> articles, const std::string& name,
                               const std::string& subject);
  static std::shared_ptr<QueuedPopup> QueueHelpNoResults(const std::string& message);
};
