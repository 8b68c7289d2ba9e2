#pragma once
// The automatic log-in with a saved token and what follows a log-in: the saved account, the
// fast-pass branch or the internet tester, then, once the player's own avatar list arrives, the
// tutorial or the first room (the world, or the room or den a restarted game was told to rejoin).
// Its bus listeners are one-shot: each removes itself when it runs. Main thread only.
#include <string>

class IMessage;
class Message;
class AvatarListMessage;
class CaptchaMessage;

class LoginHelper {
 public:
  static void LoginWithToken(const std::string& userName, const std::string& token);
  static void OnLoginResponse(Message& message);
  static void OnAvatarList(AvatarListMessage& message);
  static void LoadRoomOrTutorial();
  static void Complete();
  static void OnJoinRoomFailed(IMessage& message);
  // Not registered by anything: runs LoadRoomOrTutorial once a captcha answer is accepted.
  static void OnCaptchaResponse(CaptchaMessage& message);
  // The confirm action of the automatic room join's error popup: the account's language, a
  // log-out keeping the token, and a restart.
  static void OnCloseAutoRoomJoinErrorPopup(const std::string& button);
};
