#pragma once
// The network manager, least form: the automatic log-in flag a restart carries over. After a
// restart, when the log-in level loads and the first saved account has a token, a set flag logs
// that account in again on its own.
class NetworkManager {
 public:
  static bool AutoLogin() { return autoLogin_; }
  static void SetAutoLogin(bool value) { autoLogin_ = value; }

 private:
  inline static bool autoLogin_ = false;
};
